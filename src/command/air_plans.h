// Air searches and strikes planned by the admiral; the force's air flags.
#pragma once
#include "core/records.h"

namespace tarvik {

int get_air_search_dir(int t);
void allow_carrier_turns(int t);
void set_attack_permission(int t);
int target_in_aircraft_range(int t, int airgroup, int sx, int sy, int tx, int ty);

void disallow_carrier_turns(int t);
int test_carrier_turns(int t);
void clear_attack_permission(int t);
void order_fan_search(int t, int ship, int sx, int sy, int direction, int miles);

}  // namespace tarvik
