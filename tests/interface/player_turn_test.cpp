/*
 * Plays scripted clicks and keys through a player's turn and checks the global state, printed text
 * and pixels left behind. The fixture builds a world with one human carrier force; a test then
 * queues input and runs human_decision through turn(), or calls a click handler or drawing routine
 * directly. Both ways work on the same globals, so SetUp puts them back to a known state first.
 * Scripted clicks count y from the top of the screen, while the handlers count it from the bottom,
 * hence the 479 - y in direct calls.
 */
#include "interface/player_turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game.h"
#include "core/game_clock.h"
#include "core/text/message.h"
#include "interface/menu_file.h"
#include "interface/screen_text.h"
#include "interface/signal_book.h"
#include "interface/tactical_map.h"
#include "interface/view_manager.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "signals/signal_table.h"
#include "support/script.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;
namespace pf = tarvik::platform;

namespace {

// Screen pixels (from the top left) of what the player clicks.
constexpr int BOOK_CAPTION[2] = {100, 409};
constexpr int MAP_CAPTION[2] = {350, 409};
// Text rows are 16 pixels high, so y 88 falls in row 6 (pixels 80 to 95) and the captions' 409 in
// row 26.
constexpr int BOOK_TITLE[2] = {100, 88};
// The three controls share row 24 (pixels 368 to 383) and are told apart by x alone.
constexpr int SEND[2] = {50, 376};
constexpr int ERASE[2] = {120, 376};
constexpr int FINISH[2] = {180, 376};

class PlayerTurn : public ::testing::Test {
protected:
    Classes c{};
    int us = NONE, flag = NONE;
    ScriptedInput input;

    void SetUp() override {
        reset_world();
        c = add_standard_classes();
        seed_dice(1);  // the bridge view rolls for its clouds
        fresh_screen();
        init_signals();
        std::memset(menu_data, 0, sizeof menu_data);
        for (int i = 0; i < 30; ++i) {  // as the menu file's reader sets them
            // These y values count from the bottom: bar 23, which is text row 24, gets 478 - 368 =
            // 110 as its top.
            menu_bar[i][0] = static_cast<i16>(478 - 16 * i);
            menu_bar[i][1] = static_cast<i16>(466 - 16 * i);
        }
        pf::use_virtual_clock(true);
        pf::set_mouse_present(true);
        noon(10);
        us = add_task_force(0, 'P', 20, 20, 20, 20);
        flag = add_ship_at(c.carrier, 0, 820, 820, 2, us);
        // Holds the index of the side's flagship, not a yes or no.
        human[0] = static_cast<u16>(flag);
        battle_over = 0;
        set_all_invisible();
        high_bar = NONE;
    }
    void TearDown() override { input.stop(); }
    ScriptedInput& at(const int (&p)[2]) { return input.click(p[0], p[1]); }
    // Runs the turn with the script so far; what the player read comes back.
    std::string turn() {
        input.start();
        pf::options.headless = true;
        testing::internal::CaptureStdout();
        // The last argument is the number of orders the turn allows, erased ones included.
        human_decision(us, flag, 8);
        std::string out = testing::internal::GetCapturedStdout();
        pf::options.headless = false;
        return out;
    }
    static int signals_taken() {
        int n = 0;
        for (const Signal& g : cs) n += g.state != SIGNAL_FREE;
        return n;
    }
};

TEST_F(PlayerTurn, FinishWithNothingTypedEndsTheTurnAtOnce) {
    input.key("Space");
    at(BOOK_CAPTION);
    at(FINISH);
    at(ERASE);  // never asked for
    turn();
    // The ERASE click left in the script shows that the turn read no input after FINISH.
    EXPECT_FALSE(input.used_up());
    EXPECT_EQ(signal_book_flag, SHOWN);
    EXPECT_EQ(signals_taken(), 0);
}

TEST_F(PlayerTurn, EightOrdersCountingErasedOnesAndNoNinth) {
    input.key("Space");
    at(BOOK_CAPTION);
    // Eight erased orders use up the 8 that turn() passes, so the turn is over before FINISH can
    // be read.
    for (int i = 0; i < 8; ++i) at(ERASE);
    at(FINISH);  // a ninth order would take this
    turn();
    EXPECT_FALSE(input.used_up());
}

TEST_F(PlayerTurn, SendWhileAMenuIsActiveIsAnIncompleteOrderAndChangesNothing) {
    input.key("Space");
    at(BOOK_CAPTION);
    at(SEND);
    input.key("Space");  // the error waits for a key
    at(FINISH);
    const std::string out = turn();
    EXPECT_TRUE(input.used_up());
    EXPECT_NE(out.find("   Error - Incomplete order!  <k>"), std::string::npos) << out;
    // The refused order leaves no menu open and no signal taken, so the player can start afresh or
    // finish.
    EXPECT_EQ(active_menu, 0);
    EXPECT_EQ(signals_taken(), 0);
}

TEST_F(PlayerTurn, SendWithAnEmptyTextTakesNothingAwayFromTheBuffer) {
    int key = 0;
    active_menu = MENU_DONE;
    // SEND takes the last character off the text; at length 0 that would give -1, so the length
    // has to stay as it is.
    in_length = 0;
    EXPECT_EQ(click_on_menu_controls(CONTROL_SEND, key), 1);
    EXPECT_EQ(key, '.');
    EXPECT_EQ(in_length, 0);
    up_in_text("Course");
    EXPECT_EQ(click_on_menu_controls(CONTROL_SEND, key), 1);
    // up_in_text left seven characters, the word and a blank: 7 - 1 = 6.
    EXPECT_EQ(in_length, 6) << "only the trailing blank goes";
}

TEST_F(PlayerTurn, FinishIsRefusedInsideAMenuWithTextTyped) {
    int key = 0;
    up_in_text("Course");
    // Typed text blocks FINISH just while a menu is active: menu 3 gives 0 and the error, menu 0
    // gives 1 and key 27, though the test has not removed the text.
    active_menu = 3;
    pf::options.headless = true;
    input.key("Space");
    input.start();
    testing::internal::CaptureStdout();
    EXPECT_EQ(click_on_menu_controls(CONTROL_FINISH, key), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Incomplete order"), std::string::npos);
    active_menu = 0;
    EXPECT_EQ(click_on_menu_controls(CONTROL_FINISH, key), 1);
    EXPECT_EQ(key, 27);
}

TEST_F(PlayerTurn, OpeningTheBookAbandonsAnOrderHalfMade) {
    free_signal = get_signal();
    // Filled by hand to stand for a partly given order, so that the reset of recipient and counts
    // can be seen.
    Signal& g = cs[free_signal];
    g.to = 7;
    g.n_units = 3;
    g.n_sectors = 2;
    up_in_text("Course");
    int key = 0;
    EXPECT_EQ(test_mouse_effect(flag, BOOK_CAPTION[0], 479 - BOOK_CAPTION[1], 1, key), 0);
    EXPECT_EQ(in_length, 0);
    EXPECT_EQ(g.to, flag);
    EXPECT_EQ(g.n_units, 0);
    EXPECT_EQ(g.n_sectors, 0);
    EXPECT_EQ(signal_book_flag, SHOWN);
    EXPECT_TRUE(text_shown("Signal Book", 26, 4, 13));
}

TEST_F(PlayerTurn, TwoHumanSidesAreEachAskedToTheBridge) {
    std::snprintf(admiral[0], sizeof admiral[0], "Fletcher");
    const std::string question = "to the bridge (Y):";
    input.key("Space");
    input.start();
    pf::options.headless = true;
    testing::internal::CaptureStdout();
    ready_question(flag);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find(question), std::string::npos) << "one human side: no question";
    const int jp = add_task_force(1, 'P', 30, 30, 30, 30);
    human[1] = static_cast<u16>(add_ship_at(c.battleship, 1, 1220, 1220, 6, jp));
    // Y answers the question that a second human side brings; the Space is for the wait that one
    // side alone also gets.
    input.key("Y").key("Space");
    input.start();
    testing::internal::CaptureStdout();
    ready_question(flag);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Fletcher"), std::string::npos) << out;
    EXPECT_NE(out.find(question), std::string::npos) << out;
    EXPECT_EQ(look_ship, flag);
}

TEST_F(PlayerTurn, TheBookOverTheMapClosesBackOntoTheMap) {
    input.key("Space");
    at(MAP_CAPTION);
    at(BOOK_CAPTION);
    // A click on the book's title closes it and uncovers the map, whose own layer must still be
    // recorded when the book is opened and finished again.
    at(BOOK_TITLE);
    at(BOOK_CAPTION);
    at(FINISH);
    turn();
    EXPECT_TRUE(input.used_up());
    EXPECT_EQ(under_layer, UNDER_MAP);
}

TEST_F(PlayerTurn, AClickOnTheMapNamesTheSectorAndAClickOnItsTitleClosesIt) {
    int key = 0;
    test_mouse_effect(flag, MAP_CAPTION[0], 479 - MAP_CAPTION[1], 1, key);
    EXPECT_EQ(tactical_map_flag, SHOWN);
    int x = 0, y = 0;
    // Sector numbers have 26 as zero: 27 is East 1 and 30 is North 4. The centre comes back with y
    // from the bottom, ready for the handler.
    get_plot_centre(27, 30, x, y);
    test_mouse_effect(flag, x, y, 1, key);
    EXPECT_TRUE(text_shown("North 4 East 1", 4, 59, 4));
    EXPECT_EQ(tactical_sx, 27);
    test_mouse_effect(flag, 500, 479 - 24, 1, key);  // the map's title row
    EXPECT_EQ(tactical_map_flag, 0);
    EXPECT_EQ(screen_clear(), 1);
}

TEST_F(PlayerTurn, BarsCountFromEachDisplaysTitleRow) {
    int part = 0, side = 0;
    EXPECT_EQ(bar_activated(100, 300, part, side, 0), NONE) << "nothing shown";
    signal_book_flag = SHOWN;
    active_menu = 0;
    menu_data[0].entries = 3;
    // A bar is the text row less the title's row 6. Three menu entries take rows 8 to 10, bars 2
    // to 4, so row 11 has none; the controls in row 24 are bar 18, with gaps at x 88 and 152.
    const struct { int x, row; int bar, part; } book[] = {
        {100, 6, 0, -1},  {100, 8, 2, -1},  {100, 10, 4, -1}, {100, 11, NONE, -1},
        {50, 24, 18, 0},  {120, 24, 18, 1}, {180, 24, 18, 2}, {88, 24, NONE, -1},
        {152, 24, NONE, -1}, {50, 22, NONE, -1}};
    for (const auto& k : book) {
        part = -1;
        EXPECT_EQ(bar_activated(k.x, 479 - 16 * (k.row - 1) - 8, part, side, 0), k.bar) << k.x << " row " << k.row;
        EXPECT_EQ(part, k.part) << k.x << " row " << k.row;
    }
    set_all_invisible();
    tactical_map_flag = SHOWN;
    srep_displayed = 0;
    n_sreps = 2;
    // The map's title is in row 2, so the report controls in row 24 are bar 24 - 2 = 22.
    EXPECT_EQ(bar_activated(500, 479 - 24, part, side, 0), 0);
    EXPECT_EQ(bar_activated(420, 479 - 16 * 23 - 8, part, side, 0), 22);
    EXPECT_EQ(part, 0);
    // Report 0 of the two is displayed, so the left control has a later one to show and the right
    // one has nothing before it.
    EXPECT_EQ(bar_activated(600, 479 - 16 * 23 - 8, part, side, 0), NONE) << "no earlier report";
    srep_displayed = NONE;
    EXPECT_EQ(bar_activated(500, 479 - 16 * 23 - 8, part, side, 0), NONE);
}

TEST_F(PlayerTurn, TheHighlightIsDrawnInXorAndClearedExactly) {
    static std::uint8_t before[480][640];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    highlight(1, 23, 26, 86);
    EXPECT_EQ(high_bar, 23);
    EXPECT_NE(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
    // Fourteen pixel rows of the text row 24, y 97 to 110.
    for (int y = 96; y <= 111; ++y) EXPECT_EQ(pixel_at(50, y), y >= 97 && y <= 110 ? 9 : 0) << y;
    EXPECT_EQ(pixel_at(25, 100), 0);
    EXPECT_EQ(pixel_at(87, 100), 0);
    // A repeated XOR would wipe the bar out, so a call for the stretch already lit must draw
    // nothing.
    highlight(1, 23, 26, 86);  // the same stretch: drawn once only
    highlight(1, 23, 90, 150);  // another: the first goes
    EXPECT_EQ(pixel_at(50, 100), 0);
    EXPECT_EQ(pixel_at(120, 100), 9);
    clear_highlight();
    EXPECT_EQ(high_bar, NONE);
    EXPECT_EQ(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
    // With 0 as the first argument no bar is lit or remembered.
    highlight(0, 5, 20, 220);
    EXPECT_EQ(high_bar, NONE);
}

}  // namespace
