/*
 * Tests the captions above the displays and the way displays cover and uncover one another.
 * under_layer remembers what lies beneath the signal book: draw_book covers it, and
 * test_close_signal_book either puts the saved display back or returns to the look view. Each test
 * starts from a fresh world and screen with a working radar. Captions are checked by colour, 1 for
 * bright and 13 for dim.
 */
#include "interface/view_manager.h"

#include <gtest/gtest.h>

#include "combat/damage.h"
#include "interface/screen_text.h"
#include "interface/signal_book.h"
#include "interface/tactical_map.h"
#include "platform/framebuffer.h"
#include "support/world.h"
#include "view/look_view.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class ViewManager : public ::testing::Test {
protected:
    Classes c{};
    // The world is reset first, since the ship classes and the screen are set up on top of it.
    void SetUp() override {
        reset_world();
        seed_dice(1);  // the look view's stars, clouds and sea when it is drawn
        c = add_standard_classes();
        fresh_screen();
        radar_working = 1;
        init_tops();
    }
};

TEST_F(ViewManager, CaptionsAreClickedInsideTheirAreasOnly) {
    // Points just inside and just outside the edges. For the book x 19 and y 65 count, while x 18,
    // y 64 and y 80 do not. The point at x 250 lies in the gap between two captions.
    const struct { int x, y; int book, map, radar, plot; } cases[] = {
        {100, 70, 1, 0, 0, 0}, {19, 65, 1, 0, 0, 0},  {18, 70, 0, 0, 0, 0},  {100, 64, 0, 0, 0, 0},
        {100, 80, 0, 0, 0, 0}, {300, 70, 0, 1, 0, 0}, {289, 70, 0, 0, 0, 0}, {460, 70, 0, 0, 1, 0},
        {487, 70, 0, 0, 0, 0}, {600, 70, 0, 0, 0, 1}, {631, 70, 0, 0, 0, 0}, {250, 70, 0, 0, 0, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(signal_book_activated(k.x, k.y), k.book) << k.x << "," << k.y;
        EXPECT_EQ(tactical_map_activated(k.x, k.y), k.map) << k.x << "," << k.y;
        EXPECT_EQ(radar_activated(k.x, k.y), k.radar) << k.x << "," << k.y;
        EXPECT_EQ(chart_table_activated(k.x, k.y), k.plot) << k.x << "," << k.y;
    }
}

TEST_F(ViewManager, TheRadarCaptionIsBrightOnlyWithAWorkingRadar) {
    draw_all_tops(1, 1, 1, 1);
    EXPECT_TRUE(text_shown("Radar", 26, 56, 1));
    // The argument still asks for a bright caption, so the dim one must come from the radar
    // itself.
    radar_working = 0;
    draw_all_tops(1, 1, 1, 1);
    EXPECT_TRUE(text_shown("Radar", 26, 56, 13));
    EXPECT_TRUE(text_shown("Signal Book", 26, 4, 1));
    draw_all_tops(0, 1, 1, 1);
    expect_texts_shown({
        {"Signal Book", 26, 4, 13},
        {"Tactical Map", 26, 39, 1},
        {"Bridge Plot", 26, 66, 1},
    });
}

TEST_F(ViewManager, ARadarWorksWhenCarriedAndUndamaged) {
    const int with = add_class(Heavy_Cruiser, 10000);
    class_[with].radar = 1;
    const int a = add_ship(with, 0), b = add_ship(c.cruiser, 0), d = add_ship(with, 0);
    // Cleared after the ship was added: active_radar must read the class at the time of the call.
    class_[c.cruiser].radar = 0;
    warship[d].system_damage = RADAR_DAMAGED;
    EXPECT_EQ(active_radar(a), 1);
    EXPECT_EQ(active_radar(b), 0);
    EXPECT_EQ(active_radar(d), 0);
    // Damage elsewhere in the ship must not put the radar out of action.
    warship[a].system_damage = BRIDGE_DAMAGED;
    EXPECT_EQ(active_radar(a), 1);
}

TEST_F(ViewManager, ClosingAPlotOrTheMapBringsBackTheLookView) {
    const int t = add_task_force(0, 'P', 1, 1, 2, 2);
    const int ship = add_ship(c.carrier, 0, t, CTF);
    draw_plot(ship);
    EXPECT_EQ(screen_clear(), 0);
    // The book is not open here; the same call also closes the map.
    test_close_signal_book();
    EXPECT_EQ(screen_clear(), 1);
    EXPECT_EQ(tactical_map_flag, 0);
    EXPECT_EQ(under_layer, UNDER_LOOK);
    EXPECT_TRUE(text_shown("Tactical Map", 26, 39, 1));
}

TEST_F(ViewManager, TheBookOverTheMapClosesBackOntoTheMap) {
    const int t = add_task_force(0, 'P', 1, 1, 2, 2);
    const int ship = add_ship(c.carrier, 0, t, CTF);
    draw_plot(ship);
    draw_all_tops(1, 0, 1, 1);
    // Taken where book and map overlap, so one pixel shows the map covered and later brought back.
    const int map_pixel = pixel_at(100, 300);
    draw_book();
    EXPECT_EQ(signal_book_flag, SHOWN);
    EXPECT_EQ(tactical_map_flag, 0);
    EXPECT_EQ(under_layer, UNDER_MAP);
    EXPECT_NE(pixel_at(100, 300), map_pixel);
    test_close_signal_book();
    EXPECT_EQ(signal_book_flag, 0);
    EXPECT_EQ(tactical_map_flag, SHOWN);
    EXPECT_EQ(pixel_at(100, 300), map_pixel);
    EXPECT_TRUE(text_shown("Tactical Map", 26, 39, 13));
    EXPECT_TRUE(text_shown("Signal Book", 26, 4, 1));
}

TEST_F(ViewManager, TheBookClosesOntoTheSavedDisplayUnderIt) {
    const struct { int under; i16* flag; int row, column; const char* caption; } cases[] = {
        {UNDER_BRIDGE, &chart_table_flag, 26, 66, "Bridge Plot"},
        {UNDER_MAP, &tactical_map_flag, 26, 39, "Tactical Map"},
        {UNDER_RADAR, &radar_plot_flag, 26, 56, "Radar"}};
    for (const auto& k : cases) {
        // The layer is set by hand and its display never drawn, so only the closing can have set
        // the flag and dimmed the caption.
        under_layer = static_cast<i16>(k.under);
        draw_book();
        test_close_signal_book();
        EXPECT_EQ(signal_book_flag, 0);
        EXPECT_EQ(*k.flag, 2) << k.caption;
        EXPECT_TRUE(text_shown(k.caption, k.row, k.column, 13)) << k.caption;
        EXPECT_TRUE(text_shown("Signal Book", 26, 4, 1));
    }
}

TEST_F(ViewManager, ABookWhoseAreaWasNotKeptClosesOntoTheLookView) {
    under_layer = UNDER_MAP;
    draw_book();
    // Without a saved area there is nothing to put back, so the look view is drawn although the
    // layer says map.
    book_stored = 0;
    test_close_signal_book();
    EXPECT_EQ(screen_clear(), 1);
    EXPECT_EQ(signal_book_flag, 0);
    EXPECT_EQ(under_layer, UNDER_LOOK);
}

TEST_F(ViewManager, DisplayAreasAreOpenIntervals) {
    // The limits themselves are outside: x 16 misses the book and 17 hits it, and x 632 misses the
    // chart as y 84 misses the plot.
    EXPECT_EQ(within_book_face(17, 85), 1);
    EXPECT_EQ(within_book_face(16, 200), 0);
    EXPECT_EQ(within_book_face(100, 402), 0);
    EXPECT_EQ(within_chart(9, 463), 1);
    EXPECT_EQ(within_chart(632, 200), 0);
    EXPECT_EQ(within_plot(637, 467), 1);
    EXPECT_EQ(within_plot(100, 84), 0);
}

}  // namespace
