// Airborne decisions: the destination and pass square each decision sets,
// the search patterns, patrol stations, formation slots and torpedo runs.
#include "combat/air_decisions.h"

#include <gtest/gtest.h>

#include <ostream>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/section_orders.h"
#include "core/predicates.h"
#include "core/weather.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A Wildcat over (500, 500) at 3000 feet flying East, from a carrier at
// (400, 400) heading North into a North wind; point option sector (10, 10).
class AirGoals : public testing::Test {
protected:
    // The order matters: the carrier must exist before fly() bases a section on it, and the enemy
    // cruiser before fly() makes it the section's target.
    void SetUp() override {
        reset_world();
        wind_direction = N;
        // Empty airgroups at the start mean that the follower test's group holds just the two
        // sections it adds.
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            for (Airgroup& g : tf[t].airgroups) g = Airgroup{};
        fighter = add_air_class("Wildcat", VF);
        force = add_task_force(0, 'H', 0, 0, 1, 1);
        carrier = add_ship_at(add_class(Fleet_Carrier, 20000), 0, 400, 400, N, force);
        enemy_ship = add_ship_at(add_class(Heavy_Cruiser, 10000, 1), 1, 600, 600, S);
        s = fly(fighter, 500, 500, E, 3000);
    }
    // Puts a new section in the air and returns its index. The section is based on the carrier
    // whatever its nation, so a Kate or a Zero flies from there too.
    int fly(int type, int x, int y, int heading, int height) {
        // Read before init_sections() adds the section, since the new section takes the first free
        // index.
        const int k = n_sections;
        init_sections(carrier, 1, air_class[type].name);
        AirSection& a = section[k];
        a.status = ST_AIRBORNE;
        place_section(k, x, y, heading, height);
        // Orders name sectors while goals are squares. The centre of sector n is square 40 * n +
        // 20, so point option sector 10 gives 420, and route points (5, 6) and (7, 8) give (220,
        // 260) and (300, 340).
        a.option_sx = a.option_sy = 10;
        a.nearest_bomber = a.nearest_fighter = NONE;
        a.target_ship = static_cast<u8>(enemy_ship);
        a.route_sx[0] = 5;
        a.route_sy[0] = 6;
        a.route_sx[1] = 7;
        a.route_sy[1] = 8;
        a.route_points = 2;
        a.search_row = 0;
        a.airgroup_index = NONE;
        return k;
    }
    // Searches the load table for the first torpedo row, so the tests need not fix its number.
    static int torpedo_row() {
        for (int r = 0; r < N_BOMB_LOADS; ++r)
            if (a_torpedo(r)) return r;
        return 0;
    }
    // Equality and printing let one EXPECT_EQ compare all four values and show them in words when
    // it fails.
    struct Goal {
        int x, y, height, heading;
        bool operator==(const Goal&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Goal& g) {
            return o << "(" << g.x << ", " << g.y << ") at " << g.height << " heading " << g.heading;
        }
    };
    // Entry 1 of the goal arrays is the final destination; entry 0 is the square to pass on the
    // way, which counts only while the active pass square flag is set.
    Goal destination(int k) const {
        const AirSection& a = section[k];
        return {a.goal_x[1], a.goal_y[1], a.goal_height[1], a.goal_heading[1]};
    }
    Goal pass_square(int k) const {
        const AirSection& a = section[k];
        return {a.goal_x[0], a.goal_y[0], a.goal_height[0], a.goal_heading[0]};
    }
    int fighter = 0, force = 0, carrier = 0, enemy_ship = 0, s = 0;
};

// North is +y and East is +x. The CAP case, for example, goes one sector North of (10, 10) to (10,
// 11), whose centre is (420, 460); the target search goes from route point (5, 6) northwest to (4,
// 7), which is (180, 300).
TEST_F(AirGoals, EachDecisionSetsItsDestination) {
    const struct {
        int decision, stage, search_leg;
        int x, y, height, heading;
        const char* what;
    } cases[] = {
        {6, 0, 0, 400, 404, 5040, NONE, "assembly: 4 squares ahead of the base ship"},
        {10, 0, 0, 400, 404, 5040, NONE, "assembly, waiting"},
        {11, 0, 0, 400, 404, 5040, NONE, "assembly, on the way"},
        {13, 0, 2, 420, 460, 5040, E, "CAP station one sector North of the point option"},
        {14, 0, 4, 500, 420, 5040, E, "ASP station two sectors East"},
        {15, 0, 0, 220, 260, 5040, E, "scout: route point 1"},
        {19, 1, 0, 300, 340, 5040, E, "strike: route point 2 at stage 1"},
        {34, 0, 0, 220, 260, 5040, E, "armed search: route point 1"},
        {16, 0, 0, 503, 500, 2640, E, "gliding down: 3 ahead, 360 feet lower"},
        {18, 0, 0, 420, 420, 5040, E, "the point option's centre"},
        {20, 0, 0, 380, 380, 5040, E, "first leg round the point option: southwest"},
        {21, 0, 0, 400, 397, 720, NONE, "downwind of the ship, not queued"},
        {24, 0, 1, 180, 300, 5040, E, "target search West, leg 1: northwest of route point 1"},
        {25, 0, 0, 220, 260, 5040, E, "evasion point"},
        {32, 0, 0, 220, 260, 5040, E, "vector to route point 1"},
        {7, 0, 0, 500, 500, 3000, E, "any other decision: stay as it is"},
    };
    for (const auto& k : cases) {
        AirSection& a = section[s];
        a.decision = static_cast<u8>(k.decision);
        a.stage = static_cast<u8>(k.stage);
        a.search_leg = static_cast<u8>(k.search_leg);
        // Both flags are set beforehand so that the zeros expected below prove that the decision
        // cleared them, not that they were never set.
        set_active_pass_square(s);
        set_moving_target(s);
        airborne_decision(s);
        const Goal g = destination(s);
        EXPECT_EQ(g.x, k.x) << k.what;
        EXPECT_EQ(g.y, k.y) << k.what;
        EXPECT_EQ(g.height, k.height) << k.what;
        EXPECT_EQ(g.heading, k.heading) << k.what;
        EXPECT_EQ(active_pass_square(s), 0) << k.what;
        EXPECT_EQ(moving_target(s), 0) << k.what;
    }
}

// The run has two goals: the target's own square first, then a destination back at 5040 feet.
TEST_F(AirGoals, AttackRunPassesOverTheTargetAtBombingHeight) {
    section[s].decision = DECIDE_ATTACK_RUN;
    airborne_decision(s);
    EXPECT_EQ(active_pass_square(s), 1);
    EXPECT_EQ(pass_square(s), (Goal{600, 600, 360, S})) << "a fighter strafes low, along the target's heading";
    const Goal d = destination(s);
    EXPECT_EQ(d.x, 500);
    EXPECT_EQ(d.height, 5040);
}

TEST_F(AirGoals, TorpedoRunsAimAtASideByTheSectionsIndexAndNation) {
    const int avenger = add_air_class("Avenger", VT);
    const int kate = add_air_class("Kate", VT, 1);
    const int odd = s + 1;  // the next two sections: odd, then even index
    fly(avenger, 500, 500, E, 3000);
    const int even = fly(kate, 500, 500, E, 3000);
    // The side follows the parity of the index, so the squares expected below hold only if the
    // first section has an even one.
    ASSERT_EQ(odd % 2, 1);
    for (int k : {odd, even}) {
        section[k].load = static_cast<u8>(torpedo_row());
        section[k].decision = DECIDE_ATTACK_RUN;
        airborne_decision(k);
    }
    // Target at (600, 600) heading South: starboard is West, port is East.
    EXPECT_EQ(pass_square(odd), (Goal{599, 599, 120, E})) << "facing the starboard side";
    // Both runs aim one square ahead of the target, at y 599, and one square out to the side: x
    // 599 for the odd index, x 601 for the even one. The Kate passes at 360 feet, the Avenger at
    // 120.
    EXPECT_EQ(pass_square(even), (Goal{601, 599, 360, W}));
    section[even].load = 0;
    EXPECT_EQ(get_bombing_height(even), 960) << "a torpedo bomber with bombs";
}

// The pass square lies one square astern of the carrier at 120 feet, and the destination is the
// carrier's own square at 60.
TEST_F(AirGoals, LandingApproachPassesOverTheLineAstern) {
    section[s].decision = DECIDE_LANDING_APPROACH;
    airborne_decision(s);
    ASSERT_EQ(active_pass_square(s), 1);
    EXPECT_EQ(pass_square(s), (Goal{400, 399, 120, N})) << "into the wind";
    const Goal d = destination(s);
    EXPECT_EQ(d.x, 400);
    EXPECT_EQ(d.y, 400);
    EXPECT_EQ(d.height, 60);

    // Index 200 merely fills the head of the queue. The section behind it is kept at 420 feet, 300
    // above the pass height it had before it was queued.
    warship[carrier].landing_count = 2;
    warship[carrier].landing_queue[0] = 200;
    warship[carrier].landing_queue[1] = static_cast<u8>(s);
    int x, y, h;
    get_landing_position(s, x, y, h);
    EXPECT_EQ(h, 420) << "second in the queue";
}

// The Zero is two squares to the West, so the section flees ten squares East, from 500 to 510, at
// its own height.
TEST_F(AirGoals, FleeingTurnsAwayFromTheEnemyOrOnItsSquareTowardHome) {
    const int zero = fly(add_air_class("Zero", VF, 1), 498, 500, E, 3000);
    AirSection& a = section[s];
    a.decision = DECIDE_FLEE;
    a.nearest_fighter = static_cast<u8>(zero);
    airborne_decision(s);
    EXPECT_EQ(destination(s).x, 510);
    EXPECT_EQ(destination(s).y, 500);
    EXPECT_EQ(destination(s).height, 3000);

    // Sections are linked into the map's rows, so one must be removed from its old row before it
    // is placed again.
    remove_section(zero);
    place_section(zero, 500, 500, E, 3000);
    airborne_decision(s);
    EXPECT_EQ(destination(s).x, 490) << "toward the carrier to the southwest";
    EXPECT_EQ(destination(s).y, 490);

    // With nobody in sight to flee from, it heads home too.
    a.nearest_fighter = NONE;
    airborne_decision(s);
    EXPECT_EQ(destination(s).x, 490);
}

// Row NONE searches the neighbours of the point itself, leg 0 being the southwest one; a numbered
// row searches outward in one direction.
TEST_F(AirGoals, SearchLegsRoundAPointAndTheMapsEdge) {
    int x, y;
    // Leg 4 of the search round the point option: the southeast neighbour.
    get_search_sector(NONE, 4, 10, 10, x, y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 9);
    get_search_sector(4, 4, 10, 10, x, y);
    EXPECT_EQ(x, 13) << "East, leg 4: three sectors out";
    EXPECT_EQ(y, 10);
    // A leg off the map leaves the search at its middle.
    get_search_sector(0, 4, 1, 10, x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 10);
    get_search_sector(200, 0, 10, 10, x, y);
    EXPECT_EQ(x, 9) << "a row past the table searches round the point";
    EXPECT_EQ(y, 9);

    // At the centre of leg 4's sector the search is over: leg 5, with no
    // new leg to fly to.
    AirSection& a = section[s];
    // (460, 380) is the centre of sector (11, 9), the southeast neighbour that leg 4 covers.
    // Reaching it ends the leg, and the destination stays on the section's own square.
    remove_section(s);
    place_section(s, 460, 380, E, 3000);
    a.decision = DECIDE_SEARCH_POINT_OPTION;
    a.search_leg = 4;
    airborne_decision(s);
    EXPECT_EQ(a.search_leg, 5);
    EXPECT_EQ(destination(s).x, 460);
    EXPECT_EQ(destination(s).y, 380);
    remove_section(s);
    place_section(s, 430, 380, E, 3000);
    a.search_leg = 3;
    airborne_decision(s);
    EXPECT_EQ(a.search_leg, 3) << "not yet at the leg's centre";
    EXPECT_EQ(destination(s).x, 380) << "leg 3: northwest";
    EXPECT_EQ(destination(s).y, 460);
}

// Station directions run clockwise from 0 to 7, with 2 for North, 3 for northeast and 4 for East.
// A section moves on only when it is at the centre of its present station.
TEST_F(AirGoals, PatrolAtItsStationTakesTheNextOneClockwise) {
    AirSection& a = section[s];
    remove_section(s);
    place_section(s, 420, 460, E, 5040);  // centre of the station North of the point option
    a.decision = DECIDE_CIRCLE_NEAR;
    a.search_leg = 2;
    airborne_decision(s);
    EXPECT_EQ(a.search_leg, 3);
    EXPECT_EQ(destination(s).x, 460) << "northeast";
    EXPECT_EQ(destination(s).y, 460);

    // A station direction past 7 wraps round instead of reading past the table.
    a.search_leg = 9;
    // 9 wraps to 1, the northwest station at (380, 460). The section is still at the North
    // station, so the leg does not advance any further.
    airborne_decision(s);
    EXPECT_EQ(a.search_leg, 1);
    EXPECT_EQ(destination(s).x, 380);
    EXPECT_EQ(destination(s).y, 460);
}

// Slot n lies (n + 1) / 2 squares astern and as many abeam, odd slots to the right and even ones
// to the left. Slot 3 is 2 back and 2 right, at (502, 498); slot 0 is the leader's own square.
TEST_F(AirGoals, FormationSlotsAlternateRightAndLeftBehindTheLeader) {
    AirSection& lead = section[s];
    lead.heading = N;
    const struct {
        int n, x, y;
    } slots[] = {{0, 500, 500}, {1, 501, 499}, {2, 499, 499}, {3, 502, 498}, {4, 498, 498}};
    for (const auto& k : slots) {
        int x, y;
        get_air_formation(NONE, s, k.n, x, y);
        EXPECT_EQ(x, k.x) << "slot " << k.n;
        EXPECT_EQ(y, k.y) << "slot " << k.n;
    }
}

TEST_F(AirGoals, AFollowerTakesItsLeadersMissionState) {
    const int follower = fly(fighter, 510, 510, E, 3000);
    for (int k : {s, follower}) {
        section[k].airgroup_index = CAP;
        section[k].task_force = static_cast<u8>(force);
    }
    // The section added first leads the group, so the order of these two calls decides who copies
    // from whom.
    add_section_to_airgroup(force, CAP, s);
    add_section_to_airgroup(force, CAP, follower);
    section[s].phaze = PHAZE_TARGET_SEARCH;
    section[s].stage = 1;
    section[s].search_leg = 3;
    section[follower].decision = DECIDE_FORMATION;
    airborne_decision(follower);
    // A formation goal follows the leader as it flies, so this decision sets the moving target
    // flag that the decisions in the destination table clear.
    EXPECT_EQ(moving_target(follower), 1);
    EXPECT_EQ(section[follower].leader, s);
    EXPECT_EQ(section[follower].phaze, PHAZE_TARGET_SEARCH);
    EXPECT_EQ(section[follower].stage, 1);
    EXPECT_EQ(section[follower].search_leg, 3);
}

}  // namespace
