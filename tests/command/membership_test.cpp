/*
 * Checks how ships join and leave a task force and how part of a force is split off under a new
 * flagship. Position in the ships list carries meaning: slot 0 is the flagship, whose role sets
 * the kind of the force, and later ships are given roles to suit it. A split moves the named ships
 * into a free force, copies the parent's orders and links the two through superior and
 * subordinates. A request that cannot be met must leave the parent as it was.
 */
#include "command/membership.h"

#include <gtest/gtest.h>

#include "command/tf_course.h"
#include "core/predicates.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Membership : public ::testing::Test {
protected:
    TwoFleets f;
    void SetUp() override { f = build_two_fleets(); }
    // A ship appended through the force's own rule, not the test helper.
    int join(int c, int t, u8 role) {
        // The ship is created in no force at all, so add_ship_to_tf alone decides its role, its
        // slot and whether it is admitted. The number is returned even when the force was full.
        const int s = add_ship(c, tf[t].nation, NONE, role);
        add_ship_to_tf(t, s);
        return s;
    }
};

TEST_F(Membership, TakingTheFlagshipMakesTheSecondShipLead) {
    const int a = join(f.c.carrier, f.us, CTF);
    const int b = join(f.c.cruiser, f.us, HvE);
    const int c = join(f.c.destroyer, f.us, Scn);
    // Zero is a successful result here, so callers have to compare with NONE to learn that nothing
    // was taken.
    EXPECT_EQ(take_ship_from_tf(f.us, a, 0), 0);
    ASSERT_EQ(tf[f.us].n_ships, 2);
    EXPECT_EQ(tf_flagship(f.us), b);
    EXPECT_EQ(tf[f.us].ships[1], c);
    // The ship still names its old force.
    EXPECT_EQ(warship[a].task_force, f.us);
}

TEST_F(Membership, TakingAShipNotInTheListChangesNothing) {
    const int a = join(f.c.carrier, f.us, CTF);
    const int stranger = join(f.c.battleship, f.jp, Bat);
    EXPECT_EQ(take_ship_from_tf(f.us, stranger, 1), NONE);
    EXPECT_EQ(tf[f.us].n_ships, 1);
    // Taking the last ship leaves the force inactive. A second attempt on the same ship, or one on
    // force NONE, is refused like the stranger above.
    EXPECT_EQ(take_ship_from_tf(f.us, a, 0), 0);
    EXPECT_FALSE(active_tf(f.us));
    EXPECT_EQ(take_ship_from_tf(f.us, a, 0), NONE);
    EXPECT_EQ(take_ship_from_tf(NONE, a, 0), NONE);
}

// The first ship of a force takes the role of the force's kind.
TEST_F(Membership, TheFlagshipsRoleIsTheKindOfItsForce) {
    struct Case { u8 from, to; } cases[] = {
        {EsC, CTF}, {CTF, CTF}, {HvE, Bat}, {Bat, Bat}, {Scn, Bat}, {AtD, Bat},
        {Inv, Inv}, {Trn, Inv}, {Sub, Sub}, {Air, Air}, {ShB, ShB},
    };
    // The world is rebuilt for each case because only the first ship to join is given the force's
    // kind. The class is a battleship throughout, which shows that the role asked for decides and
    // not the type of ship.
    for (const Case& k : cases) {
        SetUp();
        const int s = join(f.c.battleship, f.us, k.from);
        EXPECT_EQ(warship[s].role, k.to) << int(k.from);
    }
}

TEST_F(Membership, LaterShipsTakeTheStandardRoleOfTheForce) {
    join(f.c.carrier, f.us, CTF);
    // In a carrier force a Bat ship becomes HvE and an AtD ship becomes Scn.
    const int bb = join(f.c.battleship, f.us, Bat);
    const int dd = join(f.c.destroyer, f.us, AtD);
    EXPECT_EQ(warship[bb].role, HvE);
    EXPECT_EQ(warship[dd].role, Scn);
    EXPECT_EQ(warship[dd].task_force, f.us);
    // A force of no standard kind: the ship keeps the role it had.
    const int boat = join(f.c.submarine, f.jp, Sub);
    const int dd2 = join(f.c.destroyer, f.jp, AtD);
    EXPECT_EQ(warship[boat].role, Sub);
    EXPECT_EQ(warship[dd2].role, AtD);
}

TEST_F(Membership, AFullListTakesNoMore) {
    for (int i = 0; i < MAX_TF_SHIPS; ++i) join(f.c.destroyer, f.us, Scn);
    const int extra = join(f.c.destroyer, f.us, Scn);
    EXPECT_EQ(tf[f.us].n_ships, MAX_TF_SHIPS);
    // The ship beyond the limit exists but must not name a force whose list does not hold it.
    EXPECT_NE(warship[extra].task_force, f.us);
}

// An American carrier force of five with its orders filled in. The values differ from one another,
// so a field copied from the wrong place shows up.
class SubTaskForce : public Membership {
protected:
    int flag = 0, bb = 0, ca = 0, dd1 = 0, dd2 = 0;
    void SetUp() override {
        Membership::SetUp();
        flag = join(f.c.carrier, f.us, CTF);
        dd1 = join(f.c.destroyer, f.us, Scn);
        bb = join(f.c.battleship, f.us, HvE);
        ca = join(f.c.cruiser, f.us, HvE);
        dd2 = join(f.c.destroyer, f.us, Scn);
        force_place(flag, 420, 420, W);
        // Square (455, 430) is in sector (11, 10), one east of the parent's (10, 10), so a test
        // can tell whether the new force takes its sector from its own flagship.
        force_place(bb, 455, 430, W);
        TaskForce& p = tf[f.us];
        p.sx = p.sy = 10;
        p.knots = 25;
        p.heading = SW;
        p.formation = 2;
        p.formation_dir = NW;
        p.retire_sx = 3;
        p.retire_sy = 4;
        p.search_dir = E;
        p.flags = 8;  // radio silence
        p.srep_list = 17;
        p.n_sightings = 2;
        p.sightings[0].ship = 40;
        p.sightings[1].ship = 41;
        // The battleship's list of units to take along. Ship 99 is not in the force and has to be
        // skipped, so three entries bring only two ships, and the new force has three with its
        // flagship.
        warship[bb].task_unit_count = 3;
        warship[bb].task_units[0] = static_cast<u8>(dd2);
        warship[bb].task_units[1] = 99;  // long gone from the force
        warship[bb].task_units[2] = static_cast<u8>(ca);
    }
};

TEST_F(SubTaskForce, KeepsStationAsternOfTheParentsFlagship) {
    queue_dice({6});  // the new battle force's track to the island
    form_sub_task_force(f.us, bb, REQUEST_STATION);
    EXPECT_EQ(dice_left(), 0);
    const int t = warship[bb].task_force;
    ASSERT_NE(t, f.us);
    const TaskForce& n = tf[t];
    ASSERT_EQ(n.n_ships, 3);
    EXPECT_EQ(n.ships[0], bb);
    EXPECT_EQ(warship[bb].role, Bat);
    EXPECT_EQ(warship[ca].task_force, t);
    EXPECT_EQ(warship[dd2].task_force, t);
    EXPECT_EQ(n.request, REQUEST_STATION);
    EXPECT_EQ(n.request_ship, flag);
    // The parent's flagship steers West, so astern of it is East, 4. The 12 is the station
    // ordered, not the present gap, which is 35 squares in x alone.
    EXPECT_EQ(n.request_bearing, 4);
    EXPECT_EQ(n.request_distance, 12);
    EXPECT_EQ(n.superior, f.us);
    EXPECT_EQ(n.entry_status, 'P');
    for (u8 a : n.anchor) EXPECT_EQ(a, bb);
    for (u8 a : tf[f.us].anchor) EXPECT_EQ(a, flag);
    EXPECT_EQ(n.sx, 11);
    EXPECT_EQ(n.sy, 10);

    const TaskForce& p = tf[f.us];
    ASSERT_EQ(p.n_ships, 2);
    EXPECT_EQ(p.ships[0], flag);
    EXPECT_EQ(p.ships[1], dd1);
    ASSERT_EQ(p.n_subordinates, 1);
    EXPECT_EQ(p.subordinates[0], t);
}

TEST_F(SubTaskForce, ItsFlagshipLeavesItsStationInTheParent) {
    warship[bb].guide = static_cast<u8>(flag);
    form_sub_task_force(f.us, bb, REQUEST_RETIRE);
    // Left in place, the guide would have the new flagship keeping station on a ship of another
    // force.
    EXPECT_EQ(warship[bb].guide, NONE);
}

TEST_F(SubTaskForce, TakesOverTheParentsCourseAndSightingsButNoReports) {
    form_sub_task_force(f.us, bb, REQUEST_RETIRE);
    const TaskForce& n = tf[warship[bb].task_force];
    EXPECT_EQ(n.request, REQUEST_RETIRE);
    EXPECT_EQ(n.nation, 0);
    EXPECT_EQ(n.knots, 25);
    EXPECT_EQ(n.heading, SW);
    EXPECT_EQ(n.formation, 2);
    EXPECT_EQ(n.formation_dir, NW);
    EXPECT_EQ(n.retire_sx, 3);
    EXPECT_EQ(n.retire_sy, 4);
    EXPECT_EQ(n.search_dir, E);
    // Sightings are copied, but the reports stay with the parent: taking over its 17 would put two
    // forces on one linked chain.
    EXPECT_EQ(n.srep_list, NONE);
    // Radio silence goes along; attack permission and carrier turns are given.
    EXPECT_EQ(n.flags & 8, 8);
    EXPECT_EQ(n.flags & 1, 1);
    EXPECT_EQ(n.flags & 4, 4);
    ASSERT_EQ(n.n_sightings, 2);
    EXPECT_EQ(n.sightings[1].ship, 41);
    EXPECT_EQ(n.n_subordinates, 0);
}

TEST_F(SubTaskForce, LapsesWhenNoForceIsFreeOrTheShipIsGone) {
    // A ship count of one is enough to make a slot count as taken, so no force is left for the
    // split.
    for (int t = 0; t < MAX_TASK_FORCES; ++t)
        if (!active_tf(t)) tf[t].n_ships = 1;
    form_sub_task_force(f.us, bb, REQUEST_STATION);
    EXPECT_EQ(warship[bb].task_force, f.us);
    EXPECT_EQ(tf[f.us].n_subordinates, 0);

    SetUp();
    const int stranger = join(f.c.battleship, f.jp, Bat);
    form_sub_task_force(f.us, stranger, REQUEST_STATION);
    EXPECT_EQ(warship[stranger].task_force, f.jp);
    EXPECT_EQ(tf[f.us].n_subordinates, 0);
    EXPECT_EQ(tf[f.us].n_ships, 5);
}

TEST_F(SubTaskForce, ASixthSubForceLapses) {
    tf[f.us].n_subordinates = 5;
    for (int i = 0; i < 5; ++i) tf[f.us].subordinates[i] = 40;
    // A field the request has no business with is saved, to catch a sixth entry written past the
    // five if it lands there.
    const u8 after = tf[f.us].n_boat_bearings;
    form_sub_task_force(f.us, bb, REQUEST_STATION);
    EXPECT_EQ(warship[bb].task_force, f.us);
    EXPECT_EQ(tf[f.us].n_subordinates, 5);
    EXPECT_EQ(tf[f.us].n_boat_bearings, after);
}

// The flagship names all four others, so the parent ends with no ships and its anchors must not go
// on pointing at one that left.
TEST_F(SubTaskForce, TakingEveryShipLeavesTheParentWithNoAnchor) {
    warship[flag].task_unit_count = 4;
    const int rest[] = {dd1, bb, ca, dd2};
    for (int i = 0; i < 4; ++i) warship[flag].task_units[i] = static_cast<u8>(rest[i]);
    form_sub_task_force(f.us, flag, REQUEST_RETIRE);
    EXPECT_EQ(tf[f.us].n_ships, 0);
    for (u8 a : tf[f.us].anchor) EXPECT_EQ(a, NONE);
    EXPECT_EQ(tf[warship[flag].task_force].n_ships, 5);
}

}  // namespace
