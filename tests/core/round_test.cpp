#include <gtest/gtest.h>

#include "core/game.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "interface/view_manager.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/raster.h"
#include "support/script.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

struct RoundTest : testing::Test {
    World w;
    int us_flag = 0, us_second = 0, jp_flag = 0;
    void SetUp() override {
        platform::use_virtual_clock(true);  // the Bridge Plot's pause costs nothing
        reset_world();
        w = build_world();
        viewpoint = NONE;
        us_flag = tf[w.us_tf].ships[0];
        us_second = tf[w.us_tf].ships[1];
        jp_flag = tf[w.jp_tf].ships[0];
        tf[w.us_tf].sx = tf[w.us_tf].sy = 40;
        tf[w.jp_tf].sx = tf[w.jp_tf].sy = 10;
    }
};

}  // namespace

TEST_F(RoundTest, AHumanFlagshipActsOnItsStandingOrderInEveryRound) {
    force_place(us_flag, 1620, 1620, 0);
    human[0] = static_cast<u16>(us_flag);
    human_cycle[0] = 12;  // the player's turn only every other round
    warship[us_flag].order = SHIP_EVADE_TORPEDOES;
    // Each turn: the bridge report acknowledged, the Signal Book opened, Finish.
    ScriptedInput input;
    seed_dice(1);  // the view from the bridge rolls its clouds and flecks
    for (int turn = 0; turn < 5; ++turn) input.key("Space").click(100, 409).click(180, 376);
    input.start();
    for (clock_mins = 0; clock_mins < 60; clock_mins += 6) {
        warship[us_flag].action = 0;
        plan_the_action();
        EXPECT_EQ(warship[us_flag].action, SHIP_EVADE_TORPEDOES) << "minute " << clock_mins;
    }
    EXPECT_TRUE(input.used_up());
}

// "Task force steer course W" to the player's own force, sent at his last
// turn: no admiral takes the request, so the flagship steers it itself.
TEST_F(RoundTest, APlayersCourseRequestToHisOwnForceTurnsItInTheNextPlanning) {
    force_place(us_flag, 1620, 1620, 0);
    human[0] = static_cast<u16>(us_flag);
    human_cycle[0] = 12;
    clock_mins = 6;  // no turn this round
    warship[us_flag].order = SHIP_STEER_HEADING;
    tf[w.us_tf].heading = 6;
    init_signals();
    const int s = get_signal();
    default_signal(us_flag, s);
    cs[s].code = SIGNAL_STEER_COURSE;
    cs[s].direction = 0;
    cs[s].state = SIGNAL_WAITING;
    plan_the_action();
    EXPECT_EQ(warship[us_flag].action, SHIP_STEER_HEADING);
    EXPECT_EQ(tf[w.us_tf].heading, 0);
    EXPECT_EQ(tf[w.us_tf].request, NONE);
}

TEST_F(RoundTest, ShipsOffTheMapOrWithoutCrewAreSkipped) {
    force_place(us_flag, 1620, 1620, 0);
    human[0] = static_cast<u16>(us_flag);
    warship[us_flag].order = SHIP_EVADE_TORPEDOES;
    warship[us_flag].crew[0] = 0;
    plan_the_action();
    EXPECT_EQ(warship[us_flag].action, 0);
}

TEST_F(RoundTest, TheLookShipIsTheFirstHumanFlagshipOnTheMapThenTheViewpoint) {
    seed_dice(1);  // the view drawn from it: stars, clouds and the sea's texture
    force_place(us_flag, 1620, 1620, 0);
    force_place(jp_flag, 420, 420, 4);
    struct Case {
        u16 h0, h1;
        i16 view;
        int expected;
    };
    const int off = us_second;  // a ship that stays off the map
    const Case cases[] = {
        {static_cast<u16>(us_flag), static_cast<u16>(jp_flag), NONE, us_flag},
        {NONE, static_cast<u16>(jp_flag), NONE, jp_flag},
        {static_cast<u16>(off), static_cast<u16>(jp_flag), NONE, jp_flag},
        {NONE, NONE, static_cast<i16>(jp_flag), jp_flag},
        // no one set, or only ships off the map: the first force from entry 1 on
        {NONE, NONE, NONE, us_flag},
        {NONE, NONE, static_cast<i16>(off), us_flag},
    };
    ASSERT_LT(w.us_tf, w.jp_tf);  // the American force is the first one after the island's
    for (const Case& c : cases) {
        human[0] = c.h0;
        human[1] = c.h1;
        viewpoint = c.view;
        look_ship = NONE;
        watch_the_action();
        EXPECT_EQ(look_ship, c.expected) << c.h0 << " " << c.h1 << " " << c.view;
    }
}

// A restored battle opens on the watched bridge, not on the blank screen the
// restore left; the viewpoint's half-hourly plot waits for the round.
TEST_F(RoundTest, ARestoredBattleOpensOnTheWatchedBridgeWithoutThePlot) {
    seed_dice(1);  // the view rolls its stars, clouds and flecks
    force_place(jp_flag, 420, 420, 4);
    viewpoint = static_cast<i16>(jp_flag);
    clock_mins = 30;
    platform::clear_frame(0);
    const i16 kept_layer = under_layer, kept_chart = chart_table_flag;
    chart_table_flag = 0;
    look_ship = NONE;
    look_after_restore();
    EXPECT_EQ(look_ship, jp_flag);
    EXPECT_EQ(under_layer, UNDER_LOOK);
    EXPECT_EQ(chart_table_flag, 0);
    EXPECT_NE(platform::get_pixel(320, 20), 0);  // the sky is drawn
    under_layer = kept_layer;
    chart_table_flag = kept_chart;
}

TEST_F(RoundTest, WithNoForceOnTheMapNothingIsWatchedNotEvenTheIsland) {
    // The island's force 0 stands on the map but is never the fallback.
    force_place(w.airbase, 1045, 1047, 0);
    look_ship = 77;
    watch_the_action();
    EXPECT_EQ(look_ship, 77);
}
