// Sightings.
#pragma once
#include "core/records.h"

namespace tarvik {

void update_tf_sightings(int t, int flagship);
void update_sightings(int t, int ship);

}  // namespace tarvik
