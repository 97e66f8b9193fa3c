/*
 * Draws the warships standing on one map square, with hull, decks, wash, parked planes and
 * superstructure fitted to the square's screen corners. draw_warships shares the square out among
 * the ships and calls calc_ship_grid for each. That fills grid_x and grid_y, the mesh the later
 * steps read, so one ship must be finished before the next is begun. Over the mesh draw_hull works
 * strip by strip and draw_super cell by cell, far parts before near ones. The perspective tables,
 * look_dir and pv_half must be set beforehand by the look view.
 */
#include "view/ship_draw.h"

#include "combat/damage.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"
#include "view/battle_effects.h"
#include "view/broadside.h"
#include "view/aircraft.h"
#include "view/superstructure.h"

namespace tarvik {

// Mesh of the ship being drawn: row 0 is the bow, row 24 the far anchor of the length, point 2 the
// centre line, points 0 and 4 the port and starboard sides. Each ship overwrites it.
i16 grid_x[GRID_ROWS][GRID_POINTS];
i16 grid_y[GRID_ROWS][GRID_POINTS];

constexpr StateItem state_items[] = {TARVIK_STATE(grid_x), TARVIK_STATE(grid_y)};
extern constinit const StateList ship_draw_state = state_list("ship_draw", state_items);

// Steps into which the square's length is divided for one hull section, by class type; a larger
// number makes a shorter ship.
const u8 hull_divides[11] = {24, 24, 24, 24, 32, 32, 48, 24, 48, 24, 24};
const u8 hull_heights[11] = {20, 20, 20, 16, 12, 12, 10, 12, 9, 0, 0};
// These are colour codes: with 16 colours they are drawn as they stand, otherwise get_deck_shade
// turns them into a range of shades.
const u8 deck_colours[11] = {10, 10, 10, 10, 10, 10, 7, 6, 11, 0, 0};
const u8 foredeck_colours[11] = {10, 10, 10, 10, 10, 10, 11, 7, 11, 0, 0};
const u8 hull_shades[4] = {7, 7, 15, 15};
// Shade class of the port and starboard side, by the sun's direction relative to the heading in
// eighths of a turn; the ninth row is for night.
const u8 sun_table[9][2] = {{0, 1}, {2, 1}, {2, 1}, {2, 1}, {0, 1}, {0, 3}, {0, 3}, {0, 3}, {2, 3}};
const u8 sun_direction = 0;  // the sun stands in the west

// Half widths of the hull by mesh row, in twentieths of the distance from the centre line to the
// outer point, so 22 reaches a little beyond it. Each group has one profile per section count from
// 22 down to 12, the order hull_profile relies on.
const u8 hull_table[N_HULL_PROFILES][24] = {
    {0, 7, 11, 14, 17, 19, 20, 21, 22, 22, 22, 22, 22, 22, 22, 22, 21, 20, 18, 16, 13, 9, 5, 0},  // big ships, 22 sections
    {0, 7, 11, 14, 17, 19, 20, 21, 22, 22, 22, 22, 22, 22, 22, 21, 20, 18, 16, 13, 9, 5, 0, 0},
    {0, 7, 11, 14, 17, 19, 20, 21, 22, 22, 22, 22, 22, 22, 21, 20, 18, 16, 13, 9, 5, 0, 0, 0},
    {0, 7, 11, 14, 17, 19, 20, 21, 22, 22, 22, 22, 22, 21, 20, 18, 16, 13, 9, 5, 0, 0, 0, 0},
    {0, 7, 11, 14, 17, 19, 20, 21, 22, 22, 22, 22, 21, 20, 18, 16, 13, 9, 5, 0, 0, 0, 0, 0},
    {0, 6, 11, 14, 16, 18, 19, 20, 20, 20, 20, 20, 19, 18, 16, 13, 9, 4, 0, 0, 0, 0, 0, 0},
    {0, 7, 13, 16, 18, 20, 21, 22, 22, 22, 22, 21, 20, 19, 15, 10, 4, 0, 0, 0, 0, 0, 0, 0},
    {0, 6, 11, 15, 17, 19, 20, 21, 22, 22, 21, 20, 17, 13, 8, 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 6, 11, 15, 17, 18, 19, 19, 18, 17, 16, 13, 10, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 6, 11, 15, 18, 19, 20, 20, 19, 18, 16, 13, 8, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 6, 11, 15, 18, 19, 20, 20, 19, 17, 14, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0},  // cruisers, 22 sections
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 10, 11, 12, 12, 12, 12, 12, 12, 11, 10, 8, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 9, 10, 11, 11, 11, 11, 11, 10, 9, 8, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 9, 10, 10, 10, 10, 10, 10, 9, 8, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 8, 9, 10, 10, 10, 10, 10, 9, 8, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0},  // destroyers, 22 sections
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0, 0, 0, 0, 0},
    {0, 4, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 6, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 5, 6, 7, 7, 7, 7, 7, 7, 7, 6, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 5, 6, 7, 7, 7, 7, 7, 7, 6, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 7, 7, 7, 7, 6, 6, 6, 5, 4, 3, 2, 0},  // submarines, 22 sections
    {0, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 7, 7, 7, 7, 6, 6, 6, 5, 4, 3, 2, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 5, 4, 3, 2, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 4, 5, 6, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 6, 6, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 6, 6, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

enum : int { PLOUGH = 0, STRAIGHT_STEM = 1, CLIPPER = 2, CARRIER_BOW = 3 };
constexpr int MIN_SECTIONS = 12, MAX_SECTIONS = 22;

// Quarter turns that put a land square's corners back into view order.
constexpr int unrotate_factor[8] = {1, 1, 0, 0, 3, 3, 2, 2};
// Quarters of a square in the order they are visited: far ones first,
// outer before inner.
constexpr int quarters_left[4] = {1, 2, 0, 3};
// Quarters are numbered like the view corners: near-left, far-left, far-right, near-right.
constexpr int quarters_right[4] = {2, 1, 3, 0};
// Which ship of a pair is drawn first, by the first listed ship's heading
// relative to the view (0 the first listed): left half, then right half and
// centre square.
constexpr int second_first_left[8] = {0, 0, 0, 0, 1, 1, 1, 1};
constexpr int second_first_right[8] = {1, 0, 0, 0, 0, 1, 1, 1};
// Added to the first hull colour, by the shade class from sun_table.
constexpr int hull_shade_step[4] = {0, 1, 3, 4};

// The point a / b of the way from p to q. With a greater than b it lies beyond q, which the
// overhangs and the wash use: from 10 to 20 at 5 / 4 gives 22. A zero b gives p instead of a
// division by zero.
int cx_ratio(int a, int b, int p, int q) { return b == 0 ? p : p + (q - p) * a / b; }
int mid_point(int a, int b) { return (a + b) / 2; }

struct Pt {
    int x, y;
};
Pt ratio(int a, int b, Pt p, Pt q) { return {cx_ratio(a, b, p.x, q.x), cx_ratio(a, b, p.y, q.y)}; }
Pt raised(Pt p, int h) { return {p.x, p.y + h}; }
Pt grid(int r, int i) { return {grid_x[r][i], grid_y[r][i]}; }
void box(Pt a, Pt b, Pt c, Pt d, int colour) { draw_box(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, colour); }
void triangle(Pt a, Pt b, Pt c, int colour) { draw_triangle(a.x, a.y, b.x, b.y, c.x, c.y, colour); }

bool sixteen() { return n_colours == 16; }
// Types beyond Battery use Battery's entries in the tables.
int class_type(int cls) { return class_[cls].type > Battery ? int{Battery} : int{class_[cls].type}; }
// The second remainder brings negative differences into 0..7: -2 becomes 6.
int normalised(int dir) { return ((dir % 8) + 8) % 8; }


// The waterline and deck edge of grid row `row` on the side of outer point k.
struct Edge {
    Pt water, deck;
};

Edge create_bow(int cls, int fc_freeboard) {
    const Pt c0 = grid(0, 2), c1 = grid(1, 2);
    const int h = fc_freeboard;
    int shape = class_[cls].bow;
    if (shape > CARRIER_BOW) shape -= 4;  // the _BS shapes are drawn as their plain forms
    // The waterline starts at row 0 while the deck reaches two thirds of a section ahead of it, a
    // third higher than the forecastle.
    if (submarine_class(cls)) return {c0, raised(ratio(5, 3, c1, c0), h + h / 3)};
    switch (shape) {
        case STRAIGHT_STEM: return {c0, raised(c0, h)};
        // Water a quarter section behind row 0 and deck a quarter ahead of it, so the stem rakes
        // forward; the deck is also raised by a quarter, 8 becoming 10.
        case CLIPPER: return {ratio(1, 4, c0, c1), raised(ratio(5, 4, c1, c0), h + h / 4)};
        case CARRIER_BOW: return {ratio(1, 4, c0, c1), raised(c0, h)};
        default: return {c0, raised(ratio(1, 4, c0, c1), h)};
    }
}

Edge create_stern(int sections, int g) {
    const Pt last = grid(sections, 2), tip = grid(sections + 1, 2);
    // The deck runs a fifth of a section past the last waterline point and so overhangs the stern.
    return {last, raised(ratio(2, 10, last, tip), g)};
}

Edge side_points(int cls, int profile, int row, int k, int g) {
    const Pt c = grid(row, 2);
    const Pt w = ratio(hull_table[profile][row], 20, c, grid(row, k));
    Pt d = w;
    // A submarine's deck edge lies halfway in to the centre line, so its sides slope inward from
    // the water.
    if (submarine_class(cls)) d = {mid_point(w.x, c.x), mid_point(w.y, c.y)};
    return {w, raised(d, g)};
}

Edge strip_end(int cls, int profile, int row, int k, int g, int fc_freeboard, int sections) {
    // Rows 0 and sections + 1 have no side points of their own; the hull closes there on the stem
    // and the stern.
    if (row <= 0) return create_bow(cls, fc_freeboard);
    if (row >= sections + 1) return create_stern(sections, g);
    return side_points(cls, profile, row, k, g);
}

// The point 5/4 of p's distance from the centre point of `row`.
Pt outboard(Pt p, int row) { return ratio(5, 4, grid(row, 2), p); }

void wash(Pt a0, Pt a1, Pt b0, Pt b1, int wide) {
    draw_wash(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y, wide);
}

void calc_wash(int ship, int cls, int profile, int r, int r2, int k, const Edge& e, const Edge& e2,
                    int fc_freeboard, int sections) {
    // No wash for a ship whose last_points is 0.
    if (warship[ship].last_points == 0) return;
    const bool bow_first = r2 > r;
    // The bow wave lies along the first strips behind the stem, from the waterline to a quarter
    // farther out. It needs a forecastle at least 3 pixels high; the wake below needs 2.
    if (fc_freeboard >= 3 && ((bow_first && r <= 3) || (!bow_first && r2 <= 2)))
        wash(e.water, outboard(e.water, r < 0 ? 0 : r), e2.water, outboard(e2.water, r2 < 0 ? 0 : r2), 0);
    if (fc_freeboard < 2) return;
    Pt from;
    // One strip on each side triggers the wake, so it is drawn once per side: strip 3 when the bow
    // comes first, otherwise the strip from row sections to the one before.
    if (bow_first && r == 3)
        from = side_points(cls, profile, 4, k, 0).water;
    else if (!bow_first && r2 == sections - 1)
        from = side_points(cls, profile, 3, k, 0).water;
    else
        return;
    const int type = class_type(cls);
    // Where the wake ends on the row behind the stern, in eighths from the centre to the outer
    // point: 7 ends near that point, 14 well outside it.
    const int m = (type == Destroyer || type == Submarine) ? 7 : type == Light_Cruiser ? 8 : 14;
    const Pt centre = grid(sections + 1, 2), outer = grid(sections + 1, k);
    wash(from, outboard(from, 3), ratio(m, 8, centre, outer), ratio(m + 1, 8, centre, outer), 1);
}

int hull_sections_of(int cls) {
    // Kept within 12..22 because hull_table has profiles for these counts only, and because row
    // sections + 1 must stay below row 24, the anchor of the mesh.
    const int s = class_[cls].hull_sections;
    return s < MIN_SECTIONS ? MIN_SECTIONS : s > MAX_SECTIONS ? MAX_SECTIONS : s;
}

}  // namespace

void get_quarter_pt(int q, const int xs[4], const int ys[4], int qx[4], int qy[4]) {
    // Corner q in its place, the centre opposite, the midpoints of the two
    // edges that meet at q between.
    const int prev = (q + 3) % 4, next = (q + 1) % 4;
    // The quarter keeps the corner order of the whole square, so calc_ship_grid treats both alike.
    // For corners (0,0), (0,100), (100,100), (100,0) and q 1 the result is (0,50), (0,100),
    // (50,100), (50,50).
    qx[q] = xs[q], qy[q] = ys[q];
    qx[next] = mid_point(xs[q], xs[next]), qy[next] = mid_point(ys[q], ys[next]);
    qx[(q + 2) % 4] = mid_point(mid_point(xs[0], xs[1]), mid_point(xs[2], xs[3]));
    qy[(q + 2) % 4] = mid_point(mid_point(ys[0], ys[1]), mid_point(ys[2], ys[3]));
    qx[prev] = mid_point(xs[prev], xs[q]), qy[prev] = mid_point(ys[prev], ys[q]);
}

int hull_profile(int cls) {
    const int type = class_type(cls);
    int base = 0;
    if (type == Heavy_Cruiser || type == Light_Cruiser) base = 11;
    else if (type == Destroyer) base = 22;
    else if (type == Submarine) base = 33;
    // Each group holds 11 profiles, longest first: a destroyer of 20 sections gets 22 + 22 - 20 =
    // 24.
    return base + MAX_SECTIONS - hull_sections_of(cls);
}

int get_hull_height(int n, int type) {
    const bool diag = (look_dir & 1) != 0;
    // The width halfway through the row, which reads entry n + 1 as well.
    const int w = diag ? (square_xwidth[n] + square_xwidth[n + 1]) / 2
                       : (square_width[n] + square_width[n + 1]) / 2;
    // Rounded to the nearest pixel: straight row 0 is 630 wide on average, so a height of 20 gives
    // (12600 + 480) / 960 = 13. The floor of 1 keeps distant hulls visible.
    const int h = (w * hull_heights[type] + 480) / 960;
    return h < 1 ? 1 : h;
}

int get_hull_shade(int heading, int row, int sections, int outer) {
    (void)sections;
    // At night the heading does not count. By day heading 2 gives 6, so port takes class 0 and
    // starboard class 3; with more than 16 colours, row 5 then gives 63 and 67.
    const int s = night_time() ? 8 : normalised(sun_direction - heading);
    const int cls = sun_table[s][outer ? 1 : 0];
    if (sixteen()) return hull_shades[cls];
    const int c = 58 + hull_shade_step[cls] + row;
    return c > 73 ? 73 : c;
}

int get_wood_shade(int row) {
    // The shade moves on with the row and with darkness but stops at 89: row 12 at night would be
    // 90.
    const int c = 74 + row + (night_time() ? 4 : twilight() ? 2 : 0);
    return c > 89 ? 89 : c;
}

int get_deck_shade(int cls, int row, int colour, int hull_shade) {
    if (sixteen()) return colour;
    // A carrier's deck is one step past its hull side, within the same limit of 73.
    if (carrier_class(cls)) return hull_shade + 1 > 73 ? 73 : hull_shade + 1;
    switch (colour) {
        case 6: return get_wood_shade(row);
        case 7: return 58 + row > 73 ? 73 : 58 + row;
        case 11: return 61 + row > 73 ? 73 : 61 + row;
        case 10: return 90 + row > 100 ? 100 : 90 + row;
        default: return colour;
    }
}

int a_flight_deck(int cls, int r, int rstep, int freeboard, int& height) {
    height = 0;
    if (!carrier_class(cls)) return 0;
    const ShipClass& k = class_[cls];
    // A strip runs from r to r + rstep, so the open end of the range changes with the direction.
    // With a deck from 2 to 18, both directions cover the same strips, 2-3 to 17-18.
    const bool on = rstep > 0 ? (k.deck_bow <= r && r < k.deck_aft) : (k.deck_bow < r && r <= k.deck_aft);
    if (!on) return 0;
    // Deck height counts in halves of the freeboard, so the flight deck comes down as a flooding
    // ship settles.
    height = k.deck_height * freeboard / 2;
    return 1;
}

void draw_warships(int sx, int sy, int n, const ViewPoint corners[4]) {
    ViewPoint q[4] = {corners[0], corners[1], corners[2], corners[3]};
    const int t = get_terrain(sx, sy);
    const int dir = normalised(look_dir);
    // Land corners arrive in map order; the mesh needs them in view order, near-left first.
    if (t != 0 && t != 1) rot_sxsy(unrotate_factor[dir], q);
    u8 list[MAX_ON_SQUARE];
    int large = 0, small = 0;
    get_num_warships(sx, sy, list, large, small);
    // With no look ship every ship is shown.
    const auto seen = [](int ship) { return look_ship == NONE || visible(look_ship, ship); };
    int xs[4], ys[4];
    for (int i = 0; i < 4; ++i) xs[i] = q[i].x, ys[i] = q[i].y;
    const int ships = large + small;
    if (ships == 1) {
        if (seen(list[0])) calc_ship_grid(list[0], n, xs, ys, 1, 0);
    } else if (ships == 2 && large >= 1) {
        const int a = list[0], b = list[1];
        // Offsets count from the ship's own port side. On the same heading the second ship must
        // move over to sixteenths 12..16, beside the first at 0..4; on opposite headings, offset 0
        // already puts them on opposite sides.
        const int offset_b = warship[a].heading == warship[b].heading ? 12 : 0;
        const int oct = normalised(warship[a].heading - dir);
        // The far ship has to be drawn first, and which one that is depends on the side of the
        // view; the centre square uses the right-hand table.
        const bool b_first = pv_half == LEFT_HALF ? second_first_left[oct] : second_first_right[oct];
        const int first = b_first ? b : a, second = b_first ? a : b;
        for (int s : {first, second})
            if (seen(s)) calc_ship_grid(s, n, xs, ys, 2, s == a ? 0 : offset_b);
    } else if (large == 0 && small >= 2) {
        // The first ship decides for the whole group whether it is seen.
        if (!seen(list[0])) return;
        // Only the surface ships, which the list gives first, take quarters.
        int in_quarter[4] = {NONE, NONE, NONE, NONE};
        // The turn ties list position k to the same map corner in every direction of view, so
        // ships do not change places when the view turns. At most four are placed.
        for (int k = 0; k < small && k < 4; ++k) in_quarter[(k + unrotate_factor[dir]) % 4] = list[k];
        const int* order = pv_half == LEFT_HALF ? quarters_left : quarters_right;
        for (int v = 0; v < 4; ++v) {
            const int qn = order[v];
            if (in_quarter[qn] == NONE) continue;
            int qx[4], qy[4];
            get_quarter_pt(qn, xs, ys, qx, qy);
            calc_ship_grid(in_quarter[qn], n, qx, qy, 4, 0);
        }
    }
}

void ship_freeboard(int ship, int h, int& freeboard, int& fc_freeboard) {
    const ShipClass& k = class_[warship[ship].ship_class];
    // With a raised forecastle its height is half as much again as the hull's.
    const int f = k.focsle == 0 ? h : 3 * h / 2;
    if (k.focsle == 22) h = f;  // a flush deck: the whole hull at the forecastle's height
    if (shore_unit(ship)) {
        freeboard = fc_freeboard = 0;
    } else if (warship[ship].status == WRECK) {
        freeboard = 1;
        // A wreck lies awash at 1 pixel but keeps the step up to its forecastle.
        fc_freeboard = f - h + 1;
    } else {
        int p = get_pflood(ship);
        if (p > 100) p = 100;
        if (p < 0) p = 0;
        // Flooding lowers the main deck and the forecastle by the same amount: with height 8, a
        // raised forecastle and 50 percent flooding, the freeboard is 4 and the forecastle 4 - 8 +
        // 12 = 8.
        freeboard = (100 - p) * h / 100;
        if (freeboard < 1) freeboard = 1;  // a sinking ship still shows above the water
        fc_freeboard = freeboard - h + f;
    }
}

void calc_ship_grid(int ship, int n, const int xs[4], const int ys[4], int share, int offset) {
    const Warship& w = warship[ship];
    const int cls = w.ship_class;
    // Checked before class_ is indexed.
    if (cls >= MAX_CLASSES) return;
    const int type = class_type(cls);
    const int dir = normalised(look_dir);
    const bool diag = (dir & 1) != 0;
    const int oct = normalised(w.heading - dir);
    // Turns the heading relative to the view into a position around the square: halved, it gives
    // the edge the bow points at, and an odd value means the bow points at a corner.
    const int o = diag ? (oct + 3) % 8 : (oct + 2) % 8;
    const Pt c[4] = {{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}, {xs[3], ys[3]}};
    const auto along = [&](int e, int tenths) { return ratio(tenths, 10, c[e % 4], c[(e + 1) % 4]); };
    Pt p[4];
    const int m = o / 2;
    if (o % 2 == 0) {
        // Points p[0] and p[1] bound the bow end, p[3] and p[2] the stern end, port first. An even
        // heading uses two opposite edges, an odd one cuts across two opposite corners.
        p[0] = along(m, 3), p[1] = along(m, 7), p[2] = along(m + 2, 3), p[3] = along(m + 2, 7);
    } else {
        p[0] = along(m, 7), p[1] = along(m + 1, 3), p[2] = along(m + 2, 7), p[3] = along(m + 3, 3);
    }
    // Start and spacing of the five points in sixteenths across the track. A lone ship takes
    // 6..10, the middle; in a quarter the spacing doubles because the quarter is half as wide.
    const int s = share == 1 ? 6 : share == 2 ? offset : 3;
    const int t = share == 4 ? 2 : 1;
    for (int i = 0; i < GRID_POINTS; ++i) {
        const Pt a = ratio(s + i * t, 16, p[0], p[1]), b = ratio(s + i * t, 16, p[3], p[2]);
        grid_x[0][i] = static_cast<i16>(a.x), grid_y[0][i] = static_cast<i16>(a.y);
        grid_x[24][i] = static_cast<i16>(b.x), grid_y[24][i] = static_cast<i16>(b.y);
    }
    const int sections = hull_sections_of(cls);
    int d = hull_divides[type];
    // A quarter is half as long, so half the divisions keep the section length the same.
    if (share == 4) d /= 2;
    // One row past the last section is filled for the stern and the wake. Rows beyond it may still
    // hold an earlier ship's points, so draw_hull and draw_super return before reading them.
    for (int r = 1; r <= sections + 1; ++r)
        for (int i = 0; i < GRID_POINTS; ++i) {
            const Pt g = ratio(r, d, grid(0, i), grid(24, i));
            grid_x[r][i] = static_cast<i16>(g.x), grid_y[r][i] = static_cast<i16>(g.y);
        }
    const Pt ref1 = grid(sections - 2, 2);
    // Called before the drawing, during which draw_hull reports flight deck points for
    // c_broadside; complete_warship_info follows once hull and superstructure are done.
    fill_warship_info(ship, grid_x[0][2], grid_y[0][2], ref1.x, ref1.y, xs, ys, p[1].x, p[1].y);

    int freeboard = 0, fc_freeboard = 0;
    ship_freeboard(ship, get_hull_height(n, type), freeboard, fc_freeboard);
    const ShipClass& k = class_[cls];

    // Far end first: the bow when the ship heads away, and the side away
    // from the viewer before the near one.
    const bool bow_first = oct <= 1 || oct >= 6;
    // Port is the far side for headings 0 to 3 relative to the view, so column 0 comes first
    // there.
    const bool columns_up = oct <= 3;
    const bool rows_outer = oct == 0 || oct == 3 || oct == 4 || oct == 7;
    const int rstep = bow_first ? 1 : -1, cstep = columns_up ? 1 : -1;
    const int profile = hull_profile(cls);
    // Visits the mesh from far to near. A hull strip drawn stern first reaches from r to r - 1 and
    // so stops at row 1; superstructure cells reach from r to r + 1 and need row 0 too. The loops
    // end on equality so that they can run either way.
    const auto each = [&](bool hull, auto&& fn) {
        const int r_first = bow_first ? 0 : 23, r_last = bow_first ? 23 : (hull ? 1 : 0);
        const int c_first = columns_up ? 0 : 2, c_last = columns_up ? 2 : 0;
        if (rows_outer) {
            for (int r = r_first;; r += rstep) {
                for (int cc = c_first;; cc += cstep) {
                    fn(r, cc);
                    if (cc == c_last) break;
                }
                if (r == r_last) break;
            }
        } else {
            for (int cc = c_first;; cc += cstep) {
                for (int r = r_first;; r += rstep) {
                    fn(r, cc);
                    if (r == r_last) break;
                }
                if (cc == c_last) break;
            }
        }
    };
    // Shore units have no hull, only what stands on them. The hull is finished before any
    // superstructure, or later strips would paint over it.
    if (!shore_unit(ship))
        each(true, [&](int r, int cc) {
            draw_hull(ship, cls, r, cc, rstep, profile, freeboard, fc_freeboard, k.bow, k.focsle,
                      sections, w.heading);
        });
    int parked = get_n_parked_planes(ship, n);
    each(false, [&](int r, int cc) {
        draw_super(ship, cls, r, cc, rstep, cstep, profile, freeboard, fc_freeboard, k.focsle, parked);
    });
    complete_warship_info(c_broadside);
    draw_any_fires(ship, c_broadside);
}

void draw_hull(int ship, int cls, int r, int c, int rstep, int profile, int freeboard,
               int fc_freeboard, int bow, int focsle, int sections, int heading) {
    (void)bow;
    if (c == 1) return;  // the middle column lies under the two halves
    const int r2 = r + rstep;
    // Both limits keep the strip within rows 0 to sections + 1, the ones filled for this ship.
    if (rstep > 0 ? r > sections : (r <= 0 || r > sections + 1)) return;
    const int k = c == 0 ? 0 : 4;
    // Both ends of a strip share one height, so the forecastle ends in a step: with focsle 5,
    // strip 4-5 is high and strip 5-6 low.
    const int g = (r < focsle || r2 < focsle) ? fc_freeboard : freeboard;
    const Edge e = strip_end(cls, profile, r, k, g, fc_freeboard, sections);
    const Edge e2 = strip_end(cls, profile, r2, k, g, fc_freeboard, sections);
    // Drawn before the side so that the hull covers the wash's inner edge.
    calc_wash(ship, cls, profile, r, r2, k, e, e2, fc_freeboard, sections);

    const int lo = r < r2 ? r : r2, hi = r < r2 ? r2 : r;
    const int shade = get_hull_shade(heading, lo, sections, k != 0);
    box(e.water, e.deck, e2.deck, e2.water, shade);

    // The face of the forecastle step shows only when the bow points away; seen from ahead the
    // forecastle hides it.
    if (rstep > 0 && r2 == focsle) {
        const Pt wpt = e2.water, cpt = grid(r2, 2);
        box(raised(wpt, freeboard), raised(wpt, fc_freeboard), raised(cpt, fc_freeboard),
            raised(cpt, freeboard), 6);
    }

    const ShipClass& kl = class_[cls];
    const int type = class_type(cls);
    // A carrier with deck height 0 has its flight deck at hull level, so the hull deck is left
    // out.
    if (!(carrier_class(cls) && kl.deck_height == 0)) {
        const int base = (r <= focsle && r2 <= focsle) ? foredeck_colours[type] : deck_colours[type];
        const int colour = get_deck_shade(cls, lo, base, shade);
        // Bow and stern strips narrow to a point and are closed with triangles instead of boxes.
        if (lo == 0) {
            triangle(e.deck, e2.deck, raised(grid(1, 2), fc_freeboard), colour);
        } else if (hi == sections + 1) {
            triangle(e.deck, e2.deck, raised(grid(sections, 2), g), colour);
        } else {
            box(e.deck, e2.deck, raised(grid(r2, 2), g), raised(grid(r, 2), g), colour);
        }
    }

    int height = 0;
    if (!a_flight_deck(cls, r, rstep, freeboard, height)) return;
    // The midship width serves every row of the flight deck, so its edges run straight while the
    // hull tapers below.
    const int hb = hull_table[profile][sections / 2];
    const auto deck_edge = [&](int row) { return raised(ratio(hb, 20, grid(row, 2), grid(row, k)), g + height); };
    const auto deck_centre = [&](int row) { return raised(grid(row, 2), g + height); };
    const Pt f1 = deck_edge(r), f2 = deck_edge(r2), m1 = deck_centre(r), m2 = deck_centre(r2);
    if (height > 0) {
        // The wall under the flight deck stands a third of the way in from the deck edge, leaving
        // an overhang.
        const auto gallery = [&](const Edge& ed, int row) {
            return ratio(1, 3, ed.deck, raised(grid(row, 2), g));
        };
        const Pt g1 = gallery(e, r), g2 = gallery(e2, r2);
        const int gallery_colour = sixteen() ? 8 : shade;
        box(g1, raised(g1, height), raised(g2, height), g2, gallery_colour);
        // The last flight deck strip in drawing order has the end that faces the viewer, so the
        // space below it is closed there.
        const bool closes = rstep > 0 ? r2 == kl.deck_aft : r2 == kl.deck_bow;
        if (closes) box(g2, raised(g2, height), m2, raised(grid(r2, 2), g), shade);
    }
    box(f1, f2, m2, m1, sixteen() ? 6 : get_wood_shade(lo));
    // A dashed line down the middle of this half of the deck: two dashes of a quarter strip with
    // equal gaps, so the pattern runs on evenly from strip to strip.
    const Pt from = {mid_point(f2.x, m2.x), mid_point(f2.y, m2.y)};
    const Pt to = {mid_point(f1.x, m1.x), mid_point(f1.y, m1.y)};
    const Pt q1 = ratio(1, 4, from, to), q2 = ratio(1, 2, from, to), q3 = ratio(3, 4, from, to);
    draw_line(from.x, from.y, q1.x, q1.y, 5);
    draw_line(q2.x, q2.y, q3.x, q3.y, 5);
    // Column 0 only, so each of the two points is reported once, not for both halves.
    if (c == 0 && (r == kl.deck_bow + 2 || r == kl.deck_aft - 2)) {
        const Pt mid = ratio(1, 2, m1, m2);
        flight_deck_info(c_broadside, r == kl.deck_bow + 2 ? 0 : 1, mid.x, mid.y);
    }
}

void draw_super(int ship, int cls, int r, int c, int rstep, int cstep, int profile, int freeboard,
                int fc_freeboard, int focsle, int& parked) {
    const int sections = hull_sections_of(cls);
    if (r < 0 || r > sections - 1) return;
    // The plan stores its columns in the opposite order to the mesh, hence 2 - c here and for the
    // turret.
    const int code = class_[cls].plan[2 - c][r];
    const int plane = plane_on_park(ship, cls, r, c, code, parked);
    if (code == 0 && plane == NONE) return;
    int height = 0, half_beam = 0, lift = 0;
    if (a_flight_deck(cls, r, rstep, freeboard, height)) {
        lift = freeboard + height;
        half_beam = hull_table[profile][sections / 2];
    } else {
        lift = r < focsle ? fc_freeboard : freeboard;
        half_beam = hull_table[profile][r];
    }
    // A cell is two points wide, so neighbouring columns overlap by half and the middle one
    // straddles the centre line.
    const Pt q[4] = {raised(grid(r, c), lift), raised(grid(r, c + 2), lift),
                     raised(grid(r + 1, c + 2), lift), raised(grid(r + 1, c), lift)};
    int xs[4], ys[4];
    for (int i = 0; i < 4; ++i) xs[i] = q[i].x, ys[i] = q[i].y;
    // The plane goes first, so superstructure on the same cell is painted over it.
    if (plane != NONE) draw_plane_on_park(ship, cls, plane, xs, ys);
    if (code == 0) return;
    const int turret = get_turret_plan(cls, 2 - c, r);
    draw_superstructure(ship, cls, rstep, cstep, code, turret, freeboard, xs, ys, half_beam, c);
}

}  // namespace tarvik
