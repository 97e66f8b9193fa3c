// Small questions over the world records that every part of the game asks:
// on the map or not, who leads a force, what kind of force or ship, map
// sectors and directions, bit flags, a search in a byte list. Yes/no answers
// are 1 or 0. An index outside its table (255 for none) is answered as
// "no" (and 255 where an index is the answer).
#pragma once
#include "core/records.h"

namespace tarvik {

// Unit step (dx, dy) of each direction 0..7 clockwise from West, y north.
extern const i16 adj_tab[8][2];

// Task forces.
int tf_flagship(int t);
int active_tf(int t);
int tf_on_map(int t);
void distant_task_force(int t);
int carrier_force(int t);
int battle_force(int t);
int invasion_force(int t);
int airbase(int t);
int surface_force(int t);

// Warships and classes.
int a_flagship(int ship);
int warship_on_map(int ship);
void distant_warship(int ship);
int shore_unit(int ship);
int an_airbase(int ship);
int submarine_class(int c);
int carrier_class(int c);
int small_class(int c);
int aircraft_capability(int c);

// Geometry.
int get_sx(int x);
int get_sy(int y);
int centre_sx(int s);
int centre_sy(int s);
int legal_sector(int sx, int sy);
int get_facing(int ax, int ay, int bx, int by);
int get_ship_facing(int a, int b);
int even(int n);

// Flags and lists.
void s_flag(u8* byte, u8 mask);
void r_flag(u8* byte, u8 mask);
int t_flag(u8 value, u8 mask);
int char_search(const u8* list, int n, u8 value);

}  // namespace tarvik
