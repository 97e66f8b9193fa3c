// Land in the look view: coastal rocks drawn as raised pieces of their
// square, and the island, its reefs and the small features drawn through a
// mini grid of 6 x 6 cells per square. Everything is scaled by the view row
// the square stands in.
#pragma once
#include "core/records.h"
#include "view/look_view.h"

namespace tarvik {

// Land codes this drawing knows: the small features (pattern code - 10), the
// island's pieces (the same), the coastal rocks and the reefs (pattern
// code - 170).
enum : u8 {
    FIRST_FEATURE = 10,  // a raised block, pinnacles, a coral cluster
    LAST_FEATURE = 13,
    FIRST_ISLAND = 15,
    LAST_ISLAND = 24,
    ROCK_WEST_HALF = 115,
    ROCK_NORTH_HALF = 116,
    ROCK_EAST_HALF = 117,
    ROCK_SOUTH_HALF = 118,
    ROCK_BUT_SE = 119,  // all the square but its south-east corner
    ROCK_BUT_SW = 120,
    ROCK_BUT_NW = 121,
    ROCK_BUT_NE = 122,
    ROCK_NW_CORNER = 123,
    ROCK_NE_CORNER = 124,
    ROCK_SE_CORNER = 125,
    ROCK_SW_CORNER = 126,
    FIRST_REEF = 185,
    LAST_REEF = 208,
};
inline constexpr int FIRST_REEF_PATTERN = 15;

// Mini-grid codes, one per cell of a pattern (0: nothing).
enum : u8 {
    CORAL_SW = 100,  // a coral chunk across a corner of the cell
    CORAL_NW = 101,
    CORAL_NE = 102,
    CORAL_SE = 103,
    CORAL_SOUTH_NORTH = 104,  // over the middle third
    CORAL_WEST_EAST = 105,
    WALL_SW = 106,  // the walls of a raised block, by where they stand on it
    WALL_WEST = 107,
    WALL_NW = 108,
    WALL_NORTH = 109,
    WALL_NE = 110,
    WALL_EAST = 111,
    WALL_SE = 112,
    WALL_SOUTH = 113,
    BLOCK_TOP = 114,
    PINNACLE = 115,
    GROUND = 120,   // the island's installations, on ground
    EDGE_SW = 121,  // ground on the half of the cell at that corner
    EDGE_NW = 122,
    EDGE_NE = 123,
    EDGE_SE = 124,
    TREES = 125,
    HOUSE = 126,
    RUNWAY_WEST = 127,  // the runway's two halves, on no ground
    RUNWAY_EAST = 128,
    ROAD_WEST_EAST = 129,
    ROAD_SOUTH_NORTH = 130,
    ROAD_WEST_NORTH = 131,
    ROAD_SOUTH_EAST = 132,
    CROSSROADS = 133,
    OPEN_GROUND = 134,
    DARK_STRIP = 135,  // the west-east strip in black, on no ground
};

// Kinds of piece whose height h_buildings gives.
enum : int { HEIGHT_WALL = 114, HEIGHT_PINNACLE = 115, HEIGHT_GRID = 116, HEIGHT_HOUSE = 117 };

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

// Height of a kind of piece in view row n: walls and rocks, pinnacles, or
// mini-grid heights, houses, trees and coral. Never below 1 pixel.
int h_buildings(int n, int kind);

// Draws what stands on a square of land code `code` in view row n; the
// corners are its screen points in map order south-west, north-west,
// north-east, south-east, whatever the direction of view.
void draw_terrain_square(int sx, int sy, int code, const ViewPoint corners[4], int n, int dir, int half);

void set_terrain(int code);
void draw_mini_grid(const ViewPoint corners[4], int n, int dir, int half);
void draw_coastline(int code, const ViewPoint corners[4], int sx, int sy, int dir, int n);

}  // namespace tarvik
