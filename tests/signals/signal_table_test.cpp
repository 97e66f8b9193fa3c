/*
 * Checks the signal table cs and its cursor c_signal in the world the fixture sets up. get_signal
 * moves the cursor to a free slot, default_signal writes that slot's header, add_unit_to_signal
 * fills its unit list and signal_time_out measures its age against the clock. Finding a slot does
 * not take it: it stays on offer until its state is set.
 */
#include "signals/signal_table.h"

#include <gtest/gtest.h>

#include "fixture.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

using SignalTable = SignalWorld;

TEST_F(SignalTable, TheSearchStartsAtTheCursorAndTakesNothingUntilFilled) {
    c_signal = 7;
    EXPECT_EQ(get_signal(), 7);
    EXPECT_EQ(get_signal(), 7);  // not marked: the same slot again
    cs[7].state = SIGNAL_WAITING;
    EXPECT_EQ(get_signal(), 8);
    EXPECT_EQ(c_signal, 8);
}

TEST_F(SignalTable, AFullTableGivesNoneAndLeavesTheCursor) {
    for (Signal& g : cs) g.state = SIGNAL_WAITING;
    c_signal = 42;
    EXPECT_EQ(get_signal(), NONE);
    EXPECT_EQ(c_signal, 42);
}

TEST_F(SignalTable, TheSearchWrapsPastTheLastSlot) {
    for (Signal& g : cs) g.state = SIGNAL_WAITING;
    // Slot 59 lies just behind the cursor, so the search comes to it last, after going round the
    // whole table.
    c_signal = 60;
    cs[59].state = SIGNAL_FREE;
    EXPECT_EQ(get_signal(), 59);
    cs[59].state = SIGNAL_WAITING;
    cs[3].state = SIGNAL_FREE;
    c_signal = 99;
    EXPECT_EQ(get_signal(), 3);
}

TEST_F(SignalTable, ACursorOutsideTheTableStartsAtTheFirstSlot) {
    c_signal = 300;  // as a damaged saved game could bring back
    EXPECT_EQ(get_signal(), 0);
}

TEST_F(SignalTable, ANewSignalResetsOnlyTheCommonFields) {
    Signal& g = cs[5];
    g.value = 9;
    g.air_order = 4;
    g.report = 2;
    g.n_units = 3;
    g.unit[0] = 17;
    g.direction = 2;
    g.knots = 30;
    g.n_sectors = 2;
    // Hours run on past 24 and are stored as they stand, so 33:18 is not turned into 9:18.
    clock_hours = 33;
    clock_mins = 18;
    default_signal(a, 5);
    EXPECT_EQ(g.from, a);
    EXPECT_EQ(g.to, a);
    EXPECT_EQ(g.hour, 33);
    EXPECT_EQ(g.minute, 18);
    EXPECT_EQ(g.n_units, 0);
    EXPECT_EQ(g.unit[0], NONE);
    EXPECT_EQ(g.n_sectors, 0);
    EXPECT_EQ(g.sx[0], 10);  // map x 402 lies in sector column 10
    EXPECT_EQ(g.sy[0], 10);
    EXPECT_EQ(g.direction, NONE);
    EXPECT_EQ(g.knots, 0);
    // Left as the slot's last use held them.
    EXPECT_EQ(g.value, 9);
    EXPECT_EQ(g.air_order, 4);
    EXPECT_EQ(g.report, 2);
}

TEST_F(SignalTable, CommandersWithoutAPositionKeepTheSectorFields) {
    for (u8 sender : {CINCPAC, COMSUBPAC}) {
        cs[0].sx[0] = 31;
        cs[0].sy[0] = 32;
        default_signal(sender, 0);
        EXPECT_EQ(cs[0].from, sender);
        EXPECT_EQ(cs[0].sx[0], 31);
        EXPECT_EQ(cs[0].sy[0], 32);
    }
}

TEST_F(SignalTable, AUnitIsListedOnceAndTheListHoldsEight) {
    default_signal(flag, 0);
    add_unit_to_signal(0, 12);
    add_unit_to_signal(0, 12);
    EXPECT_EQ(cs[0].n_units, 1);
    // Unit 12 holds the first place, so 20 to 26 fill the other seven, and 27, 28 and 29 are
    // dropped without pushing out an earlier unit.
    for (int u = 20; u < 30; ++u) add_unit_to_signal(0, u);
    EXPECT_EQ(cs[0].n_units, 8);
    EXPECT_EQ(cs[0].unit[0], 12);
    EXPECT_EQ(cs[0].unit[7], 26);
}

TEST_F(SignalTable, ASignalTimesOutTwelveMinutesAfterItsOrigin) {
    struct Case {
        int hours, mins, timed_out;
    } cases[] = {{9, 54, 0}, {10, 5, 0}, {10, 6, 1}, {11, 0, 1}, {33, 0, 1}};
    // Sent at 9:54, the signal is 11 minutes old at 10:05 and runs out at 10:06. The cases cross
    // the hour because comparing minutes alone would give 5 - 54.
    clock_hours = 9;
    clock_mins = 54;
    default_signal(flag, 0);
    for (const Case& k : cases) {
        clock_hours = static_cast<i16>(k.hours);
        clock_mins = static_cast<i16>(k.mins);
        EXPECT_EQ(signal_time_out(0), k.timed_out) << k.hours << ":" << k.mins;
    }
}

TEST_F(SignalTable, StartingUpFreesEverySlotAndTheCursor) {
    for (Signal& g : cs) g.state = SIGNAL_WAITING;
    // With all slots free the search returns the cursor's own slot, so the 0 below shows that the
    // cursor was reset as well, not left at 50.
    c_signal = 50;
    init_signals();
    EXPECT_EQ(get_signal(), 0);
    EXPECT_EQ(waiting(), 0);
}

}  // namespace
