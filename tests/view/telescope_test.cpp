// The telescope: a click on a ship gives the lookout's words on what stands
// on its square, and the view comes back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/records.h"
#include "support/combat.h"
#include "support/world.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/telescope.h"

using namespace tarvik;

namespace {

class Telescope : public ::testing::Test {
protected:
    int sinking = NONE, steaming = NONE;
    int click_x = 320, click_y = 0;

    void SetUp() override {
        test::reset_combat_world();
        test::seed_dice(1);  // the look view's stars, clouds and sea
        init_perspective();
        const test::Classes c = test::add_standard_classes();
        // The square lists the ship placed last first.
        steaming = test::add_ship_at(c.destroyer, 1, 500, 502, test::N);
        sinking = test::add_ship_at(c.destroyer, 1, 500, 502, test::E);
        warship[sinking].status = SINKING;
        take_a_look(500, 500, test::N, 1);
        // The sinking ship as the view drew it, two rows ahead.
        click_y = (square_depth[2] + square_depth[3]) / 2;
        const int xs[4] = {300, 300, 340, 340}, ys[4] = {click_y - 2, click_y + 2, click_y + 2, click_y - 2};
        n_broadsides = 0;
        fill_warship_info(sinking, 330, click_y, 310, click_y, xs, ys, 320, click_y);
    }
};

TEST_F(Telescope, TheLookoutNamesTheShipsOnTheSquareAndTheRange) {
    test::press(" ");
    const std::string out = test::joined(test::shown([&] { telescope_view(click_x, click_y, 2); }));
    EXPECT_NE(out.find("It looks like"), std::string::npos) << out;
    const std::string a = warship[sinking].name, b = warship[steaming].name;
    EXPECT_NE(out.find(a + " is sinking and " + b + " heading North. The range is 2000 yards."),
              std::string::npos)
        << out;
    // The normal view is back, from where it was.
    EXPECT_EQ(look_x, 500);
    EXPECT_EQ(look_y, 500);
    EXPECT_EQ(look_dir, test::N);
}

TEST_F(Telescope, AClickAboveTheHorizonOrAwayFromShipsShowsNothing) {
    const struct {
        int x, y;
    } clicks[] = {{320, horizon_line + 10}, {320, square_depth[1] - 1}, {100, click_y}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.y);
        const std::string out = test::shown([&] { telescope_view(c.x, c.y, 1); });
        EXPECT_EQ(out.find("It looks like"), std::string::npos) << out;
    }
}

}  // namespace
