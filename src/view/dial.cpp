/*
 * Draws the two dials of the look view: a disc naming the direction looked in, the points to its
 * left and right and the wind, and a clock with numerals, two hands and an A or P before an M.
 * Both repaint from the global direction, wind and time and keep nothing between calls. Screen y
 * grows upward here, so twelve stands at a positive offset from the clock's centre. draw_clock
 * passes one x through a run of draw_roman_numeral calls, which sets the strokes of a numeral side
 * by side.
 */
#include "view/dial.h"

#include "core/game_clock.h"
#include "core/screen/screen.h"
#include "core/weather.h"
#include "view/look_view.h"

namespace tarvik {

const char compass_points[8][3] = {"W", "NW", "N", "NE", "E", "SE", "S", "SW"};
const char strength_text[10][2] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const i16 clock_points[13][2] = {{0, 0},   {4, 7},   {7, 4},   {8, 0},   {7, -5},
                                 {4, -8},  {-1, -9}, {-5, -8}, {-8, -5}, {-9, 0},
                                 {-8, 4},  {-5, 7},  {-1, 8}};
const i16 minute_points[10][2] = {{0, 8},   {5, 7},   {8, 3},  {8, -3}, {5, -7},
                                  {0, -8},  {-5, -7}, {-8, -3}, {-8, 3}, {-5, 7}};
const u8 roman_tab[13][4] = {{0, 0, 0, 0},   {1, 0, 0, 0},  {1, 1, 0, 0},  {1, 1, 1, 0},
                             {1, 5, 0, 0},   {5, 0, 0, 0},  {5, 1, 0, 0},  {5, 1, 1, 0},
                             {5, 1, 1, 1},   {1, 10, 0, 0}, {10, 0, 0, 0}, {10, 1, 0, 0},
                             {10, 1, 1, 0}};

namespace {

constexpr int COMPASS_RADIUS = 32;
constexpr int CLOCK_SCALE = CLOCK_RADIUS / 10;
constexpr int CLOCK_COLOUR = 14;
constexpr int LETTER_Y = 432;  // foot of the A or P and the M under the clock's centre

struct Cell {
    int row, column;
};
constexpr Cell ahead_cell{2, 5}, left_cell{3, 3}, right_cell{3, 7}, wind_cell{4, 4};
constexpr Cell strength_straight{4, 6}, strength_diagonal{4, 7};

// Draws a polyline through n points.
void polyline(const int (*p)[2], int n, int colour) {
    for (int k = 0; k + 1 < n; ++k) draw_line(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1], colour);
}

}  // namespace

void sky_compass() {
    const bool diag = (look_dir & 1) != 0;
    const int cx = diag ? 40 : 36, cy = diag ? 440 : 444;
    draw_circle(ELLIPSE_FILLED, cx, cy, COMPASS_RADIUS, 10);
    draw_circle(ELLIPSE_OUTLINE, cx, cy, COMPASS_RADIUS, 0);
    draw_circle(ELLIPSE_OUTLINE, cx, cy, COMPASS_RADIUS + 1, 0);
    const int cw = char_width[gmode], ch = char_height[gmode];
    const int base_y = 480 - 3 * ch;
    draw_triangle(cx - cw / 2, base_y, cx + cw / 2, base_y, cx, 480 - 2 * ch - 1, 11);
    const int d = look_dir & 7;
    draw_text(compass_points[d], ahead_cell.row, ahead_cell.column, 1);
    // The names run clockwise in eighths of a turn, so a quarter turn left is 6 steps on and a
    // quarter turn right is 2. Looking N (2), the left is (2 + 6) % 8 = 0, W, and the right is 4,
    // E.
    draw_text(compass_points[(d + 6) % 8], left_cell.row, left_cell.column, 1);
    draw_text(compass_points[(d + 2) % 8], right_cell.row, right_cell.column, 1);
    if (wind_strength > 0) {
        // The scenario may set a strength of 10, beyond the digits.
        const int s = wind_strength > 9 ? 9 : wind_strength;
        const Cell strength = diag ? strength_diagonal : strength_straight;
        draw_text(compass_points[wind_direction & 7], wind_cell.row, wind_cell.column, 7);
        draw_text(strength_text[s], strength.row, strength.column, 7);
    }
}

// The step past a stroke is wider than the stroke, so VIII moves x by 6 + 3 + 3 + 3 = 15. A kind
// other than 1, 5 or 10 draws nothing and leaves x alone.
void draw_roman_numeral(int kind, int& x, int y, int colour) {
    switch (kind) {
        case 1:
            draw_line(x, y, x, y + 3, colour);
            x += 3;
            break;
        case 5:
            draw_line(x, y + 3, x + 2, y, colour);
            draw_line(x + 4, y + 3, x + 2, y, colour);
            x += 6;
            break;
        case 10:
            draw_line(x, y, x + 3, y + 3, colour);
            draw_line(x, y + 3, x + 3, y, colour);
            x += 6;
            break;
        default: break;
    }
}

void draw_clock() {
    const int cx = CLOCK_X, cy = CLOCK_Y, s = CLOCK_SCALE;
    draw_circle(ELLIPSE_OUTLINE, cx, cy, CLOCK_RADIUS, CLOCK_COLOUR);
    draw_circle(ELLIPSE_OUTLINE, cx, cy, CLOCK_RADIUS + 1, CLOCK_COLOUR);
    for (int h = 1; h <= 12; ++h) {
        int x = cx + s * clock_points[h][0];
        const int y = cy + s * clock_points[h][1];
        // The bound of 4 is what ends VIII, whose strokes fill its row and leave no closing 0.
        for (int k = 0; k < 4 && roman_tab[h][k] != 0; ++k)
            draw_roman_numeral(roman_tab[h][k], x, y, CLOCK_COLOUR);
    }
    // Time moves in steps of six minutes, 0 to 9, for both hands: 3:35 still gives m = 5.
    const int m = (clock_mins / 6) % 10;
    const int h24 = ((clock_hours % 24) + 24) % 24;
    // Noon itself counts as morning; the P appears from 12:06, when m reaches 1.
    const bool afternoon = h24 > 12 || (h24 == 12 && m > 0);
    const int hour = h24 == 0 ? 12 : h24 > 12 ? h24 - 12 : h24;
    const int next = hour == 12 ? 1 : hour + 1;

    const int px = cx + s * clock_points[hour][0], py = cy + s * clock_points[hour][1];
    const int qx = cx + s * clock_points[next][0], qy = cy + s * clock_points[next][1];
    // At 3:30 the tip lies five tenths of the way from the 3 at (624, 440) to the 4 at (621, 425),
    // which truncates to (623, 433).
    const int tx = px + ((qx - px) * m) / 10, ty = py + ((qy - py) * m) / 10;
    const int bx = cx + (tx - cx) / 8, by = cy + (ty - cy) / 8;
    const int dx = bx - cx, dy = by - cy;
    // The hour hand is a kite. The offset to a point an eighth of the way out, turned a quarter
    // either way, gives its side corners: (602, 442) and (602, 438) at 3:30.
    draw_box(cx, cy, bx - dy, by + dx, tx, ty, bx + dy, by - dx, CLOCK_COLOUR);

    const int k = night_time() ? 13 : 4;
    draw_line(cx, cy, cx + s * minute_points[m][0], cy + s * minute_points[m][1], k);
    const int Y = LETTER_Y;
    if (!afternoon) {
        const int a[][2] = {{593, Y}, {593, Y + 3}, {596, Y + 6}, {599, Y + 3}, {599, Y}};
        polyline(a, 5, k);
        draw_line(599, Y + 3, 593, Y + 3, k);
    } else {
        const int p[][2] = {{594, Y}, {594, Y + 6}, {597, Y + 6}, {597, Y + 3}, {594, Y + 3}};
        polyline(p, 5, k);
    }
    const int mm[][2] = {{602, Y}, {602, Y + 6}, {605, Y + 3}, {608, Y + 6}, {608, Y}};
    polyline(mm, 5, k);
}

}  // namespace tarvik
