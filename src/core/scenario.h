// The scenario file and the warships' initial state.
#pragma once
#include "core/records.h"

namespace tarvik {

extern const char directions[8][10];
void read_warships();
void init_warship_records();

// Turret byte fields, by warship, gun class (0 main, 1 secondary, 2 AA) and turret.
int get_turret_state(int ship, int gun_class, int turret);
int get_turret_barrels(int ship, int gun_class, int turret);

}  // namespace tarvik
