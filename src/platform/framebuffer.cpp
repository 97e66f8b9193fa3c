/*
 * Holds the one shared frame and the operations on its colour mode, pixels and palette.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvik::platform {

Framebuffer frame{};

void set_sixteen_colours(bool on) { frame.sixteen = on; }

// The swap must come first: x 700 to 600 becomes 600 to 639, while 700 to 650 ends as 650 to 639,
// a reversed pair that means nothing is left.
bool clip_to_frame(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, FRAME_WIDTH - 1);
    y2 = std::min(y2, FRAME_HEIGHT - 1);
    return x1 <= x2 && y1 <= y2;
}

void clear_frame(int colour) {
    std::memset(frame.pixels, display_colour(colour), sizeof frame.pixels);
}

void set_palette_entry(int index, int red, int green, int blue) {
    if (index < 0 || index > 255) return;
    frame.palette[index][0] = static_cast<std::uint8_t>(red);
    frame.palette[index][1] = static_cast<std::uint8_t>(green);
    frame.palette[index][2] = static_cast<std::uint8_t>(blue);
}

}  // namespace tarvik::platform
