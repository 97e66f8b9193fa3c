#include <gtest/gtest.h>

#include <cstring>

#include "core/game_clock.h"
#include "core/land.h"
#include "core/screen/headless_screen.h"
#include "core/screen/screen.h"
#include "core/weather.h"
#include "platform/framebuffer.h"
#include "support/world.h"
#include "view/broadside.h"
#include "view/dial.h"
#include "view/look_view.h"
#include "view/plane_map.h"
#include "view/sky_sea.h"

using namespace tarvik;
using namespace tarvik::test;
namespace pf = tarvik::platform;

namespace {

// A fresh world on a headless screen at noon, visibility 5 (a range of 10
// squares), no wind.
class LookView : public test::HeadlessScreen {
protected:
    void SetUp() override {
        test::HeadlessScreen::SetUp();
        test::reset_world();
        test::seed_dice(1);  // stars, clouds and the sea's texture
        init_perspective();
        test::noon(5);
        wind_strength = 0;
        wind_direction = 0;
        look_ship = NONE;
    }
    // Counts the pixels of rows y1..y2 (program y) whose colour fails `ok`.
    template <typename Ok>
    static int count_not(int y1, int y2, Ok ok) {
        int bad = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < 640; ++x) bad += ok(at(x, y)) ? 0 : 1;
        return bad;
    }
    static int count_colour(int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += at(x, y) == colour ? 1 : 0;
        return n;
    }
    // The A of the morning has its left leg at x 593; the P of the afternoon
    // its bowl's right side at x 597.
    static bool shows_a(int k) { return at(593, 432) == k && at(597, 436) != k; }
    static bool shows_p(int k) { return at(593, 432) != k && at(597, 436) == k; }
};

bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

constexpr int SEA_X = 1000, SEA_Y = 1000;  // open sea, far from the island

}  // namespace

TEST_F(LookView, OpenSeaAtNoonIsSkyAboveTheHorizonAndSeaBelowIt) {
    pf::clear_frame(3);
    test::queue_dice({1, 640});  // one cloud, starting past the right edge: none drawn
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(horizon_line, square_depth[11]);
    EXPECT_EQ(count_not(horizon_line + 1, 479, [](int c) { return in(c, 32, 38); }), 0);
    EXPECT_EQ(count_not(view_base, horizon_line, [](int c) { return in(c, 49, 57) || c == 5; }), 0);
    // The nearest band is the first colour, the sky's highest the last.
    EXPECT_EQ(at(320, view_base), 49);
    EXPECT_EQ(at(320, 479), 38);
    EXPECT_EQ(at(320, horizon_line + 1), 32);
    // The captions are drawn anew (all bright), the message panel below them is left alone.
    EXPECT_EQ(count_not(0, 59, [](int c) { return c == 3; }), 0);
    EXPECT_EQ(at(20, 64), 10);
    // White flecks lie on the sea by day.
    EXPECT_GT(count_colour(0, view_base, 639, horizon_line, 5), 0);
}

TEST_F(LookView, NightIsOneDarkSkyWithThirtyStarsAtMostAndFiveBandsOfSea) {
    clock_hours = 23;
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    const int stars = count_colour(0, horizon_line + 1, 639, 479, 5);
    EXPECT_GT(stars, 0);
    EXPECT_LE(stars, 30);
    EXPECT_EQ(count_not(horizon_line + 1, 479, [](int c) { return c == 39 || c == 5; }), 0);
    EXPECT_EQ(count_not(view_base, horizon_line, [](int c) { return in(c, 16, 20); }), 0);
    // No clouds at night.
    for (int i = 0; i < PLANE_MAP_BYTES; ++i) ASSERT_EQ(animation_plane[i], 0) << i;
}

TEST_F(LookView, TwilightHasItsOwnBands) {
    clock_hours = 5;
    clock_mins = 30;
    ASSERT_EQ(shade_row(), SHADE_TWILIGHT);
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(at(320, horizon_line + 1), 40);
    EXPECT_EQ(at(320, view_base), 47);
    EXPECT_EQ(count_not(view_base, horizon_line, [](int c) { return in(c, 47, 55) || c == 5; }), 0);
}

TEST_F(LookView, CloudsByDayMarkThePlaneLevelMap) {
    test::seed_dice(7);
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    int cloudy = 0, cloud_pixels = 0;
    for (int y = 80; y < 480; y += 8)
        for (int x = 0; x < 640; x += 8) cloudy += get_plane_level(x, y) == 1 ? 1 : 0;
    cloud_pixels = count_not(horizon_line + 1, 479, [](int c) { return in(c, 32, 38); });
    EXPECT_GT(cloudy, 0);
    EXPECT_GT(cloud_pixels, 0);
    // Whatever is not sky is cloud.
    EXPECT_EQ(count_not(horizon_line + 1, 479, [](int c) { return in(c, 32, 38) || in(c, 57, 73); }),
              0);
}

TEST_F(LookView, ThePlaneLevelMapIsKeptWhenNotReset) {
    clock_hours = 23;  // no clouds of its own
    set_plane_level(100, 300, 3);
    good_look(SEA_X, SEA_Y, N, visible_range(), 0);
    EXPECT_EQ(get_plane_level(100, 300), 3);
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(get_plane_level(100, 300), 0);
}

TEST_F(LookView, HorizonByDirectionAndRange) {
    const struct {
        int dir, range, horizon;
    } cases[] = {
        {N, 10, square_depth[11]},  {NE, 10, square_xdepth[16]}, {W, 0, square_depth[1]},
        {SW, 0, square_xdepth[2]},  {E, 34, square_depth[35]},   {SE, 34, square_xdepth[49]},
        // Beyond the tables the view stops at their last row.
        {S, 50, square_depth[35]},  {NW, 50, square_xdepth[49]},
    };
    clock_hours = 23;
    for (const auto& c : cases) {
        good_look(SEA_X, SEA_Y, c.dir, c.range, 1);
        EXPECT_EQ(horizon_line, c.horizon) << c.dir << " " << c.range;
        EXPECT_EQ(look_dir, c.dir);
    }
}

TEST_F(LookView, TheWholeViewSetsItsSquareAndEmptiesTheRegistry) {
    n_broadsides = 7;
    take_a_look(SEA_X + 3, SEA_Y - 2, SE, 1);
    EXPECT_EQ(look_x, SEA_X + 3);
    EXPECT_EQ(look_y, SEA_Y - 2);
    EXPECT_EQ(look_dir, SE);
    EXPECT_EQ(n_broadsides, 0);
}

TEST_F(LookView, LookAgainWithTheSameShipAndDirectionDrawsNothing) {
    look_ship = 3;
    take_a_look(SEA_X, SEA_Y, E, 1);
    static u8 before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    look_again(3, SEA_X, SEA_Y, E);
    EXPECT_EQ(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
    // Turned toward a target, the view is drawn anew.
    look_again(3, SEA_X, SEA_Y, NE);
    EXPECT_EQ(look_dir, NE);
    EXPECT_NE(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
}

TEST_F(LookView, SixteenColoursGiveOneSkyAndOneSea) {
    n_colours = 16;
    const struct {
        int hour, sky, sea;
    } cases[] = {{12, 13, 9}, {23, 11, 0}};
    for (const auto& c : cases) {
        clock_hours = static_cast<i16>(c.hour);
        if (c.hour == 12) test::queue_dice({1, 640});  // by day: no cloud
        good_look(SEA_X, SEA_Y, N, visible_range(), 1);
        EXPECT_EQ(get_16_colour_sea(), c.sea);
        EXPECT_EQ(count_not(view_base, horizon_line, [&](int p) { return p == c.sea; }), 0);
        EXPECT_EQ(count_not(horizon_line + 1, 479, [&](int p) { return p == c.sky || p == 5; }), 0);
        EXPECT_EQ(any_sea_colour(320, 100), 1);
        EXPECT_EQ(any_sea_colour(320, 400), 0);
    }
}

TEST_F(LookView, SeaQuestionsOfTheEffects) {
    clock_hours = 23;
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(any_sea_colour(320, 100), 1);
    EXPECT_EQ(any_sea_colour(320, horizon_line + 5), 0);
    const struct {
        int x, y, inside;
    } cases[] = {{320, 200, 1}, {0, 200, 0},   {639, 200, 0}, {1, 85, 1},
                 {320, 84, 0},  {320, horizon_line - 1, 1}, {320, horizon_line, 0}};
    for (const auto& c : cases) EXPECT_EQ(within_sea_area(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(LookView, NoWindLabelInACalm) {
    const int label_colour = 7;
    take_a_look(SEA_X, SEA_Y, N, 1);
    EXPECT_EQ(count_colour(0, 400, 100, 479, label_colour), 0);
    wind_strength = 4;
    wind_direction = SW;
    take_a_look(SEA_X, SEA_Y, N, 1);
    EXPECT_GT(count_colour(0, 400, 100, 479, label_colour), 0);
    // A scenario's strength of 10 shows the highest digit.
    wind_strength = 10;
    take_a_look(SEA_X, SEA_Y, N, 1);
    EXPECT_GT(count_colour(0, 400, 100, 479, label_colour), 0);
}

TEST_F(LookView, ClockShowsTheMorningUntilNoonHasPassed) {
    const struct {
        int hours, mins;
        bool afternoon;
    } cases[] = {{12, 0, false}, {12, 6, true}, {0, 0, false}, {11, 54, false},
                 {23, 54, true}, {24, 0, false}, {36, 30, true}};
    for (const auto& c : cases) {
        clock_hours = static_cast<i16>(c.hours);
        clock_mins = static_cast<i16>(c.mins);
        pf::clear_frame(0);
        draw_clock();
        const int k = night_time() ? 13 : 4;
        EXPECT_EQ(shows_a(k), !c.afternoon) << c.hours << ":" << c.mins;
        EXPECT_EQ(shows_p(k), c.afternoon) << c.hours << ":" << c.mins;
    }
}

TEST_F(LookView, HourHandPointsAtTwelveAtMidnight) {
    for (int hours : {0, 24, 12}) {
        clock_hours = static_cast<i16>(hours);
        clock_mins = 0;
        pf::clear_frame(0);
        draw_clock();
        // Halfway along the hand toward XII.
        EXPECT_EQ(at(598, 452), 14) << hours;
        EXPECT_NE(at(590, 440), 14) << hours;  // nothing toward IX
    }
}

TEST_F(LookView, At1054TheHourHandIsNineTenthsOfTheWayFromTenToEleven) {
    clock_hours = 10;
    clock_mins = 54;
    pf::clear_frame(0);
    draw_clock();
    EXPECT_EQ(at(592, 450), 14);  // halfway to the tip at (584, 460)
    EXPECT_NE(at(588, 446), 14);  // where it would lie at ten o'clock
    clock_mins = 0;
    pf::clear_frame(0);
    draw_clock();
    EXPECT_EQ(at(588, 446), 14);
}

TEST_F(LookView, CompassNamesTheDirectionAheadAndItsNeighbours) {
    // Looking North-east the compass is centred lower and to the right.
    look_dir = NE;
    pf::clear_frame(0);
    sky_compass();
    EXPECT_EQ(at(40, 440 - 31), 10);
    EXPECT_EQ(at(40, 440 - 33), 0);
    look_dir = N;
    pf::clear_frame(0);
    sky_compass();
    EXPECT_EQ(at(36, 444 - 31), 10);
    EXPECT_GT(count_colour(32, 448, 47, 463, 1), 0);  // "N" ahead
    EXPECT_GT(count_colour(16, 432, 31, 447, 1), 0);  // "W" on the left
    EXPECT_GT(count_colour(48, 432, 63, 447, 1), 0);  // "E" on the right
    EXPECT_GT(count_colour(28, 432, 44, 447, 11), 0); // the pointer
}

namespace {

// Ships drawn register in drawing order, which shows the order squares are
// visited in.
class LookOrder : public LookView {
protected:
    void SetUp() override {
        LookView::SetUp();
        clock_hours = 23;  // no clouds to roll for
        cls = add_class(Heavy_Cruiser, 10000);
        class_[cls].hull_sections = 16;
    }
    int ship_on(int x, int y) {
        const int s = add_ship(cls, 0);
        force_place(s, x, y, N);
        return s;
    }
    int cls = 0;
};

}  // namespace

TEST_F(LookOrder, RowsFarToNearLeftHalfThenRightHalfThenTheCentre) {
    const int left = ship_on(SEA_X - 1, SEA_Y), right = ship_on(SEA_X + 1, SEA_Y);
    const int centre = ship_on(SEA_X, SEA_Y), far = ship_on(SEA_X, SEA_Y + 3);
    good_look(SEA_X, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(find_broadside(far), 0);
    EXPECT_EQ(find_broadside(left), 1);
    EXPECT_EQ(find_broadside(right), 2);
    EXPECT_EQ(find_broadside(centre), 3);
}

TEST_F(LookOrder, DiagonalRowOneIsTheTwoSquaresEitherSideOfTheCentreLine) {
    // Looking North-east, the square to the north lies left of the centre
    // line and the one to the east right of it; the look square is alone in
    // row 0.
    const int north = ship_on(SEA_X, SEA_Y + 1), east = ship_on(SEA_X + 1, SEA_Y);
    const int own = ship_on(SEA_X, SEA_Y);
    good_look(SEA_X, SEA_Y, NE, visible_range(), 1);
    EXPECT_EQ(find_broadside(north), 0);
    EXPECT_EQ(find_broadside(east), 1);
    EXPECT_EQ(find_broadside(own), 2);
    EXPECT_LT(broadside[0].outline_x[0], broadside[1].outline_x[0]);
}

TEST_F(LookOrder, SquaresOffTheMapAreSkippedAndTheRowGoesOn) {
    const int edge = MAP_SIZE - 1;
    // The right half of row 2 starts off the map; its centre square is on it.
    const int inside = ship_on(edge, SEA_Y + 2);
    good_look(edge, SEA_Y, N, visible_range(), 1);
    EXPECT_EQ(n_broadsides, 1);
    EXPECT_EQ(find_broadside(inside), 0);
}

TEST_F(LookOrder, AShipOnLandCodeOneIsDrawnOnASeaSquare) {
    // Land code 1 is sea to the view: its corners are not turned into map order.
    // Looking West, where a land square's corners would be turned.
    const int s = ship_on(SEA_X - 2, SEA_Y);
    add_land_block((SEA_X - 2) / 40, SEA_Y / 40, (SEA_X - 2) % 40, SEA_Y % 40, 1, 1, 1);
    ASSERT_EQ(get_terrain(SEA_X - 2, SEA_Y), 1);
    good_look(SEA_X, SEA_Y, W, visible_range(), 1);
    const int r = find_broadside(s);
    ASSERT_NE(r, NONE);
    ViewPoint sea[4];
    calc_sq_cords(SEA_X - 2, SEA_Y, 0, 2, W, sea, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(broadside[r].outline_x[k], sea[k].x) << k;
}
