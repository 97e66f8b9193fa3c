#include "command/submarine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/air_sections.h"
#include "combat/rescue.h"
#include "combat/torpedoes.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/fields.h"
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

    // Moves a ship already on the map, heading north. It leaves its row
    // first: placed again on the row it stands in, it would be hung behind
    // itself and the row would run round for ever.
    static void move_to(int s, int x, int y) {
        remove_ship(s);
        force_place(s, x, y, N);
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
    test::expect_fields({
        {"s.orders", s.orders, ATTACK_ANY},
        {"s.mode", s.mode, SUB_PATROL},
        {"s.action", s.action, SUB_PATROL_SURFACED},
        {"s.depth", s.depth, 0},
        {"s.torpedoes", s.torpedoes, 12},
        {"s.patrol_type", s.patrol_type, 1},
        {"s.patrol_point", s.patrol_point, 0},
        {"s.patrol_x1", s.patrol_x1, 21},
        {"s.patrol_y1", s.patrol_y1, 19},
        {"s.liferaft", s.liferaft, NONE},
        {"s.srep_list", s.srep_list, NONE},
    });
    EXPECT_TRUE(test_sub_report(boat));
    for (int t = 0; t < 11; ++t) EXPECT_EQ(s.capital_target[t], default_capital_status[t]);
}

TEST_F(Submarine, DepthChangesArePlannedAsDivesAndRises) {
    struct Case {
        int depth;
        u8 action;
        std::vector<int> plan;
    } cases[] = {
        {60, SUB_DIVE_DEEP, std::vector<int>(6, DIVE)},  // the plan caps the dive at 180 ft
        {140, SUB_DIVE_DEEP, std::vector<int>(3, DIVE)},
        {200, SUB_DIVE_DEEP, {}},
        {0, SUB_CRASH_DIVE, std::vector<int>(3, DIVE)},
        {20, SUB_CRASH_DIVE, {}},
        {0, SUB_DIVE, {DIVE}},
        {20, SUB_DIVE, {}},
        {100, SUB_SURFACE, std::vector<int>(5, RISE)},
        {100, SUB_TO_PERISCOPE, std::vector<int>(4, RISE)},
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
    section[0].status = ST_AIRBORNE;
    section[0].x = BX + 3;
    section[0].y = BY;
    struct Case {
        int depth;
        u8 action;
        std::vector<int> plan;
    } cases[] = {
        {0, SUB_CRASH_DIVE, std::vector<int>(3, DIVE)},
        {20, SUB_DIVE_DEEP, std::vector<int>(6, DIVE)},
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
    move_to(boat, BX - 2, BY);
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
        d.order = SHIP_ASW_SEARCH;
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
            if (g.state == SIGNAL_WAITING && g.code == SIGNAL_REPORT && g.report == kind && g.from == dd &&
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
    EXPECT_EQ(warship[dd].order, SHIP_STATION);
    EXPECT_EQ(warship[dd].detached & 1, 0);
    EXPECT_EQ(signals_of_kind(REPORT_NO_CHARGES), 1);
    EXPECT_EQ(signals_of_kind(REPORT_SUB_SUNK), 0);
    EXPECT_NE(sub[boat].located_hour, 0);
}

TEST_F(AswSearch, AKillIsReportedAndEndsTheSearch) {
    warship[dd].depth_charges = 10;
    queue_dice({6});
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[boat].status, SUNK);
    EXPECT_EQ(signals_of_kind(REPORT_SUB_SUNK), 1);
    EXPECT_EQ(warship[dd].order, SHIP_STATION);
}

TEST_F(AswSearch, ContactAheadGivesTheMinutesBackAndTurnsTheSearch) {
    move_to(boat, BX + 2, BY + 2);  // off the North row, on the North-East one
    warship[dd].guide_bearing = NE;
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[dd].asw_minutes, 60);
    EXPECT_EQ(warship[dd].asw_x, BX + 2);
    EXPECT_EQ(warship[dd].asw_y, BY + 2);
    EXPECT_EQ(warship[dd].guide_bearing, NE);
    EXPECT_EQ(warship[dd].order, SHIP_ASW_SEARCH);
}

TEST_F(AswSearch, ARoundWithoutContactCostsSixMinutesAndMovesThePointOn) {
    move_to(boat, BX + 300, BY);
    warship[dd].asw_y = BY + 1;
    warship[dd].asw_minutes = 4;  // a stale value below one round
    warship[dd].depth_charges = 5;
    sub_search(w.us_tf, dd, BX, BY, N);
    EXPECT_EQ(warship[dd].asw_minutes, 0);
    EXPECT_EQ(warship[dd].asw_y, BY + 3);
    EXPECT_EQ(warship[dd].order, SHIP_STATION);
    EXPECT_EQ(signals_of_kind(REPORT_NO_CHARGES), 0);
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

// The boat at periscope depth in attack mode, off an open stretch of the
// centre zone, with torpedoes that run 8 squares. Its targets stand on its
// own row, to the east.
class SubAttack : public Submarine {
protected:
    static constexpr int AX = 1240, AY = 800;  // sector (31, 20)
    static constexpr int RANGE = 8;

    void SetUp() override {
        Submarine::SetUp();
        const int g = 1;  // the boat's torpedo; the other classes carry none
        naval_gun[g] = NavalGun{};
        naval_gun[g].range = 8000;
        naval_gun[g].shell_weight = 1000;
        class_[w.c.submarine].torpedo = static_cast<u8>(g);
        class_[w.c.submarine].submerged_speed = 8;
        init_torpedo_slots();
        move_to(boat, AX, AY);
        init_submarine(boat, 31, 20);
        reset_sub_report(boat);
        sub[boat].mode = SUB_ATTACK;
        sub[boat].depth = PERISCOPE_DEPTH;
    }

    int enemy_at(int c, int dx) { return ship_at(c, 0, AX + dx, AY); }

    // Water in the boat, in tons; it displaces 1500.
    void flood_to(int tons) {
        warship[boat].controlled_flood = tons;
        warship[boat].uncontrolled_flood = 0;
    }

    // Where the boat's plan would take it, steering as planned.
    static void end_of_plan(int s, int& x, int& y) {
        const Warship& v = warship[s];
        x = v.x, y = v.y;
        int h = v.heading;
        for (int i = 0; i < v.plan_length; ++i) {
            int nx, ny, nh;
            simple_effect(x, y, h, v.plan[i], nx, ny, nh);
            x = nx, y = ny, h = nh;
        }
    }
};

// What the attacking boat does with the ships in its periscope: a capital
// ship in torpedo range on a clear line gets a spread, one further off or
// behind another ship is closed; the wrong target, or none left to fire,
// keeps the boat watching.
TEST_F(SubAttack, AttackRulesFireAtAClearTargetInRangeAndCloseOnOneBeyond) {
    enum Blocker { CLEAR, SHIP_BETWEEN, LAND_BETWEEN };
    struct Case {
        const char* what;
        int cls_is_carrier;  // else a light cruiser
        int nation;          // of the ship in sight
        int dx;              // its distance east
        Blocker blocker;
        int depth, orders, torpedoes;
        u8 action, mode;
        int moves_off;  // the patrol sector moves (two dice)
    } cases[] = {
        {"carrier well in range", 1, 0, 5, CLEAR, 20, ATTACK_ANY, 12, SUB_FIRE, SUB_ATTACK, 1},
        {"carrier at the torpedoes' reach", 1, 0, RANGE, CLEAR, 20, ATTACK_ANY, 12, SUB_FIRE,
         SUB_ATTACK, 1},
        {"carrier a square past it", 1, 0, RANGE + 1, CLEAR, 20, ATTACK_ANY, 12, SUB_CLOSE,
         SUB_ATTACK, 0},
        {"a ship in the line of fire", 1, 0, 6, SHIP_BETWEEN, 20, ATTACK_ANY, 12, SUB_CLOSE,
         SUB_ATTACK, 0},
        {"land in the line of fire", 1, 0, 6, LAND_BETWEEN, 20, ATTACK_ANY, 12, SUB_CLOSE,
         SUB_ATTACK, 0},
        {"the last spread", 1, 0, 5, CLEAR, 20, ATTACK_ANY, 4, SUB_FIRE, SUB_ATTACK, 1},
        {"capital orders, a capital ship", 1, 0, 5, CLEAR, 20, CAPITAL_ONLY, 12, SUB_FIRE,
         SUB_ATTACK, 1},
        {"rescue orders, a light cruiser", 0, 0, 5, CLEAR, 20, CAPITAL_AND_RESCUE, 12,
         SUB_PATROL_PERISCOPE, SUB_ATTACK, 1},
        {"any target, a light cruiser", 0, 0, 5, CLEAR, 20, ATTACK_ANY, 12, SUB_FIRE, SUB_ATTACK,
         1},
        {"no torpedoes, a carrier", 1, 0, 5, CLEAR, 20, ATTACK_ANY, 0, SUB_PATROL_PERISCOPE,
         SUB_ATTACK, 1},
        {"no torpedoes, a light cruiser", 0, 0, 5, CLEAR, 20, ATTACK_ANY, 0,
         SUB_PATROL_PERISCOPE, SUB_ATTACK, 1},
        {"own side's cruiser only", 0, 1, 5, CLEAR, 20, ATTACK_ANY, 12, SUB_PATROL_PERISCOPE,
         SUB_ATTACK, 0},
        {"surfaced: dive first", 1, 0, 5, CLEAR, 0, ATTACK_ANY, 12, SUB_DIVE, SUB_ATTACK, 0},
        {"deep: rise first", 1, 0, 5, CLEAR, 40, ATTACK_ANY, 12, SUB_TO_PERISCOPE, SUB_ATTACK,
         0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.blocker == LAND_BETWEEN) add_land_block(31, 20, 3, 0, 1, 1);  // square (1243, 800)
        if (c.blocker == SHIP_BETWEEN) enemy_at(w.c.transport, 3);
        const int seen =
            ship_at(c.cls_is_carrier ? w.c.carrier : w.c.light_cruiser, static_cast<u8>(c.nation),
                    AX + c.dx, AY);
        sub[boat].depth = static_cast<u8>(c.depth);
        sub[boat].orders = static_cast<u8>(c.orders);
        sub[boat].torpedoes = static_cast<u8>(c.torpedoes);
        sub[boat].target = NONE;
        if (c.moves_off) queue_dice({1, 1});
        submarine_decision(boat);
        EXPECT_EQ(sub[boat].action, c.action) << c.what;
        EXPECT_EQ(sub[boat].mode, c.mode) << c.what;
        EXPECT_EQ(dice_left(), 0) << c.what;
        EXPECT_EQ(sub[boat].patrol_x1, c.moves_off ? 32 : 31) << c.what;
        // Only a boat that fires gives itself away.
        EXPECT_EQ(located_recently(boat), c.action == SUB_FIRE) << c.what;
        if (c.action == SUB_FIRE || c.action == SUB_CLOSE) {
            EXPECT_EQ(sub[boat].target, seen) << c.what;
        }
        if (c.torpedoes == 0) {
            EXPECT_EQ(sub[boat].orders, CAPITAL_ONLY) << c.what;
        }
    }
}

// A spread of four runs from the boat toward the square where the target
// stands; the boat keeps its depth and has four torpedoes fewer.
TEST_F(SubAttack, FiringLaunchesASpreadOfFourAtTheTargetsSquare) {
    struct Case {
        const char* what;
        int torpedoes, slots_busy, target_valid;
        int launched, torpedoes_left;
    } cases[] = {
        {"a full load", 12, 0, 1, 1, 8},
        {"the last four", 4, 0, 1, 1, 0},
        {"a free slot left", 12, MAX_TORPEDOES - 1, 1, 1, 8},
        {"every slot running", 12, MAX_TORPEDOES, 1, 0, 12},
        {"no target", 12, 0, 0, 0, 12},
        {"nothing left to fire", 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const int cv = enemy_at(w.c.carrier, 5);
        for (int k = 0; k < c.slots_busy; ++k) torpedo[k].strength = 2;
        sub[boat].torpedoes = static_cast<u8>(c.torpedoes);
        sub[boat].target = static_cast<u8>(c.target_valid ? cv : NONE);
        sub[boat].action = SUB_FIRE;
        act_on_sub_decision(boat);
        EXPECT_EQ(sub[boat].torpedoes, c.torpedoes_left) << c.what;
        EXPECT_EQ(warship[boat].tt_attacks_made, c.launched) << c.what;
        EXPECT_EQ(sub[boat].depth, PERISCOPE_DEPTH) << c.what;
        EXPECT_EQ(warship[boat].plan_length, 0) << c.what;
        int running = 0;
        for (const TorpedoSpread& t : torpedo) running += t.strength > 0;
        EXPECT_EQ(running, c.slots_busy + c.launched) << c.what;
        if (!c.launched) continue;
        const TorpedoSpread& t = torpedo[c.slots_busy];
        EXPECT_EQ(t.strength, 4) << c.what;
        EXPECT_EQ(t.firer, boat) << c.what;
        EXPECT_EQ(t.direction, E) << c.what;
        EXPECT_EQ(t.arming, 0) << c.what;
        EXPECT_EQ(t.length, RANGE) << c.what;
        EXPECT_EQ(t.step, 0) << c.what;
        EXPECT_EQ(t.track_x[0], AX + 1) << c.what;
        EXPECT_EQ(t.track_x[RANGE - 1], AX + RANGE) << c.what;
        EXPECT_EQ(t.track_y[RANGE - 1], AY) << c.what;
    }
}

// Twelve torpedoes are three attacks; nothing is reloaded at sea, so after
// the third the boat only watches a carrier it could hit.
TEST_F(SubAttack, ThreeSpreadsEmptyTheBoatAndItThenOnlyWatches) {
    enemy_at(w.c.carrier, 5);
    for (int attack = 1; attack <= 4; ++attack) {
        clock_hours = static_cast<i16>(10 + 2 * attack);  // the last location is old news
        init_torpedo_slots();
        queue_dice({1, 1});
        if (attack == 4) queue_dice({3, 3});  // patrolling: the goal is the sector's centre
        sub[boat].patrol_x1 = 31;
        sub[boat].patrol_y1 = 20;
        submarine_decision(boat);
        act_on_sub_decision(boat);
        EXPECT_EQ(dice_left(), 0) << attack;
        if (attack <= 3) {
            EXPECT_EQ(sub[boat].action, SUB_FIRE) << attack;
            EXPECT_EQ(sub[boat].torpedoes, 12 - 4 * attack) << attack;
            EXPECT_EQ(torpedo[0].strength, 4) << attack;
        } else {
            EXPECT_EQ(sub[boat].action, SUB_PATROL_PERISCOPE);
            EXPECT_EQ(sub[boat].orders, CAPITAL_ONLY);
            EXPECT_EQ(torpedo[0].strength, 0);
        }
    }
    EXPECT_EQ(warship[boat].tt_attacks_made, 3);
}

// Closing: the route planner is asked for the target's square, and the
// boat makes for it at periscope depth, planning no dive or rise.
TEST_F(SubAttack, ClosingSteersForTheTargetAndKeepsTheDepth) {
    struct Case {
        const char* what;
        int dx, dy;
    } cases[] = {
        {"east, on the beam", 12, 0},
        {"north-east", 10, 10},
        {"dead ahead", 0, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        const int N_SIGN = adj_tab[N][1];  // which way north runs on the map
        const int tx = AX + c.dx, ty = AY + N_SIGN * c.dy;
        const int cv = ship_at(w.c.carrier, 0, tx, ty);
        submarine_decision(boat);
        ASSERT_EQ(sub[boat].action, SUB_CLOSE) << c.what;
        ASSERT_EQ(sub[boat].target, cv) << c.what;
        act_on_sub_decision(boat);
        EXPECT_EQ(c_dest_x, tx) << c.what;
        EXPECT_EQ(c_dest_y, ty) << c.what;
        ASSERT_GT(warship[boat].plan_length, 0) << c.what;
        for (int i = 0; i < warship[boat].plan_length; ++i)
            EXPECT_FALSE(changing_depth(warship[boat].plan[i])) << c.what;
        int ex, ey;
        end_of_plan(boat, ex, ey);
        EXPECT_LT(diagonal_distance(ex, ey, tx, ty), diagonal_distance(AX, AY, tx, ty)) << c.what;
        EXPECT_EQ(sub[boat].depth, PERISCOPE_DEPTH) << c.what;
    }
    // A target that is no ship: the boat plans nothing.
    SetUp();
    sub[boat].action = SUB_CLOSE;
    sub[boat].target = NONE;
    c_dest_x = c_dest_y = -1;
    act_on_sub_decision(boat);
    EXPECT_EQ(warship[boat].plan_length, 0);
    EXPECT_EQ(c_dest_x, -1);
}

// The damaged boat's rules, and how the other modes hand over to them: the
// flood grades are 16 % (damaged), above 50 % (badly) and 76 % (crippled)
// of the boat's 1500 tons.
TEST_F(SubAttack, DamagedBoatSurfacesStaysUpAbandonsOrFightsOnByItsFlood) {
    struct Case {
        const char* what;
        u8 mode;
        int flood, depth;
        int in_sight;  // a carrier beyond torpedo range
        u8 action, mode_after;
        std::vector<int> plan;
    } cases[] = {
        {"crippled", SUB_DAMAGED, 1140, 20, 1, SUB_ABANDON, SUB_DAMAGED, {}},
        {"just short of crippled, surfaced", SUB_DAMAGED, 1139, 0, 1, SUB_STAY_SURFACED,
         SUB_DAMAGED, {}},
        {"badly damaged, a target in sight", SUB_DAMAGED, 765, 20, 1, SUB_SURFACE, SUB_DAMAGED,
         {RISE}},
        {"badly damaged, deep", SUB_DAMAGED, 765, 100, 0, SUB_SURFACE, SUB_DAMAGED,
         std::vector<int>(5, RISE)},
        {"half flooded fights on", SUB_DAMAGED, 750, 20, 1, SUB_CLOSE, SUB_ATTACK, {}},
        {"half flooded, nothing in sight", SUB_DAMAGED, 750, 20, 0, SUB_SURFACE, SUB_DAMAGED,
         {RISE}},
        {"damaged, surfaced, nothing in sight", SUB_DAMAGED, 240, 0, 0, SUB_STAY_SURFACED,
         SUB_DAMAGED, {}},
        {"pumped out: back on patrol", SUB_DAMAGED, 239, 20, 0, SUB_PATROL_PERISCOPE, SUB_PATROL,
         {}},
        {"patrol boat takes damage", SUB_PATROL, 240, 20, 0, SUB_SURFACE, SUB_DAMAGED,
         {RISE}},
        {"attacking boat badly damaged", SUB_ATTACK, 765, 20, 1, SUB_SURFACE, SUB_DAMAGED,
         {RISE}},
        {"attacking boat merely damaged", SUB_ATTACK, 750, 20, 1, SUB_CLOSE, SUB_ATTACK, {}},
        {"damaged patrol boat sights a target", SUB_PATROL, 240, 20, 1, SUB_CLOSE, SUB_ATTACK,
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.in_sight) enemy_at(w.c.carrier, RANGE + 4);
        sub[boat].mode = c.mode;
        sub[boat].depth = static_cast<u8>(c.depth);
        flood_to(c.flood);
        submarine_decision(boat);
        EXPECT_EQ(sub[boat].action, c.action) << c.what;
        EXPECT_EQ(sub[boat].mode, c.mode_after) << c.what;
        // Routes are other tests' business.
        if (c.action == SUB_CLOSE || c.action == SUB_PATROL_PERISCOPE) continue;
        act_on_sub_decision(boat);
        EXPECT_EQ(plan_of(boat), c.plan) << c.what;
    }
}

// A crippled boat's crew take to a raft: a tenth of them from a boat below
// the surface, half from one on it.
TEST_F(SubAttack, CrippledBoatIsAbandonedIntoARaft) {
    for (int depth : {20, 0}) {
        SetUp();
        sub[boat].mode = SUB_DAMAGED;
        sub[boat].depth = static_cast<u8>(depth);
        flood_to(1200);
        const int lost_before = total_casualties[1][0];
        submarine_decision(boat);
        ASSERT_EQ(sub[boat].action, SUB_ABANDON);
        act_on_sub_decision(boat);
        const Liferaft& r = lifeboat[0];
        EXPECT_EQ(r.nation, 11) << depth;
        EXPECT_EQ(r.x, AX) << depth;
        EXPECT_EQ(r.y, AY) << depth;
        EXPECT_EQ(r.men[0], depth ? 50 : 250) << depth;
        // The rest go down with her.
        EXPECT_EQ(warship[boat].crew[0], 0) << depth;
        EXPECT_EQ(total_casualties[1][0] - lost_before, depth ? 450 : 250) << depth;
    }
}

// The longest sound hand-over: damaged on patrol, a target in sight, and
// located an hour ago. Patrol hands to the damaged rules, they to attack,
// which clears the old location and goes back to patrol; the second time
// round the attack rules get to the target.
TEST_F(SubAttack, TheLongestModeHandOverStillEndsInAnAction) {
    enemy_at(w.c.carrier, RANGE + 4);
    sub[boat].mode = SUB_PATROL;
    flood_to(240);
    clock_hours = 13;
    clock_mins = 0;
    sub[boat].located_hour = 12;
    sub[boat].located_minute = 0;
    submarine_decision(boat);
    EXPECT_EQ(sub[boat].mode, SUB_ATTACK);
    EXPECT_EQ(sub[boat].action, SUB_CLOSE);
    EXPECT_EQ(sub[boat].located_hour, 0);
}

// An attacking boat holds a sighting report for COMSUBPAC whenever it sees
// more of the enemy in its sector than it has already written down; the
// same ships again are no news and take no report slot.
TEST_F(SubAttack, SightingsInTheAttackAreReportedOnlyWhenThereIsMoreToTell) {
    enemy_at(w.c.carrier, RANGE + 4);
    struct Round {
        const char* what;
        int add_destroyer;
        int report_due;
    } rounds[] = {
        {"a carrier", 0, 1},
        {"the same carrier", 0, 0},
        {"a destroyer joins it", 1, 1},
    };
    int held = 0;
    for (const Round& r : rounds) {
        if (r.add_destroyer) enemy_at(w.c.destroyer, RANGE + 3);
        reset_sub_report(boat);
        submarine_decision(boat);
        ASSERT_EQ(sub[boat].action, SUB_CLOSE) << r.what;
        EXPECT_EQ(test_sub_report(boat), r.report_due) << r.what;
        int n = 0, enemy = 0;
        for (int k = sub[boat].srep_list; k != NONE && n < MAX_SECTOR_REPORTS; k = srep[k].next) {
            ++n;
            if (srep[k].kind == 0 && total_nme_in_report(k) > enemy) enemy = total_nme_in_report(k);
        }
        if (r.report_due) held = n;
        EXPECT_EQ(n, held) << r.what;
        EXPECT_EQ(enemy, 1 + r.add_destroyer) << r.what;
    }
}
