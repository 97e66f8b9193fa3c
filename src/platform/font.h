// Bitmap text: the 8 x 16 font (the default) and the 8 x 8 one. Text is
// drawn with a transparent background; characters outside printable ASCII
// are left blank.
#pragma once
#include <string_view>

namespace tarvik::platform {

enum class FontSize { large, small };  // 8 x 16, 8 x 8
void set_font(FontSize size);
int font_height();
inline constexpr int FONT_WIDTH = 8;

void draw_char(int x, int y, char ch, int colour);
// With (x, y) the top left of the text, or the top middle when centred.
void draw_string(int x, int y, std::string_view text, int colour, bool centred = false);
// One row of a glyph, top bit left; for tests and the picture tool.
unsigned glyph_row(char ch, int row);

}  // namespace tarvik::platform
