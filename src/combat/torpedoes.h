// Torpedo spreads.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_torpedo_slots();
int get_torpedo_range(int ship);
int get_tt_attacks(int ship);
void move_torpedo(int slot);

}  // namespace tarvik
