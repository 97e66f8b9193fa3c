/*
 * Lets wind and visibility drift by die rolls and decides who can be seen in the result.
 * init_weather copies the scenario's values into the current ones, so those must be set first.
 * Each set_weather call then moves the wind, shifts visibility with the daylight and limits it.
 * The sighting tests read that visibility, and visible works out the daylight phase afresh.
 */
#include "core/weather.h"

#include "command/submarine.h"
#include "core/game_clock.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"

namespace tarvik {

i16 wind_direction;
i16 prevailing_wind;
i16 wind_strength;
i16 normal_strength;
i16 visibility;
i16 normal_visibility;
i16 last_visible = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(wind_direction), TARVIK_STATE(prevailing_wind),
                                     TARVIK_STATE(wind_strength), TARVIK_STATE(normal_strength),
                                     TARVIK_STATE(visibility), TARVIK_STATE(normal_visibility),
                                     TARVIK_STATE(last_visible)};
extern constinit const StateList weather_state = state_list("weather", state_items);

const i8 small_change[6] = {10, -1, 10, 0, +1, 0};
// The entries sum to zero, so these rolls favour neither clearer nor thicker weather.
const i8 large_change[10] = {+2, 0, +1, 0, +3, 0, -1, -2, -3, 0};
const u8 sighting_distance[3][3] = {{8, 12, 14}, {10, 14, 16}, {12, 16, 17}};

// Lies outside the real steps of -1, 0 and +1, so it cannot be mistaken for one.
static constexpr i8 TOWARD_NORMAL = 10;

// Limits of the visibility in each daylight phase.
static const i16 least_visibility[3] = {3, 6, 8};
static const i16 most_visibility[3] = {7, 12, 17};

void init_weather() {
    wind_direction = prevailing_wind;
    wind_strength = normal_strength;
    visibility = normal_visibility;
}

static int daylight_phase() {
    if (night_time()) return NIGHT;
    if (twilight()) return TWILIGHT;
    return DAYLIGHT;
}

static void change_wind_direction() {
    if (die_roll(6) < 5) return;
    int change = small_change[die_roll(6) - 1];
    int dir = wind_direction;
    if (change == TOWARD_NORMAL) {
        // The short way round toward the prevailing wind.
        int d = wind_direction - prevailing_wind;
        // With the wind at 7 and prevailing at 1, d is 6, so dir rises to 8 and wraps to 0. Exact
        // opposites step down; d of 0 stays put.
        if ((d >= 1 && d <= 4) || d <= -4)
            dir--;
        else if ((d >= -3 && d <= -1) || d >= 5)
            dir++;
    } else {
        dir += change;
    }
    // The remainder of a negative number is negative in C++, so -1 needs the added 8 to become 7.
    wind_direction = static_cast<i16>(((dir % 8) + 8) % 8);
}

static void change_wind_strength() {
    if (die_roll(6) < 4) return;
    int change = small_change[die_roll(6) - 1];
    if (change == TOWARD_NORMAL) {
        if (wind_strength < normal_strength) wind_strength++;
        // A step up reaches normal_strength at most, so this line never undoes it.
        if (wind_strength > normal_strength) wind_strength--;
        return;
    }
    int s = wind_strength + change;
    wind_strength = static_cast<i16>(s < 1 ? 1 : s > 9 ? 9 : s);
}

void set_weather() {
    change_wind_direction();
    change_wind_strength();
    // Dusk and nightfall take visibility away, dawn and full day give it back;
    // a jump straight between night and day adjusts nothing.
    int phase = daylight_phase();
    // These tests need the previous phase, so last_visible is updated after them. A daylight
    // visibility of 14 drops to 9 at dusk.
    if (phase == NIGHT && last_visible == TWILIGHT) visibility -= 5;
    if (phase == TWILIGHT && last_visible == DAYLIGHT) visibility -= 5;
    if (phase == TWILIGHT && last_visible == NIGHT) visibility += 5;
    if (phase == DAYLIGHT && last_visible == TWILIGHT) visibility += 5;
    last_visible = static_cast<i16>(phase);
    if (die_roll(6) >= 5) visibility += large_change[die_roll(10) - 1];
    // The limits come last, so no roll or phase change can leave visibility outside them.
    if (visibility < least_visibility[phase]) visibility = least_visibility[phase];
    if (visibility > most_visibility[phase]) visibility = most_visibility[phase];
}

int visible_range() { return 2 * visibility; }

int radar_range() { return 80; }

// A submarine is as hard to see, and sees as little, as the smallest ship.
static int sighting_category(int ship) {
    return get_type(ship) == Submarine ? 0 : get_disp_category(ship);
}

int visible(int observer, int target) {
    if (observer < 0 || observer >= MAX_WARSHIPS || target < 0 || target >= MAX_WARSHIPS) return 0;
    u8 status = warship[target].status;
    if (status != AFLOAT && status != AGROUND && status != SINKING && status != WRECK) return 0;
    if (submerged_sub(target)) return 0;
    int r = get_range(observer, target);
    if (r > visible_range()) return 0;
    // Visibility caps the range first, then size decides: categories 0 and 2 give 14 squares at
    // night, 21 at twilight and 28 by day.
    int s = sighting_distance[sighting_category(observer)][sighting_category(target)];
    int phase = daylight_phase();
    if (phase == TWILIGHT) s = 3 * s / 2;
    if (phase == DAYLIGHT) s = 2 * s;
    return r <= s;
}

int visible_signals(int a, int b) { return get_range(a, b) <= visibility / 2; }

int visible_ship(int observer, int x, int y, int target) {
    if (!still_afloat(target)) return 0;
    // Without an observing ship the point x, y is used, and the target's size plays no part.
    if (observer == NONE)
        return diagonal_distance(x, y, warship[target].x, warship[target].y) <= visible_range();
    return visible(observer, target);
}

}  // namespace tarvik
