// Air movement: the row chains of the sections on the map.
#include "combat/air_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/air_sections.h"
#include "core/squares.h"
#include "support/world.h"

using namespace tarvik;

namespace {

class SectionRows : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        for (u8& head : y_planes) head = NONE;
    }
    void TearDown() override { test::reset_world(); }
    static std::vector<int> row(int y) {
        std::vector<int> v;
        for (int s = y_planes[y]; s != NONE; s = section[s].next_in_row) v.push_back(s);
        return v;
    }
};

TEST_F(SectionRows, RemovingKeepsTheRestOfTheRowAndIgnoresASectionOnNoRow) {
    place_section(0, 5, 7, 2, 120);
    place_section(1, 9, 7, 2, 120);
    place_section(2, 3, 7, 2, 120);
    EXPECT_EQ(row(7), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(section[1].height, 120);
    remove_section(1);
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));
    remove_section(1);  // no longer there
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));

    section[3].y = -1;  // never placed
    section[3].next_in_row = NONE;
    remove_section(3);
    section[4].x = 5;
    section[4].y = 8;  // a square, but not linked
    remove_section(4);
    EXPECT_EQ(row(7), (std::vector<int>{2, 0}));
    EXPECT_EQ(y_planes[8], NONE);
}

}  // namespace
