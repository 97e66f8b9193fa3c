// Fighter direction: the flagship keeps its patrols at strength, vectors
// them to warnings, relieves them, lands the surplus and lands all at dusk.
#include "signals/fighter_direction.h"

#include <gtest/gtest.h>

#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "core/game_clock.h"
#include "signals/signal_table.h"
#include "support/combat.h"
#include "support/fields.h"
#include "support/world.h"

using namespace tarvik;

namespace {

class FighterDirection : public testing::Test {
protected:
    void SetUp() override {
        test::reset_combat_world();  // noon; flying from 04:00 to 19:00
        init_signals();
        c = test::add_standard_classes();
        us = test::add_task_force(0, 1, 20, 20, 20, 20);
        flag = test::add_ship_at(c.carrier, 0, 810, 810, 0, us);  // sector (20, 20)
        warship[flag].crew[0] = 100;
        warship[flag].first_section = NONE;
        wildcat = test::add_air_class("Wildcat", VF);
        air_class[wildcat].attack = 5;
        air_class[wildcat].cruising_range = 500;
    }

    // A section of the airgroup on deck, idle, armed and fuelled.
    int on_deck(int g = CAP, u8 order = 0) {
        const int s = n_sections++;
        AirSection& a = section[s];
        a = AirSection{};
        a.aircraft = static_cast<u8>(wildcat);
        a.planes = 2;
        a.status = 2;
        a.ammo = 10;
        a.fuel = static_cast<u16>(full_tank(s));
        a.base_ship = static_cast<u8>(flag);
        a.task_force = static_cast<u8>(us);
        a.airgroup_index = static_cast<u8>(g);
        a.order = order;
        a.leader = a.nearest_bomber = a.nearest_fighter = a.target_ship = NONE;
        Airgroup& ag = tf[us].airgroups[g];
        ag.sections[ag.count++] = static_cast<u8>(s);
        return s;
    }
    // A patrol of the airgroup in the air over (x, y), launched at the time given.
    int patrol(int g, int x, int y, int hour = 11, int minute = 0) {
        const int s = on_deck(g, static_cast<u8>(ORDER_CAP + g));
        AirSection& a = section[s];
        a.status = 10;
        a.x = static_cast<i16>(x);
        a.y = static_cast<i16>(y);
        a.height = 8000;
        a.phaze = static_cast<u8>(11 + g);
        a.launch_hour = static_cast<u8>(hour);
        a.launch_minute = static_cast<u8>(minute);
        return s;
    }
    static int waiting_signals() {
        int n = 0;
        for (const Signal& g : cs) n += g.state != SIGNAL_FREE;
        return n;
    }

    test::Classes c{};
    int us = 0, flag = 0, wildcat = 0;
};

TEST_F(FighterDirection, WarningsAreListedUpToTheirLimitAndStruckOffFirstFound) {
    for (int i = 0; i < 8; ++i) add_aircraft_warning(us, i, 30 + i);
    EXPECT_EQ(tf[us].n_air_warnings, 6);
    add_aircraft_warning(us, 9, 9);
    del_aircraft_warning(us, 1, 31);
    ASSERT_EQ(tf[us].n_air_warnings, 5);
    EXPECT_EQ(tf[us].air_warnings[1][0], 2);
    EXPECT_EQ(tf[us].air_warnings[4][0], 5);
    EXPECT_EQ(tf[us].air_warnings[4][1], 35);
    del_aircraft_warning(us, 1, 31);  // gone already: nothing
    EXPECT_EQ(tf[us].n_air_warnings, 5);

    add_warship_warning(us, 3, 3);
    add_warship_warning(us, 4, 4);
    add_warship_warning(us, 3, 3);
    del_warship_warning(us, 3, 3);
    ASSERT_EQ(tf[us].n_ship_warnings, 2);
    EXPECT_EQ(tf[us].ship_warnings[0][0], 4);
    EXPECT_EQ(tf[us].ship_warnings[1][0], 3);
}

TEST_F(FighterDirection, KeepsTheWantedCapAndCountsPatrolsStillAboard) {
    const int s[4] = {on_deck(), on_deck(), on_deck(), on_deck()};
    tf[us].cap_wanted = 2;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s[0]].order, ORDER_CAP);
    EXPECT_EQ(section[s[0]].phaze, 1);  // its deck cycle starts
    EXPECT_EQ(section[s[1]].order, ORDER_CAP);
    EXPECT_EQ(section[s[2]].order, 0);
    EXPECT_EQ(waiting_signals(), 0);  // orders go straight to the sections

    // At the next step the two are still aboard but counted: nobody else goes.
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s[2]].order, 0);
    EXPECT_EQ(section[s[3]].order, 0);
    EXPECT_EQ(tf[us].cap_shortfall, 0);
}

TEST_F(FighterDirection, ShortfallWhenNoSectionIsLeftToLaunch) {
    on_deck();
    tf[us].cap_wanted = 3;
    tf[us].cap_shortfall = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(tf[us].cap_shortfall, 2);
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(tf[us].cap_shortfall, 2);  // it only grows here
}

// CAP wanted 2, three up and one warning: the nearest goes, the other two
// count, and nothing is launched or landed.
TEST_F(FighterDirection, VectorsTheNearestPatrolToARaid) {
    const int far1 = patrol(CAP, 810, 810);
    const int near = patrol(CAP, 1210, 810);  // sector (30, 20)
    const int far2 = patrol(CAP, 850, 810);
    const int spare = on_deck();
    tf[us].cap_wanted = 2;
    add_aircraft_warning(us, 34, 20);
    fighter_direction(us, flag, CAP);
    test::expect_fields({
        {"section[near].vector", section[near].vector, 1},
        {"section[near].route_sx[0]", section[near].route_sx[0], 34},
        {"section[near].route_sy[0]", section[near].route_sy[0], 20},
        {"section[near].order", section[near].order, ORDER_CAP},
        {"section[far1].vector", section[far1].vector, 0},
        {"section[far2].vector", section[far2].vector, 0},
        {"section[far1].order", section[far1].order, ORDER_CAP},
        {"section[far2].order", section[far2].order, ORDER_CAP},
        {"section[spare].order", section[spare].order, 0},
    });
}

// CAP wanted 2, one up and two warnings: need = 2 - 0 + 1 = 3.
TEST_F(FighterDirection, UncoveredWarningsRaiseTheNeed) {
    const int up = patrol(CAP, 810, 810);
    const int s[4] = {on_deck(CAP, ORDER_CAP_STAND_BY), on_deck(CAP, ORDER_STAND_BY), on_deck(), on_deck()};
    tf[us].cap_wanted = 2;
    add_aircraft_warning(us, 25, 25);
    add_aircraft_warning(us, 15, 15);
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[up].vector, 1);
    EXPECT_EQ(section[up].route_sx[0], 25);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(section[s[i]].order, ORDER_CAP) << i;
    EXPECT_EQ(section[s[3]].order, 0);
}

// A patrol still aboard stands where its ship stands, not at the stale
// square its record holds.
TEST_F(FighterDirection, APatrolAboardIsJudgedByItsShipsSector) {
    const int s = on_deck(CAP, ORDER_CAP);
    section[s].x = section[s].y = 0;  // sector (0, 0): 75 sectors from the warning
    tf[us].cap_wanted = 1;
    add_aircraft_warning(us, 50, 50);  // 45 from the ship's (20, 20)
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s].vector, 1);
    EXPECT_EQ(section[s].route_sx[0], 50);
}

TEST_F(FighterDirection, AVectorWithNoWarningLeftGoesBackToStation) {
    const int s = patrol(CAP, 810, 810);
    section[s].vector = 1;
    section[s].route_sx[0] = 30;
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s].vector, 0);
    EXPECT_EQ(section[s].order, ORDER_CAP);
    EXPECT_TRUE(test_order_bit(s, 1));  // picked up at its next decision
}

TEST_F(FighterDirection, SurplusPatrolsAreLandedLongestServingFirst) {
    const int asp = patrol(ASP, 810, 810);
    tf[us].asp_wanted = 0;
    fighter_direction(us, flag, ASP);
    EXPECT_EQ(section[asp].order, ORDER_ASP_STAND_BY);

    const int late = patrol(CAP, 810, 810, 11, 30);
    const int early = patrol(CAP, 810, 810, 10, 54);
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[early].order, ORDER_CAP_STAND_BY);
    EXPECT_EQ(section[late].order, ORDER_CAP);
}

// Up more than two hours: a relief goes up, then the old patrol is landed.
TEST_F(FighterDirection, APatrolUpTooLongIsRelievedOverTwoSteps) {
    const int old = patrol(CAP, 810, 810, 10, 0);  // 120 minutes at noon
    const int fresh = on_deck();
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[fresh].order, 0);  // not more than 120 yet
    clock_mins = 6;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[fresh].order, ORDER_CAP);
    EXPECT_EQ(section[old].order, ORDER_CAP);
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[old].order, ORDER_CAP_STAND_BY);
    EXPECT_EQ(section[fresh].order, ORDER_CAP);
}

TEST_F(FighterDirection, NoReliefLeftIsAskedFor) {
    patrol(CAP, 810, 810, 9, 0);
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(tf[us].cap_shortfall, 1);
}

// A section flying home under the landing order goes back on patrol when
// one is wanted, and picks the order up at its next decision.
TEST_F(FighterDirection, ASectionOnItsWayToLandIsSentBackOnPatrol) {
    const int s = patrol(CAP, 810, 810);  // up since 11:00
    section[s].order = ORDER_CAP_STAND_BY;
    section[s].phaze = 13;
    tf[us].cap_wanted = 1;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s].order, ORDER_CAP);
    EXPECT_TRUE(test_order_bit(s, 1));
    EXPECT_EQ(tf[us].cap_shortfall, 0);
}

// Two patrols up too long, two sections idle aboard: each old patrol in
// turn is relieved by a fresh one. The first one sent down must not go
// back up as the relief of the second, or the second is never relieved.
TEST_F(FighterDirection, ARelievedPatrolIsNotItsOwnRelief) {
    const int first = patrol(CAP, 810, 810, 9, 0);
    const int second = patrol(CAP, 810, 810, 9, 30);
    const int fresh[2] = {on_deck(), on_deck()};
    tf[us].cap_wanted = 2;
    for (int step = 0; step < 4; ++step) fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[first].order, ORDER_CAP_STAND_BY);
    EXPECT_EQ(section[second].order, ORDER_CAP_STAND_BY);
    for (int s : fresh) EXPECT_EQ(section[s].order, ORDER_CAP) << s;
}

TEST_F(FighterDirection, NoOrderWithoutContact) {
    const int s = patrol(CAP, 1900, 1900);  // far out of sight
    tf[us].cap_wanted = 0;
    warship[flag].crew[0] = 0;  // nobody at the radio
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s].order, ORDER_CAP);
    warship[flag].crew[0] = 100;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[s].order, ORDER_CAP_STAND_BY);
}

// At the end of daylight every patrol is called down, those still aboard
// stand by, and nothing takes off until flying time begins again.
TEST_F(FighterDirection, AtDuskEveryPatrolLandsAndNoneTakesOffUntilDawn) {
    const int cap = patrol(CAP, 810, 810);
    const int asp = patrol(ASP, 850, 810);
    const int queued = on_deck(CAP, ORDER_CAP);
    const int idle = on_deck();
    section[queued].phaze = 4;
    signal_take_off_request(flag, queued);
    ASSERT_EQ(warship[flag].take_off_count, 1);
    tf[us].cap_wanted = 3;
    tf[us].asp_wanted = 1;
    clock_hours = 19;
    clock_mins = 12;
    warship[flag].deck_light = 1;
    for (int step = 0; step < 10; ++step) {
        fighter_direction(us, flag, CAP);
        fighter_direction(us, flag, ASP);
        section_decision(queued);
        EXPECT_NE(section[queued].decision, 6) << step;
    }
    EXPECT_EQ(section[cap].order, ORDER_CAP_STAND_BY);
    EXPECT_EQ(section[asp].order, ORDER_ASP_STAND_BY);
    EXPECT_EQ(section[queued].order, ORDER_CAP_STAND_BY);
    EXPECT_EQ(section[queued].decision, 7);  // waits on deck
    EXPECT_EQ(warship[flag].take_off_count, 0);
    EXPECT_EQ(section[idle].order, 0);
    EXPECT_EQ(section[idle].phaze, 0);

    // Dawn: the stand-by sections go up again.
    clock_hours = 28;
    clock_mins = 30;
    fighter_direction(us, flag, CAP);
    EXPECT_EQ(section[queued].order, ORDER_CAP);
    EXPECT_EQ(section[idle].order, ORDER_CAP);
}

// The station a patrol flies comes from its place in the airgroup's list,
// whether or not the sections before it still fly.
TEST_F(FighterDirection, PatrolStationFromThePlaceInTheAirgroupList) {
    const int lost = on_deck();
    const int s = on_deck();
    const int t = on_deck();
    EXPECT_EQ(get_start_cap(s), 4);
    section[lost].planes = 0;
    EXPECT_EQ(get_start_cap(s), 4);
    EXPECT_EQ(get_start_cap(t), 2);
}

}  // namespace
