/*
 * Checks the bridge and radar plots by placing ships and air sections around one flagship and
 * reading the counts, texts and pixels that result. create_sighting_lists collects what the
 * flagship can see into global lists by nation; draw_chart then draws a plot from them, with 0 for
 * the bridge and 1 for the radar, and the click functions act on the plot last drawn. Ships and
 * sections are therefore added before the lists are built. The flagship's report is tested on the
 * same fixture, through the text it prints and the virtual time it takes.
 */
#include "interface/plots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/air_sections.h"
#include "core/game_clock.h"
#include "core/weather.h"
#include "interface/flagship_report.h"
#include "interface/screen_text.h"
#include "interface/view_manager.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

constexpr int SEA = 1000;  // open sea, far from any land

class Plots : public ::testing::Test {
protected:
    Classes c{};
    int us = NONE, flag = NONE, zero = 0, wildcat = 0;

    void SetUp() override {
        reset_world();
        c = add_standard_classes();
        fresh_screen();
        noon(20);  // the eye reaches 40 map units
        // Set on the class, so the flagship has a working radar until a test damages the ship.
        class_[c.carrier].radar = 1;
        us = add_task_force(0, 'P', 20, 20, 30, 30);
        flag = add_ship_at(c.carrier, 0, SEA, SEA, N, us);
        std::snprintf(warship[flag].name, sizeof warship[flag].name, "Enterprise");
        zero = add_air_class("Zero", VF, 1);
        wildcat = add_air_class("Wildcat", VF, 0);
        std::snprintf(navy[0], sizeof navy[0], "US Navy");
        std::snprintf(navy[1], sizeof navy[1], "IJN");
        platform::use_virtual_clock(true);
    }

    // Fills slot s of the section table directly and raises n_sections far enough to cover it.
    // Slots should be filled from 0 upwards, since a gap would count as a section holding whatever
    // the reset left there.
    int airborne(int s, int type, int x, int y, int planes = 3) {
        section[s].aircraft = static_cast<u8>(type);
        section[s].planes = static_cast<u8>(planes);
        section[s].status = 10;
        section[s].x = static_cast<i16>(x);
        section[s].y = static_cast<i16>(y);
        if (s >= n_sections) n_sections = static_cast<i16>(s + 1);
        return s;
    }
};

TEST_F(Plots, AnAircraftSeenOnlyOnRadarIsListedAsAircraftOnTheRadarPlotAlone) {
    airborne(0, zero, SEA + 60, SEA);  // past the eye, inside the radar's 80
    create_sighting_lists(flag);
    EXPECT_EQ(radar_working, 1);
    EXPECT_EQ(total_in_view[1], 0);
    EXPECT_EQ(total_in_sight[1], 1);
    // Planes are counted here, not sections: one list entry stands for three.
    EXPECT_EQ(n_nme_air, 3);
    draw_chart(flag, 1);
    EXPECT_EQ(radar_plot_flag, SHOWN);
    EXPECT_EQ(under_layer, UNDER_RADAR);
    EXPECT_EQ(chart_menu_size[1], 1);
    // Radar gives no type, so the Zero is listed under the general word.
    EXPECT_TRUE(text_shown("Aircraft", 4, 64, 1));
    // At 60 units the section is past the eye's 40 and has no line here; drawing this plot also
    // takes the radar plot's place.
    draw_chart(flag, 0);
    EXPECT_EQ(chart_table_flag, SHOWN);
    EXPECT_EQ(radar_plot_flag, 0);
    EXPECT_EQ(chart_menu_size[1], 0);
}

TEST_F(Plots, WithoutAWorkingRadarOnlyTheEyeCounts) {
    airborne(0, zero, SEA + 60, SEA);
    airborne(1, zero, SEA + 10, SEA, 2);
    // This much damage stops the radar: the section at 60 drops out, and the two planes at 10 are
    // the whole count.
    warship[flag].system_damage = 16;
    create_sighting_lists(flag);
    EXPECT_EQ(radar_working, 0);
    EXPECT_EQ(total_in_sight[1], 1);
    EXPECT_EQ(n_nme_air, 2);
    // Colour 13 on the caption goes with a radar that cannot be used.
    EXPECT_TRUE(text_shown("Radar", 26, 56, 13));
}

TEST_F(Plots, ListsHoldTheirShipsNameFlushRightOnTheLeftAndTheTypeSeenByEye) {
    airborne(0, wildcat, SEA + 5, SEA);
    create_sighting_lists(flag);
    EXPECT_EQ(total_in_view[0], 2);  // the flagship and its own section
    EXPECT_EQ(n_nme_air, 0);
    draw_chart(flag, 0);
    // Names on the left are padded to 16 characters: Enterprise has 10 and gets 6 blanks, Wildcat
    // has 7 and gets 9. Row 4 holds the first entry.
    expect_texts_shown({
        {"      Enterprise", 4, 2, 1},
        {"         Wildcat", 5, 2, 1},
        {"Bridge  Plot", 2, 35, 1},
    });
}

TEST_F(Plots, TheListsStopAtTheirSizeButEveryEnemyPlaneCounts) {
    // The sections spread up to 30 units east and 6 north, so the whole crowd is within the eye's
    // 40 and the list size is the one limit at work.
    for (int s = 0; s < 200; ++s) airborne(s, zero, SEA + 1 + s % 30, SEA + s / 30, 1);
    create_sighting_lists(flag);
    EXPECT_EQ(total_in_sight[1], SIGHT_LIST_SIZE);
    EXPECT_EQ(total_in_view[1], SIGHT_LIST_SIZE);
    EXPECT_EQ(n_nme_air, 200);
    draw_chart(flag, 0);
    EXPECT_EQ(chart_menu_size[1], SHIP_MENU_SLOTS);
}

TEST_F(Plots, TwentyEntriesFillOnePageAndLeaveOneForTheNext) {
    for (int s = 0; s < 20; ++s) airborne(s, zero, SEA + 1 + s, SEA + 3);
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    // Nineteen entries fill the page, and the twentieth turns on the control for the next one.
    EXPECT_EQ(chart_menu_size[1], 19);
    EXPECT_EQ(active_next_page[1], 1);
    EXPECT_TRUE(text_shown("Page ->", 24, 64, 1));
    // Colour 1 marks a paging control that works, colour 13 one that has no page to go to.
    EXPECT_TRUE(text_shown("<- Page", 24, 73, 13));
    // A second argument of 1 asks for the earlier page and 0 for the next; pages count from 0.
    click_on_chart_scan(1, 1);  // no earlier page
    EXPECT_EQ(active_ship_menu[1], 0);
    click_on_chart_scan(1, 0);
    EXPECT_EQ(active_ship_menu[1], 1);
    EXPECT_EQ(chart_menu_size[1], 1);
    EXPECT_EQ(active_next_page[1], 0);
    EXPECT_EQ(active_last_page[1], 1);
    EXPECT_TRUE(text_shown("<- Page", 24, 73, 1));
}

TEST_F(Plots, APointerLineDrawnTwiceIsGone) {
    airborne(0, zero, SEA + 10, SEA + 10);
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    static std::uint8_t before[480][640];
    std::memcpy(before, platform::frame.pixels, sizeof before);
    // The second argument is a bar, and entries start at bar 2: bar 4 means entry 2, which a list
    // of one does not have.
    click_on_chart_ship(1, 4);
    EXPECT_EQ(active_lines[1][2], 0);  // no entry on that row: nothing drawn
    click_on_chart_ship(1, 2);
    EXPECT_EQ(active_lines[1][0], 1);
    EXPECT_NE(std::memcmp(before, platform::frame.pixels, sizeof before), 0);
    // Drawing the line again must put back the pixels it changed, including those of symbols it
    // crosses.
    click_on_chart_ship(1, 2);
    EXPECT_EQ(active_lines[1][0], 0);
    EXPECT_EQ(std::memcmp(before, platform::frame.pixels, sizeof before), 0);
}

TEST_F(Plots, APointerLineToASymbolPastThePlotStaysOffTheCaptions) {
    airborne(0, zero, SEA + 39, SEA + 39);  // seen, but beyond the 35 squares shown
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    static std::uint8_t before[480][640];
    std::memcpy(before, platform::frame.pixels, sizeof before);
    // The symbol would be 39 squares from the centre on both axes, four beyond the last square
    // drawn, so the line has to be cut at the plot's edge.
    click_on_chart_ship(1, 2);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x <= 4 || x >= 636 || y <= 84 || y >= 468) {
                // The loop's y counts from the bottom and the frame's rows from the top. The first
                // changed pixel ends the test, which avoids thousands of repeated failures.
                ASSERT_EQ(platform::frame.pixels[479 - y][x], before[479 - y][x]) << x << "," << y;
            }
}

TEST_F(Plots, AClickNearTwoSymbolsPicksTheFirstNationThenTheEarlierEntry) {
    // The flagship is entry 0 of nation 0, which makes the destroyer entry 1 there and the cruiser
    // entry 0 of nation 1.
    const int enemy = add_ship_at(c.cruiser, 1, SEA + 1, SEA + 6, N);
    const int own = add_ship_at(c.destroyer, 0, SEA - 1, SEA + 6, N);
    (void)enemy;
    (void)own;
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    // Midway between the two: the same distance from both.
    const int x = (ship_centre_x[0][1] + ship_centre_x[1][0]) / 2, y = ship_centre_y[0][1];
    // With equal distances the tie goes to nation 0, so the destroyer gets the line; the same
    // click again takes it away.
    click_on_chart(x, y);
    EXPECT_EQ(active_lines[0][1], 1);
    EXPECT_EQ(active_lines[1][0], 0);
    click_on_chart(x, y);
    EXPECT_EQ(active_lines[0][1], 0);
    click_on_chart(CHART_CENTRE_X + 150, CHART_CENTRE_Y + 150);  // nothing near
    EXPECT_EQ(active_lines[0][0] + active_lines[0][1] + active_lines[1][0], 0);
}

TEST_F(Plots, NearTheEdgeTheBridgePlotDrawsTheMapsEdge) {
    // Ten units from the western edge, the plot's 35 squares to the left reach well past the map.
    // Map x -1 is 11 squares, or 55 pixels, left of the centre.
    warship[flag].x = 10;
    warship[flag].y = SEA;
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    // The squares at map x -1 carry the edge: piece 0 at offset 1 of the square.
    const int px = (-1 - 10) * 5 + CHART_CENTRE_X + 1;
    EXPECT_EQ(pixel_at(px, CHART_CENTRE_Y + 2), 5);
}

TEST_F(Plots, AShipThatDidNotMoveHasNoWakeAndAWakeOffTheMapIsNotRead) {
    const int other = add_ship_at(c.cruiser, 0, SEA + 10, SEA, E);
    warship[other].last_points = 0;
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    // The cruiser heads east from 10 squares out, so its wake would fill the square to the west:
    // 50 - 5 = 45 pixels from the centre, plus 2 to land inside it.
    const int wx = 10 * 5 + CHART_CENTRE_X - 5 + 2;  // the square behind it
    EXPECT_NE(pixel_at(wx, CHART_CENTRE_Y + 2), 5);
    warship[other].last_points = 20;
    draw_chart(flag, 0);
    EXPECT_EQ(pixel_at(wx, CHART_CENTRE_Y + 2), 5);
    // At the map's western edge, heading east, the wake runs off the map.
    warship[flag].x = 0;
    warship[other].x = 0;
    warship[other].y = SEA + 3;
    // The wake's square would be at map x -1. No expectation follows, because the point is that
    // the drawing returns without using it.
    draw_chart(flag, 0);
}

TEST_F(Plots, SectorLinesAndTheirNames) {
    char text[20];
    name_ns(26, text);
    EXPECT_STREQ(text, "North 0");
    name_ns(25, text);
    EXPECT_STREQ(text, "South 1");
    name_ew(26, text);
    EXPECT_STREQ(text, "West 0");
    name_ew(27, text);
    EXPECT_STREQ(text, "East 1");
    int sx = 0, sy = 0;
    // Sectors are 40 units wide: 1079 / 40 gives 26 and 1080 / 40 gives 27.
    get_sector(1079, 1080, sx, sy);
    EXPECT_EQ(sx, 26);
    EXPECT_EQ(sy, 27);
    // The flagship stands on a sector's western edge (1000 = 25 x 40).
    create_sighting_lists(flag);
    draw_chart(flag, 0);
    EXPECT_EQ(pixel_at(CHART_CENTRE_X, CHART_CENTRE_Y + 100), 13);
    // One square further east, 5 pixels, there is no line.
    EXPECT_NE(pixel_at(CHART_CENTRE_X + 5, CHART_CENTRE_Y + 100), 13);
}

// A sector line just inside the plot's right edge: its name is moved left
// to end inside the square, however wide the font's letters are.
TEST_F(Plots, ASectorNameNearTheRightEdgeEndsInsideThePlot) {
    const struct {
        int radar, view;
    } plots[] = {{0, 35}, {1, 87}};
    for (const auto& p : plots) {
        SCOPED_TRACE(p.radar);
        // Clears the first plot away, so that its name cannot be counted for the second.
        fresh_screen();
        // The line of map column 1000 ("West 1") two squares from the edge.
        warship[flag].x = static_cast<i16>(1000 - (p.view - 2));
        draw_chart(flag, p.radar);
        ASSERT_EQ(total_view, p.view);
        // The plot is 2 x 35 + 1 = 71 squares wide on the bridge and 175 on the radar, with the
        // flagship in the middle one.
        const int right = chart_base_x + (2 * total_view + 1) * csq_size;
        int inside = 0, outside = 0;
        for (int y = chart_base_y + 1; y <= chart_base_y + 21; ++y)
            for (int x = right - 60; x < right + 60; ++x) {
                if (pixel_at(x, y) != 4) continue;
                (x < right ? inside : outside) += 1;
            }
        // Without this check the next would also pass if no name were drawn at all.
        EXPECT_GT(inside, 0) << "the name is written";
        EXPECT_EQ(outside, 0) << "the name runs past the plot's edge";
    }
}

// The flagship's report.
class FlagshipReport : public Plots {
protected:
    // Returns the printed report as one line, with line breaks turned into blanks so that a
    // sentence can be found wherever it was wrapped. took receives the milliseconds that passed on
    // the virtual clock, which shows the pauses.
    std::string report(int alarm, std::uint32_t& took) {
        const std::uint32_t t0 = platform::clock_ms();
        platform::options.headless = true;
        testing::internal::CaptureStdout();
        report_flagship_details(flag, alarm);
        std::string out = testing::internal::GetCapturedStdout();
        platform::options.headless = false;
        took = platform::clock_ms() - t0;
        std::string text;
        for (char ch : out) text += ch == '\n' ? ' ' : ch;
        return text;
    }
};

TEST_F(FlagshipReport, EnemyPlanesRaiseTheAlarmByTheirNumber) {
    // Five planes are the least that give the raid warning and its two-second pause; four are
    // merely detected. The count is set directly, with no sighting lists built.
    const struct { int planes; const char* warning; std::uint32_t pause; } cases[] = {
        {5, "AIR RAID WARNING.", 2000}, {4, "Enemy aircraft detected.", 0}, {1, "Enemy aircraft detected.", 0}};
    for (const auto& k : cases) {
        n_nme_air = static_cast<u16>(k.planes);
        std::uint32_t took = 0;
        const std::string text = report(1, took);
        EXPECT_NE(text.find(k.warning), std::string::npos) << text;
        EXPECT_GE(took, k.pause) << k.planes;
        EXPECT_LT(took, k.pause + 1000) << k.planes;
        report(0, took);
        EXPECT_LT(took, 1000u) << "no alarm with the Bridge Plot";
    }
}

TEST_F(FlagshipReport, TheReportGivesCourseSpeedAndWhatWaitsOnDeck) {
    n_nme_air = 0;
    warship[flag].last_points = 20;
    tf[us].knots = 15;
    warship[flag].take_off_count = 1;
    warship[flag].landing_count = 2;
    std::uint32_t took = 0;
    std::string text = report(1, took);
    // The ship's own speed comes from last_points (20) and the fleet's from the task force (15),
    // so different numbers show that the two are not mixed up.
    EXPECT_NE(text.find("Flagship Enterprise heading North at 20 knots. Fleet speed is 15 knots."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("1 section is waiting to take off."), std::string::npos) << text;
    EXPECT_NE(text.find("2 sections are waiting to land."), std::string::npos) << text;
    warship[flag].last_points = 0;
    warship[flag].take_off_count = 0;
    text = report(1, took);
    EXPECT_NE(text.find("but not moving."), std::string::npos) << text;
    // A count of zero drops the whole sentence instead of reporting 0 sections.
    EXPECT_EQ(text.find("take off"), std::string::npos) << text;
}

TEST_F(FlagshipReport, ACrippledFlagshipIsReportedOnlyWithoutEnemyPlanes) {
    warship[flag].status = SINKING;
    n_nme_air = 0;
    std::uint32_t took = 0;
    EXPECT_NE(report(1, took).find("Enterprise is crippled, advise ABANDONING SHIP."), std::string::npos);
    // The ship is still sinking, but enemy planes take precedence and the advice to abandon it is
    // left out.
    n_nme_air = 2;
    const std::string text = report(1, took);
    EXPECT_EQ(text.find("crippled"), std::string::npos) << text;
    EXPECT_NE(text.find("Enemy aircraft detected."), std::string::npos) << text;
}

}  // namespace
