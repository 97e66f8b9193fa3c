/*
 * Exercises a packed level map that keeps two bits for each 8 by 8 pixel cell, through its setter,
 * its getter and the raw bytes. The map is a global array, so the fixture clears it before each
 * test and no level carries over.
 */
#include <gtest/gtest.h>

#include "view/plane_map.h"

using namespace tarvik;

namespace {

class PlaneMap : public ::testing::Test {
protected:
    void SetUp() override { init_animation_planes(); }
};

}  // namespace

TEST_F(PlaneMap, EachEightByEightCellKeepsItsOwnLevel) {
    // Four neighbouring cells share one byte; setting one leaves the others.
    set_plane_level(0, 80, 1);
    set_plane_level(8, 80, 2);
    set_plane_level(16, 87, 3);
    set_plane_level(31, 80, 1);
    EXPECT_EQ(get_plane_level(7, 87), 1);
    EXPECT_EQ(get_plane_level(8, 80), 2);
    EXPECT_EQ(get_plane_level(23, 80), 3);
    EXPECT_EQ(get_plane_level(24, 80), 1);
    EXPECT_EQ(get_plane_level(0, 88), 0);  // the cell above
    // The leftmost cell takes the top two bits: 1 << 6, 2 << 4, 3 << 2 and 1 make 0x6D.
    EXPECT_EQ(animation_plane[0], 0x40 | 0x20 | 0x0C | 0x01);
    set_plane_level(8, 80, 0);
    EXPECT_EQ(get_plane_level(8, 80), 0);
    EXPECT_EQ(get_plane_level(0, 80), 1);
    EXPECT_EQ(get_plane_level(16, 80), 3);
}

TEST_F(PlaneMap, TheTopRightCellIsTheLastByte) {
    set_plane_level(639, 479, 2);
    EXPECT_EQ(get_plane_level(632, 472), 2);
    EXPECT_EQ(animation_plane[PLANE_MAP_BYTES - 1], 0x02);
}

TEST_F(PlaneMap, PointsOutsideAreNeitherWrittenNorRead) {
    // Valid points run from 0 to 639 across and from 80 to 479 up, so these lie just past each
    // edge or well outside.
    const int outside[][2] = {{640, 200}, {700, 479}, {-1, 200}, {320, 79}, {320, 480}, {320, 0}};
    for (const auto& p : outside) set_plane_level(p[0], p[1], 3);
    for (int i = 0; i < PLANE_MAP_BYTES; ++i) ASSERT_EQ(animation_plane[i], 0) << i;
    // Even where the map is full, outside reads as clear sky.
    for (int i = 0; i < PLANE_MAP_BYTES; ++i) animation_plane[i] = 0xFF;
    for (const auto& p : outside) EXPECT_EQ(get_plane_level(p[0], p[1]), 0) << p[0] << "," << p[1];
    init_animation_planes();
    EXPECT_EQ(get_plane_level(320, 240), 0);
}
