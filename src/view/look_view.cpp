/*
 * Turns a map square, a direction and a range into a picture by visiting the squares in view from
 * the farthest row to the nearest, so that near things are painted over far ones. init_perspective
 * has to run first, since the horizon and the square corners are read from its tables. good_look
 * sets the view state and paints sky and sea, then draw_screen, draw_row and draw_area narrow the
 * work to one square, whose corners go to the land and ship drawing. look_dir and pv_half are
 * shared with the ship drawing, so they are set before a row is drawn.
 */
#include "view/look_view.h"

#include "core/state_list.h"
#include "view/aircraft.h"

#include "core/land.h"
#include "core/screen/screen.h"
#include "core/squares.h"
#include "core/weather.h"
#include "interface/view_manager.h"
#include "view/dial.h"
#include "view/land_draw.h"
#include "view/plane_map.h"
#include "view/broadside.h"
#include "view/ship_draw.h"
#include "view/sky_sea.h"

namespace tarvik {

i32 square_width[N_STRAIGHT_ROWS];
i32 square_depth[N_STRAIGHT_ROWS];
i32 square_xwidth[N_DIAGONAL_ROWS];
i32 square_xdepth[N_DIAGONAL_ROWS];
i32 square_xbase[N_DIAGONAL_ROWS];
i16 d_stx[N_DIAGONAL_ROWS];
i16 d_sty[N_DIAGONAL_ROWS];
i16 d_nsq[N_DIAGONAL_ROWS];
i16 square_root[N_STRAIGHT_ROWS];
i16 square_xroot[N_DIAGONAL_ROWS];

const i16 fixed_root[N_STRAIGHT_ROWS] = {40, 28, 23, 20, 18, 16, 15, 14, 13, 12, 12, 11,
                                         11, 10, 10, 10, 9,  9,  9,  9,  8,  8,  8,  8,
                                         8,  8,  7,  7,  7,  7,  7,  7,  7,  6,  6,  6};
const i16 fixed_xroot[N_DIAGONAL_ROWS] = {40, 34, 28, 24, 21, 20, 18, 17, 16, 15, 14, 14, 13,
                                          13, 12, 12, 11, 11, 11, 10, 10, 10, 10, 10, 9,  9,
                                          9,  9,  9,  8,  8,  8,  8,  8,  8,  8,  8,  7,  7,
                                          7,  7,  7,  7,  7,  7,  7,  7,  7,  6,  6};

const i8 x_inc[2][8] = {{0, 1, 1, 1, 0, -1, -1, -1}, {0, -1, -1, -1, 0, 1, 1, 1}};
const i8 y_inc[2][8] = {{1, 1, 0, -1, -1, -1, 0, 1}, {-1, -1, 0, 1, 1, 1, 0, -1}};
const u8 rotate_factor[8] = {3, 3, 0, 0, 1, 1, 2, 2};

i16 look_x = 0, look_y = 0;
i16 look_dir = 0;
i16 horizon_line = 0;
i16 pv_half = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(look_x), TARVIK_STATE(look_y), TARVIK_STATE(look_dir),
                                     TARVIK_STATE(pv_half), TARVIK_STATE(horizon_line), TARVIK_STATE(square_root),
                                     TARVIK_STATE(square_depth), TARVIK_STATE(square_width), TARVIK_STATE(square_xbase),
                                     TARVIK_STATE(square_xroot), TARVIK_STATE(square_xdepth),
                                     TARVIK_STATE(square_xwidth), TARVIK_STATE(d_nsq), TARVIK_STATE(d_stx),
                                     TARVIK_STATE(d_sty)};
// A const at namespace scope is local to its file unless declared extern; constinit has the list
// built before any code runs.
extern constinit const StateList look_view_state = state_list("look_view", state_items);

namespace {

constexpr int HALF_WIDTH = p_screen_width / 2;
// What the remainder of n / 4 adds to half a diagonal row: row 7 has 1 + 2 = 3 squares in each
// half.
constexpr i16 d_extra[4] = {0, 1, 1, 2};

bool diagonal(int dir) { return (dir & 1) != 0; }

// y of the near edge of a row whose squares are `width` wide.
i32 row_depth(i32 width, i32 d) { return (d - ((width / 2) * d) / HALF_WIDTH) / 2 + 83; }

}  // namespace

void init_perspective() {
    for (int j = 0; j < N_STRAIGHT_ROWS; ++j) square_width[j] = p_screen_width / (j + 1);
    // Chosen so that the last row comes out at a fixed height: its width is 840 / 36 = 23, so d is
    // 480 + 11 * 480 / 420 = 492. row_depth then gives 83 for row 0, whose half width equals
    // HALF_WIDTH, and 323 for row 35.
    const i32 d = 480 + ((square_width[N_STRAIGHT_ROWS - 1] / 2) * 480) / HALF_WIDTH;
    for (int j = 0; j < N_STRAIGHT_ROWS; ++j) square_depth[j] = row_depth(square_width[j], d);
    // The formula below would give 1200 here and put the row's near edge at a negative y; 840 puts
    // it at 83, like straight row 0.
    square_xwidth[0] = p_screen_width;
    for (int j = 1; j < N_DIAGONAL_ROWS; ++j) square_xwidth[j] = (p_screen_width * 20) / (14 * (j + 1));
    for (int j = 0; j < N_DIAGONAL_ROWS; ++j) square_xdepth[j] = row_depth(square_xwidth[j], d);
    for (int j = 0; j < N_DIAGONAL_ROWS; ++j)
        square_xbase[j] = (j % 2 == 0) ? 320 : 320 - square_xwidth[j - 1] / 2;
    for (int j = 0; j < N_DIAGONAL_ROWS; ++j) {
        // The two offsets add up to j: row 5 starts 1 along one axis and 4 along the other.
        d_stx[j] = static_cast<i16>(j / 4);
        d_sty[j] = static_cast<i16>(j - j / 4);
        d_nsq[j] = static_cast<i16>(j / 4 + d_extra[j % 4]);
    }
    for (int j = 0; j < N_STRAIGHT_ROWS; ++j) square_root[j] = fixed_root[j];
    for (int j = 0; j < N_DIAGONAL_ROWS; ++j) square_xroot[j] = fixed_xroot[j];
}

void take_a_look(int x, int y, int dir, int reset_planes) {
    good_look(x, y, dir, visible_range(), reset_planes);
    sky_compass();
    draw_clock();
    under_layer = UNDER_LOOK;
}

void good_look(int x, int y, int dir, int range, int reset_planes) {
    dir &= 7;
    look_x = static_cast<i16>(x);
    look_y = static_cast<i16>(y);
    look_dir = static_cast<i16>(dir);
    // The tables end at row 35 straight and 49 diagonally.
    if (range > MAX_LOOK_RANGE) range = MAX_LOOK_RANGE;
    if (range < 0) range = 0;
    if (!diagonal(dir)) {
        // The far edge of the last row drawn is the near edge of the row after it, so sea and
        // squares meet the sky on one line.
        horizon_line = static_cast<i16>(square_depth[range + 1]);
    } else {
        // Diagonal rows lie closer together, so more of them cover the same distance: range 34
        // becomes row 47, whose far corner is entry 49, the last one.
        range = (range * 14) / 10;
        horizon_line = static_cast<i16>(square_xdepth[range + 2]);
    }
    // Drawing the ships fills these records again, so the count restarts before draw_screen.
    n_broadsides = 0;
    forget_landed_planes();  // planes left on a deck belong to the old picture
    if (reset_planes) init_animation_planes();
    draw_sky(0, horizon_line, 639, 479);
    draw_sea(0, view_base, 639, horizon_line);
    draw_screen(x, y, dir, range);
    // A new picture covers every display: the caption band is drawn anew
    // (the near edge of the nearest row lies on its top line) with all the
    // captions bright.
    set_all_invisible();
    draw_tops_box();
    draw_all_tops(1, 1, 1, 1);
}

void look_again(int ship, int x, int y, int dir) {
    // Only ship and direction are compared; a change of x or y alone does not redraw.
    if (look_ship != ship || look_dir != dir) take_a_look(x, y, dir, 1);
}

void draw_screen(int x, int y, int dir, int range) {
    // pv_half is set before each half because draw_warships picks the order of ships sharing a
    // square by it.
    for (int n = range; n >= 0; --n) {
        pv_half = LEFT_HALF;
        draw_row(LEFT_HALF, x, y, dir, n);
        pv_half = RIGHT_HALF;
        draw_row(RIGHT_HALF, x, y, dir, n);
    }
}

void draw_row(int half, int x, int y, int dir, int n) {
    const int xi = x_inc[half][dir], yi = y_inc[half][dir];
    const bool diag = diagonal(dir);
    const int count = diag ? d_nsq[n] : n / 2 + 1;
    // Columns count from 0 in the middle. An even diagonal row or a straight one has a centre
    // square, so the left half runs -count to -1. An odd diagonal row has none: its left half ends
    // on column 0 and its right half on column 1.
    int c = half == LEFT_HALF ? -count + ((diag && n % 2 == 1) ? 1 : 0) : count;
    const int stx = d_stx[n], sty = d_sty[n];
    int sx = 0, sy = 0;
    switch (dir) {
        case DIR_W: sx = x - n; sy = y - count * yi; break;
        case DIR_NW: sx = half == LEFT_HALF ? x - sty : x - stx; sy = half == LEFT_HALF ? y + stx : y + sty; break;
        case DIR_N: sx = x - count * xi; sy = y + n; break;
        case DIR_NE: sx = half == LEFT_HALF ? x + stx : x + sty; sy = half == LEFT_HALF ? y + sty : y + stx; break;
        case DIR_E: sx = x + n; sy = y - count * yi; break;
        case DIR_SE: sx = half == LEFT_HALF ? x + sty : x + stx; sy = half == LEFT_HALF ? y - stx : y - sty; break;
        case DIR_S: sx = x - count * xi; sy = y - n; break;
        default: sx = half == LEFT_HALF ? x - stx : x - sty; sy = half == LEFT_HALF ? y - sty : y - stx; break;
    }
    for (int k = 0; k < count; ++k) {
        draw_area(sx, sy, x, y, c, n, dir, half);
        c += half == LEFT_HALF ? 1 : -1;
        sx += xi;
        sy += yi;
    }
    // The right half's last step has left sx, sy on the centre square, drawn last because both
    // neighbours lie behind it.
    if (half == RIGHT_HALF && (!diag || n % 2 == 0)) {
        pv_half = CENTRE_SQUARE;
        draw_area(sx, sy, x, y, 0, n, dir, half);
    }
}

void draw_area(int sx, int sy, int x, int y, int col, int n, int dir, int half) {
    (void)x;
    (void)y;
    if (!legal(sx, sy)) return;
    const int t = get_terrain(sx, sy);
    const int sea = (t == 0 || t == 1) ? 1 : 0;
    ViewPoint corners[4];
    // Sea squares keep view order and land squares get map order; draw_warships makes the same
    // terrain test to turn land corners back, so the two tests must agree.
    calc_sq_cords(sx, sy, col, n, dir, corners, sea);
    if (!any_valid(corners)) return;
    if (!sea) draw_terrain_square(sx, sy, t, corners, n, dir, half);
    if (get_first_ship(sx, sy) != NONE) draw_warships(sx, sy, n, corners);
}

void calc_sq_cords(int sx, int sy, int col, int n, int dir, ViewPoint corners[4], int sea) {
    (void)sx;
    (void)sy;
    if (!diagonal(dir)) {
        const i32* w = square_width;
        const i32* dp = square_depth;
        // Left edges of the middle column: in row 1, 420 wide, b0 is 110 and column 0 spans 110 to
        // 530.
        const int b0 = (640 - w[n]) / 2, b1 = (640 - w[n + 1]) / 2;
        corners[0] = {b0 + col * w[n], dp[n]};
        corners[1] = {b1 + col * w[n + 1], dp[n + 1]};
        corners[2] = {b1 + (col + 1) * w[n + 1], dp[n + 1]};
        corners[3] = {b0 + (col + 1) * w[n], dp[n]};
    } else {
        const i32* xw = square_xwidth;
        const i32* dx = square_xdepth;
        const i32* b = square_xbase;
        corners[0] = {n == 0 ? b[0] : b[n] + col * xw[n - 1], dx[n]};
        if (n % 2 == 0) {
            corners[1] = {b[n + 1] + col * xw[n], dx[n + 1]};
            corners[3] = {b[n + 1] + (col + 1) * xw[n], dx[n + 1]};
        } else {
            // In odd rows columns 0 and 1 flank the middle, hence the shift by one: in row 1,
            // column 1 has its left corner at 320.
            corners[1] = {b[n + 1] + (col - 1) * xw[n], dx[n + 1]};
            corners[3] = {b[n + 1] + col * xw[n], dx[n + 1]};
        }
        corners[2] = {b[n + 2] + col * xw[n + 1], dx[n + 2]};
    }
    if (!sea) rot_sxsy(rotate_factor[dir], corners);
}

void rot_sxsy(int count, ViewPoint corners[4]) {
    // Each turn moves every corner up one index and the last to index 0, so four turns change
    // nothing.
    for (int k = 0; k < count; ++k) {
        const ViewPoint last = corners[3];
        corners[3] = corners[2];
        corners[2] = corners[1];
        corners[1] = corners[0];
        corners[0] = last;
    }
}

int any_valid(const ViewPoint corners[4]) {
    for (int k = 0; k < 4; ++k)
        if (valid_cords(corners[k].x, corners[k].y)) return 1;
    return 0;
}

}  // namespace tarvik
