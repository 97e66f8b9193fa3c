#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::playable;

namespace {

std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The first thing the player sees: the title picture, with the first question
// over it. A shot is written where the program was started; the run then
// waits on a used-up script and ends with code 3.
TEST(Title, AScriptedShotSavesTheTitleAndTheEmptyScriptEndsTheRun) {
    GameFolder game("title");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const auto here = game.path("started_here");
    std::filesystem::create_directories(here);
    std::ofstream(game.path("s.txt")) << "# the title\nshot title.png\n";
    const std::string cmd = "cd '" + here.string() + "' && timeout 60 '" TARVIK_BINARY "' --headless --dir '" +
                            game.path("").string() + "' --script '" + game.path("s.txt").string() + "' >'" +
                            game.path("out.txt").string() + "' 2>'" + game.path("err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(bytes_of(game.path("err.txt")), "script ended\n");
    const std::string png = bytes_of(here / "title.png");
    ASSERT_FALSE(png.empty()) << "no shot";
    // The screen shows the title picture, so it has the picture's palette.
    const std::string pcx = bytes_of(game.path("title256.pcx"));
    ASSERT_GT(pcx.size(), 769u);
    const std::size_t plte = png.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    EXPECT_EQ(png.substr(plte + 4, 768), pcx.substr(pcx.size() - 768));
}
