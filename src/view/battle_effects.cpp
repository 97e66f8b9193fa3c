/*
 * Draws battle effects onto the current look view, using the registry entry that find_broadside
 * returns for a ship. Flashes, splashes and bursts follow one path: save the pixels into
 * screen_dump, draw, hold, then restore with the same corner and size. fire_broadside comes first
 * in a salvo, because it sets incoming_fire and avx; draw_sploshes and show_hit then read them for
 * the whistle and clear incoming_fire. Smoke columns and washes save nothing and stay in the
 * picture. Registry heights get 80 added before they are used on the screen, and y grows upwards.
 */
#include "view/battle_effects.h"

#include <cstdlib>

#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/damage.h"
#include "combat/gunnery.h"
#include "core/game.h"
#include "core/lexer.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"
#include "interface/sound.h"
#include "view/aircraft.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/plane_map.h"
#include "view/sky_sea.h"

namespace tarvik {

const i16 max_flash[3] = {9, 16, 22};
const i16 fire_colour[3] = {4, 14, 14};
const i16 gun_colour[3] = {0, 0, 0};
const i16 max_splosh_height[3] = {17, 30, 40};
const i16 max_burst[3] = {13, 23, 32};
const i16 r_one[3] = {-1, 0, 1};
const u16 washes[4] = {0x6931, 0x938a, 0x2142, 0x08A1};

// f[(wind_direction - look_dir) & 7] with f = 0, -1, -2, -1, 0, 1, 2, 1.
const std::int8_t smoke_stack[8][8] = {
    {0, -1, -2, -1, 0, 1, 2, 1}, {1, 0, -1, -2, -1, 0, 1, 2}, {2, 1, 0, -1, -2, -1, 0, 1},
    {1, 2, 1, 0, -1, -2, -1, 0}, {0, 1, 2, 1, 0, -1, -2, -1}, {-1, 0, 1, 2, 1, 0, -1, -2},
    {-2, -1, 0, 1, 2, 1, 0, -1}, {-1, -2, -1, 0, 1, 2, 1, 0}};

// Cleared by the first whistle, so one salvo is heralded once even when it brings several batches
// of splashes or hits. At range 0 or 1 a whistle can sound without it.
i16 incoming_fire = 0;
// fire_broadside first puts it at the left or right screen edge. turret_flash then replaces it
// with the middle of the mounts it drew, so a later whistle starts from the guns if their flash
// was shown.
i16 avx = 0;

namespace {

// Indexed slot, column, row, with row 0 at the bottom. Flashes, splashes and bursts all start at
// slot 0, so an effect must restore its patches before another one saves.
u8 screen_dump[N_PATCHES][PATCH_SIZE][PATCH_SIZE];

// One salvo group: at most four mounts of four barrels.
i16 gun_x[4][4], gun_y[4][4], gun_v[4][4];
// Like the gun arrays, indexed by the mount's place in its group of four, not by turret number.
// Zero means the place has nothing to flash.
i16 n_barrels[4];

// The flash smoke's own generator: a 32-bit LCG from a fixed start.
std::uint32_t smoke_seed = 1;

int sound_on() { return sound_flag != 0 ? 1 : 0; }

// Keeps the index into the three-entry tables within 0 to 2; a gmode outside that range takes the
// last entry.
int mode() { return gmode >= 0 && gmode < 3 ? gmode : 2; }

// c + a * (e - c) / b, in 32 bits.
int ratio(int a, int b, int c, int e) { return b == 0 ? c : c + a * (e - c) / b; }

int iabs(int v) { return v < 0 ? -v : v; }

// Remainder that is never negative, since screen coordinates left of or below the view can be:
// mod(-3, 11) is 8, where % gives -3. A modulus below 1 gives 0 instead of dividing by zero.
int mod(int v, int m) {
    if (m < 1) return 0;
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// Holds the view until ms have passed since start_timing.
void hold(std::uint32_t ms) { wait_for_timer(ms); }

// x0 and y0 must be the corner given to save_screen for this slot, or the pixels land shifted. The
// slot itself is not checked here; restore_patch limits it through count.
void restore_pixel(int slot, int x0, int y0, int col, int row) {
    if (col < 0 || row < 0 || col >= PATCH_SIZE || row >= PATCH_SIZE) return;
    draw_point(x0 + col, y0 + row, screen_dump[slot][col][row]);
}

// A restore in passes: pass 0 puts back the pixels whose number in the walk
// is a multiple of none of the four moduli; with two passes, pass 1 the rest;
// with more, pass p the multiples of modulus p - 1.
constexpr int MAX_PASSES = 5;

// Counts the pixels of a walk, keeping the count's remainders by the moduli,
// and tells the passes that the pixel counted now goes back in, a bit a pass.
class PassCount {
public:
    // The remainders start at 0, so the first pixel of a walk counts as a multiple of every
    // modulus above 0.
    PassCount(int passes, const int moduli[4]) : passes_(passes) {
        for (int i = 0; i < 4; ++i) modulus_[i] = moduli[i];
    }
    // Bit p set means the pixel goes back in pass p; several bits can be set. With moduli 4 and 6
    // among the four, pixel 12 returns in the passes of both. The passes together cover the whole
    // walk for 1, 2 or 5 passes; with 3 or 4, multiples of the later moduli alone would get no
    // bit.
    u8 passes_in() const {
        if (passes_ <= 1) return 1;
        // A modulus of 0, as a patch of width 0 gives, matches no pixel; without this test its
        // remainder, which stays 0, would match them all.
        auto multiple = [&](int i) { return modulus_[i] > 0 && left_[i] == 0; };
        const bool any = multiple(0) || multiple(1) || multiple(2) || multiple(3);
        u8 bits = any ? 0 : 1;
        if (passes_ == 2) return static_cast<u8>(bits | (any ? 2 : 0));
        for (int pass = 1; pass < passes_; ++pass)
            if (multiple(pass - 1)) bits = static_cast<u8>(bits | 1 << pass);
        return bits;
    }
    void next() {
        // Each remainder wraps on reaching its modulus, so no division is needed per pixel.
        for (int i = 0; i < 4; ++i)
            if (modulus_[i] > 0 && ++left_[i] == modulus_[i]) left_[i] = 0;
    }

private:
    int passes_;
    int modulus_[4];
    int left_[4] = {0, 0, 0, 0};
};

// A walk over a patch, made once for all the passes of a restore: for each
// pass, the places in the patch it puts back, in the order of the walk.
class PassWalk {
public:
    // passes must not exceed MAX_PASSES, which sizes the arrays below; restore_patch clamps it
    // before coming here.
    PassWalk(int passes, const int moduli[4]) : count_(passes, moduli), passes_(passes) {}
    // A walk must add a place at most once: each pass has room for exactly one full patch, and
    // nothing checks size_ against it.
    void add(int col, int row) {
        const u8 in = count_.passes_in();
        for (int pass = 0; pass < passes_; ++pass)
            if (in >> pass & 1) place_[pass][size_[pass]++] = {static_cast<u8>(col), static_cast<u8>(row)};
        count_.next();
    }
    // Puts back, with put(col, row), the places of one pass.
    template <class Put>
    void restore(int pass, Put put) const {
        for (int i = 0; i < size_[pass]; ++i) put(place_[pass][i].col, place_[pass][i].row);
    }

private:
    struct Place {
        u8 col, row;
    };
    static_assert(PATCH_SIZE <= 256, "a place in a patch is kept in a byte");
    PassCount count_;
    int passes_;
    int size_[MAX_PASSES] = {};
    Place place_[MAX_PASSES][PATCH_SIZE * PATCH_SIZE];
};

// The time one pass of a restore is on the screen.
constexpr std::uint32_t PASS_MS = 20;

}  // namespace

// Lists all the variables of this file that change between calls, the hidden smoke_seed included.
// A new one of that kind belongs here too.
constexpr StateItem state_items[] = {TARVIK_STATE(incoming_fire), TARVIK_STATE(avx), TARVIK_STATE(smoke_seed),
                                     TARVIK_STATE(screen_dump), TARVIK_STATE(gun_x), TARVIK_STATE(gun_y),
                                     TARVIK_STATE(gun_v), TARVIK_STATE(n_barrels)};
// The extern is needed because a const at namespace scope otherwise has internal linkage and could
// not be named from elsewhere.
extern constinit const StateList battle_effects_state = state_list("battle_effects", state_items);

// Takes bit 16 of the seed, since the low bits of such a generator repeat quickly: bit 0 simply
// alternates, while bit 16 has a period of 131072 draws. From a seed of 1 the next seed is
// 1103527590, whose bit 16 is 0.
int single_random() {
    smoke_seed = smoke_seed * 1103515245u + 12345u;
    return static_cast<int>((smoke_seed >> 16) & 1u);
}

void reset_single_random() { smoke_seed = 1; }

// (x, y) is the lower left corner, and w and h are inclusive: w = 7 saves eight columns. Columns
// and rows past PATCH_SIZE are dropped, and an invalid slot saves nothing.
void save_screen(int slot, int x, int y, int w, int h) {
    if (slot < 0 || slot >= N_PATCHES) return;
    for (int col = 0; col <= w && col < PATCH_SIZE; ++col)
        for (int row = 0; row <= h && row < PATCH_SIZE; ++row)
            screen_dump[slot][col][row] = static_cast<u8>(get_point(x + col, y + row));
}

// Each patch is walked as a wave: the centre column first, the two
// diagonals falling back from it after, so a restore in passes sweeps
// across the patch like the effect fading.
void restore_patch(int count, const int* xs, const int* ys, int w, int h, int direction,
                   int passes) {
    // The limits match those of save_screen, so no unsaved pixel is read. The check for count < 1
    // must come before xs[0] is used for the moduli.
    if (count > N_PATCHES) count = N_PATCHES;
    if (w >= PATCH_SIZE) w = PATCH_SIZE - 1;
    if (h >= PATCH_SIZE) h = PATCH_SIZE - 1;
    if (passes > MAX_PASSES) passes = MAX_PASSES;
    if (count < 1 || w < 0 || h < 0 || passes < 1) return;
    // The last two moduli depend on where the first patch lies, so the speckle of the fade varies
    // with position. For xs[0] = 100 they are 1 + 11 = 12 and 9 + 13 = 22.
    const int moduli[4] = {w, h / 2 + 1, mod(xs[0], 11) + 11, mod(xs[0], 13) + 13};
    // half is the longer side, so that an odd width is swept in full: w = 5 gives centre 2 and
    // half 3, and column -1 is then skipped while column 5 is added.
    const int centre = w / 2, half = w - centre > centre ? w - centre : centre;
    PassWalk walk(passes, moduli);
    // t is the wave's time. A column d away from the centre starts d steps later, so the loop runs
    // to h + half for the outermost columns to reach the last row.
    for (int t = 0; t <= h + half; ++t)
        for (int d = 0; d <= half && d <= t; ++d) {
            const int k = t - d;  // rows swept from the start edge
            if (k > h) continue;
            const int row = direction > 0 ? k : h - k;
            const int cols[2] = {centre - d, centre + d};
            for (int c = 0; c < (d == 0 ? 1 : 2); ++c)
                if (cols[c] >= 0 && cols[c] <= w) walk.add(cols[c], row);
        }
    // One walk serves all the patches, so they fade in step, and each pass is finished on every
    // patch before the wait. A restore in one pass does not wait at all.
    for (int pass = 0; pass < passes; ++pass) {
        if (passes > 1) start_timing();
        for (int p = 0; p < count; ++p)
            walk.restore(pass, [&](int col, int row) { restore_pixel(p, xs[p], ys[p], col, row); });
        if (passes > 1) hold(PASS_MS);
    }
}

// Works on slot 0, and g must be the radius used for the save, because the corner is worked out
// from it. The largest radius, 39, gives a square of 79 pixels, which fits a patch.
void restore_space(int x, int y, int g) {
    if (g >= PATCH_SIZE / 2) g = PATCH_SIZE / 2 - 1;
    if (g < 0) return;
    const int moduli[4] = {g, g / 2 + 1, mod(x, 11) + 11, mod(y, 13) + 13};
    const int x0 = x - g, y0 = y - g;
    PassWalk walk(MAX_PASSES, moduli);
    for (int ring = 0; ring <= g; ++ring) {
        // The ring at distance `ring`, walked once round.
        for (int dx = -ring; dx <= ring; ++dx)
            for (int dy = -ring; dy <= ring; ++dy)
                if (iabs(dx) == ring || iabs(dy) == ring) walk.add(g + dx, g + dy);
    }
    // Five passes of 20 ms make the fade last about 100 ms.
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        start_timing();
        walk.restore(pass, [&](int col, int row) { restore_pixel(0, x0, y0, col, row); });
        hold(PASS_MS);
    }
}

// Lighter weights are looked up as if further away: at range 4, a weight of 150 reads entry 7, 300
// reads entry 6 and 500 reads entry 4. The index is clamped to 0 to MAX_LOOK_RANGE before the
// table is read.
int get_bang_height(int range, int weight, int scale) {
    const int k = weight < 200 ? 3 : weight < 500 ? 2 : 0;
    int r = range + k;
    if (r < 0) r = 0;
    if (r > MAX_LOOK_RANGE) r = MAX_LOOK_RANGE;
    return square_root[r] * scale;
}

namespace {

struct Box {
    int x, y, w, h;
};

// The patch a mount's flash and smoke need: every muzzle and where its
// flame ends, with room for the widest smoke ring.
Box calc_xywh(int mount, int steps, int q, int dx, int dy) {
    // Starting values that the first barrel replaces. The mount must therefore have at least one
    // barrel, which turret_flash ensures before calling.
    int x1 = 10000, y1 = 10000, x2 = -10000, y2 = -10000;
    for (int k = 0; k < n_barrels[mount]; ++k) {
        // q is the larger of |dx| and |dy|, so the flame runs steps pixels along its longer axis:
        // dx 6, dy 3 and 16 steps end 16 across and 8 up.
        const int ex = gun_x[mount][k] + dx * steps / q, ey = gun_y[mount][k] + dy * steps / q;
        const int xs[2] = {gun_x[mount][k], ex}, ys[2] = {gun_y[mount][k], ey};
        for (int i = 0; i < 2; ++i) {
            if (xs[i] < x1) x1 = xs[i];
            if (xs[i] > x2) x2 = xs[i];
            if (ys[i] < y1) y1 = ys[i];
            if (ys[i] > y2) y2 = ys[i];
        }
    }
    // Smoke puffs reach steps / 2 + 2 across and steps / 3 + 2 up from
    // their centres; the flame's sides a sixth of its length.
    const int across = steps / 2 + 2 > 6 ? steps / 2 + 2 : 6;
    const int up = steps / 2 + 4 > 8 ? steps / 2 + 4 : 8;
    Box b{x1 - across, y1 - up, x2 - x1 + 2 * across, y2 - y1 + 2 * up};
    // w and h are inclusive, so 78 means 79 saved pixels, within the 80 of a patch.
    if (b.w > 78) b.w = 78;
    if (b.h > 78) b.h = 78;
    return b;
}

void gun_sound(int x, int range, int strength, int weight, int factor) {
    if (weight > 2)
        play_sound(0, x, range, strength, (factor - 1) * 100, 0);
    else
        play_sound(22, x, range, strength, 0, 0);
}

// Handles one group of up to four mounts: collect the barrels, save the patches, grow the flames,
// sound and hold, lay smoke over them, restore. The group's data sits in the shared gun arrays, so
// a group must finish before the next begins.
void turret_flash(int rec, int gun_class, int first, int n, const i16* mounts, int range,
                  int flash_index, int factor, int weight) {
    const Broadside& b = broadside[rec];
    // Flame length in pixels, which is also the number of growth steps, kept between 3 and the
    // limit of the graphics mode.
    int steps = square_width[flash_index + 1] / 15;
    if (steps < 3) steps = 3;
    if (steps > max_flash[mode()]) steps = max_flash[mode()];
    int dxs[4] = {0}, dys[4] = {0}, qs[4] = {1, 1, 1, 1};
    Box boxes[4] = {};
    int any_visible = 0, total = 0, first_drawn = -1, last_drawn = -1;
    for (int j = 0; j < n; ++j) {
        // Set before any test can skip the mount, as the array still holds the previous group's
        // counts.
        n_barrels[j] = 0;
        const int t = mounts[first + j];
        if (t < 0 || t >= N_TURRETS) continue;
        const BroadsideTurret& e = b.turrets[gun_class][t];
        // A mount that was not drawn has no barrels to flash.
        if (e.barrels == 0) continue;
        n_barrels[j] = static_cast<i16>(e.barrels > N_BARRELS ? N_BARRELS : e.barrels);
        // The first barrel gives the direction for the whole mount. The divisor becomes 1 if that
        // barrel has no length, which leaves the flame as a point rather than dividing by zero.
        dxs[j] = e.x1[0] - e.x0[0];
        dys[j] = e.y1[0] - e.y0[0];
        qs[j] = iabs(dxs[j]) > iabs(dys[j]) ? iabs(dxs[j]) : iabs(dys[j]);
        if (qs[j] == 0) qs[j] = 1;
        for (int k = 0; k < n_barrels[j]; ++k) {
            gun_x[j][k] = static_cast<i16>(e.base_x + e.x1[k]);
            gun_y[j][k] = static_cast<i16>(e.y1[k] + 80);
            // At range 0 or 1 a barrel flashes only if its muzzle pixel still has the gun's
            // colour, so one hidden behind something drawn later stays dark. Further off the pixel
            // is not asked.
            gun_v[j][k] = (get_point(gun_x[j][k], gun_y[j][k]) == gun_colour[mode()] || range > 1) ? 1 : 0;
            any_visible |= gun_v[j][k];
        }
        total += n_barrels[j];
        boxes[j] = calc_xywh(j, steps, qs[j], dxs[j], dys[j]);
        if (first_drawn < 0) first_drawn = j;
        last_drawn = j;
    }
    if (first_drawn < 0) return;
    // With all the muzzles hidden, the guns are still heard at range 0, at strength 2; at range 1
    // the group passes without sight or sound.
    if (!any_visible) {
        if (range == 0 && sound_on()) {
            start_timing();
            gun_sound(gun_x[first_drawn][0], range, 2, weight, factor);
            hold(70);
        }
        return;
    }
    // restore_patch takes one size for all its patches, so the group uses the largest width and
    // height.
    int w = 0, h = 0;
    for (int j = 0; j < n; ++j)
        if (n_barrels[j]) {
            if (boxes[j].w > w) w = boxes[j].w;
            if (boxes[j].h > h) h = boxes[j].h;
        }
    // Every place of the group gets its slot, an undrawn mount's patch
    // saved and put back unchanged.
    int px[4], py[4];
    // All the patches are saved before anything is drawn. Saving and drawing mount by mount would
    // store one mount's flame in a neighbour's overlapping patch and leave it in the view.
    for (int j = 0; j < n; ++j) {
        px[j] = n_barrels[j] ? boxes[j].x : boxes[first_drawn].x;
        py[j] = n_barrels[j] ? boxes[j].y : boxes[first_drawn].y;
        save_screen(j, px[j], py[j], w, h);
    }
    start_timing();
    const int fire = fire_colour[mode()];
    for (int s = 0; s < steps; ++s)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n_barrels[j]; ++k) {
                if (!gun_v[j][k]) continue;
                const int mx = gun_x[j][k], my = gun_y[j][k];
                const int ex = mx + dxs[j] * s / qs[j], ey = my + dys[j] * s / qs[j];
                // The first six steps are plain lines; from step 6 the flame is a kite. Its side
                // corners lie a third of the way along, offset at right angles by a sixth of the
                // length: a flame 12 pixels to the right has them at 4 across, 2 above and 2
                // below.
                if (s < 6) {
                    draw_line(mx, my, ex, ey, fire);
                    continue;
                }
                const int F = mx + (ex - mx) / 3, E = my + (ey - my) / 3;
                const int G = (F - mx) / 2, H = (E - my) / 2;
                draw_box(mx, my, F - H, E + G, ex, ey, F + H, E - G, fire);
                if (s == steps - 1) {
                    draw_line(mx, my, F - H, E + G, 6);
                    draw_line(F - H, E + G, ex, ey, 6);
                    draw_line(ex, ey, F + H, E - G, 6);
                    draw_line(F + H, E - G, mx, my, 6);
                }
            }
    avx = static_cast<i16>((gun_x[last_drawn][0] + gun_x[first_drawn][0]) / 2);
    // Strength is the number of barrels in the group, hidden ones included.
    gun_sound(avx, range, total, weight, factor);
    effect_held("flash");
    hold(sound_on() ? 700 : 300);
    start_timing();
    // Rings of smoke at every third step of the flame, larger towards its end: at s = 9 the radii
    // are 5 or 6 across and 4 or 5 up. The number of draws depends on the visible barrels, so they
    // come from single_random, which leaves die_roll untouched.
    for (int s = 0; s < steps; s += 3)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n_barrels[j]; ++k) {
                if (!gun_v[j][k]) continue;
                const int cx = gun_x[j][k] + dxs[j] * s / qs[j], cy = gun_y[j][k] + dys[j] * s / qs[j];
                const int rx = single_random() + s / 2 + 1;
                const int ry = single_random() + s / 3 + 1;
                draw_ellipse(ELLIPSE_OUTLINE, cx, cy, rx, ry, 11);
            }
    hold(600);
    restore_patch(n, px, py, w, h, 1, 1);
}

}  // namespace

void fire_broadside(int ship, int gun_class, int count, const i16* mounts, int target, int tx,
                    int ty) {
    (void)tx;
    (void)ty;
    // The test for NONE keeps a salvo without a target from matching a look_ship that is NONE as
    // well.
    incoming_fire = (target != NONE && target == look_ship) ? 1 : 0;
    // Every salvo draws the pan's side, in view or not, so that the battle's
    // later dice do not depend on what the look view shows.
    avx = static_cast<i16>(die_roll(2) == 1 ? 0 : screen_width[mode()] - 1);
    const int rec = find_broadside(ship);
    if (rec == NONE || gun_class < 0 || gun_class >= N_GUN_CLASSES || mounts == nullptr) return;
    const int range = broadside[rec].range;
    const int factor = get_shell_factor(ship, gun_class);
    const int weight = get_shell_weight(ship, gun_class);
    // Small shell factors get the flash of a greater range: at range 4, factor 5 gives 5 and
    // factor 1 gives 6. The cap at 33 keeps turret_flash, which reads the entry after it, at 34 or
    // below.
    int flash_index = range;
    if (factor <= 5) ++flash_index;
    if (factor < 2) ++flash_index;
    if (flash_index > 33) flash_index = 33;
    // Groups of four match the gun arrays and the four patches; six mounts flash as four and then
    // two.
    for (int first = 0; first < count; first += 4) {
        const int n = count - first < 4 ? count - first : 4;
        turret_flash(rec, gun_class, first, n, mounts, range, flash_index, factor, weight);
    }
}

namespace {

int centre_x(const Broadside& b) { return (b.ref_x[0] + b.ref_x[1]) / 2; }
int centre_y(const Broadside& b) { return (b.ref_y[0] + b.ref_y[1]) / 2 + 80; }

// Runs before the splash or burst is drawn. With the sound off it returns at once, without the
// wait and without rolling the die.
void whistling(int x, int range, int n, int weight) {
    if (!sound_on()) return;
    start_timing();
    play_sound(1, x, range + 1, n, weight, avx);
    hold(static_cast<std::uint32_t>(die_roll(35) + 50));
}

// Columns of water or earth rising from each point, held, then put back
// from the top down.
void draw_n_sploshes(int count, const int* xs, const int* ys, int height, int direction, int a,
                     int b, int range, int weight) {
    // xs and ys are the feet of the columns. The colour a also selects the sound and the holding
    // time further down, so changing it changes more than the picture.
    if (count < 1) return;
    if (count > N_PATCHES) count = N_PATCHES;
    int n = height < max_splosh_height[mode()] ? height : max_splosh_height[mode()];
    if (n < 1) n = 1;
    // Patch size for the finished column: n = 16 gives h = 21 and l = 3, while the last step (i =
    // 14) reaches 3 to each side and 16 up.
    const int h = 5 * n / 4 + 1, l = (n + 2) / 5;
    int px[N_PATCHES], py[N_PATCHES];
    for (int k = 0; k < count; ++k) {
        px[k] = xs[k] - l;
        py[k] = ys[k];
        save_screen(k, px[k], py[k], 2 * l + 1, h);
    }
    start_timing();
    // Kept outside the loop because the closing triangle after it uses the values of the last
    // step.
    int v = 0, u = 0;
    for (int i = 0; i < n; i += 2) {
        v = (i + 4) / 8;
        const int C = (i + 2) / 5, D = i / 2;
        u = 5 * i / 8;
        for (int k = 0; k < count; ++k) {
            const int x = xs[k], y = ys[k];
            draw_triangle(x - v, y, x - C, y + D, x, y + D, b);
            draw_triangle(x + v, y, x + C, y + D, x, y + D, b);
            draw_triangle(x - C, y + D, x, y + 2 * u, x + C, y + D, b);
            draw_triangle(x - v, y, x + v, y, x, y + D, a);
        }
    }
    for (int k = 0; k < count; ++k)
        draw_triangle(xs[k] - v, ys[k], xs[k] + v, ys[k], xs[k], ys[k] + 2 * u, b);
    // The sound starts with the columns standing.
    std::uint32_t duration = 600;
    // Colour 13 marks water: sound 3 up to range 8, and silence with the shorter hold beyond.
    // Other colours get sound 2 at any range. Timing began before the columns grew, so the
    // duration includes their rise.
    if (a != 13) {
        play_sound(2, xs[0], range, 8, weight, 0);
        duration = 1000;
    } else if (range <= 8) {
        play_sound(3, xs[0], range, 4, weight, 0);
        duration = 800;
    }
    effect_held("splash");
    hold(duration);
    restore_patch(count, px, py, 2 * l + 1, h, direction, 5);
}

struct Splash {
    int x, y;
};

}  // namespace

// A miss is placed between one of four outline points and the ship's centre, tried at most twice,
// and gathered into batches that rise together. A miss with both tries refused is not shown.
void draw_sploshes(int target, int shots, int weight, int hits, int roll, int chance) {
    const int rec = find_broadside(target);
    if (rec == NONE) return;
    const Broadside& b = broadside[rec];
    const int range = b.range;
    const int cx = centre_x(b), cy = centre_y(b);
    // A larger spread moves the point further from the outline towards the centre. With outline
    // 100, centre 160 and a divisor of 10, spread 5 gives 130 and spread 2 gives 112.
    int spread = 2;
    if (hits > 0)
        spread = 6;
    else if (roll < chance + 8)
        spread = 5;
    else if (roll < chance + 16)
        spread = 4;
    else if (roll < chance + 24)
        spread = 3;
    const int height = get_bang_height(range, weight, 1);
    const int misses = shots - hits;
    int bx[N_PATCHES], by[N_PATCHES], batch = 0, colour_a = 13, colour_b = 5;
    // Clearing incoming_fire leaves later batches silent, unless the range is 0 or 1, where each
    // batch whistles. An empty batch returns first, since bx[0] would not be set.
    auto flush = [&]() {
        if (batch == 0) return;
        if (incoming_fire || range <= 1) {
            whistling(bx[0], range, misses, weight);
            incoming_fire = 0;
        }
        draw_n_sploshes(batch, bx, by, height, -1, colour_a, colour_b, range, weight);
        batch = 0;
    };
    for (int k = 0; k < misses; ++k) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int i = die_roll(4) - 1, m = die_roll(6);
            // k is added for each later miss, so the fraction can exceed 1 and carry the point
            // past the centre: 12/9 of the way from 100 to 160 is 180.
            const int x = ratio(spread + k, m + 8, b.outline_x[i], cx);
            const int y = ratio(spread + k, m + 8, b.outline_y[i] + 80, cy);
            // smoke_column marks the plane-level map, so a splash is not placed on a marked puff
            // of smoke.
            if (!within_sea_area(x, y) || get_plane_level(x, y) != 0) continue;
            int a = 0, c = 0;
            if (any_sea_colour(x, y)) {
                a = 13, c = 5;
            } else if (shore_unit(target)) {
                a = 4, c = 6;
            } else if (y > square_depth[6]) {
                a = 13, c = 5;
            } else {
                continue;
            }
            // A batch is drawn in one pair of colours.
            if (batch > 0 && a != colour_a) flush();
            colour_a = a, colour_b = c;
            bx[batch] = x, by[batch] = y;
            ++batch;
            break;
        }
        // A batch also ends at random, on one face of a three-way die, so the splashes come in
        // uneven groups. It must be flushed at N_PATCHES, the size of bx and by.
        if (batch > 0 && (die_roll(3) == 2 || batch == N_PATCHES)) flush();
    }
    flush();
}

void draw_starburst(int x, int y, int height, int range, int weight) {
    // The star's shape follows from its position, so the same point gives the same star.
    const int a = r_one[mod(x + y, 3)], b = r_one[mod(x / 2, 3)];
    int n = max_burst[mode()] - 2;
    if (height < n) n = height;
    if (n < 3) n = 3;
    // The radius allows for the shape offsets on top of the size n. The same g goes to the save
    // and to restore_space, which relies on it.
    int g = iabs(a) + iabs(b) + n;
    if (g > PATCH_SIZE / 2 - 1) g = PATCH_SIZE / 2 - 1;
    save_screen(0, x - g, y - g, 2 * g, 2 * g);
    for (int s = 3; s <= n; ++s) {
        start_timing();
        draw_star(x, y, s, a, b, 14);
        hold(10);
    }
    effect_held("burst");
    play_sound(2, x, range, 8, weight, 0);
    // The star is blackened at full size first, so the fade runs from black back to the view.
    draw_star(x, y, n, a, b, 0);
    restore_space(x, y, g);
    if (sound_on()) short_delay(5);
}

// The damage code picks the point on the drawn ship where the hit shows. Cargo and magazine hits
// add a column after the burst; it reuses slot 0, which draw_starburst has restored by then.
void show_hit(int ship, int code, int turret, int weight, int kind) {
    const int rec = find_broadside(ship);
    if (rec == NONE || ship < 0 || ship >= MAX_WARSHIPS) return;
    const Broadside& b = broadside[rec];
    const int r = diagonal_distance(warship[ship].x, warship[ship].y, look_x, look_y);
    int height = get_bang_height(r, weight, 1);
    auto hit_point = [&](int kind_of_hit, int& x, int& y) {
        x = b.hit_x[kind_of_hit];
        y = b.hit_y[kind_of_hit] + 80;
    };
    int x = 0, y = 0, column = 0;
    switch (code) {
        case DAMAGE_BRIDGE: case DAMAGE_FIRE_1: hit_point(HIT_BRIDGE, x, y); break;
        case DAMAGE_WIRELESS: hit_point(HIT_SIGNAL_MAST, x, y); break;
        case DAMAGE_DIRECTOR: hit_point(HIT_TRIPOD, x, y); break;
        case DAMAGE_TUBES: case DAMAGE_TUBES_OR_FIRE: case DAMAGE_SMALL_TUBES_OR_FIRE:
            hit_point(HIT_TUBES, x, y);
            break;
        case DAMAGE_MAIN_TURRET: case DAMAGE_SECONDARY_MOUNT: {
            const int g = code == DAMAGE_MAIN_TURRET ? 0 : 1;
            // Only a mount that was drawn has a barrel to burst on.
            if (turret >= 0 && turret < N_TURRETS && b.turrets[g][turret].barrels) {
                // The inner end of the first barrel, where turret_flash uses the outer end as the
                // muzzle.
                x = b.turrets[g][turret].base_x + b.turrets[g][turret].x0[0];
                y = b.turrets[g][turret].y0[0] + 80;
            } else {
                hit_point(HIT_FUNNEL, x, y);
            }
            break;
        }
        case DAMAGE_FIRE_2: case DAMAGE_ENGINES_1: case DAMAGE_ENGINES_2: case DAMAGE_ENGINES_FLOOD:
            hit_point(HIT_FUNNEL, x, y);
            break;
        case DAMAGE_RUDDER: x = b.ref_x[1], y = b.ref_y[1] + 80; break;
        case DAMAGE_CARGO: hit_point(HIT_FUNNEL, x, y), column = 1; break;
        case DAMAGE_MAGAZINE: hit_point(HIT_FUNNEL, x, y), column = 2; break;
        default: hit_point(HIT_FUNNEL_2, x, y); break;
    }
    // Returns before the whistle, so a water column leaves incoming_fire as it was. The doubled
    // height is still limited by max_splosh_height.
    if (kind == SHOW_WATER_COLUMN) {
        draw_n_sploshes(1, &x, &y, 2 * height, -1, 4, 0, r, weight);
        return;
    }
    // The die is rolled only when incoming_fire is 0 and the range is at most 1.
    if (incoming_fire || (r <= 1 && die_roll(2) == 2)) {
        whistling(x, r, 1, weight);
        incoming_fire = 0;
    }
    draw_starburst(x, y, height, r, weight);
    if (column) draw_n_sploshes(1, &x, &y, column * height, -1, 14, 4, r, weight);
}

namespace {

// Rows of puffs rising from (x, y), drifting with the wind; the puffs on the
// centre and left mark the plane-level map so aircraft pass behind them.
void smoke_column(int x, int y, int height, int b, int drift, int level) {
    // Rows overlap, being closer together than a puff is high: b = 4 puts them 3 pixels apart, so
    // a height of 50 takes 17 rows.
    const int rise = b / 2 + 1;
    for (int t = 0, row = 0; t <= height; t += rise, ++row) {
        // k grows by one each 25 pixels and widens the column, with up to 2k - 1 puffs on either
        // side: one at the foot, five from 50 pixels up. Colour 4 stays in the mixture below 75
        // pixels.
        const int k = t / 25 + 1;
        const int xc = x + row * drift, yc = y + t;
        int c1, c2;
        if (n_colours == 16) {
            c1 = k <= 3 ? 4 : 11;
            c2 = 7;
        } else {
            c1 = k <= 3 ? 4 : 58 + die_roll(8);
            c2 = 65 + die_roll(8);
        }
        const int left = die_roll(2 * k) - 1, right = die_roll(2 * k) - 1;
        auto puff = [&](int px, int mark) {
            const int colour = die_roll(2) == 1 ? c1 : c2;
            int ry = b + die_roll(5) - 3;
            if (ry < 1) ry = 1;
            draw_ellipse(ELLIPSE_FILLED, px, yc, b, ry, colour);
            if (mark) set_plane_level(px, yc, level);
        };
        puff(xc, 1);
        for (int i = 1; i <= left; ++i) puff(xc - i * rise, 1);
        for (int i = 1; i <= right; ++i) puff(xc + i * rise, 0);
    }
}

void draw_smoke_column(int range, int w, int x, int y) {
    // Puff radius falls as w grows: 8 at w = 0, and 4 from w = 4 on.
    const int b = 8 - w > 4 ? 8 - w : 4;
    const int drift = smoke_stack[look_dir & 7][wind_direction & 7];
    // Nearer ships smoke higher: 300 pixels at range 4, and the minimum of 50 from range 14 on.
    int height = (16 - range) * 25;
    if (height < 50) height = 50;
    const int level = range == 0 ? 3 : range <= 2 ? 2 : 1;
    smoke_column(x, y, height, b, drift, level);
}

}  // namespace

void draw_any_fires(int ship, int record) {
    if (record == NONE || record < 0 || record >= n_broadsides) return;
    const int fire = total_fire(ship);
    if (fire < 4) return;
    const Broadside& b = broadside[record];
    const int R = b.range;
    // A fiercer fire lowers w and so fattens the puffs: at range 1, a fire of 16 gives w = 1 and
    // radius 7, and a fire of 5 gives w = 6 and radius 4. Below 4 there is no smoke.
    const int w = fire > 15 ? R : fire >= 12 ? R + 2 : fire >= 8 ? R + 3 : R + 5;
    draw_smoke_column(R, w, b.hit_x[HIT_BRIDGE], b.hit_y[HIT_BRIDGE] + 80);
}

// Joins the edge from point 0 to 1 with the edge from point 2 to 3. When narrow it draws one line,
// between points 0 and 2; when wide, three broken pieces, set off along the edges by about three
// edge lengths each.
void draw_wash(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, int wide) {
    const int dx = x1 - x0, dy = y1 - y0;
    int L = iabs(dx) > iabs(dy) ? iabs(dx) : iabs(dy);
    if (L == 0) L = 1;
    for (int n = wide ? 2 : 0; n >= 0; --n) {
        const int o = wide ? (3 * L + 1) * n : n;
        int ax = x0 + dx * o / L, ay = y0 + dy * o / L;
        int bx = x2 + (x3 - x2) * o / L, by = y2 + (y3 - y2) * o / L;
        if (wide) {
            // Each wide line keeps a different part of its span. Over 0 to 9, n = 0 draws 0 to 3,
            // n = 1 draws 3 to 7 and n = 2 draws 6 to 9. The end is worked out from the new start,
            // so sx and sy must come first.
            const int w = n % 3;
            const int sx = ratio(w, 3, ax, bx), sy = ratio(w, 3, ay, by);
            bx = ratio(w + 1, 3, sx, bx), by = ratio(w + 1, 3, sy, by);
            ax = sx, ay = sy;
        }
        // The wash is drawn in colour 5, the white of broken water.
        draw_wline(ax, ay, bx, by, 5, washes[n % 4]);
    }
}

int get_obscured(int ship, int heading) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    // Turned so that heading relative to look direction 1 to 3 becomes 3 to 5, and 5 to 7 becomes
    // 7, 0 and 1. Akagi and Hiryu had their islands to port, so the opposite headings hide their
    // decks. Seen end on, at 0 or 4, no deck is hidden.
    const int e = (heading - look_dir + 2) & 7;
    const char* name = class_[warship[ship].ship_class].name;
    if (same_text(name, "Akagi") || same_text(name, "Hiryu")) return (e == 7 || e <= 1) ? 1 : 0;
    return (e >= 3 && e <= 5) ? 1 : 0;
}

void draw_take_off(int ship, int s) {
    const int rec = find_broadside(ship);
    if (rec == NONE || s < 0 || s >= MAX_SECTIONS) return;
    const Broadside& b = broadside[rec];
    const int planes = section[s].planes, nation = get_sv_nation(s);
    // A decked carrier's planes run from deck point 1 to deck point 0, and a deck_y[1] of 0 ends
    // the call with nothing drawn. A catapult carrier starts from its second funnel point instead;
    // any other ship shows nothing.
    if (decked_carrier(ship)) {
        if (b.deck_y[1] == 0) return;
        draw_deck_operation(FLY_TAKE_OFF, planes, nation, b.heading, b.range, b.deck_x[1],
                            b.deck_y[1] + 80, b.deck_x[0], b.deck_y[0] + 80,
                            get_obscured(ship, b.heading));
    } else if (catapult_carrier(ship)) {
        draw_deck_operation(FLY_TAKE_OFF, planes, nation, b.heading, b.range, b.hit_x[HIT_FUNNEL_2],
                            b.hit_y[HIT_FUNNEL_2] + 80, b.deck_x[0], b.deck_y[0] + 80, 0);
    }
}

void draw_landing(int ship, int s) {
    const int rec = find_broadside(ship);
    if (rec == NONE || s < 0 || s >= MAX_SECTIONS) return;
    const Broadside& b = broadside[rec];
    const int planes = section[s].planes, nation = get_sv_nation(s);
    // Passes the deck points in the opposite order to draw_take_off, with the opposite direction,
    // but get_obscured still gets the ship's own heading. Both deck heights must be non-zero.
    if (decked_carrier(ship)) {
        if (b.deck_y[0] == 0 || b.deck_y[1] == 0) return;
        draw_deck_operation(FLY_LANDING, planes, nation, op_dir(b.heading), b.range, b.deck_x[0],
                            b.deck_y[0] + 80, b.deck_x[1], b.deck_y[1] + 80,
                            get_obscured(ship, b.heading));
    } else if (catapult_carrier(ship)) {
        // In from beyond the stern, as far behind reference point 1 as
        // reference point 0 lies before it.
        const int x = 2 * b.ref_x[1] - b.ref_x[0], y = 2 * (b.ref_y[1] + 80) - (b.ref_y[0] + 80);
        draw_deck_operation(FLY_LANDING, planes, nation, op_dir(b.heading), b.range, x, y, b.ref_x[1],
                            b.ref_y[1] + 80, 0);
    }
}

void draw_attack(int s) {
    if (s < 0 || s >= MAX_SECTIONS) return;
    const AirSection& a = section[s];
    const int rec = find_broadside(a.target_ship);
    if (rec == NONE) return;
    const int role = get_section_role(s);
    if (role == VH) return;  // heavy bombers are too high to be seen
    int kind = FLY_LEVEL;
    // The load is tested before the role, so a section without one strafes and one with a torpedo
    // makes a torpedo run, whatever its role.
    if (a.load == 0)
        kind = FLY_STRAFE;
    else if (a_torpedo(a.load))
        kind = FLY_TORPEDO;
    else if (role == VB || role == VS)
        kind = FLY_DIVE;
    // Varies the heading by one step either way or not at all; the mask wraps it, so 0 less 1
    // becomes 7.
    const int dir = (a.heading + die_roll(3) - 2) & 7;
    const Broadside& b = broadside[rec];
    display_attack(a.planes, get_sv_nation(s), dir, b.range, kind, a.lost_to_aa, b.hit_x[HIT_BRIDGE],
                   b.hit_y[HIT_BRIDGE] + 80);
}

// Returns 1 and sets map_x and map_y if a ship is near enough; otherwise returns 0 and leaves both
// as they were, so the caller must test the result. Of two ships equally near, the one registered
// first wins.
int focus_telescope(int x, int y, int& map_x, int& map_y) {
    int best = screen_width[mode()], found = 0;
    for (int r = 0; r < n_broadsides; ++r) {
        const Broadside& b = broadside[r];
        if (b.warship == NONE) continue;
        const int d = diagonal_distance(x, y, centre_x(b), centre_y(b));
        if (d < best && d < char_height[mode()]) {
            best = d;
            map_x = warship[b.warship].x;
            map_y = warship[b.warship].y;
            found = 1;
        }
    }
    return found;
}

}  // namespace tarvik
