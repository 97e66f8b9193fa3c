// The command line as a new user meets it: help, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;

TEST(CommandLine, HelpPrintsTheUsageAndEachOptionAndEndsWell) {
    GameFolder game("help");
    for (const char* word : {"--help", "-h"}) {
        SCOPED_TRACE(word);
        const GameRun r = game.run_with(word);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out.rfind("usage: tarvik", 0), 0u) << r.out;
        for (const char* option : {"--dir DIR", "--headless", "--script FILE", "--seed N", "--16-colours"})
            EXPECT_NE(r.out.find(std::string("  ") + option), std::string::npos) << option;
        EXPECT_EQ(r.err, "");
    }
}

TEST(CommandLine, AScriptThatIsAFolderIsRefusedLikeAMissingOne) {
    GameFolder game("script_folder");
    std::filesystem::create_directory(game.path("keys"));
    const std::string dir = "--dir '" + game.dir().string() + "' --headless --script ";
    const GameRun folder = game.run_with(dir + "keys");
    EXPECT_EQ(folder.exit_code, 2);
    EXPECT_NE(folder.err.find("cannot read the script keys"), std::string::npos) << folder.err;
    EXPECT_EQ(folder.out, "");
    const GameRun missing = game.run_with(dir + "none.txt");
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("cannot read the script none.txt"), std::string::npos) << missing.err;
}

// Without a display the window would open where nobody sees it: the program
// says so and stops. SDL's stand-in drivers serve only when asked for by name.
TEST(CommandLine, WithoutADisplayTheProgramSaysSoAndStops) {
    GameFolder game("no_display");
    const std::string dir = "--dir '" + game.dir().string() + "'";
    const GameRun r = game.run_with(dir, "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exit_code, 2) << r.out;
    EXPECT_EQ(r.err, "no display: run with --headless, or set DISPLAY\n");
    EXPECT_EQ(r.out, "");
    std::ofstream(game.path("keys.txt")) << "";
    const GameRun dummy = game.run_with(dir + " --script keys.txt", "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(dummy.exit_code, 3) << dummy.err;
    EXPECT_NE(dummy.err.find("script ended"), std::string::npos) << dummy.err;
}
