#include "core/game_clock.h"

#include "core/game.h"
#include "core/state_list.h"
#include "core/text/savegame.h"

namespace tarvik {

i16 clock_hours;
i16 clock_mins;
i16 start_battle;
i16 start_mins;
i16 end_of_battle;
i16 battle_over;
u8 daylight_hours[4];
u8 daylight_mins[4];
i16 b_year, b_month, b_day;

constexpr StateItem state_items[] = {TARVIK_STATE(clock_hours), TARVIK_STATE(clock_mins), TARVIK_STATE(start_battle),
                                     TARVIK_STATE(start_mins), TARVIK_STATE(end_of_battle), TARVIK_STATE(battle_over),
                                     TARVIK_STATE(daylight_hours), TARVIK_STATE(daylight_mins), TARVIK_STATE(b_year),
                                     TARVIK_STATE(b_month), TARVIK_STATE(b_day)};
extern constinit const StateList game_clock_state = state_list("game_clock", state_items);

int advance_clock() {
    clock_mins += 6;
    // Carry on ">=" so that an odd minute can never skip the turn of the hour.
    if (clock_mins >= 60) {
        clock_mins -= 60;
        clock_hours += 1;
    }
    if (clock_hours >= end_of_battle) {
        battle_over = 1;  // no save in the last round, even if asked for
        return 0;
    }
    if (clock_mins % 30 == 0 && auto_save != 0) save_flag = 1;
    return save_flag != 0;
}

void up_clock() {
    if (advance_clock()) {
        save_game();
        save_flag = 0;
    }
}

i16 the_hour() { return static_cast<i16>(clock_hours % 24); }

// -1, 0 or 1 as the clock is before, at or after lighting time t;
// hours first, minutes only when the hours are equal.
static int compare_lighting(int t) {
    const int h = the_hour();
    if (h != daylight_hours[t]) return h < daylight_hours[t] ? -1 : 1;
    if (clock_mins != daylight_mins[t]) return clock_mins < daylight_mins[t] ? -1 : 1;
    return 0;
}

int night_time() { return (compare_lighting(0) < 0 || compare_lighting(3) > 0) ? 1 : 0; }

int twilight() {
    if (night_time()) return 0;
    return (compare_lighting(1) < 0 || compare_lighting(2) > 0) ? 1 : 0;
}

int flying_time() { return (compare_lighting(0) >= 0 && compare_lighting(2) <= 0) ? 1 : 0; }

i16 time_difference(i16 h1, i16 m1, i16 h2, i16 m2) {
    return static_cast<i16>((h1 - h2) * 60 + m1 - m2);
}

}  // namespace tarvik
