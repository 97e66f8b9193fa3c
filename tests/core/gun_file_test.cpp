/*
 * Feeds short texts to the gun and aircraft readers and checks the global tables they fill,
 * together with the error codes they raise. A DataErrorRecorder is created before each read so
 * that it collects the errors of that read in order. Good input must leave it empty, while bad
 * values are recorded and reading goes on with a substitute in the field. The code lookups for
 * armour and bomb loads are also called directly.
 */
#include "core/gun_file.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/bombs.h"
#include "support/data_errors.h"
#include "support/fields.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// Text before Start is skipped. The words between the numbers are only labels and may be left out,
// as the forty-entry test does. The number after american says how many of the first entries get
// nation 0; the rest get nation 1.
const char* const gun_file =
    "Naval guns of 1942, a remark before the list\n"
    "Start  american 2\n"
    "16in/45 shell 2240 rof 2, AP9 range 36900 ceiling 0 aa 0\n"
    "Mk15_torp shell 825 rof 6, APf range 9000 ceiling 0 aa 0\n"
    "18.1in/45 shell 3220 rof 2, APA range 45960 ceiling 0 aa 0\n"
    "End\n";

TEST(GunFile, EntriesInOrderWithNation) {
    DataErrorRecorder rec;
    test::read_text(read_naval_guns, gun_file);
    EXPECT_TRUE(rec.errors().empty());
    ASSERT_EQ(n_naval_guns, 3);
    EXPECT_STREQ(naval_gun[0].name, "16in/45");
    EXPECT_STREQ(naval_gun[2].name, "18.1in/45");
    test::expect_fields({
        {"naval_gun[0].shell_weight", naval_gun[0].shell_weight, 2240},
        {"naval_gun[0].rate_of_fire", naval_gun[0].rate_of_fire, 2},
        {"naval_gun[0].armour_class", naval_gun[0].armour_class, 14},
        {"naval_gun[0].range", naval_gun[0].range, 36900},
        {"naval_gun[0].nation", naval_gun[0].nation, 0},
        {"naval_gun[1].armour_class", naval_gun[1].armour_class, 1},
        {"naval_gun[1].nation", naval_gun[1].nation, 0},
        {"naval_gun[2].armour_class", naval_gun[2].armour_class, 15},
        {"naval_gun[2].nation", naval_gun[2].nation, 1},
    });
}

// The count of 24 exceeds the single entry, so that entry is American and no second nation begins.
// START and end also show that the case of these words does not matter. AP5 gives 5 + 5 = 10.
TEST(GunFile, AmericanBeyondTheListMakesAllAmerican) {
    DataErrorRecorder rec;
    test::read_text(read_naval_guns, std::string("START american 24\n") +
              "5in/38 shell 55 rof 4 AP5 range 17000 ceiling 37000 aa 4\nend\n");
    ASSERT_EQ(n_naval_guns, 1);
    EXPECT_EQ(naval_gun[0].nation, 0);
    EXPECT_EQ(naval_gun[0].armour_class, 10);
}

// The reader stops by itself once the table is full, so g40 to g44 are not stored and the lack of
// an End word raises nothing.
TEST(GunFile, StopsAtFortyEntriesWithoutEnd) {
    DataErrorRecorder rec;
    std::string text = "Start american 1\n";
    for (int i = 0; i < 45; ++i) text += "g" + std::to_string(i) + " 1 1 APb 1000 0 0\n";
    test::read_text(read_naval_guns, text);
    EXPECT_EQ(n_naval_guns, MAX_NAVAL_GUNS);
    EXPECT_STREQ(naval_gun[39].name, "g39");
    EXPECT_TRUE(rec.errors().empty());
}

TEST(GunFile, BadValuesRaiseTheirErrors) {
    DataErrorRecorder rec;
    set_open_file("GUN1942.DAT");
    test::read_text(read_naval_guns, "Start american 1\nx shell 1 rof 9 APa range 500 ceiling 0 aa 0\nEnd\n");
    ASSERT_EQ(n_naval_guns, 1);
    // A number out of range is replaced, not kept: rof 9 becomes 1 although 6 is accepted
    // elsewhere, so a value that is too high does not fall back to the upper limit. Range 500
    // becomes 1000.
    EXPECT_EQ(naval_gun[0].rate_of_fire, 1);
    EXPECT_EQ(naval_gun[0].armour_class, 0);
    EXPECT_EQ(naval_gun[0].range, 1000);
    // Errors come in field order: code 0 for the rate of fire, 1 for the armour letter, 0 for the
    // range.
    EXPECT_EQ(rec.codes(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(rec.errors()[1].lines[1], "Read in a ,an illegal armour piercing code");
    EXPECT_EQ(rec.errors()[2].lines[1], "Expecting a number for range in range 1000 to 50000");
}

// The reader searches for Start to the end of the text, passing over the gun and the End word, and
// then raises the end-of-file error, code 3, once.
TEST(GunFile, NoStartWordMeansNoGuns) {
    DataErrorRecorder rec;
    test::read_text(read_naval_guns, "16in/45 2240 2 AP9 36900 0 0\nEnd\n");
    EXPECT_EQ(n_naval_guns, 0);
    EXPECT_EQ(rec.codes(), std::vector<int>{3});
}

TEST(GunFile, ArmourCodes) {
    DataErrorRecorder rec;
    const struct {
        int letter;
        u8 code;
    } cases[] = {{'A', 15}, {'9', 14}, {'1', 6}, {'b', 5}, {'f', 1}};
    // Digits 1 to 9 map to 6 to 14, so '9' is 9 + 5. The letters b to f run downwards from 5 to 1,
    // and capital A stands above them all at 15.
    for (const auto& c : cases) EXPECT_EQ(armour_code(c.letter), c.code) << char(c.letter);
    EXPECT_TRUE(rec.errors().empty());
    // Case matters here: 'a' and 'B' are refused although 'A' and 'b' are valid. Each refusal
    // returns 0 and raises code 1. The casts give the list one element type, which the loop needs.
    for (int bad : {int('a'), int('B'), int('0'), int('g'), 0}) EXPECT_EQ(armour_code(bad), 0) << bad;
    EXPECT_EQ(rec.codes(), (std::vector<int>{1, 1, 1, 1, 1}));
}

// The first line gives the number of entries and how many of them, from the start, are American.
// Entry markers and role words are accepted in either case.
const char* const air_file =
    "num aircraft 2   US aircraft 1\n"
    "-aircraft- name: Devastator  ref: Douglas_TBD-1 torpedo_bomber\n"
    " role: VT floats 0 crew 3 max speed 206 cruising 128 range 435 climb 720 ceiling 19700\n"
    " loads: 22in_torp none 1_X_1000ap armour 1 attack 4 defend 2\n"
    "-AIRCRAFT- name: Zero  ref: Mitsubishi_A6M2 fighter\n"
    " role: vf floats 0 crew 1 max speed 331 cruising 207 range 1930 climb 3100 ceiling 33000\n"
    " loads: none none none armour 0 attack 9 defend 8\n";

TEST(AircraftFile, EntriesWithRolesLoadsAndNation) {
    DataErrorRecorder rec;
    test::read_text(read_aircraft, air_file);
    EXPECT_TRUE(rec.errors().empty());
    ASSERT_EQ(n_air_classes, 2);
    const AirClass& a = air_class[0];
    EXPECT_STREQ(a.name, "Devastator");
    EXPECT_STREQ(a.ref_text1, "Douglas_TBD-1");
    EXPECT_STREQ(a.ref_text2, "torpedo_bomber");
    // The three load words are stored as bomb table indexes: 22in_torp is 13, none is 0 and
    // 1_X_1000ap is 2.
    test::expect_fields({
        {"a.role", a.role, 3},
        {"a.crew", a.crew, 3},
        {"a.max_speed", a.max_speed, 206},
        {"a.cruising_range", a.cruising_range, 435},
        {"a.ceiling", a.ceiling, 19700},
        {"a.loads[0]", a.loads[0], 13},
        {"a.loads[1]", a.loads[1], 0},
        {"a.loads[2]", a.loads[2], 2},
        {"a.defend", a.defend, 2},
        {"a.nation", a.nation, 0},
        {"air_class[1].role", air_class[1].role, 0},
        {"air_class[1].nation", air_class[1].nation, 1},
    });
}

TEST(AircraftFile, UnknownRoleAndLoadLeaveTheFields) {
    DataErrorRecorder rec;
    set_open_file("TVKAIR.DAT");
    test::read_text(read_aircraft, 
        "1 1 -aircraft- name: Odd ref: a b role: VX 0 1 100 100 100 300 10000\n"
        "loads: none 3_x_bombs none 0 0 0\n");
    ASSERT_EQ(n_air_classes, 1);
    // The field holds 0 after an unknown role, which is also the value for VF, so only the
    // recorded error tells the two apart. The same goes for an unknown load and none.
    EXPECT_EQ(air_class[0].role, 0);
    EXPECT_EQ(air_class[0].loads[1], 0);
    // Must hold before the messages are read, since indexing past the recorded errors would be
    // undefined.
    ASSERT_EQ(rec.codes(), (std::vector<int>{46, 49}));
    EXPECT_EQ(rec.errors()[0].lines[1], "Unknown aircraft role VX");
    EXPECT_EQ(rec.errors()[0].lines[2], "for: Odd");
    EXPECT_EQ(rec.errors()[1].lines[1], "Unknown bomb load 3_x_bombs");
    EXPECT_EQ(rec.errors()[1].lines[2], "in class: Odd");
}

TEST(AircraftFile, FewerEntriesThanDeclaredEndOnce) {
    DataErrorRecorder rec;
    test::read_text(read_aircraft, "num 5 us 1\n-aircraft- name: One ref: a b role: VF 0 1 100 100 100 300 10000 "
                "loads: none none none 0 0 0\n");
    // The count drops from the declared 5 to the entries really read, so loops over the table stay
    // within filled entries.
    EXPECT_EQ(n_air_classes, 1);
    EXPECT_EQ(rec.codes(), std::vector<int>{3});
}

TEST(BombTable, KeywordsInAnyCase) {
    EXPECT_EQ(get_bomb_ref("4_X_500ap"), 8);
    EXPECT_EQ(get_bomb_ref("none"), 0);
    EXPECT_EQ(get_bomb_ref("450mm_torp"), 14);
    // The whole keyword has to match; the first part of 4_x_500ap is not enough.
    EXPECT_EQ(get_bomb_ref("4_x_500"), NONE);
    EXPECT_EQ(a_torpedo(13), 1);
    EXPECT_EQ(a_torpedo(8), 0);
    // A failed lookup can be passed straight on, because NONE counts as no torpedo.
    EXPECT_EQ(a_torpedo(NONE), 0);
}

}  // namespace
