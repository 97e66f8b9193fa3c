/*
 * Turns characters into pixels from two bitmap tables. The shared current size picks both the
 * table and the row count, so a change of font holds for later text until the next change.
 */
#include "platform/font.h"

#include <cstdint>

#include "platform/raster.h"

namespace tarvik::platform {

namespace {
#include "platform/font_data.inc"

FontSize current = FontSize::large;
}  // namespace

void set_font(FontSize size) { current = size; }
int font_height() { return current == FontSize::large ? 16 : 8; }

unsigned glyph_row(char ch, int row) {
    const int c = static_cast<unsigned char>(ch);
    // The tables start at the space, so 'A' (65) reads entry 33; this check keeps the lookup
    // inside them.
    if (c < 32 || c > 126 || row < 0 || row >= font_height()) return 0;
    return current == FontSize::large ? font_8x16[c - 32][row] : font_8x8[c - 32][row];
}

void draw_char(int x, int y, char ch, int colour) {
    const int h = font_height();
    for (int r = 0; r < h; ++r) {
        const unsigned bits = glyph_row(ch, r);
        for (int i = 0; i < FONT_WIDTH; ++i)
            if ((bits >> (7 - i)) & 1) put_pixel(x + i, y + r, colour);
    }
}

void draw_string(int x, int y, std::string_view text, int colour, bool centred) {
    // Three characters are 24 pixels wide, so x moves left by 12.
    if (centred) x -= static_cast<int>(text.size()) * FONT_WIDTH / 2;
    for (char ch : text) {
        draw_char(x, y, ch, colour);
        x += FONT_WIDTH;
    }
}

}  // namespace tarvik::platform
