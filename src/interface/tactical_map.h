// The Tactical Map: the whole sea at a small scale with the land, the sector
// reports the force holds, the ranges round the flagship and its search legs;
// a click names a sector and pages through its reports.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int PLOT_BASE_X = 20;
inline constexpr int PLOT_BASE_Y = 88;
inline constexpr int PLOT_SIZE = 370;
inline constexpr int PS_SIZE = 7;  // pixels a sector
inline constexpr int NM_100 = 35;
inline constexpr int NM_500 = 175;
inline constexpr int MAX_SREP_PAGES = 20;

extern u8 srep_list[MAX_SREP_PAGES];  // the clicked sector's reports, in list order
extern i16 n_sreps;
extern i16 srep_displayed;  // the page shown, 255 none
extern i16 last_sx, last_sy;          // the sector whose name is shown
extern i16 tactical_sx, tactical_sy;  // the sector last chosen

void draw_plot(int ship);
void draw_plot_board(int ship);
void get_plot_centre(int sx, int sy, int& px, int& py);
int test_click_on_plot(int x, int y);
// Names the sector under the point; set 1 also records it; ship not 255
// shows the reports its force holds there.
void click_on_plot(int x, int y, int set, int ship);
// The name of a sector, at most 19 characters.
void name_sector(int sx, int sy, char* text);
void show_reports(int ship, int sx, int sy);
void display_srep(int r);
void show_report_time(int hour, int minute);
// The call sign of an air section, at most 19 characters.
void get_section_name(char* text, int section);
// The buttons under a sector report: "Page ->", "Discard", "<- Page".
enum : int { PLOT_NEXT = 0, PLOT_DISCARD = 1, PLOT_PREVIOUS = 2 };
void click_on_plot_flips(int part, int ship);
// Unlinks a sector report from the force's list and frees it; a report
// the list does not hold is left alone.
void delete_sector_report(int t, int r);
void draw_plot_flips(int next, int discard, int previous);
// A midpoint circle, every k-th point of its run only (1 solid), drawn only
// inside the rectangle x1..x2, y1..y2.
void clipped_circle(int x, int y, int r, int every, int colour, int x1, int y1, int x2, int y2);
// Rings of radius first, first + step ... up to last, clipped to the map.
void draw_concentrix(int x, int y, int first, int last, int step, int colour);

}  // namespace tarvik
