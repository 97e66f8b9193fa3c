/*
 * Runs transmit_signals over a small two-force world and checks what becomes of the signals in cs:
 * carried out, kept waiting or given up. A test queues signals with signal(), runs a pass inside
 * said(), shown() or blips(), then reads the slot's state and the addressee's order. Ships, clock
 * and signal table are globals that the fixture resets for each test, so a test sets just the
 * fields its case turns on. Within one test they carry over from pass to pass, and several tests
 * rely on that.
 */
#include "signals/delivery.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Delivery : public SignalWorld {
protected:
    void SetUp() override {
        SignalWorld::SetUp();
        viewpoint = static_cast<i16>(flag);  // the flagship's officers report
    }
    // A radio blip costs three dice whatever comes of it.
    template <class F>
    static int blips(F f) {
        // Each roll made inside f counts, so three dice thrown for another reason would read as a
        // blip, while one or two are lost in the division.
        const int before = dice_rolled();
        f();
        return (dice_rolled() - before) / 3;
    }
    static void pass() { transmit_signals(0); }
};

TEST_F(Delivery, ARadioSignalOverMoreThanFiftyUnitsCanBeLocated) {
    // 50 is the last range that gives no blip and 51 the first that does; 3 lies within the 5
    // units that visual signals reach.
    struct Case {
        int range, located;
    } cases[] = {{50, 0}, {51, 1}, {3, 0}};
    for (const Case& k : cases) {
        warship[b].x = static_cast<i16>(400 + k.range);
        // Clears the 9 left by the previous case, so the check below proves this case's signal
        // arrived.
        warship[b].order = 0;
        const int s = signal(flag, b, SIGNAL_BREAK_AWAY);
        if (k.located) queue_dice({1, 4, 3});  // the blip: its slot, and where it is heard from
        EXPECT_EQ(blips([&] { shown(pass); }), k.located) << k.range;
        EXPECT_EQ(dice_left(), 0) << k.range;
        EXPECT_EQ(warship[b].order, 9) << k.range;
        EXPECT_EQ(cs[s].state, SIGNAL_FREE);
    }
}

TEST_F(Delivery, ADamagedWirelessMastLeavesOnlyVisualSignals) {
    warship[flag].system_damage = 2;
    signal(flag, a, SIGNAL_BREAK_AWAY);  // two units apart: in sight of signal lamps
    EXPECT_EQ(said(pass), "Communications Officer, Enterprise. Astoria has acknowledged the signal. ");
    EXPECT_EQ(warship[a].order, 9);

    warship[b].x = 406;  // six units: beyond visual signals
    const int s = signal(flag, b, SIGNAL_BREAK_AWAY);
    EXPECT_EQ(said(pass),
              "Communications Officer, Enterprise. Benham has not acknowledged the signal. Note that our "
              "radio is still not working. I will keep trying. ");
    EXPECT_EQ(warship[b].order, 0);
    EXPECT_EQ(cs[s].state, SIGNAL_WAITING);

    // The addressee's mast alone: no note about our own radio.
    warship[flag].system_damage = 0;
    // No new signal is made: the one to Benham is still waiting in slot s, and the next pass tries
    // it again.
    warship[b].system_damage = 2;
    EXPECT_EQ(said(pass), "Communications Officer, Enterprise. Benham has not acknowledged the signal. I will "
                          "keep trying. ");
}

TEST_F(Delivery, AnUndeliveredSignalIsTriedUntilItIsTwelveMinutesOld) {
    warship[b].crew[0] = 0;  // no one aboard to answer
    const int s = signal(flag, b, SIGNAL_BREAK_AWAY);
    // The signal was made at 10:00, so its age equals clock_mins: at 6 it stays in the table, at
    // 12 it is dropped.
    clock_mins = 6;
    EXPECT_NE(said(pass).find("I will keep trying."), std::string::npos);
    EXPECT_EQ(cs[s].state, SIGNAL_WAITING);
    clock_mins = 12;
    EXPECT_NE(said(pass).find("I have given up trying."), std::string::npos);
    EXPECT_EQ(cs[s].state, SIGNAL_FREE);
}

TEST_F(Delivery, SignalsToComsubpacAreAlwaysExposedToDirectionFinding) {
    warship[a].x = 401;
    const int s = signal(a, COMSUBPAC, SIGNAL_COMSUBPAC_REQUEST);
    queue_dice({1, 4, 3});  // the blip: its slot, and where it is heard from
    EXPECT_EQ(blips(pass), 1);
    EXPECT_EQ(cs[s].state, SIGNAL_FREE);
    // A sender that cannot transmit neither delivers nor is heard.
    warship[a].uncontrolled_fire = 30;
    const int t = signal(a, COMSUBPAC, SIGNAL_COMSUBPAC_REQUEST);
    EXPECT_EQ(blips(pass), 0);
    EXPECT_EQ(cs[t].state, SIGNAL_WAITING);
}

TEST_F(Delivery, CincpacWaitsForABurningFlagshipToBeAbleToListen) {
    warship[flag].uncontrolled_fire = 20;
    warship[flag].controlled_fire = 5;
    const int s = signal(CINCPAC, flag, SIGNAL_BREAK_AWAY);
    EXPECT_EQ(said(pass), "");  // CINCPAC's staff report nothing to us
    EXPECT_EQ(cs[s].state, SIGNAL_WAITING);
    // With uncontrolled fire held at 20, controlled fire of 5 keeps the signal waiting and 4 lets
    // it through.
    warship[flag].controlled_fire = 4;
    clock_mins = 6;
    EXPECT_EQ(blips(pass), 0);
    EXPECT_EQ(cs[s].state, SIGNAL_FREE);
    // A free slot could also mean a signal given up; the new order shows it was carried out.
    EXPECT_EQ(warship[flag].order, 9);
}

TEST_F(Delivery, TheSelfOnlyPassCarriesOutEverySignalToItsOwnSender) {
    const int own_a = signal(a, a, SIGNAL_BREAK_AWAY);
    const int own_b = signal(b, b, SIGNAL_BATTLE_EVEN);
    const int other = signal(flag, a, SIGNAL_TURN_INTO_WIND);
    EXPECT_EQ(said([] { transmit_signals(1); }), "");
    EXPECT_EQ(warship[a].order, 9);
    EXPECT_EQ(warship[b].order, 14);
    EXPECT_EQ(cs[own_a].state, SIGNAL_FREE);
    EXPECT_EQ(cs[own_b].state, SIGNAL_FREE);
    EXPECT_EQ(cs[other].state, SIGNAL_WAITING);
    shown(pass);
    // The flagship's signal, left waiting by the self-only pass, now replaces the 9 that the ship
    // gave itself with 10.
    EXPECT_EQ(warship[a].order, 10);
}

TEST_F(Delivery, OrdersPassedOnDuringAPassGoOutInItOnlyFromHigherSlots) {
    n_sections = 2;
    // The fixture zeroes the sections, and a next_on_ship of 0 would make section 0 its own
    // successor; NONE ends each ship's list after one section.
    for (int s : {0, 1}) section[s].next_on_ship = NONE;
    warship[flag].first_section = 0;
    warship[a].first_section = 1;
    // The stand-down at slot 0: the recalls it makes take slots 1 and 2.
    signal(flag, flag, SIGNAL_TF_STAND_DOWN);
    shown(pass);
    EXPECT_EQ(waiting(), 0);
    // From slot 50 they take slots 0 and 1, already passed.
    c_signal = 50;
    signal(flag, flag, SIGNAL_TF_STAND_DOWN);
    // Just the stand-down belongs at slot 50. The search for free slots starts from 0 again, so
    // the recalls land behind the pass and are still waiting when it ends.
    c_signal = 0;
    shown(pass);
    EXPECT_EQ(waiting(), 2);
    EXPECT_EQ(cs[0].code, 11);
    EXPECT_EQ(cs[0].air_order, 5);
    EXPECT_EQ(cs[1].to, a);
}

TEST_F(Delivery, AnOrderToOneSectionNamesItsCallSign) {
    n_sections = 1;
    const int s = signal(flag, a, SIGNAL_SECTION_AIR_ORDER);
    cs[s].unit[0] = 0;
    cs[s].air_order = 9;
    EXPECT_EQ(said(pass),
              "Communications Officer, Enterprise. Astoria has acknowledged the signal to section Ente__V0. ");
}

TEST_F(Delivery, OnlyAReadingSenderHearsFromItsOfficer) {
    // The viewpoint is still the flagship, so a signal from another ship is obeyed without a
    // report.
    signal(a, b, SIGNAL_BREAK_AWAY);
    EXPECT_EQ(shown(pass), "");
    EXPECT_EQ(warship[b].order, 9);
}

TEST_F(Delivery, RadioSilenceIsTheForcesOwnFlag) {
    // A flag other than radio silence is set first, to show that setting and resetting silence
    // leaves it alone.
    tf[us].flags = 1;
    EXPECT_EQ(test_radio_silence(us), 0);
    set_radio_silence(us);
    EXPECT_EQ(test_radio_silence(us), 1);
    reset_radio_silence(us);
    EXPECT_EQ(test_radio_silence(us), 0);
    EXPECT_EQ(tf[us].flags, 1);
}

}  // namespace
