// Sightings: the flagship's list of enemy ships seen by its force, and each
// member's own list of the enemies in its sight.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SIGHTINGS = 12;

void update_tf_sightings(int t, int flagship);
void update_enemy_sighting(int t, int ship, int status, int x, int y, int heading, int knots, int hour,
                           int minute);
int enemy_details_held(int t, int ship);
int least_valuable_sighting(int t, int ship);
void update_sightings(int t, int ship);
int update_ws_sighting(int t, int ship, int enemy);


}  // namespace tarvik
