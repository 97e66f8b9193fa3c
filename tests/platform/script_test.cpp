/*
 * Runs the input queue from small scripts and from pushed keys and presses, and checks which wait
 * consumes what. A script line is handed over when the program asks for input and nothing is
 * pending, and shot lines are carried out on the way to the next event. Waits for a click alone
 * drop keys, while the other waits leave them queued. Asking for more than the script holds ends
 * the process, so those checks run as death tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"

namespace pf = tarvik::platform;
namespace fs = std::filesystem;

namespace {

// Gives each test a directory for its screenshots and a headless display. The test's name is part
// of the path, which keeps the directories apart.
class Script : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tarvik_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        pf::clear_input();
        pf::display_open(true);
    }
    void TearDown() override {
        // Input is cleared before the file is closed, because the input code was handed this same
        // FILE pointer.
        pf::clear_input();
        if (file_) std::fclose(file_);
        fs::remove_all(dir_);
    }
    // Replaces file_ without closing the old one, so a test that calls this more than once must
    // close it first. The rewind is needed because writing leaves the position at the end of the
    // text.
    void use(const std::string& text) {
        file_ = std::tmpfile();
        std::fputs(text.c_str(), file_);
        std::rewind(file_);
        pf::input_use_script(file_, dir_.string());
    }
    fs::path dir_;
    // Owned by the fixture, which closes it in TearDown, and null until use() is called.
    std::FILE* file_ = nullptr;
};

}  // namespace

TEST_F(Script, LinesAreHandedOverOnlyWhenTheProgramWaits) {
    use("Y\nclick 10 20\n  # a comment\nEnter\nEsc\nSpace\nbackspace\n");
    pf::push_key('A');  // pending: the script keeps its lines
    ASSERT_TRUE(pf::key_waiting());
    EXPECT_EQ(pf::read_key(), 'A');
    int x = 0, y = 0;
    // With A read, this wait moves the script on. The next line is a key, so Y is queued for the
    // reads below and no press is reported.
    EXPECT_EQ(pf::take_presses(x, y), 0) << "the script gave its key, not a press";
    ASSERT_TRUE(pf::key_waiting());
    EXPECT_EQ(pf::read_key(), 'Y');
    EXPECT_EQ(pf::take_presses(x, y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(pf::read_key(), 13);
    EXPECT_EQ(pf::read_key(), 27);
    EXPECT_EQ(pf::read_key(), ' ');
    EXPECT_EQ(pf::read_key(), 8);
    EXPECT_TRUE(pf::script_exhausted());
}

TEST_F(Script, ShotsAreTakenOnTheWayToTheNextEvent) {
    use("shot first.png\n# then a key\nX\nshot last.png\n");
    EXPECT_FALSE(fs::exists(dir_ / "first.png"));
    ASSERT_TRUE(pf::key_waiting());
    EXPECT_TRUE(fs::exists(dir_ / "first.png"));
    EXPECT_EQ(pf::read_key(), 'X');
    EXPECT_FALSE(fs::exists(dir_ / "last.png"));
    // Looking for a further event also carries out the trailing shot, which is why last.png exists
    // after this call and not before.
    EXPECT_TRUE(pf::script_exhausted());
    EXPECT_TRUE(fs::exists(dir_ / "last.png"));
}

TEST_F(Script, AnEffectShotWaitsForTheNextEffectOfItsKindAndIsTakenOnce) {
    use("shot-effect salvo.png flash\nshot-effect launch.png planes\nX\nY\n");
    pf::effect_moment("flash");  // before the script armed it: nothing
    EXPECT_FALSE(fs::exists(dir_ / "salvo.png"));
    // Reaching X takes the script past both shot-effect lines, so two shots are armed at once,
    // each for its own kind of effect.
    EXPECT_EQ(pf::read_key(), 'X');
    pf::effect_moment("splash");
    EXPECT_FALSE(fs::exists(dir_ / "salvo.png"));
    pf::effect_moment("flash");
    EXPECT_TRUE(fs::exists(dir_ / "salvo.png"));
    EXPECT_FALSE(fs::exists(dir_ / "launch.png"));
    // With the picture deleted, a second flash would show by creating it again.
    fs::remove(dir_ / "salvo.png");
    pf::effect_moment("flash");
    EXPECT_FALSE(fs::exists(dir_ / "salvo.png"));
    pf::effect_moment("planes");
    EXPECT_TRUE(fs::exists(dir_ / "launch.png"));
    EXPECT_EQ(pf::read_key(), 'Y');
}

TEST_F(Script, WaitingOnAUsedUpScriptEndsTheRunWithCode3) {
    use("Q\n# nothing more\n");
    EXPECT_EQ(pf::read_key(), 'Q');
    // The statement runs in a child process, so its exit leaves this process and its input state
    // as they were. Each of the three waits therefore meets the same used-up script.
    EXPECT_EXIT(pf::key_waiting(), ::testing::ExitedWithCode(3), "script ended");
    EXPECT_EXIT(pf::read_key(), ::testing::ExitedWithCode(3), "script ended");
    int x = 0, y = 0;
    EXPECT_EXIT(pf::take_presses(x, y), ::testing::ExitedWithCode(3), "script ended");
}

// The player's turn and the placing of a force wait for a click alone.
TEST_F(Script, AWaitForAClickDropsTheKeysThatComeToItAndStaysInStep) {
    use("Y\nSpace\nclick 10 20\nN\n");
    pf::push_key('q');  // typed in the window before the wait
    int x = 0, y = 0;
    // The pending q goes as well, and the wait returns 0 instead of reading on to the click, so
    // one call uses up one script line.
    EXPECT_EQ(pf::take_clicks(x, y), 0) << "the key line Y is taken and dropped";
    EXPECT_EQ(pf::take_clicks(x, y), 0) << "and Space";
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(pf::read_key(), 'N') << "the next question has its own answer, not q, Y or Space";
    EXPECT_EXIT(pf::take_clicks(x, y), ::testing::ExitedWithCode(3), "script ended");
}

TEST_F(Script, AKeyLineThatEndsTheScriptAtAWaitForAClickStillEndsTheRun) {
    use("Space\n");
    int x = 0, y = 0;
    EXPECT_EQ(pf::take_clicks(x, y), 0);
    EXPECT_EXIT(pf::take_clicks(x, y), ::testing::ExitedWithCode(3), "script ended");
}

TEST_F(Script, UnreadableLinesAndUnsafeShotNamesAreRefused) {
    // Covers a column past 639, a missing coordinate, paths that leave the directory, a wrong
    // extension, an unknown effect, an unknown key and a name with nothing before the extension.
    // Exit code 2 tells these from a script that ran out, which gives 3.
    for (const char* line : {"click 640 10", "click 10", "shot ../up.png", "shot /tmp/abs.png", "shot pic.bmp", "shot-effect ../up.png flash", "shot-effect a.png smoke",
                             "Hello", "shot .png"}) {
        SCOPED_TRACE(line);
        // use() overwrites file_, so the previous round's file has to be closed here. The first
        // round has none.
        if (file_) std::fclose(file_);
        use(std::string(line) + "\n");
        EXPECT_EXIT(pf::key_waiting(), ::testing::ExitedWithCode(2), "script line 1");
    }
}

TEST(Input, KeysQueueInOrderAndPressesCountUntilRead) {
    pf::clear_input();
    pf::push_key('a');
    pf::push_key(0);
    pf::push_key(72);
    pf::push_click(3, 4);
    pf::push_click(700, -5);  // clamped to the screen
    EXPECT_EQ(pf::read_key(), 'a');
    EXPECT_EQ(pf::read_key(), 0);
    EXPECT_EQ(pf::read_key(), 72);
    int x = 0, y = 0;
    // Two presses are counted but one position is kept, that of the last, with 700 brought to 639
    // and -5 to 0.
    EXPECT_EQ(pf::take_presses(x, y), 2);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    pf::push_click(1, 1);
    pf::discard_presses();
    pf::push_key('z');
    EXPECT_EQ(pf::take_presses(x, y), 0);
    EXPECT_EQ(pf::read_key(), 'z') << "a wait that takes keys as well leaves them to be read";
    pf::clear_input();
}

// In the window the poll takes the first press of a double-click long
// before the second comes.
TEST(Input, TheSecondPressOfADoubleClickJoinsTheFirstOnlyWhereTwoAreAskedFor) {
    pf::clear_input();
    pf::display_open(true);
    int x = 0, y = 0;
    // The third argument is the press's place in a run of quick clicks: 1 starts a new click, 2 is
    // the second press of a double-click.
    pf::push_press(50, 60, 1);
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    pf::sleep_ms(60);
    pf::push_press(52, 61, 2);
    EXPECT_EQ(pf::take_double_click(x, y), 1) << "the second press, within the double-click time";
    EXPECT_EQ(x, 52);
    EXPECT_EQ(y, 61);

    pf::push_press(50, 60, 1);
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    const std::uint32_t start = pf::clock_ms();
    EXPECT_EQ(pf::take_double_click(x, y), 0) << "a lone press";
    // The bound is one millisecond short of the full double-click time, which leaves room for
    // rounding in the clock.
    EXPECT_GE(pf::clock_ms() - start, pf::double_click_ms() - 1) << "after the double-click time was waited out";

    // Where one press is all that is asked for, the second press of a
    // double-click is part of the click already taken, not a new one.
    pf::push_press(50, 60, 1);
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    pf::push_press(50, 60, 2);
    EXPECT_EQ(pf::take_clicks(x, y), 0);
    pf::push_press(50, 60, 3);
    EXPECT_EQ(pf::take_presses(x, y), 0);
    // Both presses of a double-click counted before a poll are two.
    pf::push_press(50, 60, 1);
    pf::push_press(50, 60, 2);
    EXPECT_EQ(pf::take_clicks(x, y), 2);
    // A new click after a press is left for the next poll.
    pf::push_press(50, 60, 1);
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    pf::push_press(300, 300, 1);
    // A press numbered 1 does not complete the double-click. It stays queued, so the next
    // take_clicks still reports it.
    EXPECT_EQ(pf::take_double_click(x, y), 0);
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    pf::clear_input();
}

TEST_F(Script, TwoClickLinesStayTwoPressesAndNoDoubleClickIsWaitedFor) {
    use("click 10 10\nclick 10 10\nY\n");
    int x = 0, y = 0;
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    const std::uint32_t start = pf::clock_ms();
    EXPECT_EQ(pf::take_double_click(x, y), 0) << "the next line is not taken here";
    // With a script running the call returns at once, without waiting out the double-click time.
    EXPECT_EQ(pf::clock_ms(), start);
    EXPECT_EQ(pf::take_presses(x, y), 1) << "it is the next wait's click";
    EXPECT_EQ(pf::read_key(), 'Y');
}

TEST(Input, AWaitForAClickDropsTheWindowsKeysAndSleeps) {
    pf::clear_input();
    pf::display_open(true);
    const std::uint32_t start = pf::clock_ms();
    // A letter and a two-part arrow key: both halves must go, or a stray 72 would be read later as
    // a key of its own.
    pf::push_key('y');
    pf::push_key(0);
    pf::push_key(72);
    int x = 0, y = 0;
    EXPECT_EQ(pf::take_clicks(x, y), 0);
    EXPECT_NE(pf::clock_ms(), start) << "the wait slept, it did not return at once";
    EXPECT_FALSE(pf::key_waiting()) << "no key is left to answer a later question";
    pf::push_click(5, 6);
    pf::push_key('n');
    EXPECT_EQ(pf::take_clicks(x, y), 1);
    EXPECT_FALSE(pf::key_waiting()) << "nor one that came with the click";
    pf::clear_input();
}
