/*
 * Draws lines, rectangles, polygons, ellipses, arcs and flood fills into the shared frame and
 * checks the pixels they leave. Simple shapes are checked by counting pixels of a colour or
 * probing single ones; the broader tests compare the whole frame with a copy taken before drawing.
 * The write mode is shared state that changes what a drawing call does, so the fixture sets it to
 * replace before and after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/framebuffer.h"
#include "platform/raster.h"

namespace pf = tarvik::platform;

namespace {

class Raster : public ::testing::Test {
protected:
    void SetUp() override {
        pf::set_sixteen_colours(false);
        pf::set_write_mode(pf::WriteMode::replace);
        pf::clear_frame(0);
    }
    // A test may end early or finish in XOR mode, so the mode is reset here and not left to the
    // test.
    void TearDown() override { pf::set_write_mode(pf::WriteMode::replace); }
    // Scans the whole frame, so a pixel written in the wrong place counts too.
    static int count(int colour) {
        int n = 0;
        for (auto& row : pf::frame.pixels)
            for (auto p : row) n += p == colour;
        return n;
    }
};

}  // namespace

TEST_F(Raster, LinesReachBothEndsAndClipAtEveryEdge) {
    // Both ends are drawn, so 10 to 20 gives 11 pixels. Clipped lines keep just their visible
    // part: -50 to 50 leaves columns 0 to 50, which is 51, and 600 to 700 leaves 600 to 639, which
    // is 40.
    const struct {
        const char* what;
        int x1, y1, x2, y2, pixels;
    } cases[] = {
        {"inside", 10, 10, 20, 10, 11},
        {"one point", 5, 5, 5, 5, 1},
        {"diagonal", 0, 479, 479, 0, 480},
        {"past the left edge", -50, 10, 50, 10, 51},
        {"past the right edge", 600, 10, 700, 10, 40},
        {"past the top edge", 10, -30, 10, 30, 31},
        {"past the bottom edge", 10, 450, 10, 520, 30},
        {"wholly outside", -100, -100, -10, 700, 0},
        {"far corners", -940, 240, 1580, 240, 640},
    };
    for (const auto& c : cases) {
        pf::clear_frame(0);
        pf::draw_line(c.x1, c.y1, c.x2, c.y2, 5);
        EXPECT_EQ(count(5), c.pixels) << c.what;
    }
    pf::clear_frame(0);
    // Neither level, upright nor at 45 degrees, so rounding along the way must still land on both
    // end points.
    pf::draw_line(0, 479, 639, 0, 5);
    EXPECT_EQ(pf::frame.pixels[479][0], 5);
    EXPECT_EQ(pf::frame.pixels[0][639], 5);
}

TEST_F(Raster, LinePatternIsReadFromTheTopBitAndStartsAfresh) {
    // 0xCCCC is 1100 repeated. Bit 15 belongs to the first pixel, so pixels 0 and 1 are drawn and
    // 2 and 3 are skipped.
    pf::draw_line(0, 0, 15, 0, 5, 0xCCCC);
    pf::draw_line(0, 1, 3, 1, 5, 0xCCCC);
    const int row0[16] = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pf::frame.pixels[0][x] == 5, row0[x] == 1) << x;
    EXPECT_EQ(pf::frame.pixels[1][0], 5);
    EXPECT_EQ(pf::frame.pixels[1][2], 0);
}

TEST_F(Raster, RectanglesNormaliseTheirCornersAndClip) {
    pf::fill_rect(5, 5, -10, -10, 3);
    // Sorted and clipped, the corners become 0 to 5 both ways, 6 * 6 = 36 pixels. The next
    // rectangle keeps columns 630 to 639 and rows 470 to 479, which is 100.
    EXPECT_EQ(count(3), 36);
    pf::clear_frame(0);
    pf::fill_rect(630, 470, 700, 500, 3);
    EXPECT_EQ(count(3), 100);
    pf::clear_frame(0);
    pf::rect_outline(10, 10, 14, 13, 3);
    // The outline is 5 wide and 4 high: two rows of 5 and two more pixels on each side make 14,
    // with no corner counted twice.
    EXPECT_EQ(count(3), 14);
    EXPECT_EQ(pf::frame.pixels[11][11], 0);
}

namespace {

// A frame where every pixel differs from its neighbours, so a write one
// pixel off shows.
void fill_pattern() {
    // Writes straight into the frame, so the write mode in force has no effect on the pattern.
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x)
            pf::frame.pixels[y][x] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
}

}  // namespace

TEST_F(Raster, RectanglesWriteExactlyTheirClippedAreaInEitherMode) {
    const struct {
        const char* what;
        int x1, y1, x2, y2;
    } cases[] = {
        {"inside", 100, 50, 300, 60},       {"one pixel", 7, 9, 7, 9},
        {"over the left edge", -20, 5, 3, 8},  {"over the right edge", 630, 5, 700, 8},
        {"over the top edge", 5, -9, 9, 2},    {"over the bottom edge", 5, 470, 9, 999},
        {"the last column", 639, 0, 639, 479}, {"the last row", 0, 479, 639, 479},
        {"past every edge", -5, -5, 645, 485}, {"wholly outside", 641, 10, 700, 20},
    };
    static std::uint8_t before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    for (const auto mode : {pf::WriteMode::replace, pf::WriteMode::xor_})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == pf::WriteMode::xor_ ? " by xor" : ""));
            fill_pattern();
            std::memcpy(before, pf::frame.pixels, sizeof before);
            pf::set_write_mode(mode);
            // The corners are handed over in reverse, so each case also tests their sorting, while
            // the check below uses them in order.
            pf::fill_rect(c.x2, c.y2, c.x1, c.y1, 0x5A);
            pf::set_write_mode(pf::WriteMode::replace);
            int wrong = 0;
            for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
                for (int x = 0; x < pf::FRAME_WIDTH; ++x) {
                    const bool in = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
                    // In XOR mode the result depends on the old pixel: at 100,50 the pattern holds
                    // 0x46, and 0x46 ^ 0x5A gives 0x1C.
                    const int want = !in ? before[y][x] : mode == pf::WriteMode::xor_ ? before[y][x] ^ 0x5A : 0x5A;
                    wrong += pf::frame.pixels[y][x] != want;
                }
            EXPECT_EQ(wrong, 0);
        }
}

namespace {

// These live at namespace scope because the lambdas in the shape table must convert to plain
// function pointers, which rules out captures.
const pf::Point star[5] = {{320, 100}, {379, 281}, {225, 169}, {415, 169}, {261, 281}};
const pf::Point notch[5] = {{10, 10}, {50, 10}, {50, 50}, {30, 20}, {10, 50}};
const pf::Point over_edges[4] = {{-40, 200}, {300, 150}, {700, 260}, {200, 520}};
// Alternate rows have opposite bits set, which makes a checkerboard stipple.
const std::uint8_t checks[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

}  // namespace

TEST_F(Raster, EachShapeWritesItsOwnPixelsAndNoneLeftFromTheShapeBefore) {
    const struct {
        const char* what;
        void (*draw)();
    } shapes[] = {
        {"star", [] { pf::fill_polygon(star, 5, 0x21); }},
        {"notched block", [] { pf::fill_polygon(notch, 5, 0x21); }},
        {"polygon over the edges", [] { pf::fill_polygon(over_edges, 4, 0x21); }},
        {"ellipse outline", [] { pf::draw_ellipse(330, 200, 80, 50, 0x21, false); }},
        {"filled ellipse over a corner", [] { pf::draw_ellipse(5, 470, 60, 30, 0x21, true); }},
        {"stippled ellipse", [] { pf::fill_ellipse_pattern(320, 180, 90, 40, 0x21, checks); }},
        {"arc", [] { pf::draw_arc(300, 190, 70, 30, 250, 0x21); }},
        {"outline", [] { pf::rect_outline(250, 120, 400, 300, 0x21); }},
    };
    constexpr int N = sizeof shapes / sizeof shapes[0];
    // Each shape alone on a plain frame, in one order ...
    static bool covers[N][pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    // Replace mode on a cleared frame records which pixels a shape covers. This record is the
    // reference for the second pass.
    for (int i = 0; i < N; ++i) {
        pf::clear_frame(0);
        shapes[i].draw();
        for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
            for (int x = 0; x < pf::FRAME_WIDTH; ++x) covers[i][y][x] = pf::frame.pixels[y][x] == 0x21;
    }
    // ... then by XOR over a busy frame in the other: each changes just those,
    // its holes and the gaps of its stipple left as they were.
    static std::uint8_t before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    fill_pattern();
    pf::set_write_mode(pf::WriteMode::xor_);
    // Running backwards gives each shape a different predecessor than in the first pass, so
    // anything carried over from the shape before shows up as a difference.
    for (int i = N - 1; i >= 0; --i) {
        SCOPED_TRACE(shapes[i].what);
        // The frame is not cleared between shapes, so the copy must be taken afresh for each one.
        std::memcpy(before, pf::frame.pixels, sizeof before);
        shapes[i].draw();
        int wrong = 0;
        for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
            for (int x = 0; x < pf::FRAME_WIDTH; ++x)
                wrong += pf::frame.pixels[y][x] != (before[y][x] ^ (covers[i][y][x] ? 0x21 : 0));
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Raster, ConcavePolygonsFillByTheEvenOddRule) {
    // A five-pointed star drawn in one stroke: its centre crosses twice.
    const pf::Point star[5] = {{320, 100}, {379, 281}, {225, 169}, {415, 169}, {261, 281}};
    pf::fill_polygon(star, 5, 4);
    EXPECT_EQ(pf::frame.pixels[200][320], 0) << "the centre is outside by even-odd";
    EXPECT_EQ(pf::frame.pixels[130][320], 4) << "a point is inside";
    // A notched block: the notch stays empty, the edges are drawn.
    pf::clear_frame(0);
    const pf::Point notch[6] = {{10, 10}, {50, 10}, {50, 50}, {30, 20}, {10, 50}, {10, 10}};
    // Five points are passed although the array has six, so the fill has to close the shape from
    // the last point to the first by itself.
    pf::fill_polygon(notch, 5, 4);
    EXPECT_EQ(pf::frame.pixels[15][30], 4);
    // At row 45 the notch runs from about column 13 to column 47, so column 30 is in the gap. At
    // row 15 it is above the notch's tip at row 20 and therefore filled.
    EXPECT_EQ(pf::frame.pixels[45][30], 0);
    EXPECT_EQ(pf::frame.pixels[50][10], 4);
    EXPECT_EQ(pf::frame.pixels[10][50], 4);
}

TEST_F(Raster, FloodFillDoesNotLeakThroughADiagonalLine) {
    pf::draw_line(0, 0, 479, 479, 2);
    // Neighbouring pixels of the diagonal touch only at their corners. A fill that also stepped
    // diagonally would slip between them into the lower left half.
    pf::flood_fill(400, 100, 6, 2);
    EXPECT_EQ(pf::frame.pixels[100][400], 6);
    EXPECT_EQ(pf::frame.pixels[400][100], 0);
    EXPECT_EQ(pf::frame.pixels[479][0], 0);
    EXPECT_EQ(pf::frame.pixels[0][639], 6);
    // A closed outline holds the fill in; pixels of other colours inside are painted over.
    pf::clear_frame(0);
    pf::draw_ellipse(100, 100, 30, 20, 2, false);
    // The fill starts on a pixel that is neither background nor border, which shows that the
    // border colour alone stops it.
    pf::put_pixel(100, 100, 9);
    pf::flood_fill(100, 100, 6, 2);
    EXPECT_EQ(pf::frame.pixels[100][100], 6);
    EXPECT_EQ(pf::frame.pixels[100][140], 0);
    // The left side counts the whole frame and the right side just the ellipse's bounding box. A
    // leak makes the left larger, and a leftover 9 inside makes the right larger.
    EXPECT_EQ(count(6) + count(2), [] {
        int inside = 0;
        for (int y = 80; y <= 120; ++y)
            for (int x = 70; x <= 130; ++x) inside += pf::frame.pixels[y][x] != 0;
        return inside;
    }());
}

TEST_F(Raster, ShapesDrawnTwiceInXorVanish) {
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x) pf::frame.pixels[y][x] = static_cast<std::uint8_t>((x ^ y) & 0x3F);
    static std::uint8_t before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    const pf::Point star[5] = {{320, 100}, {379, 281}, {225, 169}, {415, 169}, {261, 281}};
    pf::set_write_mode(pf::WriteMode::xor_);
    // Shapes may overlap, since XOR gives the same result in any order. The frame comes back if
    // the second pass toggles the same pixels as the first, including for the clipped rectangle,
    // the ellipse of zero width and the full-circle arc.
    for (int pass = 0; pass < 2; ++pass) {
        pf::draw_line(5, 5, 600, 300, 7);
        pf::rect_outline(20, 20, 220, 220, 9);
        pf::fill_rect(-5, 400, 50, 500, 12);
        pf::fill_polygon(star, 5, 13);
        pf::draw_ellipse(300, 300, 0, 40, 14, false);
        pf::draw_ellipse(300, 300, 60, 40, 14, false);
        pf::draw_ellipse(500, 100, 30, 30, 15, true);
        pf::draw_arc(100, 300, 50, 0, 360, 3);
    }
    EXPECT_EQ(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
}

TEST_F(Raster, PixelsOffTheFrameReadZeroAndAreDropped) {
    pf::put_pixel(-1, 0, 5);
    pf::put_pixel(640, 0, 5);
    pf::put_pixel(0, 480, 5);
    // In a frame stored row after row, column 640 of row 0 would be column 0 of row 1. Counting
    // the whole frame catches such a wrap.
    EXPECT_EQ(count(5), 0);
    pf::put_pixel(639, 479, 5);
    EXPECT_EQ(pf::get_pixel(639, 479), 5);
    EXPECT_EQ(pf::get_pixel(640, 479), 0);
    EXPECT_EQ(pf::get_pixel(0, -1), 0);
}

TEST_F(Raster, FilledEllipseCoversItsAxes) {
    pf::draw_ellipse(100, 100, 20, 10, 8, true);
    EXPECT_EQ(pf::frame.pixels[100][80], 8);
    EXPECT_EQ(pf::frame.pixels[100][120], 8);
    EXPECT_EQ(pf::frame.pixels[90][100], 8);
    EXPECT_EQ(pf::frame.pixels[110][100], 8);
    EXPECT_EQ(pf::frame.pixels[89][100], 0);
    EXPECT_EQ(pf::frame.pixels[100][121], 0);
    // A corner of the bounding box stays empty: 19 across and 9 up gives 0.9025 + 0.81, well over
    // 1.
    EXPECT_EQ(pf::frame.pixels[91][81], 0);
}
