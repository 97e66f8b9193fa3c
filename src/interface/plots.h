// The Bridge Plot and the Radar Plot: close-range plots round the flagship
// with the land, the sector grid, every ship and air section it sees, and a
// list of them by nation on each side.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int SIGHT_LIST_SIZE = 142;
inline constexpr int SHIP_MENU_SLOTS = 19;  // list rows a page
inline constexpr int CHART_CENTRE_X = 317, CHART_CENTRE_Y = 267;
inline constexpr int RING_CENTRE_X = 319, RING_CENTRE_Y = 269;

// The sighting lists by nation: unit, kind (0 warship, 1 air section); those
// seen by eye come first, then those seen on radar only.
extern u8 sight_list[2][SIGHT_LIST_SIZE];
extern u8 types_list[2][SIGHT_LIST_SIZE];
extern u16 total_in_view[2];
extern u16 total_in_sight[2];
extern u16 n_nme_air;  // planes of enemy sections seen by eye or radar

// The plot shown: symbol centres, list pages and pointer lines.
extern i16 ship_centre_x[2][SIGHT_LIST_SIZE];
extern i16 ship_centre_y[2][SIGHT_LIST_SIZE];
extern u16 active_ship_menu[2];
extern u16 chart_menu_size[2];
extern u16 active_next_page[2];
extern u16 active_last_page[2];
extern u8 active_lines[2][SHIP_MENU_SLOTS];
extern i16 csq_size, total_view, chart_base_x, chart_base_y;

extern const char* const radar_type[11];

void create_sighting_lists(int ship);
void draw_chart(int ship, int radar);
void draw_tracks(int ship, int radar);
void draw_chart_land(int x, int y, int radar);
void draw_chart_sectors(int x, int y);
void draw_coast_line(int piece, int px, int py, int radar, int colour);
void draw_blip(int px, int py, int heading);
void draw_tiny_blip(int px, int py, int heading);
void draw_a_track(int px, int py, int heading, int colour1, int colour2);
void draw_a_plane(int px, int py, int heading);
void draw_a_wake(int px, int py, int exit, int entry);
void activate_ship_menu(int side);
void draw_chart_page_flips(int side, int next, int previous);
// Toggles the pointer line of list row bar - 2.
void click_on_chart_ship(int side, int bar);
void clear_active_lines();
// flip 0 "Page ->", 1 "<- Page".
void click_on_chart_scan(int side, int flip);
int test_click_on_chart(int x, int y);
void click_on_chart(int x, int y);
void get_sector(int x, int y, int& sx, int& sy);
// At most 19 characters.
void name_ns(int sy, char* text);
void name_ew(int sx, char* text);
void draw_shaded_box(int x1, int y1, int x2, int y2, int colour, int step, int outline);

}  // namespace tarvik
