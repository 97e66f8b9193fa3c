// Torpedo spreads.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_torpedo_slots();
int get_torpedo_range(int ship);
int get_tt_attacks(int ship);
void move_torpedo(int slot);
int possible_torpedo_target(int ship, int target);
int get_tt_value(int ship, int x, int y, int heading, int target, int tx, int ty,
                 int theading, int& aim_x, int& aim_y);
void fire_torpedo(int ship, int x, int y, int heading, int strength, int target, int tx,
                  int ty);
void hit_by_a_torpedo(int target, int theading, int direction, int warhead, int nation,
                      int attacker_kind, int attacker);

}  // namespace tarvik
