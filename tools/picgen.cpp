// Paints the title and end pictures: a carrier at sea under the game's name,
// in a 256-colour version and a 16-colour one.
//   picgen OUTDIR   (writes title16.pcx title256.pcx end16.pcx end256.pcx)
//
// Questions and notes are drawn over the title in colours 11 (the panel),
// 4 (its text), 1 (message text), 0 and 5 (edges, pointer), so those
// entries keep a pale paper, dark inks, black and white.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/pcx.h"
#include "platform/raster.h"

namespace pf = tarvik::platform;

namespace {

// Paints four pictures in turn into the one shared frame and saves each as a PCX file. main
// chooses the colour depth through the global sixteen, then paint loads the palette and draws from
// back to front, so later shapes cover earlier ones. set_palette and band both read sixteen, so it
// has to be set before paint runs and stay unchanged until the picture is written. Shapes and text
// use the fixed inks; only sky and sea go through band to the graded entries.
constexpr int W = pf::FRAME_WIDTH, H = pf::FRAME_HEIGHT;
constexpr int HORIZON = 300;

// The values index Look::fixed, so a change of order here must be matched in both day and dusk.
enum Ink {
    BLACK = 0, NAVY = 1, SEA_DEEP = 2, SEA_MID = 3, RED_INK = 4, WHITE = 5, SEA_LIGHT = 6,
    SKY_HIGH = 7, SKY_MID = 8, SKY_LOW = 9, SUN = 10, PAPER = 11, HULL_DARK = 12, HULL = 13,
    CLOUD = 14, GOLD = 15
};

// Colours 16..127 are the sky from top to horizon, 128..239 the sea from
// horizon to the bottom edge (256-colour pictures only).
constexpr int SKY0 = 16, SKY_N = 112, SEA0 = 128, SEA_N = 112;

struct Rgb {
    int r, g, b;
};

// Nothing clamps t, so callers keep it within 0..1. The casts drop the fraction.
Rgb mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

// The four gradient ends matter only in 256 colours. dusk also moves and enlarges the sun and
// leaves out the planes.
struct Look {
    Rgb fixed[16];
    Rgb sky_top, sky_horizon, sea_horizon, sea_bottom;
    bool dusk;
};

const Look day = {
    {{0, 0, 0}, {0, 0, 120}, {0, 40, 90}, {0, 70, 130}, {110, 20, 0}, {255, 255, 255},
     {40, 110, 170}, {70, 120, 200}, {120, 160, 220}, {170, 200, 235}, {255, 230, 140},
     {240, 232, 200}, {60, 64, 70}, {110, 116, 124}, {228, 232, 242}, {210, 160, 40}},
    {40, 80, 170}, {200, 218, 242}, {70, 130, 180}, {0, 22, 60}, false};

const Look dusk = {
    {{0, 0, 0}, {0, 0, 120}, {20, 20, 60}, {50, 40, 90}, {110, 20, 0}, {255, 255, 255},
     {120, 70, 110}, {40, 30, 90}, {120, 60, 110}, {230, 120, 70}, {255, 190, 90},
     {240, 232, 200}, {30, 28, 36}, {60, 56, 66}, {200, 140, 150}, {230, 170, 60}},
    {20, 20, 70}, {240, 140, 70}, {150, 80, 90}, {10, 10, 40}, true};

bool sixteen = false;

// Dither thresholds: each of 0..15 appears once, spread so that neighbouring pixels switch ink at
// very different fractions.
const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A band of colour at fraction t (0..1): smooth in 256 colours, dithered
// between three inks in 16.
int band(int x, int y, double t, int first, int n, const int inks[3]) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // Rounds to the nearest entry: t 0 gives first, t 1 gives first + n - 1, and t 0.5 with n 112
    // gives first + 56.
    if (!sixteen) return first + static_cast<int>(t * (n - 1) + 0.5);
    // Each half of the band blends two neighbouring inks. At t 0.25, f is 0.5 and 8 beats
    // thresholds 0..7, so half the pixels take inks[1]. At t 1, lo stays 1 and f is 1, so 16 beats
    // even 15.5 and all take inks[2] without reading past the array.
    const double s = t * 2;
    const int lo = s >= 1 ? 1 : 0;
    const double f = s - lo;
    return f * 16 > bayer[y & 3][x & 3] + 0.5 ? inks[lo + 1] : inks[lo];
}

void set_palette(const Look& look) {
    // The frame is reused, so this stops the last picture's colours from staying in entries the
    // 16-colour version leaves unset.
    std::memset(pf::frame.palette, 0, sizeof pf::frame.palette);
    for (int i = 0; i < 16; ++i) pf::set_palette_entry(i, look.fixed[i].r, look.fixed[i].g, look.fixed[i].b);
    if (sixteen) return;
    for (int i = 0; i < SKY_N; ++i) {
        // Dividing by SKY_N - 1 makes the last entry exactly the horizon colour.
        const Rgb c = mix(look.sky_top, look.sky_horizon, static_cast<double>(i) / (SKY_N - 1));
        pf::set_palette_entry(SKY0 + i, c.r, c.g, c.b);
    }
    for (int i = 0; i < SEA_N; ++i) {
        const Rgb c = mix(look.sea_horizon, look.sea_bottom, static_cast<double>(i) / (SEA_N - 1));
        pf::set_palette_entry(SEA0 + i, c.r, c.g, c.b);
    }
}

void sky() {
    const int inks[3] = {SKY_HIGH, SKY_MID, SKY_LOW};
    for (int y = 0; y < HORIZON; ++y)
        for (int x = 0; x < W; ++x)
            pf::put_pixel(x, y, band(x, y, static_cast<double>(y) / (HORIZON - 1), SKY0, SKY_N, inks));
}

void sea() {
    const int inks[3] = {SEA_LIGHT, SEA_MID, SEA_DEEP};
    for (int y = HORIZON; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pf::put_pixel(x, y, band(x, y, static_cast<double>(y - HORIZON) / (H - 1 - HORIZON), SEA0, SEA_N, inks));
}

// Needs the sky already painted, and paints the sea itself, which is why paint has no call for it.
// At dusk the disc spans rows 246 to 338 and the sea then covers it from row 300 down.
void sun(const Look& look) {
    const int cx = look.dusk ? 470 : 560, cy = look.dusk ? HORIZON - 8 : 110, r = look.dusk ? 46 : 30;
    pf::draw_ellipse(cx, cy, r, r, SUN, true);
    sea();  // a setting sun is half under the horizon
    // the sun's path on the water
    for (int y = HORIZON + 4, k = 0; y < H - 60; y += 7, ++k) {
        const int half = 6 + k * 2;
        pf::draw_line(cx - half, y, cx + half, y, look.dusk ? SUN : SKY_LOW, 0xF0F0);
    }
}

void clouds() {
    // Centre x and y, then the two radii.
    const int at[][4] = {{90, 190, 70, 12}, {140, 182, 50, 10}, {300, 230, 90, 9},
                         {560, 205, 60, 8}, {610, 214, 40, 7}, {40, 250, 60, 6}};
    for (const auto& c : at) pf::draw_ellipse(c[0], c[1], c[2], c[3], CLOUD, true);
}

void waves() {
    // The gaps between rows widen downwards (9, 9, 10, 10, 11) and the strokes lengthen by a pixel
    // a row, which gives depth. The remainders stagger the strokes without random numbers, so each
    // run draws the same sea.
    for (int y = HORIZON + 12, k = 0; y < H; y += 9 + k / 2, ++k)
        for (int x = (k * 37) % 90; x < W; x += 70 + (k * 13) % 40)
            pf::draw_line(x, y, x + 10 + k, y, k % 2 ? SEA_LIGHT : SKY_LOW);
}

// Only lengths follow len; heights and end slopes are fixed, and below a len of 38 the hull's
// lower corners would cross.
void carrier(int x, int y, int len) {
    // hull, flight deck, island and funnel
    const pf::Point hull[] = {{x, y - 10}, {x + len, y - 12}, {x + len - 18, y + 10}, {x + 20, y + 10}};
    pf::fill_polygon(hull, 4, HULL_DARK);
    pf::fill_rect(x - 6, y - 16, x + len + 8, y - 12, HULL);
    // Multiplying before dividing keeps the precision: len 210 puts the island 131 pixels along.
    pf::fill_rect(x + len * 5 / 8, y - 34, x + len * 5 / 8 + 22, y - 16, HULL);
    pf::fill_rect(x + len * 5 / 8 + 6, y - 46, x + len * 5 / 8 + 16, y - 34, HULL_DARK);
    pf::draw_line(x + len * 5 / 8 + 4, y - 56, x + len * 5 / 8 + 4, y - 34, HULL_DARK);
    pf::draw_line(x + 20, y + 11, x + len - 18, y + 11, WHITE, 0xAAAA);  // bow wave
}

void escort(int x, int y, int len) {
    const pf::Point hull[] = {{x, y - 5}, {x + len, y - 6}, {x + len - 6, y + 3}, {x + 6, y + 3}};
    pf::fill_polygon(hull, 4, HULL_DARK);
    pf::fill_rect(x + len / 3, y - 13, x + len / 3 + 10, y - 5, HULL);
    pf::draw_line(x + len / 2 + 8, y - 20, x + len / 2 + 8, y - 5, HULL_DARK);
}

void plane(int x, int y, int s) {
    pf::draw_line(x - 3 * s, y, x + 3 * s, y, HULL_DARK);
    pf::draw_line(x, y - s / 2, x, y + s, HULL_DARK);
    pf::draw_line(x - s, y + s, x + s, y + s, HULL_DARK);
}

// Enlarges each set glyph bit to a block of scale by scale pixels. Text wider than the frame gets
// a negative x0.
void big_text(const char* text, int cy, int scale, int ink, int shadow) {
    set_font(pf::FontSize::large);
    const int width = static_cast<int>(std::strlen(text)) * pf::FONT_WIDTH * scale;
    // The whole shadow goes down first, or one letter's shadow could cover its neighbour's ink.
    // Its offset is 4 pixels at scale 6 and 1 at scale 1.
    for (int pass = 0; pass < 2; ++pass) {
        const int off = pass == 0 ? scale / 2 + 1 : 0;
        int x0 = (W - width) / 2 + off;
        for (const char* p = text; *p; ++p, x0 += pf::FONT_WIDTH * scale)
            for (int r = 0; r < 16; ++r) {
                const unsigned bits = pf::glyph_row(*p, r);
                // The highest bit is the leftmost pixel.
                for (int i = 0; i < 8; ++i)
                    if ((bits >> (7 - i)) & 1)
                        pf::fill_rect(x0 + i * scale, cy + off + r * scale, x0 + i * scale + scale - 1,
                                      cy + off + r * scale + scale - 1, pass == 0 ? shadow : ink);
            }
    }
}

bool paint(const std::string& path, const Look& look, const char* line) {
    set_palette(look);
    pf::clear_frame(0);
    sky();
    // Sea included, so waves and ships must come after this.
    sun(look);
    clouds();
    waves();
    escort(90, HORIZON + 6, 60);
    carrier(250, HORIZON + 28, 210);
    escort(520, HORIZON + 12, 70);
    if (!look.dusk) {
        plane(70, 90, 6);
        plane(110, 112, 5);
        plane(40, 125, 5);
    }
    big_text("TARVIK", 24, 6, GOLD, BLACK);
    big_text(line, 140, 1, WHITE, BLACK);
    if (!pf::write_pcx(path.c_str(), 0, 0, W - 1, H - 1)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (int depth = 0; depth < 2; ++depth) {
        sixteen = depth == 0;
        const std::string n = sixteen ? "16" : "256";
        // paint stands left of && so that a failed picture doesn't stop the later ones, while ok
        // still remembers the failure for the exit code.
        ok = paint(dir + "/title" + n + ".pcx", day, "Carrier battle in the Pacific, June 1942") && ok;
        ok = paint(dir + "/end" + n + ".pcx", dusk, "The battle is over") && ok;
    }
    return ok ? 0 : 1;
}
