#include "core/game_clock.h"

namespace tarvik {

// TODO: not built yet (minimal bodies for the weather)

i16 clock_hours;
i16 clock_mins;
u8 daylight_hours[4];
u8 daylight_mins[4];

i16 the_hour() { return static_cast<i16>(clock_hours % 24); }  // TODO: not built yet

static int compare_lighting(int t) {
    if (the_hour() != daylight_hours[t]) return the_hour() < daylight_hours[t] ? -1 : 1;
    if (clock_mins != daylight_mins[t]) return clock_mins < daylight_mins[t] ? -1 : 1;
    return 0;
}

int night_time() { return compare_lighting(0) < 0 || compare_lighting(3) > 0; }  // TODO: not built yet

int twilight() {  // TODO: not built yet
    return !night_time() && (compare_lighting(1) < 0 || compare_lighting(2) > 0);
}

}  // namespace tarvik
