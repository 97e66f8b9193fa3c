// Air movement: the row chains of the sections on the map.
#include "combat/air_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Gives the row tests an empty map and a way to read a row back. A row is a linked list:
// y_planes[y] holds its first section, next_in_row leads on, and NONE ends it.
class SectionRows : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        // An empty row is marked by NONE and not by 0, because 0 is the index of a real section,
        // the first one these tests place.
        for (u8& head : y_planes) head = NONE;
    }
    // Follows the links from the head and returns the indexes in chain order, so a comparison
    // checks how the sections are linked as well as which ones are there. The walk ends only at
    // NONE, so a chain that looped back on itself would hang the test.
    static std::vector<int> row(int y) {
        std::vector<int> v;
        for (int s = y_planes[y]; s != NONE; s = section[s].next_in_row) v.push_back(s);
        return v;
    }
};

TEST_F(SectionRows, RemovingKeepsTheRestOfTheRowAndIgnoresASectionOnNoRow) {
    place_section(0, 5, 7, 2, 120);
    place_section(1, 9, 7, 2, 120);
    place_section(2, 3, 7, 2, 120);
    // Each arrival goes in at the head, so the chain runs from the latest to the first. It is not
    // sorted by column: the sections read 2, 1, 0 stand at x 3, 9 and 5.
    EXPECT_EQ(row(7), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(section[1].height, 120);
    // Section 1 is in the middle of the chain, so the link of section 2 has to be passed on to
    // section 0 or the tail of the row would be lost.
    remove_section(1);
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));
    remove_section(1);  // no longer there
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));

    // A y of -1 has no entry in y_planes, so the removal has to recognise it before it looks up a
    // row head.
    section[3].y = -1;  // never placed
    section[3].next_in_row = NONE;
    remove_section(3);
    section[4].x = 5;
    // Here the row is valid but its chain is empty. Coordinates alone do not prove that a section
    // is linked, so the removal must search the chain and leave the head at NONE when it finds
    // nothing.
    section[4].y = 8;  // a square, but not linked
    remove_section(4);
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));
    EXPECT_EQ(y_planes[8], NONE);
}

// Sections of both nations in the air, far apart, each scouting toward a
// route point of its own.
class AirMoves : public SectionRows {
protected:
    // Builds one carrier and one fighter type for each nation on top of the empty rows. The ships
    // stand 1000 columns apart, and both types fly alike, so differences in a test come from the
    // sections themselves.
    void SetUp() override {
        SectionRows::SetUp();
        visibility = 10;
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            for (Airgroup& g : tf[t].airgroups) g = Airgroup{};
        us_type = test::add_air_class("Wildcat", VF, 0);
        jp_type = test::add_air_class("Zero", VF, 1);
        for (int type : {us_type, jp_type}) {
            air_class[type].cruising_speed = 100;  // 10 move points: two moves a step
            air_class[type].max_speed = 300;
            air_class[type].ceiling = 30000;
            air_class[type].climbing = 2000;
        }
        const int us_tf = test::add_task_force(0, 'H', 0, 0, 1, 1);
        const int jp_tf = test::add_task_force(1, 'H', 0, 0, 1, 1);
        us_ship = test::add_ship_at(test::add_class(Fleet_Carrier, 20000), 0, 400, 100, N, us_tf);
        jp_ship = test::add_ship_at(test::add_class(Fleet_Carrier, 20000, 1), 1, 1400, 100, N, jp_tf);
    }
    // An airborne scout at (x, y) flying North, its route point straight ahead.
    int scout(int type, int x, int y) {
        // The new section will get the index n_sections holds now, so it must be read before
        // init_sections raises it. One plane makes exactly one section.
        const int s = n_sections;
        init_sections(air_class[type].nation ? jp_ship : us_ship, 1, air_class[type].name);
        AirSection& a = section[s];
        // init_sections leaves a section below deck with no fuel, so the state of a scout in
        // flight is written by hand. The step that puts it on the map comes last and links it into
        // its row.
        a.status = ST_AIRBORNE;
        a.order = ORDER_SCOUT;
        a.phaze = PHAZE_SCOUT;
        a.fuel = 60000;
        a.ammo = 10;
        a.nearest_bomber = a.nearest_fighter = NONE;
        a.route_points = 1;
        a.route_sx[0] = static_cast<u8>(get_sx(x));
        a.route_sy[0] = 40;
        a.option_sx = static_cast<u8>(get_sx(x));
        a.option_sy = static_cast<u8>(get_sy(y));
        place_section(s, x, y, N, 5040);
        return s;
    }
    int us_type = 0, jp_type = 0, us_ship = 0, jp_ship = 0;
};

TEST_F(AirMoves, TheNationsTakeTurnsAndTheLongerListFinishesAlone) {
    const int a1 = scout(us_type, 420, 400);
    const int a2 = scout(us_type, 460, 400);
    const int a3 = scout(us_type, 500, 400);
    const int b1 = scout(jp_type, 1420, 400);
    form_flight_list();
    ASSERT_EQ(active_sections, 4);
    // The flight list must be formed first, since it supplies the sections that are to be moved.
    move_all_sections();
    // Each flew two squares North; a row's chain holds its latest arrival first.
    EXPECT_EQ(row(402), (std::vector<int>{a3, a2, b1, a1}));
    // The row passed on the way must be empty: a move has to unlink the section from its old row
    // before linking it into the next.
    EXPECT_TRUE(row(401).empty());
    for (int s : {a1, a2, a3, b1}) {
        EXPECT_EQ(section[s].decision, DECIDE_SCOUT_ROUTE);
        // Cruising speed 100 gives 10 move points, and two moves North at 5 points use them up.
        // Fuel falls by the same 10.
        EXPECT_EQ(section[s].move_points, 0);
        EXPECT_EQ(section[s].fuel, 60000 - 10);
    }

    // The alternation itself, from the first entry of the list.
    int s = flight_list[0];
    // There is one cursor for each nation's place in the list. The call replaces s with the next
    // section and returns 0 when neither nation has one left, so the first entry has to be put
    // into the order by hand.
    i16 cursors[2] = {0, 0};
    std::vector<int> order{s};
    while (get_alternate_section(s, cursors)) order.push_back(s);
    EXPECT_EQ(order, (std::vector<int>{a1, b1, a2, a3}));
}

TEST_F(AirMoves, FlightListHoldsTheActiveSectionsLeadersFirst) {
    const int idle = n_sections;
    init_sections(us_ship, 1, "Wildcat");  // below deck, no order
    const int ordered = n_sections;
    init_sections(us_ship, 1, "Wildcat");
    // An order is enough to make a section active, although this one is still below deck; the idle
    // one beside it differs only in having none.
    section[ordered].order = ORDER_STAND_BY;
    // The follower is created first and so has the lower index. A list built in plain index order
    // would put it ahead of its leader and fail the check below.
    const int follower = scout(us_type, 420, 400);
    const int leader = scout(us_type, 460, 400);
    const int us_tf = warship[us_ship].task_force;
    add_section_to_airgroup(us_tf, T_BOMBER, leader);
    add_section_to_airgroup(us_tf, T_BOMBER, follower);
    // A loss count and a report flag are left over here on purpose, to show that forming the list
    // clears both for the new step.
    section[follower].lost_to_aa = 2;
    set_report_flag(follower);
    form_flight_list();
    ASSERT_EQ(active_sections, 3);
    EXPECT_EQ(flight_list[0], ordered);
    EXPECT_EQ(flight_list[1], leader) << "ahead of the section it leads";
    EXPECT_EQ(flight_list[2], follower);
    EXPECT_EQ(section[follower].lost_to_aa, 0);
    EXPECT_EQ(test_report_flag(follower), 0);
    for (int k = 0; k < active_sections; ++k) EXPECT_NE(flight_list[k], idle);
}

TEST_F(AirMoves, ClimbFactorsAndTurnsLimitTheCandidates) {
    const int s = scout(us_type, 420, 400);
    const struct {
        int climbing;
        std::vector<int> allowed;  // height changes allowed, by index into air_move_height
    } factors[] = {
        {399, {0}},
        {400, {0, 1, 2, 3}},
        {1000, {0, 1, 2, 3, 4, 5, 6}},
        {1600, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // Turn 0 at 5040 feet keeps the other limits out of the way, so the climb rate alone decides.
    // The changes open in groups: 399 allows level flight only, 400 allows indexes 0 to 3, 1000 up
    // to 6 and 1600 all ten.
    for (const auto& f : factors) {
        air_class[us_type].climbing = static_cast<u16>(f.climbing);
        std::vector<int> allowed;
        for (int j = 0; j < 10; ++j)
            if (able_to_make_air_move(s, us_type, 0, j, 5040)) allowed.push_back(j);
        EXPECT_EQ(allowed, f.allowed) << "climbing " << f.climbing;
    }
    // The climb rate is still 1600 from the last case, which permits every height change, so these
    // refusals come from the resulting height and not from the rate.
    EXPECT_EQ(able_to_make_air_move(s, us_type, 0, 2, 30) , 0) << "below the sea";
    EXPECT_EQ(able_to_make_air_move(s, us_type, 0, 1, 29940), 0) << "30000 feet is the top";
    air_class[us_type].ceiling = 5000;
    EXPECT_EQ(able_to_make_air_move(s, us_type, 0, 0, 5040), 0) << "above its ceiling";
    // The ceiling is put back so that the checks on turns below depend on the role alone. VB may
    // use turn 6 but not 7, VH turn 4 but not 5.
    air_class[us_type].ceiling = 30000;

    EXPECT_EQ(able_to_make_air_move(s, us_type, 7, 0, 5040), 1) << "a fighter may reverse";
    air_class[us_type].role = VB;
    EXPECT_EQ(able_to_make_air_move(s, us_type, 6, 0, 5040), 1);
    EXPECT_EQ(able_to_make_air_move(s, us_type, 7, 0, 5040), 0);
    air_class[us_type].role = VH;
    EXPECT_EQ(able_to_make_air_move(s, us_type, 4, 0, 5040), 1);
    EXPECT_EQ(able_to_make_air_move(s, us_type, 5, 0, 5040), 0);
}

TEST_F(AirMoves, ScoresFavourTheGoalItsHeightAndItsHeading) {
    EXPECT_EQ(evaluate_air_move(-1, 5, N, 0, 10, 10, 0, NONE), -1);
    // Two squares short, on course, 600 feet low: 2620 - 10 - 2 + 3 × 4.
    EXPECT_EQ(evaluate_air_move(10, 8, N, 4440, 10, 10, 5040, NONE), 2620);
    // Facing directly away earns nothing for the course: the 3 × 4 = 12 points drop out, and 2620
    // becomes 2608.
    EXPECT_EQ(evaluate_air_move(10, 8, S, 4440, 10, 10, 5040, NONE), 2608);
    EXPECT_EQ(evaluate_air_move(10, 10, N, 5040, 10, 10, 5040, NONE), 2632) << "at the goal's height";
    EXPECT_EQ(evaluate_air_move(10, 10, N, 5040, 10, 10, 5040, N), 2637) << "and its heading";
    // Being 60 feet off costs 1 point, and on the goal square neither the 12 nor the 5 for the
    // heading is earned: 2620 - 1 = 2619.
    EXPECT_EQ(evaluate_air_move(10, 10, N, 5100, 10, 10, 5040, N), 2619);
}

TEST_F(AirMoves, AMovePaysByTheHeadingItStartsOn) {
    const int s = scout(us_type, 420, 400);
    AirSection& a = section[s];
    a.goal_x[1] = 420;
    a.goal_y[1] = 1000;
    a.goal_height[1] = 5040;
    a.goal_heading[1] = NONE;
    a.move_points = 20;
    a.fuel = 100;
    // The section is already linked where scout put it. It has to be unlinked before it is placed
    // again, or it would be entered in a chain twice.
    remove_section(s);
    place_section(s, 420, 400, NE, 5040);
    airborne_move(s, 0);
    EXPECT_EQ(a.heading, N) << "turned onto the goal";
    EXPECT_EQ(a.move_points, 13) << "a diagonal heading costs 7";
    EXPECT_EQ(a.fuel, 93);
    remove_section(s);
    // This start is straight and the new heading diagonal, the reverse of the case above. Charging
    // the old heading leaves 13 - 5 = 8; charging the new one would leave 6.
    place_section(s, 420, 400, E, 5040);
    a.goal_x[1] = 1000;
    a.goal_y[1] = 1000;
    airborne_move(s, 0);
    EXPECT_EQ(a.heading, NE);
    EXPECT_EQ(a.move_points, 8) << "a straight heading costs 5";
    // The section now heads NE, so the move costs 7, more than the points or the fuel left. Both
    // must stop at 0.
    a.move_points = 3;
    a.fuel = 2;
    airborne_move(s, 0);
    EXPECT_EQ(a.move_points, 0);
    EXPECT_EQ(a.fuel, 0);
    EXPECT_EQ(capable_of_next_fly(s, 1), 1);
    EXPECT_EQ(capable_of_next_fly(s, 2), 0);
}

TEST_F(AirMoves, WithNoGoodMoveItTurnsRightEvenOffTheMapAndIsOnNoRow) {
    const int s = scout(us_type, 5, MAP_SIZE - 1);
    AirSection& a = section[s];
    remove_section(s);
    place_section(s, 5, MAP_SIZE - 1, NW, 29000);
    a.goal_x[1] = MAP_SIZE - 1;
    a.goal_y[1] = 0;
    a.goal_height[1] = -32000;  // far beyond any score
    a.move_points = 20;
    airborne_move(s, 0);
    // One turn to the right of NW is N, which carries the section from the last row over the edge.
    // It keeps its height, and the row it left must no longer hold it.
    EXPECT_EQ(a.heading, N);
    EXPECT_EQ(a.height, 29000);
    EXPECT_EQ(section_on_map(s), 0);
    EXPECT_TRUE(row(MAP_SIZE - 1).empty());
}

// A section flying to a fight goes at its top speed, any other at cruising
// speed: a patrol on a vector makes six moves of the step, a scout two.
TEST_F(AirMoves, FightingDecisionsFlyAtTopSpeed) {
    struct Case {
        const char* what;
        int x;
        bool vector;
        int decision, squares;
    } cases[] = {{"a scout", 420, false, 15, 2}, {"a patrol on a vector", 460, true, 32, 6}};
    int s[2] = {};
    for (int i = 0; i < 2; ++i) {
        s[i] = scout(us_type, cases[i].x, 400);
        // scout has made an ordinary scout of it, so the order, phase and vector are changed
        // afterwards, but before the flight list is formed. Top speed 300 gives 30 move points,
        // enough for six moves North at 5 each.
        if (cases[i].vector) {
            section[s[i]].order = ORDER_CAP;  // on patrol
            section[s[i]].phaze = PHAZE_CAP;
            section[s[i]].vector = 1;
        }
    }
    form_flight_list();
    move_all_sections();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(section[s[i]].decision, cases[i].decision);
        EXPECT_EQ(section[s[i]].x, cases[i].x);
        EXPECT_EQ(section[s[i]].y, 400 + cases[i].squares);
    }
}

// A section whose move takes it off the map is lost there: a heavy bomber in
// the corner, facing out, has no turn left that keeps it on the map.
TEST_F(AirMoves, ASectionThatFliesOffTheMapIsLost) {
    const int heavy = test::add_air_class("Fortress", VH, 0);
    air_class[heavy].cruising_speed = 100;
    air_class[heavy].ceiling = 30000;
    air_class[heavy].climbing = 2000;
    const int s = scout(heavy, MAP_SIZE - 1, MAP_SIZE - 1);
    // scout places its section facing North, so it is taken off and put back facing NE, out of the
    // corner. The turns open to the VH role are too few to bring it round.
    remove_section(s);
    place_section(s, MAP_SIZE - 1, MAP_SIZE - 1, NE, 5040);
    form_flight_list();
    move_all_sections();
    // Leaving the map through move_all_sections ends the section: its planes are gone, it no
    // longer counts as operational and its old row does not keep a link to it.
    EXPECT_EQ(section[s].status, ST_LOST);
    EXPECT_EQ(section[s].planes, 0);
    EXPECT_FALSE(section_operational(s));
    EXPECT_TRUE(row(MAP_SIZE - 1).empty());
}

}  // namespace
