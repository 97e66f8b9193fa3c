// Placement of forces at the start and arrivals on the hour.
#pragma once
#include "core/records.h"

namespace tarvik {

void place_forces();
void new_arrivals();

}  // namespace tarvik
