#include "core/route.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/manoeuvre.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Route : public ::testing::Test, protected TwoFleets {
protected:
    void SetUp() override {
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        tf[us].knots = 0;
    }


    // Plans for the ship from where it stands.
    static void plan_for(int t, int s, int order, int dx, int dy, int dheading,
                         int limit_to_tf = 0, int slow = 0) {
        const Warship& w = warship[s];
        best_action(t, s, w.x, w.y, w.heading, order, dx, dy, dheading, limit_to_tf, slow);
    }

    static std::vector<int> plan_of(int s) {
        return std::vector<int>(warship[s].plan, warship[s].plan + warship[s].plan_length);
    }
};

TEST_F(Route, AlreadyThereWithTheWantedHeadingKeepsAnEmptyPlan) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, N, us);
    warship[s].last_points = 20;
    plan_for(us, s, 1, 500, 500, N);
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, N) << "a scoring start node means no turn";
    EXPECT_EQ(evaluate_step(500, 500, N, 0), 0 + 17);
    EXPECT_EQ(evaluate_step(500, 500, E, 0), 0 + 12);
}

// Land one square ahead scores 0 everywhere the ship can go: it turns one
// point to starboard where it stands, free of charge, and plans nothing.
TEST_F(Route, BoxedInByLandTurnsToStarboardInPlace) {
    add_land_block(12, 12, 0, 0, 39, 39);  // sector (12, 12) all land: 480..518
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 479, 479, NE, us);
    warship[s].last_points = 0;
    warship[s].rudder_state = 2;
    warship[s].engine_level = 2;  // agility 0: ahead only
    plan_for(us, s, 1, 530, 530, NONE);
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, E);
    EXPECT_EQ(warship[s].points_used, 0);
}

TEST_F(Route, AStartNodeOfEqualScoreReplacesALongerPlan) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, N, us);
    warship[s].last_points = 20;
    warship[s].plan_length = 3;
    warship[s].plan[0] = warship[s].plan[1] = warship[s].plan[2] = AHEAD;
    plan_for(us, s, 18, 0, 0, NONE);  // an order the planner scores 0
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, NE);
}

// Equal scores go to the shorter path; at equal length to the one found first.
TEST_F(Route, TieBreaks) {
    struct Case {
        const char* what;
        int heading, dx, dy;
        std::vector<int> plan;
    } cases[] = {
        // Ahead first reaches the point North-East in two ([11, 22]); one point
        // to port, found later, reaches it in one.
        {"shorter wins", E, 501, 501, {PORT_ONE}},
        // Ahead twice and [31, 22] both arrive in two: the first found stands.
        {"first found wins", N, 500, 502, {AHEAD, AHEAD}},
    };
    for (const Case& k : cases) {
        SetUp();
        int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, k.heading, us);
        warship[s].last_points = 20;
        plan_for(us, s, 1, k.dx, k.dy, NONE);
        EXPECT_EQ(plan_of(s), k.plan) << k.what;
    }
}

// A square held now costs 20 more in the first two manoeuvres: the planner
// goes round an enemy that stands in the way.
TEST_F(Route, HeldSquaresEarlyInThePathAreAvoided) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, E, us);
    add_ship_at(c.cruiser, static_cast<u8>(1), 501, 500, W, jp);
    warship[s].last_points = 10;  // 24 points: 5 + 20 for the held square is too dear
    plan_for(us, s, 1, 504, 500, E);
    ASSERT_GT(warship[s].plan_length, 0);
    EXPECT_NE(warship[s].plan[0], AHEAD);
}

TEST_F(Route, BudgetRules) {
    class_[c.submarine].max_speed = 17;
    int boat = add_ship_at(c.submarine, static_cast<u8>(0), 500, 500, E, us);
    n_submarines = 1;
    warship[boat].last_points = 0;  // limit 7, below one straight step's cost
    plan_for(us, boat, 1, 520, 500, NONE);
    // Raised to 11 so that a manoeuvre fits: two straight steps of 5.
    EXPECT_EQ(plan_of(boat), (std::vector<int>{AHEAD, AHEAD}));

    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 600, 600, E, us);
    warship[s].last_points = 20;
    tf[us].knots = 0;
    plan_for(us, s, 1, 620, 600, NONE, 1, 0);
    EXPECT_EQ(warship[s].plan_length, 0) << "a force of 0 knots plans nothing";

    tf[us].knots = 10;
    plan_for(us, s, 1, 620, 600, NONE, 1, 0);
    EXPECT_EQ(plan_of(s), (std::vector<int>{AHEAD, AHEAD})) << "the force's 10 knots, raised to 11";

    warship[s].last_points = 30;
    plan_for(us, s, 1, 620, 600, NONE, 0, 1);
    EXPECT_EQ(warship[s].plan_length, 3) << "slow: the larger of 14 and 30 - 14";
}

// Torpedo attack with a range of 10: close in, keep a bearing on the enemy.
TEST_F(Route, TorpedoAttackScores) {
    int torpedo = n_naval_guns++;
    naval_gun[torpedo].range = 10000;
    class_[c.destroyer].torpedo = static_cast<u8>(torpedo);
    int s = add_ship_at(c.destroyer, static_cast<u8>(0), 500, 500, E, us);
    int enemy = add_ship_at(c.cruiser, static_cast<u8>(1), 540, 500, W, jp);
    tf[us].n_sightings = 1;
    tf[us].sightings[0].ship = static_cast<u8>(enemy);
    tf[us].sightings[0].x = 540;
    tf[us].sightings[0].y = 500;
    tf[us].sightings[0].heading = W;
    warship[s].last_points = 30;
    visibility = 20;  // 40 squares: the torpedo's range decides
    plan_for(us, s, 8, 0, 0, NONE);
    EXPECT_EQ(c_enemy_x, 540);
    EXPECT_EQ(c_enemy_y, 500);
    EXPECT_EQ(evaluate_step(535, 500, E, 0), 5);
    EXPECT_EQ(evaluate_step(532, 500, NE, 0), 35 - 8 + 3);
    EXPECT_EQ(evaluate_step(532, 500, N, 0), 35 - 8 + 6);
    EXPECT_EQ(evaluate_step(528, 500, E, 0), 23);
}

TEST_F(Route, EnemyPointIsTheOrderedEnemyElseTheNearestWeighted) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, E, us);
    auto sight = [&](int i, int ship, int x, int y) {
        tf[us].sightings[i].ship = static_cast<u8>(ship);
        tf[us].sightings[i].x = static_cast<i16>(x);
        tf[us].sightings[i].y = static_cast<i16>(y);
        tf[us].sightings[i].heading = static_cast<u8>(i);
    };
    tf[us].n_sightings = 3;
    sight(0, 10, 510, 500);  // 10 away
    sight(1, 11, 530, 500);  // 30 away
    sight(2, 12, 519, 500);  // 19 away
    warship[s].ordered_enemy = NONE;
    warship[s].ordered_target[0] = NONE;
    warship[s].current_target[0] = NONE;
    get_enemy_position(us, s, 500, 500);
    EXPECT_EQ(c_enemy_x, 510);

    warship[s].current_target[0] = 12;  // 19 / 2 = 9 beats 10
    get_enemy_position(us, s, 500, 500);
    EXPECT_EQ(c_enemy_x, 519);

    warship[s].ordered_target[0] = 11;  // 30 / 3 = 10 ties 10: the first stands
    warship[s].current_target[0] = NONE;
    get_enemy_position(us, s, 500, 500);
    EXPECT_EQ(c_enemy_x, 510);

    warship[s].ordered_enemy = 11;
    get_enemy_position(us, s, 500, 500);
    EXPECT_EQ(c_enemy_x, 530);
    EXPECT_EQ(c_enemy_dir, 1);

    tf[us].n_sightings = 0;  // nothing seen: the point stays
    get_enemy_position(us, s, 500, 500);
    EXPECT_EQ(c_enemy_x, 530);
}

// Steering at the edge of the map scores as steering at land.
TEST_F(Route, EdgeOfTheMapAheadCountsAsLand) {
    const int edge = MAP_SIZE - 1;
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), edge - 10, 500, E, us);
    warship[s].last_points = 20;
    plan_for(us, s, 1, edge, 500, NONE);  // start distance 10
    EXPECT_EQ(evaluate_step(edge - 3, 500, E, 0), 10 - 3 + 12);
    EXPECT_EQ(evaluate_step(edge - 1, 500, E, 0), (10 - 1 + 12) / 3);
    EXPECT_EQ(evaluate_step(edge, 500, N, 0), 10 + 12);
    EXPECT_EQ(evaluate_step(edge, 500, E, 0), 0);
}

// Squares off the map are never searched, even from the corner.
TEST_F(Route, SearchStaysOnTheMap) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 0, 0, SW, us);
    warship[s].last_points = 30;
    plan_for(us, s, 1, 40, 40, NONE);
    int x = 0, y = 0, h = SW;
    for (int k = 0; k < warship[s].plan_length; ++k) {
        simple_effect(x, y, h, warship[s].plan[k], x, y, h);
        EXPECT_TRUE(legal(x, y)) << "manoeuvre " << k;
    }
}

}  // namespace
