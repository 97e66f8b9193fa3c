/*
 * Feeds short texts to the data-file readers as if they were open files and compares the numbers,
 * words and error codes that come out. The tables pair each text with its results, and each row
 * runs with its own recorder and DataFile, so the end-of-data state of one row cannot reach the
 * next. Later tests look up keywords with set_text_ref, then check the lines built by
 * data_error_lines and what data_error does after a key.
 */
#include "core/lexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/data_errors.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// One text and the successive results of read_range on it with the same bounds. A number outside
// lo to hi is replaced by lo and raises code 0, so 13 in 1 to 12 is read as 1.
struct NumberCase {
    const char* text;
    u16 lo, hi;
    std::vector<u16> expected;  // numbers read one after the other
    std::vector<int> errors;    // data error codes raised on the way
};

// One decimal digit is used for rounding and taken from the text: 12.75 gives 13 and leaves the 5,
// which is the next number. The wrapped 200000 is 200000 - 3 * 65536 = 3392, above 50, so it gives
// 0 with code 0. The byte 0xFF counts as the end of the data, so the 5 behind it is not reached.
const NumberCase number_cases[] = {
    {"displacement 27100 tons", 100, 65000, {27100}, {}},
    {"speed 12.5 knots", 0, 50, {13}, {}},
    {"speed 12.4 knots", 0, 50, {12}, {}},
    {"speed 12. knots", 0, 50, {12}, {}},
    {"12.75 x", 0, 50, {13, 5}, {}},
    {"twelve (12) then 7 ", 0, 50, {12, 7}, {}},
    {"a minus sign is skipped -7 ", 0, 50, {7}, {}},
    // 6 digits wrap modulo 65536 before the check: 100000 is 34464.
    {"100000 ", 0, 65000, {34464}, {}},
    {"200000 ", 0, 50, {0}, {0}},
    {"month 13 ", 1, 12, {1}, {0}},
    {"9 99 ", 10, 100, {10, 99}, {0}},
    // The end is reported once and later numbers give lo at once.
    {"speed", 5, 50, {5, 5, 5}, {3}},
    {"7", 0, 50, {7, 0}, {3}},
    {"4 \xff 5 ", 0, 50, {4, 0}, {3}},
};

TEST(Lexer, NumbersFromText) {
    for (const auto& c : number_cases) {
        SCOPED_TRACE(c.text);
        DataErrorRecorder rec;
        DataFile fp;
        open_data_string(fp, c.text);
        for (u16 want : c.expected) EXPECT_EQ(read_range(fp, c.lo, c.hi, "value"), want);
        EXPECT_EQ(rec.codes(), c.errors);
    }
}

// The upper bound lies above 32767: shown as a signed 16-bit number, 50000 would come out as
// -15536.
TEST(Lexer, OutOfRangeShowsUnsignedBounds) {
    DataErrorRecorder rec;
    set_open_file("GUN1942.DAT");
    DataFile fp;
    open_data_string(fp, "range 500 ");
    EXPECT_EQ(read_range(fp, 1000, 50000, "range"), 1000);
    ASSERT_EQ(rec.errors().size(), 1u);
    const auto& e = rec.errors()[0];
    EXPECT_EQ(e.lines[0], "*** Data error 0 in GUN1942.DAT ***");
    EXPECT_EQ(e.lines[1], "Expecting a number for range in range 1000 to 50000");
    EXPECT_EQ(e.lines[2], "But read in 500");
    EXPECT_EQ(e.lines[3], "Press Q to quit or any other key to continue");
}

struct WordCase {
    const char* text;
    int len;
    std::vector<const char*> expected;
    std::vector<int> errors;
};

// Characters that cannot stand in a word, such as brackets and commas, are skipped before it and
// end it. A word cut off by the end of the text is still returned; a read that finds none gives an
// empty string, and code 3 is raised once even for two such reads.
const WordCase word_cases[] = {
    {"  , Yorktown; ", 14, {"Yorktown"}, {}},
    {"(16in/45) 5in_38 ", 14, {"16in/45", "5in_38"}, {}},
    {"A&B-c.d,", 14, {"A&B-c.d"}, {}},
    // Exactly len characters is read whole.
    {"ABCDE FGH ", 5, {"ABCDE", "FGH"}, {}},
    // Longer: cut after len, the next character lost, the rest is the next word.
    {"ABCDEFGHIJ ", 5, {"ABCDE", "GHIJ"}, {}},
    {"word", 10, {"word", ""}, {3}},
    {"", 10, {"", ""}, {3}},
};

TEST(Lexer, WordsFromText) {
    for (const auto& c : word_cases) {
        SCOPED_TRACE(c.text);
        DataErrorRecorder rec;
        DataFile fp;
        open_data_string(fp, c.text);
        for (const char* want : c.expected) {
            char buf[32];
            // Fills the buffer with x so that a missing terminator makes the comparison fail
            // instead of passing on leftover zero bytes.
            std::memset(buf, 'x', sizeof buf);
            read_data_word(fp, buf, c.len);
            EXPECT_STREQ(buf, want);
        }
        EXPECT_EQ(rec.codes(), c.errors);
    }
}

// Everything up to and including the next colon is passed over, then a word is read. The first
// call skips the label name and gives Iowa; the second skips the 5 and its colon and gives Next.
TEST(Lexer, ColonWordSkipsDigitsAndLabels) {
    DataErrorRecorder rec;
    DataFile fp;
    open_data_string(fp, "class 12 name: Iowa 5 : Next");
    char buf[15];
    read_c_word(fp, buf, 14);
    EXPECT_STREQ(buf, "Iowa");
    read_c_word(fp, buf, 14);
    EXPECT_STREQ(buf, "Next");
    read_c_word(fp, buf, 14);  // no colon left: the end, reported once
    EXPECT_STREQ(buf, "");
    read_colon(fp);
    EXPECT_EQ(rec.codes(), std::vector<int>{3});
}

// any_letter accepts less than any_ok_char: letters, slash and hyphen, but not the digits,
// underscore, dot or ampersand that may also stand in a word.
TEST(Lexer, WordCharacterSets) {
    for (char c : std::string_view("Az09/-_.&")) EXPECT_EQ(any_ok_char(c), 1) << c;
    for (int c : {int(' '), int(':'), int(','), int('('), 0xFF, 0}) EXPECT_EQ(any_ok_char(c), 0) << c;
    for (int c : {'A', 'z', '/', '-'}) EXPECT_EQ(any_letter(c), 1) << c;
    for (int c : {'0', '_', '.', '&'}) EXPECT_EQ(any_letter(c), 0) << c;
}

TEST(Lexer, ReadNumHasNoCheck) {
    DataErrorRecorder rec;
    DataFile fp;
    open_data_string(fp, "\n** 1000 **\n");
    EXPECT_EQ(read_num(fp), 1000);
    EXPECT_TRUE(rec.errors().empty());
}

struct KeywordCase {
    const char* word;
    const char* const* list;
    int n;
    u8 expected;  // 77: unchanged
};

// BATTERY is entry 10, so with n = 10 only entries 0 to 9 are searched and it is unknown. A longer
// word such as Battleships does not match the entry it begins with, and an empty word matches
// none.
const KeywordCase keyword_cases[] = {
    {"battleship", ship_type_words, N_SHIP_TYPES, 3},
    {"BATTERY", ship_type_words, N_SHIP_TYPES, 10},
    {"clipper_bs", bow_shape_words, N_BOW_SHAPES, 6},
    {"0", radar_type_words, N_RADAR_TYPES, 0},
    {"sk", radar_type_words, N_RADAR_TYPES, 2},
    {"shb", ship_role_words, N_SHIP_ROLES, 10},
    {"vso", aircraft_role_words, N_AIRCRAFT_ROLES, 5},
    {"Battleships", ship_type_words, N_SHIP_TYPES, 77},
    {"Battery", ship_type_words, 10, 77},  // only the first n entries count
    {"", ship_role_words, N_SHIP_ROLES, 77},
};

TEST(Lexer, KeywordsInAnyCase) {
    set_open_file("C-TARVIK.DAT");
    for (const auto& c : keyword_cases) {
        SCOPED_TRACE(c.word);
        DataErrorRecorder rec;
        u8 field = 77;
        // The code passed in, not the list, picks the wording: code 4 says ship type even for the
        // row that searches the role words.
        set_text_ref(&field, c.word, c.list, c.n, 4, "Iowa");
        EXPECT_EQ(field, c.expected);
        if (c.expected == 77) {
            ASSERT_EQ(rec.errors().size(), 1u);
            EXPECT_EQ(rec.errors()[0].code, 4);
            EXPECT_EQ(rec.errors()[0].lines[1], std::string("Unknown ship type ") + c.word);
            EXPECT_EQ(rec.errors()[0].lines[2], "in class: Iowa");
        } else {
            EXPECT_TRUE(rec.errors().empty());
        }
    }
}

struct MessageCase {
    int code;
    unsigned value, lo, hi;
    const char* s1;
    const char* s2;
    const char* line2;
    const char* line3;
};

// Code 1 prints its value as a character, hence 'Z'. Codes 15, 16 and 40 take the maximum from hi.
// Trailing spaces belong to the expected text, as the comparison is exact, and the last three
// codes give Uncertain error whatever strings they get.
const MessageCase message_cases[] = {
    {0, 13, 1, 12, "month", "", "Expecting a number for month in range 1 to 12", "But read in 13"},
    {1, 'Z', 0, 0, "firing arc", "", "Read in Z ,an illegal firing arc", ""},
    {2, 0, 0, 0, nullptr, nullptr, "Failed to find file", ""},
    {3, 0, 0, 0, nullptr, nullptr, "Unexpected end to file", ""},
    {4, 0, 0, 0, "Cruiser", "Iowa", "Unknown ship type Cruiser", "in class: Iowa"},
    {5, 0, 0, 0, "17in", "Iowa", "Unknown gun calibre 17in", "in class: Iowa"},
    {7, 0, 0, 0, "Round", "Iowa", "Unknown bow shape Round", "in class: Iowa"},
    {8, 0, 0, 0, "GFTT2", "Iowa", "No room for superstructure code GFTT2", "in class: Iowa"},
    {9, 9, 6, 0, "", "Iowa", "Number of main gun barrels (9) ",
     "does not match in ship plan (6) in class: Iowa "},
    {10, 0, 0, 0, "Z", "Iowa", "Illegal firing arc Z in class Iowa", ""},
    {11, 20, 18, 0, "", "Iowa", "Number of secondary gun barrels (20)",
     "does not match in ship plan (18) in class Iowa "},
    {12, 0, 0, 0, "Ens", "Iowa", "Unknown ship rank Ens", "in class: Iowa"},
    {15, 11, 0, 10, "", "Iowa", "Number of main turrets 11 has exceeded maximum of 10",
     "for warship: Iowa"},
    {16, 12, 0, 10, "", "Iowa", "Number of secondary turrets 12 has exceeded maximum of 10",
     "for warship: Iowa"},
    {29, 0, 0, 0, "Kaga", "", "No class definition for warship Kaga ", ""},
    {35, 0, 0, 0, "SG", "Iowa", "Unknown radar type SG", "in class: Iowa"},
    {39, 40, 38, 0, "", "Iowa", "Number of AA gun barrels (40)",
     "does not match in ship plan (38) in class Iowa "},
    {40, 13, 0, 10, "", "Iowa", "Number of AA guns 13 has exceeded maximum of 10",
     "for warship: Iowa"},
    {42, 0, 0, 0, "Xyz", "Kaga", "Unknown ship role Xyz", "in class: Kaga"},
    {43, 0, 0, 0, "Nowhere", "", "Unknown ship class Nowhere", ""},
    {44, 0, 0, 0, "Spitfire", "", "Unknown aircraft Spitfire", ""},
    {46, 0, 0, 0, "VX", "Zero", "Unknown aircraft role VX", "for: Zero"},
    {47, 30, 0, 0, "carrier", "", "Too many sections (30) for carrier task force", ""},
    {48, 101, 0, 0, "", "", "Menu overflow with 101 entries", ""},
    {49, 0, 0, 0, "3_x_bombs", "Zero", "Unknown bomb load 3_x_bombs", "in class: Zero"},
    {51, 0, 0, 0, "", "", "Land code array overflow", ""},
    {17, 0, 0, 0, "Up", "prevailing wind", "Uncertain error", ""},
    {37, 0, 0, 0, "", "", "Uncertain error", ""},
    {45, 0, 0, 0, "", "", "Uncertain error", ""},
};

TEST(DataError, EveryMessageOfTheTable) {
    set_open_file("TARVIK-2.DAT");
    for (const auto& c : message_cases) {
        SCOPED_TRACE(c.code);
        char lines[4][DATA_ERROR_LINE];
        data_error_lines(c.code, c.value, c.lo, c.hi, c.s1, c.s2, lines);
        EXPECT_EQ(std::string(lines[0]),
                  "*** Data error " + std::to_string(c.code) + " in TARVIK-2.DAT ***");
        EXPECT_STREQ(lines[1], c.line2);
        EXPECT_STREQ(lines[2], c.line3);
        EXPECT_STREQ(lines[3], "Press Q to quit or any other key to continue");
    }
}

// For code 50 the value is an index into warship, from which the name is taken; with 900 the name
// is left out and the spaces around it remain.
TEST(DataError, SectionOverflowNamesTheWarship) {
    std::strcpy(warship[3].name, "Enterprise");
    char lines[4][DATA_ERROR_LINE];
    data_error_lines(50, 3, 0, 0, "F4F-4", "", lines);
    EXPECT_STREQ(lines[1], "Section overflow at Enterprise with F4F-4");
    data_error_lines(50, 900, 0, 0, "F4F-4", "", lines);  // no such warship: no name
    EXPECT_STREQ(lines[1], "Section overflow at  with F4F-4");
    // Clears the name again because warship is shared with the other tests in the program.
    warship[3].name[0] = '\0';
}

// EXPECT_EXIT runs the block in a child process, so neither the replaced data_error_show nor the
// exit touches the tests that follow. The lambda answers as if the q key had been pressed.
TEST(DataError, QuitKeyEndsTheProgramWithCode1) {
    EXPECT_EXIT(
        {
            data_error_show = [](const char (*)[DATA_ERROR_LINE]) { return int('q'); };
            data_error(3, 0, 0, 0, nullptr, nullptr);
        },
        testing::ExitedWithCode(1), "");
}

TEST(DataError, OtherKeyCountsAndGoesOn) {
    DataErrorRecorder rec;
    // The counter may already stand above zero from earlier errors, so only its increase by one is
    // checked.
    int before = data_error_count;
    data_error(43, 0, 0, 0, "Nowhere", nullptr);
    EXPECT_EQ(data_error_count, before + 1);
    EXPECT_EQ(last_data_error, 43);
}

}  // namespace
