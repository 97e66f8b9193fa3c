// Drawing on the frame buffer in device coordinates (x right, y down).
// Everything clips to the frame: a point outside is dropped, a read outside
// gives 0. Shapes write each of their pixels once, so XOR highlights drawn
// twice vanish exactly.
#pragma once
#include <cstdint>

#include "platform/framebuffer.h"

namespace tarvik::platform {

enum class WriteMode { replace, xor_ };
void set_write_mode(WriteMode mode);
WriteMode write_mode();
extern WriteMode current_write_mode;  // set through set_write_mode

struct Point {
    int x, y;
};

// A single pixel is drawn inline: some pictures are drawn and taken off again
// pixel by pixel, many times a second.
inline bool on_frame(int x, int y) { return x >= 0 && x < FRAME_WIDTH && y >= 0 && y < FRAME_HEIGHT; }
inline void plot_on_frame(int x, int y, std::uint8_t c) {
    std::uint8_t& p = frame.pixels[y][x];
    p = (current_write_mode == WriteMode::xor_) ? static_cast<std::uint8_t>(p ^ c) : c;
}
inline void put_pixel(int x, int y, int colour) {
    if (on_frame(x, y)) plot_on_frame(x, y, display_colour(colour));
}
inline int get_pixel(int x, int y) { return on_frame(x, y) ? frame.pixels[y][x] : 0; }

// One pixel thick; the pattern is read from its top bit, one bit a pixel,
// starting afresh with each line.
void draw_line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = 0xFFFF);
void fill_rect(int x1, int y1, int x2, int y2, int colour);  // corners in any order
void rect_outline(int x1, int y1, int x2, int y2, int colour);
// Even-odd rule, concave allowed, edges included.
void fill_polygon(const Point* points, int n, int colour);
void draw_ellipse(int cx, int cy, int rx, int ry, int colour, bool filled);
// An 8 x 8 stipple (one byte a row, top bit left) filled ellipse.
void fill_ellipse_pattern(int cx, int cy, int rx, int ry, int colour, const std::uint8_t pattern[8]);
// Arc of a circle from angle a1 to a2 degrees, anticlockwise from east
// (as the eye sees it: up is up).
void draw_arc(int cx, int cy, int r, int a1, int a2, int colour);
void arc_point(int cx, int cy, int r, int angle, int& x, int& y);
// 4-connected: fills from (x, y) every pixel reachable without crossing the
// border colour.
void flood_fill(int x, int y, int fill, int border);

}  // namespace tarvik::platform
