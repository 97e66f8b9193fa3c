#include <gtest/gtest.h>

#include <cstring>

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
    void TearDown() override { pf::set_write_mode(pf::WriteMode::replace); }
    static int count(int colour) {
        int n = 0;
        for (auto& row : pf::frame.pixels)
            for (auto p : row) n += p == colour;
        return n;
    }
};

}  // namespace

TEST_F(Raster, LinesReachBothEndsAndClipAtEveryEdge) {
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
    pf::draw_line(0, 479, 639, 0, 5);
    EXPECT_EQ(pf::frame.pixels[479][0], 5);
    EXPECT_EQ(pf::frame.pixels[0][639], 5);
}

TEST_F(Raster, LinePatternIsReadFromTheTopBitAndStartsAfresh) {
    pf::draw_line(0, 0, 15, 0, 5, 0xCCCC);
    pf::draw_line(0, 1, 3, 1, 5, 0xCCCC);
    const int row0[16] = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pf::frame.pixels[0][x] == 5, row0[x] == 1) << x;
    EXPECT_EQ(pf::frame.pixels[1][0], 5);
    EXPECT_EQ(pf::frame.pixels[1][2], 0);
}

TEST_F(Raster, RectanglesNormaliseTheirCornersAndClip) {
    pf::fill_rect(5, 5, -10, -10, 3);
    EXPECT_EQ(count(3), 36);
    pf::clear_frame(0);
    pf::fill_rect(630, 470, 700, 500, 3);
    EXPECT_EQ(count(3), 100);
    pf::clear_frame(0);
    pf::rect_outline(10, 10, 14, 13, 3);
    EXPECT_EQ(count(3), 14);
    EXPECT_EQ(pf::frame.pixels[11][11], 0);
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
    pf::fill_polygon(notch, 5, 4);
    EXPECT_EQ(pf::frame.pixels[15][30], 4);
    EXPECT_EQ(pf::frame.pixels[45][30], 0);
    EXPECT_EQ(pf::frame.pixels[50][10], 4);
    EXPECT_EQ(pf::frame.pixels[10][50], 4);
}

TEST_F(Raster, FloodFillDoesNotLeakThroughADiagonalLine) {
    pf::draw_line(0, 0, 479, 479, 2);
    pf::flood_fill(400, 100, 6, 2);
    EXPECT_EQ(pf::frame.pixels[100][400], 6);
    EXPECT_EQ(pf::frame.pixels[400][100], 0);
    EXPECT_EQ(pf::frame.pixels[479][0], 0);
    EXPECT_EQ(pf::frame.pixels[0][639], 6);
    // A closed outline holds the fill in; pixels of other colours inside are painted over.
    pf::clear_frame(0);
    pf::draw_ellipse(100, 100, 30, 20, 2, false);
    pf::put_pixel(100, 100, 9);
    pf::flood_fill(100, 100, 6, 2);
    EXPECT_EQ(pf::frame.pixels[100][100], 6);
    EXPECT_EQ(pf::frame.pixels[100][140], 0);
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
    EXPECT_EQ(pf::frame.pixels[91][81], 0);
}
