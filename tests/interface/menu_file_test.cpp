// The menu file: the reader and its data errors, and the shipped tvk.mnu
// walked path by path from the root as the Signal Book would take it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/lexer.h"
#include "interface/menu_file.h"
#include "support/data_errors.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// Reads menu files made to order into the menu tables.
class MenuFile : public ::testing::Test {
protected:
    // The text is opened as if it were a file, and the name is set by hand because the data errors
    // quote it; the damaged-file test looks for "tvk.mnu" in each error.
    void read(const std::string& text) {
        DataFile fp;
        open_data_string(fp, text);
        set_open_file("tvk.mnu");
        read_menu_data(fp);
    }
    // A failed open ends only this helper, not the test that called it, so the caller has to check
    // for itself that menus were read.
    void read_shipped() {
        const std::string path = std::string(TARVIK_SOURCE_DIR) + "/data/tvk.mnu";
        DataFile fp;
        ASSERT_EQ(open_data_file(fp, path.c_str()), 1) << path;
        set_open_file("tvk.mnu");
        read_menu_data(fp);
    }
    // The lines of all menus lie one after another in menu_system, and first_entry says where menu
    // m begins. The index i is not checked here: one past the menu's last line gives the next
    // menu's first.
    const MenuEntry& line(int m, int i) { return menu_system[menu_data[m].first_entry + i]; }
};

// A menu of the file's format: its lines as (text, special, next, routine, parameter).
struct Line {
    std::string text;
    // A special of 0 means none; any other number opens that menu and keeps next as the place to
    // return to. A next of 255 completes the order and 254 goes back to what was kept.
    int special, next, routine, parameter;
};
// Each menu is written with the number 0, which does no harm because the reader numbers menus by
// their place in the file. A negative entries writes the count of the lines given.
std::string menu_text(const std::vector<Line>& lines, int next_page = 0, int last_page = 0,
                      int entries = -1) {
    std::ostringstream s;
    s << "menu number 0 entries " << (entries < 0 ? static_cast<int>(lines.size()) : entries)
      << " next page " << next_page << " last page " << last_page << "\n";
    for (const Line& l : lines)
        s << "  \"" << l.text << "\" " << l.special << ' ' << l.next << ' ' << l.routine << ' '
          << l.parameter << "\n";
    return s.str();
}

// Both later menus call themselves 9 but become menus 1 and 2. With two lines in the first menu
// and one in each of the others, first_entry runs 0, 2, 3 and msc ends at 4.
TEST_F(MenuFile, MenusTakeTheNumbersOfTheirPlacesAndTheirLinesFollowOneAnother) {
    DataErrorRecorder rec;
    read("A comment before the first menu.\n" +
         menu_text({{"Task force", 0, 1, 38, 0}, {"Look", 0, 2, 0, 0}}) +
         "menu number 9 entries 1 next page 0 last page 0  \"blanks, marks: ok!\" 0 255 4 0\n"
         "menu number 9 entries 1 next page 1 last page 0  \"x\" 1 0 105 26\n"
         "menu number 255\n");
    EXPECT_TRUE(rec.codes().empty());
    EXPECT_EQ(mc, 3);
    EXPECT_EQ(msc, 4);
    EXPECT_EQ(get_menu_entries(0), 2);
    EXPECT_EQ(menu_data[1].first_entry, 2);
    EXPECT_EQ(menu_data[2].first_entry, 3);
    EXPECT_STREQ(line(0, 0).text, "Task force");
    EXPECT_EQ(line(0, 0).next_menu, 1);
    EXPECT_EQ(line(0, 0).routine, 38);
    EXPECT_STREQ(line(1, 0).text, "blanks, marks: ok!");
    EXPECT_EQ(line(2, 0).special_menu, 1);
    EXPECT_EQ(line(2, 0).next_menu, 0);
    EXPECT_EQ(line(2, 0).parameter, 26);
    EXPECT_EQ(get_next_page(2), 1);
    EXPECT_EQ(get_last_page(2), 0);
    EXPECT_EQ(get_menu_entries(2), 1);
}

TEST_F(MenuFile, AFileThatBeginsWithTheEndHoldsNoMenus) {
    DataErrorRecorder rec;
    read("menu number 255\n");
    EXPECT_TRUE(rec.codes().empty());
    EXPECT_EQ(mc, 0);
    EXPECT_EQ(msc, 0);
    EXPECT_EQ(get_menu_entries(0), 0);
}

// The first menu number is read in 0..101 and every later one in 0..255;
// a special menu in 0..101. 255 still ends the file, even as the first.
TEST_F(MenuFile, TheRangesOfTheMenuNumbersAndSpecialMenus) {
    // An out-of-range number is reported but does not lose the menu: the cases with 102 still
    // expect one menu. The number 254 passes as a later menu number though it is beyond the first
    // one's limit.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // the range named by the one data error, or none
        int menus;
    } cases[] = {
        {"a first number of 101", "menu number 101 entries 1 next page 0 last page 0 \"a\" 0 255 4 0\n", nullptr, 1},
        {"a first number of 102",
         "menu number 102 entries 1 next page 0 last page 0 \"a\" 0 255 4 0\n", "menu number in range 0 to 101", 1},
        {"a later number of 254",
         menu_text({{"a", 0, 255, 4, 0}}) + "menu number 254 entries 1 next page 0 last page 0 \"b\" 0 255 4 0\n",
         nullptr, 2},
        {"a special menu of 101", menu_text({{"a", 101, 255, 4, 0}}), nullptr, 1},
        {"a special menu of 102", menu_text({{"a", 102, 255, 4, 0}}), "special menu in range 0 to 101", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DataErrorRecorder rec;
        read(k.text + "menu number 255\n");
        EXPECT_EQ(mc, k.menus);
        if (k.error == nullptr) {
            EXPECT_TRUE(rec.codes().empty());
            continue;
        }
        // This has to be an ASSERT, since the next line indexes the first error.
        ASSERT_EQ(rec.codes(), std::vector<int>{0});
        EXPECT_NE(rec.errors()[0].lines[1].find(k.error), std::string::npos) << rec.errors()[0].lines[1];
    }
    EXPECT_EQ(line(0, 0).special_menu, 0);  // the last case: out of range takes 0
}

// Of 26 letters the first 20 are kept. The reader must still skip to the closing quote, or the
// numbers of this line and the start of the next would be read from the wrong place.
TEST_F(MenuFile, ATextOverTwentyCharactersIsCutWithItsNul) {
    read(menu_text({{"abcdefghijklmnopqrstuvwxyz", 0, 255, 4, 0}, {"next", 0, 255, 5, 0}}) +
         "menu number 255\n");
    EXPECT_STREQ(line(0, 0).text, "abcdefghijklmnopqrst");
    EXPECT_EQ(line(0, 0).special_menu, 0);  // the rest of the text is not read as numbers
    EXPECT_EQ(line(0, 0).routine, 4);
    EXPECT_STREQ(line(0, 1).text, "next");
}

// The line count goes from 1 to 7 to 8 through the two setters, and both page marks must still
// read 1 afterwards.
TEST_F(MenuFile, SettingTheLineCountKeepsThePageBits) {
    read(menu_text({{"a", 0, 255, 4, 0}}, 1, 1) + "menu number 255\n");
    set_menu_entries(0, 7);
    inc_menu_entries(0);
    EXPECT_EQ(get_menu_entries(0), 8);
    EXPECT_EQ(get_next_page(0), 1);
    EXPECT_EQ(get_last_page(0), 1);
}

// Each damaged file gives its data error, and nothing is written past the tables.
TEST_F(MenuFile, DamagedFilesGiveTheirDataErrors) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> codes;
        int menus;
    };
    // 48 menus of 13 lines, one menu more than the file may hold. The first 47 must survive and
    // the next one gives error 3.
    std::string too_many;
    for (int m = 0; m < 48; ++m) {
        std::vector<Line> lines(13, Line{"line", 0, 255, 4, 0});
        too_many += menu_text(lines);
    }
    too_many += "menu number 255\n";
    const Case cases[] = {
        {"the end before the closing 255", menu_text({{"a", 0, 255, 4, 0}}), {3}, 1},
        {"the end inside a line", "menu number 0 entries 2 next page 0 last page 0 \"a\" 0 255 4 0 \"b", {3}, 1},
        {"the end inside a text", "menu number 0 entries 1 next page 0 last page 0 \"abc", {3}, 1},
        {"a special menu past 101", menu_text({{"a", 102, 255, 4, 0}}) + "menu number 255\n", {0}, 1},
        {"a next menu past the pages", menu_text({{"a", 0, 101, 4, 0}}) + "menu number 255\n", {0}, 1},
        {"a next menu of 253", menu_text({{"a", 0, 253, 4, 0}}) + "menu number 255\n", {0}, 1},
        {"a page bit of 2", menu_text({{"a", 0, 255, 4, 0}}, 2) + "menu number 255\n", {0}, 1},
        {"a menu past the 47 the file may hold", too_many, {3}, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is filled with a non-zero byte so that a NUL found in a text below was put
        // there by the reader and is not left from an earlier case.
        std::memset(menu_system, 0x5A, sizeof menu_system);
        DataErrorRecorder rec;
        read(c.text);
        EXPECT_EQ(rec.codes(), c.codes);
        for (const auto& e : rec.errors()) EXPECT_NE(e.lines[0].find("tvk.mnu"), std::string::npos);
        EXPECT_EQ(mc, c.menus);
        EXPECT_LE(msc, MAX_MENU_ENTRIES - 1);
        for (int m = 0; m < mc; ++m) {
            EXPECT_LE(menu_data[m].first_entry + get_menu_entries(m), MAX_MENU_ENTRIES);
            for (int i = 0; i < get_menu_entries(m); ++i) {
                const MenuEntry& e = line(m, i);
                EXPECT_NE(std::memchr(e.text, '\0', sizeof e.text), nullptr);
                EXPECT_LE(e.special_menu, 101);
                // A next menu is either a page up to 100 or one of the two marks 254 and 255; the
                // values between are refused by the reader and must not reach the table.
                EXPECT_TRUE(e.next_menu <= 100 || e.next_menu >= 254) << int(e.next_menu);
            }
        }
        // Pages beyond the last menu read must be wholly zero, so nothing from the case before can
        // show through.
        for (int m = mc; m < N_MENU_PAGES; ++m) EXPECT_EQ(menu_data[m].entries, 0) << m;
    }
}

// Special 120 and next 200 are both out of range and both become 0. The errors come in reading
// order, and the second one carries the rejected value on its third line.
TEST_F(MenuFile, AnOutOfRangeNumberTakesItsLowerBound) {
    DataErrorRecorder rec;
    read(menu_text({{"a", 120, 200, 4, 0}}) + "menu number 255\n");
    ASSERT_EQ(rec.errors().size(), 2u);
    EXPECT_NE(rec.errors()[0].lines[1].find("special menu in range 0 to 101"), std::string::npos);
    EXPECT_NE(rec.errors()[1].lines[2].find("200"), std::string::npos);
    EXPECT_EQ(line(0, 0).special_menu, 0);
    EXPECT_EQ(line(0, 0).next_menu, 0);
}

// 47 times 13 is 611 lines, so entry 611 is the first that must stay empty. Each text carries its
// menu's number, which shows that the last line of page 46 really came from the 47th menu.
TEST_F(MenuFile, FortySevenFullMenusFillTheirPagesAndTheFortyEighthIsNotRead) {
    std::string text;
    for (int m = 0; m < 48; ++m) {
        std::vector<Line> lines(13, Line{"m" + std::to_string(m), 0, 255, 4, 0});
        text += menu_text(lines);
    }
    DataErrorRecorder rec;
    read(text + "menu number 255\n");
    EXPECT_EQ(mc, 47);
    EXPECT_EQ(msc, 47 * 13);
    EXPECT_STREQ(line(46, 12).text, "m46");
    EXPECT_EQ(menu_system[47 * 13].text[0], '\0');
    EXPECT_EQ(get_menu_entries(47), 0);
}

// Special menus nesting deeper than the three-entry stack, or going back
// with nothing kept, are refused: the book then holds no menus.
TEST_F(MenuFile, AFileWhoseMenusOutgrowTheStackIsRefused) {
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    // The place of a page in the list is its menu number, so the special and next numbers in the
    // cases below are indexes into that list.
    auto menus = [](std::vector<std::vector<Line>> pages) {
        std::string s;
        for (auto& p : pages) s += menu_text(p);
        return s + "menu number 255\n";
    };
    // Each special menu keeps one entry: 1, 2 and 3 opened in turn fill the stack, and a fourth
    // does not fit. A reference list needs one more entry for the page it opens, so from two deep
    // it would be the fourth, from one deep the third. In "going back once too often", menu 1 goes
    // back to the kept page 2, which then has nothing left to go back to.
    const Case cases[] = {
        {"three nested special menus",
         menus({{{"a", 1, 255, 4, 0}}, {{"b", 2, 254, 0, 0}}, {{"c", 3, 254, 0, 0}}, {{"d", 0, 254, 0, 0}}}),
         false},
        {"four nested special menus",
         menus({{{"a", 1, 255, 4, 0}}, {{"b", 2, 254, 0, 0}}, {{"c", 3, 254, 0, 0}},
                {{"d", 4, 254, 0, 0}}, {{"e", 0, 254, 0, 0}}}),
         true},
        {"going back from the root", menus({{{"a", 0, 254, 4, 0}}}), true},
        {"going back once too often", menus({{{"a", 1, 2, 4, 0}}, {{"b", 0, 254, 0, 0}}, {{"c", 0, 254, 0, 0}}}), true},
        {"a reference list opened two deep",
         menus({{{"a", 1, 255, 4, 0}}, {{"b", 2, 254, 0, 0}}, {{"c", 47, 254, 0, 0}}}), true},
        {"a reference list opened one deep", menus({{{"a", 1, 255, 4, 0}}, {{"b", 47, 254, 0, 0}}}), false},
        {"a turn list loaded with nothing kept", menus({{{"a", 0, 82, 4, 0}}}), true},
        {"a loop back to the root", menus({{{"a", 1, 255, 4, 0}}, {{"b", 0, 0, 0, 0}}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataErrorRecorder rec;
        read(c.text);
        if (c.refused) {
            // A refusal gives one error and leaves no menus at all, unlike the range errors above,
            // which keep the menu with a replaced value.
            EXPECT_EQ(rec.codes(), std::vector<int>{DE_MENU_NESTING});
            EXPECT_EQ(mc, 0);
            EXPECT_EQ(get_menu_entries(0), 0);
        } else {
            EXPECT_TRUE(rec.codes().empty());
            EXPECT_GT(mc, 0);
        }
    }
}

// Rows are 16 apart and the two values of a row differ by 12, so row 29 comes to 14 and 2.
TEST_F(MenuFile, TheRowsOfTheBarsRunDownTheScreen) {
    read_menu_file();
    EXPECT_EQ(menu_bar[0][0], 478);
    EXPECT_EQ(menu_bar[0][1], 466);
    EXPECT_EQ(menu_bar[29][0], 478 - 16 * 29);
    EXPECT_EQ(menu_bar[29][1], 466 - 16 * 29);
}

// --- the shipped file, every path from the root --------------------------

// Menu codes that set a signal code or a player command: a complete order
// must have one, or it would send whatever code the slot held before.
const std::set<int> order_codes = {1,  2,  3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 16, 17, 18,
                                   19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35,
                                   36, 37, 39, 40, 41, 47, 48, 49, 50, 51, 56, 57, 58, 60, 61,
                                   62, 63, 70, 71, 72, 73, 74, 75, 76, 93, 95, 96};

// What the walk carries along one path.
struct Path {
    int menu = 0;
    // Places to go back to, the newest last. An entry is a page number, MENU_BACK or MENU_DONE.
    std::vector<int> stack;
    int words = 0;
    int sectors = 0;
    // Set by routines 79, 102 and 104 to 9, 11 and 12. With 11 the next number is a row, with 12 a
    // column; 0 means no meaning has been given yet.
    int csf_n = 0;          // what the next number means
    bool ship_mode = false; // this order has said what an own-ship pick means
    bool enemy_mode = false;
    bool tf_mode = false;
    bool coded = false;
    bool row_given = false;
    // The texts and picks so far. It goes into fault messages and is also searched for the words
    // "retire" and "battery".
    std::string trail;
    // Two arrivals with equal keys are treated as the same state, so this must hold whatever the
    // checks tell apart. The word count is cut to 0 or 1, since only "none" matters, and the trail
    // is left out: either would grow on each round of a menu loop and the walk would not end.
    auto key() const {
        return std::make_tuple(menu, stack, std::min(words, 1), sectors, csf_n, ship_mode,
                               enemy_mode, tf_mode, coded, row_given);
    }
};

class ShippedMenus : public MenuFile {
protected:
    std::vector<std::string> faults;
    std::set<decltype(Path().key())> seen;
    // Counts the orders ended by the walk. States already seen are not walked again, so this is
    // fewer than the number of routes through the menus.
    int complete = 0;
    int max_depth = 0;

    // Only records, so the walk goes on and one run can show several faults. The limit of 20 keeps
    // one bad line, reached by many paths, from flooding the report.
    void fault(const Path& p, const std::string& what) {
        if (faults.size() < 20) faults.push_back(what + " after: " + p.trail);
    }

    // A pick from a run-time list, then back to the kept menu.
    void run_time(Path p, int m) {
        if (m >= 47 && m <= 78) {
            // A reference list: its lines open the reference page on top.
            if (p.stack.size() + 1 > MENU_STACK) fault(p, "no room for the reference page");
            // Looking something up adds no word to the order, so the path goes back unchanged.
            back(p);
            return;
        }
        // A name picked from these lists means nothing until an earlier line of the same order has
        // said what the pick is for; the mode flags record that.
        if (m == 82 && !p.ship_mode) fault(p, "own ships listed with no meaning given");
        if (m == 96 && !p.enemy_mode) fault(p, "enemy ships listed with no meaning given");
        if ((m == 80 || m == 81) && !p.tf_mode) fault(p, "task forces listed with no meaning given");
        if (!(m == 80 || m == 81 || m == 82 || m == 86 || m == 96)) fault(p, "no such list");
        ++p.words;  // the name picked
        p.trail += " <pick " + std::to_string(m) + ">";
        back(p);
    }

    // Unwinds until something decides where to go. MENU_BACK on the stack means the line that
    // opened the special menu itself goes back, so one more entry is taken: a stack of MENU_DONE,
    // MENU_BACK loses both and ends the order. The path is a copy, so the caller's other lines
    // keep their own stack.
    void back(Path p) {
        while (!p.stack.empty()) {
            const int kept = p.stack.back();
            p.stack.pop_back();
            if (kept == MENU_BACK) continue;
            if (kept == MENU_DONE) {
                end(p);
                return;
            }
            load(p, kept);
            return;
        }
        fault(p, "back with nothing kept");
    }

    // The root empties the stack, which lets menus loop back to it without filling up; the words
    // and flags of the path are carried on. A number from mc upwards has no page in the file:
    // below 47 it is an empty page, from 47 a run-time list, which may only be opened as a special
    // menu.
    void load(Path p, int m) {
        if (m == 0) p.stack.clear();
        if (m >= mc) {
            if (m < 47) {
                fault(p, "an empty page " + std::to_string(m));
                return;
            }
            fault(p, "a run-time list loaded as a plain menu");
            return;
        }
        p.menu = m;
        walk(p);
    }

    // A row is complete only with its column. Routine 102 and a number set row_given; routine 104
    // and another number count the sector and clear it. Ending between the two is a fault unless
    // the trail mentions "retire".
    void end(const Path& p) {
        ++complete;
        if (p.words == 0) fault(p, "an order of no words");
        if (!p.coded) fault(p, "an order with no code");
        if (p.csf_n == 11 && p.row_given && p.sectors == 0 && p.trail.find("retire") == std::string::npos)
            fault(p, "a row with no column");
    }

    // Depth-first over the menu states. The seen set is what ends the recursion, both for loops
    // through the menus and for neighbouring pages that lead to each other.
    void walk(const Path& p) {
        if (!seen.insert(p.key()).second) return;
        const int m = p.menu;
        // Turning the page adds no word and keeps nothing; the path goes on at the neighbouring
        // number.
        if (get_next_page(m)) load(p, m + 1);
        if (get_last_page(m)) load(p, m - 1);
        for (int i = 0; i < get_menu_entries(m); ++i) {
            const MenuEntry& e = line(m, i);
            Path q = p;
            q.trail += std::string(" \"") + e.text + "\"";
            // Empty texts and those beginning with [ or * do not count as words of the order.
            if (e.text[0] != '\0' && e.text[0] != '[' && e.text[0] != '*') ++q.words;
            const int r = e.routine, a = e.parameter;
            if (order_codes.count(r)) q.coded = true;
            if (r == 3) q.ship_mode = q.enemy_mode = true;
            if (r == 29 || r == 32 || r == 43 || r == 44 || r == 57 || r == 95 || r == 88 || r == 89)
                q.ship_mode = true;
            if (r == 33 || r == 35 || r == 40) q.enemy_mode = true;
            if (r == 8 || r == 15 || r == 58 || r == 85 || r == 86) q.tf_mode = true;
            // These must come before the number check below, because a line's own routine may set
            // the meaning that later numbers are read by.
            if (r == 79) q.csf_n = 9;
            if (r == 102) q.csf_n = 11;
            if (r == 104) q.csf_n = 12;
            if (r == 103) {
                ++q.sectors;
                if (a > 8) fault(q, "a named place past the nine");
            }
            if (r == 105) {
                if (q.csf_n == 0) fault(q, "a number with no meaning given");
                if (q.csf_n == 11) q.row_given = true;
                if (q.csf_n == 12) {
                    if (!q.row_given) fault(q, "a column before its row");
                    ++q.sectors;
                    q.row_given = false;
                }
            }
            if (r == 49 && !(a == 6 || a == 12 || a == 30 || a == 60)) fault(q, "a decision cycle");
            if ((r == 2 || r == 43 || r == 44 || r == 100) && a > 7) fault(q, "a direction");
            if (r == 106 && a > 5) fault(q, "an airgroup");
            if (r == 30 && q.trail.find("battery") != std::string::npos && a > 2) fault(q, "a battery");
            if (q.sectors > 2) fault(q, "a third sector");
            if (std::strlen(e.text) > 20) fault(q, "a text over 20 characters");
            // A special menu is opened first and the line's next menu waits on the stack, so next
            // is followed only when the special menu goes back. The room is checked before the
            // push, and a line that does not fit is left out while the rest of the page is still
            // walked.
            if (e.special_menu != 0) {
                if (q.stack.size() >= MENU_STACK) {
                    fault(q, "a special menu on a full stack");
                    continue;
                }
                q.stack.push_back(e.next_menu);
                max_depth = std::max<int>(max_depth, static_cast<int>(q.stack.size()));
                // The file holds at most menus 0 to 46, so anything from 47 on is a list made at
                // run time.
                if (e.special_menu >= 47)
                    run_time(q, e.special_menu);
                else
                    load(q, e.special_menu);
            } else if (e.next_menu == MENU_DONE) {
                end(q);
            } else if (e.next_menu == MENU_BACK) {
                back(q);
            } else {
                load(q, e.next_menu);
            }
        }
    }
};

TEST_F(ShippedMenus, EveryPathFromTheRootEndsInACompleteOrderWithinTheStack) {
    DataErrorRecorder rec;
    read_shipped();
    ASSERT_TRUE(rec.codes().empty()) << rec.errors()[0].lines[1];
    ASSERT_GT(mc, 0);
    EXPECT_LE(mc, MAX_FILE_MENUS);
    // The reader's own nesting check and the walk below must agree; -1 means it found no fault.
    EXPECT_EQ(menu_nesting_fault(), -1);
    for (int m = 0; m < mc; ++m) {
        EXPECT_GE(get_menu_entries(m), 1) << m;
        EXPECT_LE(get_menu_entries(m), MAX_PAGE_LINES) << m;
        for (int i = 0; i < get_menu_entries(m); ++i)
            EXPECT_GT(std::strlen(line(m, i).text), 0u) << m << ' ' << i;
    }
    // Starts at the root with an empty stack and no flags set, as for a new order.
    walk(Path{});
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // A low bound that catches a walk cut short, which would otherwise report no faults.
    EXPECT_GT(complete, 100);
    EXPECT_LE(max_depth, MENU_STACK);
}

}  // namespace
