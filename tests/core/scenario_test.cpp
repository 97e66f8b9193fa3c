/*
 * Feeds scenario texts, built in memory from shared pieces, to read_warships and checks the global
 * tables it fills: the battle header, submarines, task forces, warships and row chains. The
 * Scenario fixture first resets the world and registers classes, because the texts refer to them
 * by name, and its recorder collects the data errors. Submarines take the lowest warship indexes
 * and ships follow in text order, so expected indexes come from counting lines. The Turrets
 * fixture builds on this to check gun numbering, while the TurretBytes tests work on packed bytes
 * in the global tables without a fixture.
 */
#include "core/scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/predicates.h"
#include "core/game_clock.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/data_errors.h"
#include "support/fields.h"
#include "support/world.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// Returns the index of the new class, which the tests compare with a warship's ship_class. The
// name must fit the name field of the class.
int named_class(u8 type, const char* name) {
    int c = test::add_class(type, 10000);
    std::strcpy(class_[c].name, name);
    return c;
}

class Scenario : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        test::seed_dice(1);  // where the boats are placed is not read here
        // The third word of a ship line in the texts is its class, so these names must match it.
        // "Nowhere" has to stay unregistered for the unknown class test.
        carrier = named_class(Fleet_Carrier, "Yorktown");
        cruiser = named_class(Light_Cruiser, "Atlanta");
        destroyer = named_class(Destroyer, "Fubuki");
        submarine = named_class(Submarine, "Gato");
        base = named_class(Airbase, "Base");
        battery = named_class(Battery, "Gun");
        test::add_air_class("Wildcat", 0);
        test::add_air_class("Dauntless", 1);
    }

    static void read(const std::string& text) { test::read_text(read_warships, text); }

    int carrier, cruiser, destroyer, submarine, base, battery;
    // GoogleTest builds a new fixture object for every test, so each has its own recorder,
    // constructed before SetUp runs.
    DataErrorRecorder rec;
};

// Words such as "date", "times" and "lighting" are filler: the wind test below leaves them out and
// still gets as far as the wind. The eight lighting numbers are four pairs led by the hour, so
// daylight_hours[2] is the 19 of the third pair.
const std::string head =
    "Battle of the Tarvik banks, a remark before the start\n"
    "START date 1942 6 4 times 4 30 20\n"
    "lighting 4 0 5 0 19 0 20 0\n"
    "wind: Southeast strength 3 visibility 15\n"
    "admirals: Fletcher American Nagumo Japanese\n";

// A force of status S has a single entry sector, here 26 26, and its units give their place inside
// it after the dash: 5 7 for the base, 6 8 for the battery. It counts as a task force, so "task
// forces 3" means the island and two more.
const std::string island =
    "US S 26 26\n"
    " Tarvik_Base AB Base x Air - 5 7 1 20 Wildcat\n"
    " Battery_A BT Gun x ShB - 6 8\n"
    " -End-\n";

// The tests rely on these indexes: submarines 0 and 1, shore units 2 and 3, the American force 4
// to 6, Akagi 7. A line added in between shifts all that follow. Status A carries an hour and a
// chance after its box, as in 12 15 for the last force, and "-end-" in small letters must close a
// force too.
const std::string main_text = head +
    "submarines 2 task forces 3\n"
    "US Nautilus SS Gato x P 20 30\n"
    "JP I-168 SS Gato x A 10 12 53 8 6 15\n" + island +
    "US H 40 20 44 30\n"
    " Yorktown CV Yorktown x CTF H 2 27 Wildcat 18 Dauntless\n"
    " Atlanta CL Atlanta x Scn - 0\n"
    " Hammann DD Fubuki x Scn -\n"
    " -end-\n"
    "JP A 5 20 10 30 12 15\n"
    " Akagi CV Yorktown x CTF - 0\n"
    " -End-\n";

// Leaves a pattern where the reader's locals will lie.
[[gnu::noinline]] void dirty_the_stack() {
    // Volatile keeps the compiler from dropping stores that nobody reads, and noinline gives the
    // array a frame of its own, which is released before the reader is called and can then be
    // reused by it.
    volatile unsigned char junk[32768];
    for (auto& b : junk) b = 0x5A;
}

// The name field is saved whole: past its end it holds nothing but zeros, so
// a saved game depends only on the game.
TEST_F(Scenario, ANamesFieldIsZeroPastTheName) {
    // The pattern must be on the stack before the read. Otherwise a name copied from a buffer with
    // an unset tail could pass because the stack happened to hold zeros.
    dirty_the_stack();
    read(main_text);
    // Without this a read that yields no warships would skip the loop and pass.
    ASSERT_GT(n_warships, 0);
    for (int i = 0; i < n_warships; ++i) {
        const Warship& w = warship[i];
        for (std::size_t k = std::strlen(w.name); k < sizeof w.name; ++k)
            EXPECT_EQ(w.name[k], 0) << w.name << " byte " << k;
    }
}

TEST_F(Scenario, ReadsTheWholeBattle) {
    read(main_text);
    EXPECT_TRUE(rec.errors().empty());
    // From the START line, 1942 6 4 is the date and 4 30 20 the start hour, start minute and end
    // hour. The wind's direction word is stored as a number, Southeast as 5.
    test::expect_fields({
        {"b_year", b_year, 1942},
        {"b_day", b_day, 4},
        {"start_battle", start_battle, 4},
        {"start_mins", start_mins, 30},
        {"end_of_battle", end_of_battle, 20},
        {"daylight_hours[2]", daylight_hours[2], 19},
        {"prevailing_wind", prevailing_wind, 5},
        {"normal_strength", normal_strength, 3},
        {"normal_visibility", normal_visibility, 15},
    });
    EXPECT_STREQ(admiral[0], "Fletcher");
    EXPECT_STREQ(navy[1], "Japanese");

    ASSERT_EQ(n_submarines, 2);
    // Two submarines, two shore units, three American ships and Akagi: 2 + 2 + 3 + 1.
    ASSERT_EQ(n_warships, 8);
    EXPECT_STREQ(warship[0].name, "Nautilus");
    test::expect_fields({
        {"warship[0].nation", warship[0].nation, 0},
        {"warship[0].role", warship[0].role, Sub},
        {"warship[0].ship_class", warship[0].ship_class, submarine},
        {"sub[0].entry_status", sub[0].entry_status, 'P'},
        {"sub[0].entry_x1", sub[0].entry_x1, 20},
        {"sub[0].entry_y1", sub[0].entry_y1, 30},
        {"warship[1].nation", warship[1].nation, 1},
        {"warship[1].x", warship[1].x, OFF_MAP},
    });
    // Sector 53 is off the map and a box may come the wrong way round.
    test::expect_fields({
        {"sub[1].entry_x2", sub[1].entry_x2, 52},
        {"sub[1].entry_y1", sub[1].entry_y1, 8},
        {"sub[1].entry_y2", sub[1].entry_y2, 12},
        {"sub[1].entry_hour", sub[1].entry_hour, 6},
        {"sub[1].entry_chance", sub[1].entry_chance, 15},
    });

    // The shore units stand inside their entry sector.
    test::expect_fields({
        {"tf[0].entry_status", tf[0].entry_status, 'S'},
        {"tf[0].n_ships", tf[0].n_ships, 2},
        {"warship[2].x", warship[2].x, 1045},
        {"warship[2].y", warship[2].y, 1047},
        {"warship[3].x", warship[3].x, 1046},
        {"y_ships[1047]", y_ships[1047], 2},
    });

    // The H on the Yorktown's line puts her index, 4, into human[0]. No Japanese ship has the
    // mark, so human[1] stays NONE. The ships remain off the map and the force has no sector yet,
    // since its box 40 20 44 30 only says where it may enter.
    test::expect_fields({
        {"tf[1].n_ships", tf[1].n_ships, 3},
        {"tf[1].ships[0]", tf[1].ships[0], 4},
        {"tf[1].ships[2]", tf[1].ships[2], 6},
        {"warship[5].task_force", warship[5].task_force, 1},
        {"warship[5].role", warship[5].role, Scn},
        {"warship[5].x", warship[5].x, OFF_MAP},
        {"warship[5].first_section", warship[5].first_section, NONE},
        {"human[0]", human[0], 4},
        {"human[1]", human[1], NONE},
        {"tf[1].entry_x2", tf[1].entry_x2, 44},
        {"tf[1].sx", tf[1].sx, NONE},
        {"tf[1].knots", tf[1].knots, 20},
        {"tf[1].superior", tf[1].superior, NONE},
        {"tf[1].retire_sx", tf[1].retire_sx, 52},
        {"tf[1].flags", tf[1].flags, 1 | 4},
    });

    test::expect_fields({
        {"tf[2].nation", tf[2].nation, 1},
        {"tf[2].entry_hour", tf[2].entry_hour, 12},
        {"tf[2].entry_chance", tf[2].entry_chance, 15},
        {"tf[2].retire_sx", tf[2].retire_sx, 0},
        {"tf[2].retire_sy", tf[2].retire_sy, 26},
    });
    EXPECT_STREQ(warship[7].name, "Akagi");
    // Ship lines carry no nation of their own: Akagi takes hers from the JP that opens her force.
    EXPECT_EQ(warship[7].nation, 1);
}

TEST_F(Scenario, NoSubmarinesMakesWarshipZeroTheFirstShip) {
    // Ships are numbered on from the last submarine, so with none the base gets index 0 and the
    // count is two shore units plus Hornet.
    read(head + "submarines 0 task forces 2\n" + island + "US P 40 20 44 30\n Hornet CV Yorktown x CTF - 0\n -End-\n");
    EXPECT_TRUE(rec.errors().empty());
    EXPECT_EQ(n_submarines, 0);
    EXPECT_STREQ(warship[0].name, "Tarvik_Base");
    EXPECT_EQ(n_warships, 3);
}

TEST_F(Scenario, UnknownWordsRaiseTheirErrors) {
    // Both bad words stand on Hornet's line and are reported in the order they are read, class
    // before role. Reading goes on after them: Hornet is warship 2, Benham 3 and Ellet 4, the
    // index expected in human[0].
    read(head + "submarines 0 task forces 2\n" + island +
         "US P 40 20 44 30\n Hornet CV Nowhere x Xyz - 0\n Benham DD Fubuki x Scn H\n"
         " Ellet DD Fubuki x Scn H\n -End-\n");
    EXPECT_EQ(rec.codes(), (std::vector<int>{43, 42}));
    EXPECT_EQ(rec.errors()[0].lines[1], "Unknown ship class Nowhere");
    EXPECT_EQ(rec.errors()[1].lines[1], "Unknown ship role Xyz");
    EXPECT_EQ(rec.errors()[1].lines[2], "in class: Hornet");
    EXPECT_EQ(warship[2].ship_class, 0);  // left as it was
    EXPECT_EQ(human[0], 4);               // the later H wins
}

TEST_F(Scenario, UnknownWindDirection) {
    rec.clear();
    // The text stops right after the wind, so other errors may follow the one for "Up"; only the
    // first is checked.
    read("START 1942 6 4 4 30 20 4 0 5 0 19 0 20 0 wind: Up 3 15\n");
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_EQ(rec.errors()[0].code, 17);
    EXPECT_EQ(rec.errors()[0].lines[1], "Uncertain error");
    EXPECT_EQ(prevailing_wind, 0);
}

TEST_F(Scenario, SubmarineOfNoKnownStatusStaysOffTheMap) {
    // The island follows directly on the Q, so an unknown status must not swallow any numbers. The
    // battery, here warship 2, still lands at 26 * 40 + 6 = 1046, which shows that the reader kept
    // its place.
    read(head + "submarines 1 task forces 2\nUS Odd SS Gato x Q\n" + island);
    EXPECT_EQ(warship[0].x, OFF_MAP);
    EXPECT_EQ(warship[2].x, 1046);
}

// Placing a boat links it at the head of its row; the reader must not cut
// the chain behind it afterwards.
TEST_F(Scenario, PlacedSubmarinesStayInTheirRowChains) {
    std::string text = head + "submarines 20 task forces 2\n";
    // All twenty boats go into one sector, 40 rows high, so that some come to share a row. The
    // check on shared_rows at the end fails if the dice ever spread them all out.
    for (int j = 0; j < 20; ++j) text += "US Boat" + std::to_string(j) + " SS Gato x P 20 30\n";
    read(text + island);
    ASSERT_EQ(n_submarines, 20);
    int shared_rows = 0;
    for (int b = 0; b < 20; ++b) {
        ASSERT_TRUE(warship_on_map(b)) << b;
        int found = 0;
        // y_ships gives the first ship of a row and next_in_row the one behind it, until NONE. A
        // boat whose link was wiped after placing would itself still be found, but those behind it
        // would not, so every boat is looked up.
        for (int s = y_ships[warship[b].y]; s != NONE; s = warship[s].next_in_row) {
            if (s == b) found = 1;
            if (s != b && warship[s].y == warship[b].y) ++shared_rows;
        }
        EXPECT_TRUE(found) << "boat " << b << " lost from its row chain";
    }
    EXPECT_GT(shared_rows, 0) << "no two boats share a row: the test shows nothing";
}

// Yields ship lines only: the caller puts the force line before them and -End- after. Numbers
// start at 0, so 35 with prefix D gives D0 to D34.
std::string ships(int n, const char* prefix) {
    std::string t;
    for (int i = 0; i < n; ++i) t += std::string(" ") + prefix + std::to_string(i) + " DD Fubuki x Scn -\n";
    return t;
}

TEST_F(Scenario, MoreThan32ShipsInAForceAreDropped) {
    // A force line announces no number of ships, so the reader must go on to -End- to stay in
    // step. D32 to D34 are dropped under one error, not three.
    read(head + "submarines 0 task forces 3\n" + island + "US P 40 20 44 30\n" + ships(35, "D") +
         " -End-\nJP P 5 20 10 30\n Kaga CV Yorktown x CTF - 0\n -End-\n");
    EXPECT_EQ(rec.codes(), std::vector<int>{DE_TABLE_FULL});
    EXPECT_EQ(tf[1].n_ships, 32);
    EXPECT_EQ(n_warships, 2 + 32 + 1);
    // The force after it is read in step.
    EXPECT_EQ(tf[2].n_ships, 1);
    EXPECT_STREQ(warship[34].name, "Kaga");
    EXPECT_EQ(tf[2].nation, 1);
}

TEST_F(Scenario, FullWarshipTableKeepsTheRestInStep) {
    // The island and four forces of 30 take 2 + 120 = 122 places, and the fifth force gets the
    // last 20 of 142. Its other ten ships and Kaga are dropped, again under a single error.
    std::string text = head + "submarines 0 task forces 7\n" + island;
    for (int k = 0; k < 5; ++k) text += "US P 40 20 44 30\n" + ships(30, "S") + " -End-\n";
    text += "JP P 5 20 10 30\n Kaga CV Yorktown x CTF - 0\n -End-\n";
    read(text);
    EXPECT_EQ(rec.codes(), std::vector<int>{DE_TABLE_FULL});
    EXPECT_EQ(n_warships, MAX_WARSHIPS);
    EXPECT_EQ(tf[5].n_ships, 20);
    EXPECT_EQ(tf[6].nation, 1);
    EXPECT_EQ(tf[6].n_ships, 0);  // no room left for its ship
}

TEST_F(Scenario, SurplusSubmarinesAndForcesAreReadAndDropped) {
    // Each table that overflows reports once, however many entries are surplus: five submarines
    // here and two forces. The island is force 0, so forces 1 to 14 bring one ship each, which
    // makes 20 + 2 + 14 warships.
    std::string text = head + "submarines 25 task forces 17\n";
    for (int j = 0; j < 25; ++j) text += "US Boat" + std::to_string(j) + " SS Gato x A 1 2 3 4 5 6\n";
    text += island;
    for (int k = 1; k < 17; ++k) text += "US A 40 20 44 30 10 10\n" + ships(1, "F") + " -End-\n";
    read(text);
    EXPECT_EQ(rec.codes(), (std::vector<int>{DE_TABLE_FULL, DE_TABLE_FULL}));
    EXPECT_EQ(n_submarines, MAX_SUBMARINES);
    EXPECT_STREQ(warship[19].name, "Boat19");
    EXPECT_STREQ(warship[20].name, "Tarvik_Base");
    EXPECT_EQ(tf[14].n_ships, 1);
    EXPECT_EQ(n_warships, 20 + 2 + 14);
}

TEST_F(Scenario, TruncatedFileEndsOnce) {
    // Cutting the text in half leaves many fields without a value, yet the end of the data must be
    // reported once and not for each of them.
    read(main_text.substr(0, main_text.size() / 2));
    EXPECT_EQ(rec.codes(), std::vector<int>{3});
}

// A cruiser with two main turrets in section 2 (rows 2 and 0), one in
// section 9, an AA mount on row 1 and a single-barrelled secondary (the class
// reader refuses a barrel digit outside 1..4).
class Turrets : public Scenario {
protected:
    // Scenario::SetUp must run first, since it resets the world and makes the cruiser class. Every
    // section is set to "x" before the five mounts go in.
    void SetUp() override {
        Scenario::SetUp();
        n_section_types = 0;
        int m = 0, q = 0, a = 0;
        ShipClass& k = class_[cruiser];
        k.hull_sections = 12;
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 12; ++s) set_plan(&k.plan[r][s], "x", k.name, m, q, a);
        // A mount code holds a kind (G main, Q secondary, A anti-aircraft), an arc letter and,
        // last, the number of barrels: GFTT3 is a main turret of arc F with three.
        set_plan(&k.plan[2][2], "GFTT3", k.name, m, q, a);
        set_plan(&k.plan[0][2], "GCTT2", k.name, m, q, a);
        set_plan(&k.plan[1][9], "GATT2", k.name, m, q, a);
        set_plan(&k.plan[1][5], "AOTT1", k.name, m, q, a);
        set_plan(&k.plan[0][7], "QSTT1", k.name, m, q, a);
        ship = test::add_ship(cruiser, 0);
    }
    int ship = 0;
};

TEST_F(Turrets, NumberedBySectionThenRowsTwoOneZero) {
    // Section 2 comes before section 9, and within it row 2 before row 0, so the main turrets get
    // numbers 0, 1 and 2. Arc letters are stored as numbers: F is 0, C 2, O 4 and A 7.
    set_gun_alignment(ship, cruiser);
    EXPECT_TRUE(rec.errors().empty());
    EXPECT_EQ(armament[ship].n_turrets[0], 3);
    EXPECT_EQ(armament[ship].n_turrets[1], 1);
    EXPECT_EQ(armament[ship].n_turrets[2], 1);
    EXPECT_EQ(get_turret_plan(cruiser, 2, 2), 0);
    EXPECT_EQ(get_turret_plan(cruiser, 0, 2), 1);
    EXPECT_EQ(get_turret_plan(cruiser, 1, 9), 2);
    EXPECT_EQ(get_turret_barrels(ship, 0, 0), 3);
    EXPECT_EQ(get_turret_arc(ship, 0, 0), 0);
    EXPECT_EQ(get_turret_barrels(ship, 0, 1), 2);
    EXPECT_EQ(get_turret_arc(ship, 0, 1), 2);
    EXPECT_EQ(get_turret_arc(ship, 0, 2), 7);
    EXPECT_EQ(get_turret_arc(ship, 2, 0), 4);
    EXPECT_EQ(get_turret_state(ship, 0, 0), 0);
    EXPECT_EQ(get_turret_barrels(ship, 1, 0), 1);
    // Without a target a main turret of arc C rests astern.
    EXPECT_EQ(warship[ship].current_target[0], 0);
    // Zero is the index of a real warship, so the 0 of a new record does not mean "no target";
    // only NONE does.
    warship[ship].current_target[0] = NONE;
    EXPECT_EQ(get_turret_facing(ship, 0, 1), 4);
    EXPECT_EQ(get_turret_facing(ship, 2, 0), 7);
}

TEST_F(Turrets, MoreThanTenMountsAreCutAtTen) {
    const struct {
        const char* code;
        int g, error;
        const char* line2;
    } cases[] = {
        {"GFTT1", 0, 15, "Number of main turrets 12 has exceeded maximum of 10"},
        {"QFTT1", 1, 16, "Number of secondary turrets 12 has exceeded maximum of 10"},
        {"AFTT1", 2, 40, "Number of AA guns 12 has exceeded maximum of 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        rec.clear();
        ShipClass& k = class_[cruiser];
        // The mounts from SetUp have to go as well: its main turrets in rows 0 and 2 would make
        // the first count 14, not the 12 in the message.
        std::memset(k.plan, 0, sizeof k.plan);
        std::memset(k.turret_plan, 0, sizeof k.turret_plan);
        int m = 0, q = 0, a = 0;
        for (int s = 0; s < 12; ++s) set_plan(&k.plan[1][s], c.code, k.name, m, q, a);
        set_gun_alignment(ship, cruiser);
        EXPECT_EQ(armament[ship].n_turrets[c.g], 10);
        ASSERT_EQ(rec.codes(), std::vector<int>{c.error});
        EXPECT_EQ(rec.errors()[0].lines[1], c.line2);
        EXPECT_EQ(rec.errors()[0].lines[2], "for warship: Atlanta");
        // A plan number has four bits and could hold 10 or 11, but a ship has only ten places for
        // each kind. The surplus mounts must not keep a number that points past them.
        for (int s = 0; s < 12; ++s) EXPECT_LT(get_turret_plan(cruiser, 1, s), 10);
    }
}

TEST_F(Turrets, BadArcLetterIsDataError1) {
    int m = 0, q = 0, a = 0;
    set_plan(&class_[cruiser].plan[1][3], "GZTT1", "Atlanta", m, q, a);
    set_gun_alignment(ship, cruiser);
    ASSERT_EQ(rec.codes(), std::vector<int>{1});
    EXPECT_EQ(rec.errors()[0].lines[1], "Read in Z ,an illegal firing arc");
}

TEST(TurretBytes, EachSetterKeepsTheOtherFields) {
    armament[5].turret[1][9] = 0;
    set_turret_state(5, 1, 9, 3);
    set_turret_barrels(5, 1, 9, 4);
    set_turret_arc(5, 1, 9, 11);
    // The arc fills the low four bits, 11 being 0xB. State and barrels less one share the high
    // four, two bits each: 3 and 4 - 1 give 0xF here, and 1 and 2 - 1 give the 0x5 below.
    EXPECT_EQ(armament[5].turret[1][9], 0xFB);
    set_turret_state(5, 1, 9, 1);
    EXPECT_EQ(get_turret_barrels(5, 1, 9), 4);
    EXPECT_EQ(get_turret_arc(5, 1, 9), 11);
    set_turret_barrels(5, 1, 9, 2);
    EXPECT_EQ(get_turret_state(5, 1, 9), 1);
    EXPECT_EQ(armament[5].turret[1][9], 0x5B);
    // Out of the table: nothing read or written.
    EXPECT_EQ(get_turret_state(5, 1, 10), 0);
    set_turret_arc(5, 3, 0, 1);
    set_turret_arc(NONE, 0, 0, 1);
    armament[5].turret[1][9] = 0;
}

TEST(TurretBytes, PlanNibbles) {
    // class_ is global and no fixture resets it here, so the plan is cleared before and after.
    std::memset(class_[2].turret_plan, 0, sizeof class_[2].turret_plan);
    set_turret_plan(2, 1, 4, 9);
    set_turret_plan(2, 1, 5, 3);
    // One byte serves two sections, the even one in its high half: sections 4 and 5 share byte 2,
    // so 9 and 3 make 0x93.
    EXPECT_EQ(class_[2].turret_plan[1][2], 0x93);
    set_turret_plan(2, 1, 4, 1);
    EXPECT_EQ(get_turret_plan(2, 1, 5), 3);
    EXPECT_EQ(get_turret_plan(2, 1, 4), 1);
    // Section 22 lies beyond the plan: the write is ignored and reading it gives 0.
    set_turret_plan(2, 1, 22, 1);
    EXPECT_EQ(get_turret_plan(2, 1, 22), 0);
    std::memset(class_[2].turret_plan, 0, sizeof class_[2].turret_plan);
}

TEST_F(Scenario, InitialStateOfTheWarships) {
    read(main_text);
    // A leftover value, to show that the records are cleared and not merely added to. The class
    // figures are also set after the read, so they can reach the ships only through
    // init_warship_records.
    warship[4].crew[2] = 9;
    class_[carrier].crew = 2200;
    class_[destroyer].depth_charges = 20;
    class_[destroyer].tubes = 8;
    init_warship_records();
    EXPECT_EQ(warship[4].crew[0], 2200);
    EXPECT_EQ(warship[4].crew[2], 0);
    // Yorktown, first ship of force 1, gets a course order; Atlanta behind her has none.
    EXPECT_EQ(warship[4].order, SHIP_COURSE);
    EXPECT_EQ(tf[1].dest_sx, 26);
    EXPECT_EQ(tf[1].dest_sy, 26);
    EXPECT_EQ(warship[5].order, 0);
    EXPECT_EQ(warship[6].depth_charges, 20);
    EXPECT_EQ(warship[6].tubes, 8);
    EXPECT_EQ(warship[6].guide, NONE);
    EXPECT_EQ(warship[6].points_used, 10);
    EXPECT_EQ(warship[6].current_target[2], NONE);
    EXPECT_EQ(warship[6].ordered_target[0], NONE);
    EXPECT_EQ(warship[0].order, 0);  // a submarine leads no force
}

TEST_F(Scenario, RadarTypeOfTheClass) {
    // Radar belongs to the class but is asked for by ship, and NONE in place of a ship gives 0.
    class_[cruiser].radar = 2;
    int s = test::add_ship(cruiser, 0);
    EXPECT_EQ(get_radar_type(s), 2);
    EXPECT_EQ(get_radar_type(NONE), 0);
}

}  // namespace
