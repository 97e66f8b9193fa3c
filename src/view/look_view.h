// The look view: the battle as seen from the bridge, from one map square in
// one of the eight directions out to the visible range, drawn whole and back
// to front every time it is asked for. This module owns the perspective
// tables, the order in which squares are visited and the screen corners of
// each square; what stands inside a square is drawn by the land and ship
// drawing modules, the sky, sea, compass and clock by sky_sea and dial.
//
// View co-ordinates are the screen's: x 0..639 from the left, y 0..479 up
// from the bottom row. The look view fills y view_base..479.
#pragma once
#include "core/records.h"

namespace tarvik {

using i8 = std::int8_t;

// A point of the picture, in view co-ordinates.
struct ViewPoint {
    int x, y;
};

inline constexpr int N_STRAIGHT_ROWS = 36;  // rows of the straight tables
inline constexpr int N_DIAGONAL_ROWS = 50;  // rows of the diagonal tables
// The tables read row range + 1 straight and row range * 14 / 10 + 2
// diagonally, so this is the farthest the view can reach.
inline constexpr int MAX_LOOK_RANGE = 34;
inline constexpr int view_base = 84;       // below it lies the caption band
inline constexpr int p_screen_width = 840; // virtual width of the perspective

// Perspective tables, built once by init_perspective. Straight row j is the
// line of squares j ahead; diagonal row j the squares whose two offsets from
// the look square add up to j in the direction of view.
extern i32 square_width[N_STRAIGHT_ROWS];    // width of a square at the near edge of row j
extern i32 square_depth[N_STRAIGHT_ROWS];    // y of the near edge of row j
extern i32 square_xwidth[N_DIAGONAL_ROWS];   // the same for diagonal rows
extern i32 square_xdepth[N_DIAGONAL_ROWS];
extern i32 square_xbase[N_DIAGONAL_ROWS];    // x of the centre vertex of diagonal row j
extern i16 d_stx[N_DIAGONAL_ROWS];           // first-square offsets of a diagonal row
extern i16 d_sty[N_DIAGONAL_ROWS];
extern i16 d_nsq[N_DIAGONAL_ROWS];           // squares in each half of a diagonal row
// Scales by row for bursts, splashes and the fall-off of gun sounds; copied
// from fixed_root and fixed_xroot.
extern i16 square_root[N_STRAIGHT_ROWS];
extern i16 square_xroot[N_DIAGONAL_ROWS];
extern const i16 fixed_root[N_STRAIGHT_ROWS];
extern const i16 fixed_xroot[N_DIAGONAL_ROWS];

// Map step from one square of a half-row to the next, outer end inward,
// [half][direction]; and the quarter turns that put a land square's corners
// into map order.
extern const i8 x_inc[2][8];
extern const i8 y_inc[2][8];
extern const u8 rotate_factor[8];

// View state: the square and direction of the current picture; the ship
// whose bridge it is seen from (look_ship, declared with the round loop in
// core/game.h: 255 for none); the horizon's y; which part of a row is being
// drawn.
extern i16 look_x, look_y;
extern i16 look_dir;
extern i16 look_ship;
extern i16 horizon_line;
extern i16 pv_half;
// Parts of a row (pv_half; a row's halves are also the half of draw_row).
enum : i16 { LEFT_HALF = 0, RIGHT_HALF = 1, CENTRE_SQUARE = 2 };

void init_perspective();
// The whole look view from map square (x, y) toward dir, then the compass and
// the clock. reset_planes 1 also empties the plane-level map.
void take_a_look(int x, int y, int dir, int reset_planes);
// The picture without compass and clock (also the telescope's).
void good_look(int x, int y, int dir, int range, int reset_planes);
// Redraws the view only when the ship or the direction changed: gunnery turns
// the view toward the look ship's target.
void look_again(int ship, int x, int y, int dir);

// Internal steps, open to tests.
void draw_screen(int x, int y, int dir, int range);
void draw_row(int half, int x, int y, int dir, int n);
void draw_area(int sx, int sy, int x, int y, int col, int n, int dir, int half);
// The four screen corners of a square: near-left, far-left, far-right,
// near-right in view order (diagonally: near, left, far, right); a land
// square's (sea 0) are turned into map order south-west, north-west,
// north-east, south-east.
void calc_sq_cords(int sx, int sy, int col, int n, int dir, ViewPoint corners[4], int sea);
void rot_sxsy(int count, ViewPoint corners[4]);
int any_valid(const ViewPoint corners[4]);

}  // namespace tarvik
