/*
 * Answers the game's start-up, sound and notice dialogues with scripted key presses and compares
 * what they set and print with fixed expectations. The helper keys() queues the answers, the call
 * being tested takes them off that queue, and text() then reads back the message line. The fixture
 * supplies the clock hours and the names that the questions quote. Game state is global, so the
 * tests plant the values they depend on before each call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/game_clock.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "interface/sound.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/options.h"

using namespace tarvik;

namespace {

std::string text() { return std::string(in_text, in_length); }

// Empties the queue first, so a key left by an earlier case cannot answer this one. The loop goes
// by the string's length, so a zero byte is queued too, and the cast keeps codes above 127
// positive.
void keys(const std::string& ks) {
    platform::clear_input();
    for (char k : ks) platform::push_key(static_cast<unsigned char>(k));
}

struct QuestionsTest : testing::Test {
    void SetUp() override {
        platform::use_virtual_clock(true);  // the notices' pauses cost nothing
        // Not at the end hour, so a computer-only battle's panels only pause.
        clock_hours = 6;
        end_of_battle = 12;
        std::snprintf(admiral[0], sizeof admiral[0], "Fletcher");
        std::snprintf(admiral[1], sizeof admiral[1], "Nagumo");
        std::snprintf(navy[0], sizeof navy[0], "American");
        std::snprintf(navy[1], sizeof navy[1], "Japanese");
    }
};

}  // namespace

TEST_F(QuestionsTest, OnlyTheAllowedKeysAnswerAndLowerCaseCounts) {
    // The first four keys are not among the allowed ones and are passed over; y then answers as Y.
    keys("xq\r3y");
    EXPECT_EQ(set_question("Ready (Y/N):", 1, 2, 'Y', 'N'), 'Y');
    keys("s");  // S is not allowed when only two keys are
    platform::push_key('n');
    EXPECT_EQ(set_question("Again (Y/N):", 1, 2, 'Y', 'N', 'S'), 'N');
    keys("5");
    EXPECT_EQ(set_question("Enter the Tarvik scenario number (2,3,4,5):", 1, 4, '2', '3', '4', '5'),
              '5');
}

// Down arrow (0, 80 'P') and Delete (0, 83 'S') answer nothing: the second
// code of an extended key is read with the first.
TEST_F(QuestionsTest, AnExtendedKeyIsNoAnswer) {
    // The explicit length 4 is needed because the literal begins with a zero byte, where a plain
    // conversion would stop. Both P and S are allowed answers here, so reading a second code on
    // its own would return P instead of N.
    keys(std::string("\0P\0S", 4) + "n");
    EXPECT_EQ(set_question("Sound card (N/S/P):", 1, 3, 'N', 'S', 'P'), 'N');
    EXPECT_FALSE(platform::key_waiting());
}

TEST_F(QuestionsTest, ANewQuestionStartsWithoutACapitalAndClearZeroAppends) {
    keys("y");
    set_question("fire (Y/N):", 1, 2, 'Y', 'N');
    EXPECT_EQ(text(), "fire (Y/N): ");
    // With 0 as the second argument the question is added to the text already begun, so Captain
    // stays in front; the call above passed 1 and began afresh.
    start_overlay();
    up_in_text("Captain");
    keys("n");
    set_question("fire (Y/N):", 0, 2, 'Y', 'N');
    EXPECT_EQ(text(), "Captain fire (Y/N): ");
}

// One run of init_scenario: offer is its second argument, and with 0 the restore question is left
// out, so the first answer is already about nation 1. The remaining fields are the globals
// expected afterwards.
struct StartUpCase {
    const char* name;
    int offer;
    const char* answers;
    i16 restore;
    u16 human0, human1;
    i16 viewpoint;
    i16 auto_save;
};

// Scenario flagships: 5 for nation 0, 9 for nation 1. Nation 1 is asked first.
const StartUpCase start_up_cases[] = {
    {"restore", 1, "Y", 1, 5, 9, NONE, 0},
    {"two human players", 1, "NYYY", 0, 5, 9, NONE, 1},
    {"human nation 0 only", 1, "nnyn", 0, 5, NONE, NONE, 0},
    {"computer both, watch nation 0", 1, "NNNYN", 0, NONE, NONE, 5, 0},
    {"computer both, watch nation 1", 1, "NNNNY", 0, NONE, NONE, 9, 1},
    {"after a failed restore", 0, "YNN", 0, NONE, 9, NONE, 0},
};

TEST_F(QuestionsTest, StartUpQuestionsSettleSidesViewpointAndAutoSave) {
    for (const StartUpCase& c : start_up_cases) {
        human[0] = 5;
        human[1] = 9;
        // Neither 77 here nor 7 in restore below is an expected result, so a value that
        // init_scenario fails to write shows up.
        viewpoint = 77;
        auto_save = 0;
        keys(c.answers);
        i16 restore = 7;
        init_scenario(&restore, c.offer);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restore, c.restore);
        EXPECT_EQ(human[0], c.human0);
        EXPECT_EQ(human[1], c.human1);
        // After a Y to the restore question the viewpoint is not compared.
        if (c.restore == 0) {
            EXPECT_EQ(viewpoint, c.viewpoint);
        }
        EXPECT_EQ(auto_save, c.auto_save);
        EXPECT_TRUE(platform::script_exhausted() || !platform::key_waiting()) << "keys left over";
    }
}

TEST_F(QuestionsTest, TheDialogueWordForWordAsEchoed) {
    human[0] = 5;
    human[1] = 9;
    platform::options.headless = true;
    // Five refusals: restore, nation 1, nation 0, the American view and the half-hourly save.
    // Refusing the American view leaves nation 1's flagship, 9, as the viewpoint.
    keys("nnnnn");
    testing::internal::CaptureStdout();
    i16 restore = 0;
    init_scenario(&restore, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    platform::options.headless = false;
    EXPECT_EQ(out,
              "Restore a saved game (Y/N):\n"
              "> N\n"
              "Do you want a human to play Admiral Nagumo  (Y/N):\n"
              "> N\n"
              "Do you want a human to play Admiral Fletcher  (Y/N):\n"
              "> N\n"
              "View the battle from the American flagship (Y/N):\n"
              "> N\n"
              "  The battle will be shown from the viewpoint of the Japanese flagship.\n"
              "Save off the game data every 1/2 hour (Y/N):\n"
              "> N\n");
    EXPECT_EQ(viewpoint, 9);
}

TEST_F(QuestionsTest, TheSoundQuestionSetsTheCardKind) {
    const std::pair<char, i16> cases[] = {{'s', SOUND_BLASTER}, {'P', SOUND_BLASTER_PRO}, {'n', NO_SOUND_CARD}};
    for (const auto& [key, flag] : cases) {
        keys(std::string(1, key));
        // Overwritten before each question, so a case cannot pass on the flag that the previous
        // one left.
        sound_flag = 9;
        sound_question();
        EXPECT_EQ(sound_flag, flag) << key;
    }
}

struct NoticeCase {
    i16 code, a, b;
    const char* text;
};

// The meaning of a and b depends on the code: a card kind, an error with its detail, or a viewer.
// Unknown values are covered too, such as error kind 9, which prints the prefix alone, and code
// 99.
const NoticeCase notices[] = {
    {NOTICE_LOADING, 0, 0, "   Data loading....... please wait "},
    {NOTICE_SAVED, 0, 0, "   Game data saved OK "},
    {NOTICE_DATA_NOT_FOUND, 0, 0, "   Data not found - try again "},
    {NOTICE_NO_MOUSE, 0, 0, "   Warning - unable to access the Mouse "},
    {NOTICE_SOUND_CARD, SOUND_BLASTER_PRO, 0, "   Sound card:  SoundBlaster Pro "},
    {NOTICE_SOUND_ERROR, SOUND_DRIVER_FAILURE, 3, "   SoundBlaster Error: Interrupt failure "},
    {NOTICE_SOUND_ERROR, SOUND_SETTING_MISSING, 9, "   SoundBlaster Error: who knows! "},
    {NOTICE_SOUND_ERROR, 9, 0, "   SoundBlaster Error: "},
    {NOTICE_VIEW_FROM, 248, 0, "   View from Cincpac "},
    {99, 0, 0, "   splosh "},
};

TEST_F(QuestionsTest, NoticeTexts) {
    for (const NoticeCase& n : notices) {
        show_analysis(n.code, n.a, n.b);
        EXPECT_EQ(text(), n.text) << n.code;
    }
}

TEST_F(QuestionsTest, TheOutOfActionNoticeNamesTheShipWithACapital) {
    std::snprintf(warship[3].name, sizeof warship[3].name, "yorktown");
    warship[3].status = SUNK;
    show_analysis(NOTICE_OUT_OF_ACTION, 3, 0);
    EXPECT_EQ(text(), "   Yorktown has sunk. ");
    warship[3].status = WRECK;
    show_analysis(NOTICE_OUT_OF_ACTION, 3, 0);
    EXPECT_EQ(text(), "   Yorktown is a rusting wreck. ");
    warship[3].status = AFLOAT;
    // Fourteen letters must come through whole, with only the first one changed.
    std::snprintf(warship[3].name, sizeof warship[3].name, "%s", "abcdefghijklmn");
    show_analysis(NOTICE_OUT_OF_ACTION, 3, 0);
    EXPECT_EQ(text(), "   Abcdefghijklmn is out of action. ");
    // The table is global, so the ship is cleared for the tests that run after this one.
    warship[3] = Warship{};
}
