#include <gtest/gtest.h>

#include "view/look_view.h"

using namespace tarvik;

namespace {

class ViewTables : public ::testing::Test {
protected:
    void SetUp() override { init_perspective(); }
};

}  // namespace

TEST_F(ViewTables, StraightRowsNarrowAndRiseTowardTheHorizon) {
    const int width[] = {840, 420, 280, 210, 168, 140};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(square_width[j], width[j]) << j;
    EXPECT_EQ(square_width[35], 23);
    const int depth[] = {83, 206, 247, 267, 280, 288, 294, 299, 302, 304};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(square_depth[j], depth[j]) << j;
    EXPECT_EQ(square_depth[35], 323);
}

TEST_F(ViewTables, DiagonalRowsAtTheirSampleValues) {
    const int width[] = {840, 600, 400, 300, 240, 200, 171};
    for (int j = 0; j < 7; ++j) EXPECT_EQ(square_xwidth[j], width[j]) << j;
    EXPECT_EQ(square_xwidth[49], 24);
    const int depth[] = {83, 153, 212, 241, 259, 270};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(square_xdepth[j], depth[j]) << j;
    EXPECT_EQ(square_xdepth[49], 322);
    const int odd_base[] = {-100, 120, 200, 235, 254};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(square_xbase[2 * k + 1], odd_base[k]) << 2 * k + 1;
    for (int j = 0; j < N_DIAGONAL_ROWS; j += 2) EXPECT_EQ(square_xbase[j], 320) << j;
}

TEST_F(ViewTables, DiagonalRowsHoldOneTwoThreeFourThenDropAtEveryFourth) {
    // Squares of a whole diagonal row: both halves, and the centre square of
    // an even row.
    const int whole[] = {1, 2, 3, 4, 3, 4, 5, 6, 5, 6, 7, 8};
    for (int n = 0; n < 12; ++n) EXPECT_EQ(2 * d_nsq[n] + (n % 2 == 0 ? 1 : 0), whole[n]) << n;
    // The first square of each half lies on the row: offsets add up to n.
    for (int n = 0; n < N_DIAGONAL_ROWS; ++n) EXPECT_EQ(d_stx[n] + d_sty[n], n) << n;
}

TEST_F(ViewTables, ScaleTablesAreCopiedFromTheFixedOnes) {
    EXPECT_EQ(square_root[0], 40);
    EXPECT_EQ(square_root[35], 6);
    EXPECT_EQ(square_xroot[1], 34);
    EXPECT_EQ(square_xroot[49], 6);
}

TEST_F(ViewTables, StraightSquareCornersAreNearLeftFarLeftFarRightNearRight) {
    ViewPoint c[4];
    calc_sq_cords(0, 0, 0, 0, 2, c, 1);  // the look square itself, looking North
    EXPECT_EQ(c[0].x, -100);
    EXPECT_EQ(c[0].y, 83);
    EXPECT_EQ(c[1].x, 110);
    EXPECT_EQ(c[1].y, 206);
    EXPECT_EQ(c[2].x, 530);
    EXPECT_EQ(c[3].x, 740);
    calc_sq_cords(0, 0, -1, 1, 2, c, 1);  // left of centre, one row ahead
    EXPECT_EQ(c[0].x, 110 - 420);
    EXPECT_EQ(c[3].x, 110);
    EXPECT_EQ(c[1].y, 247);
}

TEST_F(ViewTables, DiagonalSquareIsADiamondAroundTheCentreLine) {
    ViewPoint c[4];
    calc_sq_cords(0, 0, 0, 0, 3, c, 1);  // the look square, looking North-east
    EXPECT_EQ(c[0].x, 320);
    EXPECT_EQ(c[0].y, 83);
    EXPECT_EQ(c[1].x, -100);
    EXPECT_EQ(c[2].x, 320);
    EXPECT_EQ(c[3].x, 740);
    EXPECT_EQ(c[1].y, c[3].y);
    EXPECT_EQ(c[2].y, 212);
    // Row 1 holds the squares either side of the centre line, columns 0 and 1.
    ViewPoint l[4], r[4];
    calc_sq_cords(0, 0, 0, 1, 3, l, 1);
    calc_sq_cords(0, 0, 1, 1, 3, r, 1);
    EXPECT_EQ(l[3].x, 320);
    EXPECT_EQ(r[1].x, 320);
    EXPECT_EQ(l[0].x + r[0].x, 640);
}

TEST_F(ViewTables, LandCornersAreTurnedIntoMapOrder) {
    for (int dir = 0; dir < 8; ++dir) {
        ViewPoint sea[4], land[4];
        calc_sq_cords(0, 0, 0, 2, dir, sea, 1);
        calc_sq_cords(0, 0, 0, 2, dir, land, 0);
        const int turns = rotate_factor[dir];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(land[k].x, sea[(k - turns + 4) % 4].x) << dir << " " << k;
            EXPECT_EQ(land[k].y, sea[(k - turns + 4) % 4].y) << dir << " " << k;
        }
    }
    // Looking West, south is on the left and west is far: the square's
    // south-west corner is its far-left one.
    ViewPoint sea[4], land[4];
    calc_sq_cords(0, 0, 0, 2, 0, sea, 1);
    calc_sq_cords(0, 0, 0, 2, 0, land, 0);
    EXPECT_EQ(land[0].x, sea[1].x);
    EXPECT_EQ(land[0].y, sea[1].y);
}
