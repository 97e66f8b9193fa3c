#include "platform/framebuffer.h"

#include <cstring>

namespace tarvik::platform {

Framebuffer frame{};

void set_sixteen_colours(bool on) { frame.sixteen = on; }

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
