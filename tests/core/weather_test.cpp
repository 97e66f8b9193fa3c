/*
 * Checks the weather step and the sighting rules against global game state that the tests set
 * directly. The weather-step tests fix the clock and daylight hours, queue exact dice, call
 * set_weather once and compare the result; one long run uses seeded dice instead and checks only
 * limits. Dice are used in a fixed order, wind direction, wind strength, then visibility, so a
 * queue must follow it. The sighting tests place ships at known distances and query the visible
 * functions. Because the state is global, it is reset before a test sets anything.
 */
#include "core/weather.h"

#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/squares.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Night ends 05:00, full day 06:00 to 18:00, night from 19:00.
void set_lighting() {
    const u8 hours[4] = {5, 6, 18, 19};
    for (int i = 0; i < 4; i++) {
        daylight_hours[i] = hours[i];
        daylight_mins[i] = 0;
    }
}

void set_clock(int hours, int mins) {
    clock_hours = static_cast<i16>(hours);
    clock_mins = static_cast<i16>(mins);
}

// Filled by position with plain ints, so two swapped values still compile and quietly set up a
// different case.
struct Weather {
    int dir, prevailing, strength, normal, vis, normal_vis, last;
};

void set_up(const Weather& w) {
    // The reset comes first so that it cannot undo the values set after it.
    reset_world();
    set_lighting();
    // Noon is a default; a test that needs another hour must call set_clock after set_up.
    set_clock(12, 0);
    wind_direction = static_cast<i16>(w.dir);
    prevailing_wind = static_cast<i16>(w.prevailing);
    wind_strength = static_cast<i16>(w.strength);
    normal_strength = static_cast<i16>(w.normal);
    visibility = static_cast<i16>(w.vis);
    normal_visibility = static_cast<i16>(w.normal_vis);
    last_visible = static_cast<i16>(w.last);
}

TEST(Weather, InitTakesTheScenarioValues) {
    set_up({0, 3, 0, 6, 0, 11, 0});
    init_weather();
    EXPECT_EQ(wind_direction, 3);
    EXPECT_EQ(wind_strength, 6);
    EXPECT_EQ(visibility, 11);
}

TEST(Weather, WindDirectionTurnsTheShortWayToThePrevailingWind) {
    // A first die of 4 leaves the wind alone and uses no second die; 5 or 6 leads to a second,
    // where 1 or 3 steps toward the prevailing wind, 2 steps down, 5 steps up and 4 changes
    // nothing. The d in the notes is dir minus prevailing. From 0 toward 5 is five steps up but
    // three down, so the wind goes to 7.
    const struct {
        int dir, prevailing;
        // The list does not own its numbers. They live as long as the table because it is
        // brace-initialised here, so don't copy a list into anything that outlives it.
        std::initializer_list<int> rolls;
        int expected;
    } cases[] = {
        {0, 4, {5, 1}, 7},  // d = -4: counter-clockwise
        {0, 5, {6, 3}, 7},  // d = -5: clockwise across West
        {3, 1, {5, 1}, 2},  // d = 2
        {1, 3, {5, 1}, 2},  // d = -2
        {7, 0, {5, 1}, 0},  // d = 7: clockwise through the wrap
        {2, 2, {5, 1}, 2},  // already there
        {0, 4, {6, 2}, 7},  // -1 wraps to Southwest
        {7, 4, {5, 5}, 0},  // +1 wraps to West
        {3, 4, {5, 4}, 3},  // a change of 0
        {3, 0, {4}, 3},     // no change rolled
    };
    for (const auto& c : cases) {
        set_up({c.dir, c.prevailing, 5, 5, 10, 10, 2});
        queue_dice(c.rolls);
        queue_dice({1, 1});  // strength and visibility unchanged
        set_weather();
        EXPECT_EQ(wind_direction, c.expected) << c.dir << " toward " << c.prevailing;
        // An empty queue shows that no expected roll was skipped, which the wind value alone could
        // hide.
        EXPECT_EQ(dice_left(), 0);
    }
}

TEST(Weather, WindStrengthStaysOneToNineExceptByStepsTowardNormal) {
    // A second die of 1 or 3 steps toward normal and may leave the 1 to 9 band, so 9 toward 10
    // gives 10. Other second dice are held to the band even when they add nothing: 10 with a 4
    // falls to 9.
    const struct {
        int strength, normal;
        std::initializer_list<int> rolls;
        int expected;
    } cases[] = {
        {9, 9, {4, 5}, 9}, {1, 1, {6, 2}, 1},  {9, 10, {5, 1}, 10}, {5, 3, {4, 3}, 4},
        {3, 3, {4, 1}, 3}, {0, 0, {4, 5}, 1},  {10, 10, {4, 4}, 9}, {5, 5, {3}, 5},
    };
    for (const auto& c : cases) {
        set_up({2, 2, c.strength, c.normal, 10, 10, 2});
        queue_dice({1});
        queue_dice(c.rolls);
        queue_dice({1});
        set_weather();
        EXPECT_EQ(wind_strength, c.expected) << c.strength << " normal " << c.normal;
        EXPECT_EQ(dice_left(), 0);
    }
}

TEST(Weather, VisibilityFollowsTheDaylight) {
    // The phase shift comes before the dice and the new phase's limits come last: 15 at dusk drops
    // to 10, rises to 13 and is held at 12.
    const struct {
        int hour, mins, vis, last;
        std::initializer_list<int> rolls;  // visibility dice only
        int expected, phase;
    } cases[] = {
        {18, 30, 15, DAYLIGHT, {1}, 10, TWILIGHT},     // dusk: -5
        {19, 30, 10, TWILIGHT, {1}, 5, NIGHT},         // nightfall: -5 more
        {5, 30, 5, NIGHT, {1}, 10, TWILIGHT},          // dawn: +5
        {6, 30, 10, TWILIGHT, {1}, 15, DAYLIGHT},      // full day: +5
        {12, 0, 5, NIGHT, {1}, 8, DAYLIGHT},           // night straight to day: only the limits
        {2, 0, 15, DAYLIGHT, {1}, 7, NIGHT},           // day straight to night: only the limits
        {18, 30, 15, DAYLIGHT, {5, 5}, 12, TWILIGHT},  // -5, then +3, then the twilight limit
        {12, 0, 10, DAYLIGHT, {6, 8}, 8, DAYLIGHT},    // -2
        {12, 0, 9, DAYLIGHT, {6, 9}, 8, DAYLIGHT},     // -3 held at the day's least
        {3, 0, 3, NIGHT, {5, 9}, 3, NIGHT},            // night's least
    };
    for (const auto& c : cases) {
        set_up({2, 2, 5, 5, c.vis, 10, c.last});
        set_clock(c.hour, c.mins);
        queue_dice({1, 1});
        queue_dice(c.rolls);
        set_weather();
        EXPECT_EQ(visibility, c.expected) << c.hour << ":" << c.mins << " from " << c.vis;
        EXPECT_EQ(last_visible, c.phase);
        EXPECT_EQ(dice_left(), 0);
    }
}

TEST(Weather, ClearScenarioDayIsBroughtWithinTheDayLimits) {
    set_up({0, 0, 5, 5, 0, 25, 0});
    init_weather();
    queue_dice({1, 1, 1});
    set_weather();
    EXPECT_EQ(visibility, 17);
}

TEST(Weather, StaysWithinItsLimitsOverALongRun) {
    set_up({0, 0, 0, 0, 0, 25, 0});
    // Replaces the zero from set_up before init_weather copies it, so the run starts at strength
    // 10, the top of the range checked below.
    normal_strength = 10;
    init_weather();
    seed_dice(4242);
    set_clock(0, 0);
    // Indexed by last_visible: night, twilight, day.
    const i16 least[3] = {3, 6, 8}, most[3] = {7, 12, 17};
    for (int round = 0; round < 24 * 10 * 10; round++) {
        set_weather();
        // These must be ASSERTs placed ahead of the limit checks, since a bad phase would index
        // outside the arrays.
        ASSERT_GE(last_visible, 0);
        ASSERT_LE(last_visible, 2);
        ASSERT_GE(visibility, least[last_visible]) << "round " << round;
        ASSERT_LE(visibility, most[last_visible]) << "round " << round;
        ASSERT_GE(wind_direction, 0);
        ASSERT_LE(wind_direction, 7);
        ASSERT_GE(wind_strength, 0);
        ASSERT_LE(wind_strength, 10);
        clock_mins = static_cast<i16>(clock_mins + 6);
        if (clock_mins == 60) {
            clock_mins = 0;
            // Hours are not wrapped at 24, so ten days of six-minute rounds carry the clock up to
            // 240.
            clock_hours++;
        }
    }
    // Three first dice a round make 7200; anything above that comes from second dice, so changes
    // did happen.
    EXPECT_GT(dice_rolled(), 2400 * 3);
}

struct Sighting {
    const char* what;
    int hour;        // 12 day, 18:30 twilight, 22 night
    int vis;
    int observer;    // kind: 0 destroyer, 1 battleship, 2 submarine
    int target;
    int distance;    // squares along a row
    int expected;
};

TEST(Weather, SightingDependsOnSizesDaylightAndVisibility) {
    // Range is twice the visibility, cut further for smaller ships by day and in twilight. Two
    // destroyers at visibility 17 stop at 28 rather than 34, but at 12 the general limit of 24
    // rules, so 25 fails.
    const Sighting cases[] = {
        {"destroyers by day", 12, 17, 0, 0, 28, 1},
        {"destroyers by day, beyond", 12, 17, 0, 0, 29, 0},
        {"destroyers by day, beyond the visible range", 12, 12, 0, 0, 25, 0},
        {"destroyers at night", 22, 7, 0, 0, 14, 1},
        {"destroyers at night, beyond", 22, 7, 0, 0, 15, 0},
        {"destroyers in twilight", 18, 12, 0, 0, 21, 1},
        {"destroyers in twilight, beyond", 18, 12, 0, 0, 22, 0},
        {"battleship sees a boat by day", 12, 17, 1, 2, 24, 1},
        {"battleship misses a boat by day", 12, 17, 1, 2, 25, 0},
        {"destroyer sees a boat by day", 12, 17, 0, 2, 20, 1},
        {"destroyer misses a boat by day", 12, 17, 0, 2, 21, 0},
        {"boat sees a battleship by day", 12, 17, 2, 1, 28, 1},
        {"battleships by day", 12, 17, 1, 1, 34, 1},
        {"battleships at night", 22, 7, 1, 1, 14, 1},
        {"battleships at night, beyond", 22, 7, 1, 1, 15, 0},
    };
    for (const auto& c : cases) {
        reset_world();
        set_lighting();
        set_clock(c.hour, c.hour == 18 ? 30 : 0);
        visibility = static_cast<i16>(c.vis);
        Classes cl = add_standard_classes();
        const int kinds[3] = {cl.destroyer, cl.battleship, cl.submarine};
        // Boats first: they belong at the head of the warship table.
        int t = c.target == 2 ? add_ship(kinds[2], 1) : NONE;
        int o = add_ship(kinds[c.observer], 0);
        // A submarine observer needs no special case: with no boat as target, the observer was
        // already added first.
        if (t == NONE) t = add_ship(kinds[c.target], 1);
        force_place(o, 100, 100, 0);
        force_place(t, 100 + c.distance, 100, 0);
        EXPECT_EQ(visible(o, t), c.expected) << c.what;
    }
}

TEST(Weather, SubmergedBoatsAndSunkShipsAreNeverSeen) {
    reset_world();
    set_lighting();
    set_clock(12, 0);
    visibility = 17;
    Classes cl = add_standard_classes();
    // Added first so that its ship index also serves as its index into sub below.
    int boat = add_ship(cl.submarine, 1);
    int bb = add_ship(cl.battleship, 0);
    int wreck = add_ship(cl.destroyer, 1);
    force_place(bb, 100, 100, 0);
    force_place(boat, 101, 100, 0);
    force_place(wreck, 100, 102, 0);
    EXPECT_EQ(visible(bb, boat), 1);
    EXPECT_EQ(visible(NONE, boat), 0);  // no observer
    EXPECT_EQ(visible(bb, NONE), 0);
    sub[boat].depth = 20;
    EXPECT_EQ(visible(bb, boat), 0);
    // Two squares is well inside the range, so only the status can decide the result.
    const struct {
        u8 status;
        int seen;
    } statuses[] = {{AFLOAT, 1}, {AGROUND, 1}, {SINKING, 1}, {SUNK, 0}, {WRECK, 1}};
    for (const auto& s : statuses) {
        warship[wreck].status = s.status;
        EXPECT_EQ(visible(bb, wreck), s.seen) << int(s.status);
    }
}

TEST(Weather, RangesAndSignals) {
    reset_world();
    visibility = 9;
    EXPECT_EQ(visible_range(), 18);
    EXPECT_EQ(radar_range(), 80);
    Classes cl = add_standard_classes();
    int a = add_ship(cl.destroyer, 0), b = add_ship(cl.destroyer, 0);
    force_place(a, 500, 500, 0);
    force_place(b, 504, 500, 0);
    // Signals carry far less than sight: four squares works at visibility 9 but fails at 7, where
    // ships are still visible out to 14.
    EXPECT_EQ(visible_signals(a, b), 1);
    visibility = 7;
    EXPECT_EQ(visible_signals(a, b), 0);
    // Seen from a bare point: only the visible range counts.
    EXPECT_EQ(visible_ship(NONE, 500 - 14, 500, a), 1);
    EXPECT_EQ(visible_ship(NONE, 500 - 15, 500, a), 0);
    warship[a].status = SUNK;
    EXPECT_EQ(visible_ship(NONE, 500, 500, a), 0);
}

}  // namespace
