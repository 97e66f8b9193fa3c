// The background of every look view: the sky above the horizon in bands by
// daylight, with stars at night and clouds by day and twilight; the sea below
// it in bands with white flecks. Also two questions the battle effects ask
// about the sea.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int SHADE_DAY = 0, SHADE_TWILIGHT = 1, SHADE_NIGHT = 2;
// Per shade row: band count, first colour, then each band's height in
// percent of the area (the last band always runs to the top).
extern const i16 sky_shade[3][9];
extern const i16 sea_shade[3][11];

// 0 day, 1 twilight, 2 night.
int shade_row();
void draw_sky(int x1, int y1, int x2, int y2);
void draw_sea(int x1, int y1, int x2, int y2);
void draw_cloud(int size, int x_start, int y, int x_end);
// The one sea colour of the 16-colour display.
int get_16_colour_sea();
// 1 when the pixel at (x, y) has a sea colour of the present daylight.
int any_sea_colour(int x, int y);
// 1 when (x, y) lies inside the sea area of the current view.
int within_sea_area(int x, int y);
// 1..n.
int graphic_random(int n);

}  // namespace tarvik
