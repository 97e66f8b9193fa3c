/*
 * Draws the game's text, shapes and sliding panels into the platform frame and opens and closes
 * the display. Most shapes and draw_gtext take y in the callers' system and pass it through
 * convert_y once; text cells, the gr_ calls, draw_octagon and the saved screen area work in device
 * pixels. Shape and text calls leave their colour in kit_colour, and calls without a colour
 * argument draw with it, so the order of calls matters. init_graphics comes first, then
 * init_colours for the palette; draw_title replaces that palette and switches the text colours
 * until init_colours runs again.
 */
#include "core/screen/screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state_list.h"
#include "core/text/message.h"
#include "interface/sound.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/pcx.h"
#include "platform/raster.h"

namespace tarvik {

// Column of the size tables below; init_graphics picks 2, the 640 by 480 entry.
i16 gmode = 2;
i16 n_colours = 256;
// Set by draw_title and cleared by init_colours. While it is 1, draw_text and note_bar write in
// colour 4 and draw_paper uses 11, whatever colour was asked for.
i16 title_up = 0;
i16 prompt_len = 0;

const i16 screen_width[3] = {320, 640, 640};
const i16 screen_height[3] = {200, 350, 480};
const i16 char_width[3] = {8, 8, 8};
const i16 char_height[3] = {8, 14, 16};
const i16 max_text[3] = {183, 240, 240};
const i16 line_len[3] = {38, 76, 76};
// Must agree with screen height over character height: 200 / 8 = 25, 350 / 14 = 25, 480 / 16 = 30.
const i16 text_rows[3] = {25, 25, 30};
const i16 key_col[3] = {36, 75, 75};
const i16 key_row[3] = {25, 24, 30};
const i16 paper_size[3] = {51, 58, 60};
const i16 note_size[3] = {11, 20, 24};
// Number of times draw_paper repeats each step, with a pause of 5 ms every time.
const i16 scroll_delay[3] = {3, 2, 1};
const i16 text_row[3] = {20, 22, 28};
const i16 text_col[3] = {2, 3, 3};
const i16 note_row[3] = {25, 25, 30};

// Red 1 marks the end for init_colours, so a real colour must not have red 1: loading would stop
// there.
const u8 colour_256[COLOUR_256_SIZE][3] = {
    // 0..15: the sixteen display colours (5 white, 10 the paper's pale yellow)
    {0, 0, 0}, {0, 0, 168}, {0, 168, 0}, {0, 168, 168}, {84, 0, 0}, {255, 255, 255},
    {168, 84, 0}, {168, 168, 168}, {168, 168, 255}, {84, 84, 255}, {255, 255, 168},
    {84, 84, 84}, {84, 255, 84}, {84, 255, 255}, {255, 255, 84}, {84, 84, 0},
    // 16..31
    {0, 0, 63}, {0, 0, 79}, {0, 0, 91}, {0, 0, 104}, {0, 0, 114}, {0, 0, 140},
    {0, 0, 155}, {0, 0, 168}, {0, 0, 191}, {0, 0, 214}, {0, 0, 239}, {0, 5, 255},
    {63, 63, 255}, {128, 128, 255}, {160, 160, 255}, {186, 191, 255},
    // 32..47
    {63, 175, 252}, {33, 165, 252}, {0, 155, 252}, {0, 148, 240}, {0, 140, 226},
    {0, 131, 213}, {0, 124, 204}, {43, 0, 63}, {0, 0, 132}, {0, 0, 126}, {0, 0, 120},
    {0, 0, 114}, {0, 0, 108}, {0, 0, 102}, {0, 0, 96}, {0, 43, 43},
    // 48..63
    {0, 63, 63}, {0, 75, 75}, {0, 89, 89}, {0, 112, 112}, {0, 132, 132}, {0, 155, 155},
    {0, 181, 181}, {0, 204, 204}, {0, 226, 226}, {0, 252, 252}, {239, 239, 239},
    {224, 224, 224}, {211, 211, 211}, {196, 196, 196}, {183, 183, 183}, {170, 170, 170},
    // 64..79
    {155, 155, 155}, {142, 142, 142}, {127, 127, 127}, {114, 114, 114}, {104, 104, 104},
    {86, 86, 86}, {76, 76, 76}, {58, 58, 58}, {48, 48, 48}, {35, 35, 35},
    {255, 206, 175}, {255, 196, 165}, {255, 191, 160}, {255, 186, 145}, {255, 175, 127},
    {255, 165, 112},
    // 80..100
    {255, 160, 96}, {239, 150, 96}, {234, 142, 91}, {224, 137, 86}, {209, 127, 81},
    {201, 127, 79}, {191, 122, 73}, {181, 112, 68}, {170, 107, 63}, {160, 102, 63},
    {252, 252, 216}, {252, 252, 183}, {252, 252, 155}, {226, 216, 0}, {204, 196, 0},
    {181, 173, 0}, {155, 155, 0}, {132, 132, 0}, {112, 109, 0}, {89, 84, 0}, {63, 63, 0},
    // end mark
    {1, 0, 0},
};

// The colour of the latest shape or text call; text_header, out_char, gr_line_to and gr_put_pixel
// draw with it.
int kit_colour = 0;

namespace {

namespace pf = platform;

// Kept apart from kit_colour, so shapes drawn between fix_fill and flood_fill do not change the
// fill.
int fill_colour = 0;  // flood fills
int text_x = 0, text_y = 0;  // the kit's text position (device pixels)
int pen_x = 0, pen_y = 0;    // the current point of gr_line_to

// The area under the Signal Book, kept so it comes back exactly.
std::uint8_t saved_area[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
// A width of 0 means that nothing has been saved yet, and restore_screen_image then does nothing.
int saved_w = 0, saved_h = 0;

void quit_by_window() {
    close_stuff();
    std::exit(1);
}

// Moves the text position behind the last character, so a second call goes on in the same line.
// There is no wrapping at the right edge.
void write_at_pointer(const char* text, int colour) {
    pf::draw_string(text_x, text_y, text, colour);
    text_x += static_cast<int>(std::strlen(text)) * pf::FONT_WIDTH;
}

// Expects device pixels; callers that take y in the other system convert it first.
void fill_points(const pf::Point* points, int n, int colour) {
    kit_colour = colour;
    pf::fill_polygon(points, n, colour);
}

}  // namespace

// Names the changing variables of this file for the state list; a new one has to be added here or
// the list will not cover it.
constexpr StateItem state_items[] = {TARVIK_STATE(gmode), TARVIK_STATE(n_colours), TARVIK_STATE(title_up),
                                     TARVIK_STATE(prompt_len), TARVIK_STATE(kit_colour), TARVIK_STATE(fill_colour),
                                     TARVIK_STATE(pen_x), TARVIK_STATE(pen_y), TARVIK_STATE(text_x),
                                     TARVIK_STATE(text_y), TARVIK_STATE(saved_area), TARVIK_STATE(saved_w),
                                     TARVIK_STATE(saved_h)};
// A const object would be local to this file without extern. constinit has it ready before any
// constructor of a global object runs.
extern constinit const StateList screen_state = state_list("screen", state_items);

void init_graphics() {
    gmode = 2;
    // A display that is already open is kept, so a second call only resets modes and font.
    if (!pf::display_is_open() && !pf::display_open(pf::options.headless)) {
        // A missing display gets a hint and exit status 2; other failures to open go to
        // fatal_error and end with status 1.
        if (pf::display_missing()) {
            std::fputs("no display: run with --headless, or set DISPLAY\n", stderr);
            std::exit(2);
        }
        fatal_error(2);
    }
    n_colours = pf::options.colours_16 ? 16 : 256;
    pf::set_sixteen_colours(n_colours == 16);
    pf::set_quit_handler(quit_by_window);
    pf::set_write_mode(pf::WriteMode::replace);
    set_large_chars();
    pf::present_now();
}

// Does not return: it closes the display if open, prints the code and ends the program.
void fatal_error(int code) {
    char line[64];
    std::snprintf(line, sizeof line, "Tarvik: fatal initialisation error %d ", code);
    if (pf::display_is_open()) pf::display_close();
    std::puts(line);
    std::fflush(stdout);
    std::exit(1);
}

void init_colours() {
    // From here on draw_text and draw_paper use the colours they are given again.
    title_up = 0;
    wipe_screen();
    // Stops at the number of colours or at the end mark, whichever comes first: entries 0 to 15
    // with 16 colours, 0 to 100 with 256.
    for (int i = 0; i < n_colours && i < COLOUR_256_SIZE && colour_256[i][0] != 1; ++i)
        pf::set_palette_entry(i, colour_256[i][0], colour_256[i][1], colour_256[i][2]);
    // A text background colour would only show behind opaque text; all our
    // text is drawn transparent, so there is nothing to set.
    pf::present_now();
}

void close_stuff() {
    close_sounds();
    pf::set_cursor_visible(false);
    pf::set_mouse_present(false);
    pf::display_close();
}

void draw_title(const char* file16, const char* file256) {
    // Set before the picture is read, so the title colours apply even if read_pcx fails; the
    // palette then stays as it was.
    title_up = 1;
    std::uint8_t palette[256][3];
    if (!pf::read_pcx(n_colours == 16 ? file16 : file256, 0, 0, palette)) return;
    std::memcpy(pf::frame.palette, palette, sizeof palette);
    pf::present_now();
}

// Takes device pixels, corners in either order and both included: x from 10 to 19 saves 10
// columns. An area reaching off the frame returns 0 and keeps the earlier save.
int save_screen_image(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 < 0 || y1 < 0 || x2 >= pf::FRAME_WIDTH || y2 >= pf::FRAME_HEIGHT) return 0;
    saved_w = x2 - x1 + 1;
    saved_h = y2 - y1 + 1;
    for (int r = 0; r < saved_h; ++r) std::memcpy(saved_area[r], &pf::frame.pixels[y1 + r][x1], saved_w);
    return 1;
}

// The area may go back to another place; pixels that fall off the frame are skipped. The saved
// copy stays, so it can be restored again.
int restore_screen_image(int x, int y) {
    if (saved_w == 0) return 0;
    for (int r = 0; r < saved_h; ++r) {
        const int fy = y + r;
        if (fy < 0 || fy >= pf::FRAME_HEIGHT) continue;
        for (int c = 0; c < saved_w; ++c) {
            const int fx = x + c;
            // Written straight into the frame, so the XOR mode has no effect here.
            if (fx >= 0 && fx < pf::FRAME_WIDTH) pf::frame.pixels[fy][fx] = saved_area[r][c];
        }
    }
    return 1;
}

void wipe_screen() { pf::clear_frame(0); }
void fix_colour(int colour) { kit_colour = colour; }
void fix_text_colour(int colour) { kit_colour = colour; }
void fix_fill(int colour) { fill_colour = colour; }
// Stays in force for later drawing until clear_xor. Drawing the same shape twice by XOR brings the
// old pixels back.
void set_xor() { pf::set_write_mode(pf::WriteMode::xor_); }
void clear_xor() { pf::set_write_mode(pf::WriteMode::replace); }

void draw_line(int x1, int y1, int x2, int y2, int colour) { draw_wline(x1, y1, x2, y2, colour, 0xFFFF); }

// 0xCCCC is 1100 repeated four times, a line of two pixels on and two off.
void draw_xline(int x1, int y1, int x2, int y2, int colour) { draw_wline(x1, y1, x2, y2, colour, 0xCCCC); }

// The y values are converted here and not in draw_line or draw_xline; doing it there too would
// convert them twice.
void draw_wline(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
    kit_colour = colour;
    pf::draw_line(x1, convert_y(y1), x2, convert_y(y2), colour, pattern);
}

void draw_rectangle(int x1, int y1, int x2, int y2, int colour) {
    kit_colour = colour;
    pf::fill_rect(x1, convert_y(y1), x2, convert_y(y2), colour);
}

void draw_rect_outline(int x1, int y1, int x2, int y2, int colour) {
    kit_colour = colour;
    pf::rect_outline(x1, convert_y(y1), x2, convert_y(y2), colour);
}

// The outline comes second, or the fill would paint over it, since both use the same corners.
void draw_box_outline(int x1, int y1, int x2, int y2, int fill, int outline) {
    draw_rectangle(x1, y1, x2, y2, fill);
    draw_rect_outline(x1, y1, x2, y2, outline);
}

void draw_box(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int colour) {
    const pf::Point p[4] = {{x1, convert_y(y1)}, {x2, convert_y(y2)}, {x3, convert_y(y3)}, {x4, convert_y(y4)}};
    fill_points(p, 4, colour);
}

void draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour) {
    const pf::Point p[3] = {{x1, convert_y(y1)}, {x2, convert_y(y2)}, {x3, convert_y(y3)}};
    fill_points(p, 3, colour);
}

void draw_octagon(const int points[16], int colour) {
    pf::Point p[8];
    // The points are x, y pairs already in device pixels, so convert_y is left out: points[6] and
    // points[7] are the fourth corner.
    for (int i = 0; i < 8; ++i) p[i] = {points[2 * i], points[2 * i + 1]};
    fill_points(p, 8, colour);
}

void draw_circle(int style, int x, int y, int r, int colour) { draw_ellipse(style, x, y, r, r, colour); }

void draw_ellipse(int style, int x, int y, int rx, int ry, int colour) {
    kit_colour = colour;
    pf::draw_ellipse(x, convert_y(y), rx, ry, colour, style == ELLIPSE_FILLED);
}


// Uses the colour of the last fix_fill, not that of the last shape.
void flood_fill(int x, int y, int border) { pf::flood_fill(x, convert_y(y), fill_colour, border); }

// The outermost pixels do not count: at 640 by 480 x runs from 1 to 638 and y from 1 to 478.
int valid_cords(int x, int y) {
    return (x > 0 && x < screen_width[gmode] - 1 && y > 0 && y < screen_height[gmode] - 1) ? 1 : 0;
}


void draw_star(int x, int y, int s, int a, int b, int colour) {
    // Multiplies before dividing, since s / 8 alone would be 0 for a small star: s = 4 and k = 3
    // give 12 / 8 = 1.
    auto part = [s](int k) { return s * k / 8; };
    // The corner offsets are eighths of s, shifted by a and b. With s = 16 and both 0 they are A
    // 4, B 6, K 8, D 10, E 12, F 14 and G 2.
    const int A = part(b + 2), B = part(a + 3), K = part(4 - b), D = part(a + 5), E = part(b + 6),
              F = part(a + 7), G = part(a - b + 1);
    const int xy[10][2] = {{x - s, y - G}, {x - A, y + G}, {x - B, y + F}, {x + G, y + B}, {x + E, y + D},
                           {x + B, y},     {x + F, y - K}, {x + G, y - B}, {x - A, y - s}, {x - A, y - A}};
    pf::Point p[10];
    for (int i = 0; i < 10; ++i) p[i] = {xy[i][0], convert_y(xy[i][1])};
    fill_points(p, 10, colour);
}

void draw_arc(int x, int y, int r, int a1, int a2, int colour) {
    kit_colour = colour;
    pf::draw_arc(x, convert_y(y), r, a1, a2, colour);
}

void get_arc_ends(int x, int y, int r, int a1, int a2, int& x1, int& y1, int& x2, int& y2) {
    pf::arc_point(x, convert_y(y), r, a1, x1, y1);
    pf::arc_point(x, convert_y(y), r, a2, x2, y2);
    // arc_point gives device pixels; applying convert_y once more returns them to the callers'
    // system, which relies on it being its own inverse.
    y1 = convert_y(y1);
    y2 = convert_y(y2);
}

void draw_soft_ellipse(int x, int y, int rx, int ry, int colour, int pattern) {
    // Alternating 0xAA and 0x55 sets every second pixel as a checkerboard; 0x88 and 0x22 set two
    // pixels in eight. A pattern other than SOFT_QUARTER gives the half tone.
    static const std::uint8_t half[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    static const std::uint8_t quarter[8] = {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};
    kit_colour = colour;
    pf::fill_ellipse_pattern(x, convert_y(y), rx, ry, colour, pattern == SOFT_QUARTER ? quarter : half);
}

int gr_get_pixel(int x, int y) { return pf::get_pixel(x, y); }
void gr_put_pixel(int x, int y) { pf::put_pixel(x, y, kit_colour); }
void gr_set_color(int colour) { kit_colour = colour; }

void gr_move_to(int x, int y) {
    pen_x = x;
    pen_y = y;
}

// Leaves the current point at the end of the line, so repeated calls draw a connected path.
void gr_line_to(int x, int y) {
    pf::draw_line(pen_x, pen_y, x, y, kit_colour);
    gr_move_to(x, y);
}

// Rows and columns count from 1: in mode 2, row 2 and column 5 give x 32 and y 16.
void set_text_ptr(int row, int column) {
    text_x = char_width[gmode] * (column - 1);
    text_y = char_height[gmode] * (row - 1);
}

void draw_text(const char* text, int row, int column, int colour) {
    fix_text_colour(title_up ? 4 : colour);
    set_text_ptr(row, column);
    write_at_pointer(text, kit_colour);
}

// Places text by pixel instead of by cell, and keeps its colour even while the title is up.
void draw_gtext(const char* text, int x, int y, int colour) {
    fix_text_colour(colour);
    text_x = x;
    text_y = convert_y(y);
    write_at_pointer(text, kit_colour);
}

// Changes the font only; set_text_ptr goes on using the cell sizes of gmode.
void set_small_chars() { pf::set_font(pf::FontSize::small); }
void set_large_chars() { pf::set_font(pf::FontSize::large); }

void clear_text(int n, int row, int column) {
    // The kit's rectangle takes both corners, so the paint reaches the first
    // pixel of the next cell (clipped at the screen edge).
    const int x1 = char_width[gmode] * (column - 1);
    const int top = char_height[gmode] * (row - 1);
    // Fills through the platform directly, so kit_colour survives and text written next keeps its
    // colour.
    pf::fill_rect(x1, top, x1 + char_width[gmode] * n, top + char_height[gmode] - 1, 10);
}

// 80 cells of 8 pixels are the full 640.
void clear_line(int row) { clear_text(80, row, 1); }

void draw_paper(int h, int colour) {
    if (title_up) colour = 11;
    const int right = screen_width[gmode] - 1;
    // Each step paints the panel from height 1 up under a black top edge.
    // Below the last step's edge the panel is already painted, so only the
    // two new rows need the colour. By XOR every repaint shows, so there the
    // whole panel is painted at each step.
    const bool whole = pf::write_mode() == pf::WriteMode::xor_;
    // The height grows by 2, so an odd h ends one short. With h = 60 in mode 2 there are 31 steps
    // of 5 ms, about 155 ms.
    for (int i = 0; i <= h; i += 2)
        for (int k = 0; k < scroll_delay[gmode]; ++k) {
            draw_line(1, i, right, i, 0);
            if (whole || i == 0)
                draw_rectangle(1, 1, right, i - 1, colour);
            else if (k == 0)
                draw_rectangle(1, i > 2 ? i - 2 : 1, right, i - 1, colour);
            // The panel rises two lines at a time, slowly enough to be seen.
            pf::delay_ms(5);
        }
}

void show_paper(int h) { draw_paper(h, 10); }

void note_bar(const char* text, int text_colour, int bar_colour) {
    draw_paper(note_size[gmode], bar_colour);
    // Set after the panel, because draw_paper leaves the colour of its own last shape in
    // kit_colour.
    fix_text_colour(title_up ? 4 : text_colour);
    set_text_ptr(note_row[gmode], 40);
    pf::draw_string(text_x, text_y, text, kit_colour, true);
    pf::echo_line(text);
    pf::present();
}

// Writes in the current kit_colour, so the text colour has to be set after show_paper and before
// this call. The length is kept in prompt_len.
void text_header(const char* text) {
    set_text_ptr(text_row[gmode], text_col[gmode]);
    write_at_pointer(text, kit_colour);
    prompt_len = static_cast<i16>(std::strlen(text));
}

void out_char(int position, char ch) {
    i16 column = 0, row = 0;
    // let_psn turns the position into a row and column; the text pointer then stands one character
    // further on.
    let_psn(&column, &row, static_cast<i16>(position));
    set_text_ptr(row, column);
    const char one[2] = {ch, 0};
    write_at_pointer(one, kit_colour);
}

}  // namespace tarvik
