/*
 * Paints the look view's background, in bands or, on a 16-colour display, in one flat colour each
 * for sky and sea, with y growing upward. shade_row turns the clock into the row index that the
 * colour tables share. The sea test reads pixels back from the screen, so it needs the sea drawn
 * first, under the same daylight, and it sees whatever was painted over it since.
 */
#include "view/sky_sea.h"

#include "core/game_clock.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "view/look_view.h"
#include "view/plane_map.h"

namespace tarvik {

// The last percentage in use is never read, because that band runs to the top; the day row adds up
// to 102 without harm. Zeros only pad the row.
const i16 sky_shade[3][9] = {
    {7, 32, 8, 10, 12, 14, 16, 18, 24},
    {7, 40, 8, 10, 12, 14, 16, 18, 24},
    {1, 39, 100, 0, 0, 0, 0, 0, 0},
};
const i16 sea_shade[3][11] = {
    {9, 49, 30, 20, 15, 11, 9, 6, 4, 3, 2},
    {9, 47, 30, 20, 15, 11, 9, 6, 4, 3, 2},
    {5, 16, 35, 25, 18, 13, 9, 0, 0, 0, 0},
};

namespace {

constexpr int sky_16[3] = {13, 9, 11};
constexpr int sea_16[3] = {9, 1, 0};
constexpr int N_STARS = 30;
constexpr int STAR_COLOUR = 5, FLECK_COLOUR = 5;

bool sixteen() { return n_colours == 16; }

// Bands from y1 upward, each its percentage of the area's height; the last
// runs to y2. `on_band` is told each band's bottom row after it is drawn.
template <typename OnBand>
void draw_bands(const i16* shade, int x1, int y1, int x2, int y2, OnBand on_band) {
    const int count = shade[0], first = shade[1];
    const int height = y2 - y1 + 1;
    int bottom = y1;
    for (int k = 0; k < count; ++k) {
        // For a height of 200 and a share of 30, the band ends at y1 + 60. Division rounds down,
        // and the last band takes up the rows lost.
        const int top = k == count - 1 ? y2 : bottom + (height * shade[2 + k]) / 100;
        draw_rectangle(x1, bottom, x2, top, first + k);
        on_band(k, bottom);
        // Neighbouring bands share this row and the upper one repaints it, so rounding leaves no
        // gap.
        bottom = top;
    }
}

}  // namespace

int shade_row() {
    // Night is tested first, so it wins if both tests hold.
    if (night_time()) return SHADE_NIGHT;
    if (twilight()) return SHADE_TWILIGHT;
    return SHADE_DAY;
}

int graphic_random(int n) { return die_roll(n); }

void draw_sky(int x1, int y1, int x2, int y2) {
    const int p = shade_row();
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    if (sixteen())
        draw_rectangle(x1, y1, x2, y2, sky_16[p]);
    else
        draw_bands(sky_shade[p], x1, y1, x2, y2, [](int, int) {});
    if (p == SHADE_NIGHT) {
        for (int k = 0; k < N_STARS; ++k) {
            const int sx = x1 + graphic_random(width);
            const int sy = y1 + graphic_random(height);
            draw_point(sx, sy, STAR_COLOUR);
        }
        return;
    }
    const int clouds = graphic_random(6);
    int x = x1;
    for (int k = 0; k < clouds && x < x2; ++k) {
        const int start = x + graphic_random(width - x);
        if (start >= x2) break;
        const int end = start + graphic_random(150) + 50;
        // Centres stay 51 rows or more above y1 and 50 below the top; puffs are centred at most 28
        // rows above that line (7 steps of 4).
        const int cy = y1 + graphic_random(height - 100) + 50;
        const int size = graphic_random(3) + 4;
        draw_cloud(size, start, cy, end);
        x = end;
    }
}

void draw_cloud(int size, int x_start, int y, int x_end) {
    const int step = size / 2 + 1;
    const int length = x_end - x_start;
    for (int x = x_start; x <= x_end; x += step) {
        const int along = x - x_start;
        // The middle third may pile up higher: up to 4 puffs below and 7 above, against 2 and 4 at
        // the ends.
        const int h = (3 * along >= length && 3 * along < 2 * length) ? 2 : 1;
        // The grey underside, from the centre line down.
        const int lower = die_roll(2 * h + 1) - 1;
        for (int k = 0; k < lower; ++k) {
            int colour;
            if (sixteen())
                colour = die_roll(2) == 2 ? 7 : 11;
            else
                colour = die_roll(3) == 2 ? 58 : 65 + die_roll(8);
            const int py = y - k * step;
            draw_ellipse(ELLIPSE_FILLED, x, py, size, size + die_roll(4) - 4, colour);
            set_plane_level(x, py, 1);
        }
        // The bright top, above it.
        const int upper = die_roll(3 * h + 2) - 1;
        // Starts at 1 because row 0 belongs to the underside.
        for (int k = 1; k <= upper; ++k) {
            int colour;
            if (sixteen())
                colour = (k == upper || die_roll(4) == 2) ? 5 : 7;
            else
                colour = k == upper ? 58 : 57 + die_roll(8);
            const int py = y + k * step;
            draw_ellipse(ELLIPSE_FILLED, x, py, size, size + die_roll(4) - 4, colour);
            set_plane_level(x, py, 1);
        }
    }
}

void draw_sea(int x1, int y1, int x2, int y2) {
    if (sixteen()) {
        draw_rectangle(x1, y1, x2, y2, get_16_colour_sea());
        return;
    }
    const int p = shade_row();
    const int width = x2 - x1 + 1;
    draw_bands(sea_shade[p], x1, y1, x2, y2, [&](int k, int bottom) {
        // Flecks lie one row below the band's bottom, on the band already painted, so the next
        // band cannot cover them. Band 0 is skipped because that row would fall outside the area.
        if (p == SHADE_NIGHT || k < 1 || k > 5) return;
        const int flecks = die_roll(10);
        for (int f = 0; f < flecks; ++f) {
            const int fx = x1 + die_roll(width);
            draw_line(fx, bottom - 1, fx + die_roll(3) - 1, bottom - 1, FLECK_COLOUR);
        }
    });
}

int get_16_colour_sea() { return sea_16[shade_row()]; }

int any_sea_colour(int x, int y) {
    const int c = get_point(x, y);
    if (sixteen()) return c == get_16_colour_sea() ? 1 : 0;
    const i16* shade = sea_shade[shade_row()];
    // By day this accepts 49 to 57, at twilight 47 to 55. White flecks (5) do not count as sea.
    return c >= shade[1] && c <= shade[1] + shade[0] - 1 ? 1 : 0;
}

int within_sea_area(int x, int y) {
    return x > 0 && x < 639 && y > view_base && y < horizon_line ? 1 : 0;
}

}  // namespace tarvik
