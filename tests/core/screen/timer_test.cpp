/*
 * Checks delays, the sound timer, die rolls and waits for keys or the mouse on a virtual clock, so
 * that a call's duration can be compared exactly with no real waiting. The fixture first puts the
 * shared globals that choose between pausing and waiting into a known state. The input tests then
 * queue keys or clicks, call the code, and look at the clock, the frame's pixels or what is still
 * queued. Input has to be queued before the call that waits for it, since the test itself cannot
 * act until that call returns.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "core/game_clock.h"
#include "core/records.h"
#include "core/screen/headless_screen.h"
#include "core/screen/timer.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/options.h"

using namespace tarvik;
namespace pf = tarvik::platform;

namespace {

class Timer : public test::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        // The screen is set up once per process: another test may have left the clock real.
        pf::use_virtual_clock(true);
        die_hook = nullptr;
        // No human side, and hour 10 short of the end hour 20: any_key then takes its pause branch
        // unless a test changes one of these.
        human[0] = human[1] = NONE;
        clock_hours = 10;
        end_of_battle = 20;
    }
    // Milliseconds of (virtual) time that f takes.
    template <typename F>
    static std::uint32_t time_of(F&& f) {
        // The difference is unsigned, so it stays right even if the millisecond counter wraps
        // between the two readings.
        const std::uint32_t start = pf::clock_ms();
        f();
        return pf::clock_ms() - start;
    }
    // The key prompt's cell, bottom right: is any pixel of it in this colour?
    static bool prompt_in(int colour) {
        // The cell spans text columns 74 to 76, eight pixels each (x 592 to 615), on the lowest 16
        // pixel rows.
        for (int y = 464; y < 480; ++y)
            for (int x = 8 * 74; x < 8 * 77; ++x)
                if (pf::frame.pixels[y][x] == colour) return true;
        return false;
    }
};

}  // namespace

TEST_F(Timer, DelaysRunOnTheVirtualClock) {
    EXPECT_EQ(time_of([] { short_delay(50); }), 500u);
    EXPECT_EQ(time_of([] { time_delay(3); }), 3000u);
    // 40 s does not wrap in 16 bits
    EXPECT_EQ(time_of([] { time_delay(40); }), 40000u);
    EXPECT_EQ(time_of([] { time_delay(-1); }), 0u);
}

TEST_F(Timer, WaitForTimerWaitsOnlyForTheRestOfTheFrame) {
    start_timing();
    EXPECT_EQ(time_of([] { wait_for_timer(100); }), 100u);
    start_timing();
    // More time has passed than the frame lasts, so nothing is left to wait; below, 30 ms of 100
    // leave 70.
    pf::sleep_ms(150);
    EXPECT_EQ(time_of([] { wait_for_timer(100); }), 0u);
    start_timing();
    pf::sleep_ms(30);
    EXPECT_EQ(time_of([] { wait_for_timer(100); }), 70u);
}

TEST_F(Timer, SoundTimerTellsWhenASoundHasRun) {
    start_sound_timer();
    // The limit is inclusive: 499 ms is too early for a 500 ms sound, and one more millisecond is
    // enough.
    pf::sleep_ms(499);
    EXPECT_EQ(sound_time_elapsed(500), 0);
    pf::sleep_ms(1);
    EXPECT_EQ(sound_time_elapsed(500), 1);
}

TEST_F(Timer, DieRollStaysInRangeAndAZeroDieRollsOne) {
    EXPECT_EQ(die_roll(0), 1);
    EXPECT_EQ(die_roll(-5), 1);
    std::set<int> seen;
    // With 600 rolls a fair die practically cannot miss a face, so fewer than six values means a
    // fault in the range.
    for (int i = 0; i < 600; ++i) {
        const int r = die_roll(6);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 6);
        seen.insert(r);
        ASSERT_EQ(die_roll(1), 1);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Timer, AGivenSeedRepeatsTheRolls) {
    pf::options.seed_given = true;
    pf::options.seed = 1942;
    std::vector<int> first, second;
    init_randoms();
    for (int i = 0; i < 20; ++i) first.push_back(die_roll(100));
    // Seeding again restarts the sequence; without it the second twenty rolls would merely
    // continue the first.
    init_randoms();
    for (int i = 0; i < 20; ++i) second.push_back(die_roll(100));
    EXPECT_EQ(first, second);
    pf::options.seed = 1943;
    init_randoms();
    std::vector<int> other;
    for (int i = 0; i < 20; ++i) other.push_back(die_roll(100));
    EXPECT_NE(first, other);
}

TEST_F(Timer, AnyKeyWithoutAHumanSideIsAThreeSecondPause) {
    // A waiting any_key would take this key at once, so the full 3000 ms shows that the pause does
    // not look at the queue.
    pf::push_key('A');
    EXPECT_EQ(time_of([] { any_key(10, 1); }), 3000u);
    EXPECT_FALSE(prompt_in(5)) << "no prompt without a human side";
    EXPECT_TRUE(pf::key_waiting()) << "the key is left for whoever asks next";
}

TEST_F(Timer, AnyKeyWaitsForAKeyWhenASideIsHumanOrAtTheEndHour) {
    // Side 0 human, side 1 human, then neither but the hour equal to end_of_battle; each alone is
    // enough to make any_key wait.
    const struct {
        u16 human0, human1;
        i16 hour;
    } cases[] = {{3, NONE, 10}, {NONE, 40, 10}, {NONE, NONE, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.human0 << " " << c.human1 << " " << c.hour);
        human[0] = c.human0;
        human[1] = c.human1;
        clock_hours = c.hour;
        // Wipes the prompt drawn for the case before, so that colour 5 can come only from this
        // call.
        pf::clear_frame(10);
        pf::push_key('x');
        pf::push_key('y');
        EXPECT_EQ(time_of([] { any_key(10, 1); }), 0u);
        EXPECT_TRUE(prompt_in(5));
        ASSERT_TRUE(pf::key_waiting());
        EXPECT_EQ(pf::read_key(), 'y') << "one key is taken";
    }
}

TEST_F(Timer, AnExtendedKeyIsReadWhole) {
    human[0] = 1;
    // An extended key arrives as a zero and a second code; reading the zero alone would leave 72
    // behind as a false key.
    pf::push_key(0);
    pf::push_key(72);
    any_key(10, 1);
    EXPECT_FALSE(pf::key_waiting());
}

TEST_F(Timer, APressMadeBeforeAnyKeyEndsItAtOnce) {
    human[1] = 2;
    pf::push_click(100, 100);
    any_key(10, 1);
    int count = -1, x = 0, y = 0;
    mouse_press(0, count, x, y);
    EXPECT_EQ(count, 0) << "the press was read";
}

TEST_F(Timer, MousePressesAreCountedUntilReadInProgramCoordinates) {
    pf::push_click(5, 10);
    pf::push_click(30, 479);
    pf::push_key('k');
    int count = 0, x = 0, y = 0;
    mouse_press(0, count, x, y);
    // Both clicks are counted, but the position is that of the last one. Its y of 479 comes back
    // as 0 because program coordinates count up from the bottom of the 480 rows.
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(pf::key_waiting()) << "a key is no answer where only a click is";
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 0);
    mouse_move(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 0);
    pf::push_click(1, 1);
    clear_mouse();
    mouse_press(0, count, x, y);
    EXPECT_EQ(count, 0);
}

TEST_F(Timer, WithoutAMouseTheWarningIsShown) {
    pf::set_mouse_present(false);
    pf::push_key(' ');  // in case the notice waits
    human[0] = 1;
    testing::internal::CaptureStdout();
    init_telescope();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Warning - unable to access the Mouse"), std::string::npos) << out;
}
