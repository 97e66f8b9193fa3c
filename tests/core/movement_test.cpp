#include "core/movement.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/route.h"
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
        best_action(us, s, warship[s].x, warship[s].y, warship[s].heading, 1, dest_x, dest_y,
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
