// Air sightings and air combat: who sees whom, the strengths and nearest
// enemies a section counts, the ships it holds, dogfights and their losses,
// the attack run and the air action reports.
#include "combat/air_combat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "core/predicates.h"
#include "core/weather.h"
#include "signals/delivery.h"
#include "signals/reports.h"
#include "signals/show_reports.h"
#include "signals/signal_table.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;

namespace {

class AirCombat : public testing::Test {
protected:
    void SetUp() override {
        test::reset_combat_world();  // visibility 25: ships seen at 50 squares
        init_signals();
        c = test::add_standard_classes();
        us = test::add_task_force(0, 1, 10, 10, 10, 10);
        jp = test::add_task_force(1, 1, 12, 12, 12, 12);
        flag = test::add_ship_at(c.carrier, 0, 400, 400, 0, us);
        std::snprintf(warship[flag].name, sizeof warship[flag].name, "Enterprise");
        warship[flag].first_section = NONE;
        jp_flag = test::add_ship_at(c.carrier, 1, 1800, 1800, 0, jp);  // far out of sight
        wildcat = type("Wildcat", VF, 0, 5, 4, 2);
        zero = type("Zero", VF, 1, 5, 4, 2);
        val = type("Val", VB, 1, 1, 2, 3);
    }

    int type(const char* name, u8 role, u8 nation, u8 attack, u8 defend, u8 armour) {
        const int a = test::add_air_class(name, role, nation);
        air_class[a].attack = attack;
        air_class[a].defend = defend;
        air_class[a].armour = armour;
        air_class[a].cruising_range = 500;
        return a;
    }
    // An airborne section with fuel and rounds to spare, alone in no airgroup.
    int air(int aircraft, int planes, int x, int y, int height = 8000, int t = NONE) {
        const int s = n_sections++;
        remove_section(s);
        AirSection& a = section[s];
        a = AirSection{};
        a.aircraft = static_cast<u8>(aircraft);
        a.planes = static_cast<u8>(planes);
        a.status = ST_AIRBORNE;
        place_section(s, x, y, 0, height);  // in the air, on its row
        a.fuel = 60000;
        a.ammo = 10;
        a.task_force = static_cast<u8>(t);
        a.airgroup_index = NONE;
        a.base_ship = NONE;
        a.leader = a.nearest_bomber = a.nearest_fighter = a.target_ship = NONE;
        return s;
    }
    // A ship of the other side, on the map.
    int enemy_ship(int cls, int x, int y) { return test::add_ship_at(cls, 1, x, y, 0, jp); }
    // The air action reports waiting, in slot order.
    static int air_reports(Signal* out = nullptr) {
        int n = 0;
        for (const Signal& g : cs)
            if (g.state == SIGNAL_WAITING && g.code == SIGNAL_REPORT && g.report == REPORT_AIR_ACTION) {
                if (out) out[n] = g;
                ++n;
            }
        return n;
    }

    test::Classes c{};
    int us = 0, jp = 0, flag = 0, jp_flag = 0;
    int wildcat = 0, zero = 0, val = 0;
};

TEST_F(AirCombat, RangesOfSightFromTheAirAndFromTheSea) {
    const int s = air(wildcat, 2, 1000, 1000);
    struct Case { int dx, air_air, sea_from_air, air_from_sea, radar; } cases[] = {
        {0, 1, 1, 1, 1},  {49, 1, 1, 1, 1}, {50, 1, 1, 0, 1}, {51, 0, 1, 0, 1},
        {79, 0, 1, 0, 1}, {80, 0, 1, 0, 0}, {99, 0, 1, 0, 0}, {100, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dx);
        const int o = air(zero, 1, 1000 + k.dx, 1000);
        const int ship = enemy_ship(c.destroyer, 1000 + k.dx, 1000);
        EXPECT_EQ(visible_air_to_air(s, o), k.air_air);
        EXPECT_EQ(ship_visible_from_air(ship, s), k.sea_from_air);
        EXPECT_EQ(section_visible_from_sea(ship, s), k.air_from_sea);
        EXPECT_EQ(section_visible_on_radar(ship, s), k.radar);
    }
}

TEST_F(AirCombat, OnlyWhatFliesIsSeenAndNoSunkOrSubmergedShip) {
    const int s = air(wildcat, 2, 1000, 1000);
    EXPECT_EQ(visible_air_to_air(s, s), 1);  // a section sees itself
    const int deck = air(zero, 1, 1000, 1000);
    section[deck].status = ST_DECK;
    EXPECT_EQ(visible_air_to_air(s, deck), 0);
    EXPECT_EQ(visible_air_to_air(deck, s), 0);

    const int sunk = enemy_ship(c.cruiser, 1004, 1000);
    warship[sunk].status = SUNK;
    EXPECT_EQ(ship_visible_from_air(sunk, s), 0);
    const int boat = enemy_ship(c.submarine, 1008, 1000);
    EXPECT_EQ(ship_visible_from_air(boat, s), 1);
    sub[boat].depth = 2;
    EXPECT_EQ(ship_visible_from_air(boat, s), 0);
}

TEST_F(AirCombat, RangeBetweenSectionsCountsASquareFor2000Feet) {
    const int a = air(wildcat, 2, 1000, 1000, 9000);
    EXPECT_EQ(section_range(a, air(zero, 1, 1003, 1004, 5001)), 5 + 1);
    EXPECT_EQ(section_range(a, air(zero, 1, 1003, 1004, 13000)), 5 + 2);
    EXPECT_EQ(section_range(a, air(zero, 1, 1000, 1000, 9000)), 0);
}

TEST_F(AirCombat, ALoneSectionCountsItself) {
    const int fighter = air(wildcat, 2, 1000, 1000);
    update_air_air_sightings(fighter);
    EXPECT_EQ(section[fighter].own_strength, 2);  // an armed fighter
    const int bomber = air(type("Dauntless", VB, 0, 0, 2, 2), 3, 1500, 1500);
    update_air_air_sightings(bomber);
    EXPECT_EQ(section[bomber].own_strength, 1);
    EXPECT_EQ(section[bomber].enemy_strength, 0);
    EXPECT_EQ(section[bomber].nearest_fighter, NONE);
    EXPECT_EQ(section[bomber].nearest_bomber, NONE);
    EXPECT_FALSE(test_report_flag(bomber));
}

TEST_F(AirCombat, EnemiesInSightGiveStrengthsAndTheNearestOfEachKind) {
    const int s = air(wildcat, 2, 1000, 1000, 8000);
    air(wildcat, 2, 1010, 1000);                       // a friend: +2
    const int far_zero = air(zero, 2, 1020, 1000);     // range 20
    const int near_zero = air(zero, 2, 1005, 1000, 8000 + 8000);  // 5 + 4 squares
    const int val1 = air(val, 3, 1000, 1030);
    const int val2 = air(val, 3, 1000, 1008);
    air(val, 3, 1000, 1200);   // out of sight
    const int lost = air(zero, 2, 1001, 1000);
    section[lost].planes = 0;  // lost sections count for nothing
    update_air_air_sightings(s);
    EXPECT_EQ(section[s].own_strength, 4);
    EXPECT_EQ(section[s].enemy_strength, 2 + 2 + 1 + 1);
    EXPECT_EQ(section[s].nearest_fighter, near_zero);
    EXPECT_EQ(section[s].nearest_bomber, val2);
    (void)far_zero;
    (void)val1;
    // The leader of its airgroup (here: a section in none) must report.
    EXPECT_TRUE(test_report_flag(s));
}

// Of enemies equally near, the first in the table is the nearest, however
// the map rows happen to link them: the second of each pair is met first,
// ahead of the first in their row or in a row above it.
TEST_F(AirCombat, OfEquallyNearEnemiesTheFirstInTheTableIsTheNearest) {
    struct Case {
        const char* what;
        int first_dx, first_dy, second_dx, second_dy;
    };
    const Case cases[] = {
        {"one row, the second linked ahead", 3, 0, -3, 0},
        {"the first in a row below the second's", 0, 3, 0, -3},
    };
    for (const Case& layout : cases) {
        SCOPED_TRACE(layout.what);
        n_sections = 0;
        for (int y = 980; y <= 1020; ++y) y_planes[y] = NONE;
        const int s = air(wildcat, 2, 1000, 1000);
        const int zero1 = air(zero, 2, 1000 + layout.first_dx, 1000 + layout.first_dy);
        const int zero2 = air(zero, 2, 1000 + layout.second_dx, 1000 + layout.second_dy);
        const int val1 = air(val, 3, 1000 + layout.first_dx, 1000 + layout.first_dy + 1);
        const int val2 = air(val, 3, 1000 + layout.second_dx, 1000 + layout.second_dy - 1);
        // A section placed again is linked ahead of the rest of its row.
        remove_section(zero2);
        place_section(zero2, 1000 + layout.second_dx, 1000 + layout.second_dy, 0, 8000);
        remove_section(val2);
        place_section(val2, 1000 + layout.second_dx, 1000 + layout.second_dy - 1, 0, 8000);
        ASSERT_EQ(section_range(s, zero1), section_range(s, zero2));
        ASSERT_EQ(section_range(s, val1), section_range(s, val2));
        update_air_air_sightings(s);
        EXPECT_EQ(section[s].nearest_fighter, zero1);
        EXPECT_EQ(section[s].nearest_bomber, val1);
        EXPECT_EQ(section[s].enemy_strength, 2 + 2 + 1 + 1);
    }
}

// More than 127 enemy fighters in sight would wrap a byte.
TEST_F(AirCombat, StrengthsStopAt255) {
    const int s = air(val, 1, 1000, 1000);
    for (int i = 0; i < 140; ++i) air(wildcat, 2, 1001 + i % 20, 1000 + i / 20);
    update_air_air_sightings(s);
    EXPECT_EQ(section[s].enemy_strength, 255);
    EXPECT_EQ(section[s].own_strength, 1);
    const int w = 1;  // a Wildcat sees 139 friends armed and itself
    update_air_air_sightings(w);
    EXPECT_EQ(section[w].own_strength, 255);
    EXPECT_EQ(section[w].enemy_strength, 1);
}

TEST_F(AirCombat, ShipValueByTypeHalvedWhenCrippled) {
    struct Case { int cls, value; } cases[] = {
        {c.carrier, 10}, {c.battleship, 7}, {c.cruiser, 6}, {c.light_cruiser, 5},
        {c.destroyer, 4}, {c.transport, 7}, {c.submarine, 6},
    };
    for (const Case& k : cases) {
        const int ship = enemy_ship(k.cls, 100 + 10 * n_warships, 100);
        EXPECT_EQ(ship_value(ship), k.value);
        warship[ship].status = SINKING;
        EXPECT_EQ(ship_value(ship), k.value / 2);
    }
}

TEST_F(AirCombat, SeaSightingsHoldFourShipsAndTradeUpForBetterOnes) {
    const int s = air(type("Dauntless", VB, 0, 0, 2, 2), 3, 1000, 1000);
    const int dd1 = enemy_ship(c.destroyer, 1010, 1000);
    const int ca = enemy_ship(c.cruiser, 1020, 1000);
    const int dd2 = enemy_ship(c.destroyer, 1030, 1000);
    const int bb = enemy_ship(c.battleship, 1040, 1000);
    test::add_ship_at(c.cruiser, 0, 1050, 1000, 0, us);  // one of ours: never held
    update_air_sea_sightings(s);
    ASSERT_EQ(section[s].ships_seen, 4);
    EXPECT_EQ(section[s].seen_ships[0], dd1);
    EXPECT_EQ(section[s].seen_ships[3], bb);
    EXPECT_TRUE(test_report_flag(s));

    // A carrier takes the slot of the first least valuable, and clears the
    // report-sent bit so that a report goes out at once.
    set_report_sent_flag(s);
    const int cv = enemy_ship(c.carrier, 1000, 1040);
    const int dd3 = enemy_ship(c.destroyer, 1000, 1020);  // worth no more than any held
    update_air_sea_sightings(s);
    EXPECT_EQ(section[s].seen_ships[0], cv);
    EXPECT_EQ(section[s].seen_ships[1], ca);
    EXPECT_EQ(section[s].seen_ships[2], dd2);
    EXPECT_FALSE(test_report_sent_flag(s));
    EXPECT_EQ(priority_ship(dd3, s), NONE);
    EXPECT_EQ(priority_ship(cv, s), 2);

    // Four fleet carriers held: no ship is worth more.
    for (int i = 0; i < 4; ++i) section[s].seen_ships[i] = static_cast<u8>(cv);
    EXPECT_EQ(priority_ship(enemy_ship(c.carrier, 1000, 1060), s), NONE);
}

TEST_F(AirCombat, AFollowerReportsNothingItSees) {
    tf[us].airgroups[3].count = 2;
    const int lead = air(type("Dauntless", VB, 0, 0, 2, 2), 3, 1000, 1000, 8000, us);
    const int follower = air(section[lead].aircraft, 3, 1000, 1002, 8000, us);
    for (int s : {lead, follower}) section[s].airgroup_index = 3;
    tf[us].airgroups[3].sections[0] = static_cast<u8>(lead);
    tf[us].airgroups[3].sections[1] = static_cast<u8>(follower);
    air(zero, 2, 1005, 1000);
    enemy_ship(c.cruiser, 1010, 1000);
    update_air_air_sightings(follower);
    update_air_sea_sightings(follower);
    EXPECT_EQ(section[follower].ships_seen, 1);
    EXPECT_FALSE(test_report_flag(follower));
    update_air_air_sightings(lead);
    EXPECT_TRUE(test_report_flag(lead));
}

TEST_F(AirCombat, OpponentIsAFighterCloseByElseTheNearestOther) {
    const int s = air(wildcat, 2, 1000, 1000);
    const int f = air(zero, 2, 1004, 1000);
    const int b = air(val, 2, 1006, 1000);
    struct Case { u8 fighter, bomber; int fighter_range, want; } cases[] = {
        {static_cast<u8>(f), static_cast<u8>(b), 4, f},
        {static_cast<u8>(f), static_cast<u8>(b), 5, b},
        {static_cast<u8>(f), NONE, 5, f},
        {NONE, static_cast<u8>(b), 0, b},
        {NONE, NONE, 0, NONE},
    };
    for (const Case& k : cases) {
        section[f].x = static_cast<i16>(1000 + k.fighter_range);
        section[s].nearest_fighter = k.fighter;
        section[s].nearest_bomber = k.bomber;
        select_air_opponent(s);
        EXPECT_EQ(section[s].leader, k.want) << k.fighter_range;
    }
}

// A single Wildcat (attack 5, halved up to 3) against two Zeros (defend 4):
// 3 + d8 against 4 + d8.
TEST_F(AirCombat, DogfightWonOnTheDiceDownsTheLosersPlanes) {
    const int a = air(wildcat, 1, 1000, 1000, 8000, us);
    const int b = air(zero, 2, 1000, 1000, 8000, jp);
    // 3 + 8 = 11 against 4 + 1 = 5: margin 6, d6 of 6 puts 3 planes at risk;
    // the first two rolls beat armour 2 and the second downs the last plane.
    test::queue_dice({8, 1, 6, 3, 6});
    sections_dogfight(a, b);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[b].planes, 0);
    EXPECT_FALSE(section_operational(b));
    EXPECT_EQ(section[b].lost_in_combat, 1);  // the last plane went with the section
    EXPECT_EQ(section[a].ammo, 9);
    EXPECT_EQ(total_planes_lost[1], 2);
    Signal r[4];
    ASSERT_EQ(air_reports(r), 1);
    EXPECT_EQ(r[0].from, flag);
    EXPECT_EQ(r[0].to, flag);
    EXPECT_EQ(r[0].unit[0], a);
    EXPECT_EQ(r[0].unit[1], zero);
    EXPECT_EQ(r[0].value, 2);
    EXPECT_EQ(r[0].knots, 1);
    EXPECT_EQ(r[0].sx[0], 25);
    EXPECT_EQ(r[0].sy[0], 25);
    EXPECT_EQ(r[0].n_units, 0);

    // The loss is gone with the section: no loss report follows.
    send_air_loss_reports();
    EXPECT_EQ(air_reports(), 1);
}

TEST_F(AirCombat, TheDefenderMayWinAndAWinnerWithoutRoundsHitsNothing) {
    const int a = air(wildcat, 2, 1000, 1000, 8000, us);
    const int b = air(zero, 2, 1000, 1000, 8000, jp);
    test::queue_dice({1, 8, 5, 6});  // 6 against 12: margin 6; d6 5 → 2 planes at risk: 6 downs, then
    test::queue_dice({1});           // 1 saves the second
    sections_dogfight(a, b);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[a].planes, 1);
    EXPECT_EQ(section[a].lost_in_combat, 1);
    EXPECT_EQ(section[b].ammo, 9);
    EXPECT_EQ(section[a].ammo, 10);
    Signal r[4];
    ASSERT_EQ(air_reports(r), 1);
    EXPECT_EQ(r[0].unit[0], b);
    EXPECT_EQ(r[0].unit[1], wildcat);
    EXPECT_EQ(r[0].value, 1);
    EXPECT_EQ(r[0].from, jp_flag);

    init_signals();
    section[b].ammo = 0;
    test::queue_dice({1, 8});
    sections_dogfight(a, b);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[a].planes, 1);
    test::queue_dice({4, 3});  // 9 against 7 for a one-plane Wildcat: equal ratings
    sections_dogfight(a, b);   // (5+1)/2 + 4 = 7 against 4 + 3 = 7: nothing
    EXPECT_EQ(section[b].planes, 2);
    EXPECT_EQ(section[a].ammo, 10);
    EXPECT_EQ(air_reports(), 0);
}

// A section of one plane fights at half its rating, rounded up; two or more
// fight at the full rating. Each case rolls the two dice to a tie at the
// ratings the rule gives, so that any other rating makes a winner.
TEST_F(AirCombat, ALonePlaneFightsAtHalfItsRatingRoundedUp) {
    struct Case {
        int attack, attackers, defend, defenders, rated_attack, rated_defence;
    } cases[] = {
        {5, 1, 4, 2, 3, 4}, {4, 1, 4, 2, 2, 4}, {1, 1, 4, 2, 1, 4}, {5, 2, 4, 2, 5, 4},
        {5, 2, 5, 1, 5, 3}, {5, 2, 4, 1, 5, 2}, {7, 1, 7, 1, 4, 4}, {6, 7, 3, 7, 6, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.attack << " x" << k.attackers << " against " << k.defend << " x"
                                        << k.defenders);
        air_class[wildcat].attack = static_cast<u8>(k.attack);
        air_class[zero].defend = static_cast<u8>(k.defend);
        const int a = air(wildcat, k.attackers, 1000, 1000, 8000, us);
        const int b = air(zero, k.defenders, 1000, 1000, 8000, jp);
        test::queue_dice({8 - k.rated_attack, 8 - k.rated_defence});
        sections_dogfight(a, b);
        EXPECT_EQ(test::dice_left(), 0);
        EXPECT_EQ(section[a].planes, k.attackers);
        EXPECT_EQ(section[b].planes, k.defenders);
        EXPECT_EQ(section[a].ammo, 10);
        EXPECT_EQ(section[b].ammo, 10);
    }
}

TEST_F(AirCombat, PlanesAtRiskByDieAndMarginAndTheArmourSave) {
    struct Case { int margin, d6, at_risk; } cases[] = {
        {12, 6, 3}, {7, 6, 3}, {0, 6, 1}, {-3, 5, 1}, {4, 2, 1}, {3, 2, 0}, {12, 1, 0}, {3, 3, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.margin * 10 + k.d6);
        const int s = air(zero, 7, 1000, 1000);
        test::queue_dice({k.d6});
        for (int i = 0; i < k.at_risk; ++i) test::queue_dice({3});  // above armour 2
        EXPECT_EQ(aircraft_hit(s, k.margin), k.at_risk);
        EXPECT_EQ(test::dice_left(), 0);
        EXPECT_EQ(section[s].planes, 7 - k.at_risk);
    }
    const int s = air(zero, 7, 1000, 1000);
    test::queue_dice({6, 2, 1, 2});  // three at risk: rolls not above armour 2 save them
    EXPECT_EQ(aircraft_hit(s, 7), 0);
    EXPECT_EQ(section[s].planes, 7);
}

TEST_F(AirCombat, DogfightOnlyInTheFirstRoundOnOneSquareAtNearlyOneHeight) {
    const int a = air(wildcat, 2, 1000, 1000, 8000, us);
    const int b = air(zero, 2, 1000, 1000, 8120, jp);
    section[a].decision = DECIDE_DOGFIGHT;
    section[a].leader = static_cast<u8>(b);
    struct Case { int round, dx, dh, decision, fights; } cases[] = {
        {0, 0, 120, 8, 1}, {0, 0, -120, 8, 1}, {0, 0, 121, 8, 0}, {1, 0, 0, 8, 0}, {0, 1, 0, 8, 0}, {0, 0, 0, 9, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.round * 1000 + k.dx * 100 + k.dh);
        section[b].x = static_cast<i16>(1000 + k.dx);
        section[b].height = static_cast<i16>(8000 + k.dh);
        section[a].decision = static_cast<u8>(k.decision);
        const int before = test::dice_rolled();
        if (k.fights) test::queue_dice({3, 4});  // 5 + 3 against 4 + 4: nobody hurt
        air_combat(a, k.round);
        EXPECT_EQ(test::dice_rolled() - before, k.fights ? 2 : 0);
        EXPECT_EQ(section[a].planes + section[b].planes, 4);
    }
}

TEST_F(AirCombat, LossReportsAfterTheRoundFromEverySurvivor) {
    const int a = air(wildcat, 2, 1000, 1000, 8000, us);
    const int b = air(zero, 2, 1200, 1000, 8000, jp);
    const int c_ = air(zero, 2, 1200, 1100, 8000, jp);
    const int gone = air(zero, 0, 1300, 1000, 8000, jp);
    section[a].lost_to_aa = 2;
    section[b].lost_in_combat = 1;
    section[b].lost_to_aa = 3;
    section[gone].lost_in_combat = 1;
    (void)c_;
    send_air_loss_reports();
    Signal r[8];
    ASSERT_EQ(air_reports(r), 3);
    EXPECT_EQ(r[0].unit[0], a);
    EXPECT_EQ(r[0].value, 2);
    EXPECT_EQ(r[0].knots, 0);
    EXPECT_EQ(r[0].unit[1], NONE);
    EXPECT_EQ(r[1].unit[0], b);
    EXPECT_EQ(r[1].knots, 0);
    EXPECT_EQ(r[1].value, 3);
    EXPECT_EQ(r[2].unit[0], b);
    EXPECT_EQ(r[2].knots, 1);
    EXPECT_EQ(r[2].value, 1);
}

TEST_F(AirCombat, NoReportWithoutAFreeSlotOrAFlagship) {
    const int a = air(wildcat, 2, 1000, 1000, 8000, NONE);
    section[a].lost_to_aa = 1;
    send_air_loss_reports();
    EXPECT_EQ(air_reports(), 0);
    section[a].task_force = static_cast<u8>(us);
    for (Signal& g : cs) {
        g = Signal{};
        g.state = SIGNAL_WAITING;  // every slot taken
    }
    send_air_loss_reports();
    EXPECT_EQ(air_reports(), 0);
    init_signals();
    send_air_loss_reports();
    EXPECT_EQ(air_reports(), 1);
}

// The attack run at its pass square: the load goes down on the target;
// without one the guns strafe; with neither nothing happens.
TEST_F(AirCombat, AttackRunDropsTheLoadOrStrafes) {
    const int target = enemy_ship(c.cruiser, 1000, 1000);
    const int s = air(type("Dauntless", VB, 0, 0, 2, 2), 2, 1000, 1000, 400, us);
    section[s].target_ship = static_cast<u8>(target);
    section[s].load = 3;  // four 500 lb bombs a plane
    section[s].decision = DECIDE_GLIDE_DOWN;
    test_attack_ship(s);  // not on its attack run
    EXPECT_EQ(section[s].load, 3);
    EXPECT_EQ(test::dice_rolled(), 0);

    section[s].decision = DECIDE_ATTACK_RUN;
    test::seed_dice(5);
    test_attack_ship(s);
    EXPECT_EQ(section[s].load, 0);
    EXPECT_TRUE(warship[target].under_fire & 0x20);
    EXPECT_EQ(section[s].ammo, 10);

    test::queue_dice({1});  // d10 + 2 planes below 10: no strafing hit
    test_attack_ship(s);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[s].ammo, 9);
    EXPECT_TRUE(test_strafe_flag(s));

    section[s].ammo = 0;
    const int before = test::dice_rolled();
    test_attack_ship(s);
    EXPECT_EQ(test::dice_rolled(), before);
    EXPECT_EQ(section[s].ammo, 0);
}

// The winner's report reaches its flagship at once (a signal to itself)
// and is shown to the player who reads that flagship.
TEST_F(AirCombat, TheWinnersReportIsShownAtItsFlagship) {
    warship[flag].crew[0] = 100;
    viewpoint = static_cast<i16>(flag);
    const int a = air(wildcat, 2, 1000, 1000, 8000, us);
    const int b = air(zero, 3, 1000, 1000, 8000, jp);
    test::queue_dice({8, 1, 6, 3, 3, 1});  // 13 against 5: three at risk, two downed
    sections_dogfight(a, b);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[b].planes, 1);
    const std::string out = test::joined(test::shown([] { transmit_signals(1); }));
    EXPECT_NE(out.find("Flight Officer Enterprise."), std::string::npos) << out;
    EXPECT_NE(out.find("has shot down 2 Zeros in a dogfight at sector South 1 West 1."), std::string::npos) << out;
    EXPECT_EQ(air_reports(), 0);

    // The loser's own losses follow after the round, to the Japanese flagship.
    send_air_loss_reports();
    Signal r[2];
    ASSERT_EQ(air_reports(r), 1);
    EXPECT_EQ(r[0].unit[0], b);
    EXPECT_EQ(r[0].from, jp_flag);
    EXPECT_EQ(r[0].to, jp_flag);
    EXPECT_EQ(r[0].value, 2);
    EXPECT_EQ(r[0].unit[1], NONE);
}

// A strike over its target: the first decision finds the cruiser, the next
// turns the search into the attack run on it, and the run drops the load.
TEST_F(AirCombat, AStrikeFindsItsTargetAndDropsItsLoadOnIt) {
    const int cruiser = enemy_ship(c.cruiser, 1000, 1000);
    const int s = air(type("Dauntless", VB, 0, 0, 2, 2), 2, 1002, 1000, 400, us);
    section[s].order = ORDER_STRIKE;
    section[s].phaze = PHAZE_TARGET_SEARCH;
    section[s].load = 3;
    test::seed_dice(11);  // the counts in the leader's sector reports
    section_decision(s);
    EXPECT_EQ(section[s].decision, DECIDE_SEARCH_TARGET);  // still searching: nothing held yet
    ASSERT_EQ(section[s].ships_seen, 1);
    EXPECT_EQ(section[s].seen_ships[0], cruiser);
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_ATTACK);
    EXPECT_EQ(section[s].decision, DECIDE_ATTACK_RUN);
    EXPECT_EQ(section[s].target_ship, cruiser);
    test::seed_dice(11);
    test_attack_ship(s);
    EXPECT_EQ(section[s].load, 0);
    EXPECT_TRUE(warship[cruiser].under_fire & 0x20);
    // With its load gone the attack is called off and the section turns for home.
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_RETURN);
}

}  // namespace
