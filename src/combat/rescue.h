// Liferafts and rescue.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_lifeboats();
void all_rescues();
// Counts men killed, by nation and crew category.
void add_casualties(int nation, int category, i32 men);
// Destroys the planes of up to n air sections on or below the ship's deck;
// with aboard set their crews stay with the ship.
void destroy_carrier_planes(int ship, int n, int aboard);

}  // namespace tarvik
