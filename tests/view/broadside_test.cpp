/*
 * Checks the registry of drawn ships that the look view builds. Opening a ship's record makes it
 * current in c_broadside and yields its index, or NONE when the registry is full. Hit points,
 * turrets, barrels and flight decks are then written into that record by index, and a completing
 * call fills the hit points that were never drawn. These tests share the global registry, so the
 * fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "support/world.h"
#include "view/broadside.h"
#include "view/look_view.h"

using namespace tarvik;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        look_ship = NONE;
        n_broadsides = 0;
        c_broadside = NONE;
        const auto c = test::add_standard_classes();
        for (int i = 0; i < 16; ++i) {
            ships[i] = test::add_ship(c.cruiser, 0);
            // Ship i stands i squares east of ship 0 on the same row, so the expected ranges can
            // be read off the indices.
            warship[ships[i]].x = static_cast<i16>(1000 + i);
            warship[ships[i]].y = 1000;
            warship[ships[i]].heading = static_cast<u8>(i % 8);
        }
    }
    // Opens the record of ship i with its bow tip at (ax, ay).
    int open(int i, int ax = 300, int ay = 200) {
        const int xs[4] = {280, 290, 320, 330}, ys[4] = {190, 210, 210, 190};
        fill_warship_info(ships[i], ax, ay, 310, 195, xs, ys, 305, 198);
        return c_broadside;
    }
    int ships[16] = {};
};

}  // namespace

TEST_F(Registry, ASixteenthShipIsDrawnButNotRegistered) {
    for (int i = 0; i < 15; ++i) EXPECT_EQ(open(i), i);
    EXPECT_EQ(open(15), NONE);
    EXPECT_EQ(n_broadsides, 15);
    EXPECT_EQ(find_broadside(ships[15]), NONE);
    EXPECT_EQ(find_broadside(ships[3]), 3);
    // Filling the unregistered ship's record changes nothing.
    fill_hit_info(c_broadside, HIT_BRIDGE, 1, 100);
    // c_broadside is NONE here, so each fill call has to ignore that index. A bridge written at y
    // 100 would show up as 20 in the loop below.
    fill_turret_info(c_broadside, 0, 0, 2, 50);
    complete_warship_info(c_broadside);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(broadside[k].hit_y[HIT_BRIDGE], 0) << k;
}

TEST_F(Registry, RecordHoldsTheShipsPointsWithYLessEighty) {
    const int r = open(2);
    const Broadside& b = broadside[r];
    EXPECT_EQ(b.warship, ships[2]);
    EXPECT_EQ(b.ref_x[0], 300);
    EXPECT_EQ(b.ref_y[0], 120);
    EXPECT_EQ(b.ref_y[1], 115);
    EXPECT_EQ(b.outline_x[3], 330);
    EXPECT_EQ(b.outline_y[1], 130);
    EXPECT_EQ(b.deck_x[0], 305);
    EXPECT_EQ(b.deck_y[0], 118);
    // Slot 1 belongs to flight_deck_info, which was not called, so it holds a plain 0 rather than
    // a shifted coordinate.
    EXPECT_EQ(b.deck_y[1], 0);
    EXPECT_EQ(b.heading, 2);
}

TEST_F(Registry, RangeIsFromTheLookShipOrElseFromTheLookSquare) {
    look_ship = static_cast<i16>(ships[0]);
    EXPECT_EQ(broadside[open(5)].range, 5);
    // No ship on the bridge: measured from the square the view is seen from.
    look_ship = NONE;
    look_x = 1000;
    look_y = 1003;
    // Ship 4 is at (1004, 1000), 4 across and 3 down from the look square, so the straight-line
    // distance is 5.
    EXPECT_EQ(broadside[open(4)].range, 5);
}

TEST_F(Registry, AShipWithoutSuperstructureHasEveryHitPointAtItsBow) {
    const int r = open(0, 250, 150);
    complete_warship_info(r);
    for (int k = 0; k < N_HIT_KINDS; ++k) {
        EXPECT_EQ(broadside[r].hit_x[k], 250) << k;
        EXPECT_EQ(broadside[r].hit_y[k], 70) << k;
    }
}

TEST_F(Registry, TwoFunnelsFillSlotsZeroAndFourAndAThirdIsDropped) {
    const int r = open(0);
    fill_hit_info(r, HIT_FUNNEL, 310, 220);
    fill_hit_info(r, HIT_FUNNEL, 320, 221);
    fill_hit_info(r, HIT_FUNNEL, 330, 222);
    fill_hit_info(r, HIT_BRIDGE, 300, 230);
    fill_hit_info(r, HIT_BRIDGE, 301, 231);  // a second bridge keeps the first's slot
    complete_warship_info(r);
    const Broadside& b = broadside[r];
    EXPECT_EQ(b.hit_x[HIT_FUNNEL], 310);
    EXPECT_EQ(b.hit_x[HIT_FUNNEL_2], 320);
    EXPECT_EQ(b.hit_x[HIT_BRIDGE], 300);
    // Slots never drawn take the bridge.
    EXPECT_EQ(b.hit_x[HIT_TRIPOD], 300);
    // The tubes were never drawn and take the first bridge's y as well: 230 - 80 = 150.
    EXPECT_EQ(b.hit_y[HIT_TUBES], 150);
}

TEST_F(Registry, ShortBarrelsAreLengthened) {
    const int r = open(0);
    fill_turret_info(r, 1, 3, 2, 300);
    const struct {
        int x0, y0, x1, y1;
        int sx0, sy0, sx1, sy1;  // as stored: x relative to the base, y - 80
    } cases[] = {
        {302, 200, 302, 200, 2, 120, 2, 122},  // a single point: 2 pixels upward
        {302, 200, 303, 200, 2, 120, 4, 120},  // 1 pixel long: doubled away from its start
        {298, 200, 297, 200, -2, 120, -4, 120},
        {302, 200, 306, 203, 2, 120, 6, 123},  // long enough: kept
    };
    for (const auto& c : cases) {
        fill_barrel_info(r, 1, 3, 1, c.x0, c.y0, c.x1, c.y1);
        const BroadsideTurret& t = broadside[r].turrets[1][3];
        EXPECT_EQ(t.barrels, 2);
        EXPECT_EQ(t.base_x, 300);
        // The turret's base x is 300, so a barrel starting at 302 is stored as 2 and one starting
        // at 298 as -2.
        EXPECT_EQ(t.x0[1], c.sx0);
        EXPECT_EQ(t.y0[1], c.sy0);
        EXPECT_EQ(t.x1[1], c.sx1) << c.x0 << "," << c.x1;
        EXPECT_EQ(t.y1[1], c.sy1) << c.y0 << "," << c.y1;
    }
}

TEST_F(Registry, ANewViewLeavesNothingOfTheShipDrawnBefore) {
    int r = open(0);
    fill_turret_info(r, 0, 2, 3, 333);
    fill_barrel_info(r, 0, 2, 0, 330, 250, 340, 260);
    fill_hit_info(r, HIT_TUBES, 300, 220);
    flight_deck_info(r, 1, 400, 240);
    n_broadsides = 0;  // as at the start of a look view
    // With the count back at 0, ship 7 reuses the record ship 0 filled, so opening must wipe
    // turrets, hit points and the second deck point.
    r = open(7);
    const Broadside& b = broadside[r];
    EXPECT_EQ(b.turrets[0][2].barrels, 0);
    EXPECT_EQ(b.turrets[0][2].base_x, 0);
    EXPECT_EQ(b.turrets[0][2].x1[0], 0);
    EXPECT_EQ(b.turrets[0][2].y1[0], 0);
    EXPECT_EQ(b.hit_y[HIT_TUBES], 0);
    EXPECT_EQ(b.deck_x[1], 0);
}

TEST_F(Registry, ClearedRecordIsNoLongerFound) {
    open(0);
    open(1);
    clear_broadside(ships[0]);
    EXPECT_EQ(find_broadside(ships[0]), NONE);
    EXPECT_EQ(find_broadside(ships[1]), 1);
    clear_broadside(ships[9]);  // never registered: nothing happens
    // Clearing lowers no count and moves no record, so indices already handed out, such as 1 for
    // the second ship, stay valid.
    EXPECT_EQ(n_broadsides, 2);
}

TEST_F(Registry, PointsBeyondAByteAreHeldAtItsEnds) {
    const int xs[4] = {-500, 0, 0, 900}, ys[4] = {70, 400, 200, 200};
    fill_warship_info(ships[0], 0, 0, 0, 0, xs, ys, 0, 0);
    const Broadside& b = broadside[c_broadside];
    EXPECT_EQ(b.outline_x[0], -500);
    EXPECT_EQ(b.outline_x[3], 900);
    // 70 - 80 = -10 is held at 0, and 400 - 80 = 320 at 255. The x values keep their full range,
    // negatives included.
    EXPECT_EQ(b.outline_y[0], 0);
    EXPECT_EQ(b.outline_y[1], 255);
}
