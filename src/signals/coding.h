// Coding the player's signal: each Signal Book line the player clicks adds
// to the order being composed, sets what the next pick means, or raises a
// player command that is carried out instead of being sent.
#pragma once
#include "core/records.h"

namespace tarvik {

// Player commands, carried out at Send instead of a signal.
extern i16 new_look;        // look from the own ship
extern i16 new_look_x;      // map position of the look
extern i16 new_look_y;
extern i16 new_look_dir;    // 0..7, or 255: towards new_look_ship
extern i16 new_look_ship;
extern i16 quit_flag;
extern i16 save_data;
extern i16 faster_animation;
extern i16 slower_animation;
extern i16 cycle_flag;
extern i16 cycle_time;      // decision cycle in minutes

// What the next pick means; kept from one order to the next.
extern i16 csf_ship;   // own ship: 1 look at, 2 addressee, 3 add to units, 9 value
extern i16 csf_enemy;  // enemy ship: 1 look at, 3 add to units
extern i16 csf_tf;     // task force: 2 addressee, 3 add to units, 9 value
extern i16 csf_n;      // number: 9 value, 11 sector row, 12 sector column
extern i16 csf_base;   // 1: an air-section pick also addresses its base ship
extern i16 csn_NS;     // 0 south, else north
extern i16 csn_EW;     // 0 west, else east

// The nine named places (column, row) offered by the sector pickers.
inline constexpr int N_NAMED_PLACES = 9;
extern const i16 named_sx[N_NAMED_PLACES];
extern const i16 named_sy[N_NAMED_PLACES];

// Applies one clicked line (its menu code and argument) to the player's
// signal cs[free_signal] of flagship human_ws.
void code_signal(int menu_code, int argument);
// Clears the player command flags before a new order.
void default_flags();

}  // namespace tarvik
