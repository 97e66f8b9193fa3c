#include <gtest/gtest.h>

#include "core/game.h"
#include "core/game_clock.h"

using namespace tarvik;

namespace {

// Lighting times of a June day: night ends 04:48, full day 05:30..18:42,
// night begins 19:24.
void set_lighting() {
    const u8 h[4] = {4, 5, 18, 19};
    const u8 m[4] = {48, 30, 42, 24};
    for (int i = 0; i < 4; ++i) {
        daylight_hours[i] = h[i];
        daylight_mins[i] = m[i];
    }
}

struct LightCase {
    i16 hours, mins;
    int night, twilight, flying;
};

}  // namespace

TEST(ClockPredicates, AtAndAroundTheLightingTimes) {
    set_lighting();
    const LightCase cases[] = {
        {4, 42, 1, 0, 0},   // before night ends
        {4, 48, 0, 1, 1},   // exactly lighting time 0: not night, flying time
        {5, 24, 0, 1, 1},   // dawn twilight
        {5, 30, 0, 0, 1},   // exactly lighting time 1: full day
        {12, 0, 0, 0, 1},
        {18, 42, 0, 0, 1},  // exactly lighting time 2: still flying, not twilight
        {18, 48, 0, 1, 0},  // dusk
        {19, 24, 0, 1, 0},  // exactly lighting time 3: still not night
        {19, 30, 1, 0, 0},
        {0, 0, 1, 0, 0},
        {28, 48, 0, 1, 1},  // the hour of the day counts, on the second day too
        {43, 30, 1, 0, 0},
    };
    for (const LightCase& c : cases) {
        clock_hours = c.hours;
        clock_mins = c.mins;
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.mins);
        EXPECT_EQ(night_time(), c.night);
        EXPECT_EQ(twilight(), c.twilight);
        EXPECT_EQ(flying_time(), c.flying);
    }
}

TEST(ClockPredicates, HourOfTheDayAndTimeDifference) {
    clock_hours = 25;
    EXPECT_EQ(the_hour(), 1);
    clock_hours = 48;
    EXPECT_EQ(the_hour(), 0);
    EXPECT_EQ(time_difference(10, 6, 9, 54), 12);
    EXPECT_EQ(time_difference(9, 54, 10, 6), -12);
    EXPECT_EQ(time_difference(30, 0, 5, 30), 1470);
}

namespace {

struct ClockFixture : testing::Test {
    void SetUp() override {
        clock_hours = 6;
        clock_mins = 0;
        end_of_battle = 10;
        battle_over = 0;
        auto_save = 0;
        save_flag = 0;
    }
};

}  // namespace

TEST_F(ClockFixture, SixMinutesARoundAndTheHourTurnsAtSixty) {
    clock_mins = 54;
    EXPECT_EQ(advance_clock(), 0);
    EXPECT_EQ(clock_hours, 7);
    EXPECT_EQ(clock_mins, 0);
    EXPECT_EQ(battle_over, 0);
}

TEST_F(ClockFixture, AutoSaveAfterTheRoundsReachingMinutesZeroAndThirty) {
    auto_save = 1;
    int saves_at_minute[60] = {};
    for (int round = 0; round < 30; ++round) {
        if (advance_clock()) {
            ++saves_at_minute[clock_mins];
            save_flag = 0;  // what up_clock does after saving
        }
    }
    for (int m = 0; m < 60; m += 6)
        EXPECT_EQ(saves_at_minute[m], (m == 0 || m == 30) ? 3 : 0) << "minute " << m;
}

TEST_F(ClockFixture, NoAutoSaveWhenNotAskedButAPlayerSaveIsMade) {
    EXPECT_EQ(advance_clock(), 0);  // minute 6
    clock_mins = 24;
    EXPECT_EQ(advance_clock(), 0);  // minute 30, auto-save off
    save_flag = 1;                  // the player's save command
    EXPECT_EQ(advance_clock(), 1);
}

TEST_F(ClockFixture, TheEndHourEndsTheBattleWithoutASave) {
    auto_save = 1;
    clock_hours = 9;
    clock_mins = 54;
    save_flag = 1;  // asked for in the last round
    EXPECT_EQ(advance_clock(), 0);
    EXPECT_EQ(battle_over, 1);
    EXPECT_EQ(clock_hours, 10);
    EXPECT_EQ(save_flag, 1);  // not consumed: no save was made
}

TEST_F(ClockFixture, EndHourEqualToStartHourEndsAfterTheFirstRound) {
    clock_hours = 10;
    clock_mins = 0;
    advance_clock();
    EXPECT_EQ(battle_over, 1);
}

TEST_F(ClockFixture, AnOddMinuteStillTurnsTheHour) {
    // A start minute off the grid must not run past 60 for ever.
    clock_hours = 9;
    clock_mins = 57;
    advance_clock();
    EXPECT_EQ(clock_hours, 10);
    EXPECT_EQ(clock_mins, 3);
    EXPECT_EQ(battle_over, 1);
}
