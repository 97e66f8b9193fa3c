/*
 * Checks the small lookups for directions, map sectors, flag bytes and the kinds of ships and task
 * forces. The geometry and flag tests pass plain values, while the Forces tests read the global
 * tables tf, warship and class_. SetUp therefore rebuilds those tables before each Forces test,
 * which then edits single entries and asks again.
 */
#include "core/predicates.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tarvik;

namespace {

// dx and dy are offsets from (100, 100); dir is the expected number, with 0 towards negative x, 2
// towards positive y and 4 towards positive x. A slope of exactly 2:1 still counts as diagonal:
// (-4, 2) gives 1, but (-4, 1) gives 0.
struct FacingCase {
    int dx, dy, dir;
};

// Each direction's wedge and the boundary cases the diagonals take.
const FacingCase facing_cases[] = {
    {0, 0, 1},   {-5, 0, 0}, {-4, 2, 1}, {-4, 1, 0}, {0, 5, 2},   {1, 5, 2},
    {2, 1, 3},   {1, 2, 3},  {3, 1, 4},  {5, 0, 4},  {2, -1, 5},  {1, -2, 5},
    {0, -5, 6},  {1, -3, 6}, {-2, -1, 7}, {-1, -2, 7}, {-1, 3, 2}, {-3, 1, 0},
};

TEST(Geometry, FacingByWedges) {
    for (const auto& c : facing_cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(get_facing(100, 100, 100 + c.dx, 100 + c.dy), c.dir);
    }
}

TEST(Geometry, FacingMatchesUnitSteps) {
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(get_facing(0, 0, 3 * adj_tab[d][0], 3 * adj_tab[d][1]), d) << d;
}

TEST(Geometry, SectorsAndCentres) {
    // Sectors are 40 squares wide: 2119 / 40 gives 52, the last legal one, and 26 * 40 + 20 gives
    // the centre 1060. As -1 also gives sector 0, a sector number cannot show that a point was off
    // the map.
    EXPECT_EQ(get_sx(-1), 0);
    EXPECT_EQ(get_sx(2119), 52);
    EXPECT_EQ(get_sy(40), 1);
    EXPECT_EQ(centre_sx(26), 1060);
    EXPECT_EQ(centre_sy(0), 20);
    EXPECT_EQ(legal_sector(52, 52), 1);
    EXPECT_EQ(legal_sector(53, 0), 0);
    EXPECT_EQ(legal_sector(0, -1), 0);
    EXPECT_EQ(even(4), 1);
    EXPECT_EQ(even(7), 0);
}

TEST(Flags, SetClearTest) {
    u8 b = 0x10;
    s_flag(&b, 0x05);
    EXPECT_EQ(b, 0x15);
    r_flag(&b, 0x11);
    EXPECT_EQ(b, 0x04);
    // One shared bit is enough: 0x04 and 0x06 have one in common.
    EXPECT_EQ(t_flag(b, 0x06), 1);
    EXPECT_EQ(t_flag(b, 0x03), 0);
}

TEST(Flags, CharSearchLooksOnlyAtTheFirstN) {
    const u8 list[] = {4, 9, 7, 9};
    EXPECT_EQ(char_search(list, 4, 9), 1);
    EXPECT_EQ(char_search(list, 2, 7), NONE);
    EXPECT_EQ(char_search(list, 0, 4), NONE);
}

class Forces : public testing::Test {
protected:
    static void clear() {
        std::memset(tf, 0, sizeof tf);
        std::memset(warship, 0, sizeof warship);
        std::memset(class_, 0, sizeof class_);
    }
    void SetUp() override {
        clear();
        class_[0].type = Fleet_Carrier;
        class_[1].type = Destroyer;
        class_[2].type = Battery;
        class_[3].type = Submarine;
        class_[4].type = Light_Cruiser;
        class_[5].type = Transport;
        // Membership is stored twice, in the force's ships list and in each ship's task_force. The
        // flagship is ships[0], and its role decides the kind of the force.
        tf[2].n_ships = 2;
        tf[2].ships[0] = 7;
        tf[2].ships[1] = 8;
        warship[7].task_force = 2;
        warship[8].task_force = 2;
        warship[7].ship_class = 0;
        warship[8].ship_class = 1;
        warship[7].role = CTF;
    }
};

TEST_F(Forces, FlagshipRoleGivesTheForceKind) {
    EXPECT_EQ(tf_flagship(2), 7);
    EXPECT_EQ(a_flagship(7), 1);
    EXPECT_EQ(a_flagship(8), 0);
    EXPECT_EQ(carrier_force(2), 1);
    EXPECT_EQ(surface_force(2), 1);
    warship[7].role = Air;
    EXPECT_EQ(airbase(2), 1);
    EXPECT_EQ(surface_force(2), 0);
    warship[7].role = Inv;
    EXPECT_EQ(invasion_force(2), 1);
    EXPECT_EQ(battle_force(2), 0);
}

TEST_F(Forces, OffTheMapKeepsTheMembers) {
    // Taking the force off the map does not take its ships off: ship 7 still answers 1 at the end.
    distant_task_force(2);
    EXPECT_EQ(tf[2].sx, NONE);
    EXPECT_EQ(tf[2].sy, NONE);
    EXPECT_EQ(tf_on_map(2), 0);
    EXPECT_EQ(active_tf(2), 1);
    EXPECT_EQ(active_tf(3), 0);
    distant_warship(8);
    EXPECT_EQ(warship_on_map(8), 0);
    EXPECT_EQ(warship_on_map(7), 1);
}

TEST_F(Forces, NoneIndexesAnswerNo) {
    EXPECT_EQ(tf_flagship(NONE), NONE);
    EXPECT_EQ(active_tf(NONE), 0);
    EXPECT_EQ(tf_on_map(NONE), 0);
    EXPECT_EQ(carrier_force(NONE), 0);
    EXPECT_EQ(warship_on_map(NONE), 0);
    EXPECT_EQ(a_flagship(NONE), 0);
    EXPECT_EQ(shore_unit(NONE), 0);
    distant_task_force(NONE);
    distant_warship(NONE);
    // Force 4 counts a ship but its flagship is NONE, so there is no role to look up.
    tf[4].n_ships = 1;
    tf[4].ships[0] = NONE;
    EXPECT_EQ(carrier_force(4), 0);
}

TEST_F(Forces, ShipAndClassKinds) {
    warship[9].ship_class = 2;
    EXPECT_EQ(shore_unit(9), 1);
    EXPECT_EQ(an_airbase(9), 0);
    EXPECT_EQ(shore_unit(8), 0);
    EXPECT_EQ(carrier_class(0), 1);
    EXPECT_EQ(carrier_class(4), 0);
    EXPECT_EQ(small_class(1), 1);
    EXPECT_EQ(small_class(3), 1);
    EXPECT_EQ(small_class(4), 0);
    EXPECT_EQ(submarine_class(3), 1);
    EXPECT_EQ(aircraft_capability(4), 1);
    EXPECT_EQ(aircraft_capability(5), 0);
    EXPECT_EQ(aircraft_capability(2), 0);
}

}  // namespace
