// The menus built in play: the reference lists and page, each turn's lists,
// and the line table's room for them all with the shipped data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "combat/air_sections.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/scenario.h"
#include "interface/menu_file.h"
#include "interface/reference_pages.h"
#include "signals/coding.h"
#include "support/data_errors.h"
#include "support/world.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;
using tarvik::test::read_shipped;

namespace {

// Fixture for the page builders. Pages are ranges in one shared table, menu_system: menu_data
// gives a page its first line, and msc and xmsc mark where the lasting lists and the current
// turn's lists end.
class Menus : public ::testing::Test {
protected:
    void SetUp() override { clear(); tarvik::test::reset_world(); }
    // Empties the tables and puts the counters back to 0. The last test also calls it between
    // scenarios, since the builders append at the counters and would otherwise run on behind the
    // previous scenario's lines.
    static void clear() {
        std::memset(menu_data, 0, sizeof menu_data);
        std::memset(menu_system, 0, sizeof menu_system);
        mc = msc = xmc = xmsc = 0;
    }
    // Does not check i against the page's length: an index past the end gives a line of the next
    // page, so tests compare get_menu_entries first or loop up to it. The reference shows new
    // content once the page is rebuilt.
    static const MenuEntry& line(int m, int i) { return menu_system[menu_data[m].first_entry + i]; }
    static std::vector<std::string> texts(int m) {
        std::vector<std::string> t;
        for (int i = 0; i < get_menu_entries(m); ++i) t.push_back(line(m, i).text);
        return t;
    }
    // Every line of page m: its text ends within its field.
    static void expect_texts_fit(int m) {
        // A field holds MENU_TEXT characters and a terminator. Searching that many bytes finds a
        // missing terminator without reading on into the fields behind it, as strlen would.
        for (int i = 0; i < get_menu_entries(m); ++i)
            EXPECT_NE(std::memchr(line(m, i).text, '\0', MENU_TEXT + 1), nullptr) << m << ' ' << i;
    }
};

// --- reference page ----------------------------------------------------

TEST_F(Menus, TheReferencePageOfAShippedClassAsThePlayerReadsIt) {
    DataErrorRecorder rec;
    read_shipped("GUN1942.DAT", read_naval_guns);
    read_shipped("TVKAIR.DAT", read_aircraft);
    read_shipped("C-TARVIK.DAT", read_all_classes);
    ASSERT_TRUE(rec.codes().empty());
    int yorktown = -1, sims = -1;
    for (int c = 0; c < n_classes; ++c) {
        if (std::strcmp(class_[c].name, "Yorktown") == 0) yorktown = c;
        if (std::strcmp(class_[c].name, "Sims") == 0) sims = c;
    }
    ASSERT_GE(yorktown, 0);
    ASSERT_GE(sims, 0);
    // Different values for the two counters show which one the page starts from: it must be 260,
    // behind the turn's lists, and not 200.
    msc = 200;  // the page lies behind whatever the other menus use
    xmsc = 260;
    const ShipClass& k = class_[yorktown];
    build_ship_info(yorktown);
    EXPECT_EQ(menu_data[REFERENCE_PAGE].first_entry, 260);
    // The sum is 0 just when neither paging mark is set, so the reference takes a single page.
    EXPECT_EQ(get_next_page(REFERENCE_PAGE) + get_last_page(REFERENCE_PAGE), 0);
    std::vector<std::string> want = {"[ Exit reference ]", "* Yorktown", "* Fleet Carrier",
                                     "* Disp:   " + std::to_string(k.displacement) + " t",
                                     "* Length: " + std::to_string(k.length) + " ft",
                                     "* Max:    " + std::to_string(k.max_speed) + " knots"};
    // Builds the expected gun line and cuts it to 20 characters, as the page does with long gun
    // names.
    auto gun_line = [&](const char* kind, int barrels, int gun) {
        std::string s = std::string("* ") + kind + ": " + std::to_string(barrels) + " x " + naval_gun[gun].name;
        return s.substr(0, 20);
    };
    // Guns and torpedo tubes the class does not have get no line at all, so later lines move up.
    // Aircraft are listed even when there are none.
    if (k.main_barrels) want.push_back(gun_line("MB", k.main_barrels, k.main_gun));
    if (k.secondary_barrels) want.push_back(gun_line("SB", k.secondary_barrels, k.secondary_gun));
    if (k.aa_barrels) want.push_back(gun_line("AA", k.aa_barrels, k.aa_gun));
    want.push_back("* Aircraft: " + std::to_string(k.aircraft));
    if (k.tubes) want.push_back("* TT: " + std::to_string(k.tubes));
    want.push_back("* Comp: " + std::to_string(k.crew) + " men");
    EXPECT_EQ(texts(REFERENCE_PAGE), want);
    for (int i = 0; i < get_menu_entries(REFERENCE_PAGE); ++i) {
        const MenuEntry& e = line(REFERENCE_PAGE, i);
        EXPECT_EQ(e.special_menu, 0);
        // The exit line leads back to the menu before; picking a line of facts stays on the page
        // and runs no routine.
        EXPECT_EQ(e.next_menu, i == 0 ? MENU_BACK : REFERENCE_PAGE);
        EXPECT_EQ(e.routine, 0);
    }
    // A destroyer also gives its depth charges; the next page overwrites the last.
    build_ship_info(sims);
    const auto t = texts(REFERENCE_PAGE);
    EXPECT_EQ(t[1], "* Sims");
    EXPECT_EQ(t[2], "* Destroyer");
    // Depth charges come just before the crew, which closes the page, so the line is found from
    // the end whatever guns and tubes the class has.
    EXPECT_EQ(t[t.size() - 2], "* Depth charges: " + std::to_string(class_[sims].depth_charges));
    // Building a page does not move xmsc, so the second class is written over the first and
    // looking things up does not use up the table.
    EXPECT_EQ(menu_data[REFERENCE_PAGE].first_entry, 260);
}

// Runs the three kinds of reference page with names too long for the 20 characters of a line, and
// checks the exact place of the cut.
TEST_F(Menus, TextsLongerThanTheirFieldAreCut) {
    const int g = 0;
    std::snprintf(naval_gun[g].name, sizeof naval_gun[g].name, "%s", "5in/38_Mk_12");
    naval_gun[g].ceiling = 37200;
    naval_gun[g].aa_rating = 2;
    naval_gun[g].armour_class = 15;
    naval_gun[g].shell_weight = 55;
    naval_gun[g].range = 17392;
    n_naval_guns = 1;
    const int c = tarvik::test::add_class(Destroyer, 1500);
    class_[c].main_barrels = 5;
    class_[c].main_gun = g;
    const int a = tarvik::test::add_air_class("SBD-3", 1);
    std::snprintf(air_class[a].ref_text2, sizeof air_class[a].ref_text2, "%s", "Douglas_Dauntless_3");
    build_weapon_info(g);
    EXPECT_EQ(texts(REFERENCE_PAGE),
              (std::vector<std::string>{"[ Exit reference ]", "* 5in/38_Mk_12", "* Shell: 55 lb",
                                        "* Armour: A_A", "* Range: 17392 yards", "* Ceiling: 37200 ft",
                                        "* AA rating: mediocr"}));
    build_ship_info(c);
    // "* MB: 5 x " takes 10 characters and leaves 10 of the gun's 12.
    EXPECT_EQ(texts(REFERENCE_PAGE)[6], "* MB: 5 x 5in/38_Mk_");
    build_air_info(a);
    // The leading star and blank take 2 characters, so 18 of the 19 in this text remain.
    EXPECT_EQ(texts(REFERENCE_PAGE)[3], "* Douglas_Dauntless_");
    EXPECT_EQ(get_menu_entries(REFERENCE_PAGE), 13);
    EXPECT_EQ(texts(REFERENCE_PAGE)[6], "* Cruising : 0");
    expect_texts_fit(REFERENCE_PAGE);
}

// --- reference lists -----------------------------------------------------

TEST_F(Menus, WarshipsAreListedByFirstLetterTwelveToAPageEachBehindAnExitLine) {
    const int dd = tarvik::test::add_class(Destroyer, 1500);
    const int cv = tarvik::test::add_class(Fleet_Carrier, 20000);
    // Fourteen ships, two more than a page holds, with names mixed so that sorting shows. Three
    // begin with A and are not in alphabetical order among themselves.
    const char* names[] = {"Morris", "Anderson", "Hammann", "Astoria", "Yorktown", "Hughes", "Russell",
                           "Balch",  "Benham",   "Ellet",   "Gwin",    "Monssen",  "Aylwin", "Phelps"};
    for (const char* n : names) {
        // Yorktown alone gets the carrier class, so its prefix and parameter differ from the
        // others.
        const int s = tarvik::test::add_ship(n[0] == 'Y' ? cv : dd, 0);
        std::snprintf(warship[s].name, sizeof warship[s].name, "%s", n);
    }
    const int jp = tarvik::test::add_ship(dd, 1);
    // A ship of the other nation. If it were let in, it would stand among the A names and change
    // the page lengths below.
    std::snprintf(warship[jp].name, sizeof warship[jp].name, "%s", "Arashi");
    msc = 100;
    build_ship_classes(0, 47);
    const std::vector<std::string> page47 = texts(47), page48 = texts(48);
    ASSERT_EQ(page47.size(), 13u);
    EXPECT_EQ(page47[0], "[ Exit reference ]");
    EXPECT_EQ(page47[1], "* DD  Anderson");  // the A ships in table order
    EXPECT_EQ(page47[2], "* DD  Astoria");
    EXPECT_EQ(page47[3], "* DD  Aylwin");
    EXPECT_EQ(page47[4], "* DD  Balch");
    EXPECT_EQ(page48, (std::vector<std::string>{"[ Exit reference ]", "* DD  Russell", "* CV  Yorktown"}));
    EXPECT_EQ(get_next_page(47), 1);
    EXPECT_EQ(get_last_page(47), 0);
    EXPECT_EQ(get_last_page(48), 1);
    EXPECT_EQ(get_next_page(48), 0);
    EXPECT_EQ(menu_data[47].first_entry, 100);
    // Page 47 takes 13 lines, the exit and 12 ships, so page 48 starts at 100 + 13 = 113. Its 3
    // lines bring msc to 116, where the next list would begin.
    EXPECT_EQ(menu_data[48].first_entry, 113);
    EXPECT_EQ(msc, 116);
    const MenuEntry& y = line(48, 2);
    // Picking a ship runs the routine with its class as the parameter, not the ship, shows the
    // reference page, and returns to the list page it was picked from.
    EXPECT_EQ(y.special_menu, REFERENCE_PAGE);
    EXPECT_EQ(y.next_menu, 48);
    EXPECT_EQ(y.routine, MC_SHIP_INFO);
    EXPECT_EQ(y.parameter, cv);
    EXPECT_EQ(line(47, 0).next_menu, MENU_BACK);
    EXPECT_EQ(line(48, 0).next_menu, MENU_BACK);
}

TEST_F(Menus, AircraftTypesHaveOneExitLineAndAListTooLongIsCutAtItsLastPage) {
    for (int i = 0; i < 20; ++i) tarvik::test::add_air_class(("T" + std::to_string(i)).c_str(), 0, 0);
    build_air_classes(0, 71);
    EXPECT_EQ(get_menu_entries(71), 13);
    EXPECT_EQ(get_menu_entries(72), 8);
    EXPECT_EQ(line(72, 0).text, std::string("* T12"));
    EXPECT_EQ(line(72, 0).next_menu, 72);
    EXPECT_EQ(line(72, 0).routine, MC_AIR_INFO);
    EXPECT_EQ(line(72, 0).parameter, 12);
    // More guns than two pages hold: the rest are left out, nothing spills into 77.
    for (int i = 0; i < 30; ++i) {
        std::snprintf(naval_gun[i].name, sizeof naval_gun[i].name, "G%d", i);
        naval_gun[i].nation = 0;
    }
    n_naval_guns = 30;
    build_weapons(0, 75);
    EXPECT_EQ(get_menu_entries(75), 13);
    EXPECT_EQ(get_menu_entries(76), 13);
    EXPECT_EQ(line(76, 0).text, std::string("[ Exit reference ]"));
    // Both gun pages spend a line on the exit, which leaves 2 x 12 = 24 guns, G0 to G23; the last
    // six are dropped.
    EXPECT_EQ(line(76, 12).text, std::string("* G23"));
    // No next page is offered although guns were left out, because page 77 belongs to another
    // list.
    EXPECT_EQ(get_next_page(76), 0);
    EXPECT_EQ(get_menu_entries(77), 0);
}

// --- each turn's lists ---------------------------------------------------

class TurnMenus : public Menus {
protected:
    tarvik::test::World w;
    void SetUp() override {
        // The base fixture has to run first: it resets the world that build_world then fills.
        Menus::SetUp();
        w = tarvik::test::build_world();
    }
    // Puts the force and its ships at one place on the map. Both records are set, as the force has
    // a sector of its own besides the positions of its ships.
    void on_map(int t) {
        tf[t].sx = tf[t].sy = 26;
        for (int i = 0; i < tf[t].n_ships; ++i) warship[tf[t].ships[i]].x = warship[tf[t].ships[i]].y = 1000;
    }
};

TEST_F(TurnMenus, AForceAloneGetsNoOptionsForOtherForcesSubForcesSectionsAndEnemies) {
    on_map(w.us_tf);
    // Takes the nation's other force off the map, so that there is none left to offer.
    distant_task_force(w.island_tf);
    msc = 300;
    build_variable_menus(w.us_tf, tf_flagship(w.us_tf));
    // Other forces, sub-forces, air sections and sighted enemies, in that order. An empty list
    // still gets one line, which leads back to its own page and runs nothing, so a click on it
    // does no harm to the order.
    for (int m : {80, 81, 86, 96}) {
        ASSERT_EQ(get_menu_entries(m), 1) << m;
        EXPECT_STREQ(line(m, 0).text, "[Erase: no options]");
        EXPECT_EQ(line(m, 0).next_menu, m);
        EXPECT_EQ(line(m, 0).routine, 0);
    }
    EXPECT_EQ(menu_data[80].first_entry, 300);
    // The own ships are listed with the flagship first, and a pick goes back to the menu that
    // asked for it.
    EXPECT_EQ(get_menu_entries(82), tf[w.us_tf].n_ships);
    EXPECT_STREQ(line(82, 0).text, warship[tf_flagship(w.us_tf)].name);
    EXPECT_EQ(line(82, 0).routine, MC_OWN_SHIP);
    EXPECT_EQ(line(82, 0).next_menu, MENU_BACK);
}

TEST_F(TurnMenus, OtherForcesOfTheNationOnTheMapAndTheEnemiesSighted) {
    on_map(w.us_tf);
    on_map(w.island_tf);
    on_map(w.jp_tf);  // another nation's force is never offered
    tf[w.us_tf].n_sightings = 1;
    // A sighting holds a ship's index, and that ship's name is what the enemy page shows. Being on
    // the map is not enough to be listed.
    tf[w.us_tf].sightings[0].ship = static_cast<u8>(tf_flagship(w.jp_tf));
    build_variable_menus(w.us_tf, tf_flagship(w.us_tf));
    ASSERT_EQ(get_menu_entries(80), 1);
    EXPECT_STREQ(line(80, 0).text, warship[tf_flagship(w.island_tf)].name);
    EXPECT_EQ(line(80, 0).routine, MC_TASK_FORCE);
    // The force is passed on as the index of its flagship, not as its own number.
    EXPECT_EQ(line(80, 0).parameter, tf_flagship(w.island_tf));
    ASSERT_EQ(get_menu_entries(96), 1);
    EXPECT_STREQ(line(96, 0).text, warship[tf_flagship(w.jp_tf)].name);
    EXPECT_EQ(line(96, 0).routine, MC_ENEMY_SHIP);
}

TEST_F(TurnMenus, AirSectionsUnderTheirAirgroupHeaders) {
    on_map(w.us_tf);
    const int base = tf_flagship(w.us_tf);
    std::snprintf(warship[base].name, sizeof warship[base].name, "%s", "Yorktown");
    const int a = tarvik::test::add_air_class("Wildcat_F4F4", 0);
    // Adds a section to the end of the table and enters it in an airgroup of the force. Both are
    // needed: the page is grouped by airgroup, while the planes, squadron and order stand in the
    // section.
    auto add_section = [&](int ag, int planes, int squadron, int order) {
        const int s = n_sections++;
        section[s].aircraft = static_cast<u8>(a);
        section[s].planes = static_cast<u8>(planes);
        section[s].squadron = static_cast<u8>(squadron);
        section[s].order = static_cast<u8>(order);
        section[s].base_ship = static_cast<u8>(base);
        Airgroup& g = tf[w.us_tf].airgroups[ag];
        g.sections[g.count++] = static_cast<u8>(s);
        return s;
    };
    const int s1 = add_section(0, 6, 3, 24);
    const int s2 = add_section(0, 0, 3, 24);
    const int s3 = add_section(3, 4, 123, 18);
    build_variable_menus(w.us_tf, base);
    EXPECT_EQ(texts(86), (std::vector<std::string>{"[CAP]", "York_Wildcat__V3|6C", "York_Wildcat__V3|X ",
                                                   "[T_BOMBER]", "York_Wildcat__V123|4"}));
    EXPECT_EQ(line(86, 0).next_menu, 86);
    EXPECT_EQ(line(86, 0).routine, 0);
    // Headers take up lines too, so the sections are at 1, 2 and 4; the parameter is the index in
    // the section table and does not follow the line number.
    EXPECT_EQ(line(86, 1).parameter, s1);
    EXPECT_EQ(line(86, 2).parameter, s2);
    EXPECT_EQ(line(86, 4).parameter, s3);
    EXPECT_EQ(line(86, 1).routine, MC_SECTION);
    EXPECT_EQ(line(86, 1).next_menu, MENU_BACK);
    expect_texts_fit(86);
}

TEST_F(TurnMenus, ALongListOfSectionsRunsOverItsPagesWithThePagingRule) {
    on_map(w.us_tf);
    const int a = tarvik::test::add_air_class("F4F-4", 0);
    // Two airgroups of 20 sections and their headers make 42 lines: three pages of 13 and a last
    // one of 3.
    for (int ag = 0; ag < 2; ++ag)
        for (int i = 0; i < 20; ++i) {
            const int s = n_sections++;
            section[s].aircraft = static_cast<u8>(a);
            section[s].planes = 1;
            section[s].base_ship = static_cast<u8>(tf_flagship(w.us_tf));
            Airgroup& g = tf[w.us_tf].airgroups[ag];
            g.sections[g.count++] = static_cast<u8>(s);
        }
    build_variable_menus(w.us_tf, tf_flagship(w.us_tf));
    EXPECT_EQ(get_menu_entries(86), 13);
    EXPECT_EQ(get_menu_entries(87), 13);
    EXPECT_EQ(get_menu_entries(88), 13);
    EXPECT_EQ(get_menu_entries(89), 3);
    EXPECT_EQ(get_next_page(88), 1);
    EXPECT_EQ(get_last_page(89), 1);
    EXPECT_EQ(get_next_page(89), 0);
    EXPECT_STREQ(line(87, 8).text, "[ASP]");
    EXPECT_EQ(line(87, 8).next_menu, 87);
    // The enemy list starts behind the last section line.
    EXPECT_EQ(menu_data[96].first_entry, menu_data[89].first_entry + 3);
}

TEST_F(TurnMenus, ATurnWhoseMenusOverrunTheTableStopsAtItsLastRecord) {
    on_map(w.us_tf);
    // Leaves room for three lines, fewer than the turn's lists need.
    msc = MAX_MENU_ENTRIES - 3;
    DataErrorRecorder rec;
    build_variable_menus(w.us_tf, tf_flagship(w.us_tf));
    EXPECT_EQ(xmsc, MAX_MENU_ENTRIES);
    // The overflow is reported once, however many lines did not fit.
    EXPECT_EQ(rec.codes(), std::vector<int>{48});
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_NE(rec.errors()[0].lines[1].find("Menu overflow with 650 entries"), std::string::npos);
    // Pages begun after the table was full must also stay within it, or a later click would read
    // past its end.
    for (int m = 80; m < REFERENCE_PAGE; ++m)
        EXPECT_LE(menu_data[m].first_entry + get_menu_entries(m), MAX_MENU_ENTRIES) << m;
}

// --- room in the line table --------------------------------------------

// With every shipped scenario, the file's menus, the reference lists, the
// largest turn any force could have and the longest reference page all fit.
TEST_F(Menus, EveryShippedScenarioLeavesRoomForItsLargestTurn) {
    for (char scene_char = '1'; scene_char <= '5'; ++scene_char) {
        char name[16];
        std::snprintf(name, sizeof name, "TARVIK-%c.DAT", scene_char);
        SCOPED_TRACE(name);
        clear();
        tarvik::test::reset_world();
        tarvik::test::seed_dice(1);  // the boats' placement
        DataErrorRecorder rec;
        read_shipped("tvk.mnu", read_menu_data);
        read_shipped("HAWAII.DAT", read_land);
        read_shipped("GUN1942.DAT", read_naval_guns);
        read_shipped("TVKAIR.DAT", read_aircraft);
        read_shipped("C-TARVIK.DAT", read_all_classes);
        std::snprintf(data_file_name, sizeof data_file_name, "%s", name);
        // The menu file is read first and the lists are added behind it, so msc now gives the
        // number of lines the file itself uses.
        read_shipped(name, read_warships);
        const int file_lines = msc;
        build_fixed_menus();
        // The message reads the first recorded error, but it is evaluated just when the assertion
        // fails, so an empty record is not indexed.
        ASSERT_TRUE(rec.codes().empty()) << rec.errors()[0].lines[1];
        EXPECT_EQ(xmsc, msc);  // a reference page before the first turn keeps off the lists
        // Each list keeps to its own numbers.
        for (int m = 47; m <= 78; ++m) {
            EXPECT_LE(get_menu_entries(m), MAX_PAGE_LINES);
            expect_texts_fit(m);
        }
        // Everything on the map, every sighting held, every sub-force slot used.
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            if (active_tf(t)) tf[t].sx = tf[t].sy = 26;
        for (int s = 0; s < n_warships; ++s) warship[s].x = warship[s].y = 1000;
        int largest = 0, worst_tf = -1;
        for (int t = 0; t < MAX_TASK_FORCES; ++t) {
            if (!active_tf(t)) continue;
            // Raises the counts to the largest turn assumed here. The force serves as its own
            // sub-force in the five slots, since the number of lines matters and not what they
            // say.
            tf[t].n_sightings = 12;
            tf[t].n_subordinates = 5;
            for (int k = 0; k < 5; ++k) tf[t].subordinates[k] = static_cast<u8>(t);
            build_variable_menus(t, tf_flagship(t));
            // Put back to 0 so that one force's inflated lists do not carry over while the next is
            // measured.
            tf[t].n_sightings = 0;
            tf[t].n_subordinates = 0;
            // build_variable_menus starts at msc and leaves it alone, so the difference is this
            // turn's size and turns do not add up.
            if (xmsc - msc > largest) {
                largest = xmsc - msc;
                worst_tf = t;
            }
        }
        // Reference pages vary with the guns, tubes and texts an item has, so the pages of ships,
        // aircraft and guns are built in turn and the longest is kept.
        int longest_page = 0;
        for (int c = 0; c < n_classes; ++c) {
            build_ship_info(c);
            longest_page = std::max(longest_page, get_menu_entries(REFERENCE_PAGE));
        }
        for (int a = 0; a < n_air_classes; ++a) {
            build_air_info(a);
            longest_page = std::max(longest_page, get_menu_entries(REFERENCE_PAGE));
        }
        for (int g = 0; g < n_naval_guns; ++g) {
            build_weapon_info(g);
            longest_page = std::max(longest_page, get_menu_entries(REFERENCE_PAGE));
        }
        std::printf("  %s: file %d, reference %d, largest turn %d (force %d), page %d: %d of %d\n", name,
                    file_lines, msc - file_lines, largest, worst_tf, longest_page,
                    msc + largest + longest_page, MAX_MENU_ENTRIES);
        EXPECT_TRUE(rec.codes().empty());
        // The three parts lie one behind the other in the table: lasting lists, turn, reference
        // page. The largest turn and the longest page are added even if they would not occur
        // together, which makes this an upper bound.
        EXPECT_LE(msc + largest + longest_page, MAX_MENU_ENTRIES);
    }
}

}  // namespace
