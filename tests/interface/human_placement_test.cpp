/*
 * Drives place_human_force with scripted clicks and keys, then checks where the task force ends up
 * and what the dialogue printed. A dialogue test queues all its input first; place() then starts
 * the script, runs the dialogue to its end and returns the captured standard output. The force is
 * set up with an entry box from 10,10 to 12,12, and clicks are aimed by asking the map for the
 * plotted centre of a sector. Two further tests call free_sea_in_box and draw_entry_box directly,
 * without any script.
 */
#include "interface/human_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "core/land.h"
#include "interface/screen_text.h"
#include "interface/tactical_map.h"
#include "interface/view_manager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/options.h"
#include "support/carrier_force.h"
#include "support/script.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;
namespace pf = tarvik::platform;

namespace {

class HumanPlacement : public CarrierForce {
protected:
    void SetUp() override {
        start('H', 10, 10, 12, 12);
        pf::clear_input();
        pf::set_mouse_present(true);
        pf::use_virtual_clock(true);
        human[0] = static_cast<u16>(flag);
        tactical_sx = tactical_sy = 0;
    }
    ScriptedInput input;

    // A press on a sector of the map, as the player makes it.
    void click_sector(int sx, int sy) {
        int x = 0, y = 0;
        get_plot_centre(sx, sy, x, y);
        input.click_up(x, y);
    }
    void click(int x, int y) { input.click(x, y); }
    void key(char k) { input.key(std::string(1, k)); }
    std::string place() {
        input.start();
        pf::options.headless = true;
        testing::internal::CaptureStdout();
        place_human_force(us, flag);
        std::string out = testing::internal::GetCapturedStdout();
        pf::options.headless = false;
        // Input left over would mean the dialogue took a sector earlier than the test meant it to.
        EXPECT_TRUE(input.used_up());
        input.stop();
        return out;
    }
};

TEST_F(HumanPlacement, APressOutsideTheBoxOrTheMapAsksAgainAndYesTakesTheSector) {
    click_sector(30, 30);   // outside the box
    click(600, 300);  // off the map: the sector chosen before stays
    click_sector(11, 12);
    key('Y');
    const std::string out = place();
    EXPECT_EQ(tf[us].sx, 11);
    EXPECT_EQ(tf[us].sy, 12);
    EXPECT_NE(out.find("position the task force based around"), std::string::npos) << out;
    EXPECT_NE(out.find("Are you satisfied with this sector (Y/N):"), std::string::npos) << out;
    EXPECT_EQ(tactical_map_flag, SHOWN);
}

// Four presses: 10,10 is land, 12,12 holds the other force, 11,11 is free but declined with N, and
// 11,10 is accepted with Y.
TEST_F(HumanPlacement, LandAndAnOccupiedSectorAreRefusedAndNoKeepsAsking) {
    set_land_sector(10, 10);
    const int other = add_task_force(0, 'P', 10, 10, 12, 12);
    tf[other].sx = 12;
    tf[other].sy = 12;
    add_ship(c.destroyer, 0, other, CTF);
    click_sector(10, 10);
    click_sector(12, 12);
    click_sector(11, 11);
    key('N');
    click_sector(11, 10);
    key('Y');
    const std::string out = place();
    EXPECT_NE(out.find("Place away from land"), std::string::npos) << out;
    EXPECT_NE(out.find("Sector occupied"), std::string::npos) << out;
    EXPECT_EQ(tf[us].sx, 11);
    EXPECT_EQ(tf[us].sy, 10);
}

TEST_F(HumanPlacement, ABoxWithoutAFreeSeaSectorIsKnownBeforeTheDialogue) {
    EXPECT_EQ(free_sea_in_box(us), 1);
    // Eight of the box's nine sectors become land. The ninth, 12,12, still counts as free until
    // the other force is put there.
    for (int sx = 10; sx <= 12; ++sx)
        for (int sy = 10; sy <= 12; ++sy)
            if (sx != 12 || sy != 12) set_land_sector(sx, sy);
    EXPECT_EQ(free_sea_in_box(us), 1);
    const int other = add_task_force(1, 'P', 12, 12, 12, 12);
    tf[other].sx = tf[other].sy = 12;
    add_ship(c.destroyer, 1, other, CTF);
    EXPECT_EQ(free_sea_in_box(us), 0);
}

TEST_F(HumanPlacement, TheEntryBoxDrawnTwiceIsGone) {
    draw_plot(flag);
    static std::uint8_t before[480][640];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    draw_entry_box(us);
    // Without this check, a draw_entry_box that drew nothing would pass the comparison below.
    EXPECT_NE(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
    draw_entry_box(us);
    EXPECT_EQ(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
}

}  // namespace
