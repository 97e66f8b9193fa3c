// The game clock and its lighting predicates.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 clock_hours;
extern i16 clock_mins;
extern u8 daylight_hours[4];
extern u8 daylight_mins[4];

i16 the_hour();
int night_time();
int twilight();

}  // namespace tarvik
