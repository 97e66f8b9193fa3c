/*
 * Drives ships through their manoeuvres in a small world built anew for each test. A plan holds
 * manoeuvre codes: get_cost_of_move prices one by heading, capable_of_next_move weighs that price
 * against the round's limit, and move_ship_one carries it out for the cost its caller passes in.
 * The tests call these steps separately, so they set points, plans, damage and depth themselves in
 * the shared arrays. Station keeping is tried through move_effect and move_towards, which write
 * the resulting square and heading to references.
 */
#include "core/manoeuvre.h"

#include <gtest/gtest.h>

#include "command/tf_course.h"
#include "core/squares.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Manoeuvre : public ::testing::Test, protected TwoFleets {
protected:
    void SetUp() override {
        // The cast limits the assignment to the TwoFleets part of the fixture, which holds the
        // class and force numbers the tests use; the ships themselves are in the global arrays.
        static_cast<TwoFleets&>(*this) = build_two_fleets();
    }


    static void plan(int s, std::initializer_list<u8> codes) {
        int k = 0;
        for (u8 code : codes) warship[s].plan[k++] = code;
        warship[s].plan_length = static_cast<u8>(k);
    }
};

// The points each manoeuvre costs, by an orthogonal or diagonal heading.
TEST_F(Manoeuvre, MovementPointCosts) {
    // A step costs 5 on an orthogonal heading and 7 on a diagonal one, plus 2 for each point of
    // turn: two points from NE make 7 + 4 = 11. The heading before the turn decides, so
    // STARBOARD_ONE from N costs 7. Unknown codes cost 0.
    struct Case { int heading, code, cost; } cases[] = {
        {N, AHEAD, 5},          {NE, AHEAD, 7},
        {N, STARBOARD_ONE, 7},  {NE, STARBOARD_ONE, 9},
        {W, PORT_ONE, 7},       {SW, PORT_ONE, 9},
        {N, STARBOARD_TWO, 9},  {NE, STARBOARD_TWO, 11},
        {E, PORT_TWO, 9},       {SE, PORT_TWO, 11},
        {N, KEEP_STATION, 3},   {NE, KEEP_STATION, 3},
        {S, DIVE, 2},           {SW, RISE, 2},
        {N, 0, 0},              {NE, 99, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(get_cost_of_move(k.heading, k.code), k.cost)
            << "heading " << k.heading << " code " << k.code;
}

// How far the limit may rise or fall in a round, with damage and displacement.
TEST_F(Manoeuvre, SpeedLimitsFromRoundToRound) {
    struct Case {
        const char* what;
        // The limit starts from last_points: 25 + 7 = 32 is cut to the top speed of 30. A ship
        // without power slows by steps instead of stopping at once, so 30 becomes 16 and then 2
        // for a heavy one, while 30 - 35 for a small one ends at 0.
        int max_speed; i32 tons; int last_points, engine; i32 flood_tons; int top;
    } cases[] = {
        {"20 knots of 30: +7", 30, 35000, 20, 0, 0, 27},
        {"10 knots of 30: +14", 30, 35000, 10, 0, 0, 24},
        {"at 3/4 of top: +7, capped", 30, 35000, 25, 0, 0, 30},
        {"from rest, slow ship: +7", 20, 35000, 0, 0, 0, 7},
        {"half of a fast ship: +10", 36, 35000, 18, 0, 0, 28},
        {"slow start of a fast ship: +28", 36, 35000, 5, 0, 0, 33},
        {"engine destroyed, heavy: coasts down by 14", 30, 35000, 30, 4, 0, 16},
        {"engine destroyed, heavy, next round", 30, 35000, 16, 4, 0, 2},
        {"engine destroyed, destroyer: down by 28", 36, 1600, 30, 4, 0, 2},
        {"engine destroyed, small: down by 35", 30, 900, 30, 4, 0, 0},
        {"engine damage 2: 10 knots less", 30, 35000, 30, 2, 0, 20},
        {"flooded 60 %: 10 knots less", 30, 10000, 30, 0, 6000, 20},
        {"flooded 100 %: stopped, coasting", 30, 10000, 30, 0, 10000, 16},
    };
    for (const Case& k : cases) {
        reset_world();
        int cls = add_class(Battleship, k.tons);
        class_[cls].max_speed = static_cast<u8>(k.max_speed);
        int s = add_ship(cls, 0);
        warship[s].last_points = static_cast<u8>(k.last_points);
        warship[s].engine_level = static_cast<u8>(k.engine);
        warship[s].uncontrolled_flood = k.flood_tons;
        EXPECT_EQ(get_top_speed(s, get_min_speed(s)), k.top) << k.what;
    }
}

TEST_F(Manoeuvre, SubmergedBoatRunsOnItsSubmergedSpeed) {
    class_[c.submarine].max_speed = 20;
    class_[c.submarine].submerged_speed = 9;
    int boat = add_ship(c.submarine, 0);
    n_submarines = 1;
    EXPECT_EQ(get_max_knots(boat), 20);
    sub[boat].depth = 40;
    EXPECT_EQ(get_max_knots(boat), 9);
    // Engine damage of level 2 takes 10 knots, more than the 9 available under water, and the
    // result stops at 0 instead of going negative.
    warship[boat].engine_level = 2;
    EXPECT_EQ(get_max_knots(boat), 0);
}

// 27 points allowed and 25 spent: no step of 5 or 7 fits, the plan stops.
TEST_F(Manoeuvre, NextMoveMustFitTheRoundsLimit) {
    class_[c.battleship].max_speed = 30;
    int s = add_ship_at(c.battleship, static_cast<u8>(0), 100, 100, N);
    warship[s].last_points = 20;  // limit 27
    plan(s, {AHEAD, AHEAD, STARBOARD_ONE});
    int cost = 0;
    // 20 spent plus 5 for AHEAD is 25, within the limit of 27; from 25 the same step would reach
    // 30 and is refused.
    warship[s].points_used = 20;
    EXPECT_EQ(capable_of_next_move(s, 0, cost), 1);
    EXPECT_EQ(cost, 5);
    warship[s].points_used = 25;
    EXPECT_EQ(capable_of_next_move(s, 1, cost), 0);
    warship[s].heading = NE;
    EXPECT_EQ(capable_of_next_move(s, 1, cost), 0);
    EXPECT_EQ(cost, 7);
    warship[s].points_used = 0;
    EXPECT_EQ(capable_of_next_move(s, 3, cost), 0) << "beyond the plan";
    warship[s].crew[0] = 0;
    EXPECT_EQ(capable_of_next_move(s, 0, cost), 0) << "no crew, no move";
}

// The turn comes before the step: STARBOARD_ONE from N at (100, 100) ends on NE at (101, 101), and
// PORT_TWO then ends on NW at (100, 102). Wake slot 0 is the square the ship is on, and each move
// pushes the older entries one slot back.
TEST_F(Manoeuvre, AMoveChargesShiftsTheWakeAndTurns) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 100, 100, N);
    plan(s, {STARBOARD_ONE, PORT_TWO});
    int blocked = 1, blocker = 0;
    EXPECT_EQ(move_ship_one(s, 0, blocked, blocker, 7), 1);
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(warship[s].x, 101);
    EXPECT_EQ(warship[s].y, 101);
    EXPECT_EQ(warship[s].heading, NE);
    EXPECT_EQ(warship[s].points_used, 7);
    EXPECT_EQ(get_wake_out(s, 0), NE);
    EXPECT_EQ(get_wake_in(s, 0), S) << "came in from astern of the old heading";
    // The square left behind keeps the heading the ship had on it, N, not the NE on which it left.
    EXPECT_EQ(get_wake_out(s, 1), N);
    EXPECT_EQ(get_first_ship(101, 101), s);
    EXPECT_EQ(get_first_ship(100, 100), NONE);

    EXPECT_EQ(move_ship_one(s, 1, blocked, blocker, 11), 1);
    EXPECT_EQ(warship[s].heading, NW);
    EXPECT_EQ(warship[s].x, 100);
    EXPECT_EQ(warship[s].y, 102);
    EXPECT_EQ(get_wake_in(s, 0), SW);
    EXPECT_EQ(get_wake_out(s, 1), NE);
    EXPECT_EQ(get_wake_out(s, 2), N);
}

// At the edge a turn is made in place and paid for; straight on nothing happens.
TEST_F(Manoeuvre, AtTheEdgeOfTheMapOnlyATurnInPlace) {
    // Both E and SE lead off the last column. AHEAD changes nothing and is not charged, and the
    // edge does not count as a blocker; the turn is kept and costs its full 7 points.
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), MAP_SIZE - 1, 500, E);
    plan(s, {AHEAD, STARBOARD_ONE});
    int blocked, blocker;
    EXPECT_EQ(move_ship_one(s, 0, blocked, blocker, 5), 0);
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(warship[s].points_used, 0);
    EXPECT_EQ(warship[s].x, MAP_SIZE - 1);
    EXPECT_EQ(move_ship_one(s, 1, blocked, blocker, 7), 1);
    EXPECT_EQ(warship[s].x, MAP_SIZE - 1);
    EXPECT_EQ(warship[s].heading, SE);
    EXPECT_EQ(warship[s].points_used, 7);
    EXPECT_EQ(get_wake_out(s, 0), SE);
    EXPECT_EQ(get_first_ship(MAP_SIZE - 1, 500), s);
}

TEST_F(Manoeuvre, RefusedSquareReportsWhatStoodThere) {
    // A sector is 40 squares wide, so sector 3 starts at 120 and offset 10 gives 130.
    add_land_block(3, 3, 10, 10, 5, 5);  // land at x, y 130..134
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 129, 130, E);
    plan(s, {AHEAD});
    int blocked, blocker;
    EXPECT_EQ(move_ship_one(s, 0, blocked, blocker, 5), 0);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(blocker, LAND_UNIT);
    EXPECT_EQ(warship[s].points_used, 0);

    int enemy = add_ship_at(c.destroyer, static_cast<u8>(1), 200, 201, S);
    int t = add_ship_at(c.battleship, static_cast<u8>(0), 200, 200, N);
    plan(t, {AHEAD});
    EXPECT_EQ(move_ship_one(t, 0, blocked, blocker, 5), 0);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(blocker, enemy);
    EXPECT_EQ(warship[t].y, 200);
    EXPECT_EQ(get_wake_out(t, 0), N) << "a refused move leaves the wake";
}

// A square full of submerged boats refuses the ship, but no ship stands in
// its way on the surface and there is no land: blocked by nobody.
TEST_F(Manoeuvre, SquareFullOfSubmergedBoatsBlocksWithNobodyToCollideWith) {
    for (int i = 0; i < 4; ++i) {
        int boat = add_ship(c.submarine, static_cast<u8>(i % 2));
        sub[boat].depth = 60;
        place_ship(boat, 400, 401, E);
        // Without this check a boat that could not be placed would leave room on the square, and
        // the refusal below would test something else.
        ASSERT_EQ(warship[boat].x, 400);
    }
    n_submarines = 4;
    int s = add_ship_at(c.destroyer, static_cast<u8>(0), 400, 400, N);
    warship[s].plan[0] = AHEAD;
    warship[s].plan_length = 1;
    int blocked = 0, blocker = 0;
    EXPECT_EQ(move_ship_one(s, 0, blocked, blocker, 5), 0);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(blocker, NONE);
    EXPECT_EQ(warship[s].points_used, 0);
}

// A dive or rise changes the depth by 20 and leaves the boat on its square: two dives from the
// surface give 40, one rise then 20. A rise at depth 0 still counts as made.
TEST_F(Manoeuvre, BoatsDiveAndRiseButNeverAboveTheSurface) {
    int boat = add_ship_at(c.submarine, static_cast<u8>(0), 300, 300, N);
    n_submarines = 1;
    plan(boat, {RISE, DIVE, DIVE, RISE});
    int blocked, blocker;
    EXPECT_EQ(move_ship_one(boat, 0, blocked, blocker, 2), 1);
    EXPECT_EQ(sub[boat].depth, 0);
    EXPECT_EQ(move_ship_one(boat, 1, blocked, blocker, 2), 1);
    EXPECT_EQ(move_ship_one(boat, 2, blocked, blocker, 2), 1);
    EXPECT_EQ(sub[boat].depth, 40);
    EXPECT_EQ(move_ship_one(boat, 3, blocked, blocker, 2), 1);
    EXPECT_EQ(sub[boat].depth, 20);
    EXPECT_EQ(warship[boat].points_used, 0) << "depth changes are not charged";
    EXPECT_EQ(warship[boat].y, 300);
}

// Station keeping on a guide: close up from astern, wait when ahead.
TEST_F(Manoeuvre, StationKeepingClosesUpOrWaits) {
    int guide = add_ship_at(c.carrier, static_cast<u8>(0), 500, 510, N, us);
    int s = add_ship_at(c.destroyer, static_cast<u8>(0), 500, 500, N, us);
    tf[us].heading = N;
    warship[s].guide = static_cast<u8>(guide);
    warship[s].guide_distance = 8;  // station (500, 502), two squares ahead
    // Bearings are in points of 45 degrees relative to the guide's course, so 4 is straight
    // behind: 8 squares south of (500, 510) is (500, 502).
    warship[s].guide_bearing = 4;   // astern of the guide's course
    warship[s].order = SHIP_STATION;
    int nx, ny, nh;
    move_effect(500, 500, N, KEEP_STATION, nx, ny, nh, s);
    EXPECT_EQ(nx, 500);
    EXPECT_EQ(ny, 501);
    EXPECT_EQ(nh, N);

    // Three squares ahead of the station on the same heading: wait.
    remove_ship(s);
    place_ship(s, 500, 505, N);
    plan(s, {KEEP_STATION});
    int blocked, blocker;
    EXPECT_EQ(move_ship_one(s, 0, blocked, blocker, 3), 0);
    EXPECT_EQ(warship[s].y, 505);
    EXPECT_EQ(warship[s].points_used, 0);
}

TEST_F(Manoeuvre, JammedRudderWithEngineDamageOnlyGoesAhead) {
    int s = add_ship(c.destroyer, 0);
    warship[s].rudder_state = 2;
    warship[s].engine_level = 2;
    // Agility is the largest turn left to the ship, in points: 0 allows only straight ahead, 1
    // cuts the two points towards East down to NE.
    EXPECT_EQ(get_agility(s), 0);
    int nx, ny, nh;
    move_towards(500, 500, N, 510, 500, N, nx, ny, nh, s);  // station due East
    EXPECT_EQ(nx, 500);
    EXPECT_EQ(ny, 501);
    EXPECT_EQ(nh, N);
    warship[s].engine_level = 1;
    EXPECT_EQ(get_agility(s), 1);
    move_towards(500, 500, N, 510, 500, N, nx, ny, nh, s);
    EXPECT_EQ(nh, NE) << "two points to starboard becomes one";
}

// The station tried first may be taken; the next in order is used, never a
// square off the map.
TEST_F(Manoeuvre, StationKeepingTriesTheNextManoeuvreAndStaysOnTheMap) {
    int s = add_ship(c.battleship, 0);
    add_ship_at(c.battleship, static_cast<u8>(1), 500, 501, S);  // enemy dead ahead
    int nx, ny, nh;
    move_towards(500, 500, N, 500, 520, N, nx, ny, nh, s);
    EXPECT_EQ(nx, 501);
    EXPECT_EQ(ny, 501);
    EXPECT_EQ(nh, NE);

    // In the corner every manoeuvre leads off the map: none is tried there,
    // and the fallback straight ahead is left to the move to refuse.
    move_towards(0, MAP_SIZE - 1, NW, 0, MAP_SIZE - 10, N, nx, ny, nh, s);
    // From NW in the north-west corner, turns of up to two points reach headings from SW round to
    // NE, and each of them leaves the map to the west or north.
    EXPECT_FALSE(legal(nx, ny));
    EXPECT_EQ(nh, NW);
}

// Differences are counted the shorter way round the eight headings: 1 and 6 are 5 apart one way
// and 3 the other, so the result is 3.
TEST_F(Manoeuvre, CourseDifferenceAndHelpers) {
    EXPECT_EQ(course_difference(0, 0), 0);
    EXPECT_EQ(course_difference(0, 7), 1);
    EXPECT_EQ(course_difference(7, 0), 1);
    EXPECT_EQ(course_difference(2, 6), 4);
    EXPECT_EQ(course_difference(1, 6), 3);
    EXPECT_EQ(op_dir(6), 2);
    EXPECT_EQ(a_turn(-2), 1);
    EXPECT_EQ(a_turn(3), 0);
    EXPECT_EQ(a_turn(0), 0);
    // Steaming categories: ahead, 1 starboard, starboard, astern, 1 port, port.
    EXPECT_EQ(steaming_table[N][N], 0);
    EXPECT_EQ(steaming_table[N][NE], 1);
    EXPECT_EQ(steaming_table[N][SE], 2);
    EXPECT_EQ(steaming_table[N][S], 3);
    EXPECT_EQ(steaming_table[N][NW], 4);
    EXPECT_EQ(steaming_table[N][W], 5);
    // The category follows from the difference of the headings, not from the headings themselves:
    // SW is one point to port of W, as NW is of N.
    EXPECT_EQ(steaming_table[W][SW], 4);
}

}  // namespace
