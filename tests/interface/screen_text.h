// Reading the screen back in tests: whether a text stands at a cell, and
// frames kept and compared.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/screen/screen.h"
#include "platform/framebuffer.h"

namespace tarvik::test {

// A cleared screen in the layout and mode the displays are drawn in,
// whatever an earlier test left.
inline void fresh_screen() {
    gmode = 2;
    n_colours = 256;
    platform::set_sixteen_colours(false);
    title_up = 0;
    set_large_chars();
    clear_xor();
    platform::clear_frame(0);
}

// 1 when exactly this text, in this colour, is drawn at (row, column): the
// pixels of its glyphs have the colour and no other pixel of its cells does.
inline bool text_shown(const char* text, int row, int column, int colour) {
    namespace pf = platform;
    const int n = static_cast<int>(std::strlen(text));
    const int x1 = 8 * (column - 1), y1 = 16 * (row - 1);
    static std::uint8_t kept[16][640];
    for (int r = 0; r < 16; ++r) std::memcpy(kept[r], &pf::frame.pixels[y1 + r][x1], 8 * n);
    for (int r = 0; r < 16; ++r) std::memset(&pf::frame.pixels[y1 + r][x1], 0xEE, 8 * n);
    draw_text(text, row, column, colour);
    bool same = true;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8 * n; ++c) {
            const bool glyph = pf::frame.pixels[y1 + r][x1 + c] != 0xEE;
            if (glyph != (kept[r][c] == colour)) same = false;
        }
    for (int r = 0; r < 16; ++r) std::memcpy(&pf::frame.pixels[y1 + r][x1], kept[r], 8 * n);
    return same;
}

// A text at its cell and colour, for a table of what a panel shows.
struct ShownText {
    const char* text;
    int row, column, colour;
};

// Each text of the table stands where it should; a failure names the text.
inline void expect_texts_shown(std::initializer_list<ShownText> texts) {
    for (const ShownText& t : texts)
        EXPECT_TRUE(text_shown(t.text, t.row, t.column, t.colour)) << t.text << " at " << t.row << ", " << t.column;
}

// The colour of a pixel in the game's coordinates (y up).
inline int pixel_at(int x, int y) { return platform::frame.pixels[479 - y][x]; }

}  // namespace tarvik::test
