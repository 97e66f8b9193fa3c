#include "core/route.h"

#include <gtest/gtest.h>

#include <vector>

#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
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
    plan_for(us, s, SHIP_COURSE, 500, 500, N);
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
    plan_for(us, s, SHIP_COURSE, 530, 530, NONE);
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, E);
    EXPECT_EQ(warship[s].points_used, 0);
}

// Steering East for a point 243 squares East and 121 North, one step ahead
// crosses the 2:1 line and the bearing becomes North-East: with the force's
// 14 knots every move scores below standing on course (ahead 10, port 10,
// starboard 6, staying 12). The ship turns a point to starboard where it
// stands, and from there the next plan makes way.
TEST_F(Route, AShipThatWouldStandStillOnA21BearingTurnsAndThenMakesWay) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 817, 939, E, us);
    tf[us].knots = 14;
    warship[s].last_points = 14;
    const int dx = 817 + 243, dy = 939 + 121;
    ASSERT_EQ(get_facing(817, 939, dx, dy), E);
    ASSERT_EQ(get_facing(818, 939, dx, dy), NE);
    plan_for(us, s, SHIP_COURSE, dx, dy, E, 1);
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, SE);
    EXPECT_EQ(warship[s].points_used, 0);

    plan_for(us, s, SHIP_COURSE, dx, dy, E, 1);
    ASSERT_GT(warship[s].plan_length, 0) << "from the new heading the ship moves";
    int x = 817, y = 939, h = SE;
    for (int k = 0; k < warship[s].plan_length; ++k) simple_effect(x, y, h, warship[s].plan[k], x, y, h);
    EXPECT_LT(diagonal_distance(x, y, dx, dy), diagonal_distance(817, 939, dx, dy));

    // A force stopped by order has no move to make: the ship stays as it is.
    warship[s].heading = E;
    warship[s].plan_length = 0;
    tf[us].knots = 0;
    plan_for(us, s, SHIP_COURSE, dx, dy, E, 1);
    EXPECT_EQ(warship[s].plan_length, 0);
    EXPECT_EQ(warship[s].heading, E);
}

// Rounds of planning and moving for one ship steering for (dx, dy) with its
// force; the squares it stood on at the end of each round.
static std::vector<std::pair<int, int>> sail_rounds(int t, int s, int dx, int dy, int dheading,
                                                    int rounds) {
    std::vector<std::pair<int, int>> squares;
    for (int r = 0; r < rounds; ++r) {
        Warship& w = warship[s];
        w.last_points = w.points_used;
        w.points_used = 0;
        w.plan_length = 0;
        best_action(t, s, w.x, w.y, w.heading, SHIP_COURSE, dx, dy, dheading, 1, 0);
        for (int step = 0; step < 10; ++step) {
            int cost, blocked, blocker;
            if (!capable_of_next_move(s, step, cost)) break;
            move_ship_one(s, step, blocked, blocker, cost);
        }
        squares.emplace_back(warship[s].x, warship[s].y);
    }
    return squares;
}

// Stopped, with engines of 20 knots the ship can make 7 points this round,
// though the force's 14 knots lift the search to 11. From South-East, the two
// points to port that score best cost 11: planned, never affordable, the
// ship would stand there for ever. Its first manoeuvre is one it can pay for.
TEST_F(Route, AStoppedShipPlansAFirstManoeuvreItsEnginesCanPayFor) {
    class_[c.cruiser].max_speed = 20;
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 999, 990, SE, us);
    tf[us].knots = 14;
    warship[s].last_points = 0;
    ASSERT_EQ(get_top_speed(s, get_min_speed(s)), 7);
    plan_for(us, s, SHIP_COURSE, 1060, 1180, E, 1);
    if (warship[s].plan_length > 0) {
        int cost;
        EXPECT_TRUE(capable_of_next_move(s, 0, cost)) << "first manoeuvre " << int(warship[s].plan[0]);
    }
    warship[s].heading = SE;
    const auto squares = sail_rounds(us, s, 1060, 1180, E, 8);
    EXPECT_LT(diagonal_distance(squares.back().first, squares.back().second, 1060, 1180),
              diagonal_distance(999, 990, 1060, 1180))
        << "under way within the hour";
}

// On a 2:1 bearing every move scores below standing, and another big ship on
// the same square forbids the turn in place: the ship makes its best move.
TEST_F(Route, AShipThatMayNotTurnWhereItStandsMakesItsBestMove) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 771, 916, E, us);
    add_ship_at(c.cruiser, static_cast<u8>(0), 771, 916, E, us);
    tf[us].knots = 10;
    warship[s].last_points = 10;
    ASSERT_FALSE(ok_to_turn(771, 916));
    plan_for(us, s, SHIP_COURSE, 1060, 1060, E, 1);
    ASSERT_GT(warship[s].plan_length, 0) << "standing is not chosen while a move exists";
    int cost;
    EXPECT_TRUE(capable_of_next_move(s, 0, cost));
    int x = 771, y = 916, h = E;
    for (int k = 0; k < warship[s].plan_length; ++k) simple_effect(x, y, h, warship[s].plan[k], x, y, h);
    EXPECT_LT(diagonal_distance(x, y, 1060, 1060), diagonal_distance(771, 916, 1060, 1060));
}

TEST_F(Route, AStartNodeOfEqualScoreReplacesALongerPlan) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, N, us);
    warship[s].last_points = 20;
    warship[s].plan_length = 3;
    warship[s].plan[0] = warship[s].plan[1] = warship[s].plan[2] = AHEAD;
    plan_for(us, s, SHIP_HOLD, 0, 0, NONE);  // an order the planner scores 0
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
        plan_for(us, s, SHIP_COURSE, k.dx, k.dy, NONE);
        EXPECT_EQ(plan_of(s), k.plan) << k.what;
    }
}

// A square held now costs 20 more in the first two manoeuvres: the planner
// goes round an enemy that stands in the way.
TEST_F(Route, HeldSquaresEarlyInThePathAreAvoided) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, E, us);
    add_ship_at(c.cruiser, static_cast<u8>(1), 501, 500, W, jp);
    warship[s].last_points = 10;  // 24 points: 5 + 20 for the held square is too dear
    plan_for(us, s, SHIP_COURSE, 504, 500, E);
    ASSERT_GT(warship[s].plan_length, 0);
    EXPECT_NE(warship[s].plan[0], AHEAD);
}

TEST_F(Route, BudgetRules) {
    class_[c.submarine].max_speed = 17;
    int boat = add_ship_at(c.submarine, static_cast<u8>(0), 500, 500, E, us);
    n_submarines = 1;
    warship[boat].last_points = 0;  // limit 7, below one straight step's cost
    plan_for(us, boat, SHIP_COURSE, 520, 500, NONE);
    // Raised to 11 so that a manoeuvre fits: two straight steps of 5.
    EXPECT_EQ(plan_of(boat), (std::vector<int>{AHEAD, AHEAD}));

    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 600, 600, E, us);
    warship[s].last_points = 20;
    tf[us].knots = 0;
    plan_for(us, s, SHIP_COURSE, 620, 600, NONE, 1, 0);
    EXPECT_EQ(warship[s].plan_length, 0) << "a force of 0 knots plans nothing";

    tf[us].knots = 10;
    plan_for(us, s, SHIP_COURSE, 620, 600, NONE, 1, 0);
    EXPECT_EQ(plan_of(s), (std::vector<int>{AHEAD, AHEAD})) << "the force's 10 knots, raised to 11";

    warship[s].last_points = 30;
    plan_for(us, s, SHIP_COURSE, 620, 600, NONE, 0, 1);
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
    plan_for(us, s, SHIP_TORPEDO_ATTACK, 0, 0, NONE);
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
    plan_for(us, s, SHIP_COURSE, edge, 500, NONE);  // start distance 10
    EXPECT_EQ(evaluate_step(edge - 3, 500, E, 0), 10 - 3 + 12);
    EXPECT_EQ(evaluate_step(edge - 1, 500, E, 0), (10 - 1 + 12) / 3);
    EXPECT_EQ(evaluate_step(edge, 500, N, 0), 10 + 12);
    EXPECT_EQ(evaluate_step(edge, 500, E, 0), 0);
}

// Squares off the map are never searched, even from the corner.
TEST_F(Route, SearchStaysOnTheMap) {
    int s = add_ship_at(c.cruiser, static_cast<u8>(0), 0, 0, SW, us);
    warship[s].last_points = 30;
    plan_for(us, s, SHIP_COURSE, 40, 40, NONE);
    int x = 0, y = 0, h = SW;
    for (int k = 0; k < warship[s].plan_length; ++k) {
        simple_effect(x, y, h, warship[s].plan[k], x, y, h);
        EXPECT_TRUE(legal(x, y)) << "manoeuvre " << k;
    }
}

// The fighting orders. A cruiser of the American force stands at (500, 500)
// heading North with the force's 10 knots, raised to 11 points: it can end
// the round on seven squares and headings (where it is; one ahead; two ahead;
// one point to starboard or port; two points to starboard or port), and every
// case below was scored by hand on all seven. Its main battery bears 8
// barrels to starboard, 2 to port, none ahead or astern.
class RouteFight : public Route {
protected:
    int gun = NONE;
    int ship = NONE;

    struct Seen {
        int x, y, heading;
        int knots = 0;
        int age = 0;  // minutes before the clock
    };

    void SetUp() override {
        Route::SetUp();
        gun = n_naval_guns++;
    }

    // A fresh world with the cruiser in place, its guns reaching gun_range
    // squares, the visibility given and the force's sightings as listed
    // (sighted ships 20, 21, ...).
    void start(int gun_range, int sight, const std::vector<Seen>& seen) {
        Route::SetUp();
        noon(sight);
        naval_gun[gun].range = static_cast<u16>(gun_range * 1000);
        class_[c.cruiser].main_gun = static_cast<u8>(gun);
        ship = add_ship_at(c.cruiser, static_cast<u8>(0), 500, 500, N, us);
        Warship& w = warship[ship];
        w.last_points = 20;
        w.ordered_enemy = NONE;
        w.ordered_target[0] = NONE;
        w.current_target[0] = NONE;
        tf[us].knots = 10;
        // Two turrets to starboard, one loaded and one empty; one to port;
        // two forward ones out of action (damaged, destroyed).
        const int turrets[5][3] = {{5, 4, 3}, {5, 4, 0}, {3, 2, 3}, {0, 4, 1}, {0, 4, 2}};
        armament[ship].n_turrets[0] = 5;
        for (int t = 0; t < 5; ++t) {
            set_turret_arc(ship, 0, t, turrets[t][0]);
            set_turret_barrels(ship, 0, t, turrets[t][1]);
            set_turret_state(ship, 0, t, turrets[t][2]);
        }
        TaskForce& f = tf[us];
        f.n_sightings = static_cast<u8>(seen.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            Sighting& s = f.sightings[i];
            s.ship = static_cast<u8>(20 + i);
            s.x = static_cast<i16>(seen[i].x);
            s.y = static_cast<i16>(seen[i].y);
            s.heading = static_cast<u8>(seen[i].heading);
            s.knots = static_cast<u8>(seen[i].knots);
            const int minutes = clock_hours * 60 + clock_mins - seen[i].age;
            s.hour = static_cast<u8>(minutes / 60);
            s.minute = static_cast<u8>(minutes % 60);
        }
    }

    void plan(int order) { plan_for(us, ship, order, 0, 0, NONE, 1, 0); }

    // The score where the plan ends, from the start.
    i32 score_at_end() const {
        int x = 500, y = 500, h = N;
        for (int k = 0; k < warship[ship].plan_length; ++k)
            simple_effect(x, y, h, warship[ship].plan[k], x, y, h);
        return evaluate_step(x, y, h, warship[ship].plan_length);
    }

    struct Choice {
        const char* what;
        int gun_range, sight;
        std::vector<Seen> seen;
        std::vector<int> plan;
        i32 best;
    };

    void expect_choices(int order, const std::vector<Choice>& cases) {
        for (const Choice& k : cases) {
            start(k.gun_range, k.sight, k.seen);
            plan(order);
            EXPECT_EQ(plan_of(ship), k.plan) << "order " << order << ": " << k.what;
            EXPECT_EQ(score_at_end(), k.best) << "order " << order << ": " << k.what;
            EXPECT_EQ(warship[ship].heading, N) << "a scoring plan turns nobody in place";
        }
    }

    struct Score {
        const char* what;
        int x, y, heading;
        i32 score;
    };

    static void expect_scores(int order, const std::vector<Score>& rows) {
        for (const Score& k : rows)
            EXPECT_EQ(evaluate_step(k.x, k.y, k.heading, 0), k.score)
                << "order " << order << ": " << k.what;
    }
};

TEST_F(RouteFight, MainGunsBearingCountLoadedAndEmptyTurretsInTheirArcs) {
    start(12, 20, {});
    struct Case {
        int heading, ex, ey, barrels;
    } cases[] = {
        {N, 500, 510, 0},  // ahead: only the turrets out of action
        {N, 510, 510, 8}, {N, 510, 500, 8}, {N, 510, 490, 8},  // starboard bow, beam, quarter
        {N, 500, 490, 0},                                      // astern
        {N, 490, 490, 2}, {N, 490, 500, 2}, {N, 490, 510, 2},  // port quarter, beam, bow
        {E, 500, 510, 2}, {S, 500, 510, 0}, {W, 500, 510, 8},  // North from other headings
        {N, 500, 500, 2},  // its own square bears North-West: port bow
    };
    for (const Case& k : cases)
        EXPECT_EQ(main_guns_facing_target(ship, 500, 500, k.heading, k.ex, k.ey), k.barrels)
            << "heading " << k.heading << " point " << k.ex << "," << k.ey;
}

// Break away: the sum of the distances to the force's fresh sightings,
// dead-reckoned, plus the distance to the enemy point.
TEST_F(RouteFight, BreakAwayOpensTheDistance) {
    expect_choices(SHIP_BREAK_AWAY, {
        // 20 where it stands; 22 one point to port, two to port and two ahead:
        // the shortest path found first.
        {"from one enemy to the East", 12, 20, {{510, 500, W}}, {PORT_ONE}, 22},
        // The enemy seen there makes 50 points North: the sum counts it at
        // (510, 510), the enemy point stays where it was seen.
        {"from where the enemy will be", 12, 20, {{510, 500, N, 50}}, {PORT_TWO}, 16 + 11},
        // The second sighting, half an hour old, would pull it North (34).
        {"a stale sighting is not counted", 12, 20,
         {{510, 500, W}, {500, 490, E, 0, 30}}, {PORT_ONE}, 22},
    });
}

TEST_F(RouteFight, BreakAwayScores) {
    // The enemy point is the nearest sighting, (510, 500), counted at
    // (510, 502) after its 10 points North; one sighting exactly 20 minutes
    // old counts, one of 30 does not.
    start(12, 20, {{510, 500, N, 10}, {500, 530, W, 0, 30}, {480, 500, E, 0, 20}});
    plan(SHIP_BREAK_AWAY);
    EXPECT_EQ(c_enemy_x, 510);
    EXPECT_EQ(c_enemy_y, 500);
    expect_scores(SHIP_BREAK_AWAY, {
        {"where it stands", 500, 500, N, 11 + 20 + 10},
        {"one West", 499, 500, W, 12 + 19 + 11},
        {"two North", 500, 502, N, 10 + 21 + 11},
        {"one East", 501, 500, E, 10 + 21 + 9},
        {"the heading does not count", 500, 500, S, 41},
    });
    EXPECT_EQ(plan_of(ship), (std::vector<int>{PORT_TWO})) << "42, before two ahead";

    // Twelve sightings 2750 away from the corner add up past a 16-bit score.
    std::vector<Seen> far(12, Seen{1900, 1700, N});
    start(12, 20, far);
    plan(SHIP_BREAK_AWAY);
    EXPECT_EQ(c_enemy_x, 1900) << "2000 away from the start: near enough to be chosen";
    EXPECT_EQ(evaluate_step(0, 0, N, 0), 13 * 2750);
}

// Surface battle, winning: close to a quarter of the gun range (nearer scores
// only the distance), with the guns bearing while in range.
TEST_F(RouteFight, WinningBattleClosesToAQuarterOfTheRangeGunsBearing) {
    expect_choices(SHIP_BATTLE_WINNING, {
        // Range 12: distance 3 is the nearest worth 35 - d.
        {"guns bear from one point to port", 12, 20, {{500, 505, W}}, {PORT_ONE}, 35 - 4 + 4},
        {"broadside on at distance 3", 12, 20, {{500, 503, W}}, {PORT_TWO}, 35 - 3 + 4},
        {"out of range: guns do not count", 12, 20, {{500, 520, W}}, {AHEAD, AHEAD}, 35 - 18},
        {"distance 10 is in range", 12, 20, {{500, 510, W}}, {PORT_ONE}, 35 - 9 + 4},
        // Visibility 5 (10 squares) lowers the range to 8.
        {"the visibility sets the range", 12, 5, {{500, 510, W}}, {AHEAD, AHEAD}, 35 - 8},
        {"the enemy on its own square", 12, 20, {{500, 500, W}}, {AHEAD, AHEAD}, 2},
    });

    start(12, 20, {{500, 510, W}});
    plan(SHIP_BATTLE_WINNING);
    expect_scores(SHIP_BATTLE_WINNING, {
        {"at the range, guns to port", 500, 498, E, 35 - 12 + 1},
        {"one beyond", 500, 497, E, 35 - 13},
        {"at a quarter of the range", 500, 507, N, 35 - 3},
        {"nearer", 500, 508, W, 2},
    });
}

// Surface battle, even (and bombard): in range, keep the distances to the
// sightings as they were at the start, guns bearing, on the enemy's heading.
TEST_F(RouteFight, EvenBattleAndBombardKeepTheRangeOnTheEnemysCourse) {
    for (const int order : {SHIP_BATTLE_EVEN, SHIP_BOMBARD}) {
        expect_choices(order, {
            // Heading East: 100, one to port, parallel.
            {"the enemy steams East", 12, 20, {{500, 510, E}}, {STARBOARD_TWO}, 100 + 1 + 8},
            {"the enemy steams West", 12, 20, {{500, 510, W}}, {PORT_TWO}, 100 + 4 + 8},
            {"out of range: close in", 12, 20, {{500, 520, E}}, {AHEAD, AHEAD}, 35 - 18},
            // Distance 2 scores 2 where it stands; nothing scores more.
            {"within a quarter of the range", 12, 20, {{500, 502, E}}, {}, 2},
        });

        // The enemy makes 10 points East: the start total counts it at
        // (502, 510), dead-reckoned like every square scored.
        start(12, 20, {{500, 510, E, 10}});
        plan(order);
        expect_scores(order, {
            {"where it stands", 500, 500, N, 100 + 0 + 4},
            {"one East, on the enemy's heading", 501, 500, E, 100 - 1 + 1 + 8},
            {"at the range", 500, 498, E, 100 - 2 + 1 + 8},
            {"one beyond", 500, 497, E, 35 - 13},
            {"at a quarter of the range", 500, 507, N, 100 - 7 + 0 + 4},
            {"nearer", 500, 508, N, 2},
            {"heading away from the enemy's course", 500, 500, W, 100 + 4 + 0},
        });
    }
}

// Surface battle, losing: break away, the guns bearing while in range.
TEST_F(RouteFight, LosingBattleBreaksAwayFiringAsItGoes) {
    expect_choices(SHIP_BATTLE_LOSING, {
        // Fleeing South alone would go two ahead (24); one point to starboard
        // brings the starboard battery to bear: 22 + 8 barrels / 3.
        {"starboard battery to bear", 12, 20, {{500, 490, W}}, {STARBOARD_ONE}, 22 + 3},
        {"out of the guns' range", 10, 20, {{500, 490, W}}, {AHEAD, AHEAD}, 24},
        {"out of the range one can see", 12, 6, {{500, 490, W}}, {AHEAD, AHEAD}, 24},
    });

    start(12, 20, {{500, 490, W}});
    plan(SHIP_BATTLE_LOSING);
    expect_scores(SHIP_BATTLE_LOSING, {
        {"at the range, starboard battery", 500, 502, E, 24 + 3},
        {"at the range, port battery", 500, 502, W, 24 + 1},
        {"one beyond", 500, 503, E, 26},
    });
}

}  // namespace
