// The air war over whole rounds: sections decide, fly, fight and land with
// the real flight list, deck and fighter direction.
#include <gtest/gtest.h>

#include "combat/air_combat.h"
#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "command/intelligence.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/fighter_direction.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;

namespace {

class AirWar : public testing::Test {
protected:
    void SetUp() override {
        test::reset_combat_world();  // noon; flying from 04:00 to 19:00; visibility 25
        for (u8& head : y_planes) head = NONE;
        init_signals();
        c = test::add_standard_classes();
        class_[c.carrier].aircraft = 72;
        class_[c.carrier].lifts = 3;
        us = test::add_task_force(0, 1, 20, 20, 20, 20);
        jp = test::add_task_force(1, 1, 30, 30, 30, 30);
        wind_direction = test::N;
        carrier = test::add_ship_at(c.carrier, 0, 810, 810, test::N, us);  // into the wind
        warship[carrier].crew[0] = 100;
        warship[carrier].first_section = NONE;
        allow_carrier_turns(us);
        test::add_ship_at(c.carrier, 1, 1800, 1800, 0, jp);
        fighter = plane_type("Wildcat", VF, 5);
        bomber = plane_type("Dauntless", VB, 0);
        air_class[bomber].loads[0] = 3;
        test::seed_dice(3);  // what the outcome checked here does not depend on
    }

    int plane_type(const char* name, u8 role, u8 attack) {
        const int a = test::add_air_class(name, role, 0);
        AirClass& k = air_class[a];
        k.attack = attack;
        k.defend = 3;
        k.armour = 2;
        k.cruising_speed = 150;
        k.max_speed = 300;
        k.cruising_range = 1000;
        k.ceiling = 30000;
        k.climbing = 2000;
        return a;
    }
    // A section of the carrier in an airgroup of the force.
    int section_of(int type, int g) {
        const int s = n_sections;
        init_sections(carrier, 2, air_class[type].name);
        join(s, g, 2);
        return s;
    }
    // A section of so many planes, the only one of its line on the carrier.
    int lone_section(int type, int g, int planes) {
        const int s = n_sections;
        init_sections(carrier, 1, air_class[type].name);
        join(s, g, planes);
        return s;
    }
    void join(int s, int g, int planes) {
        AirSection& a = section[s];
        a.planes = static_cast<u8>(planes);
        a.ammo = 10;
        a.fuel = static_cast<u16>(full_tank(s));
        a.task_force = static_cast<u8>(us);
        a.nearest_bomber = a.nearest_fighter = a.leader = a.target_ship = NONE;
        a.option_sx = static_cast<u8>(get_sx(warship[carrier].x));
        a.option_sy = static_cast<u8>(get_sy(warship[carrier].y));
        Airgroup& ag = tf[us].airgroups[g];
        a.airgroup_index = static_cast<u8>(g);
        ag.sections[ag.count++] = static_cast<u8>(s);
    }
    void fly(int s, int x, int y, int height) {
        section[s].status = ST_AIRBORNE;
        place_section(s, x, y, test::N, height);
    }
    // One round of the air: fighter direction and the air moves at every step.
    void air_round(void (*after_step)() = nullptr) {
        for (int k = 0; k < n_warships; ++k) {
            warship[k].deck_ops = 0;
            warship[k].lift_ops = 0;
        }
        form_flight_list();
        for (int step = 0; step < 10; ++step) {
            fighter_direction(us, carrier, CAP);
            if (active_sections > 0) move_all_sections();
            if (after_step) after_step();
        }
        clock_mins = static_cast<i16>(clock_mins + 6);
        if (clock_mins >= 60) {
            clock_mins = static_cast<i16>(clock_mins - 60);
            ++clock_hours;
        }
    }

    test::Classes c{};
    int us = 0, jp = 0, carrier = 0, fighter = 0, bomber = 0;
};

// A strike over an enemy cruiser finds it, flies its attack run to the
// pass square and drops its load there.
TEST_F(AirWar, AnAttackRunReachesItsTargetAndDropsItsLoad) {
    const int cruiser = test::add_ship_at(c.cruiser, 1, 1220, 820, test::E, jp);
    const int s = section_of(bomber, D_BOMBER);
    fly(s, 1230, 800, 4800);
    AirSection& a = section[s];
    a.order = ORDER_STRIKE;
    a.phaze = PHAZE_TARGET_SEARCH;
    a.load = 3;
    a.route_points = 1;
    a.route_sx[0] = static_cast<u8>(get_sx(1220));
    a.route_sy[0] = static_cast<u8>(get_sy(820));
    int rounds = 0;
    while (a.load != 0 && rounds < 20) {
        air_round();
        ++rounds;
    }
    EXPECT_EQ(a.load, 0) << "still loaded after " << rounds << " rounds";
    EXPECT_EQ(a.target_ship, cruiser);
    EXPECT_TRUE(warship[cruiser].under_fire & 0x20);
    EXPECT_LE(rounds, 2);
}

// At the end of daylight the patrols come down and stay down, and at first
// light fighter direction sends them up again.
TEST_F(AirWar, AtDuskThePatrolsLandAndNoneTakesOffUntilDawn) {
    const int up[2] = {section_of(fighter, CAP), section_of(fighter, CAP)};
    const int aboard = section_of(fighter, CAP);
    for (int s : up) {
        fly(s, 812, 812, 5040);
        section[s].order = ORDER_CAP;
        section[s].phaze = PHAZE_CAP;
        section[s].launch_hour = 17;
        section[s].fuel = 20000;
    }
    // Ready on deck and queued for take-off as the light goes.
    section[aboard].status = ST_DECK;
    section[aboard].order = ORDER_CAP;
    section[aboard].phaze = PHAZE_TAKE_OFF;
    signal_take_off_request(carrier, aboard);
    tf[us].cap_wanted = 3;
    clock_hours = 19;
    clock_mins = 6;
    bool landed[3] = {false, false, false};
    bool took_off_at_night = false;
    const int all[3] = {up[0], up[1], aboard};
    int before[3] = {section[up[0]].status, section[up[1]].status, section[aboard].status};
    for (int round = 0; round < 120 && !flying_time(); ++round) {
        air_round();
        if (flying_time()) break;
        for (int i = 0; i < 3; ++i) {
            const int now = section[all[i]].status;
            if (now == 1 || now == 2) landed[i] = true;
            if (before[i] != 10 && now == 10) took_off_at_night = true;
            before[i] = now;
        }
    }
    EXPECT_TRUE(flying_time());
    EXPECT_EQ(clock_hours, 28);  // 04:00 of the next day
    EXPECT_FALSE(took_off_at_night);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(landed[i]) << i;
    // First light: fighter direction sends them up again.
    int airborne = 0;
    for (int r = 0; r < 10; ++r) air_round();
    for (int s : all) {
        EXPECT_EQ(section[s].order, ORDER_CAP) << s;
        airborne += section[s].status == ST_AIRBORNE;
    }
    EXPECT_GT(airborne, 0);
}

// However a plane is lost it counts once among the aircraft lost, and its
// crew among the aircrew killed unless they got away: into a raft, or off
// the ship with its people. A section that lands loses nothing.
TEST_F(AirWar, EveryPlaneLostCountsOnceAndItsCrewUnlessTheyGotAway) {
    enum Way { DOGFIGHT, DOGFIGHT_THEN_DITCH, ANTI_AIRCRAFT, GLIDE_NO_RAFT, GLIDE_RAFT, OFF_THE_MAP, SUNK_ABOARD,
               ABOARD_CREWS_SAVED, LANDS };
    struct Case {
        const char* way;
        Way how;
        int lost, crews_killed, crews_rafted, crews_aboard;
    } cases[] = {
        {"three shot down in a dogfight", DOGFIGHT, 3, 3, 0, 0},
        {"one shot down, the other two ditch", DOGFIGHT_THEN_DITCH, 3, 3, 0, 0},
        {"three to anti-aircraft fire", ANTI_AIRCRAFT, 3, 3, 0, 0},
        {"out of fuel into the sea, no raft", GLIDE_NO_RAFT, 3, 3, 0, 0},
        {"out of fuel into the sea, one crew in a raft", GLIDE_RAFT, 3, 2, 1, 0},
        {"flown off the map", OFF_THE_MAP, 3, 3, 0, 0},
        {"aboard a carrier that sinks", SUNK_ABOARD, 3, 3, 0, 0},
        {"aboard, the crews taken off with the ship's people", ABOARD_CREWS_SAVED, 3, 0, 0, 3},
        {"lands on its carrier", LANDS, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.way);
        const int s = lone_section(bomber, D_BOMBER, 3);
        AirSection& a = section[s];
        const int crew = air_class[bomber].crew;
        const i16 lost = total_planes_lost[0];
        const i16 killed = total_casualties[0][3];
        const u16 aboard = warship[carrier].crew[3];
        const int rolled = test::dice_rolled();
        int scripted = 0;
        switch (k.how) {
        case DOGFIGHT:
            test::queue_dice({6, 6, 6, 6});  // three at risk, each roll above armour 2
            scripted = 4;
            aircraft_hit(s, 7);
            break;
        case DOGFIGHT_THEN_DITCH:
            fly(s, 1200, 1200, 0);
            test::queue_dice({5, 6, 3});  // one at risk and downed; then no raft
            scripted = 3;
            aircraft_hit(s, 1);
            check_section_status(s);
            break;
        case ANTI_AIRCRAFT:
            for (int i = 0; i < 3; ++i) destroy_plane(s);
            break;
        case GLIDE_NO_RAFT:
        case GLIDE_RAFT:
            // Out of fuel on its way out, it glides down and reaches the water.
            fly(s, 1200, 1200, 360);
            a.order = ORDER_STRIKE;
            a.phaze = PHAZE_STRIKE;
            a.fuel = 0;
            test::queue_dice({k.how == GLIDE_RAFT ? 4 : 3});
            scripted = 1;
            air_round();
            break;
        case OFF_THE_MAP:
            fly(s, 1200, 1200, 4800);
            destroy_section(s);  // what the air movement does with a section off the map
            break;
        case SUNK_ABOARD:
        case ABOARD_CREWS_SAVED:
            a.status = ST_DECK;
            destroy_carrier_planes(carrier, 50, k.how == ABOARD_CREWS_SAVED);
            break;
        case LANDS:
            fly(s, warship[carrier].x, warship[carrier].y, 60);
            land_section(s);
            break;
        }
        EXPECT_EQ(test::dice_rolled() - rolled, scripted);
        EXPECT_EQ(test::dice_left(), 0);
        EXPECT_EQ(section_operational(s), k.lost == 0);
        EXPECT_EQ(total_planes_lost[0] - lost, k.lost);
        EXPECT_EQ(total_casualties[0][3] - killed, k.crews_killed * crew);
        EXPECT_EQ(warship[carrier].crew[3] - aboard, k.crews_aboard * crew);
        int rafted = 0;
        for (const Liferaft& r : lifeboat)
            if (r.nation != 0 && r.source_kind == 3 && r.source == s) rafted += r.men[3];
        EXPECT_EQ(rafted, k.crews_rafted * crew);
        EXPECT_EQ(total_planes_lost[1], 0);
    }
}

// A strike sent as far as the admiral sends one reaches its target and
// attacks before its sections are low on fuel, the leader having waited the
// whole half hour over the carrier for an airgroup that never came up; a
// sector farther is not sent. Straight out is the costliest way to fly a
// sector, diagonal the cheapest.
TEST_F(AirWar, AStrikeAtTheLargestRangeSentReachesItsTargetAndAttacks) {
    // The target's offset in sectors for a strike radius of 10 sectors, and
    // the step that puts the force one sector farther away.
    struct Case { const char* way; int dx, dy, back_x, back_y; } cases[] = {
        {"east", 10, 0, 1, 0}, {"north", 0, 10, 0, 1}, {"north-east", 7, 7, 1, 1}, {"east-north-east", 8, 4, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.way);
        SetUp();
        visibility = 15;
        const int val = plane_type("Val", VB, 0);
        air_class[val].cruising_range = 800;
        air_class[val].cruising_speed = 160;
        air_class[val].loads[0] = 3;
        const int strike[2] = {lone_section(val, D_BOMBER, 3), lone_section(val, D_BOMBER, 3)};
        lone_section(val, D_BOMBER, 3);  // never ordered: the leader waits for it
        ASSERT_EQ(get_strike_radius(strike[0]), 200);  // (8000 - 800 - 400) / 600 - 1 = 10 sectors
        const int sx = get_sx(warship[carrier].x), sy = get_sy(warship[carrier].y);
        const int tx = sx + k.dx, ty = sy + k.dy;
        ASSERT_EQ(diagonal_distance(sx, sy, tx, ty), 10);
        ASSERT_GT(diagonal_distance(sx - k.back_x, sy - k.back_y, tx, ty), 10);
        const int cruiser = test::add_ship_at(c.cruiser, 1, centre_sx(tx), centre_sy(ty), test::N, jp);
        ipic = IntelligencePicture{};
        ipic.n_fleets = 1;
        ipic.fleet_sx[0] = static_cast<u8>(tx);
        ipic.fleet_sy[0] = static_cast<u8>(ty);
        ipic.fleet_heading[0] = NONE;
        ipic.carrier_target = ipic.main_target = 0;
        ipic.main_distance = 10;
        int kind = 0, heading = 0, ax = 0, ay = 0;
        EXPECT_FALSE(select_target_sector(us, D_BOMBER, sx - k.back_x, sy - k.back_y, ax, ay, kind, heading))
            << "a sector farther is out of range";
        ASSERT_TRUE(select_target_sector(us, D_BOMBER, sx, sy, ax, ay, kind, heading));
        direct_airstrike(us, carrier, D_BOMBER, sx, sy, ax, ay, kind, heading);
        int d = 0;
        while (d < MAX_SIGNALS && !(cs[d].state == SIGNAL_WAITING && cs[d].air_order == ORDER_STRIKE)) ++d;
        ASSERT_LT(d, MAX_SIGNALS);
        for (int s : strike) {
            cs[d].unit[0] = static_cast<u8>(s);
            order_section(d);
        }
        static int attacked[2], home_first[2], ids[2];
        for (int i = 0; i < 2; ++i) {
            ids[i] = strike[i];
            attacked[i] = home_first[i] = 0;
        }
        int round = 0;
        for (; round < 40 && !(attacked[0] && attacked[1]); ++round)
            air_round([] {
                for (int i = 0; i < 2; ++i) {
                    const AirSection& a = section[ids[i]];
                    if (a.decision == DECIDE_ATTACK_RUN && a.load == 0) attacked[i] = 1;  // dropped on its run
                    if (section[ids[i]].phaze == PHAZE_RETURN && !attacked[i]) home_first[i] = 1;
                }
            });
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(attacked[i]) << "section " << i << " after " << round << " rounds, fuel " << section[ids[i]].fuel;
            EXPECT_FALSE(home_first[i]) << "section " << i << " turned home first";
        }
        EXPECT_TRUE(warship[cruiser].under_fire & 0x20);
    }
}

}  // namespace
