#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

// Keys for the result panels once the battle is over, more than enough.
std::string results() {
    std::string keys;
    for (int i = 0; i < 60; ++i) keys += "Y\n";
    return keys;
}

// The historic battle, no sound card, both sides played by the computer and
// watched from the American flagship.
const std::string new_game_auto_save = "Y\nN\nN\nN\nN\nY\nY\n";
const std::string restore_it = "Y\nN\nY\nR\n";

int count(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SavedGame, AnAutoSavedBattleIsRestoredAndPlayedOnFromTheLastHalfHour) {
    GameFolder game("savegame_round_trip");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const GameRun first = game.run(new_game_auto_save + results());
    ASSERT_EQ(first.exit_code, 1) << first.err;
    const int saves = count(first.out, "Game data saved OK");
    EXPECT_GT(saves, 1) << first.out;
    const std::string saved = file_text(game.path("TVKGAME1.SGM"));
    ASSERT_GT(saved.size(), 48992u);
    EXPECT_EQ((saved.size() - 48992) % 183, 0u);
    EXPECT_EQ(saved.substr(saved.size() - 12), "\n** 1000 **\n");

    // The last save was made at the last half hour before the end hour, so
    // the restored battle ends without another save and asks nothing more.
    const GameRun second = game.run(restore_it + results());
    EXPECT_EQ(second.exit_code, 1) << second.err;
    EXPECT_NE(second.out.find("Game data restored OK"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Do you want a human to play"), std::string::npos) << second.out;
    EXPECT_EQ(count(second.out, "Game data saved OK"), 0) << second.out;
    EXPECT_NE(second.out.find("The carrier battle is over. Ready for the results (Y):"),
              std::string::npos)
        << second.out;
}

TEST(SavedGame, ACutSavedGameFailsAndANewGameIsSetUp) {
    GameFolder game("savegame_cut");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    {
        std::ofstream(game.path("TVKGAME1.SGM"), std::ios::binary) << "\n** 1000 **\n";
    }
    // Restore refused: N, and the start-up questions follow without the
    // offer; the run ends with the script at the first of them.
    const GameRun r = game.run(restore_it + "N\n");
    EXPECT_EQ(r.exit_code, 3) << r.err;
    const std::size_t failed = r.out.find("Restore failed - try again (Y/N):");
    ASSERT_NE(failed, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Do you want a human to play", failed), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Restore a saved game (Y/N):", failed), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Game data restored OK"), std::string::npos) << r.out;
}

// A refused restore says why on standard error, and a new game follows.
TEST(SavedGame, ARefusedRestoreSaysWhyOnStandardError) {
    GameFolder game("savegame_refused");
    if (!playable(game)) GTEST_SKIP() << "the data files are not in the game folder yet";
    const GameRun first = game.run(new_game_auto_save + results());
    ASSERT_EQ(first.exit_code, 1) << first.err;
    const std::string good = file_text(game.path("TVKGAME1.SGM"));
    // Yorktown's record, from its name: the warships' block starts at byte 41492.
    const std::size_t name = good.find(std::string("Yorktown") + '\0');
    ASSERT_NE(name, std::string::npos);
    ASSERT_GE(name, 41492u);
    ASSERT_EQ((name - 41492) % 150, 0u);
    std::string bad_heading = good;
    bad_heading[name + 22] = static_cast<char>(200);
    struct Case {
        const char* what;
        std::string file;  // empty: no saved game at all
        std::string why;
    };
    const Case cases[] = {
        {"no file", "", "there is no saved game"},
        {"cut short", good.substr(0, 1000),
         "it holds 1000 bytes where a saved game of this scenario holds " +
             std::to_string(good.size())},
        {"a heading of 200", bad_heading,
         "warship[" + std::to_string((name - 41492) / 150) +
             "] field heading holds 200, which the game never writes there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(game.path("TVKGAME1.SGM"));
        if (!c.file.empty()) std::ofstream(game.path("TVKGAME1.SGM"), std::ios::binary) << c.file;
        const GameRun r = game.run(restore_it + "N\n");
        EXPECT_EQ(r.exit_code, 3) << r.err;
        EXPECT_NE(r.err.find("tarvik: cannot restore TVKGAME1.SGM: " + c.why + "\n"), std::string::npos)
            << r.err;
        const std::size_t failed = r.out.find("Restore failed - try again (Y/N):");
        ASSERT_NE(failed, std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Do you want a human to play", failed), std::string::npos) << r.out;
        if (!c.file.empty()) {
            EXPECT_EQ(file_text(game.path("TVKGAME1.SGM")), c.file);
        }
    }
}
