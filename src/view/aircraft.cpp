/*
 * Plays short plane animations straight onto the screen and draws planes parked on a deck.
 * draw_deck_operation and display_attack each turn a facing and a range into seven path points,
 * fill flist through init_flights and then set_legs, and hand over to animate_planes. That loop
 * steps every plane along its legs and calls draw_aeroplane, which saves the colour under each
 * pixel it covers and puts back those it has left. Landed planes stay in the pixel store until
 * clear_landed_planes or forget_landed_planes runs, so one of these belongs before the next
 * animation, which empties the store.
 */
#include "view/aircraft.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "core/chains.h"
#include "core/class_file.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "interface/sound.h"
#include "signals/checking.h"
#include "view/battle_effects.h"
#include "view/look_view.h"
#include "view/plane_map.h"

namespace tarvik {

// Sizes in pixels. The row is size / 4 - 1, so 4, 8 and 12 give rows 0, 1 and 2, and the column is
// the value from facing(). display_attack reads it once for the entry and once, through opx_dir,
// for the exit.
const u8 plane_size_table[3][8] = {
    {4, 4, 4, 4, 4, 8, 8, 8}, {8, 4, 4, 4, 8, 12, 12, 12}, {12, 8, 8, 8, 12, 12, 12, 12}};
// Size for the two middle legs of a deck operation, indexed like plane_size_table.
const u8 deck_mid_size_table[3][8] = {
    {4, 4, 4, 4, 4, 8, 8, 8}, {8, 4, 4, 4, 8, 12, 12, 12}, {12, 8, 8, 8, 12, 12, 12, 12}};
// Size for the two legs farthest from the deck: the last two of a take-off, the first two of a
// landing.
const u8 deck_end_size_table[3][8] = {
    {4, 4, 4, 4, 4, 12, 12, 12}, {8, 4, 4, 4, 8, 12, 12, 12}, {8, 4, 4, 4, 8, 12, 12, 12}};
// Row is the kind of flying, column the facing, and the value a row of pic_table. Take-off and
// landing share the same pictures.
const u8 pic_ref_table[6][8] = {
    {0, 1, 2, 1, 0, 1, 2, 1},         {3, 4, 5, 4, 3, 4, 5, 4},
    {6, 7, 8, 7, 6, 7, 8, 7},         {9, 10, 11, 10, 9, 10, 11, 10},
    {12, 13, 14, 13, 12, 13, 14, 13}, {12, 13, 14, 13, 12, 13, 14, 13}};
// Picture number for each of the six legs. A torpedo run at facing 0 gets row 6 from
// pic_ref_table, which is 0, 0, 0, 5, 5, 4: three legs level, two in the torpedo run, the last
// climbing.
const u8 pic_table[15][6] = {
    {0, 1, 2, 0, 4, 1}, {6, 8, 9, 6, 10, 8}, {6, 6, 9, 6, 10, 6}, {0, 0, 0, 0, 0, 0},
    {8, 6, 6, 6, 6, 8}, {6, 6, 6, 6, 6, 6},  {0, 0, 0, 5, 5, 4},  {6, 6, 6, 8, 8, 8},
    {6, 6, 6, 8, 6, 8}, {0, 3, 2, 0, 4, 4},  {8, 8, 8, 6, 6, 8},  {9, 9, 6, 6, 6, 8},
    {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 6},  {6, 6, 6, 6, 6, 6}};
// Entry x lo..hi, entry y lo..hi, exit x lo..hi, exit y lo..hi.
const i16 enter_exit[8][8] = {
    {0, 0, 420, 480, 640, 640, 420, 480},     {0, 120, 480, 480, 520, 640, 480, 480},
    {160, 280, 480, 480, 360, 480, 480, 480}, {520, 640, 480, 480, 0, 120, 480, 480},
    {640, 640, 420, 480, 0, 0, 420, 480},     {520, 640, 480, 480, 0, 120, 480, 480},
    {360, 480, 480, 480, 160, 280, 480, 480}, {0, 120, 480, 480, 520, 640, 480, 480}};
// Entry x lo..hi and y lo..hi for torpedo runs, by facing. These planes still take their exit from
// enter_exit.
const i16 torp_enter_exit[8][4] = {{0, 0, 140, 240},     {0, 0, 240, 300},
                                   {120, 280, 480, 480}, {640, 640, 240, 300},
                                   {640, 640, 140, 240}, {640, 640, 240, 300},
                                   {360, 480, 480, 480}, {0, 0, 240, 300}};
// Height added to the target's y. Rows are dive, level and torpedo, columns the size row, so any
// other kind must be mapped to one of the three before the lookup.
const i16 attack_height_table[3][3] = {{30, 50, 100}, {100, 150, 200}, {20, 30, 50}};
// Screen heights, not offsets from the target, chosen by the size row.
const i16 level_bombing_height[3] = {360, 400, 440};
const i16 escape_height[3] = {400, 440, 470};
// Row is sound_list, column the leg. The seventh column serves a plane that has just finished its
// sixth leg.
const u8 sounds_table[8][7] = {
    {11, 11, 21, 21, 10, 11, 11}, {11, 11, 11, 11, 11, 11, 11}, {11, 11, 11, 10, 11, 11, 11},
    {11, 21, 21, 11, 10, 11, 11}, {9, 10, 11, 11, 11, 11, 11},  {11, 11, 11, 11, 11, 13, 14},
    {11, 11, 18, 19, 10, 11, 11}, {11, 18, 19, 20, 10, 11, 11}};
// The facing seen from behind, (f + 4) mod 8, used to size a plane on its way out.
const u8 opx_dir[8] = {4, 5, 6, 7, 0, 1, 2, 3};

// The pictures at their largest, nose toward +x, y up: 0 level, 1 diving,
// 2 steep dive, 3 easing out of a dive, 4 climbing, 5 torpedo run, 6 end-on,
// 7 end-on (unused), 8 banked end-on, 9 banked diving end-on, 10 climbing
// end-on.
const PlaneLines S12_lines[N_PICTURES] = {
    {5, {{-6, 0, 5, 0}, {5, 0, 6, -1}, {-6, 0, -6, 3}, {-7, 1, -4, 1}, {-1, -1, 2, -1}}},
    {4, {{-4, 4, 4, -4}, {-4, 4, -2, 6}, {-5, 3, -3, 5}, {-2, -1, 1, 2}}},
    {4, {{-1, 6, 1, -6}, {-1, 6, 2, 6}, {-3, 1, 3, -1}, {1, -6, 1, -7}}},
    {4, {{-6, 2, 6, -2}, {-6, 2, -6, 5}, {-7, 3, -4, 2}, {-1, -1, 2, -2}}},
    {4, {{-5, -3, 5, 3}, {-5, -3, -6, 0}, {-6, -2, -3, -3}, {0, -1, 2, 0}}},
    {5, {{-6, 0, 5, 0}, {5, 0, 6, -1}, {-6, 0, -6, 3}, {-1, -1, 2, -1}, {-1, -3, 3, -3}}},
    {4, {{-6, 0, 6, 0}, {0, -1, 0, 1}, {0, 1, 0, 3}, {-2, 2, 2, 2}}},
    {4, {{-6, 0, 6, 0}, {0, -1, 0, 1}, {0, 1, 0, 3}, {-2, 2, 2, 2}}},
    {3, {{-6, -3, 6, 3}, {0, -1, 0, 1}, {0, 1, -1, 3}}},
    {3, {{-5, -4, 5, 2}, {0, -3, 0, 2}, {-1, 2, 1, 2}}},
    {4, {{-6, 1, 6, 1}, {0, -2, 0, 3}, {0, 3, 0, 5}, {-2, 4, 2, 4}}},
};

// Empty until init_plane_pictures scales them down from S12_lines.
PlaneLines S8_lines[N_PICTURES], S4_lines[N_PICTURES];

PlanePicture S4_pix[N_PICTURES], S8_pix[N_PICTURES], S12_pix[N_PICTURES];

// Shared by all animations, so one runs at a time. Entries past the current number of planes keep
// their old contents.
AnimatedPlane flist[N_ANIMATED];
i16 sound_list = 0;

namespace {

// The pixel store: per plane, slots 0..51 kept from the last frame and
// 52..103 for the new one; state 0 free, 1 to be restored, 2 in use.
i16 pix_px[N_ANIMATED][PIX_SLOTS], pix_py[N_ANIMATED][PIX_SLOTS];
// pix_cr holds the colour that was under a pixel and pix_pz the state of its slot. A slot's five
// arrays must be moved together.
u8 pix_cr[N_ANIMATED][PIX_SLOTS], pix_pz[N_ANIMATED][PIX_SLOTS];
int landed_planes = 0;  // planes still drawn on a deck after a landing
u8 pix_pi[N_ANIMATED][PIX_SLOTS];  // which pixel of the picture a slot holds
// Between frames: whether a plane has pixels in the store, and the slot of
// each pixel of its last frame's picture (NONE for one left out).
bool pix_shown[N_ANIMATED];
// The inverse of pix_pi: from a pixel of the picture to its slot. It can be relied on just while
// pix_shown is true for that plane.
u8 pixel_slot[N_ANIMATED][PIX_SLOTS / 2];
// Each picture's pixels by their place round the plane's point: index + 1, or
// 0. Every picture lies within NEAR pixels of its point.
constexpr int NEAR = 16;
constexpr int N_SIZES = 3;  // 4, 8 and 12 pixels
// Indexed by y before x, each offset by NEAR so that negative offsets fit. Index + 1 is stored
// because pixel 0 is a real pixel and 0 must mean an empty place.
u8 pixel_at[N_SIZES][N_PICTURES][2 * NEAR][2 * NEAR];
// Where and how each plane was drawn last, which its kept pixels came from.
struct DrawnFrame {
    i16 x, y;
    std::int8_t mirror;
    u8 size_class, picture;
};
DrawnFrame last_drawn[N_ANIMATED];
bool pictures_made = false;

// Skips a pixel already in the list, because pixel_at can name one index per place and a second
// copy would save the plane's own colour as background. Pixels past cap are dropped, and cap must
// not exceed the 52 places in PlanePicture.
void add_pixel(PlanePicture& p, int cap, int x, int y) {
    for (int i = 0; i < p.count; ++i)
        if (p.dx[i] == x && p.dy[i] == y) return;
    if (p.count >= cap) return;
    p.dx[p.count] = static_cast<std::int8_t>(x);
    p.dy[p.count] = static_cast<std::int8_t>(y);
    ++p.count;
}

// Every pixel a line covers, as the plane's own picture: the lines are
// drawn by putting these pixels, so nothing outside the list is touched.
void rasterise(const PlaneLines& lines, PlanePicture& p, int cap) {
    p.count = 0;
    for (int i = 0; i < lines.count; ++i) {
        int x0 = lines.seg[i][0], y0 = lines.seg[i][1];
        const int x1 = lines.seg[i][2], y1 = lines.seg[i][3];
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        // Bresenham's method with dy held negative. Both tests below use the same e2, so one pass
        // may step in x and y together: from (5, 0) to (6, -1) err starts at 0, both tests pass,
        // and the next pixel is already the end point.
        int err = dx + dy;
        for (;;) {
            add_pixel(p, cap, x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
}

int picture_size_class(int size) { return size >= 12 ? 2 : size >= 8 ? 1 : 0; }
// An unknown picture number falls back to picture 0, so the table lookups stay in range.
int picture_number(int picture) { return picture < 0 || picture >= N_PICTURES ? 0 : picture; }
PlanePicture& picture_in(int size_class, int picture) {
    return size_class == 2 ? S12_pix[picture] : size_class == 1 ? S8_pix[picture] : S4_pix[picture];
}

// At least 1, since step counts and delays are divided by it.
int level() { return animation_level > 0 ? animation_level : 1; }

// Returns a size in pixels, whereas picture_size_class turns such a size into an index 0..2. Range
// 0 gives 12, ranges 1 and 2 give 8, anything farther 4.
int size_class(int range) { return range <= 0 ? 12 : range <= 2 ? 8 : 4; }

// The mask wraps negative differences as well: heading 0 with look_dir 5 gives -3, which becomes
// 5.
int facing(int heading) { return (heading - look_dir + 2) & 7; }

// A random shift of -2..4 pixels.
int svar() { return die_roll(7) - 3; }

// Equal bounds return at once without a roll of zero sides. With rolls starting at 1 the result
// lies in lo + 1..hi.
int from_range(int lo, int hi) { return hi == lo ? lo : lo + die_roll(hi - lo); }

// Frees the slots without restoring anything, so pixels already drawn stay on the screen and their
// saved colours are lost. Use clear_plane to take a plane off the picture.
void init_pix_store(int n) {
    for (int i = 0; i < n && i < N_ANIMATED; ++i) {
        for (int k = 0; k < PIX_SLOTS; ++k) pix_pz[i][k] = 0;
        pix_shown[i] = false;
    }
}

bool eight_free(const u8* states) {
    static_assert(PIX_SLOTS % 8 == 0, "the slots are looked at eight at a time");
    std::uint64_t eight = 0;
    // Copied rather than read through a cast pointer, which keeps alignment and aliasing rules.
    // Byte order is irrelevant, as the value is just compared with zero.
    std::memcpy(&eight, states, sizeof eight);
    return eight == 0;
}

// The colour another plane keeps for the point (x, y) when one of its pixels
// is there: the first such plane's, or 0. Every pixel a plane has in the store
// is a pixel of the picture it was last drawn with, where it was drawn.
int get_background_pixel(int plane, int x, int y) {
    for (int q = 0; q < N_ANIMATED; ++q) {
        if (q == plane || !pix_shown[q]) continue;
        const DrawnFrame& last = last_drawn[q];
        // Undoes the placing of a pixel to get its offset in the picture. For a plane last drawn
        // at x 100 with mirror -1, screen x 98 gives (98 - 100) * -1 = 2, so column 18.
        const int gx = (x - last.x) * last.mirror + NEAR, gy = y - last.y + NEAR;
        if (gx < 0 || gx >= 2 * NEAR || gy < 0 || gy >= 2 * NEAR) continue;
        const int pixel = pixel_at[last.size_class][last.picture][gy][gx];
        if (pixel == 0) continue;
        const int slot = pixel_slot[q][pixel - 1];
        if (slot != NONE) return pix_cr[q][slot];
    }
    return 0;
}

// A leg starts where the previous one ends, and leg 0 at the plane's start point. A plane can
// therefore begin on a later leg, as landings do, provided the route before it is filled in.
void position_on_leg(const AnimatedPlane& p, int& x, int& y) {
    const FlightLeg& leg = p.route[p.leg];
    const int fx = p.leg == 0 ? p.start_x : p.route[p.leg - 1].x;
    const int fy = p.leg == 0 ? p.start_y : p.route[p.leg - 1].y;
    x = cx_long_ratio(p.step, leg.steps, fx, leg.x);
    y = cx_long_ratio(p.step, leg.steps, fy, leg.y);
}

void draw_aeroplane_in_flight(int plane) {
    const AnimatedPlane& p = flist[plane];
    int x = 0, y = 0;
    position_on_leg(p, x, y);
    const FlightLeg& leg = p.route[p.leg];
    draw_aeroplane(plane, leg.picture, leg.mirror, leg.size, x, y, leg.kind);
}

// The burst is placed at the end of the last leg flown, so shortening legs moves it. b is 0, 1 or
// 2 for sizes 12, 8 and 4.
void explode_plane(int plane) {
    const AnimatedPlane& p = flist[plane];
    const FlightLeg& leg = p.route[p.legs > 0 ? p.legs - 1 : 0];
    const int b = (12 - leg.size) / 4;
    draw_starburst(leg.x, leg.y, get_bang_height(b, 500, 1), b, 500);
}

// The engine note of a new leg; past the last leg the last leg's end gives
// its place on the screen.
void aircraft_sound(int plane, int leg, int n) {
    const AnimatedPlane& p = flist[plane];
    const int last = p.legs > 0 ? p.legs - 1 : 0;
    const FlightLeg& at = p.route[leg < last ? leg : last];
    const int volume = at.size >= 12 ? 0 : at.size >= 8 ? 3 : 8;
    // A sound_list outside the table falls back to row 1.
    const int row = sound_list >= 0 && sound_list < 8 ? sound_list : 1;
    play_sound(sounds_table[row][leg < 7 ? leg : 6], at.x, volume, n, 50, 0);
}

struct Point {
    int x, y;
};

// Leg j runs from P[j] to P[j + 1], so P needs N_LEGS + 1 points. Steps follow the distance, with
// 40 as the least so that short legs don't flash past. A landing's last leg takes twice as long: a
// distance of 60 becomes 120 steps. init_movement then applies its own limit of 250.
void set_legs(int plane, const Point* P, int row, int mirror, const int* sizes, int landing) {
    for (int j = 0; j < N_LEGS; ++j) {
        int steps = straight_distance(P[j].x, P[j].y, P[j + 1].x, P[j + 1].y);
        if (steps < 40) steps = 40;
        if (landing && j == N_LEGS - 1) steps *= 2;
        init_movement(plane, j, P[j + 1].x, P[j + 1].y, pic_table[row][j], mirror, sizes[j], steps);
    }
}

}  // namespace

// Lists this file's changing data. pictures_made stands beside the picture tables it vouches for:
// if it were true while they were empty, init_plane_pictures would never fill them.
constexpr StateItem state_items[] = {
    TARVIK_STATE(flist),       TARVIK_STATE(sound_list), TARVIK_STATE(landed_planes), TARVIK_STATE(pictures_made),
    TARVIK_STATE(pix_cr),      TARVIK_STATE(pix_pz),     TARVIK_STATE(pix_px),        TARVIK_STATE(pix_py),
    TARVIK_STATE(pix_pi),      TARVIK_STATE(pixel_at),   TARVIK_STATE(last_drawn),    TARVIK_STATE(S4_pix),
    TARVIK_STATE(S8_pix),      TARVIK_STATE(S12_pix),    TARVIK_STATE(S4_lines),      TARVIK_STATE(S8_lines),
    TARVIK_STATE(pix_shown),   TARVIK_STATE(pixel_slot)};
extern constinit const StateList aircraft_state = state_list("aircraft", state_items);

// Gives the point a/b of the way from c to e, rounding the offset toward zero. a may exceed b to
// go past e: 6, 5, 0, 300 gives 360. The product is taken in 64 bits so it can't overflow, and b
// of 0 yields c, which covers a leg without steps.
int cx_long_ratio(int a, int b, int c, int e) {
    if (b == 0) return c;
    return static_cast<int>(c + static_cast<std::int64_t>(a) * (e - c) / b);
}

int legal_3d(int x, int y) { return (x >= 0 && x < 640 && y >= 0 && y < 480) ? 1 : 0; }

// Tested against the colour under a plane. Which numbers qualify depends on the palette size, so a
// palette change must be followed here.
int ok_deck_colour(int colour) {
    if (n_colours == 16) return (colour == 0 || colour == 5 || colour == 6) ? 1 : 0;
    return (colour == 0 || colour == 5 || (colour >= 74 && colour <= 89)) ? 1 : 0;
}

// Nearer, larger planes are still drawn at higher levels: size 12 up to level 2, size 8 up to 1,
// size 4 at 0 alone. The test is made at the plane's own point and hides or shows the whole plane.
int clear_to_draw(int size, int x, int y) {
    const int lvl = get_plane_level(x, y);
    if (size >= 12) return lvl < 3 ? 1 : 0;
    if (size >= 8) return lvl < 2 ? 1 : 0;
    return lvl == 0 ? 1 : 0;
}

void init_plane_pictures() {
    if (pictures_made) return;
    // The smaller pictures are the largest scaled down.
    for (int i = 0; i < N_PICTURES; ++i) {
        const PlaneLines& big = S12_lines[i];
        S8_lines[i].count = S4_lines[i].count = big.count;
        for (int j = 0; j < big.count; ++j)
            for (int k = 0; k < 4; ++k) {
                // Multiplied before dividing and cut toward zero: an offset of 5 becomes 3 at size
                // 8 and 1 at size 4, and -7 becomes -4 at size 8.
                S8_lines[i].seg[j][k] = static_cast<std::int8_t>(big.seg[j][k] * 8 / 12);
                S4_lines[i].seg[j][k] = static_cast<std::int8_t>(big.seg[j][k] * 4 / 12);
            }
    }
    for (int i = 0; i < N_PICTURES; ++i) {
        rasterise(S4_lines[i], S4_pix[i], 10);
        rasterise(S8_lines[i], S8_pix[i], 30);
        // 52 is half of PIX_SLOTS, so a whole new picture fits in the upper half of a plane's
        // slots.
        rasterise(S12_lines[i], S12_pix[i], 52);
    }
    for (int c = 0; c < N_SIZES; ++c)
        for (int i = 0; i < N_PICTURES; ++i) {
            const PlanePicture& pic = picture_in(c, i);
            for (int k = 0; k < pic.count; ++k)
                pixel_at[c][i][pic.dy[k] + NEAR][pic.dx[k] + NEAR] = static_cast<u8>(k + 1);
        }
    pictures_made = true;
}

// Resets leg, step and start for each plane, so changes to a single plane's legs, leg, end or
// start must come after this call. The routes themselves are filled by init_movement.
void init_flights(int n, int nation, int sx, int sy, int legs, int d, int end) {
    for (int i = 0; i < n && i < N_ANIMATED; ++i) {
        AnimatedPlane& p = flist[i];
        // Later planes wait longer. The result is capped to fit a byte. Because animate_planes
        // counts a delay down on every other frame, i = 1 with d = 10 gives 20 at level 1, and
        // that plane is first due on frame 40.
        int delay = 2 * i * d;
        if (delay > 250) delay = 250;
        if (delay < 0) delay = 0;
        p.nation = static_cast<u8>(nation);
        p.delay = static_cast<u8>(delay / level());
        p.step = 0;
        p.leg = 0;
        p.end = static_cast<u8>(end);
        p.legs = static_cast<u8>(legs > N_LEGS ? N_LEGS : legs);
        p.start_x = static_cast<i16>(sx);
        p.start_y = static_cast<i16>(sy);
    }
}

void init_movement(int plane, int leg, int x, int y, int picture, int mirror, int size, int steps) {
    if (plane < 0 || plane >= N_ANIMATED || leg < 0 || leg >= N_LEGS) return;
    // Clamped before the division so the count fits a byte, and again after it so that a high
    // level can't bring it to 0. Fewer steps mean longer jumps, and so faster planes.
    if (steps < 1) steps = 1;
    if (steps > 250) steps = 250;
    steps /= level();
    if (steps < 1) steps = 1;
    FlightLeg& l = flist[plane].route[leg];
    l.x = static_cast<u16>(x);
    l.y = static_cast<u16>(y);
    l.picture = static_cast<u8>(picture);
    l.mirror = static_cast<std::int8_t>(mirror < 0 ? -1 : 1);
    l.size = static_cast<u8>(size);
    l.steps = static_cast<u8>(steps);
    // Resets the kind on each call, so LEG_OVER_DECK has to be set afterwards.
    l.kind = LEG_WHOLE;
}

// Works in three passes: pack last frame's slots to the front as state 1, draw the new picture
// while turning reused slots to 2, then restore what is still 1. Restoring last means pixels
// common to both frames are never wiped, so the plane doesn't flicker. If clear_to_draw refuses,
// the middle pass is skipped and the plane disappears.
void draw_aeroplane(int plane, int picture, int mirror, int size, int x, int y, int kind) {
    init_plane_pictures();
    u8* pz = pix_pz[plane];
    i16* spx = pix_px[plane];
    i16* spy = pix_py[plane];
    u8* scr = pix_cr[plane];
    u8* spi = pix_pi[plane];
    // Last frame's pixels to the front, each to be restored unless drawn again.
    // Between frames a slot is free or in use, and most are free: eight free
    // ones are passed over at once. kept_slot[j] is where pixel j of last
    // frame's picture now is.
    u8 kept_slot[PIX_SLOTS / 2];
    // Fills the table with 255, which is above any value of kept, so a pixel without a slot fails
    // the k < kept test below.
    std::memset(kept_slot, 0xFF, sizeof kept_slot);
    int kept = 0;
    for (int k = 0; k < PIX_SLOTS; ++k) {
        if (k % 8 == 0 && eight_free(pz + k)) {
            // The loop's own increment adds the eighth.
            k += 7;
            continue;
        }
        if (pz[k] != 2) {
            pz[k] = 0;
            continue;
        }
        // kept never exceeds k, so packing forward can't overwrite a slot not yet read.
        spx[kept] = spx[k];
        spy[kept] = spy[k];
        scr[kept] = scr[k];
        spi[kept] = spi[k];
        if (spi[k] < PIX_SLOTS / 2) kept_slot[spi[k]] = static_cast<u8>(kept);
        if (kept != k) pz[k] = 0;
        pz[kept++] = 1;
    }
    bool shown = false;
    if (clear_to_draw(size, x, y)) {
        // A pixel drawn last frame too keeps its slot and the colour under it;
        // it is found through last frame's picture.
        const DrawnFrame& last = last_drawn[plane];
        const auto& last_at = pixel_at[last.size_class][last.picture];
        // A picture has at most 52 pixels, so the kept ones fit in slots 0..51 and new ones can
        // start at 52.
        int next_free = PIX_SLOTS / 2;
        const int size_class = picture_size_class(size), number = picture_number(picture);
        const PlanePicture& pic = picture_in(size_class, number);
        for (int i = 0; i < pic.count; ++i) {
            const int px = x + mirror * pic.dx[i], py = y + pic.dy[i];
            int slot = -1;
            // With nothing kept, last_drawn may be left from an earlier animation and must not be
            // consulted.
            if (kept > 0) {
                const int gx = (px - last.x) * last.mirror + NEAR, gy = py - last.y + NEAR;
                if (gx >= 0 && gx < 2 * NEAR && gy >= 0 && gy < 2 * NEAR && last_at[gy][gx] != 0) {
                    const int k = kept_slot[last_at[gy][gx] - 1];
                    // State 1 means the slot has not been claimed by another pixel in this frame.
                    if (k < kept && pz[k] == 1) slot = k;
                }
            }
            if (slot < 0) {
                while (next_free < PIX_SLOTS && pz[next_free] != 0) ++next_free;
                if (next_free == PIX_SLOTS) {
                    pixel_slot[plane][i] = NONE;
                    continue;
                }
                slot = next_free;
                int colour = get_point(px, py);
                // Planes are drawn in colour 0, so a 0 here may be another plane's body. Saving
                // that would leave a black dot when this plane moves on, so the colour that plane
                // has stored is used instead.
                if (colour == 0 && legal_3d(px, py)) {
                    const int under = get_background_pixel(plane, px, py);
                    if (under) colour = under;
                }
                spx[slot] = static_cast<i16>(px);
                spy[slot] = static_cast<i16>(py);
                scr[slot] = static_cast<u8>(colour);
            }
            pz[slot] = 2;
            // The same place may be a different pixel of the new picture, so the slot's index is
            // renewed even when the slot is reused.
            spi[slot] = static_cast<u8>(i);
            pixel_slot[plane][i] = static_cast<u8>(slot);
            if (kind == LEG_OVER_DECK) {
                // Tests the saved colour, not the screen, which may already show this plane from
                // the last frame. The slot is kept even if nothing is drawn; restoring it just
                // repeats the saved colour.
                if (ok_deck_colour(scr[slot])) draw_point(px, py, 0);
            } else {
                draw_point(px, py, 0);
            }
        }
        shown = true;
        // Must follow the loop: last refers to this same entry, and the loop needs the old
        // position and mirror to find kept pixels.
        last_drawn[plane] = {static_cast<i16>(x), static_cast<i16>(y),
                             static_cast<std::int8_t>(mirror < 0 ? -1 : 1), static_cast<u8>(size_class),
                             static_cast<u8>(number)};
    }
    // Only last frame's pixels, the first kept slots, can be left to restore.
    for (int k = 0; k < kept; ++k)
        if (pz[k] == 1) {
            draw_point(spx[k], spy[k], scr[k]);
            pz[k] = 0;
        }
    pix_shown[plane] = shown;
}

void clear_plane(int plane) {
    // Restored newest first, so a pixel kept twice comes back as it was
    // before the plane first covered it.
    for (int k = PIX_SLOTS - 1; k >= 0; --k)
        if (pix_pz[plane][k]) {
            draw_point(pix_px[plane][k], pix_py[plane][k], pix_cr[plane][k]);
            pix_pz[plane][k] = 0;
        }
    // Stops get_background_pixel from reading colours out of slots that are now free.
    pix_shown[plane] = false;
}

// Runs until no plane is waiting or flying, and returns with END_STAY planes still on the screen
// and in the store. Each frame draws a plane before raising its step, so step 0 is drawn at the
// start of the leg. When a leg is used up the same frame goes on to the next, leaving no pause at
// the joint.
void animate_planes(int n) {
    if (n > N_ANIMATED) n = N_ANIMATED;
    if (n < 1) return;
    init_pix_store(n);
    int toggle = 0;
    for (int active = 1; active;) {
        active = 0;
        toggle ^= 1;
        start_timing();
        int size0 = 12;
        for (int i = 0; i < n; ++i) {
            AnimatedPlane& p = flist[i];
            if (p.delay) {
                if (toggle) --p.delay;
                active = 1;
                continue;
            }
            if (p.leg >= p.legs) continue;
            if (p.step >= p.route[p.leg].steps) {
                p.step = 0;
                ++p.leg;
            }
            // Comes before the end test on purpose, so a plane that has just finished gets a sound
            // too. Nothing new starts while another sound is active.
            if (p.step == 0 && !active_sound()) aircraft_sound(i, p.leg, n);
            if (p.leg >= p.legs) {
                if (p.end == END_VANISH) clear_plane(i);
                if (p.end == END_EXPLODE) {
                    clear_plane(i);
                    explode_plane(i);
                }
                // leg now equals legs, so later frames pass this plane by and its ending happens
                // once.
                continue;
            }
            draw_aeroplane_in_flight(i);
            ++p.step;
            active = 1;
            if (i == 0) size0 = p.route[p.leg].size;
            // The leader just off the deck or into its run.
            if (i == 0 && p.leg == 2 && p.step == 1) effect_held("planes");
        }
        // The wait follows the leader's size, longest for small planes. Once the leader has
        // finished, size0 stays 12 and the frames use the shortest wait.
        wait_for_timer(size0 <= 4 ? 20 : size0 <= 8 ? 10 : 5);
    }
}

// The line from (x1, y1) to (x2, y2) is the deck run, and the rest of the path extends it. A
// take-off flies the points outward. A landing takes them in reverse order, touches down at (x2,
// y2) and rolls toward (x1, y1).
void draw_deck_operation(int kind, int n, int nation, int heading, int range, int x1, int y1,
                         int x2, int y2, int obscured) {
    if (n < 1) return;
    if (n > N_ANIMATED) n = N_ANIMATED;
    const int take_off = kind == FLY_TAKE_OFF;
    const int f = facing(heading);
    const int s = size_class(range), l = s / 4 - 1;
    const int row = pic_ref_table[take_off ? FLY_TAKE_OFF : FLY_LANDING][f];
    int mirror = 1;
    if (take_off && (f == 0 || f == 1 || f == 7)) mirror = -1;
    if (!take_off && f >= 3 && f <= 5) mirror = -1;
    const int M = deck_mid_size_table[l][f], E = deck_end_size_table[l][f];
    const int sizes[N_LEGS] = {take_off ? s : E, take_off ? s : E, M, M, take_off ? E : s,
                               take_off ? E : s};
    if (take_off) {
        init_flights(n, nation, x1, y1, N_LEGS, s - 2, END_VANISH);
        sound_list = SOUNDS_TAKE_OFF;
    } else {
        init_flights(n, nation, 0, 0, N_LEGS, E + 8, END_STAY);
        sound_list = SOUNDS_LANDING;
    }
    const int Dx = x2 - x1, Dy = y2 - y1;
    // Rise added per leg, at least twice the middle size, so planes still gain height when the
    // deck lies nearly flat on the screen.
    const int H = std::abs(Dy) > 2 * M ? std::abs(Dy) : 2 * M;
    // Fractions above 1 extend the deck line: with x1 = 100 and x2 = 140, xa(3, 2) is 160 and
    // xa(5, 1) is 300.
    auto xa = [&](int a, int b) { return x1 + static_cast<int>(static_cast<std::int64_t>(Dx) * a / b); };
    auto ya = [&](int a, int b) { return y1 + static_cast<int>(static_cast<std::int64_t>(Dy) * a / b); };
    static const int spread[N_ANIMATED] = {6, 8, 4, 10, 2, 12, 0};
    // Just for facing 6, a shared sideways drift. It is applied in full at the far end and halved
    // at each point nearer the deck, so the path bends gradually.
    const int r = f == 6 ? die_roll(200) - 100 : 0;
    for (int i = 0; i < n; ++i) {
        const int k = spread[i];
        Point P[N_LEGS + 1];
        AnimatedPlane& p = flist[i];
        if (take_off) {
            P[0] = {x1, y1};
            P[1] = {x2, y2};
            P[2] = {xa(3, 2), ya(5, 2) + H};
            P[3] = {xa(2, 1), ya(7, 2) + 2 * H};
            P[4] = {xa(3, 1) + k * (M / 4), ya(9, 2) + 3 * H + k * (M / 4)};
            P[5] = {xa(4, 1) + k * (M / 2), ya(11, 2) + 4 * H + k * (M / 2)};
            P[6] = {xa(5, 1) + k * M, ya(13, 2) + 5 * H + k * M};
            if (f == 6) P[6].x += r, P[5].x += r / 2, P[4].x += r / 4, P[3].x += r / 8;
            for (int j = 2; j <= 5; ++j)
                if (!legal_3d(P[j].x, P[j].y)) {
                    // Leg j - 1 ends at P[j], so legs = j stops the plane at its first point off
                    // the screen. With P[4] outside, legs 0 to 3 are flown.
                    p.legs = static_cast<u8>(j);
                    break;
                }
        } else {
            P[0] = {xa(5, 1), ya(13, 2) + 5 * H + k * M};
            P[1] = {xa(4, 1), ya(11, 2) + 4 * H + k * (M / 2)};
            P[2] = {xa(3, 1), ya(9, 2) + 3 * H + k * (M / 4)};
            P[3] = {xa(2, 1), ya(7, 2) + 2 * H};
            P[4] = {xa(3, 2), ya(5, 2) + H};
            P[5] = {x2, y2};
            // Stopping places are spread along the deck: the first plane rolls all the way to (x1,
            // y1), the seventh 8/14 of the way.
            P[6] = {cx_long_ratio(14 - i, 14, x2, x1), cx_long_ratio(14 - i, 14, y2, y1)};
            if (f == 6) P[0].x += r, P[1].x += r / 2, P[2].x += r / 4, P[3].x += r / 8;
            for (int j = 1; j <= 4; ++j)
                if (!legal_3d(P[j].x, P[j].y)) p.leg = static_cast<u8>(j);
            p.start_x = static_cast<i16>(P[0].x);
            p.start_y = static_cast<i16>(P[0].y);
        }
        set_legs(i, P, row, mirror, sizes, !take_off);
        // Marks the leg on the deck itself, after set_legs because that resets the kind.
        if (obscured) p.route[take_off ? 0 : N_LEGS - 1].kind = LEG_OVER_DECK;
    }
    animate_planes(n);
    // The count clear_landed_planes relies on; planes that took off have already vanished.
    landed_planes = take_off ? 0 : n;
}

void display_attack(int n, int nation, int heading, int range, int kind, int exploding, int x,
                    int y) {
    if (n < 1) return;
    if (n > N_ANIMATED) n = N_ANIMATED;
    const int f = facing(heading);
    const int s = size_class(range), l = s / 4 - 1;
    const int A = plane_size_table[l][f], X = plane_size_table[l][opx_dir[f]];
    const int dive = kind == FLY_DIVE || kind == FLY_STRAFE;
    // Strafing and any kind past torpedo use the dive row, as the height table has three rows.
    const int table_kind = kind == FLY_STRAFE ? FLY_DIVE : kind > FLY_TORPEDO ? FLY_DIVE : kind;
    int xe, ye;
    if (kind == FLY_TORPEDO) {
        xe = from_range(torp_enter_exit[f][0], torp_enter_exit[f][1]);
        ye = from_range(torp_enter_exit[f][2], torp_enter_exit[f][3]);
    } else {
        xe = from_range(enter_exit[f][0], enter_exit[f][1]);
        ye = from_range(enter_exit[f][2], enter_exit[f][3]);
        // Planes coming in at a side edge enter lower when small: at size 8 a y of 450 becomes
        // 390, at size 4 it becomes 330. The exit below is treated alike, using its own size.
        if (xe == 0 || xe == 640) ye -= A == 8 ? 60 : A == 4 ? 120 : 0;
    }
    const int xx0 = from_range(enter_exit[f][4], enter_exit[f][5]);
    int yx = from_range(enter_exit[f][6], enter_exit[f][7]);
    if (xx0 == 0 || xx0 == 640) yx -= X == 8 ? 60 : X == 4 ? 120 : 0;
    const int xx = xx0;
    const int xt = x, yt = y + attack_height_table[table_kind][l];
    // Dives seen at size 8 or more have their own picture row; farther ones use the plain dive
    // row.
    const int op = dive && s >= 8 ? FLY_CLOSE_DIVE : table_kind;
    const int row = pic_ref_table[op][f];
    const int mirror = f >= 3 && f <= 5 ? -1 : 1;
    if (kind == FLY_STRAFE)
        sound_list = s >= 8 ? SOUNDS_STRAFE_NEAR : SOUNDS_STRAFE_FAR;
    else
        sound_list = static_cast<i16>(kind == FLY_DIVE && s >= 8 ? SOUNDS_DIVE_NEAR : kind);
    const int sizes[N_LEGS] = {A, A, s, s, X, X};
    init_flights(n, nation, xe, ye, N_LEGS, A, END_VANISH);
    // The leader keeps the centre line and the others pair up on either side. The factor grows
    // with size, so near formations are wider.
    static const int spread[N_ANIMATED] = {0, 2, -2, 4, -4, 6, -6};
    auto on = [](int a, int b, int p, int q) { return cx_long_ratio(a, b, p, q); };
    for (int i = 0; i < n; ++i) {
        const int k = spread[i], k4 = k * (s / 4), k2 = k * (s / 2), k1 = k * s;
        Point P[N_LEGS + 1];
        P[0] = {xe, ye};
        if (dive && s >= 8) {
            P[1] = {on(1, 4, xe, xt), svar() + on(1, 6, ye, yt)};
            P[2] = {on(5, 6, xe, xt), svar() + on(5, 6, ye, yt)};
            P[3] = {xt, yt + svar()};
            P[4] = {on(3, 16, xt, xx), yt + svar()};
            P[5] = {svar() + on(1, 2, xt, xx), svar() + on(1, 2, yt, yx)};
            P[6] = {xx + k2, yx + k2};
        } else if (dive) {
            // The fraction 8/7 goes beyond the entry height: from yt 200 and ye 340 it gives 360.
            // The plane rises a little, returns to ye, and then dives to the target.
            P[1] = {on(1, 4, xe, xt), on(8, 7, yt, ye) + k2};
            P[2] = {on(3, 8, xe, xt) + k2, ye};
            P[3] = {xt, yt + svar()};
            P[4] = {on(1, 8, xt, xx), yt + svar()};
            P[5] = {on(5, 8, xt, xx), on(5, 7, yt, yx) + k2};
            P[6] = {xx, yx + k1};
        } else if (kind == FLY_LEVEL) {
            const int Hb = level_bombing_height[l], He = escape_height[l];
            P[1] = {on(1, 4, xe, xt), Hb + k2};
            P[2] = {on(1, 2, xe, xt), Hb + k4};
            // Level bombers fly on a fifth of the approach past the target before turning to the
            // climb away.
            P[3] = {on(6, 5, xe, xt), Hb + k4};
            P[4] = {on(1, 2, xt, xx), He + k4};
            P[5] = {on(3, 4, xt, xx), He + k2};
            P[6] = {xx, yx + k1};
        } else {
            P[1] = {on(1, 3, xe, xt), yt + k1};
            P[2] = {on(5, 8, xe, xt), yt + k2};
            P[3] = {on(7, 8, xe, xt), on(1, 16, yt, yx) + k4};
            P[4] = {on(3, 16, xt, xx), on(2, 5, yt, yx) + k4};
            P[5] = {on(1, 2, xt, xx), on(3, 5, yt, yx) + k1};
            P[6] = {xx, yx + k1};
        }
        set_legs(i, P, row, mirror, sizes, 0);
    }
    for (int e = 0; e < exploding && e < n; ++e) {
        AnimatedPlane& p = flist[die_roll(n) - 1];
        // Cuts the route to 2..5 legs, so the plane explodes at one of P[2] to P[5] and never
        // reaches the exit. This has to follow init_flights, which sets legs and end.
        p.legs = static_cast<u8>(die_roll(4) + 1);
        p.end = END_EXPLODE;
    }
    animate_planes(n);
}

void clear_landed_planes(int n) {
    if (n > landed_planes) n = landed_planes;
    for (int i = 0; i < n; ++i) clear_plane(i);
    landed_planes = 0;
}

// Drops the saved colours without drawing them, since they belong to the old picture and would
// spoil the new one.
void forget_landed_planes() {
    landed_planes = 0;
    init_pix_store(N_ANIMATED);
}

// Adds up the planes of operational sections whose status is ST_DECK. A bad ship number, a ship
// without a flight deck or n above 2 gives 0.
int get_n_parked_planes(int ship, int n) {
    if (ship < 0 || ship >= MAX_WARSHIPS || !decked_carrier(ship) || n > 2) return 0;
    int planes = 0;
    for_each_on_ship(ship, [&](int s) {
        if (section_operational(s) && section[s].status == ST_DECK) planes += section[s].planes;
    });
    return planes;
}

int safe_ss_code(int code) {
    if (code < 0 || code >= MAX_SECTION_TYPES) return 0;
    const char* name = section_name[code];
    // The test of name[1] comes before name[2] so that a one-letter name is not read past its end.
    return (name[0] == 'G' || name[0] == 'Q' || name[0] == 'A') && name[1] && name[2] == 'C' ? 1 : 0;
}

// Returns 0 if a plane goes on this square and NONE if not. Each success takes one from parked, so
// the caller must pass the same counter for the whole deck.
int plane_on_park(int ship, int cls, int r, int c, int code, int& parked) {
    (void)ship;
    if (cls < 0 || cls >= MAX_CLASSES || c != 2 || parked <= 0) return NONE;
    const ShipClass& k = class_[cls];
    // Both ends are excluded: rows equal to deck_bow or deck_aft stay empty.
    if (r <= k.deck_bow || r >= k.deck_aft) return NONE;
    if (code != 0 && !safe_ss_code(code)) return NONE;
    --parked;
    return 0;
}

void draw_plane_on_park(int ship, int cls, int plane, const int xs[4], const int ys[4]) {
    (void)ship;
    (void)cls;
    (void)plane;
    // The part of the quad nearest its point 2: K, L, N two fifths of the way
    // from points 0, 1, 3 toward it, R the point itself.
    auto toward = [&](int i, int& x, int& y) {
        x = cx_long_ratio(2, 5, xs[i], xs[2]);
        y = cx_long_ratio(2, 5, ys[i], ys[2]);
    };
    int Kx, Ky, Lx, Ly, Nx, Ny;
    toward(0, Kx, Ky);
    toward(1, Lx, Ly);
    toward(3, Nx, Ny);
    const int Rx = xs[2], Ry = ys[2];
    // The fuselage: from the middle of K-N toward the middle of L-R.
    const int ax = (Kx + Nx) / 2, ay = (Ky + Ny) / 2, bx = (Lx + Rx) / 2, by = (Ly + Ry) / 2;
    // Positions in twentieths of the fuselage axis. The body stops at 12, leaving the rest of the
    // quad clear.
    auto along = [&](int t, int& x, int& y) {
        x = cx_long_ratio(t, 20, ax, bx);
        y = cx_long_ratio(t, 20, ay, by);
    };
    int ex, ey, tx, ty, sx, sy, s2x, s2y;
    along(12, ex, ey);
    draw_line(ax, ay, ex, ey, 0);
    draw_line(ex, ey, ex, ey + 2, 0);
    along(11, tx, ty);
    draw_line(tx, ty, tx, ty + 1, 0);
    along(2, sx, sy);
    along(6, s2x, s2y);
    draw_line(sx, sy + 1, s2x, s2y + 1, 0);
    // Wings and tail: lines from edge N-R to edge K-L, shortened at both ends.
    const struct {
        int at, cut;
    } spans[6] = {{2, 3}, {3, 0}, {4, 0}, {5, 5}, {11, 9}, {12, 8}};
    for (const auto& sp : spans) {
        const int px = cx_long_ratio(sp.at, 20, Nx, Rx), py = cx_long_ratio(sp.at, 20, Ny, Ry);
        const int qx = cx_long_ratio(sp.at, 20, Kx, Lx), qy = cx_long_ratio(sp.at, 20, Ky, Ly);
        const int x0 = cx_long_ratio(sp.cut, 20, px, qx), y0 = cx_long_ratio(sp.cut, 20, py, qy);
        const int x1 = cx_long_ratio(sp.cut, 20, qx, px), y1 = cx_long_ratio(sp.cut, 20, qy, py);
        draw_line(x0, y0, x1, y1, 0);
    }
}

}  // namespace tarvik
