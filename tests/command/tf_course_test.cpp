/*
 * Drives the course, request, station, joining, contact and dead-reckoning functions of a task
 * force against a small world of two fleets. The functions work on shared global tables of ships,
 * forces and ship classes, so a test writes the fields it needs, calls a function and reads the
 * result back from the same tables. The fixture rebuilds that world before each test, and loops
 * over case tables rebuild it by hand. Ships must be added before they are placed, and the first
 * ship added to a force is its flagship. Requests become orders and actions, which ship_action
 * turns into plans, while a join is first marked as a special task and carried out later by
 * special_tasks.
 */
#include "command/tf_course.h"

#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/srep_table.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Holds the ids of the two forces and their ship classes. The ships themselves live in the global
// tables, so ids taken before a rebuild must not be used after it.
class TfCourse : public ::testing::Test {
protected:
    TwoFleets f;
    // Visibility and the clock are set after the build, so whatever it leaves in them does not
    // matter. Twenty squares of visibility decides which guides and forces below count as in
    // sight.
    void SetUp() override {
        f = build_two_fleets();
        visibility = 20;
        clock_hours = 12;
        clock_mins = 0;
    }
    // A member standing at (x, y) in open sea.
    int at(int c, int t, u8 role, int x, int y, int dir = E) {
        // The ship takes the nation of its force. The order of calls fixes its place in the
        // force's list, which several tests rely on when they pass that place to ship_action.
        const int s = add_ship(c, tf[t].nation, t, role);
        force_place(s, x, y, dir);
        return s;
    }
    // The speed belongs to the class, so every ship of that class changes with it. Tests that need
    // two speeds in one force must use two classes. The value is stored in a byte.
    void with_speed(int ship, int knots) { class_[warship[ship].ship_class].max_speed = static_cast<u8>(knots); }
};

// ---- speed of the force and the speed classes

TEST_F(TfCourse, ForceSpeedIsItsSlowestSoundMemberOnTheMap) {
    EXPECT_EQ(get_max_tf_speed(f.us), 40);  // no member at all
    const int a = at(f.c.battleship, f.us, Bat, 400, 400);
    const int b = at(f.c.destroyer, f.us, Scn, 402, 400);
    with_speed(a, 28);
    with_speed(b, 35);
    // The slower of 28 and 35 sets the pace, so the battleship holds the destroyer back.
    EXPECT_EQ(get_max_tf_speed(f.us), 28);
    warship[a].status = SINKING;  // crippled: no longer holds the force back
    EXPECT_EQ(get_max_tf_speed(f.us), 35);
    remove_ship(b);
    distant_warship(b);
    // One member is sinking and the other is off the map, so no ship counts and the result is the
    // same 40 as for an empty force.
    EXPECT_EQ(get_max_tf_speed(f.us), 40);
}

TEST_F(TfCourse, SpeedClassesSetTheForcesKnots) {
    // Three quarters is rounded down: 30 * 3 / 4 = 22.5 gives 22, and 25 * 3 / 4 = 18.75 gives 18.
    // Class 7 is unknown and must leave the knots at the 9 set beforehand.
    struct Case { int force_speed, speed_class, knots; } cases[] = {
        {30, SPEED_THREE_QUARTERS, 22}, {25, SPEED_THREE_QUARTERS, 18}, {30, SPEED_FULL, 30},
        {30, SPEED_14_KNOTS, 14},       {30, SPEED_STOP, 0},            {30, 7, 9},
    };
    for (const Case& k : cases) {
        // Without the rebuild, each pass would add another cruiser to the same force on the same
        // square.
        SetUp();
        const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
        with_speed(s, k.force_speed);
        tf[f.us].knots = 9;
        task_force_course(f.us, s, SHIP_COURSE, 20, 21, k.speed_class);
        EXPECT_EQ(tf[f.us].knots, k.knots) << k.force_speed << " class " << k.speed_class;
        EXPECT_EQ(tf[f.us].dest_sx, 20);
        EXPECT_EQ(tf[f.us].dest_sy, 21);
        EXPECT_EQ(warship[s].action, SHIP_COURSE);
    }
}

TEST_F(TfCourse, ACrippledFlagshipAbandonsShipWhateverItsOrder) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    warship[s].status = SINKING;
    // The order passed in is deliberately a different one, so the abandon order can only come from
    // the check of the ship's status.
    task_force_course(f.us, s, SHIP_BREAK_AWAY, 20, 20, SPEED_FULL);
    EXPECT_EQ(warship[s].order, SHIP_ABANDON);
    EXPECT_EQ(warship[s].action, SHIP_ABANDON);
}

// ---- requests

TEST_F(TfCourse, RequestsBecomeTheFlagshipsOrder) {
    // The four requests below run one after another on the same force. Each expected value differs
    // from what the previous step left, so a step that did nothing would show.
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    with_speed(s, 32);
    TaskForce& t = tf[f.us];
    t.retire_sx = 2;
    t.retire_sy = 3;
    t.request_sx = 30;
    t.request_sy = 31;

    t.request = REQUEST_SECTOR;
    process_request(f.us, s);
    EXPECT_EQ(warship[s].action, SHIP_COURSE);
    EXPECT_EQ(t.dest_sx, 30);
    // A sector request moves at three quarters of the force's speed: 32 * 3 / 4 = 24. The
    // intercept request below uses the full 32.
    EXPECT_EQ(t.knots, 24);

    t.request = REQUEST_INTERCEPT;
    process_request(f.us, s);
    EXPECT_EQ(t.knots, 32);

    t.request = REQUEST_RETIRE;
    process_request(f.us, s);
    // Retiring takes its destination from the retire sector (2, 3), not from the requested sector
    // (30, 31), which is still filled in.
    EXPECT_EQ(t.dest_sx, 2);
    EXPECT_EQ(t.dest_sy, 3);
    EXPECT_TRUE(retirement_suggested(f.us));

    t.request = REQUEST_HEADING;
    t.request_bearing = SW;
    process_request(f.us, s);
    EXPECT_EQ(warship[s].action, SHIP_STEER_HEADING);
    // A heading request copies the requested bearing into the force's heading and needs no
    // destination sector.
    EXPECT_EQ(t.heading, SW);
}

TEST_F(TfCourse, StationRequestNamesTheGuide) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    // The guide may belong to another force. Its id is stored in a byte, hence the cast when it is
    // written to the request.
    const int guide = at(f.c.battleship, f.jp, Bat, 500, 500);
    TaskForce& t = tf[f.us];
    t.request = REQUEST_STATION;
    t.request_ship = static_cast<u8>(guide);
    t.request_distance = 4;
    t.request_bearing = S;
    process_request(f.us, s);
    EXPECT_EQ(warship[s].action, SHIP_STATION);
    EXPECT_EQ(warship[s].guide, guide);
    EXPECT_EQ(warship[s].guide_distance, 4);
    EXPECT_EQ(warship[s].guide_bearing, S);
}

// A guide off the map would put the station in the map's corner.
TEST_F(TfCourse, StationRequestOnAGuideOffTheMapIsCleared) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    // This standing order is what the ship falls back on: once the request is dropped, the action
    // expected below is the order and not a station.
    warship[s].order = SHIP_COURSE;
    // Added but not placed, so this ship has no square on the map.
    const int gone = add_ship(f.c.battleship, 1, f.jp, Bat);
    tf[f.us].request = REQUEST_STATION_ABSOLUTE;
    tf[f.us].request_ship = static_cast<u8>(gone);
    process_request(f.us, s);
    EXPECT_EQ(tf[f.us].request, NONE);
    EXPECT_EQ(warship[s].action, SHIP_COURSE);
    EXPECT_EQ(warship[s].guide, NONE);
}

TEST_F(TfCourse, JoinRequest) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    const int other = add_ship(f.c.battleship, 0, f.jp, Bat);
    tf[f.us].request = REQUEST_JOIN;
    tf[f.us].request_ship = static_cast<u8>(other);
    // The force to join has left the map: retire instead.
    process_request(f.us, s);
    // The request itself is rewritten, which is why it must be set to a join again before the next
    // step.
    EXPECT_EQ(tf[f.us].request, REQUEST_RETIRE);

    tf[f.us].request = REQUEST_JOIN;
    force_place(other, 403, 400, E);
    process_request(f.us, s);
    // At three squares the other force is in sight, so the ship is marked for joining. The force
    // lists are not changed here; special_tasks does that.
    EXPECT_EQ(warship[s].special_task, TASK_JOIN);

    // Out of sight but in radio contact: steer for its sector at full speed.
    warship[s].special_task = NO_TASK;
    // The ship already stands at (403, 400), so it is taken off that square before it is placed
    // elsewhere.
    remove_ship(other);
    force_place(other, 1500, 1700, E);
    process_request(f.us, s);
    EXPECT_EQ(warship[s].special_task, NO_TASK);
    EXPECT_EQ(warship[s].action, SHIP_COURSE);
    // Sectors are 40 squares wide, so (1500, 1700) lies in sector (37, 42).
    EXPECT_EQ(tf[f.us].dest_sx, 1500 / 40);
    EXPECT_EQ(tf[f.us].dest_sy, 1700 / 40);
}

// The player is his own force's admiral: the request is his order, given once.
TEST_F(TfCourse, APlayersRequestToHisOwnForceIsCarriedOutOnceAsGiven) {
    // The 9 knots and heading S are the starting values, so a row that shows them expects that
    // field to be untouched. A dest_sx of 0 is a filler, since the destination is checked for
    // course orders alone.
    struct Case { u8 request; u8 order; int dest_sx, knots, heading; } cases[] = {
        {REQUEST_HEADING, SHIP_STEER_HEADING, 0, 9, W},               // steer a course
        {REQUEST_SECTOR, SHIP_COURSE, 30, 24, S},                     // go to a sector, at three quarters of 32 knots
        {REQUEST_INTERCEPT, SHIP_COURSE, 30, 32, S},                  // intercept there at full speed
        {REQUEST_RETIRE, SHIP_COURSE, 2, 32, S},                      // retire
        {REQUEST_STATION_ABSOLUTE, SHIP_STATION_ABSOLUTE, 0, 9, S},   // keep station on a guide
    };
    for (const Case& k : cases) {
        SetUp();
        const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
        with_speed(s, 32);
        TaskForce& t = tf[f.us];
        t.knots = 9;
        t.heading = S;
        t.retire_sx = 2;
        t.request_sx = 30;
        t.request_sy = 31;
        t.request_bearing = W;
        // The guide is placed for every case, though the station request is the one that checks
        // it. Being in the other force, it does not affect the 32 knots of this one.
        t.request_ship = static_cast<u8>(at(f.c.battleship, f.jp, Bat, 403, 400));
        t.request = k.request;
        carry_out_player_request(f.us, s);
        // Here the standing order is checked, whereas the process_request tests above mostly look
        // at the action.
        EXPECT_EQ(warship[s].order, k.order) << int(k.request);
        EXPECT_EQ(t.heading, k.heading) << int(k.request);
        EXPECT_EQ(t.knots, k.knots) << int(k.request);
        if (k.order == SHIP_COURSE) {
            EXPECT_EQ(t.dest_sx, k.dest_sx) << int(k.request);
        }
        if (k.order == SHIP_STATION_ABSOLUTE) {
            EXPECT_EQ(warship[s].guide, t.request_ship);
        }
        EXPECT_EQ(t.request, NONE) << int(k.request);

        // Done with: the player's next order is not undone by it.
        warship[s].order = SHIP_INTO_WIND;
        // The request was cleared by the first call, so this second call finds nothing to do and
        // the new order stands.
        carry_out_player_request(f.us, s);
        EXPECT_EQ(warship[s].order, SHIP_INTO_WIND) << int(k.request);
    }
}

// Joining would hand the player's ships to the other force's admiral.
TEST_F(TfCourse, APlayersJoinRequestIsLeftAlone) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    // The same distance at which process_request marks the flagship for joining, so the different
    // result comes from the player's path and not from the position.
    const int other = at(f.c.battleship, f.jp, Bat, 403, 400);
    warship[s].order = SHIP_STEER_HEADING;
    tf[f.us].request = REQUEST_JOIN;
    tf[f.us].request_ship = static_cast<u8>(other);
    carry_out_player_request(f.us, s);
    EXPECT_EQ(warship[s].special_task, NO_TASK);
    EXPECT_EQ(warship[s].order, SHIP_STEER_HEADING);
    // Unlike the requests that are carried out, this one is not cleared.
    EXPECT_EQ(tf[f.us].request, REQUEST_JOIN);
}

TEST_F(TfCourse, RequestPredicates) {
    // An attack request does not count as active, while a retire request counts both as active and
    // as a suggestion to retire.
    struct Case { u8 request; int active, retire, attack; } cases[] = {
        {NO_REQUEST, 0, 0, 0},     {REQUEST_ATTACK, 0, 0, 1},  {REQUEST_RETIRE, 1, 1, 0},
        {REQUEST_SECTOR, 1, 0, 0}, {REQUEST_STATION, 1, 0, 0},
    };
    for (const Case& k : cases) {
        tf[f.us].request = k.request;
        EXPECT_EQ(active_request(f.us), k.active) << int(k.request);
        EXPECT_EQ(retirement_suggested(f.us), k.retire) << int(k.request);
        EXPECT_EQ(attack_requested(f.us), k.attack) << int(k.request);
    }
    clear_request(f.us);
    EXPECT_EQ(tf[f.us].request, NO_REQUEST);
}

// The force is where its flagship is, whatever sector was recorded at placement.
TEST_F(TfCourse, TheInterceptionPointIsReachedInTheFlagshipsSector) {
    at(f.c.cruiser, f.us, Bat, centre_sx(10), centre_sy(11));
    tf[f.us].sx = tf[f.us].sy = 20;  // left from placement
    tf[f.us].request_sx = 10;
    tf[f.us].request_sy = 11;
    EXPECT_TRUE(at_interception_point(f.us));
    // The request now matches the recorded sector (20, 20) and not the flagship's own (10, 11), so
    // a lookup of the recorded sector would wrongly succeed.
    tf[f.us].request_sx = tf[f.us].request_sy = 20;
    EXPECT_FALSE(at_interception_point(f.us));
}

// ---- the round's action

TEST_F(TfCourse, AShipInTheRetireSectorLeavesTheMap) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    // The ship at (400, 400) is in sector (400 / 40, 400 / 40) = (10, 10), so it has already
    // reached the retire sector and leaves in this same call.
    tf[f.us].retire_sx = 10;
    tf[f.us].retire_sy = 10;
    warship[s].action = SHIP_RETIRE;
    ship_action(f.us, 0, s);
    EXPECT_FALSE(warship_on_map(s));
    // Unlinked from its row, not left in the chain of a row it no longer stands in.
    for (int x = 390; x < 410; ++x) EXPECT_NE(get_first_ship(x, 400), s);
}

TEST_F(TfCourse, NearTheDestinationNoPlanIsMade) {
    // The ship stands 4 and 2 squares off the centre of its destination sector, which is close
    // enough to count as arrived.
    const int s = at(f.c.cruiser, f.us, Bat, centre_sx(12) - 4, centre_sy(12) + 2);
    tf[f.us].dest_sx = 12;
    tf[f.us].dest_sy = 12;
    warship[s].action = SHIP_COURSE;
    warship[s].plan_length = 0;
    ship_action(f.us, 0, s);
    EXPECT_EQ(warship[s].plan_length, 0);
    // The force is still turned towards the sector's centre, even though no moves are planned.
    EXPECT_EQ(tf[f.us].heading, get_facing(centre_sx(12) - 4, centre_sy(12) + 2, centre_sx(12), centre_sy(12)));
}

TEST_F(TfCourse, AFlagshipKeepingStationOnAGuideInSightKeepsStation) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    const int guide = at(f.c.battleship, f.jp, Bat, 403, 400);
    warship[s].guide = static_cast<u8>(guide);
    warship[s].action = SHIP_STATION_ABSOLUTE;
    ship_action(f.us, 0, s);
    // Stops the test if no full plan was made, so that the moves below are compared only when
    // there are ten of them.
    ASSERT_EQ(warship[s].plan_length, 10);
    for (u8 m : warship[s].plan) EXPECT_EQ(m, 14);
}

TEST_F(TfCourse, HoldAndUnknownActionsPlanNothing) {
    const int s = at(f.c.cruiser, f.us, Bat, 400, 400);
    // None of these actions may plan a move or take the ship off the map. The plan length is
    // zeroed each time so that any new plan would show.
    for (u8 action : {u8(18), u8(2), u8(99)}) {
        warship[s].action = action;
        warship[s].plan_length = 0;
        ship_action(f.us, 0, s);
        EXPECT_EQ(warship[s].plan_length, 0) << int(action);
        EXPECT_TRUE(warship_on_map(s));
    }
}

TEST_F(TfCourse, AShipWhoseGuideSankTakesOverTheGuidesStation) {
    const int flag = at(f.c.battleship, f.us, Bat, 400, 400);
    const int a = at(f.c.destroyer, f.us, AtD, 403, 400);
    const int b = at(f.c.destroyer, f.us, AtD, 406, 400);
    const int c = at(f.c.destroyer, f.us, AtD, 409, 400);
    tf[f.us].formation = FORMATION_CRUISING;
    // The second argument is the ship's place in the force's list, so it has to match the order in
    // which the ships were added above: flagship 0, then 1, 2 and 3.
    const auto keep_station = [&](int ship, int k) {
        warship[ship].action = SHIP_STATION;
        warship[ship].plan_length = 0;
        ship_action(f.us, k, ship);
    };
    warship[b].status = SUNK;
    keep_station(c, 3);
    // The ship at place 3 skips the sunk one at place 2 and follows the ship at place 1, with the
    // distance and bearing of the station left empty.
    EXPECT_EQ(warship[c].guide, a);
    EXPECT_EQ(warship[c].guide_distance, 1);
    EXPECT_EQ(warship[c].guide_bearing, 5);
    EXPECT_EQ(warship[c].plan_length, 10);  // a is in sight: keep station

    // A chain that ends at an unusable flagship gives no station and no plan.
    warship[flag].status = SUNK;
    // With the flagship sunk there is nobody ahead of the ship at place 1, so the search must end
    // without a guide instead of picking an unusable one.
    warship[a].guide = NONE;
    keep_station(a, 1);
    EXPECT_EQ(warship[a].guide, NONE);
    EXPECT_EQ(warship[a].plan_length, 0);
}

// ---- station points

TEST_F(TfCourse, StationPointByBearingTurningOffLandAndClamped) {
    const int guide = at(f.c.battleship, f.us, Bat, 400, 400);
    const int s = at(f.c.destroyer, f.us, Scn, 420, 420);
    Warship& w = warship[s];
    w.guide = static_cast<u8>(guide);
    w.guide_distance = 5;
    w.guide_bearing = N;
    tf[f.us].heading = E;
    int x, y, h;
    // The last argument chooses how the bearing is read: 20 takes it as a fixed compass point, 21
    // adds the force's heading to it.
    get_station_psn(s, x, y, h, 20);
    // East is both the force's heading and the direction in which the guide was placed.
    EXPECT_EQ(h, E);
    EXPECT_EQ(x, 400 + 5 * adj_tab[N][0]);
    EXPECT_EQ(y, 400 + 5 * adj_tab[N][1]);
    // Relative to the force's heading.
    get_station_psn(s, x, y, h, 21);
    // The sum is masked with 7 because there are eight directions, so a bearing past the last one
    // wraps round to the first.
    EXPECT_EQ(x, 400 + 5 * adj_tab[(N + E) & 7][0]);
    EXPECT_EQ(y, 400 + 5 * adj_tab[(N + E) & 7][1]);
    // Land on the bearing: one point clockwise.
    const int lx = 400 + 5 * adj_tab[N][0], ly = 400 + 5 * adj_tab[N][1];
    // The block is given as a sector plus an offset inside it, hence the remainder by 40. One
    // square is enough to cover the station point.
    add_land_block(get_sx(lx), get_sy(ly), lx % 40, ly % 40, 1, 1);
    get_station_psn(s, x, y, h, 20);
    EXPECT_EQ(x, 400 + 5 * adj_tab[NE][0]);
    EXPECT_EQ(y, 400 + 5 * adj_tab[NE][1]);
    // Clamped to the map.
    remove_ship(guide);
    // Close to the map's corner, a station nine squares out would have a negative coordinate
    // unless it is clamped.
    force_place(guide, 2, 2, E);
    w.guide_bearing = SW;
    w.guide_distance = 9;
    get_station_psn(s, x, y, h, 20);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    int bx = -7, by = 3000;
    // Each coordinate is clamped on its own and in place: -7 becomes 0, and 3000 becomes the last
    // square, MAP_SIZE - 1.
    legalise(bx, by);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(by, MAP_SIZE - 1);
}

// ---- joining forces

TEST_F(TfCourse, JoiningMovesEveryMemberAndFreesTheSlot) {
    const int lead = at(f.c.battleship, f.jp, Bat, 500, 500);
    const int d1 = at(f.c.destroyer, f.jp, Scn, 502, 500);
    const int flag = at(f.c.cruiser, f.us, HvE, 400, 400);
    const int esc = at(f.c.destroyer, f.us, Scn, 402, 400);
    warship[flag].nation = warship[esc].nation = tf[f.jp].nation;
    // The joining force is a sub-force of a third one.
    const int parent = add_task_force(1, 'P', 20, 20, 20, 20);
    add_ship(f.c.battleship, 1, parent, Bat);
    tf[f.us].superior = static_cast<u8>(parent);
    // The subordinates are written by hand with the joining force in the middle, so its removal
    // has to close a gap. The ids 7 and 9 are fillers that must survive in order.
    tf[parent].n_subordinates = 3;
    tf[parent].subordinates[0] = 7;
    tf[parent].subordinates[1] = static_cast<u8>(f.us);
    tf[parent].subordinates[2] = 9;
    // The force to join is named by its flagship's ship id, not by a force id.
    tf[f.us].request_ship = static_cast<u8>(lead);

    join_tf(f.us, flag);
    const TaskForce& g = tf[f.jp];
    // Two ships of each force add up to four. The old flagship keeps first place, while the
    // position of the others is not fixed here.
    ASSERT_EQ(g.n_ships, 4);
    EXPECT_EQ(g.ships[0], lead);
    EXPECT_EQ(warship[flag].task_force, f.jp);
    EXPECT_EQ(warship[esc].task_force, f.jp);
    EXPECT_NE(char_search(g.ships, g.n_ships, static_cast<u8>(d1)), NONE);
    EXPECT_EQ(tf[f.us].n_ships, 0);
    // The arriving flagship no longer leads a force, so its order and action both become station
    // keeping.
    EXPECT_EQ(warship[flag].order, SHIP_STATION);
    EXPECT_EQ(warship[flag].action, SHIP_STATION);
    ASSERT_EQ(tf[parent].n_subordinates, 2);
    EXPECT_EQ(tf[parent].subordinates[0], 7);
    EXPECT_EQ(tf[parent].subordinates[1], 9);
}

TEST_F(TfCourse, JoiningAForceWhoseFlagHasChangedDoesNothing) {
    at(f.c.battleship, f.jp, Bat, 500, 500);
    const int second = at(f.c.cruiser, f.jp, HvE, 502, 500);
    const int flag = at(f.c.cruiser, f.us, HvE, 400, 400);
    // This ship is second in its force's list. A join must name the ship at the head, so neither
    // list may change.
    tf[f.us].request_ship = static_cast<u8>(second);
    join_tf(f.us, flag);
    EXPECT_EQ(tf[f.us].n_ships, 1);
    EXPECT_EQ(tf[f.jp].n_ships, 2);
    // With no ship named, the call must return before it uses the value as an index.
    tf[f.us].request_ship = NONE;
    join_tf(f.us, flag);
    EXPECT_EQ(tf[f.us].n_ships, 1);
}

TEST_F(TfCourse, JoiningFreesTheOldForcesReports) {
    const int lead = at(f.c.battleship, f.jp, Bat, 500, 500);
    const int flag = at(f.c.cruiser, f.us, HvE, 400, 400);
    const int r1 = init_sector_report(SREP_SHIP, flag, 10, 10, SREP_SHIP, flag);
    const int r2 = init_sector_report(SREP_SHIP, flag, 11, 10, SREP_SHIP, flag);
    ASSERT_NE(r1, NONE);
    ASSERT_NE(r2, NONE);
    // Marking both reports as held makes the later check meaningful: they have to go from held to
    // free.
    set_srep_active(r1, SREP_HELD);
    set_srep_active(r2, SREP_HELD);
    add_report_to_list(f.us, r1);
    add_report_to_list(f.us, r2);
    tf[f.us].request_ship = static_cast<u8>(lead);
    join_tf(f.us, flag);
    EXPECT_EQ(tf[f.us].n_ships, 0);
    EXPECT_EQ(tf[f.us].srep_list, NONE);
    // Both reports are checked because freeing just the head of the list would leave the second
    // one taken.
    EXPECT_EQ(get_srep_active(r1), SREP_FREE);
    EXPECT_EQ(get_srep_active(r2), SREP_FREE);
}

// The joined list holds 32 ships; a force that does not fit stays as it is.
TEST_F(TfCourse, JoiningAForceWithNoRoomLeftDoesNothing) {
    const int lead = add_ship(f.c.battleship, 1, f.jp, Bat);
    force_place(lead, 500, 500, E);
    while (tf[f.jp].n_ships < MAX_TF_SHIPS - 1) add_ship(f.c.destroyer, 1, f.jp, Scn);
    // The other force now has 31 ships and this one has two. Together they make 33, one over the
    // limit, so not even the one ship that would fit is moved.
    const int flag = at(f.c.cruiser, f.us, HvE, 400, 400);
    const int esc = at(f.c.destroyer, f.us, Scn, 402, 400);
    tf[f.us].request_ship = static_cast<u8>(lead);
    join_tf(f.us, flag);
    EXPECT_EQ(tf[f.jp].n_ships, MAX_TF_SHIPS - 1);
    EXPECT_EQ(tf[f.us].n_ships, 2);
    EXPECT_EQ(warship[esc].task_force, f.us);
}

TEST_F(TfCourse, SortingByRoleKeepsTheFlagshipAndEqualRolesInOrder) {
    const int flag = add_ship(f.c.destroyer, 0, f.us, Scn);
    const int a = add_ship(f.c.destroyer, 0, f.us, Scn);
    const int b = add_ship(f.c.battleship, 0, f.us, Bat);
    const int c = add_ship(f.c.destroyer, 0, f.us, Scn);
    const int d = add_ship(f.c.cruiser, 0, f.us, HvE);
    sort_by_role(f.us);
    // The flagship stays first although its role sorts last. Behind it come the battleship and the
    // cruiser, then the two equal destroyers in the order they were added.
    const u8 want[] = {u8(flag), u8(b), u8(d), u8(a), u8(c)};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(tf[f.us].ships[k], want[k]) << k;
}

TEST_F(TfCourse, SpecialTasksAreCarriedOutOnceAndCleared) {
    const int lead = at(f.c.battleship, f.jp, Bat, 500, 500);
    const int flag = at(f.c.cruiser, f.us, HvE, 400, 400);
    const int other = at(f.c.destroyer, f.us, Scn, 402, 400);
    tf[f.us].request_ship = static_cast<u8>(lead);
    // An unknown task must be cleared without effect. This ship still changes force, because its
    // flagship's join takes all members along, giving three ships in the end.
    warship[other].special_task = 33;  // no such task
    warship[flag].special_task = TASK_JOIN;
    special_tasks();
    EXPECT_EQ(warship[other].special_task, NO_TASK);
    EXPECT_EQ(warship[flag].special_task, NO_TASK);
    EXPECT_EQ(warship[flag].task_force, f.jp);
    EXPECT_EQ(tf[f.jp].n_ships, 3);
}

// ---- contact

TEST_F(TfCourse, ContactNeedsCrewNoGreatFireAndAStandingMast) {
    const int a = at(f.c.cruiser, f.us, HvE, 400, 400);
    // The ships are 1000 squares apart on each axis, far beyond visibility, so contact here
    // depends on the radio.
    const int b = at(f.c.cruiser, f.us, HvE, 1400, 1400);
    EXPECT_TRUE(in_contact(a, b));
    EXPECT_TRUE(in_any_contact(a, b));
    warship[b].system_damage = 2;  // wireless mast
    EXPECT_FALSE(in_radio_contact(a, b));
    EXPECT_FALSE(in_contact(a, b));
    EXPECT_FALSE(in_any_contact(a, b));
    // Damage with the value 1 is not the mast, so contact comes back. Each fault below is likewise
    // undone before the next one is tried.
    warship[b].system_damage = 1;
    EXPECT_TRUE(in_contact(a, b));
    warship[a].controlled_fire = 25;
    EXPECT_FALSE(capable_of_communication(a));
    EXPECT_FALSE(in_contact(a, b));
    warship[a].controlled_fire = 0;
    warship[a].crew[0] = 0;
    EXPECT_FALSE(capable_of_decision(a));
    EXPECT_FALSE(in_contact(a, b));
    warship[a].crew[0] = 100;
    warship[a].status = SINKING;
    // A sinking ship can still decide, but a sunk one cannot. The id NONE is also accepted and
    // answers no.
    EXPECT_TRUE(capable_of_decision(a));
    warship[a].status = SUNK;
    EXPECT_FALSE(capable_of_decision(a));
    EXPECT_FALSE(capable_of_decision(NONE));
}

// ---- distance to the enemy for the route planner

TEST_F(TfCourse, DistanceAwaySumsRecentSightings) {
    clock_hours = 10;
    clock_mins = 30;
    TaskForce& t = tf[f.us];
    t.n_sightings = 3;
    // The last two fields are the hour and minute of the sighting. At 10:30 an age of 20 minutes
    // still counts, while 30 minutes does not.
    t.sightings[0] = Sighting{1, 0, 500, 400, E, 10, 10, 12};  // 18 minutes old
    t.sightings[1] = Sighting{2, 0, 400, 460, N, 0, 10, 10};   // 20 minutes old
    t.sightings[2] = Sighting{3, 0, 900, 900, N, 0, 10, 0};    // too old
    // With the last argument 0 the sighted positions are used as they are: 500 - 400 = 100 and 460
    // - 400 = 60.
    EXPECT_EQ(total_distance_away(f.us, 400, 400, 0), 100 + 60);
    // Dead reckoning: 10 points along East is two squares.
    int x = 500, y = 400;
    estimate_move(x, y, E, 10);
    // With the last argument 1 each sighting is first moved along its heading. The second one has
    // 0 points, so it still adds 60.
    EXPECT_EQ(total_distance_away(f.us, 400, 400, 1), diagonal_distance(400, 400, x, y) + 60);
    // Guards the comparison above, which would prove nothing if estimate_move left the position
    // unchanged.
    EXPECT_NE(x, 500);
}

TEST_F(TfCourse, DeadReckoningStaysPutWhenItEndsOffTheMapOrAshore) {
    // Ten points along E and eight along NE both give two squares. In the last two cases the move
    // would cross the map's edge, so the whole move is dropped and the position is not clamped to
    // the border.
    struct Case { int x, y, heading, points, ex, ey; } cases[] = {
        {100, 100, E, 10, 100 + 2 * adj_tab[E][0], 100 + 2 * adj_tab[E][1]},
        {100, 100, NE, 8, 100 + 2 * adj_tab[NE][0], 100 + 2 * adj_tab[NE][1]},
        {100, 100, N, 0, 100, 100},
        {1, 1, W, 15, 1, 1},
        {2118, 2118, E, 15, 2118, 2118},
    };
    for (const Case& k : cases) {
        int x = k.x, y = k.y;
        estimate_move(x, y, k.heading, k.points);
        EXPECT_EQ(x, k.ex) << k.x << "," << k.heading;
        EXPECT_EQ(y, k.ey) << k.y << "," << k.heading;
    }
}

}  // namespace
