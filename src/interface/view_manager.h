// Caption band and view manager: the four captions above the message panel,
// which display is shown, and what lies under the Signal Book.
#pragma once
#include "core/records.h"

namespace tarvik {

// SHOWN while the display is shown, 0 when not; at most one is shown.
inline constexpr i16 SHOWN = 2;
extern i16 signal_book_flag;
extern i16 tactical_map_flag;
extern i16 radar_plot_flag;
extern i16 chart_table_flag;  // the Bridge Plot
// What the Signal Book was opened over: 1 the look view, 2 the Bridge Plot,
// 3 the Tactical Map, 4 the Radar Plot.
extern i16 under_layer;
// 1 when the flagship of this turn has a working radar.
extern i16 radar_working;

enum : int { UNDER_LOOK = 1, UNDER_BRIDGE = 2, UNDER_MAP = 3, UNDER_RADAR = 4 };

void init_tops();
void draw_tops_box();
// Each caption bright when its argument is 1; the Radar also needs radar_working.
void draw_all_tops(int book, int map, int radar, int plot);
void set_all_invisible();

// 1 when the point (y up) is in that caption's click area.
int signal_book_activated(int x, int y);
int tactical_map_activated(int x, int y);
int radar_activated(int x, int y);
int chart_table_activated(int x, int y);

int within_book_face(int x, int y);
int within_chart(int x, int y);
int within_plot(int x, int y);

// 0 while a plot or the map is shown.
int screen_clear();
int active_radar(int ship);
// Closes the shown display and brings back the one under it.
void test_close_signal_book();

}  // namespace tarvik
