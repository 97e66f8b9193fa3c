// Orders given line by line in the Signal Book with the shipped menu file,
// as the player clicks them, and the signals they make.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/lexer.h"
#include "core/text/message.h"
#include "interface/menu_file.h"
#include "interface/reference_pages.h"
#include "interface/signal_book.h"
#include "player_signal.h"
#include "support/data_errors.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Plays whole orders through the shipped menu file. Lines are found by their text and not by page
// or position, so a case goes on working when lines move within the book and fails when one is
// reworded.
class BookOrders : public PlayerSignal {
protected:
    int other = 0;

    // The base set-up runs first because the ships, the forces and the signal slot come from it.
    // The second force and the sighting are set before the menus are built, since cases pick
    // Yorktown and Kirishima by name from the book.
    void SetUp() override {
        PlayerSignal::SetUp();
        // Noon lies between the second and third daylight hours, 5 and 19, and before the end of
        // battle at 20, so neither darkness nor the end hour enters into the checks made below.
        clock_hours = 12;
        daylight_hours[0] = 4;
        daylight_hours[1] = 5;
        daylight_hours[2] = 19;
        daylight_hours[3] = 20;
        end_of_battle = 20;
        for (int t : {us, jp}) {
            tf[t].sx = tf[t].sy = static_cast<u8>(t == us ? 10 : 12);
        }
        const int t2 = add_task_force(0, 1, 20, 20, 20, 20);
        tf[t2].sx = tf[t2].sy = 20;
        other = ship(c.carrier, 0, t2, "Yorktown", 800, 800);
        tf[us].n_sightings = 1;
        tf[us].sightings[0].ship = static_cast<u8>(enemy);

        // The recorder is made before the file is read so that an error code raised by the reading
        // lands in it; a failed assertion here keeps the test body from running without its menus.
        DataErrorRecorder rec;
        const std::string path = std::string(TARVIK_SOURCE_DIR) + "/data/tvk.mnu";
        DataFile fp;
        ASSERT_EQ(open_data_file(fp, path.c_str()), 1) << path;
        set_open_file("tvk.mnu");
        read_menu_data(fp);
        ASSERT_TRUE(rec.codes().empty());
        build_variable_menus(us, flag);
    }

    // Chooses the line of that text on the active menu, turning pages
    // forward until it is found; false when it is on none.
    static bool choose(const std::string& text) {
        // Looks at four pages at most: each turn searches the active page and then flips forward.
        // The limit also ends the search if the pages should lead back to the first.
        for (int turns = 0; turns < 4; ++turns) {
            const int m = active_menu;
            if (m < 0 || m >= N_MENU_PAGES) return false;
            for (int i = 0; i < get_menu_entries(m) && i < MAX_PAGE_LINES; ++i) {
                // menu_system holds the lines of the pages in one run, so the page's first entry
                // is added to read the text, while the click takes the position on the page alone.
                if (text == menu_system[menu_data[m].first_entry + i].text) {
                    click_on_text_bar(i);
                    return true;
                }
            }
            if (!get_next_page(m)) return false;
            click_on_page_flips(PAGE_FORWARD);
        }
        return false;
    }
    // A fresh order from the root, the lines chosen in turn; true when the
    // last one completed the order.
    bool give(const std::vector<std::string>& lines) {
        // Order, typed text and menu are all renewed, since give is called several times in a test
        // and typed() must return the words of the last order alone.
        new_order();
        clear_in_text();
        load_menu(0);
        for (const std::string& l : lines) {
            if (!choose(l)) {
                ADD_FAILURE() << "no line \"" << l << "\"";
                return false;
            }
        }
        // Finding every line is not enough: an order that still waits for another line leaves a
        // page active and gives false.
        return active_menu == MENU_DONE;
    }
    static std::string typed() { return std::string(in_text, static_cast<std::size_t>(in_length)); }
};

TEST_F(BookOrders, EachPathFromTheRootMakesItsSignal) {
    // Places are counted from sector 26 both ways: North 3 East 5 gives sx 26 + 5 = 31 and sy 26 +
    // 3 = 29, and South 20 West 17 gives (9, 6). Three quarters of 30 knots is 22.5, kept as 22.
    struct Case {
        std::vector<std::string> lines;
        Expected want;
    };
    // Enterprise stands in sector (10, 10); every ship makes 30 knots.
    const Case cases[] = {
        {{"Task force", "speed", "20 knots"},
         {.to = flag, .code = SIGNAL_TF_SPEED, .units = {}, .knots = 20}},
        {{"Task force", "speed", "three quarters"},
         {.to = flag, .code = SIGNAL_TF_SPEED, .units = {}, .knots = 22}},
        {{"Task force", "steer", "for", "North", "3", "East", "5"},
         {.to = flag, .code = SIGNAL_STEER_FOR_SECTOR, .units = {}, .n_sectors = 1, .sx0 = 31, .sy0 = 29}},
        {{"Task force", "steer", "for", "South", "20", "West", "17"},
         {.to = flag, .code = SIGNAL_STEER_FOR_SECTOR, .units = {}, .n_sectors = 1, .sx0 = 9, .sy0 = 6}},
        {{"Task force", "steer", "heading", "NE"},
         {.to = flag, .code = SIGNAL_STEER_HEADING, .units = {}, .direction = 3}},
        {{"Task force", "station", "N", "at 12 on", "Benham"},
         {.to = flag, .code = SIGNAL_STATION_ABSOLUTE, .units = {b}, .direction = 2, .distance = 12}},
        {{"Ship", "Astoria", "station", "starboard", "at 4 on", "Benham"},
         {.to = a, .code = SIGNAL_OWN_STATION_RELATIVE, .units = {b}, .direction = 2, .distance = 4}},
        {{"Ship", "Astoria", "detach", "Benham", "to retire", "S"},
         {.to = a, .code = SIGNAL_DETACH_RETIRE, .units = {b}, .direction = 6}},
        {{"Other force", "Yorktown", "join", "us"}, {.to = other, .code = SIGNAL_JOIN_SHIP, .units = {}}},
        {{"Task force", "join", "force", "Yorktown"},
         {.to = flag, .code = SIGNAL_JOIN_SHIP, .units = {other}}},
        {{"Task force", "retire", "by row south", "4"},
         {.to = flag, .code = SIGNAL_RETIRE_POINT, .units = {}, .n_sectors = 0, .sx0 = 52, .sy0 = 22}},
        {{"Air", "airgroup", "D_BOMBER", "strike", "ships at", "Point Dog", "then", "Tarvik"},
         {.to = flag, .code = SIGNAL_TF_AIR_ORDER, .units = {}, .n_sectors = 2, .sx0 = 37, .sy0 = 20,
          .sx1 = 26, .sy1 = 26, .air_order = ORDER_STRIKE, .airgroup = 4, .attack = 0}},
        {{"Air", "patrol", "CAP", "level", "4 sections"},
         {.to = flag, .code = SIGNAL_PATROL_LEVEL, .units = {}, .value = 4, .airgroup = 0}},
        {{"Air", "fan search", "N", "150 miles"},
         {.to = flag, .code = SIGNAL_FAN_SEARCH, .units = {}, .direction = 2, .distance = 15}},
        {{"Air", "warn of", "aircraft at", "Tarvik"},
         {.to = flag, .code = SIGNAL_ADD_WARNING, .units = {}, .n_sectors = 1, .sx0 = 26, .sy0 = 26,
          .airgroup = 0, .warning = 3}},
        {{"Submarines", "patrol", "capital ships at", "Point Able", "[one sector]"},
         {.to = COMSUBPAC, .code = SIGNAL_COMSUBPAC_REQUEST, .units = {}, .n_sectors = 1, .sx0 = 24,
          .sy0 = 27, .sub_orders = 2}},
        {{"Flagship", "battery", "2 at", "Kirishima"},
         {.to = flag, .code = SIGNAL_BATTERY_TARGET, .units = {enemy}, .value = 1}},
        {{"Ship", "Benham", "hunt submarine", "Astoria", "bearing", "E", "for 60 minutes"},
         {.to = b, .code = SIGNAL_HUNT_SUBMARINE, .units = {a}, .direction = 4, .value = 60}},
    };
    // The lines are joined into a path such as /Task force/speed/20 knots, which names the case in
    // a failure, also one raised inside give.
    for (const Case& k : cases) {
        std::string path;
        for (const std::string& l : k.lines) path += "/" + l;
        SCOPED_TRACE(path);
        ASSERT_TRUE(give(k.lines));
        expect_fields(order(), k.want, path.c_str());
    }
}

TEST_F(BookOrders, ACheckedOrderFromTheBookIsSentOrRefused) {
    ASSERT_TRUE(give({"Ship", "Astoria", "station", "starboard", "at 4 on", "Benham"}));
    // Each chosen line adds its text and one space, so the typed order ends in a space.
    EXPECT_EQ(typed(), "Ship Astoria station starboard at 4 on Benham ");
    EXPECT_EQ(check_human_signal(s), 0);
    EXPECT_EQ(order().state, SIGNAL_WAITING);

    // The flagship may not split itself off to keep station on its own
    // force; it may leave with a destroyer to retire.
    struct Detach {
        const char* last;
        int error;
    } detach[] = {{"[keep station]", ERR_SHIP_NAMES}, {"to retire", 0}};
    for (const Detach& k : detach) {
        std::vector<std::string> lines = {"Flagship", "detach", "Benham", k.last};
        if (k.error == 0) lines.push_back("W");
        ASSERT_TRUE(give(lines)) << k.last;
        EXPECT_EQ(check_human_signal(s), k.error) << k.last;
        // The comparison with a bool holds because a waiting signal has state 1 and a free one 0.
        EXPECT_EQ(order().state, k.error == 0) << k.last;
        // Releases the slot after the accepted order, so that the next one starts from a free
        // slot.
        cs[s].state = SIGNAL_FREE;
    }

    // A decision cycle chosen in the book is carried out and never sent.
    ASSERT_TRUE(give({"Game", "cycle 30 minutes"}));
    EXPECT_EQ(check_human_signal(s), 0);
    EXPECT_EQ(human_cycle[0], 30);
    EXPECT_EQ(order().state, SIGNAL_FREE);
}

}  // namespace
