/*
 * Checks what happens when a ship's way is blocked by the ship on the next square. A mover stands
 * at (400, 400) heading East with a blocker just ahead, steering and bridge damage are set, dice
 * are queued, and test_for_collision decides the rest. A high first die, helped by poor steering
 * and damaged bridges, brings a collision that floods hulls, damages engines and is reported to a
 * watched ship. A low one lets the mover sheer off, if the squares allow it.
 */
#include "combat/collisions.h"

#include <gtest/gtest.h>

#include "combat/damage.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "panels.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Panels::SetUp runs first so that the extra class joins the standard ones already in the table.
class Collisions : public Panels {
protected:
    int small_class = 0;
    void SetUp() override {
        Panels::SetUp();
        small_class = add_class(Destroyer, 900);
    }
    // Mover at (400, 400) heading East, blocker on the square ahead.
    int mover_at(int cls, int heading = E) { return add_ship_at(cls, 0, 400, 400, heading); }
    // The square is found from the mover's East, whatever way the blocker itself faces; heading
    // sets its facing alone.
    int blocker_at(int cls, int heading = E) {
        int nx = 0, ny = 0;
        get_adjacent(400, 400, E, nx, ny);
        const int b = add_ship(cls, 0);
        force_place(b, nx, ny, heading);
        return b;
    }
    // Turns a steering rating into ship state: 2 is an undamaged rudder and engine, 1 a damaged
    // rudder, 0 a damaged rudder with the engine at level 2.
    static void agility(int s, int value) {
        warship[s].rudder_state = value == 2 ? 0 : 1;
        warship[s].engine_level = value == 0 ? 2 : 0;
    }
};

TEST_F(Collisions, ShipsWithSteeringAndBridgesIntactNeverCollide) {
    const int m = mover_at(c.battleship);
    const int b = blocker_at(c.battleship);
    warship[m].plan_length = 3;
    // The same roll of 11 collides in the next test, where both ships steer badly.
    queue_dice({11});
    test_for_collision(m, b);
    EXPECT_EQ(dice_rolled(), 1);
    EXPECT_EQ(warship[m].uncontrolled_flood, 0);
    EXPECT_EQ(warship[b].uncontrolled_flood, 0);
    EXPECT_EQ(warship[m].plan_length, 3);
}

TEST_F(Collisions, TheRollNeededFallsWithPoorSteeringAndDamagedBridges) {
    struct Case {
        int roll;
        // The rolls sit on either side of the limit: 10 is needed with sound bridges, and 8 once
        // both bridges are damaged.
        bool bridges, collide;
    } cases[] = {{9, false, false}, {10, false, true}, {11, false, true}, {7, true, false}, {8, true, true}};
    for (const Case& k : cases) {
        reset_world();
        // The classes are added again after the reset but small_class is not, so cases here must
        // keep to the standard ones.
        c = add_standard_classes();
        const int m = mover_at(c.light_cruiser);
        const int b = blocker_at(c.transport);
        agility(m, 0);
        agility(b, 1);
        if (k.bridges) {
            warship[m].system_damage = BRIDGE_DAMAGED;
            warship[b].system_damage = BRIDGE_DAMAGED;
        }
        queue_dice({k.roll});
        // Just the first roll is scripted. The damage dice come from the seeded generator, so the
        // run repeats.
        seed_dice(3);
        test_for_collision(m, b);
        // Either flood proves the collision, since one of the two ships may come away unharmed.
        EXPECT_EQ(warship[m].uncontrolled_flood > 0 || warship[b].uncontrolled_flood > 0, k.collide)
            << k.roll << (k.bridges ? " bridges" : "");
        if (k.collide) {
            EXPECT_EQ(warship[b].last_points, 0);
        }
    }
}

TEST_F(Collisions, ASmallShipRunningIntoALargerOneTakesTheLastRowsOfBothTables) {
    const int m = mover_at(small_class);
    const int b = blocker_at(c.light_cruiser);
    agility(m, 0);
    agility(b, 0);
    armament[m].n_turrets[0] = 0;
    // d11 11 - 1 + 2 + 1 = 13. Mover row 29 (24, 18): repairable d6, the
    // short-circuit d6, repairable d6. Blocker row 20 (21): repairable d6.
    queue_dice({11, 10, 1, 6, 1, 1, 1});
    test_for_collision(m, b);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[m].uncontrolled_flood, 900 / 2);
    // agility had put both engines at level 2, so the collision cost the mover one level and the
    // blocker none.
    EXPECT_EQ(warship[m].engine_level, 3);
    EXPECT_EQ(warship[b].uncontrolled_flood, 7000 / 8);
    EXPECT_EQ(warship[b].engine_level, 2);
    EXPECT_EQ(warship[m].attacker, b);
    EXPECT_EQ(warship[b].attacker, m);
    EXPECT_EQ(hit_from, HIT_COLLISION);
}

TEST_F(Collisions, RunningIntoASmallerShipMayDoTheMoverNoHarm) {
    const int m = mover_at(c.battleship);
    const int b = blocker_at(c.destroyer);
    std::snprintf(warship[m].name, sizeof warship[m].name, "Idaho");
    std::snprintf(warship[b].name, sizeof warship[b].name, "Hammann");
    // The report is heard from the watched ship, so the mover has to be the viewpoint before the
    // call.
    viewpoint = static_cast<i16>(m);
    agility(m, 0);
    agility(b, 0);
    // 11 + 2 + 1: collide. Mover row 10 (nothing); blocker row 10 (22):
    // repairable d6, and the flood reaches a quarter: the short-circuit d6, 6 for none.
    queue_dice({11, 1, 1, 1, 6});
    const std::string text = said([&] { test_for_collision(m, b); });
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(text,
              "First Officer Idaho. We have collided with Hammann. I have sent for damage reports. "
              "First Officer Idaho. It appears no serious damage was done. ");
    EXPECT_EQ(warship[m].uncontrolled_flood, 0);
    EXPECT_EQ(warship[b].uncontrolled_flood, 1600 / 4);
}

TEST_F(Collisions, TheBlockedShipSheersOffAwayFromTheOther) {
    struct Case {
        int blocker_heading, new_heading;
    } cases[] = {{W, SE}, {E, NE}};  // head-on: to starboard; the same way: to port
    for (const Case& k : cases) {
        reset_world();
        c = add_standard_classes();
        const int m = mover_at(c.destroyer);
        const int b = blocker_at(c.battleship, k.blocker_heading);
        // With a 1 there is no collision, which leaves the mover free to turn away.
        queue_dice({1});
        test_for_collision(m, b);
        int nx = 0, ny = 0;
        get_adjacent(400, 400, k.new_heading, nx, ny);
        EXPECT_EQ(warship[m].heading, k.new_heading);
        EXPECT_EQ(warship[m].x, nx);
        EXPECT_EQ(warship[m].y, ny);
        // 2 points for the turn and 5 for the step; the next test sees the 2 alone when the step
        // is refused.
        EXPECT_EQ(warship[m].points_used, 2 + 5);
        expect_square_rule_kept(m);
    }
}

TEST_F(Collisions, NoTurnOnACrowdedSquareAndNoStepOntoARefusingOne) {
    const int m = mover_at(c.battleship);
    const int b = blocker_at(c.battleship, W);
    const int escort = add_ship(c.destroyer, 0);
    // The escort shares the mover's square, and that alone stops the turn, at no cost in points.
    force_place(escort, 400, 400, E);
    queue_dice({1});
    test_for_collision(m, b);
    EXPECT_EQ(warship[m].heading, E);
    EXPECT_EQ(warship[m].points_used, 0);

    // Alone on its square it turns, but the square ahead holds an enemy.
    remove_ship(escort);
    int nx = 0, ny = 0;
    get_adjacent(400, 400, SE, nx, ny);
    const int enemy = add_ship(c.battleship, 1);
    force_place(enemy, nx, ny, W);
    // The first call changed neither heading nor points, so the 2 points below belong to this
    // turn.
    queue_dice({1});
    test_for_collision(m, b);
    EXPECT_EQ(warship[m].heading, SE);
    EXPECT_EQ(warship[m].x, 400);
    EXPECT_EQ(warship[m].y, 400);
    EXPECT_EQ(warship[m].points_used, 2);
}

}  // namespace
