#include "core/screen/screen.h"

#include <cstdio>
#include <cstdlib>

namespace tarvik {

i16 gmode = 2;
i16 n_colours = 256;
i16 title_up = 0;
i16 prompt_len = 0;

const i16 screen_width[3] = {320, 640, 640};
const i16 screen_height[3] = {200, 350, 480};
const i16 char_width[3] = {8, 8, 8};
const i16 char_height[3] = {8, 14, 16};
const i16 max_text[3] = {183, 240, 240};
const i16 line_len[3] = {38, 76, 76};
const i16 text_rows[3] = {25, 25, 30};
const i16 key_col[3] = {36, 75, 75};
const i16 key_row[3] = {25, 24, 30};
const i16 paper_size[3] = {51, 58, 60};
const i16 note_size[3] = {11, 20, 24};
const i16 scroll_delay[3] = {3, 2, 1};
const i16 text_row[3] = {20, 22, 28};
const i16 text_col[3] = {2, 3, 3};
const i16 note_row[3] = {25, 25, 30};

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

// TODO: not built yet — every function below.
void init_graphics() {}
void fatal_error(int code) {
    std::printf("Tarvik: fatal initialisation error %d \n", code);
    std::exit(1);
}
void init_colours() { title_up = 0; }
void close_stuff() {}
void draw_title(const char*, const char*) { title_up = 1; }
int save_screen_image(int, int, int, int) { return 0; }
int restore_screen_image(int, int) { return 0; }
void wipe_screen() {}
void fix_colour(int) {}
void fix_text_colour(int) {}
void fix_fill(int) {}
void set_xor() {}
void clear_xor() {}
void draw_line(int, int, int, int, int) {}
void draw_xline(int, int, int, int, int) {}
void draw_wline(int, int, int, int, int, std::uint16_t) {}
void draw_rectangle(int, int, int, int, int) {}
void draw_rect_outline(int, int, int, int, int) {}
void draw_box_outline(int, int, int, int, int, int) {}
void draw_box(int, int, int, int, int, int, int, int, int) {}
void draw_triangle(int, int, int, int, int, int, int) {}
void draw_octagon(const int[16], int) {}
void draw_circle(int, int, int, int, int) {}
void draw_ellipse(int, int, int, int, int, int) {}
void draw_point(int, int, int) {}
int get_point(int, int) { return 0; }
void flood_fill(int, int, int) {}
int valid_cords(int x, int y) {
    return (x > 0 && x < screen_width[gmode] - 1 && y > 0 && y < screen_height[gmode] - 1) ? 1 : 0;
}
int convert_y(int y) { return screen_height[gmode] - y - 1; }
void draw_star(int, int, int, int, int, int) {}
void draw_arc(int, int, int, int, int, int) {}
void get_arc_ends(int x, int y, int, int, int, int& x1, int& y1, int& x2, int& y2) {
    x1 = x2 = x;
    y1 = y2 = y;
}
void draw_soft_ellipse(int, int, int, int, int, int) {}
int gr_get_pixel(int, int) { return 0; }
void gr_put_pixel(int, int) {}
void gr_set_color(int) {}
void gr_move_to(int, int) {}
void gr_line_to(int, int) {}
void set_text_ptr(int, int) {}
void draw_text(const char*, int, int, int) {}
void draw_gtext(const char*, int, int, int) {}
void set_small_chars() {}
void set_large_chars() {}
void clear_text(int, int, int) {}
void clear_line(int) {}
void draw_paper(int, int) {}
void show_paper(int) {}
void note_bar(const char*, int, int) {}
void text_header(const char*) {}
void out_char(int, char) {}

}  // namespace tarvik
