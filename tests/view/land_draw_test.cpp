#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "core/game_clock.h"
#include "core/land.h"
#include "core/screen/headless_screen.h"
#include "core/weather.h"
#include "support/folder.h"
#include "support/world.h"
#include "view/broadside.h"
#include "view/land_draw.h"
#include "view/look_view.h"
#include "view/plane_map.h"

using namespace tarvik;
namespace pf = tarvik::platform;

namespace {

constexpr int SEA = 18;

// A square seen flat on: 300 pixels a side, so that mini-grid cell (i, j)
// covers x 100 + 50i .. 150 + 50i and y 100 + 50j .. 150 + 50j.
const ViewPoint flat_square[4] = {{100, 100}, {100, 400}, {400, 400}, {400, 100}};

class LandDraw : public test::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        init_perspective();
        pf::clear_frame(SEA);
    }
    // What a drawing left on the sea-coloured frame.
    static Drawn drawn(int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) { return drawn_on(SEA, x1, y1, x2, y2); }
    // Draws a mini grid of the given cells (index 6i + j, code) on the flat
    // square in view row 0, looking dir from the given half.
    static void draw_cells(std::initializer_list<std::pair<int, int>> cells, int dir, int half) {
        std::memset(mini_grid, 0, sizeof mini_grid);
        for (const auto& [cell, code] : cells) mini_grid[cell] = static_cast<u8>(code);
        look_dir = static_cast<i16>(dir);
        pv_half = static_cast<i16>(half);
        draw_mini_grid(flat_square, 0, dir, half);
    }
};

TEST_F(LandDraw, LandCodesAreSortedIntoRocksIslandCoralAndSmallFeatures) {
    const struct {
        int code, rocks, island, coral, small;
    } cases[] = {{0, 0, 0, 0, 0},   {9, 0, 0, 0, 0},    {10, 0, 0, 0, 1},   {13, 0, 0, 0, 1},
                 {14, 0, 0, 0, 0},  {15, 0, 1, 0, 0},   {24, 0, 1, 0, 0},   {25, 0, 0, 0, 0},
                 {114, 0, 0, 0, 0}, {115, 1, 0, 0, 0},  {126, 1, 0, 0, 0},  {127, 0, 0, 0, 0},
                 {184, 0, 0, 0, 0}, {185, 0, 0, 1, 0},  {208, 0, 0, 1, 0},  {209, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(any_rocks(c.code), c.rocks) << c.code;
        EXPECT_EQ(any_Tarvik(c.code), c.island) << c.code;
        EXPECT_EQ(any_coral(c.code), c.coral) << c.code;
        EXPECT_EQ(small_feature(c.code), c.small) << c.code;
    }
}

TEST_F(LandDraw, CodesWithoutADrawingLeaveTheSea) {
    look_dir = 2;
    for (int code : {0, 1, 2, 9, 13, 14, 25, 60, 114, 127, 184, 209, 255}) {
        for (int half : {0, 1}) draw_terrain_square(10, 10, code, flat_square, 0, 2, half);
        EXPECT_TRUE(drawn().empty()) << "land code " << code;
    }
}

TEST_F(LandDraw, EachLandCodeTakesItsPattern) {
    const struct {
        int code, cell, value;
    } cases[] = {
        {10, 6 * 1 + 1, WALL_SW},             // the block's south-west corner
        {11, 6 * 3 + 2, PINNACLE},            // the second pinnacle
        {15, 6 * 1 + 0, EDGE_SE},             // first island pattern
        {22, 6 * 0 + 2, RUNWAY_WEST},         // the runway's south half
        {22, 6 * 0 + 3, RUNWAY_EAST},
        {24, 6 * 5 + 1, EDGE_SW},             // last island pattern
        {185, 6 * 1 + 3, CORAL_SOUTH_NORTH},  // first reef pattern
        {208, 6 * 1 + 0, CORAL_SOUTH_NORTH},  // last reef pattern
        {208, 6 * 0 + 2, CORAL_SW},
    };
    for (const auto& c : cases) {
        set_terrain(c.code);
        EXPECT_EQ(mini_grid[c.cell], c.value) << "code " << c.code << " cell " << c.cell;
    }
    for (int code : {13, 14}) {
        set_terrain(code);
        EXPECT_EQ(std::count(mini_grid, mini_grid + 36, 0), 36) << code;
    }
}

TEST_F(LandDraw, HeightsScaleWithTheRowAndNeverFallBelowOnePixel) {
    const struct {
        int dir, n, kind, height;
    } cases[] = {
        {2, 0, HEIGHT_WALL, 36},       // a wall in row 0 of a straight look
        {2, 0, HEIGHT_PINNACLE, 54},   // a pinnacle
        {2, 0, HEIGHT_HOUSE, 18},      // a house or tree
        {2, 1, HEIGHT_WALL, 18},
        {2, 35, HEIGHT_WALL, 1},
        {2, 35, HEIGHT_HOUSE, 1},      // 23 / 23 / 2 would be 0
        {3, 0, HEIGHT_WALL, 35},       // diagonal: 840 * 2 / 24 / 2
        {3, 48, HEIGHT_WALL, 1},
        {3, 49, HEIGHT_HOUSE, 1},
        {3, 48, HEIGHT_PINNACLE, 1},   // 24 * 3 / 24 / 2
    };
    for (const auto& c : cases) {
        look_dir = static_cast<i16>(c.dir);
        EXPECT_EQ(h_buildings(c.n, c.kind), c.height) << "dir " << c.dir << " row " << c.n << " kind " << c.kind;
    }
}

TEST_F(LandDraw, IslandRunwaySquareShowsGroundAndARunwayWithItsCentreLine) {
    look_dir = 2;
    pv_half = RIGHT_HALF;
    draw_terrain_square(0, 0, 22, flat_square, 0, 2, 1);
    const Drawn d = drawn();
    EXPECT_TRUE(d.colours.count(12));
    EXPECT_TRUE(d.colours.count(6));
    EXPECT_TRUE(d.colours.count(5));  // the dashed centre line
    // The runway runs west to east through cells j = 2 and 3 of every column,
    // between ground to the north and the sea to the south.
    EXPECT_EQ(at(275, 210), 6);
    EXPECT_EQ(at(275, 290), 6);
    EXPECT_EQ(at(325, 325), 12);
    EXPECT_EQ(at(275, 120), SEA);
}

TEST_F(LandDraw, CoastalRocksRaiseTheCornersAndKeepTheEdgeMiddlesAtSeaLevel) {
    // Row 0 of a straight look: corners raised by 36.
    const struct {
        int code, x1, y1, x2, y2;
        std::set<int> colours;
    } cases[] = {
        {ROCK_WEST_HALF, 100, 100, 250, 436, {7}},
        {ROCK_NORTH_HALF, 100, 250, 400, 436, {7}},
        {ROCK_EAST_HALF, 250, 100, 400, 436, {7}},
        {ROCK_SOUTH_HALF, 100, 136, 400, 250, {11}},
        {ROCK_BUT_SE, 100, 100, 400, 436, {7, 12}},
        {ROCK_BUT_SW, 100, 100, 400, 436, {7, 12}},
        {ROCK_BUT_NW, 100, 136, 400, 436, {11, 12}},
        {ROCK_BUT_NE, 100, 136, 400, 436, {11, 12}},
        {ROCK_NW_CORNER, 100, 250, 250, 436, {7}},
        {ROCK_NE_CORNER, 250, 250, 400, 436, {7}},
        {ROCK_SE_CORNER, 250, 100, 400, 250, {11}},
        {ROCK_SW_CORNER, 100, 100, 250, 250, {11}},
    };
    look_dir = 2;
    for (const auto& c : cases) {
        pf::clear_frame(SEA);
        draw_terrain_square(0, 0, c.code, flat_square, 0, 2, 1);
        const Drawn d = drawn();
        EXPECT_EQ(d.colours, c.colours) << c.code;
        EXPECT_EQ(d.x1, c.x1) << c.code;
        EXPECT_EQ(d.y1, c.y1) << c.code;
        EXPECT_EQ(d.x2, c.x2) << c.code;
        EXPECT_EQ(d.y2, c.y2) << c.code;
    }
}

TEST_F(LandDraw, TheRaisedBlockDrawsItsSouthWestCornerPiece) {
    look_dir = 2;
    set_terrain(10);
    draw_mini_grid(flat_square, 0, 2, 1);
    // Cell (1, 1): the triangle NW, NE raised, SE rises toward the block.
    EXPECT_EQ(at(195, 175), 7);
    // Its south-west half is left to the sea.
    EXPECT_EQ(at(160, 160), SEA);
    // The top of the block, raised by 36.
    EXPECT_EQ(at(225, 240), 15);
    EXPECT_TRUE(drawn().colours == (std::set<int>{7, 15}));
}

// Which of two neighbouring cells is drawn last shows in their overlap: the
// raised top of cell (0, 4) covers the south of cell (0, 5) when it comes
// after it, and the branches of a tree on the west edge of cell (1, 5)
// reach into cell (0, 5) only when that cell's ground came first.
TEST_F(LandDraw, MiniGridCellsAreDrawnFromTheFarthestAndOutermost) {
    const struct {
        int dir, half;
        bool south_last, east_last;
    } cases[] = {
        {0, 1, true, true},   {0, 0, false, true},  // west: rows run east, right half runs south
        {2, 1, true, false},  {2, 0, true, true},   // north: from (5, 5) or, left, from (0, 5)
        {4, 1, false, false}, {4, 0, true, false},
        {6, 1, false, true},  {6, 0, false, false},
        {1, 0, true, true},   {1, 1, true, true},   // diagonal looks ignore the half
        {3, 0, true, false},  {5, 1, false, false}, {7, 0, false, true},
    };
    for (const auto& c : cases) {
        pf::clear_frame(SEA);
        draw_cells({{6 * 0 + 5, GROUND}, {6 * 0 + 4, BLOCK_TOP}}, c.dir, c.half);
        EXPECT_EQ(at(125, 370) == 15, c.south_last) << "dir " << c.dir << " half " << c.half;
        pf::clear_frame(SEA);
        draw_cells({{6 * 0 + 5, GROUND}, {6 * 1 + 5, TREES}}, c.dir, c.half);
        const Drawn d = drawn(138, 351, 149, 399);
        EXPECT_EQ(d.colours.count(15) == 1, c.east_last) << "dir " << c.dir << " half " << c.half;
    }
}

TEST_F(LandDraw, PinnaclesShowOnlyTheFacesTurnedTowardTheViewer) {
    // Faces: west 11, north 7, east 7, south 5.
    const struct {
        int dir, half;
        std::set<int> colours;
    } cases[] = {
        {2, 2, {5}},  {2, 0, {7, 5}},  {2, 1, {5, 11}},   // looking north: centre, left, right
        {4, 2, {11}}, {4, 0, {5, 11}}, {4, 1, {11, 7}},
        {6, 2, {7}},  {6, 0, {11, 7}}, {6, 1, {7}},
        {1, 0, {7, 5}}, {3, 0, {5, 11}}, {5, 1, {11, 7}}, {7, 1, {7}},
    };
    for (const auto& c : cases) {
        pf::clear_frame(SEA);
        draw_cells({{6 * 2 + 2, PINNACLE}}, c.dir, c.half);
        EXPECT_EQ(drawn().colours, c.colours) << "dir " << c.dir << " half " << c.half;
    }
}

TEST_F(LandDraw, APinnacleStandsOnTheSouthWestQuarterOfItsCell) {
    draw_cells({{6 * 2 + 2, PINNACLE}}, 2, 2);
    const Drawn d = drawn();
    // Cell (2, 2) spans x 200..250, y 200..250; the quarter x 200..225, y 200..225.
    EXPECT_EQ(d.x1, 200);
    EXPECT_EQ(d.x2, 225);
    EXPECT_EQ(d.y1, 200);
    EXPECT_EQ(d.y2, 212 + 54);  // apex above the quarter's middle, 54 high in row 0
}

TEST_F(LandDraw, HousesShowTheRoofPlanesOfTheirLook) {
    // The east roof plane is the only colour 11 of a house.
    const struct {
        int dir, half;
        bool east_roof;
    } cases[] = {{0, 2, true}, {1, 0, true}, {2, 0, true}, {3, 0, false}, {4, 1, true},
                 {5, 1, false}, {6, 2, true}, {7, 1, true}};
    for (const auto& c : cases) {
        pf::clear_frame(SEA);
        draw_cells({{6 * 2 + 2, HOUSE}}, c.dir, c.half);
        const Drawn d = drawn();
        EXPECT_EQ(d.colours.count(11) == 1, c.east_roof) << "dir " << c.dir;
        EXPECT_TRUE(d.colours.count(0)) << "dir " << c.dir;  // the west roof or a gable's edges
        // On cell (2, 2), x 200..250, y 200..250: the ridge is 3/2 a wall high.
        EXPECT_EQ(d.y2, 250 + 3 * h_buildings(0, HEIGHT_HOUSE) / 2) << "dir " << c.dir;
        EXPECT_GE(d.x1, 200) << "dir " << c.dir;
        EXPECT_LE(d.x2, 250) << "dir " << c.dir;
    }
}

TEST_F(LandDraw, TheCentreSquareShowsBothWallsOfAHouseLookingNorth) {
    // Squares leaning as those right and left of the centre line do: from
    // the right a house shows its west wall, from the left its east wall,
    // from the centre both. Each wall leaves a strip the roof does not hide.
    const ViewPoint leaning_left[4] = {{100, 100}, {40, 400}, {340, 400}, {400, 100}};
    const ViewPoint leaning_right[4] = {{100, 100}, {160, 400}, {460, 400}, {400, 100}};
    std::memset(mini_grid, 0, sizeof mini_grid);
    mini_grid[6 * 2 + 2] = 126;
    look_dir = 2;
    static u8 seen[3][pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    auto look = [](const ViewPoint* square) {
        for (int half = 0; half < 3; ++half) {
            pf::clear_frame(SEA);
            pv_half = static_cast<i16>(half);
            draw_mini_grid(square, 0, 2, half == 0 ? 0 : 1);
            std::memcpy(seen[half], pf::frame.pixels, sizeof seen[half]);
        }
    };
    auto same = [](int a, int b) { return std::memcmp(seen[a], seen[b], sizeof seen[a]) == 0; };
    look(leaning_left);
    EXPECT_FALSE(same(0, 2));  // the west wall, missing from the left
    EXPECT_TRUE(same(1, 2));
    look(leaning_right);
    EXPECT_FALSE(same(1, 2));  // the east wall, missing from the right
    EXPECT_TRUE(same(0, 2));
}

TEST_F(LandDraw, CoralChunksAreAtMostThreePixelsHigh) {
    look_dir = 2;
    // Reef pattern 185: a line of chunks up column 1 to the north edge (y 400).
    draw_terrain_square(0, 0, 185, flat_square, 0, 2, 1);
    Drawn d = drawn();
    EXPECT_EQ(d.y2, 403);
    EXPECT_EQ(d.colours, (std::set<int>{5, 7}));
    pf::clear_frame(SEA);
    draw_terrain_square(0, 0, 185, flat_square, 35, 2, 1);
    EXPECT_EQ(drawn().y2, 401);
}

TEST_F(LandDraw, EveryLandCodeStaysOverItsSquare) {
    // Nothing reaches below the square's near edge, higher above it than a
    // pinnacle (54 in row 0), or beyond its sides by more than the branches
    // of a tree on its edge (9).
    for (int code = 0; code < 256; ++code)
        for (int dir : {1, 2}) {
            for (int half : {0, 1, 2}) {
                look_dir = static_cast<i16>(dir);
                pv_half = static_cast<i16>(half);
                draw_terrain_square(0, 0, code, flat_square, 0, dir, half == 2 ? 1 : half);
            }
            const Drawn d = drawn();
            if (d.empty()) continue;
            EXPECT_GE(d.x1, 100 - 9) << code;
            EXPECT_LE(d.x2, 400 + 9) << code;
            EXPECT_GE(d.y1, 100) << code;
            EXPECT_LE(d.y2, 454) << code;
            pf::clear_frame(SEA);
        }
}

TEST_F(LandDraw, SquaresFarOffTheScreenAreClipped) {
    const ViewPoint wide[4] = {{-940, 83}, {-300, 206}, {1580, 206}, {940, 83}};
    look_dir = 2;
    for (int code : {10, 11, 12, 15, 16, 17, 19, 22, 23, 119, 185, 205}) {
        draw_terrain_square(0, 0, code, wide, 0, 2, 1);
        const Drawn d = drawn();
        EXPECT_GE(d.y1, 83) << code;
    }
}

// The look view over our land map at noon, visibility 5 (10 squares).
class LandView : public test::HeadlessScreen {
protected:
    void SetUp() override {
        test::HeadlessScreen::SetUp();
        test::reset_world();
        init_perspective();
        test::noon(5);
        wind_strength = 0;
        look_ship = NONE;
    }
    // The view from (x, y) toward dir, with the same dice every time.
    static void look(int x, int y, int dir) {
        test::seed_dice(7);
        take_a_look(x, y, dir, 1);
        std::memcpy(frame, pf::frame.pixels, sizeof frame);
    }
    static int count(int colour, int y1, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < 640; ++x) n += frame[convert_y(y)][x] == colour ? 1 : 0;
        return n;
    }
    static void load_land_map() {
        test::InFolder folder(TARVIK_GAME_DIR);
        init_land();
    }
    static inline u8 frame[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
};

// The island's runway runs west to east over columns 4 to 6 of row 1 of its
// block (sector 26, 26, base 13, 17); this is its middle square.
constexpr int RUNWAY_X = 26 * 40 + 13 + 5, RUNWAY_Y = 26 * 40 + 17 + 1;

TEST_F(LandView, LandCode14ShowsOnlyTheSea) {
    look(1000, 1000, 2);
    static u8 open_sea[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(open_sea, frame, sizeof open_sea);
    // Land code 14 on every square ahead, and on the look square.
    test::add_land_block(25, 25, 0, 0, 10, 20, 14);
    ASSERT_EQ(get_terrain(1000, 1010), 14);
    look(1000, 1000, 2);
    EXPECT_EQ(std::memcmp(open_sea, frame, sizeof frame), 0);
}

TEST_F(LandView, TheIslandShowsItsGroundAndItsRunway) {
    load_land_map();
    ASSERT_EQ(get_terrain(RUNWAY_X, RUNWAY_Y), 22);
    look(RUNWAY_X, RUNWAY_Y - 4, 2);
    EXPECT_GT(count(12, view_base, horizon_line), 1000);
    EXPECT_GT(count(6, view_base, horizon_line), 100);
    // The open sea at noon has neither colour.
    look(600, 600, 2);
    EXPECT_EQ(count(12, 0, 479), 0);
    EXPECT_EQ(count(6, 0, 479), 0);
}

TEST_F(LandView, LandStaysAboveTheNearEdgeOfTheNearestRow) {
    load_land_map();
    // From the island's middle, toward every direction: below y 83, where
    // the nearest row begins, the picture is the open sea's.
    const int below = square_depth[0];
    ASSERT_EQ(below, square_xdepth[0]);
    for (int dir = 0; dir < 8; ++dir) {
        look(600, 600, dir);
        static u8 band[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
        std::memcpy(band, frame, sizeof band);
        look(RUNWAY_X + 2, RUNWAY_Y + 1, dir);
        for (int y = 0; y < below; ++y)
            ASSERT_EQ(std::memcmp(band[convert_y(y)], frame[convert_y(y)], pf::FRAME_WIDTH), 0) << "dir " << dir << " y " << y;
        EXPECT_GT(count(12, view_base, 479), 0) << "dir " << dir;
    }
}

}  // namespace
