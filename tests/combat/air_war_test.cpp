// The air war over whole rounds: sections decide, fly, fight and land with
// the real flight list, deck and fighter direction.
#include <gtest/gtest.h>

#include "combat/air_combat.h"
#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/fighter_direction.h"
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
    void TearDown() override {
        active_sections = 0;
        test::end_combat_world();
        test::reset_world();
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
        AirSection& a = section[s];
        a.planes = 2;
        a.ammo = 10;
        a.fuel = static_cast<u16>(full_tank(s));
        a.task_force = static_cast<u8>(us);
        a.nearest_bomber = a.nearest_fighter = a.leader = a.target_ship = NONE;
        a.option_sx = static_cast<u8>(get_sx(warship[carrier].x));
        a.option_sy = static_cast<u8>(get_sy(warship[carrier].y));
        Airgroup& ag = tf[us].airgroups[g];
        a.airgroup_index = static_cast<u8>(g);
        ag.sections[ag.count++] = static_cast<u8>(s);
        return s;
    }
    void fly(int s, int x, int y, int height) {
        section[s].status = 10;
        place_section(s, x, y, test::N, height);
    }
    // One round of the air: fighter direction and the air moves at every step.
    void air_round() {
        for (int k = 0; k < n_warships; ++k) {
            warship[k].deck_ops = 0;
            warship[k].lift_ops = 0;
        }
        form_flight_list();
        for (int step = 0; step < 10; ++step) {
            fighter_direction(us, carrier, CAP);
            if (active_sections > 0) move_all_sections();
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
    a.phaze = 7;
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
        section[s].phaze = 11;
        section[s].launch_hour = 17;
        section[s].fuel = 20000;
    }
    // Ready on deck and queued for take-off as the light goes.
    section[aboard].status = 2;
    section[aboard].order = ORDER_CAP;
    section[aboard].phaze = 4;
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
        airborne += section[s].status == 10;
    }
    EXPECT_GT(airborne, 0);
}

}  // namespace
