// Map squares: distances, neighbours and straight tracks; the row chains that
// find what stands on a row; the stacking rule for warships on one square.
#pragma once
#include "core/records.h"

namespace tarvik {

// Heads of the row chains, by map row; 255 for an empty row.
extern u8 y_ships[MAP_SIZE];
extern u8 y_lifeboats[MAP_SIZE];
extern u8 y_planes[MAP_SIZE];

// Rounded Euclidean distance for offsets below 8 in both axes.
extern const u8 diagonal_table[8][8];

inline constexpr int MAX_ON_SQUARE = 4;
inline constexpr int MAX_TRACK = 16;  // sea_track looks this far ahead

// Geometry.
int legal(int x, int y);
int diagonal_distance(int x1, int y1, int x2, int y2);
int straight_distance(int x1, int y1, int x2, int y2);
int get_range(int a, int b);
void get_adjacent(int x, int y, int dir, int& nx, int& ny);
void get_track(int x1, int y1, int x2, int y2, int n, int& count, int* xs, int* ys);
int sea_track(int x1, int y1, int x2, int y2);
void reduce_uchar(u8* counter, int n);
int simple_dir(int dir);

// Ship predicates.
int get_type(int ship);
int small_ship(int ship);
int medium_ship(int ship);
int capable(int ship);
int still_afloat(int ship);
int same_nation(int a, int b);
i32 get_displacement(int ship);
int get_disp_category(int ship);
int get_formation(int ship);

// Square contents; each list holds at most MAX_ON_SQUARE ships.
int get_surface_warships(int x, int y, u8* list);
int get_all_warships(int x, int y, u8* list);
int get_first_ship(int x, int y);
int get_num_warships(int x, int y, u8* list, int& large, int& small);

// Row chain of the warships.
// The ships linked in the rows within reach of row y that stand within reach
// of (x, y), in table order, into list (room for every ship); their count.
// With a side (0 or 1), only the ships of the other side.
int ships_near(int x, int y, int reach, u8* list, int not_of_side = -1);
void place_ship(int ship, int x, int y, int dir);
void remove_ship(int ship);

// Stacking rule.
int ok_to_move(int ship, int x, int y, int dir);
int ok_to_turn(int x, int y);

}  // namespace tarvik
