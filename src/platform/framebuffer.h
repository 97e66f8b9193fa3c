// The picture the player sees: 640 x 480 palette indices and the palette.
#pragma once
#include <cstdint>

namespace tarvik::platform {

inline constexpr int FRAME_WIDTH = 640;
inline constexpr int FRAME_HEIGHT = 480;

struct Framebuffer {
    std::uint8_t pixels[FRAME_HEIGHT][FRAME_WIDTH];
    std::uint8_t palette[256][3];  // red, green, blue 0..255
    bool sixteen;                  // the 16-colour display: indices keep 4 bits
};

extern Framebuffer frame;

void set_sixteen_colours(bool on);
// What a colour number becomes on the present display.
inline std::uint8_t display_colour(int colour) {
    return static_cast<std::uint8_t>(colour & (frame.sixteen ? 0x0F : 0xFF));
}
// Puts the corners of a rectangle in order and clips it to the frame; false
// when nothing of it is left on the frame.
bool clip_to_frame(int& x1, int& y1, int& x2, int& y2);
void clear_frame(int colour);
void set_palette_entry(int index, int red, int green, int blue);

}  // namespace tarvik::platform
