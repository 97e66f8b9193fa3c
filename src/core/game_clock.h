// The game clock, the battle's date and lighting times, and the clock
// predicates every commander asks ("is it night?").
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 clock_hours;    // hours since 00:00 of the first day; runs past 24
extern i16 clock_mins;     // 0..54 in steps of 6 during play
extern i16 start_battle;   // start hour from the scenario
extern i16 start_mins;     // start minute from the scenario
extern i16 end_of_battle;  // end hour
extern i16 battle_over;    // set at the end hour (or by a quit)
// Lighting times: 0 night ends, 1 full daylight begins, 2 full daylight
// ends, 3 night begins.
extern u8 daylight_hours[4];
extern u8 daylight_mins[4];
extern i16 b_year, b_month, b_day;  // date of the battle's first day

// Six minutes on; the end hour ends the battle, else saves when due.
void up_clock();
// The clock part of up_clock: 1 when the game is to be saved now.
int advance_clock();
// The hour of the day.
i16 the_hour();
int night_time();
int twilight();
int flying_time();
// Minutes from (h2, m2) to (h1, m1); negative when (h1, m1) is earlier.
i16 time_difference(i16 h1, i16 m1, i16 h2, i16 m2);

}  // namespace tarvik
