// A data mistake in a shipped file, met by the real program headless: the
// numbered message, then Q (or a used-up script) ends the run, any other key
// reads on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

// GUN1942.DAT is not among the checked files, so a change there passes the
// start-up test and reaches the reader.
bool break_gun_file(const GameFolder& game) {
    if (!playable(game)) return false;
    std::ifstream in(game.path("GUN1942.DAT"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::size_t at = text.find("american ");
    if (at == std::string::npos) return false;
    const std::size_t digits = at + 9;
    std::size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    text.replace(digits, end - digits, "25");
    std::ofstream(game.path("GUN1942.DAT"), std::ios::binary) << text;
    return true;
}

const char* const error_lines[] = {
    "*** Data error 0 in GUN1942.DAT ***",
    "Expecting a number for american in range 1 to 24",
    "But read in 25",
    "Press Q to quit or any other key to continue",
};

void expect_error_shown(const GameRun& r) {
    std::size_t at = 0;
    for (const char* line : error_lines) {
        std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n--- output ---\n" << r.out;
        at = found;
    }
}

// Plays the script in a fresh copy of the game folder with the mistake in
// its gun file, and expects the message shown; false when the file cannot
// be broken.
bool run_at_the_error(const char* folder, const char* script, GameRun& r) {
    GameFolder game(folder);
    if (!break_gun_file(game)) return false;
    r = game.run(script);
    expect_error_shown(r);
    return true;
}

const char* const cannot_break = "the gun file of the game folder the build laid out cannot be broken";

TEST(DataErrorRun, QuitKeyEndsWithCode1) {
    GameRun r;
    ASSERT_TRUE(run_at_the_error("data_error_q", "N\n2\nq\n", r)) << cannot_break;
    EXPECT_EQ(r.exit_code, 1) << r.err;
}

// A script used up at a data error ends as at any other wait.
TEST(DataErrorRun, UsedUpScriptEndsWithScriptEnded) {
    GameRun r;
    ASSERT_TRUE(run_at_the_error("data_error_empty", "N\n2\n", r)) << cannot_break;
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.err, "script ended\n");
}

TEST(DataErrorRun, AnyOtherKeyReadsOn) {
    GameRun r;
    ASSERT_TRUE(run_at_the_error("data_error_go_on", "N\n2\nSpace\n", r)) << cannot_break;
    // Reading went on, and the run ended at the next question, where the
    // script had nothing more to give.
    const std::size_t last = r.out.rfind(error_lines[3]);
    EXPECT_NE(r.out.find("(", last), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, 3) << r.err;
}

}  // namespace
