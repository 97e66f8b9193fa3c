// Land in the look view: coastal rocks drawn as raised pieces of their
// square, and the island, its reefs and the small features drawn through a
// mini grid of 6 x 6 cells per square. Everything is scaled by the view row
// the square stands in.
#pragma once
#include "core/records.h"
#include "view/look_view.h"

namespace tarvik {

inline constexpr int N_LAND_PATTERNS = 39;
// Mini-grid patterns: pattern p, cell [i][j] (i west to east, j south to
// north) is byte 36p + 6i + j.
extern const u8 p_table[N_LAND_PATTERNS * 36];
// The pattern of the square being drawn.
extern u8 mini_grid[36];

int any_rocks(int code);      // coastal rock, drawn by draw_coastline
int any_Tarvik(int code);     // a piece of the island
int any_coral(int code);      // a reef
int small_feature(int code);  // a block, pinnacles or a coral cluster

// Height of a kind of piece in view row n: 114 walls and rocks, 115
// pinnacles, 116 and 117 houses, trees and coral. Never below 1 pixel.
int h_buildings(int n, int kind);

// Draws what stands on a square of land code `code` in view row n; the
// corners are its screen points in map order south-west, north-west,
// north-east, south-east, whatever the direction of view.
void draw_terrain_square(int sx, int sy, int code, const ViewPoint corners[4], int n, int dir, int half);

void set_terrain(int code);
void draw_mini_grid(const ViewPoint corners[4], int n, int dir, int half);
void draw_coastline(int code, const ViewPoint corners[4], int sx, int sy, int dir, int n);

}  // namespace tarvik
