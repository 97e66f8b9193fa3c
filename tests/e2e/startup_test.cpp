#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

const char* const checked_files[] = {"C-TARVIK.DAT", "HAWAII.DAT", "TVKAIR.DAT"};

// Changes one byte in the middle of a file, keeping its length.
void alter(const GameFolder& game, const std::string& file) {
    std::fstream f(game.path(file), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(f.tellg());
    f.seekg(size / 2);
    char c = 0;
    f.get(c);
    f.seekp(size / 2);
    f.put(c == 'x' ? 'y' : 'x');
}

// Checks that the texts appear in this order in the program's output.
void expect_in_order(const std::string& out, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& t : texts) {
        const std::size_t found = out.find(t, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: \"" << t
                                            << "\"\n--- output ---\n" << out;
        at = found + t.size();
    }
}

// Y to the results question, then a key for every score panel (one per ship
// sunk, damaged or holding prisoners, and a few more), with keys to spare.
std::string results_keys() {
    std::string keys = "Y\n";
    for (int i = 0; i < 400; ++i) keys += "Space\n";
    return keys;
}

}  // namespace

TEST(StartUp, WithoutTheCheckedFilesItStopsWithFatalError4AndAsksNothing) {
    GameFolder game("missing");
    for (const char* f : checked_files) std::filesystem::remove(game.path(f));
    const GameRun r = game.run("Y\n");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.out.find("Tarvik: fatal initialisation error 4 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("(Y/N)"), std::string::npos) << r.out;
    // Standard error names the missing file.
    EXPECT_NE(r.err.find("C-TARVIK.DAT in the game folder cannot be read"), std::string::npos) << r.err;
}

TEST(StartUp, AnAlteredCheckedFileStopsWithItsFatalError) {
    struct Case {
        const char* file;
        int code;
    };
    const Case cases[] = {{"C-TARVIK.DAT", 4}, {"HAWAII.DAT", 5}, {"TVKAIR.DAT", 6},
                          {"tvk.mnu", 7}};
    for (const Case& c : cases) {
        GameFolder game(std::string("altered_") + c.file);
        ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
        alter(game, c.file);
        const GameRun r = game.run("Y\n");
        EXPECT_EQ(r.exit_code, 1) << c.file << "\n" << r.err;
        EXPECT_NE(r.out.find("Tarvik: fatal initialisation error " + std::to_string(c.code) + " "),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("(Y/N)"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(std::string(c.file) + " in the game folder is damaged"), std::string::npos) << r.err;
    }
}

TEST(StartUp, AReadOnlyInstallStarts) {
    GameFolder game("read_only");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    for (const char* f : checked_files)
        std::filesystem::permissions(game.path(f), std::filesystem::perms::owner_read);
    const GameRun r = game.run("");  // the script ends at the first question
    EXPECT_EQ(r.out.find("fatal initialisation error"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Are you playing the historic scenario (Y/N):"), std::string::npos) << r.out;
}

TEST(StartUp, TheWholeDialogueInOrderWithAMissingScenarioAskedAgain) {
    GameFolder game("dialogue");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    std::filesystem::remove(game.path("TARVIK-3.DAT"));
    // Lower-case answers count as capitals; other keys are ignored.
    const GameRun r = game.run(
        "N\n3\n"   // scenario 3, which is missing
        "x\ny\n"   // x is not an answer; historic scenario
        "n\n"      // no sound card
        "n\n"      // no restore
        "n\nn\n"   // the computer plays both sides
        "y\n"      // watch from nation 0's flagship
        "n\n" +    // no auto-save
        results_keys());
    expect_in_order(r.out, {
        "Are you playing the historic scenario (Y/N):",
        "Enter the Tarvik scenario number (2,3,4,5):",
        "Data not found - try again",
        "Are you playing the historic scenario (Y/N):",
        "Data loading....... please wait",
        // The question is wider than a screen line and wraps.
        "Do you have a sound card fitted - (S)oundBlaster, SoundBlaster (P)ro, or",
        "neither (S,P,N):",
        "Restore a saved game (Y/N):",
        "Do you want a human to play Admiral",
        "Do you want a human to play Admiral",
        "View the battle from the",
        "flagship (Y/N):",
        "Save off the game data every 1/2 hour (Y/N):",
        "The carrier battle is over. Ready for the results (Y):",
        // The result panels wrap where their numbers make them long.
        "Air losses:",
        "Casualties:",
        "Total Score",
        "Result:",
    });
    EXPECT_EQ(r.out.find("Enter the Tarvik scenario number", r.out.find("Data not found")),
              std::string::npos);
    EXPECT_EQ(r.exit_code, 1) << r.err;
}

TEST(StartUp, NoViewpointQuestionWhenASideIsHuman) {
    GameFolder game("human_side");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    // Nation 1 human; the run ends when the script does, at the player's turn.
    const GameRun r = game.run("Y\nN\nN\nY\nN\nN\n");
    expect_in_order(r.out, {"Restore a saved game (Y/N):", "Do you want a human to play Admiral",
                            "Do you want a human to play Admiral",
                            "Save off the game data every 1/2 hour (Y/N):"});
    EXPECT_EQ(r.out.find("View the battle from the"), std::string::npos) << r.out;
}

TEST(StartUp, ABattleStartingOffTheSixMinuteGridStillEndsAtItsEndHour) {
    GameFolder game("odd_minute");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    std::string scenario;
    {
        std::ifstream in(game.path("TARVIK-2.DAT"), std::ios::binary);
        scenario.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string times = "battle begins hour 18 minute 0 and ends at hour 72";
    const std::size_t at = scenario.find(times);
    ASSERT_NE(at, std::string::npos) << "the scenario's times line has changed";
    scenario.replace(at, times.size(), "battle begins hour 18 minute 5 and ends at hour 20");
    std::ofstream(game.path("TARVIK-2.DAT"), std::ios::binary) << scenario;
    const GameRun r = game.run("N\n2\nn\nn\nn\nn\ny\nn\n" + results_keys());
    EXPECT_EQ(r.exit_code, 1) << "the battle did not end\n" << r.out << r.err;
}
