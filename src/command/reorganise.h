// Reorganisation, cripple forces, flagship changes, the island's capture and
// retirement.
#pragma once
#include "core/records.h"

namespace tarvik {

// The members after the flagship, on the map and damaged, in list order.
int get_damaged_list(int t, u8* list);
// Every member on the map and not damaged, the flagship included.
int get_undamaged_list(int t, u8* list);
// The undamaged destroyers on the map after the flagship, in list order.
int get_ok_destroyers(int t, u8* list);
// The destroyers a cripple force may take: the force keeps at least two.
void get_two_destroyers(int t, int& first, int& second);
int force_ineffective(int t);
int reorganisation_needed(int t);
// Signals the last sound destroyer to lead the damaged ships away.
void form_cripple_force(int t, int flagship);
// The first sound member after the flagship, 255 when none.
int promotion_possible(int t);
void test_change_flagship(int t);
int main_guns_operational(int ship);
int shore_batteries_silenced(int t);
int at_invasion_sector(int sx, int sy);
// The nation that holds the island: that of the island's force.
int Tarvik_nation();
int Tarvik_nation(int nation);
void Tarvik_captured();
void retire_task_force(int t);
int at_retire_point(int t, int sx, int sy);
int near_retire_point(int t, int sx, int sy);

}  // namespace tarvik
