// The compass rose in the upper left corner of the look view and the clock
// with its Roman numerals in the upper right.
#pragma once
#include "core/records.h"

namespace tarvik {

extern const char compass_points[8][3];  // "W", "NW", "N" ... by direction
extern const char strength_text[10][2];  // "0" ... "9" by wind strength
// Numeral positions for hours 1..12 (entry 0 unused), in units of the
// clock's scale, from its centre.
extern const i16 clock_points[13][2];
// Minute hand tips for minutes 0, 6 ... 54.
extern const i16 minute_points[10][2];
// Strokes of each hour's numeral: 1 (I), 5 (V) or 10 (X), 0 after the last.
extern const u8 roman_tab[13][4];

inline constexpr int CLOCK_X = 600, CLOCK_Y = 440, CLOCK_RADIUS = 32;

void sky_compass();
void draw_clock();
// One stroke group at (x, y) (its bottom left); x moves past it.
void draw_roman_numeral(int kind, int& x, int y, int colour);

}  // namespace tarvik
