/*
 * Builds land files as text, reads them with read_land and asks for the terrain of single squares.
 * A map square belongs to a sector of 40 by 40 squares, and the sector leads to its block and then
 * to a code in one table shared by all blocks. A square reads as sea, 0, when its sector has no
 * block, it lies outside the block, the block cannot be found or its code did not fit. The last
 * test covers the separate row chains reset by init_sea.
 */
#include "core/land.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/squares.h"
#include "support/data_errors.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// A block of len_x x len_y codes, numbered 1, 2, 3 ... column by column.
std::string block(int sx, int sy, const char* name, int bx, int by, int lx, int ly) {
    std::string t = "sector " + std::to_string(sx) + " " + std::to_string(sy) + " " + name +
                    " base " + std::to_string(bx) + " " + std::to_string(by) + " size " +
                    std::to_string(lx) + " " + std::to_string(ly) + "\n";
    // Codes restart at 1 after 250, so the last of 39 x 39 = 1521 codes is 21.
    for (int i = 0; i < lx * ly; ++i) t += " " + std::to_string((i % 250) + 1);
    return t + "\n";
}

// The recorder is a member, so each test gets a new one before its first read.
class Land : public testing::Test {
protected:
    DataErrorRecorder rec;
};

TEST_F(Land, CodesAreStoredColumnByColumn) {
    test::read_text(read_land, "num land blocks 2\n" + block(20, 5, "Reef", 0, 0, 2, 2) +
                   block(26, 26, "Tarvik", 10, 12, 3, 4));
    EXPECT_TRUE(rec.errors().empty());
    EXPECT_STREQ(land_block[1].name, "Tarvik");
    // The 2 x 2 Reef block takes codes 0 to 3 of the shared table.
    EXPECT_EQ(land_block[1].first_code, 4);
    // Column i, row j of the block is code i * len_y + j + 1.
    int x0 = 26 * 40 + 10, y0 = 26 * 40 + 12;
    EXPECT_EQ(get_terrain(x0, y0), 1);
    EXPECT_EQ(get_terrain(x0, y0 + 3), 4);
    EXPECT_EQ(get_terrain(x0 + 1, y0), 5);
    EXPECT_EQ(get_terrain(x0 + 2, y0 + 3), 12);
    // Inside the land sector but outside the block: sea.
    EXPECT_EQ(get_terrain(x0 - 1, y0), 0);
    EXPECT_EQ(get_terrain(x0 + 3, y0), 0);
    EXPECT_EQ(get_terrain(x0, y0 + 4), 0);
    EXPECT_EQ(get_terrain(x0, y0 - 1), 0);
    EXPECT_EQ(get_terrain(20 * 40 + 1, 5 * 40 + 1), 4);
    EXPECT_EQ(get_terrain(100, 100), 0);
}

TEST_F(Land, SectorBitsAndBlockSearch) {
    test::read_text(read_land, "2\n" + block(3, 9, "West", 0, 0, 0, 5) + block(52, 52, "Corner", 0, 0, 1, 1));
    // Eight sectors share a byte, highest bit first: 52 is 6 * 8 + 4, and 128 >> 4 is 8.
    EXPECT_EQ(land_bits[6 * 53 + 52], 8);
    EXPECT_EQ(land_sector(52, 52), 1);
    // A block of no length has no land squares, but its sector is marked.
    EXPECT_EQ(land_sector(3, 9), 1);
    EXPECT_EQ(get_terrain(3 * 40, 9 * 40), 0);
    EXPECT_EQ(find_land_block(3, 9), 0);
    EXPECT_EQ(find_land_block(52, 52), 1);
    EXPECT_EQ(find_land_block(10, 10), NONE);
    // Sectors run from 0 to 52, and a number outside that range is answered as no land.
    EXPECT_EQ(land_sector(53, 0), 0);
    EXPECT_EQ(land_sector(-1, 0), 0);
}

TEST_F(Land, UnsortedBlockIsNotFoundAndReadsAsSea) {
    // Blocks must come in ascending sector order for the search; here sector 30 precedes 10. The
    // sector bit is set regardless of order.
    test::read_text(read_land, "2\n" + block(30, 1, "East", 0, 0, 2, 2) + block(10, 1, "West", 0, 0, 2, 2));
    EXPECT_EQ(land_sector(10, 1), 1);
    EXPECT_EQ(find_land_block(10, 1), NONE);
    EXPECT_EQ(get_terrain(400, 40), 0);
}

TEST_F(Land, OverflowToldOnceAndCodesBeyondAreSea) {
    std::string text = "9\n";
    for (int b = 0; b < 9; ++b) text += block(b * 5, 3, "Big", 0, 0, 39, 39);
    test::read_text(read_land, text);
    // Eight of the nine blocks do not fit completely, yet the error comes once.
    EXPECT_EQ(rec.codes(), std::vector<int>{51});
    // The second block starts at 1521: its first 79 codes fit (columns 0
    // and 1, and row 0 of column 2), the rest not.
    EXPECT_EQ(land_block[1].first_code, 1521);
    EXPECT_EQ(land_code[MAX_LAND_CODES - 1], 79);
    EXPECT_EQ(get_terrain(5 * 40 + 2, 3 * 40), 79);
    EXPECT_EQ(get_terrain(5 * 40 + 2, 3 * 40 + 1), 0);
    EXPECT_EQ(get_terrain(5 * 40 + 3, 3 * 40 + 3), 0);
    EXPECT_EQ(get_terrain(40 * 40 + 3, 3 * 40 + 3), 0);
}

TEST_F(Land, ExactlyFullTableRaisesNothing) {
    // 1521 + 39 + 40 codes: exactly 1600.
    const std::string head = "3\n" + block(1, 1, "A", 0, 0, 39, 39) + block(2, 1, "B", 0, 0, 1, 39);
    test::read_text(read_land, head + block(3, 1, "C", 0, 0, 2, 20));
    EXPECT_TRUE(rec.errors().empty());
    EXPECT_EQ(get_terrain(3 * 40 + 1, 40 + 19), 40);
    rec.clear();
    // One more row in two columns makes 1602 codes, two too many.
    test::read_text(read_land, head + block(3, 1, "C", 0, 0, 2, 21));
    EXPECT_EQ(rec.codes(), std::vector<int>{51});
}

TEST_F(Land, TruncatedFileEndsOnce) {
    test::read_text(read_land, "3\n" + block(26, 26, "Tarvik", 0, 0, 2, 2) + "sector 27 4 Half base 0 0 size 5 5 1 2");
    // The second block has 2 of its 25 codes and the third is absent, but the end of the file is
    // reported once.
    EXPECT_EQ(rec.codes(), std::vector<int>{3});
    EXPECT_EQ(land_sector(26, 26), 1);
    EXPECT_EQ(land_block[2].sx, 0);  // nothing past the end
    // The unread third entry has sector numbers 0, which must not mark sector 0, 0 as land.
    EXPECT_EQ(land_sector(0, 0), 0);
}

TEST(Sea, EmptyRowChains) {
    // Rows 7 and 2119 get other values first, so the test proves that init_sea overwrites them.
    // Row 2119 is the last, 53 * 40 - 1.
    y_ships[7] = 3;
    y_planes[2119] = 0;
    init_sea();
    for (int y : {0, 7, 2119}) {
        EXPECT_EQ(y_ships[y], NONE);
        EXPECT_EQ(y_lifeboats[y], NONE);
        EXPECT_EQ(y_planes[y], NONE);
    }
}

}  // namespace
