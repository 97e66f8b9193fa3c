/*
 * Draws lines, outlines and fills into frame.pixels. draw_line and fill_rect write to the frame
 * directly; the other shapes start with mask_begin, mark their pixels in a shared mask, and end
 * with mask_commit, which applies the write mode and empties the mask again. The mask is a single
 * static buffer, so one shape must be committed before the next begins, and two threads can't draw
 * at once.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/framebuffer.h"
#include "platform/line_walk.h"

namespace tarvik::platform {

// Has external linkage because the inline pixel functions in the header read it directly.
WriteMode current_write_mode = WriteMode::replace;

namespace {

inline bool inside(int x, int y) { return on_frame(x, y); }

// Does no bounds test of its own, so call inside() first.
inline void plot(int x, int y, std::uint8_t c) { plot_on_frame(x, y, c); }

// Shapes are gathered in this mask first and written once. Each row keeps
// the span it holds, so writing and clearing the mask costs what the shape
// covers, not its bounding box.
std::uint8_t mask[FRAME_HEIGHT][FRAME_WIDTH];
std::int16_t row_start[FRAME_HEIGHT];  // first marked column of a row
std::int16_t row_end[FRAME_HEIGHT];    // one past the last; 0 for an empty row
int mask_y0, mask_y1;                  // the rows the mask holds, inclusive

// Resets only the row range, to one so reversed that the first mark sets both ends and a commit
// with no marks loops over nothing. The mask bytes and row spans were already cleared by the last
// commit.
void mask_begin() {
    mask_y0 = FRAME_HEIGHT;
    mask_y1 = -1;
}

// Expects a row on the frame and clipped columns with xa <= xb. A marked row then ends at 1 or
// more, which leaves 0 free to mean empty.
void mark_row(int y, int xa, int xb) {
    if (row_end[y] == 0) {
        row_start[y] = static_cast<std::int16_t>(xa);
        row_end[y] = static_cast<std::int16_t>(xb + 1);
    } else {
        row_start[y] = static_cast<std::int16_t>(std::min<int>(row_start[y], xa));
        row_end[y] = static_cast<std::int16_t>(std::max<int>(row_end[y], xb + 1));
    }
    mask_y0 = std::min(mask_y0, y);
    mask_y1 = std::max(mask_y1, y);
}

void mask_set(int x, int y) {
    if (!inside(x, y)) return;
    mask[y][x] = 1;
    mark_row(y, x, x);
}

// Takes its ends in either order and clips them. A span wholly off the frame comes out reversed
// and is dropped: -9 to -4 becomes 0 to -4.
void mask_span(int y, int xa, int xb) {
    if (y < 0 || y >= FRAME_HEIGHT) return;
    if (xa > xb) std::swap(xa, xb);
    xa = std::max(xa, 0);
    xb = std::min(xb, FRAME_WIDTH - 1);
    if (xa > xb) return;
    std::memset(&mask[y][xa], 1, static_cast<std::size_t>(xb - xa + 1));
    mark_row(y, xa, xb);
}

// Writes every marked pixel once and leaves the mask empty.
void mask_commit(int colour) {
    const std::uint8_t c = display_colour(colour);
    const bool by_xor = current_write_mode == WriteMode::xor_;
    for (int y = mask_y0; y <= mask_y1; ++y) {
        if (row_end[y] == 0) continue;
        const int x0 = row_start[y], n = row_end[y] - x0;
        std::uint8_t* m = &mask[y][x0];
        std::uint8_t* p = &frame.pixels[y][x0];
        // Run by run of marked pixels: a filled row is mostly one run.
        for (int i = 0; i < n;) {
            // Marks are exactly 1 and gaps exactly 0, so memchr can find both ends of a run. For 1
            // 1 0 1 the first run is 0 to 2, the next starts at 3, and with no gap after it j
            // becomes n and the row is done.
            const void* gap = std::memchr(m + i, 0, static_cast<std::size_t>(n - i));
            const int j = gap ? static_cast<int>(static_cast<const std::uint8_t*>(gap) - m) : n;
            if (by_xor)
                for (int k = i; k < j; ++k) p[k] = static_cast<std::uint8_t>(p[k] ^ c);
            else
                std::memset(p + i, c, static_cast<std::size_t>(j - i));
            if (j == n) break;
            const void* next = std::memchr(m + j, 1, static_cast<std::size_t>(n - j));
            if (!next) break;
            i = static_cast<int>(static_cast<const std::uint8_t*>(next) - m);
        }
        // Clearing the span and its end here is what lets mask_begin leave the mask itself alone.
        std::memset(m, 0, static_cast<std::size_t>(n));
        row_end[y] = 0;
    }
    mask_begin();
}

void mask_line(int x1, int y1, int x2, int y2) {
    walk_line(x1, y1, x2, y2, [](int x, int y, int) { mask_set(x, y); });
}

// Midpoint ellipse, calling back the four symmetric points of each step.
template <typename Quad>
void walk_ellipse(int rx, int ry, Quad&& quad) {
    // Walks one quarter from (0, ry) to the x axis. px and py follow 2*b2*x and 2*a2*y: while px
    // is smaller the curve is shallow and x steps each time, then y does. The sign of d1 or d2
    // tells whether the other coordinate moves too. With both radii 2 the points are (0,2), (1,2),
    // (2,1), (2,0). Products of squared radii soon outgrow an int, hence long long.
    if (rx < 0) rx = -rx;
    if (ry < 0) ry = -ry;
    const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
    long long x = 0, y = ry;
    long long d1 = b2 - a2 * ry + a2 / 4;
    long long px = 0, py = 2 * a2 * y;
    while (px < py) {
        quad(static_cast<int>(x), static_cast<int>(y));
        ++x;
        px += 2 * b2;
        if (d1 < 0) {
            d1 += b2 + px;
        } else {
            --y;
            py -= 2 * a2;
            d1 += b2 + px - py;
        }
    }
    long long d2 = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        quad(static_cast<int>(x), static_cast<int>(y));
        --y;
        py -= 2 * a2;
        if (d2 > 0) {
            d2 += a2 - py;
        } else {
            ++x;
            px += 2 * b2;
            d2 += a2 - py + px;
        }
    }
}

}  // namespace

void set_write_mode(WriteMode m) { current_write_mode = m; }
WriteMode write_mode() { return current_write_mode; }

void draw_line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
    const std::uint8_t c = display_colour(colour);
    walk_line(x1, y1, x2, y2, [&](int x, int y, int k) {
        // Taking k modulo 16 repeats the pattern along the line: 0xF0F0 draws four pixels and
        // skips four.
        if (((pattern >> (15 - (k & 15))) & 1) && inside(x, y)) plot(x, y, c);
    });
}

// Needs no mask, since the loops visit each pixel of the clipped rectangle once, even for XOR.
void fill_rect(int x1, int y1, int x2, int y2, int colour) {
    if (!clip_to_frame(x1, y1, x2, y2)) return;
    const std::uint8_t c = display_colour(colour);
    const int n = x2 - x1 + 1;
    for (int y = y1; y <= y2; ++y) {
        std::uint8_t* p = &frame.pixels[y][x1];
        if (current_write_mode == WriteMode::xor_)
            for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(p[i] ^ c);
        else
            std::memset(p, c, static_cast<std::size_t>(n));
    }
}

// Neighbouring sides share a corner pixel. Written directly under XOR it would be flipped twice
// and vanish; in the mask a second mark changes nothing.
void rect_outline(int x1, int y1, int x2, int y2, int colour) {
    mask_begin();
    mask_line(x1, y1, x2, y1);
    mask_line(x2, y1, x2, y2);
    mask_line(x2, y2, x1, y2);
    mask_line(x1, y2, x1, y1);
    mask_commit(colour);
}

// Fills between pairs of edge crossings on each row, then marks the outline in the same mask. The
// last point is joined back to the first by the modulo.
void fill_polygon(const Point* points, int n, int colour) {
    if (n <= 0) return;
    mask_begin();
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, FRAME_HEIGHT - 1);
    // Sizes both arrays. An edge crosses a row at most once, so cross can't overflow while edges
    // is kept within this limit.
    constexpr int MAX_CROSSINGS = 64;
    // The sloping edges, gathered once for every row.
    struct Edge {
        Point a, b;
        int lo, hi;
    };
    Edge edges[MAX_CROSSINGS];
    int n_edges = 0;
    for (int i = 0; i < n && n_edges < MAX_CROSSINGS; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        // A level edge would divide by zero in the crossing formula; its pixels come from the
        // outline below.
        if (a.y == b.y) continue;
        edges[n_edges++] = {a, b, std::min(a.y, b.y), std::max(a.y, b.y)};
    }
    double cross[MAX_CROSSINGS];
    for (int y = top; y <= bottom; ++y) {
        int m = 0;
        for (int i = 0; i < n_edges; ++i) {
            const Edge& e = edges[i];
            if (y < e.lo || y >= e.hi) continue;  // half-open, so a shared vertex counts once
            // The edge from (0,0) to (10,4) crosses row 2 at 0 + 2 * 10 / 4 = 5.
            cross[m++] = e.a.x + static_cast<double>(y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
        }
        // Few crossings a row: an insertion sort.
        for (int i = 1; i < m; ++i)
            for (int k = i; k > 0 && cross[k] < cross[k - 1]; --k) std::swap(cross[k], cross[k - 1]);
        // By the even-odd rule the inside lies between crossings 0 and 1, 2 and 3, and so on.
        // Rounding inwards turns 2.3 and 6.8 into columns 3 to 6.
        for (int i = 0; i + 1 < m; i += 2)
            mask_span(y, static_cast<int>(std::ceil(cross[i])), static_cast<int>(std::floor(cross[i + 1])));
    }
    // The outline supplies what the half-open row test leaves out, such as a level bottom edge.
    for (int i = 0; i < n; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        mask_line(a.x, a.y, b.x, b.y);
    }
    mask_commit(colour);
}

// The walk gives several points on the flat rows, and at y = 0 the upper and lower halves meet, so
// pixels are marked more than once; the mask makes that harmless.
void draw_ellipse(int cx, int cy, int rx, int ry, int colour, bool filled) {
    mask_begin();
    walk_ellipse(rx, ry, [&](int x, int y) {
        if (filled) {
            mask_span(cy - y, cx - x, cx + x);
            mask_span(cy + y, cx - x, cx + x);
        } else {
            mask_set(cx + x, cy + y);
            mask_set(cx - x, cy + y);
            mask_set(cx + x, cy - y);
            mask_set(cx - x, cy - y);
        }
    });
    mask_commit(colour);
}

void fill_ellipse_pattern(int cx, int cy, int rx, int ry, int colour, const std::uint8_t pattern[8]) {
    mask_begin();
    walk_ellipse(rx, ry, [&](int x, int y) {
        mask_span(cy - y, cx - x, cx + x);
        mask_span(cy + y, cx - x, cx + x);
    });
    // Holes are punched after the whole shape is marked, as a later span would fill them again.
    // The row spans stay as they were, since mask_commit skips gaps. Indexing by frame coordinates
    // keeps the stipple aligned between neighbouring shapes.
    for (int y = mask_y0; y <= mask_y1; ++y)
        for (int x = row_start[y]; x < row_end[y]; ++x)
            if (!((pattern[y & 7] >> (7 - (x & 7))) & 1)) mask[y][x] = 0;
    mask_commit(colour);
}

// Subtracts the sine because y grows downwards: 90 degrees gives (cx, cy - r).
void arc_point(int cx, int cy, int r, int angle, int& x, int& y) {
    const double a = angle * 3.14159265358979323846 / 180.0;
    x = cx + static_cast<int>(std::lround(r * std::cos(a)));
    y = cy - static_cast<int>(std::lround(r * std::sin(a)));
}

// Joins points one degree apart with short lines. An end angle below the start is raised by full
// turns, so 350 to 10 runs from 350 to 370.
void draw_arc(int cx, int cy, int r, int a1, int a2, int colour) {
    while (a2 < a1) a2 += 360;
    mask_begin();
    int px = 0, py = 0;
    arc_point(cx, cy, r, a1, px, py);
    for (int a = a1 + 1; a <= a2; ++a) {
        int x = 0, y = 0;
        arc_point(cx, cy, r, a, x, y);
        mask_line(px, py, x, y);
        px = x;
        py = y;
    }
    // When both angles are equal the loop draws nothing, and this marks the single point.
    mask_set(px, py);
    mask_commit(colour);
}

void flood_fill(int x, int y, int fill, int border) {
    if (!inside(x, y)) return;
    const std::uint8_t b = display_colour(border);
    if (frame.pixels[y][x] == b) return;
    // Scanline fill with a fixed stack: each pushed seed starts a run; the
    // mask marks what is taken, so nothing is visited twice.
    static Point stack[FRAME_WIDTH * FRAME_HEIGHT];
    int top = 0;
    mask_begin();
    stack[top++] = {x, y};
    while (top > 0) {
        const Point s = stack[--top];
        // A seed may have been covered by another run since it was pushed, so it is tested again.
        if (mask[s.y][s.x] || frame.pixels[s.y][s.x] == b) continue;
        int l = s.x, r = s.x;
        while (l > 0 && !mask[s.y][l - 1] && frame.pixels[s.y][l - 1] != b) --l;
        while (r < FRAME_WIDTH - 1 && !mask[s.y][r + 1] && frame.pixels[s.y][r + 1] != b) ++r;
        // Only the mask changes during the search. The border tests keep seeing the original
        // pixels, whatever the fill colour or write mode.
        mask_span(s.y, l, r);
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= FRAME_HEIGHT) continue;
            // Pushes one seed for each open stretch above or below the run: open, open, border,
            // open gives two.
            bool in_run = false;
            for (int i = l; i <= r; ++i) {
                const bool open = !mask[ny][i] && frame.pixels[ny][i] != b;
                if (open && !in_run && top < static_cast<int>(sizeof stack / sizeof stack[0]))
                    stack[top++] = {i, ny};
                in_run = open;
            }
        }
    }
    mask_commit(fill);
}

}  // namespace tarvik::platform
