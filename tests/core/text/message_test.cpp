/*
 * Checks how messages are built in the shared buffer in_text and broken into panel lines.
 * Appenders add words, each followed by a blank that punctuation may take back; ragged_right then
 * pads with blanks so that words are not split, and the panel code cuts the buffer at fixed
 * widths. The first line is shorter by prompt_len, so that must be set before ragged_right and
 * stay unchanged until the lines are cut or echoed. The capital flag and the scenario date are
 * shared state as well, reset by the fixture before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_clock.h"
#include "core/screen/screen.h"
#include "core/text/message.h"
#include "platform/options.h"

using namespace tarvik;

namespace {

// Takes in_length as the end, so stale characters beyond it do not count and no terminator is
// needed.
std::string text() { return std::string(in_text, in_length); }

struct MessageTest : testing::Test {
    void SetUp() override {
        clear_in_text();
        cap_flag = 0;
        b_year = 1942;
        b_month = 6;
        b_day = 4;
    }
};

}  // namespace

TEST_F(MessageTest, WordsAreFollowedByOneBlankAndCapitalisedAfterASentence) {
    // Sets the capital flag as a sentence end does, which is why the very first word comes out as
    // "Enemy".
    start_overlay();
    up_in_text("enemy");
    up_in_text("sighted");
    end_sentence();
    up_in_text("range");
    // The mark replaces the blank after the word and adds its own: "Range " becomes "Range, ". In
    // the same way p_s turns "ship " into "ships ".
    comma();
    up_in_text("12");
    up_in_text("ship");
    p_s();
    EXPECT_EQ(text(), "Enemy sighted. Range, 12 ships ");
}

TEST_F(MessageTest, OnlyLowerCaseLettersAreCapitalised) {
    start_overlay();
    up_in_text("4th");
    up_in_text("wave");
    EXPECT_EQ(text(), "4th wave ");  // the flag is used up by the digit
}

struct Appended {
    const char* what;
    void (*append)();
    const char* expected;
};

// Distances count half nautical miles, so 3 reads "1 1/2" and the plural starts there. Hours run
// on from midnight of the scenario date: 30 is 6 am the next day. Exactly 24 0 still belongs to
// the first day as its midnight, while 24 6 is already June 5. Zero minutes are not printed.
const Appended appended[] = {
    {"p_yards(0)", [] { p_yards(0); }, "500 yards "},
    {"p_yards(3)", [] { p_yards(3); }, "3000 yards "},
    {"p_yards(40)", [] { p_yards(40); }, "40000 yards "},  // past 16 bits
    {"p_dist_dir(1, 2)", [] { p_dist_dir(1, 2); }, "1/2 nautical mile North "},
    {"p_dist_dir(2, 0)", [] { p_dist_dir(2, 0); }, "1 nautical mile West "},
    {"p_dist_dir(3, 7)", [] { p_dist_dir(3, 7); }, "1 1/2 nautical miles Southwest "},
    {"p_dist_dir(5, 4)", [] { p_dist_dir(5, 4); }, "2 1/2 nautical miles East "},
    {"p_dist_dir(0, 6)", [] { p_dist_dir(0, 6); }, "nautical mile South "},
    {"out_number(-32768)", [] { out_number(-32768); }, "-32768 "},
    {"out_long_number", [] { out_long_number(65000); }, "65000 "},
    {"noon", [] { p_time(12, 0); }, "June 4, 12 Noon "},
    {"morning", [] { p_time(30, 30); }, "June 5, 6 30 am "},
    {"afternoon", [] { p_time(13, 6); }, "June 4, 1 6 pm "},
    {"12:06", [] { p_time(12, 6); }, "June 4, 12 6 pm "},
    {"midnight of the first day", [] { p_time(24, 0); }, "June 4, 12 Midnight "},
    {"just after midnight", [] { p_time(24, 6); }, "June 5, 12 6 am "},
    {"the first minute", [] { p_time(0, 0); }, "June 4, 12 am "},
    {"Cincpac", [] { p_ship_name(CINCPAC); }, "Cincpac "},
    {"Comsubpac", [] { p_ship_name(COMSUBPAC); }, "Comsubpac "},
    {"the seabed", [] { p_ship_name(LAND_UNIT); }, "the seabed "},
    {"no unit", [] { p_ship_name(NONE); }, ""},
};

TEST_F(MessageTest, AppendersGiveTheGameTexts) {
    for (const Appended& a : appended) {
        clear_in_text();
        a.append();
        EXPECT_EQ(text(), a.expected) << a.what;
    }
}

TEST_F(MessageTest, TheCalendarRollsOverMonthsAndTheYear) {
    b_month = 6;
    b_day = 30;
    // Hour 26 is 24 + 2, so the date moves on one day, from June 30 to July 1, at 2 am.
    p_time(26, 0);
    EXPECT_EQ(text(), "July 1, 2 am ");
    clear_in_text();
    b_month = 12;
    b_day = 31;
    p_time(24, 30);
    EXPECT_EQ(text(), "Jan 1, 12 30 am ");
    EXPECT_EQ(b_month, 12);  // the scenario date itself is kept
}

TEST_F(MessageTest, PunctuationOnAnEmptyBufferNeverGoesBelowZero) {
    back_space();
    EXPECT_EQ(in_length, 0);
    // There is no trailing blank to take back here, so the mark and its blank are simply added.
    comma();
    EXPECT_EQ(text(), ", ");
    clear_in_text();
    end_sentence();
    p_s();
    EXPECT_GE(in_length, 0);
    EXPECT_LE(in_length, 4);
}

TEST_F(MessageTest, AFullBufferDropsWordsAndMarksButKeepsShorterWords) {
    const std::string word(49, 'x');
    for (int i = 0; i < 7; ++i) up_in_text(word.c_str());  // 350 characters
    EXPECT_EQ(in_length, 350);
    up_in_text(word.c_str());  // 350 + 49 + 1 = 400: does not fit
    EXPECT_EQ(in_length, 350);
    const std::string rest(48, 'y');
    up_in_text(rest.c_str());  // 399 fits
    EXPECT_EQ(in_length, 399);
    // The marks both remove and add characters; repeating them on a nearly full buffer shows that
    // the length does not creep past the end.
    for (int i = 0; i < 5; ++i) {
        comma();
        p_s();
        end_sentence();
    }
    EXPECT_LE(in_length, IN_TEXT_SIZE);
    EXPECT_EQ(in_text[in_length - 1], ' ');
}

namespace {

// Lines as the panel cuts them after ragged_right.
std::vector<std::string> panel_lines() {
    std::vector<std::string> lines;
    // The title takes prompt_len columns of the first line; the following lines have the full
    // width.
    const int first = line_len[gmode] - prompt_len;
    int i = 0, width = first;
    while (i < in_length) {
        lines.push_back(std::string(in_text + i, std::min<int>(width, in_length - i)));
        i += width;
        width = line_len[gmode];
    }
    return lines;
}

// Feeds the text word by word, as the game does. up_in_text supplies the blanks, so the buffer
// ends with one that s lacks.
void fill(const std::string& s) {
    clear_in_text();
    for (std::size_t start = 0; start < s.size();) {
        std::size_t end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        up_in_text(s.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace

TEST_F(MessageTest, RaggedRightKeepsWordsWhole) {
    std::string s;
    for (int i = 0; i < 30; ++i) s += (i % 3 ? "carrier " : "destroyers ");
    // The comparison below cuts blanks at the end, so s must not have one either.
    s.pop_back();
    fill(s);
    ragged_right();
    const auto lines = panel_lines();
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_NE(l.front(), ' ') << l;  // no line starts with a blank
        joined += l;
    }
    // The words and their order survive; only blanks were added.
    std::string squeezed;
    // Collapses each run of blanks into one, which undoes the padding and leaves the original
    // spacing.
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (joined[i] != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += joined[i];
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    EXPECT_EQ(squeezed, s);
    // No word is split between two lines.
    for (const auto& l : lines) {
        std::size_t start = 0;
        while ((start = l.find_first_not_of(' ', start)) != std::string::npos) {
            const std::size_t end = std::min(l.find(' ', start), l.size());
            const std::string word = l.substr(start, end - start);
            // A split word would show up as a piece such as "carr" and match neither.
            EXPECT_TRUE(word == "carrier" || word == "destroyers") << word;
            start = end;
        }
    }
}

TEST_F(MessageTest, AWordEndingAtTheLineEndLosesTheBlankAfterIt) {
    std::string s = std::string(75, 'a') + " next";
    fill(s);  // the first word fills columns 0..74, the blank is at 75
    prompt_len = 1;  // the first line is 75 long: its last character is 'a'
    ragged_right();
    const auto lines = panel_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(75, 'a'));
    // Left in place, the blank from column 75 would open this line as " next ".
    EXPECT_EQ(lines[1], "next ");
}

TEST_F(MessageTest, AWordCrossingTheLineEndMovesToTheNextLine) {
    fill(std::string(70, 'a') + " crossing");
    ragged_right();
    const auto lines = panel_lines();
    ASSERT_EQ(lines.size(), 2u);
    // The second word would start at column 71 and run to 78, past the last column, 75. Five
    // blanks join the one already there, filling the line to 76.
    EXPECT_EQ(lines[0], std::string(70, 'a') + std::string(6, ' '));
    EXPECT_EQ(lines[1], "crossing ");
}

TEST_F(MessageTest, AWordLongerThanALineIsCutAndTheBreakingEnds) {
    fill("short " + std::string(200, 'w') + " tail");
    // Moving a 200-letter word to a new line can never make it fit, so the breaking has to give up
    // on it and go on, keeping all its letters.
    ragged_right();  // must return
    EXPECT_LE(in_length, IN_TEXT_SIZE);
    const std::string t = text();
    EXPECT_NE(t.find("tail"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), 'w'), 200);
}

TEST_F(MessageTest, PaddingNeverRunsPastTheBuffer) {
    // Many words that each just cross a line end: every line gets padded.
    std::string s;
    while (s.size() < 380) s += std::string(74, 'b') + " cc ";
    // In a full line, 74 letters and a blank leave one column, too few for "cc". At 380 characters
    // the text is close enough to the limit for the padding to matter.
    s.resize(380);
    while (s.back() == ' ') s.pop_back();
    fill(s);
    ragged_right();
    EXPECT_LE(in_length, IN_TEXT_SIZE);
    EXPECT_GE(in_length, 0);
}

TEST_F(MessageTest, LetPsnPlacesCharactersAfterTheTitleWord) {
    prompt_len = 5;
    struct Case {
        i16 i, row, column;
    };
    // Lines start at column 3, and the title moves the first to 3 + 5 = 8. That line holds 76 - 5
    // = 71 characters, so index 70 is its last, at column 78, and 71 opens row 29. A full 76
    // further on, row 30 begins.
    const Case cases[] = {{0, 28, 8}, {70, 28, 78}, {71, 29, 3}, {71 + 75, 29, 78},
                          {71 + 76, 30, 3}};
    for (const Case& c : cases) {
        i16 column = 0, row = 0;
        let_psn(&column, &row, c.i);
        EXPECT_EQ(row, c.row) << c.i;
        EXPECT_EQ(column, c.column) << c.i;
    }
}

TEST_F(MessageTest, HeadlessThePanelIsEchoedLineByLineAsFarAsTheScreenShowsIt) {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "convoy ";  // 280 characters: past the panel
    s.pop_back();
    fill(s);
    prompt_len = 4;  // as text_header leaves it for the title "Sir:"
    ragged_right();
    platform::options.headless = true;
    testing::internal::CaptureStdout();
    echo_panel("Sir:");
    const std::string out = testing::internal::GetCapturedStdout();
    platform::options.headless = false;
    // 72 characters fit after the title: ten words, the last one's blank cut.
    std::string first = "Sir:";
    for (int i = 0; i < 10; ++i) first += "convoy ";
    first.pop_back();
    // Eleven words fill a whole line of 76 exactly.
    std::string full;
    for (int i = 0; i < 11; ++i) full += "convoy ";
    full.pop_back();
    // Three lines show 10 + 11 + 11 = 32 of the 40 words; the other eight lie beyond the panel and
    // must not be echoed.
    EXPECT_EQ(out, first + "\n" + full + "\n" + full + "\n");
}
