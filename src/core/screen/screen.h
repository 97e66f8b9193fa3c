// The game's screen: set-up and shut-down, the palette, drawing primitives in
// the game's coordinates (x from the left, y up from the bottom row), text at
// cells and pixels, the scrolling message panel (the paper), the note bar and
// the title pictures. Everything the game draws goes through here.
//
// Headless runs echo what the player reads to standard output: text layers
// call platform::echo_line (platform/echo.h) once per screen line they show;
// note_bar and fatal_error echo themselves. draw_text/draw_gtext do not echo,
// because menus, labels and the key prompt are drawn with them too.
#pragma once
#include <cstdint>
#include "core/records.h"
#include "platform/echo.h"
#include "platform/raster.h"

namespace tarvik {

extern i16 gmode;      // layout column; always 2 (640 x 480)
extern i16 n_colours;  // 256, or 16 on the 16-colour display
extern i16 title_up;   // 1 while a title or end picture is up
extern i16 prompt_len; // length of the last title word written by text_header
extern int kit_colour; // the colour of lines, points and text

// Layout tables, indexed by gmode.
extern const i16 screen_width[3];
extern const i16 screen_height[3];
extern const i16 char_width[3];
extern const i16 char_height[3];
extern const i16 max_text[3];
extern const i16 line_len[3];
extern const i16 text_rows[3];
extern const i16 key_col[3];
extern const i16 key_row[3];
extern const i16 paper_size[3];
extern const i16 note_size[3];
extern const i16 scroll_delay[3];
extern const i16 text_row[3];
extern const i16 text_col[3];
extern const i16 note_row[3];

// The program's palette, (red, green, blue) 0..255; ends at the first entry
// whose red is 1.
inline constexpr int COLOUR_256_SIZE = 102;
extern const u8 colour_256[COLOUR_256_SIZE][3];

// Set-up and shut-down.
void init_graphics();
[[noreturn]] void fatal_error(int code);
void init_colours();
void close_stuff();
void draw_title(const char* file16, const char* file256);
// The area under the Signal Book (device coordinates), kept in memory.
int save_screen_image(int x1, int y1, int x2, int y2);
int restore_screen_image(int x, int y);

// Colours and modes.
void wipe_screen();
void fix_colour(int colour);
void fix_text_colour(int colour);
void fix_fill(int colour);
void set_xor();
void clear_xor();

// Primitives; colour last.
void draw_line(int x1, int y1, int x2, int y2, int colour);
void draw_xline(int x1, int y1, int x2, int y2, int colour);
void draw_wline(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern);
void draw_rectangle(int x1, int y1, int x2, int y2, int colour);
void draw_rect_outline(int x1, int y1, int x2, int y2, int colour);
void draw_box_outline(int x1, int y1, int x2, int y2, int fill, int outline);
void draw_box(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int colour);
void draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour);
// Eight points x0, y0, x1, y1 ... in device coordinates (y down).
void draw_octagon(const int points[16], int colour);
// Styles of circles and ellipses.
enum : int { ELLIPSE_OUTLINE = 2, ELLIPSE_FILLED = 3 };
void draw_circle(int style, int x, int y, int r, int colour);
void draw_ellipse(int style, int x, int y, int rx, int ry, int colour);
// A point is drawn inline: planes are drawn and taken off the look view pixel
// by pixel.
inline int convert_y(int y) { return screen_height[gmode] - y - 1; }
inline void draw_point(int x, int y, int colour) {
    kit_colour = colour;
    platform::put_pixel(x, convert_y(y), colour);
}
inline int get_point(int x, int y) { return platform::get_pixel(x, convert_y(y)); }
void flood_fill(int x, int y, int border);  // with the fill colour of fix_fill
int valid_cords(int x, int y);
void draw_star(int x, int y, int s, int a, int b, int colour);
// Arc of a circle from angle a1 to a2 (degrees, anticlockwise from east).
void draw_arc(int x, int y, int r, int a1, int a2, int colour);
void get_arc_ends(int x, int y, int r, int a1, int a2, int& x1, int& y1, int& x2, int& y2);
// Fill patterns of a soft ellipse: every other pixel, or one in four.
enum : int { SOFT_HALF = 9, SOFT_QUARTER = 10 };
void draw_soft_ellipse(int x, int y, int rx, int ry, int colour, int pattern);

// Device-coordinate pixel access with the current colour (y down), for the
// aircraft animation.
int gr_get_pixel(int x, int y);
void gr_put_pixel(int x, int y);
void gr_set_color(int colour);
void gr_move_to(int x, int y);
void gr_line_to(int x, int y);

// Text.
void set_text_ptr(int row, int column);
void draw_text(const char* text, int row, int column, int colour);
void draw_gtext(const char* text, int x, int y, int colour);
void set_small_chars();
void set_large_chars();
void clear_text(int n, int row, int column);
void clear_line(int row);
void draw_paper(int h, int colour);
void show_paper(int h);
void note_bar(const char* text, int text_colour, int bar_colour);
void text_header(const char* text);
void out_char(int position, char ch);

}  // namespace tarvik
