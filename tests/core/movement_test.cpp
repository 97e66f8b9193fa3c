#include "core/movement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/gunnery.h"
#include "command/tf_course.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/route.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Movement : public ::testing::Test, protected TwoFleets {
protected:
    void SetUp() override {
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        tf[us].sx = tf[us].sy = 10;
        tf[jp].sx = tf[jp].sy = 12;
    }


    // The ships in the order one movement step takes them.
    static std::vector<int> step_order() {
        std::vector<int> order;
        if (active_warships == 0) return order;
        int ship = ship_list[0];
        int cursors[2] = {0, 0};
        do order.push_back(ship);
        while (get_alternate_ships(ship, cursors));
        return order;
    }
};

TEST_F(Movement, OpeningTheRoundListsOnlyShipsOnTheMap) {
    int a = add_ship_at(c.cruiser, static_cast<u8>(0), 100, 100, N, us);
    int off = add_ship(c.cruiser, 0, us);
    int b = add_ship_at(c.destroyer, static_cast<u8>(1), 300, 300, S, jp);
    warship[a].points_used = 17;
    warship[a].plan_length = 4;
    warship[a].under_fire = 0x20;
    warship[b].under_fire = 0x40;
    warship[b].hit_kinds = 2;
    warship[b].hits_received = 3;
    warship[off].points_used = 9;
    reset_operations();
    ASSERT_EQ(active_warships, 2);
    EXPECT_EQ(ship_list[0], a);
    EXPECT_EQ(ship_list[1], b);
    EXPECT_EQ(warship[a].last_points, 17);
    EXPECT_EQ(warship[a].points_used, 0);
    EXPECT_EQ(warship[a].plan_length, 0);
    EXPECT_EQ(warship[a].start_heading, N);
    EXPECT_EQ(warship[a].under_fire, 0x40) << "this round's fire becomes last round's";
    EXPECT_EQ(warship[b].under_fire, 0);
    EXPECT_EQ(warship[b].hit_kinds, 0);
    EXPECT_EQ(warship[b].hits_received, 0);
    EXPECT_EQ(warship[off].points_used, 9) << "a ship off the map keeps its points";
}

// The nations alternate; when one runs out the other goes on in its order.
TEST_F(Movement, NationsAlternateInSailingOrder) {
    struct Case {
        const char* what;
        std::vector<int> nations;   // of the listed ships, in list order
        std::vector<int> expected;  // places in the list, in moving order
    } cases[] = {
        {"three of A, one of B, A first", {0, 0, 0, 1}, {0, 3, 1, 2}},
        {"two of one nation only", {1, 1}, {0, 1}},
        {"interleaved", {0, 1, 0, 1}, {0, 1, 2, 3}},
        {"B first, then two A", {1, 0, 0}, {0, 1, 2}},
        {"A first, two B, one A", {0, 1, 1, 0}, {0, 1, 3, 2}},
    };
    for (const Case& k : cases) {
        SetUp();
        for (size_t i = 0; i < k.nations.size(); ++i)
            add_ship_at(c.destroyer, static_cast<u8>(k.nations[i]), 100 + 10 * static_cast<int>(i), 100, N);
        reset_operations();
        std::vector<int> expected;
        for (int place : k.expected) expected.push_back(ship_list[place]);
        EXPECT_EQ(step_order(), expected) << k.what;
    }
}

// Who takes a square both want: the Japanese cruiser listed after the American
// one moves before it, because the nations alternate after the first ship.
TEST_F(Movement, TheAlternatingOrderDecidesWhoTakesASquare) {
    int first = add_ship_at(c.destroyer, static_cast<u8>(0), 100, 100, N, us);
    int a = add_ship_at(c.cruiser, static_cast<u8>(0), 200, 200, E, us);
    int b = add_ship_at(c.cruiser, static_cast<u8>(1), 202, 200, W, jp);
    reset_operations();
    for (int s : {first, a, b}) {
        warship[s].last_points = 20;
        warship[s].plan[0] = AHEAD;
        warship[s].plan_length = 1;
    }
    queue_dice({1});  // a's collision roll: no collision
    move_all_forces();
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[b].x, 201);
    EXPECT_FALSE(warship[a].x == 201 && warship[a].y == 200) << "refused: the enemy got there first";
    // Refused, it sheered off a point to starboard, away from the enemy's bow,
    // and stepped on: a turn and a step, nothing more this round.
    EXPECT_EQ(warship[a].heading, SE);
    EXPECT_EQ(warship[a].points_used, 2 + 5);
    EXPECT_EQ(warship[first].y, 101);
}

TEST_F(Movement, SailingOrderPutsGuidesFirstAndEnds) {
    int a = add_ship_at(c.cruiser, static_cast<u8>(0), 100, 100, N, us);
    int b = add_ship_at(c.cruiser, static_cast<u8>(0), 110, 100, N, us);
    int d = add_ship_at(c.cruiser, static_cast<u8>(0), 120, 100, N, us);
    // Each keeps station on the one before it, listed in reverse.
    warship[d].guide = static_cast<u8>(b);
    warship[b].guide = static_cast<u8>(a);
    active_warships = 3;
    ship_list[0] = static_cast<u8>(d);
    ship_list[1] = static_cast<u8>(b);
    ship_list[2] = static_cast<u8>(a);
    sort_by_sailing_order();
    EXPECT_EQ(ship_list[0], a);
    EXPECT_EQ(ship_list[1], b);
    EXPECT_EQ(ship_list[2], d);

    // Guides that point at themselves or at each other do not make it loop.
    warship[a].guide = static_cast<u8>(a);
    warship[b].guide = static_cast<u8>(d);
    warship[d].guide = static_cast<u8>(b);
    sort_by_sailing_order();
    EXPECT_EQ(active_warships, 3);
}

TEST_F(Movement, LoadTimesAreTheFirstThreeStepsAndTheSeventh) {
    for (int step = 0; step < MOVEMENT_STEPS; ++step)
        EXPECT_EQ(load_time(step), step <= 2 || step == 6) << step;
}

// With nobody on the map the list's first entry is stale; nobody moves.
TEST_F(Movement, ARoundWithNoShipOnTheMapMovesNobody) {
    int s = add_ship(c.cruiser, 0, us);
    reset_operations();
    ASSERT_EQ(active_warships, 0);
    place_ship(s, 100, 100, N);  // arrives after the list was made
    warship[s].plan[0] = AHEAD;
    warship[s].plan_length = 1;
    warship[s].last_points = 20;
    move_all_forces();
    EXPECT_EQ(warship[s].y, 100);
    EXPECT_EQ(warship[s].points_used, 0);
}

TEST_F(Movement, UnaffordableManoeuvreDropsTheRestOfThePlan) {
    class_[c.cruiser].max_speed = 20;
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 100, 100, N, us);
    reset_operations();
    warship[s].last_points = 0;  // limit 7 this round
    for (int k = 0; k < 3; ++k) warship[s].plan[k] = AHEAD;
    warship[s].plan_length = 3;
    move_all_forces();
    EXPECT_EQ(warship[s].y, 101);
    EXPECT_EQ(warship[s].points_used, 5);
    EXPECT_EQ(warship[s].plan_length, 0);
}

// A ship that retired during planning is still listed but has no turn.
TEST_F(Movement, AShipThatLeftTheMapAfterTheListWasMadeStaysOff) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 2119, 100, E, us);
    reset_operations();
    remove_ship(s);
    warship[s].x = warship[s].y = OFF_MAP;
    warship[s].plan[0] = STARBOARD_ONE;
    warship[s].plan_length = 1;
    warship[s].last_points = 20;
    move_all_forces();
    EXPECT_EQ(warship[s].x, OFF_MAP);
    EXPECT_EQ(warship[s].points_used, 0);
}

// A lone cruiser steered by the planner, round after round, from the centre of
// sector (10, 10) for the centre of sector (12, 10), 80 squares East: 2 squares
// in the first round (from rest the limit is 14), then 4 a round at the
// force's 20 knots.
TEST_F(Movement, LoneShipReachesADistantSectorInTheExpectedRounds) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 420, 420, E, us);
    tf[us].knots = 20;
    const int dest_x = 500, dest_y = 420;
    int rounds = 0;
    while (rounds < 40 && !(warship[s].x == dest_x && warship[s].y == dest_y)) {
        reset_operations();
        best_action(us, s, warship[s].x, warship[s].y, warship[s].heading, SHIP_COURSE, dest_x, dest_y,
                    NONE, 1, 0);
        move_all_forces();
        ++rounds;
    }
    EXPECT_EQ(warship[s].x, dest_x);
    EXPECT_EQ(warship[s].y, dest_y);
    EXPECT_EQ(rounds, 21);
}

// Whatever the plans, a ship never stands on land nor shares a square against
// the stacking rule.
TEST_F(Movement, ShipsNeverBreakTheStackingRuleOrRunAground) {
    add_land_block(12, 12, 5, 5, 12, 12);  // land at 485..496
    std::vector<int> ships;
    const int kinds[] = {c.battleship, c.cruiser, c.destroyer, c.destroyer, c.light_cruiser};
    for (int i = 0; i < 16; ++i) {
        const int nation = i % 2;
        const int x = 478 + (i % 4) * 2, y = 478 + (i / 4) * 2;
        ships.push_back(add_ship_at(kinds[i % 5], static_cast<u8>(nation), x, y, NE, nation ? jp : us));
    }
    std::mt19937 rng(7);
    seed_dice(7);  // collisions: the rule holds whatever they do
    const u8 codes[] = {AHEAD, PORT_ONE, PORT_TWO, STARBOARD_ONE, STARBOARD_TWO};
    for (int round = 0; round < 30; ++round) {
        reset_operations();
        for (int s : ships) {
            warship[s].last_points = 30;
            warship[s].plan_length = 10;
            for (u8& code : warship[s].plan) code = codes[rng() % 5];
        }
        move_all_forces();
        for (int s : ships) expect_square_rule_kept(s);
    }
}

}  // namespace

namespace {

// An American cruiser, its force's flagship, at (420, 420) heading north,
// one twin main mount and one AA mount, both rate of fire 1 and bearing all
// round; its main guns laid on an unarmed Japanese cruiser 8 squares east,
// its AA guns on Japanese bombers 2 squares off. Its force wants two fighters
// up and one on anti-submarine patrol, and has none. Every die is a miss.
class BlockedShip : public Movement {
protected:
    int a = 0, b = 0;

    void SetUp() override {
        Movement::SetUp();
        noon(20);
        std::memset(armament, 0, sizeof armament);
        std::memset(section, 0, sizeof section);
        n_sections = 0;
        std::memset(air_class, 0, sizeof air_class);
        NavalGun& main = naval_gun[0];
        main = {};
        main.shell_weight = 800;
        main.rate_of_fire = 1;
        main.armour_class = 7;
        main.range = 20000;
        NavalGun& aa = naval_gun[1];
        aa = {};
        aa.shell_weight = 2;
        aa.rate_of_fire = 1;
        aa.range = 5000;
        aa.ceiling = 19050;  // reach 10
        aa.aa_rating = 3;
        for (int k = 0; k < n_classes; ++k) {
            class_[k].main_gun = 0;
            class_[k].secondary_gun = NONE;
            class_[k].aa_gun = 1;
            class_[k].length = 650;
        }
        a = add_ship_at(c.cruiser, 0, 420, 420, N, us);
        b = add_ship_at(c.cruiser, 1, 428, 420, E, jp);
        tf[us].cap_wanted = 2;
        tf[us].asp_wanted = 1;
        tf[jp].cap_wanted = tf[jp].asp_wanted = 0;
    }

    void arm(int state) {
        for (int g : {0, 2}) {
            armament[a].n_turrets[g] = 1;
            armament[a].turret[g][0] = 0;
            set_turret_arc(a, g, 0, 1);
            set_turret_barrels(a, g, 0, 2);
            set_turret_state(a, g, 0, state);
        }
    }

    // After the round's opening: a plan of n steps ahead, the target laid,
    // and the bombers put in the air where the guns can reach them.
    void start_round(int n) {
        reset_operations();
        for (int s : {a, b}) {
            warship[s].last_points = 20;
            for (int k = 0; k < 3; ++k) warship[s].current_target[k] = NONE;
        }
        warship[a].current_target[0] = static_cast<u8>(b);
        for (int k = 0; k < n; ++k) warship[a].plan[k] = AHEAD;
        warship[a].plan_length = static_cast<u8>(n);
        air_class[0].nation = 1;
        air_class[0].role = 1;
        AirSection& s = section[n_sections++];
        s = {};
        s.aircraft = 0;
        s.status = ST_AIRBORNE;  // airborne
        s.planes = 3;
        s.x = 422;
        s.y = 422;
        s.height = 2000;
        test::link_flying_sections();
        refresh_air_list();  // in the air, but not on the round's flight list: it stays put
    }
};

}  // namespace

// A ship that something stands in the way of loses that step's gunnery, AA
// fire, reloading and fighter direction; the next step it is free again.
TEST_F(BlockedShip, ABlockedShipNeitherFiresNorReloadsNorDirectsFighters) {
    enum Blocker { OPEN_SEA, LAND, ENEMY_SHIP, OWN_SHIP, BOATS };
    struct Case {
        const char* what;
        Blocker blocker;
        int plan;          // steps ahead planned, every one of them into the blocker
        int loaded;        // mount state at the start: 3 loaded, 0 empty
        int salvoes;       // main salvoes fired (as many AA shots)
        int end_state;     // both mounts after the round
        bool fighters;     // the force's fighters were directed
    } cases[] = {
        // Loaded: fires in steps 1, 2, 3, 4 and 8, reloading after 1, 2, 3 and 7.
        {"open sea", OPEN_SEA, 1, 3, 5, 0, true},
        {"land ahead in the first step", LAND, 1, 3, 4, 0, true},
        {"land ahead all round, loaded: never fires", LAND, 10, 3, 0, 3, false},
        {"land ahead all round, empty: never reloads", LAND, 10, 0, 0, 0, false},
        // Empty: the first reload comes after the first step the ship is free.
        {"open sea, empty", OPEN_SEA, 1, 0, 4, 0, true},
        {"land ahead in the first step, empty", LAND, 1, 0, 3, 0, true},
        {"land ahead for seven steps, empty: not even the seventh's reload", LAND, 7, 0, 0, 0,
         true},
        {"an enemy ahead in the first step", ENEMY_SHIP, 1, 3, 4, 0, true},
        {"a friend crossing ahead in the first step, empty", OWN_SHIP, 1, 0, 3, 0, true},
        // No ship on the surface to collide with, and no land: blocked all the same.
        {"a square full of submerged boats in the first step", BOATS, 1, 3, 4, 0, true},
    };
    for (const Case& k : cases) {
        SetUp();
        arm(k.loaded);
        int blocker = NONE;
        if (k.blocker == LAND) add_land_block(10, 10, 20, 21, 1, 1);  // (420, 421)
        if (k.blocker == ENEMY_SHIP) blocker = add_ship_at(c.cruiser, 1, 420, 421, N, jp);
        if (k.blocker == OWN_SHIP) blocker = add_ship_at(c.cruiser, 0, 420, 421, E, us);
        std::vector<int> boats;
        if (k.blocker == BOATS) {
            for (int i = 0; i < MAX_ON_SQUARE; ++i) {
                const int boat = add_ship(c.submarine, static_cast<u8>(i % 2));
                sub[boat].depth = 60;
                place_ship(boat, 420, 421, E);
                boats.push_back(boat);
            }
        }
        start_round(k.plan);
        for (int boat : boats)
            for (int t = 0; t < 3; ++t) warship[boat].current_target[t] = NONE;
        if (blocker != NONE) {
            for (int t = 0; t < 3; ++t) warship[blocker].current_target[t] = NONE;
            queue_dice({1});  // the collision roll: they scrape past
        }
        const int collisions = blocker != NONE ? 1 : 0;
        // Each step that fires: the salvo's pan side and its shell, then the
        // flak's shot and the pan side of its drawing; shells and flak all miss.
        for (int i = 0; i < k.salvoes; ++i) queue_dice({1, 100, 100, 1});
        move_all_forces();
        EXPECT_EQ(dice_left(), 0) << k.what;
        EXPECT_EQ(warship[a].salvoes[0], k.salvoes) << k.what;
        EXPECT_EQ((dice_rolled() - collisions - 2 * warship[a].salvoes[0]) / 2, k.salvoes)
            << k.what << ": AA shots";
        EXPECT_EQ(get_turret_state(a, 0, 0), k.end_state) << k.what << ": main mount";
        EXPECT_EQ(get_turret_state(a, 2, 0), k.end_state) << k.what << ": AA mount";
        EXPECT_EQ(tf[us].cap_shortfall, k.fighters ? 2 : 0) << k.what;
        EXPECT_EQ(tf[us].asp_shortfall, k.fighters ? 1 : 0) << k.what;
        if (k.blocker == LAND || k.blocker == BOATS) {
            EXPECT_EQ(warship[a].y, 420) << k.what << ": stopped where it is";
        }
        if (blocker != NONE) {
            EXPECT_EQ(warship[a].points_used, 2 + 5) << k.what << ": sheered off and stepped on";
        }
    }
}
