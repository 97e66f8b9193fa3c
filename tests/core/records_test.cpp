#include <gtest/gtest.h>

#include "core/records.h"

using namespace tarvik;

// Rules rely on the zero of a fresh table and on the "none" defaults.
TEST(Records, FreshTablesStartZeroedWithNoHumanSide) {
    for (const auto& t : tf) EXPECT_EQ(t.n_ships, 0);
    EXPECT_EQ(human[0], NONE);
    EXPECT_EQ(human[1], NONE);
    EXPECT_EQ(human_cycle[0], 6);
    EXPECT_EQ(viewpoint, NONE);
}
