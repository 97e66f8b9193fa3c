#include "command/submarine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/air_sections.h"
#include "combat/rescue.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Broad daylight, clear weather, an empty signal and report table; one
// Japanese boat (warship 0) in the open sea of the centre zone.
class Submarine : public ::testing::Test {
protected:
    World w;
    int boat = 0;
    static constexpr int BX = 800, BY = 800;  // sector (20, 20)

    void SetUp() override {
        w = build_world();
        boat = w.boat;
        std::memset(cs, 0, sizeof cs);
        c_signal = 0;
        for (auto& r : srep) {
            r = SectorReport{};
            r.next = NONE;
        }
        for (auto& r : lifeboat) r = Liferaft{};
        daylight_hours[0] = 5;
        daylight_hours[1] = 6;
        daylight_hours[2] = 18;
        daylight_hours[3] = 19;
        std::memset(daylight_mins, 0, sizeof daylight_mins);
        clock_hours = 12;
        clock_mins = 0;
        visibility = 10;
        force_place(boat, BX, BY, N);
        init_submarine(boat, 20, 20);
        reset_sub_report(boat);
    }

    static std::vector<int> plan_of(int s) {
        return std::vector<int>(warship[s].plan, warship[s].plan + warship[s].plan_length);
    }

    // A ship of a class standing at (x, y), not in any force.
    int ship_at(int c, u8 nation, int x, int y) {
        int s = add_ship(c, nation);
        force_place(s, x, y, N);
        return s;
    }
};

TEST_F(Submarine, PlacedBoatStartsOnPatrolWithTwelveTorpedoesAndAReportDue) {
    init_submarine(boat, 21, 19);
    const SubmarineState& s = sub[boat];
    EXPECT_EQ(s.orders, ATTACK_ANY);
    EXPECT_EQ(s.mode, SUB_PATROL);
    EXPECT_EQ(s.action, SUB_PATROL_SURFACED);
    EXPECT_EQ(s.depth, 0);
    EXPECT_EQ(s.torpedoes, 12);
    EXPECT_EQ(s.patrol_type, 1);
    EXPECT_EQ(s.patrol_point, 0);
    EXPECT_EQ(s.patrol_x1, 21);
    EXPECT_EQ(s.patrol_y1, 19);
    EXPECT_EQ(s.liferaft, NONE);
    EXPECT_EQ(s.srep_list, NONE);
    EXPECT_TRUE(test_sub_report(boat));
    for (int t = 0; t < 11; ++t) EXPECT_EQ(s.capital_target[t], default_capital_status[t]);
}

TEST_F(Submarine, DepthChangesArePlannedAsDivesAndRises) {
    struct Case {
        int depth;
        u8 action;
        std::vector<int> plan;
    } cases[] = {
        {60, SUB_DIVE_DEEP, std::vector<int>(6, DIVE_CODE)},  // the plan caps the dive at 180 ft
        {140, SUB_DIVE_DEEP, std::vector<int>(3, DIVE_CODE)},
        {200, SUB_DIVE_DEEP, {}},
        {0, SUB_CRASH_DIVE, std::vector<int>(3, DIVE_CODE)},
        {20, SUB_CRASH_DIVE, {}},
        {0, SUB_DIVE, {DIVE_CODE}},
        {20, SUB_DIVE, {}},
        {100, SUB_SURFACE, std::vector<int>(5, RISE_CODE)},
        {100, SUB_TO_PERISCOPE, std::vector<int>(4, RISE_CODE)},
        {20, SUB_TO_PERISCOPE, {}},
    };
    for (const Case& c : cases) {
        warship[boat].plan_length = 0;
        sub[boat].depth = static_cast<u8>(c.depth);
        sub[boat].action = c.action;
        act_on_sub_decision(boat);
        EXPECT_EQ(plan_of(boat), c.plan) << "depth " << c.depth << " action " << int(c.action);
    }
}

TEST_F(Submarine, LocatedTimeDecidesBetweenDivingDeepAndGoingBackOnPatrol) {
    sub[boat].mode = SUB_ATTACK;
    sub[boat].depth = PERISCOPE_DEPTH;
    clock_hours = 13;
    clock_mins = 0;
    sub[boat].located_hour = 12;
    sub[boat].located_minute = 1;  // 59 minutes ago
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].action, SUB_DIVE_DEEP);
    EXPECT_EQ(sub[boat].mode, SUB_ATTACK);

    sub[boat].located_minute = 0;  // an hour ago
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].mode, SUB_PATROL);
    EXPECT_EQ(sub[boat].located_hour, 0);
    EXPECT_EQ(sub[boat].located_minute, 0);
    EXPECT_EQ(sub[boat].action, SUB_PATROL_PERISCOPE);
}

// A cleared time must not read as "an hour ago" early on the first day,
// else attack and patrol modes would hand over to each other for ever.
TEST_F(Submarine, NeverLocatedIsNotAnHourAgoJustAfterMidnight) {
    clock_hours = 1;
    clock_mins = 12;
    clear_last_located(boat);
    EXPECT_FALSE(located_recently(boat));
    EXPECT_FALSE(located_an_hour_ago(boat));
    sub[boat].mode = SUB_ATTACK;
    sub[boat].depth = 100;
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].action, SUB_TO_PERISCOPE);
}

TEST_F(Submarine, PatrolRulesByDepthTimeAndReports) {
    struct Case {
        int depth, hour;
        int report_due;
        u8 action;
    } cases[] = {
        {0, 12, 0, SUB_DIVE},
        {20, 12, 0, SUB_PATROL_PERISCOPE},
        {60, 12, 0, SUB_TO_PERISCOPE},
        {60, 23, 0, SUB_SURFACE},           // night
        {0, 23, 0, SUB_PATROL_SURFACED},
        {20, 12, 1, SUB_SURFACE},
        {0, 12, 1, SUB_SEND_REPORTS},
    };
    for (const Case& c : cases) {
        sub[boat].mode = SUB_PATROL;
        sub[boat].depth = static_cast<u8>(c.depth);
        clock_hours = static_cast<i16>(c.hour);
        clock_mins = 6;
        if (c.report_due) set_sub_report(boat); else reset_sub_report(boat);
        submarine_decision(boat);
        EXPECT_EQ(sub[boat].action, c.action) << "depth " << c.depth << " hour " << c.hour;
        EXPECT_EQ(sub[boat].mode, SUB_PATROL);
    }
}

TEST_F(Submarine, ReportsFallDueAtThreeAndTwentyHundred) {
    for (int h : {3, 20, 27}) {
        reset_sub_report(boat);
        clock_hours = static_cast<i16>(h);
        clock_mins = 0;
        submarine_decision(boat);
        EXPECT_TRUE(test_sub_report(boat)) << h;
    }
    reset_sub_report(boat);
    clock_hours = 3;
    clock_mins = 6;
    sub[boat].depth = 60;
    submarine_decision(boat);
    EXPECT_FALSE(test_sub_report(boat));
}

TEST_F(Submarine, AnAircraftOverheadSendsTheAttackingBoatDown) {
    n_sections = 1;
    section[0] = AirSection{};
    section[0].planes = 3;
    section[0].status = 10;  // airborne
    section[0].x = BX + 3;
    section[0].y = BY;
    struct Case {
        int depth;
        u8 action;
        std::vector<int> plan;
    } cases[] = {
        {0, SUB_CRASH_DIVE, std::vector<int>(3, DIVE_CODE)},
        {20, SUB_DIVE_DEEP, std::vector<int>(6, DIVE_CODE)},
    };
    for (const Case& c : cases) {
        sub[boat].mode = SUB_ATTACK;
        sub[boat].depth = static_cast<u8>(c.depth);
        sub[boat].patrol_x1 = 20;
        warship[boat].plan_length = 0;
        queue_dice({1, 1});
        submarine_decision(boat);
        act_on_sub_decision(boat);
        EXPECT_EQ(sub[boat].action, c.action);
        EXPECT_EQ(plan_of(boat), c.plan);
        EXPECT_TRUE(located_recently(boat));
        EXPECT_EQ(sub[boat].patrol_x1, 21) << "the boat moves off to another sector";
    }
    // Deep down nothing is seen from the boat.
    sub[boat].depth = 60;
    EXPECT_FALSE(any_aircraft(boat));
    n_sections = 0;
}

TEST_F(Submarine, BoatWithCapitalOrdersLeavesALightCruiserAlone) {
    const int cl = ship_at(w.c.light_cruiser, 0, BX + 2, BY);
    sub[boat].orders = CAPITAL_ONLY;
    sub[boat].mode = SUB_PATROL;
    sub[boat].depth = PERISCOPE_DEPTH;
    queue_dice({1, 1});
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].mode, SUB_ATTACK);
    EXPECT_EQ(sub[boat].target, cl);
    EXPECT_EQ(sub[boat].action, SUB_PATROL_PERISCOPE);
    EXPECT_EQ(sub[boat].patrol_x1, 21);
    EXPECT_EQ(sub[boat].patrol_y1, 21);
}

TEST_F(Submarine, CapitalShipIsPreferredToANearerDestroyer) {
    ship_at(w.c.destroyer, 0, BX + 1, BY);
    const int cv = ship_at(w.c.carrier, 0, BX + 4, BY);
    ship_at(w.c.carrier, 0, BX + 6, BY);
    ship_at(w.c.cruiser, 1, BX + 1, BY + 1);  // own side
    sub[boat].depth = PERISCOPE_DEPTH;
    int target = NONE, count = 0;
    EXPECT_TRUE(enemy_ships_present(boat, target, count));
    EXPECT_EQ(target, cv);
    EXPECT_EQ(count, 3);
    sub[boat].depth = 0;
    EXPECT_FALSE(enemy_ships_present(boat, target, count));
}

TEST_F(Submarine, LiferaftBringsACapitalAndRescueBoatUpAndThenToTheRaft) {
    lifeboat[3].nation = 10;
    lifeboat[3].x = BX + 30;  // out of sight of ships' lookouts, not of the raft's
    lifeboat[3].y = BY;
    lifeboat[3].men[0] = 10;
    // Too far to see from the boat: nothing else is in sight.
    lifeboat[3].x = BX + 5;
    sub[boat].orders = CAPITAL_AND_RESCUE;
    sub[boat].mode = SUB_PATROL;
    sub[boat].depth = PERISCOPE_DEPTH;
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].action, SUB_SURFACE);
    EXPECT_EQ(sub[boat].liferaft, 3);
    sub[boat].depth = 0;
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].action, SUB_TO_LIFERAFT);
}

TEST_F(Submarine, PatrolSectorMovesNorthEastOntoOpenSeaOrStays) {
    queue_dice({2, 1});
    change_patrol_sector(boat);
    EXPECT_EQ(sub[boat].patrol_x1, 22);
    EXPECT_EQ(sub[boat].patrol_y1, 21);
    // At the map's edge every try lands off the map: the sector stays.
    sub[boat].patrol_x1 = 52;
    queue_dice({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    change_patrol_sector(boat);
    EXPECT_EQ(sub[boat].patrol_x1, 52);
    EXPECT_EQ(dice_left(), 0);
}

TEST_F(Submarine, OldNewsOfTheSameSectorIsNotReportedAgain) {
    srep[7].kind = 0;
    srep[7].sx = 20;
    srep[7].sy = 20;
    srep[7].seen[Battleship] = 2;
    srep[7].seen[Destroyer] = 1;
    srep[7].next = NONE;
    set_srep_active(7, 2);
    sub[boat].srep_list = 7;
    EXPECT_EQ(total_nme_in_report(7), 3);
    EXPECT_FALSE(good_reason_to_report(boat, 20, 20, 3));
    EXPECT_FALSE(good_reason_to_report(boat, 20, 20, 2));
    EXPECT_TRUE(good_reason_to_report(boat, 20, 20, 4));
    EXPECT_TRUE(good_reason_to_report(boat, 21, 20, 1));
}

TEST_F(Submarine, SendingReportsReleasesTheHeldListToCOMSUBPAC) {
    for (int r : {4, 9}) set_srep_active(r, 2);
    srep[9].next = 4;
    srep[4].next = NONE;
    sub[boat].srep_list = 9;
    set_sub_report(boat);
    sub[boat].action = SUB_SEND_REPORTS;
    act_on_sub_decision(boat);
    EXPECT_EQ(get_srep_active(4), 1);
    EXPECT_EQ(get_srep_active(9), 1);
    EXPECT_EQ(sub[boat].srep_list, NONE);
    EXPECT_FALSE(test_sub_report(boat));
}

TEST_F(Submarine, TorpedoesStayAboardWhenNoSpreadIsLaunched) {
    const int cv = ship_at(w.c.carrier, 0, BX, BY);  // on the boat's own square
    sub[boat].target = static_cast<u8>(cv);
    sub[boat].action = SUB_FIRE;
    act_on_sub_decision(boat);
    EXPECT_EQ(sub[boat].torpedoes, 12);
}

TEST_F(Submarine, DepthChargePatternsByDepthAndDie) {
    const int dd = ship_at(w.c.destroyer, 0, BX, BY);
    struct Case {
        int depth, charges;
        std::vector<int> dice;
        int success, sunk, charges_left;
    } cases[] = {
        {100, 4, {4}, 1, 1, 0},     // 8: sunk
        // The damage itself rolls whether it can be repaired (the middle die).
        {120, 4, {4, 1, 4}, 1, 0, 0},  // 7: damaged, taken for a kill
        {120, 4, {4, 1, 3}, 0, 0, 0},  // 7: damaged, no kill claimed
        {180, 6, {5, 1, 1}, 0, 0, 2},  // 5 + 4 - 2 = 7: damaged
        {40, 2, {3}, 0, 0, 0},      // 5: a miss
        {40, 0, {}, 0, 0, 0},       // nothing to drop
    };
    for (const Case& c : cases) {
        SetUp();
        warship[dd].x = OFF_MAP;
        const int d = ship_at(w.c.destroyer, 0, BX, BY);
        warship[d].depth_charges = static_cast<u8>(c.charges);
        sub[boat].depth = static_cast<u8>(c.depth);
        for (int v : c.dice) queue_dice({v});
        EXPECT_EQ(depth_charge_attack(d, BX, BY, boat), c.success) << c.depth << " " << c.charges;
        EXPECT_EQ(warship[boat].status == SUNK, c.sunk != 0);
        EXPECT_EQ(warship[d].depth_charges, c.charges_left);
        EXPECT_EQ(dice_left(), 0);
    }
}

TEST_F(Submarine, SunkBoatLeavesTheMapWithItsReports) {
    const int dd = ship_at(w.c.destroyer, 0, BX + 1, BY);
    set_srep_active(5, 2);
    srep[5].next = NONE;
    sub[boat].srep_list = 5;
    sink_submarine(boat, dd);
    EXPECT_EQ(warship[boat].status, SUNK);
    EXPECT_FALSE(warship_on_map(boat));
    EXPECT_EQ(warship[boat].attacker, dd);
    EXPECT_EQ(warship[boat].attacker_kind, 0);
    EXPECT_EQ(warship[boat].crew[0], 0);
    EXPECT_EQ(get_srep_active(5), 0);
    EXPECT_EQ(test_for_submerged_sub(BX, BY), NONE);
    EXPECT_EQ(y_ships[BY] == boat, false);
}

TEST_F(Submarine, SonarFindsTheFirstSubmergedBoatInTableOrder) {
    sub[boat].depth = 60;
    const int second = add_ship(w.c.submarine, 1);
    n_submarines = 2;
    init_submarine(second, 20, 20);
    sub[second].depth = 60;
    force_place(boat, BX - 2, BY, N);
    force_place(second, BX - 1, BY - 1, N);
    int found = NONE, px = 0, py = 0;
    EXPECT_TRUE(sonar_scan(0, BX, BY, W, found, px, py));
    EXPECT_EQ(found, second);
    EXPECT_EQ(px, BX - 1);
    EXPECT_EQ(py, BY - 1);
    sub[second].depth = 0;  // surfaced boats are for the lookouts
    EXPECT_TRUE(sonar_scan(0, BX, BY, W, found, px, py));
    EXPECT_EQ(found, boat);
    EXPECT_FALSE(sonar_scan(0, BX, BY, E, found, px, py));
    // At the map's corner the squares off the map are skipped.
    EXPECT_FALSE(sonar_scan(0, 0, 0, SW, found, px, py));
}

class AswSearch : public Submarine {
protected:
    int dd = NONE;
    void SetUp() override {
        Submarine::SetUp();
        dd = w.c.destroyer;
        const int flagship = tf[w.us_tf].ships[0];
        force_place(flagship, BX + 20, BY + 20, N);
        dd = tf[w.us_tf].ships[2];
        force_place(dd, BX, BY, N);
        Warship& d = warship[dd];
        d.order = 3;
        d.guide_bearing = N;
        d.asw_x = BX;
        d.asw_y = BY + 5;
        d.asw_minutes = 60;
        d.depth_charges = 3;
        sub[boat].depth = 60;
    }
    int signals_of_kind(int kind) {
        int n = 0;
        for (const Signal& g : cs)
            if (g.state == 1 && g.code == 95 && g.report == kind && g.from == dd &&
                g.to == tf[w.us_tf].ships[0])
                ++n;
        return n;
    }
};

TEST_F(AswSearch, LastChargesSpentSendTheHunterBackToItsStation) {
    queue_dice({1});  // 1 + 3: a miss
    warship[dd].detached = 1;
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[dd].depth_charges, 0);
    EXPECT_EQ(warship[dd].asw_minutes, 0);
    EXPECT_EQ(warship[dd].order, 21);
    EXPECT_EQ(warship[dd].detached & 1, 0);
    EXPECT_EQ(signals_of_kind(129), 1);
    EXPECT_EQ(signals_of_kind(130), 0);
    EXPECT_NE(sub[boat].located_hour, 0);
}

TEST_F(AswSearch, AKillIsReportedAndEndsTheSearch) {
    warship[dd].depth_charges = 10;
    queue_dice({6});
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[boat].status, SUNK);
    EXPECT_EQ(signals_of_kind(130), 1);
    EXPECT_EQ(warship[dd].order, 21);
}

TEST_F(AswSearch, ContactAheadGivesTheMinutesBackAndTurnsTheSearch) {
    force_place(boat, BX + 2, BY + 2, N);  // off the North row, on the North-East one
    warship[dd].guide_bearing = NE;
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[dd].asw_minutes, 60);
    EXPECT_EQ(warship[dd].asw_x, BX + 2);
    EXPECT_EQ(warship[dd].asw_y, BY + 2);
    EXPECT_EQ(warship[dd].guide_bearing, NE);
    EXPECT_EQ(warship[dd].order, 3);
}

TEST_F(AswSearch, ARoundWithoutContactCostsSixMinutesAndMovesThePointOn) {
    force_place(boat, BX + 300, BY, N);
    warship[dd].asw_y = BY + 1;
    warship[dd].asw_minutes = 4;  // a stale value below one round
    warship[dd].depth_charges = 5;
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[dd].asw_minutes, 0);
    EXPECT_EQ(warship[dd].asw_y, BY + 3);
    EXPECT_EQ(warship[dd].order, 21);
    EXPECT_EQ(signals_of_kind(129), 0);
}

TEST_F(AswSearch, HuntOrderStartsFiveSquaresFromTheSpotterAndIgnoresABadOne) {
    const int spotter = tf[w.us_tf].ships[1];
    force_place(spotter, BX + 10, BY + 10, N);
    Signal& g = cs[0];
    g.n_units = 1;
    g.unit[0] = static_cast<u8>(spotter);
    g.direction = E;
    g.value = 60;
    calc_sub_position(dd, 0);
    set_search_time(dd, 0);
    EXPECT_EQ(warship[dd].asw_x, BX + 15);
    EXPECT_EQ(warship[dd].asw_y, BY + 10);
    EXPECT_EQ(warship[dd].guide_bearing, E);
    EXPECT_EQ(warship[dd].asw_minutes, 60);
    g.unit[0] = NONE;
    g.direction = W;
    calc_sub_position(dd, 0);
    EXPECT_EQ(warship[dd].asw_x, BX + 15);
    EXPECT_EQ(warship[dd].guide_bearing, E);
}

}  // namespace
