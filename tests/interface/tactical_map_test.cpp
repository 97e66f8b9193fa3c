/*
 * Tests the tactical map: how sectors are named, how the sector reports a task force holds are
 * paged, shown and discarded, and what is drawn on the plot. A test usually links reports into the
 * force's list with report(), draws the map with draw_plot, then clicks on a sector or calls
 * display_srep. Results are read back from the screen, as text at a row, column and colour or as
 * single pixels, and from the report list itself. The clock stands at 10.12 on June 4, which the
 * report times and the brightness of symbols depend on.
 */
#include "interface/tactical_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/air_sections.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "interface/screen_text.h"
#include "interface/view_manager.h"
#include "platform/framebuffer.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/carrier_force.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Adds to the carrier force a named flagship, a fixed clock and helpers for making and counting
// reports.
class TacticalMap : public CarrierForce {
protected:
    void SetUp() override {
        start('P', 20, 20, 30, 30);
        init_signals();
        // The name appears on report pages, and its first four letters open the call signs of the
        // ship's air sections.
        std::snprintf(warship[flag].name, sizeof warship[flag].name, "Enterprise");
        warship[flag].task_force = static_cast<u8>(us);
        b_month = 6;
        b_day = 4;
        clock_hours = 10;
        clock_mins = 12;
    }

    // A held report of enemy ships in a sector, made at the given time.
    int report(int sx, int sy, int hour, int minute, int from_type = SREP_SHIP, int from = 0) {
        // Time and kind are overwritten after the report is made, so a test chooses them freely.
        // No ships are entered as seen, which is why a plain report reads "No enemy in sight".
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        const int r = init_sector_report(from_type, from, sx, sy, SREP_SHIP, flag);
        EXPECT_NE(r, NONE);
        srep[r].hour = static_cast<u8>(hour);
        srep[r].minute = static_cast<u8>(minute);
        srep[r].kind = SREP_ENEMY_SHIPS;
        set_srep_active(r, SREP_HELD);
        add_report_to_list(us, r);
        return r;
    }
    static void centre(int sx, int sy, int& x, int& y) { get_plot_centre(sx, sy, x, y); }
    // Follows the chain from the task force's first report through next until NONE.
    int held() const {
        int n = 0;
        for (int r = tf[us].srep_list; r != NONE; r = srep[r].next) ++n;
        return n;
    }
};

TEST_F(TacticalMap, SectorsAreNamedFromTheIslandsRowAndColumn) {
    // Sector 26, 26 is the origin: sy - 26 counts north and sx - 26 counts east, so 27, 30 is
    // North 4 East 1. A difference of zero reads as North and as West.
    const struct { int sx, sy; const char* name; } cases[] = {
        {27, 30, "North 4 East 1"}, {26, 26, "North 0 West 0"}, {26, 25, "South 1 West 0"},
        {52, 0, "South 26 East 26"}, {0, 52, "North 26 West 26"}, {10, 20, "South 6 West 16"}};
    for (const auto& k : cases) {
        char text[20];
        name_sector(k.sx, k.sy, text);
        EXPECT_STREQ(text, k.name) << k.sx << "," << k.sy;
    }
}

TEST_F(TacticalMap, ASectorWithLandIsNamedByItsBlock) {
    // The block lies in the sector that would otherwise be called North 0 West 0, so the name must
    // come from the land.
    add_land_block(26, 26, 1044, 1044, 8, 8);
    std::snprintf(land_block[0].name, sizeof land_block[0].name, "Midway");
    char text[20];
    name_sector(26, 26, text);
    EXPECT_STREQ(text, "Midway");
}

TEST_F(TacticalMap, AClickNamesTheSectorAndRecordsItWhenAsked) {
    draw_plot(flag);
    EXPECT_EQ(tactical_map_flag, SHOWN);
    EXPECT_EQ(under_layer, UNDER_MAP);
    int x = 0, y = 0;
    centre(27, 30, x, y);
    // Cleared first, so that the click with 0 can be seen to name the sector without recording it.
    tactical_sx = tactical_sy = 0;
    click_on_plot(x, y, 0, NONE);
    EXPECT_TRUE(text_shown("North 4 East 1", 4, 59, 4));
    EXPECT_EQ(tactical_sx, 0);
    click_on_plot(x, y, 1, NONE);
    EXPECT_EQ(tactical_sx, 27);
    EXPECT_EQ(tactical_sy, 30);
    // A second sector replaces the name, leaving nothing of the first.
    centre(26, 26, x, y);
    click_on_plot(x, y, 0, NONE);
    EXPECT_TRUE(text_shown("North 0 West 0", 4, 59, 4));
}

TEST_F(TacticalMap, AReportPageShowsItsReporterAndTime) {
    // The flagship is its own reporter here, so its name stands in the reporter's field.
    report(27, 30, 10, 5, SREP_SHIP, flag);
    draw_plot(flag);
    int x = 0, y = 0;
    centre(27, 30, x, y);
    click_on_plot(x, y, 1, flag);
    EXPECT_EQ(srep_displayed, 0);
    expect_texts_shown({
        {"Report by:", 6, 51, 1},
        {"Enterprise", 6, 62, 1},
        {"Time:", 7, 51, 1},
        {"10.05 am June 4", 7, 57, 1},
        {"No enemy in sight", 12, 56, 1},
        {"unknown", 22, 59, 1},
    });
    // A time one minute off must not match, which shows that text_shown compares the digits.
    EXPECT_FALSE(text_shown("10.06 am June 4", 7, 57, 1));
}

TEST_F(TacticalMap, ReportTimesUseTheDayPartsAndTheNextDay) {
    // Hours may run past 24. Hour 24 is still midnight of June 4, while 25 is 1 am on June 5.
    const struct { int hour, minute; const char* text; } cases[] = {
        {12, 0, "12.00 Noon June 4"}, {13, 30, "1.30 pm June 4"}, {24, 0, "12.00 Midnight June 4"},
        {25, 6, "1.06 am June 5"}};
    for (const auto& k : cases) {
        // Wipes the line before, so a longer earlier time cannot be left behind the new one.
        platform::clear_frame(10);
        show_report_time(k.hour, k.minute);
        EXPECT_TRUE(text_shown(k.text, 7, 57, 1)) << k.text;
    }
}

TEST_F(TacticalMap, EnemyShipsAreListedByTypeWithDamage) {
    const int r = report(27, 30, 10, 6);
    srep[r].seen[Battleship] = 2;
    srep[r].seen[Destroyer] = 1;
    // One of the two battleships is crippled. The note takes a row of its own and pushes the
    // destroyer down from row 10 to row 11.
    set_srep_list2(r, Battleship, 1);
    srep[r].heading = 2;
    draw_plot(flag);
    display_srep(r);
    expect_texts_shown({
        {"Enemy forces", 8, 59, 1},
        {" 2 Battleships", 9, 51, 1},
        {"(1 crippled)", 10, 54, 1},
        {" 1 Destroyer ", 11, 51, 1},
        {"North", 22, 59, 1},
    });
}

// Six roles fill the rows of a side; a seventh is summed up with the sixth
// on the last row, so no plane held goes unmentioned.
TEST_F(TacticalMap, AircraftAreListedByRoleAndWhatDoesNotFitIsSummedUp) {
    const int r = report(27, 30, 10, 6);
    srep[r].kind = SREP_AIRCRAFT;
    // Role n gets n + 1 planes, so every count is different and the summed row must read 6 + 7 =
    // 13. The friendly side starts at role 1 and has exactly six roles, which just fit.
    for (int role = 0; role < 7; ++role) srep[r].seen[role] = static_cast<u8>(role + 1);
    for (int role = 1; role < 7; ++role) srep[r].extra[role] = 2;
    draw_plot(flag);
    display_srep(r);
    expect_texts_shown({
        {"Enemy aircraft", 8, 57, 1},
        {" 1 Fighter ", 9, 51, 1},
        {" 5 Patrol planes", 13, 51, 1},
        {"13 Other planes", 14, 51, 1},  // 6 seaplanes, 7 high level bombers
        {"Friendly aircraft", 15, 55, 1},
        {" 2 Dive bombers", 16, 51, 1},
        {" 2 High level bombers", 21, 51, 1},  // six roles: all named
        {"unknown", 22, 59, 1},
    });
}

TEST_F(TacticalMap, AnAirSectionReportsByItsCallSign) {
    const int a = add_air_class("Dauntless", VB);
    section[5].aircraft = static_cast<u8>(a);
    section[5].base_ship = static_cast<u8>(flag);
    // The call sign joins four letters of the ship, at most eight of the aircraft, and V with the
    // squadron number: Ente, Dauntles, V6.
    section[5].squadron = 6;
    char text[20];
    get_section_name(text, 5);
    EXPECT_STREQ(text, "Ente_Dauntles_V6");
    const int r = report(27, 30, 10, 6, SREP_SECTION, 5);
    draw_plot(flag);
    display_srep(r);
    EXPECT_TRUE(text_shown("Ente_Dauntles_V6", 6, 62, 1));
}

TEST_F(TacticalMap, PagesGoThroughAtMostTwentyReportsAndDiscardRemovesOne) {
    // Five more than the pages can hold, and one in another sector that must not be listed: 26
    // held in all.
    for (int i = 0; i < 25; ++i) report(27, 30, 10, 0);
    report(5, 5, 10, 0);
    draw_plot(flag);
    show_reports(flag, 27, 30);
    EXPECT_EQ(n_sreps, 20);
    EXPECT_EQ(srep_displayed, 0);
    click_on_plot_flips(PLOT_PREVIOUS, flag);  // no earlier page
    EXPECT_EQ(srep_displayed, 0);
    // More steps than there are pages; the page must stop at 19, the last of the twenty.
    for (int i = 0; i < 25; ++i) click_on_plot_flips(PLOT_NEXT, flag);
    EXPECT_EQ(srep_displayed, 19);
    click_on_plot_flips(PLOT_PREVIOUS, flag);
    EXPECT_EQ(srep_displayed, 18);
    // Read before the discard, which builds the page list anew and goes back to the first page.
    const int shown_report = srep_list[18];
    click_on_plot_flips(PLOT_DISCARD, flag);
    EXPECT_EQ(get_srep_active(shown_report), SREP_FREE);
    // 24 reports are left in the sector, so the list still fills its twenty pages.
    EXPECT_EQ(held(), 25);
    EXPECT_EQ(srep_displayed, 0);
    EXPECT_EQ(n_sreps, 20);
}

TEST_F(TacticalMap, DiscardingTheLastReportEmptiesThePanel) {
    const int r = report(27, 30, 10, 0);
    int x = 0, y = 0;
    centre(27, 30, x, y);
    draw_plot(flag);
    // The report is 12 minutes old, so its ring has the dull colour 8. The same pixel is read
    // after the discard to show that the symbol is gone.
    EXPECT_EQ(pixel_at(x + 3, y), 8);  // the symbol's outer ring
    click_on_plot(x, y, 1, flag);
    click_on_plot_flips(PLOT_DISCARD, flag);
    EXPECT_EQ(srep_displayed, NONE);
    EXPECT_EQ(tf[us].srep_list, NONE);
    EXPECT_EQ(get_srep_active(r), SREP_FREE);
    EXPECT_NE(pixel_at(x + 3, y), 8);
    EXPECT_TRUE(text_shown("Discard", 24, 62, 13));
}

TEST_F(TacticalMap, DeletingAReportTheListDoesNotHoldChangesNothing) {
    const int kept = report(3, 3, 10, 0);
    const int other = get_srep();
    srep[other].flags = 0;
    set_srep_active(other, SREP_TRANSMIT);
    // A marker: the report is in use but not in the list, so a delete that unlinked or freed it
    // anyway would change this or its state.
    srep[other].next = 77;
    delete_sector_report(us, other);
    EXPECT_EQ(get_srep_active(other), SREP_TRANSMIT);
    EXPECT_EQ(srep[other].next, 77);
    EXPECT_EQ(tf[us].srep_list, kept);
    delete_sector_report(us, kept);
    EXPECT_EQ(tf[us].srep_list, NONE);
}

TEST_F(TacticalMap, FreshReportsAreBrightForSixMinutes) {
    // At 10.12 a report of 10.06 is 6 minutes old and bright (12), one of 10.05 is 7 minutes old
    // and dull (8).
    const struct { int minute; int colour; } cases[] = {{6, 12}, {5, 8}};
    for (const auto& k : cases) {
        // Drops the report of the row before from the list, or its symbol would be drawn on the
        // same spot.
        tf[us].srep_list = NONE;
        report(10, 10, 10, k.minute);  // the clock stands at 10.12
        int x = 0, y = 0;
        centre(10, 10, x, y);
        draw_plot(flag);
        EXPECT_EQ(pixel_at(x + 3, y), k.colour) << k.minute;
    }
}

TEST_F(TacticalMap, RingsStayInsideTheMapSquare) {
    // Fills the frame with a colour the rings do not use, so a stray pixel outside the square
    // stands out.
    platform::clear_frame(99);
    // The centre lies near a corner of the map, so the larger rings would run over the edge if
    // they were not cut.
    draw_concentrix(25, 95, 35, 175, 35, 14);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The border on all four sides counts as inside.
            const bool inside = x >= PLOT_BASE_X && x <= PLOT_BASE_X + PLOT_SIZE && y >= PLOT_BASE_Y &&
                                y <= PLOT_BASE_Y + PLOT_SIZE;
            if (!inside) {
                // ASSERT stops at the first stray pixel; EXPECT could report up to 640 * 480 of
                // them.
                ASSERT_EQ(pixel_at(x, y), 99) << x << "," << y;
            }
        }
    // The first ring is solid, the second dotted.
    EXPECT_EQ(pixel_at(25, 95 + 35), 14);
    EXPECT_EQ(pixel_at(25 + 35, 95), 14);
}

TEST_F(TacticalMap, TheFlagshipsOwnReportCarriesTheRangesAndSearchLegs) {
    const int r = report(20, 20, 10, 0, SREP_SHIP, flag);
    srep[r].kind = SREP_OWN_SHIPS;
    const int s = 0;
    section[s].planes = 2;
    section[s].status = 10;
    section[s].order = 20;
    section[s].launch_hour = 9;
    section[s].route_points = 1;
    section[s].route_sx[0] = 20;
    // The only route point has the same sx and a greater sy than the flagship, so the leg runs due
    // north, towards greater y on the screen.
    section[s].route_sy[0] = 40;
    tf[us].airgroups[SCOUT].count = 1;
    tf[us].airgroups[SCOUT].sections[0] = s;
    draw_plot(flag);
    int x = 0, y = 0;
    centre(20, 20, x, y);
    EXPECT_EQ(pixel_at(x, y + NM_100), 14);  // the 100-mile ring
    int legs = 0;
    // The leg is dashed, so its lit pixels are counted along the column instead of testing one
    // that might fall in a gap.
    for (int py = y + 12; py < y + 60; ++py) legs += pixel_at(x, py) == 14;
    EXPECT_GT(legs, 10);  // the dashed leg to the north
}

}  // namespace
