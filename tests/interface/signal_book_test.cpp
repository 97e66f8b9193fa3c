// The Signal Book: pages shown, lines chosen, the menu stack, page flips and
// the screen kept under the book; and orders given through the shipped
// menus, line by line from the root, with the signal each one makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "command/tf_course.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/screen/screen.h"
#include "core/text/message.h"
#include "interface/menu_file.h"
#include "interface/reference_pages.h"
#include "interface/signal_book.h"
#include "interface/view_manager.h"
#include "platform/framebuffer.h"
#include "signals/delivery.h"
#include "signals/player_signal.h"
#include "support/data_errors.h"

using namespace tarvik;

namespace {

// Empties the page tables and closes the book, so that a test starts with no lines but those it
// sets up with page(). book_stored goes to 0 as well, so no screen counts as kept under the book.
void clear_menus() {
    std::memset(menu_data, 0, sizeof menu_data);
    std::memset(menu_system, 0, sizeof menu_system);
    mc = msc = xmc = xmsc = 0;
    menu_depth = 0;
    active_menu = MENU_DONE;
    book_stored = 0;
}

// The typed words are read by in_length, not up to a terminating zero, so the space after the last
// word is part of the result and the tests have to expect it.
std::string typed() { return std::string(in_text, in_text + in_length); }

// Pages set up by hand: (text, special, next) lines with routine 0.
struct Row {
    const char* text;
    // special is a menu opened at once while next is kept on the stack for the way back; with
    // special 0 the book goes straight to next. As next, 255 ends the order and MENU_BACK takes
    // the menu kept last.
    int special, next;
};
// Writes the lines of menu m into consecutive slots of menu_system from first on. The caller picks
// slots that no other page uses: a page with three lines from slot 0 leaves slot 3 as the next
// free one. Note the order of the last two arguments: next_page comes before last_page here, the
// other way round in start_new_menu.
void page(int m, int first, std::vector<Row> rows, int next_page = 0, int last_page = 0) {
    start_new_menu(m, first, last_page, next_page);
    i16 k = static_cast<i16>(first);
    for (const Row& r : rows) {
        std::snprintf(menu_system[k].text, sizeof menu_system[k].text, "%s", r.text);
        // The loop does not step k itself: it relies on add_menu_parameters to move k on to the
        // next slot, since otherwise each row would be written over the one before.
        add_menu_parameters(m, k, r.special, r.next, 0, 0);
    }
}

class Book : public tarvik::test::PlayerSignal {
protected:
    // The base fixture is set up first, then the menus and the typed text are cleared, so nothing
    // it or an earlier test left in them reaches the pages made by hand.
    void SetUp() override {
        PlayerSignal::SetUp();
        clear_menus();
        clear_in_text();
    }
};

TEST_F(Book, APageIsShownPaddedAndItsLinesAddTheirWordsUpToABracketOrStar) {
    page(0, 0, {{"Task force", 0, 1}, {"[Erase: no options]", 0, 1}, {"speed*x", 0, 255}});
    page(1, 3, {{"go", 0, 255}});
    load_menu(0);
    EXPECT_EQ(active_menu, 0);
    // A row is padded with blanks to 24 characters for display, while signal_length keeps the 10
    // characters of the words themselves. Rows without a line are 24 blanks of length 0.
    EXPECT_EQ(std::string(signal_menu[0]), "Task force              ");
    EXPECT_EQ(signal_length[0], 10);
    EXPECT_EQ(std::string(signal_menu[5]), std::string(24, ' '));
    EXPECT_EQ(signal_length[5], 0);
    click_on_text_bar(1);  // no word, yet on to its next menu
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(active_menu, 1);
    load_menu(0);
    click_on_text_bar(0);
    EXPECT_EQ(typed(), "Task force ");
    // Each word is followed by one space, and the cursor stands on that last space: after "Task
    // force " in_length is 11 and cur_psn 10.
    EXPECT_EQ(cur_psn, in_length - 1);
    load_menu(0);
    click_on_text_bar(2);
    EXPECT_EQ(typed(), "Task force speed ");
    EXPECT_EQ(active_menu, MENU_DONE);
    // With no menu active the rows do nothing.
    click_on_text_bar(0);
    EXPECT_EQ(typed(), "Task force speed ");
    EXPECT_EQ(active_menu, MENU_DONE);
}

TEST_F(Book, RowsPastThePageCountAreNotLinesOfIt) {
    // Page 0 has one line in slot 0 and page 1 starts in slot 1, so a click on row 1 that was not
    // held against the page's count would pick up the line of page 1. Rows 12, 13 and -1 try the
    // ends of the range.
    page(0, 0, {{"one", 0, 255}});
    page(1, 1, {{"next page's", 0, 255}});
    load_menu(0);
    click_on_text_bar(1);
    click_on_text_bar(12);
    click_on_text_bar(13);
    click_on_text_bar(-1);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(active_menu, 0);
}

TEST_F(Book, SpecialMenusAreLeftThroughTheStackSkippingAKeptBack) {
    // Line "a" opens 1 and keeps 5, "b" opens 2 and keeps MENU_BACK, so the stack holds 5, 254
    // when "c" goes back. The 254 names no page and so is itself followed back, down to 5. The
    // menu numbers and the slots of their lines are independent: menu 5 has its line in slot 3.
    page(0, 0, {{"a", 1, 5}});
    page(1, 1, {{"b", 2, MENU_BACK}});
    page(2, 2, {{"c", 0, MENU_BACK}});
    page(5, 3, {{"e", 3, MENU_DONE}});
    page(3, 4, {{"f", 0, MENU_BACK}});
    load_menu(0);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 1);
    EXPECT_EQ(menu_depth, 1);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 2);
    EXPECT_EQ(menu_depth, 2);
    click_on_text_bar(0);  // the inner kept 254 passes on to the outer 5
    EXPECT_EQ(active_menu, 5);
    EXPECT_EQ(menu_depth, 0);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 3);
    click_on_text_bar(0);  // a kept 255 ends the order
    EXPECT_EQ(active_menu, MENU_DONE);
    EXPECT_EQ(menu_depth, 0);
    EXPECT_EQ(typed(), "a b c e f ");
}

TEST_F(Book, AFullStackTakesNoMoreAndGoingBackWithNothingKeptGoesToTheRoot) {
    // Four lines in a row each open a special menu and ask to keep 9, 8, 7 and 6. The stack has
    // room for three, so 6 is dropped and the older ones stay. Going back therefore visits 7, 8
    // and 9, and a fourth step finds the stack empty and shows the root.
    page(0, 0, {{"root", 1, 9}});
    page(1, 1, {{"1", 2, 8}});
    page(2, 2, {{"2", 3, 7}});
    page(3, 3, {{"3", 4, 6}});
    page(4, 4, {{"4", 0, MENU_BACK}});
    for (int m : {6, 7, 8, 9}) page(m, 5 + m, {{"x", 0, MENU_BACK}});
    load_menu(0);
    for (int i = 0; i < 4; ++i) click_on_text_bar(0);
    EXPECT_EQ(active_menu, 4);
    EXPECT_EQ(menu_depth, MENU_STACK);
    EXPECT_EQ(saved_menu[0], 9);
    EXPECT_EQ(saved_menu[2], 7);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 7);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 8);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, 9);
    click_on_text_bar(0);  // nothing kept
    EXPECT_EQ(active_menu, 0);
    EXPECT_EQ(menu_depth, 0);
}

// The menu file may name special menu 101, one past the pages: the book
// closes the menu rather than show a page that is not there.
TEST_F(Book, ASpecialMenuPastThePagesClosesTheMenu) {
    page(0, 0, {{"a", N_MENU_PAGES, 0}});
    load_menu(0);
    click_on_text_bar(0);
    EXPECT_EQ(active_menu, MENU_DONE);
    // The line's word is typed all the same, although its menu cannot be opened.
    EXPECT_EQ(typed(), "a ");
}

TEST_F(Book, LoadingTheRootEmptiesTheStack) {
    // The special menu of "a" keeps 255 on the stack. Loading the root has to drop it, or the next
    // order could go back into an order that was broken off.
    page(0, 0, {{"a", 1, 255}});
    page(1, 1, {{"b", 0, 255}});
    load_menu(0);
    click_on_text_bar(0);
    EXPECT_EQ(menu_depth, 1);
    load_menu(0);
    EXPECT_EQ(menu_depth, 0);
}

TEST_F(Book, PageFlipsMoveBetweenConsecutivePagesOnlyWhereTheyExist) {
    // The last two arguments are flags, not page numbers: 1, 0 says that a page follows and none
    // comes before. A flip then goes to the menu numbered one higher or lower, here 4 to 5 and
    // back.
    page(4, 0, {{"first", 0, 255}}, 1, 0);
    page(5, 1, {{"second", 0, 255}}, 0, 1);
    load_menu(4);
    click_on_page_flips(PAGE_BACK);
    EXPECT_EQ(active_menu, 4);
    click_on_page_flips(PAGE_FORWARD);
    EXPECT_EQ(active_menu, 5);
    EXPECT_EQ(std::string(signal_menu[0]).substr(0, 6), "second");
    click_on_page_flips(PAGE_FORWARD);
    EXPECT_EQ(active_menu, 5);
    click_on_page_flips(PAGE_BACK);
    EXPECT_EQ(active_menu, 4);
    // With the book closed a flip must leave it closed, even though page 4, shown last, has a page
    // after it.
    deactivate_menu();
    click_on_page_flips(PAGE_FORWARD);
    EXPECT_EQ(active_menu, MENU_DONE);
}

TEST_F(Book, TheScreenUnderTheBookIsPutBackWhenItCloses) {
    platform::options.headless = true;
    init_graphics();
    page(0, 0, {{"Task force", 0, 255}});
    // The whole screen is filled with one colour first, so any pixel under the book that is not
    // put back shows up as something other than 3.
    draw_rectangle(0, 0, 639, 479, 3);
    draw_book();
    EXPECT_EQ(book_stored, 1);
    EXPECT_EQ(active_menu, 0);
    EXPECT_NE(platform::frame.pixels[convert_y(200)][100], 3);  // the book covers it
    restore_signal_book();
    // Nine points: the corners of the book, the middle of its sides and one point inside. Corners
    // are included because a copy one pixel too narrow or too low would miss just those. convert_y
    // turns the upward y into a row of the frame.
    for (int y : {BOOK_Y1, 200, BOOK_Y2})
        for (int x : {BOOK_X1, 100, BOOK_X2}) EXPECT_EQ(platform::frame.pixels[convert_y(y)][x], 3) << x << ' ' << y;
}

// Pixels of a colour in the first text row of the page and on the flip labels.
int row_pixels(int row, int column, int width, int colour) {
    int n = 0;
    // Rows and columns count character cells from 1, each 8 pixels wide and 16 high. Row 8, column
    // 5, width 10 covers pixel rows 112 to 127 and pixel columns 32 to 111.
    for (int y = 16 * (row - 1); y < 16 * row; ++y)
        for (int x = 8 * (column - 1); x < 8 * (column - 1 + width); ++x)
            n += platform::frame.pixels[y][x] == colour;
    return n;
}

TEST_F(Book, LinesAndFlipsAreBrightWhileTheyCanBeChosenAndDimmedWhenNot) {
    platform::options.headless = true;
    init_graphics();
    page(0, 0, {{"Task force", 0, 255}}, 1);
    page(1, 1, {{"more", 0, 255}}, 0, 1);
    draw_book();
    // Colour 1 is the bright text and 13 the dimmed one. The first line is at row 8, the flip
    // labels at row 22 in columns 5 and 18, each nine characters wide.
    EXPECT_GT(row_pixels(8, 5, 10, 1), 0);
    EXPECT_EQ(row_pixels(8, 5, 10, 13), 0);
    EXPECT_GT(row_pixels(22, 5, 9, 1), 0);    // Page F'wd: page 1 follows
    EXPECT_EQ(row_pixels(22, 18, 9, 1), 0);   // Page Back: nothing before the root
    // Choosing the line ends the order, since its next is 255. No menu is active after that, so
    // the line and the forward flip both have to lose their bright colour.
    click_on_text_bar(0);
    EXPECT_EQ(row_pixels(8, 5, 10, 1), 0);
    EXPECT_GT(row_pixels(8, 5, 10, 13), 0);
    EXPECT_EQ(row_pixels(22, 5, 9, 1), 0);
}

// The order being typed reads in the message text's one colour, whatever
// was drawn last before each line was chosen.
TEST_F(Book, TheTypedOrderIsWrittenInOneColour) {
    platform::options.headless = true;
    init_graphics();
    page(0, 0, {{"Task force", 0, 1}});
    page(1, 1, {{"steer for Point How", 0, 255}});
    // Colour 10 serves as the ground, so in the text rows any pixel that is neither 10 nor the
    // text's 1 was written in a wrong colour.
    draw_rectangle(0, 0, 639, 479, 10);
    draw_book();
    text_header("");
    draw_line(300, 300, 310, 300, 0);  // a black line drawn last
    click_on_text_bar(0);
    draw_line(300, 300, 310, 300, 12);
    click_on_text_bar(0);
    ASSERT_EQ(typed(), "Task force steer for Point How ");
    int text = 0, other = 0;
    // text_row and text_rows give the first and last text row, counted from 1 and both included,
    // hence the 1 taken off the first alone.
    for (int y = 16 * (text_row[gmode] - 1); y < 16 * text_rows[gmode]; ++y)
        for (int x = 0; x < 640; ++x) {
            const int colour = platform::frame.pixels[y][x];
            text += colour == 1;
            other += colour != 1 && colour != 10;
        }
    // Without this the test would also pass if no text had been drawn at all.
    EXPECT_GT(text, 0);
    EXPECT_EQ(other, 0);
}

// --- orders through the shipped menus ---------------------------------

class Orders : public Book {
protected:
    // Loads the shipped menu file and puts the root on the screen. The error recorder has to exist
    // before the file is read, so that complaints about the data are caught by it. The sighting of
    // the enemy ship is set before the variable menus are built, because orders such as "engage"
    // look for that ship by name in a list.
    void SetUp() override {
        Book::SetUp();
        tarvik::test::DataErrorRecorder rec;
        const std::string path = std::string(TARVIK_SOURCE_DIR) + "/data/tvk.mnu";
        DataFile fp;
        ASSERT_EQ(open_data_file(fp, path.c_str()), 1);
        set_open_file("tvk.mnu");
        read_menu_data(fp);
        ASSERT_TRUE(rec.codes().empty());
        tf[us].sx = tf[us].sy = 10;
        tf[us].n_sightings = 1;
        tf[us].sightings[0].ship = static_cast<u8>(enemy);
        build_fixed_menus();
        build_variable_menus(us, flag);
        load_menu(0);
    }
    // Chooses the line of that text on the active menu, flipping forward
    // through its pages to find it.
    void choose(const std::string& text) {
        const int start = active_menu;
        for (int m = start; m >= 0 && m < N_MENU_PAGES;) {
            // Looks at the lines the page really has, at most MAX_PAGE_LINES, and takes the first
            // whose whole text matches. A closed book gives a number outside the pages, which ends
            // the outer loop at once.
            for (int i = 0; i < get_menu_entries(m) && i < MAX_PAGE_LINES; ++i)
                if (text == menu_system[menu_data[m].first_entry + i].text) {
                    click_on_text_bar(i);
                    return;
                }
            if (!get_next_page(m)) break;
            // The flip goes through the book, not just through the table, because
            // click_on_text_bar acts on the page shown; m then follows the book.
            click_on_page_flips(PAGE_FORWARD);
            m = active_menu;
        }
        ADD_FAILURE() << "no line \"" << text << "\" on menu " << start;
    }
    void give(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            // After a line that was not found, the rest would be chosen on the wrong menu.
            // HasFailure looks at the whole test, so in a table of cases the ones after a failed
            // case are not given either.
            if (::testing::Test::HasFailure()) return;
            choose(l);
        }
    }
};

// What an order should hold; a field left at -1 is not checked. Zero cannot serve for that, as it
// is a real value for airgroup, attack and value. The cases name their fields in the order
// declared here, as designated initialisers require.
struct Expected {
    int to = -1, code = -1, n_units = -1, unit0 = -1, n_sectors = -1;
    int sx0 = -1, sy0 = -1, sx1 = -1, sy1 = -1;
    int knots = -1, direction = -1, distance = -1, value = -1, airgroup = -1, air_order = -1;
    int attack = -1, sub_orders = -1, load = -1, report = -1;
};

TEST_F(Orders, EachPathFromTheRootMakesItsSignal) {
    const int ast = a, ben = b, ent = flag;
    struct Case {
        std::vector<std::string> lines;
        std::string words;
        // Directions of the compass run clockwise in the signal: NW 1, N 2, NE 3, SE 5, S 6, SW 7.
        // A relative station has a numbering of its own, where astern is 4. Batteries count from
        // 0, so "2 at" gives value 1, and a search of 150 miles gives distance 15.
        Expected want;
    };
    const std::string E = warship[ent].name, A = warship[ast].name, B = warship[ben].name,
                      K = warship[enemy].name;
    // The top speed is asked of the game, so "three quarters" is compared with the same
    // whole-number division, 3 * top / 4, whatever ships the fixture holds.
    const int top = get_max_tf_speed(us);
    // Sectors picked by North, South, East and West are counted from Tarvik at (26, 26), not from
    // the task force at (10, 10). "North 3 East 5" gives 26 + 5 = 31 and 26 + 3 = 29; "South 20
    // West 25" gives 1 and 6. Lines in brackets, such as "[one sector]", add nothing to the words.
    const std::vector<Case> cases = {
        {{"Task force", "steer", "for", "North", "3", "East", "5"}, "Task force steer for North 3 East 5 ",
         {.to = ent, .code = SIGNAL_STEER_FOR_SECTOR, .n_sectors = 1, .sx0 = 31, .sy0 = 29}},
        {{"Task force", "speed", "12 knots"}, "Task force speed 12 knots ",
         {.to = ent, .code = SIGNAL_TF_SPEED, .knots = 12}},
        {{"Task force", "speed", "three quarters"}, "Task force speed three quarters ",
         {.to = ent, .code = SIGNAL_TF_SPEED, .knots = 3 * top / 4}},
        {{"Task force", "intercept at", "Tarvik", "NW"}, "Task force intercept at Tarvik NW ",
         {.to = ent, .code = SIGNAL_INTERCEPT_AT_SECTOR, .n_sectors = 1, .sx0 = 26, .sy0 = 26,
          .direction = 1}},
        {{"Task force", "go to", "South", "20", "West", "25"}, "Task force go to South 20 West 25 ",
         {.to = ent, .code = SIGNAL_GO_TO_SECTOR, .n_sectors = 1, .sx0 = 1, .sy0 = 6}},
        {{"Task force", "formation", "line of bearing", "NE"}, "Task force formation line of bearing NE ",
         {.to = ent, .code = SIGNAL_LINE_OF_BEARING, .direction = 3}},
        {{"Task force", "station", "astern", "at 4 on", A}, "Task force station astern at 4 on " + A + " ",
         {.to = ent, .code = SIGNAL_STATION_RELATIVE, .n_units = 1, .unit0 = ast, .direction = 4,
          .distance = 4}},
        {{"Task force", "retire", "by row north", "10"}, "Task force retire by row north 10 ",
         {.to = ent, .code = SIGNAL_RETIRE_POINT, .sx0 = 52, .sy0 = 36}},
        {{"Task force", "report"}, "Task force report ", {.to = ent, .code = SIGNAL_REQUEST_REPORT}},
        {{"Ship", A, "engage", K}, "Ship " + A + " engage " + K + " ",
         {.to = ast, .code = SIGNAL_ENGAGE, .n_units = 1, .unit0 = enemy}},
        {{"Ship", A, "battery", "2 at", K}, "Ship " + A + " battery 2 at " + K + " ",
         {.to = ast, .code = SIGNAL_BATTERY_TARGET, .n_units = 1, .unit0 = enemy, .value = 1}},
        {{"Ship", B, "station", "SE", "at 8 on", E}, "Ship " + B + " station SE at 8 on " + E + " ",
         {.to = ben, .code = SIGNAL_OWN_STATION_ABSOLUTE, .n_units = 1, .unit0 = ent, .direction = 5,
          .distance = 8}},
        {{"Ship", B, "hunt submarine", A, "bearing", "SW", "for 60 minutes"},
         "Ship " + B + " hunt submarine " + A + " bearing SW for 60 minutes ",
         {.to = ben, .code = SIGNAL_HUNT_SUBMARINE, .n_units = 1, .unit0 = ast, .direction = 7, .value = 60}},
        {{"Ship", A, "detach", B, "to retire", "S"}, "Ship " + A + " detach " + B + " to retire S ",
         {.to = ast, .code = SIGNAL_DETACH_RETIRE, .n_units = 1, .unit0 = ben, .direction = 6}},
        {{"Ship", A, "detach", B, "[keep station]"}, "Ship " + A + " detach " + B + " ",
         {.to = ast, .code = SIGNAL_DETACH_KEEP_STATION, .n_units = 1, .unit0 = ben}},
        {{"Ship", A, "report", "damage"}, "Ship " + A + " report damage ",
         {.to = ast, .code = SIGNAL_ASK_REPORTS, .report = 4}},
        {{"Flagship", "give flag to", A}, "Flagship give flag to " + A + " ",
         {.to = ent, .code = SIGNAL_TRANSFER_FLAG, .n_units = 1, .unit0 = ast}},
        {{"Air", "airgroup", "SCOUT", "scout", "South", "2", "West", "7", "then", "Point Able"},
         "Air airgroup SCOUT scout South 2 West 7 then Point Able ",
         {.to = ent, .code = SIGNAL_TF_AIR_ORDER, .n_sectors = 2, .sx0 = 19, .sy0 = 24, .sx1 = named_sx[1],
          .sy1 = named_sy[1], .airgroup = 2, .air_order = ORDER_SCOUT}},
        {{"Air", "airgroup", "T_BOMBER", "strike", "ships at", "Tarvik", "[one sector]"},
         "Air airgroup T_BOMBER strike ships at Tarvik ",
         {.to = ent, .code = SIGNAL_TF_AIR_ORDER, .n_sectors = 1, .sx0 = 26, .sy0 = 26, .airgroup = 3,
          .air_order = ORDER_STRIKE, .attack = 0}},
        {{"Air", "arm airgroup", "D_BOMBER", "for land"}, "Air arm airgroup D_BOMBER for land ",
         {.to = ent, .code = SIGNAL_TF_ARM_AIRGROUP, .airgroup = 4, .air_order = ORDER_STAND_BY, .load = 2}},
        {{"Air", "patrol", "CAP", "level", "2 sections"}, "Air patrol CAP level 2 sections ",
         {.to = ent, .code = SIGNAL_PATROL_LEVEL, .value = 2, .airgroup = 0}},
        {{"Air", "patrol", "ASP", "keep up"}, "Air patrol ASP keep up ",
         {.to = ent, .code = SIGNAL_KEEP_PATROL, .airgroup = 1}},
        {{"Air", "warn of", "aircraft at", "Point Dog"}, "Air warn of aircraft at Point Dog ",
         {.to = ent, .code = SIGNAL_ADD_WARNING, .n_sectors = 1, .sx0 = named_sx[4], .sy0 = named_sy[4],
          .airgroup = 0}},
        {{"Air", "carrier turns", "forbidden"}, "Air carrier turns forbidden ",
         {.to = ent, .code = SIGNAL_CARRIER_TURNS, .value = 0}},
        {{"Air", "fan search", "N", "150 miles"}, "Air fan search N 150 miles ",
         {.to = ent, .code = SIGNAL_FAN_SEARCH, .direction = 2, .distance = 15}},
        {{"Submarines", "patrol", "capital ships at", "North", "1", "West", "1", "then", "Tarvik"},
         "Submarines patrol capital ships at North 1 West 1 then Tarvik ",
         {.to = COMSUBPAC, .code = SIGNAL_COMSUBPAC_REQUEST, .n_sectors = 2, .sx0 = 25, .sy0 = 27, .sx1 = 26,
          .sy1 = 26, .sub_orders = 2}},
        {{"Submarines", "targets", "heavy cruisers", "allowed"}, "Submarines targets heavy cruisers allowed ",
         {.to = COMSUBPAC, .code = SIGNAL_COMSUBPAC_STATUS, .value = 1, .attack = 4}},
        {{"Abandon ship"}, "Abandon ship ", {.to = ent, .code = SIGNAL_ABANDON_SHIP}},
        {{"Game", "radio silence on"}, "Game radio silence on ",
         {.to = ent, .code = SIGNAL_RADIO_SILENCE, .value = 1}},
    };
    for (const Case& order_case : cases) {
        std::string trail;
        for (const auto& l : order_case.lines) trail += "/" + l;
        SCOPED_TRACE(trail);
        // Text, order and menu are each started again, since the words are compared whole and the
        // path is given from the root.
        clear_in_text();
        new_order();
        load_menu(0);
        give(order_case.lines);
        EXPECT_EQ(active_menu, MENU_DONE);
        EXPECT_EQ(typed(), order_case.words);
        const Signal& g = order();
        const Expected& w = order_case.want;
        auto check = [](const char* field, int want, int got) {
            if (want >= 0) {
                EXPECT_EQ(got, want) << field;
            }
        };
        check("to", w.to, g.to);
        check("code", w.code, g.code);
        check("n_units", w.n_units, g.n_units);
        check("unit[0]", w.unit0, g.unit[0]);
        check("n_sectors", w.n_sectors, g.n_sectors);
        check("sx[0]", w.sx0, g.sx[0]);
        check("sy[0]", w.sy0, g.sy[0]);
        check("sx[1]", w.sx1, g.sx[1]);
        check("sy[1]", w.sy1, g.sy[1]);
        check("knots", w.knots, g.knots);
        check("direction", w.direction, g.direction);
        check("distance", w.distance, g.distance);
        check("value", w.value, g.value);
        check("airgroup", w.airgroup, g.airgroup);
        check("air_order", w.air_order, g.air_order);
        check("attack", w.attack, g.attack);
        check("sub_orders", w.sub_orders, g.sub_orders);
        check("load", w.load, g.load);
        check("report", w.report, g.report);
    }
}

TEST_F(Orders, PlayerCommandsRaiseTheirFlags) {
    give({"Game", "cycle 30 minutes"});
    EXPECT_EQ(cycle_flag, 1);
    EXPECT_EQ(cycle_time, 30);
    // The order ended with the menu closed, so a new one is begun and the root loaded before the
    // next path can be chosen.
    new_order();
    load_menu(0);
    give({"Look", "NE"});
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_dir, 3);
    new_order();
    load_menu(0);
    give({"Look", "at enemy ship", warship[enemy].name});
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_ship, enemy);
    new_order();
    load_menu(0);
    give({"Game", "quit"});
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(active_menu, MENU_DONE);
}

TEST_F(Orders, AReferenceLookUpFillsThePageAndComesBackToTheRootAddingNoWord) {
    const int cls = warship[flag].ship_class;
    // The star at the front cuts the line's word down to nothing, which is why looking up a ship
    // leaves the typed order empty.
    const std::string line = std::string("* CV  ") + warship[flag].name;
    give({"[Reference]", "[US warships]", line});
    EXPECT_EQ(active_menu, REFERENCE_PAGE);
    // The second line of the filled page names the ship's class; it is read from the table, where
    // the text has no padding.
    EXPECT_EQ(std::string(menu_system[menu_data[REFERENCE_PAGE].first_entry + 1].text),
              std::string("* ") + class_[cls].name);
    give({"[ Exit reference ]"});
    EXPECT_EQ(active_menu, 47);
    give({"[ Exit reference ]"});
    EXPECT_EQ(active_menu, 0);
    EXPECT_EQ(menu_depth, 0);
    EXPECT_EQ(typed(), "");
}

// Every order the shipped menus offer, given through the book and checked as
// Send would: the lines of long pick lists are sampled, every other line is
// taken. No path may leave the order's code as the slot held it before, give
// a third sector or more than 8 units.
TEST_F(Orders, EveryPathThroughTheShippedMenusCodesASignalThatPassesTheCheck) {
    // Written into the slot before each path. If it is still there at the end, no line of the path
    // set a code, so the mark must differ from the real signal codes.
    constexpr u8 STALE = 0xEE;
    tarvik::test::seed_dice(11);  // the look view's stars and sea; no result depends on them
    std::vector<int> path;  // line chosen on each page, -1 for "Page F'wd"
    std::vector<int> shown;  // the pages shown along the path
    int complete = 0, commands = 0;
    // Faults are collected with their path and reported after the walk, so one run can show
    // several.
    std::vector<std::string> faults;
    // The lines worth trying on the page shown.
    auto choices = [&](int m) {
        std::vector<int> picks;
        const int n = std::min(get_menu_entries(m), MAX_PAGE_LINES);
        auto routine = [&](int i) { return menu_system[menu_data[m].first_entry + i].routine; };
        // Picks from a list, counts, places, directions, speeds and
        // airgroups: the first and the last of a page stand for the rest.
        const int r = n > 0 ? routine(0) : 0;
        constexpr int sampled_codes[] = {
            MC_NUMBER, MC_NAMED_PLACE, MC_NORTH_SOUTH, MC_EAST_WEST, MC_DIRECTION, MC_KNOTS,
            MC_VALUE, MC_LOOK_DIRECTION, MC_AIRGROUP, MC_STATION_BEARING, MC_OTHER_BEARING, MC_DISTANCE};
        // The first line's routine stands for the page. Pages from MAX_FILE_MENUS up are sampled
        // whatever their routine is.
        const bool sampled =
            m >= MAX_FILE_MENUS || std::count(std::begin(sampled_codes), std::end(sampled_codes), r) > 0;
        for (int i = 0; i < n; ++i) {
            const int ri = routine(i);
            // One named place.
            if (ri == MC_NAMED_PLACE && i > 0 && routine(i - 1) == MC_NAMED_PLACE) continue;
            if (sampled && ri == r && i != 0 && i != n - 1) continue;
            picks.push_back(i);
        }
        // The forward flip is one more choice. It is left out on number pages and on those past
        // the file's menus, so long lists are tried on the page first shown.
        if (get_next_page(m) && m < MAX_FILE_MENUS && r != MC_NUMBER) picks.push_back(-1);
        return picks;
    };
    // A choice cannot be taken back, so each step of the walk starts a new order and repeats the
    // whole path from the root. The stale mark goes in after new_order and before the first line.
    auto replay = [&]() {
        clear_in_text();
        new_order();
        cs[s].code = STALE;
        load_menu(ROOT_MENU);
        for (int k : path) {
            if (k < 0)
                click_on_page_flips(PAGE_FORWARD);
            else
                click_on_text_bar(k);
        }
    };
    // The book shows the path's page when walk is called.
    std::function<void()> walk = [&]() {
        if (faults.size() > 10) return;
        if (active_menu == MENU_DONE) {
            ++complete;
            const Signal g = cs[s];
            // A fault is named by the rows clicked and then the words typed, with -1 for a flip.
            std::string where;
            for (int k : path) where += " " + std::to_string(k);
            where += ": " + typed();
            if (in_length == 0) faults.push_back("no words:" + where);
            if (g.n_sectors > 2 || g.n_units > 8) faults.push_back("too many sectors or units:" + where);
            if (quit_flag || save_data) {
                ++commands;  // they ask the player; their questions are tested with them
            } else {
                // Commands to the game raise a flag instead of making a signal, so for them an
                // untouched code is no fault.
                const bool command = new_look || faster_animation || slower_animation || cycle_flag;
                if (!command && g.code == STALE) faults.push_back("stale code:" + where);
                check_human_signal(s);
                ++commands;
            }
            // Undoes what the order leaves behind: the slot is free for the next one, and radio
            // silence does not carry over into later paths.
            cs[s].state = SIGNAL_FREE;
            tf[us].flags &= static_cast<u8>(~TF_RADIO_SILENCE);
            return;
        }
        // A bound on the depth, so menus that lead round in a circle end the walk with a fault
        // rather than run on.
        if (path.size() >= 24) {
            faults.push_back("no end in 24 lines");
            return;
        }
        // The page is remembered here, because replay changes active_menu for each choice tried.
        const int m = active_menu;
        shown.push_back(m);
        for (int k : choices(m)) {
            path.push_back(k);
            replay();
            // A loop ("and" one more) is followed once; the sector pickers
            // serve two sectors. Back at the root the walk has been there.
            const int to = active_menu;
            const int r = to >= 0 && to < N_MENU_PAGES && get_menu_entries(to) > 0
                              ? menu_system[menu_data[to].first_entry].routine
                              : 0;
            const long limit = (r == MC_NORTH_SOUTH || r == MC_EAST_WEST || r == MC_NUMBER) ? 4 : 2;
            // shown holds the pages of the present path, this one included, so a page can stand on
            // it at most limit times: twice, or four times for the sector and number pickers.
            // MENU_DONE is not put into shown, so a finished order is always counted.
            if (to != ROOT_MENU && std::count(shown.begin(), shown.end(), to) < limit) walk();
            path.pop_back();
        }
        shown.pop_back();
    };
    // With the path still empty this just shows the root, where the walk has to begin.
    replay();
    walk();
    for (const auto& f : faults) ADD_FAILURE() << f;
    // Guards against a walk that stops early and so finds no faults because it tried hardly
    // anything.
    EXPECT_GT(complete, 200);
    std::printf("  %d orders given through the book, %d checked\n", complete, commands);
}

}  // namespace
