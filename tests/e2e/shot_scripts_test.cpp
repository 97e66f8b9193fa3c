// The scripts in tools/ that make the README's pictures play the game as a
// player does; a change to the play must not break them unnoticed. Each is
// run against this build into a folder of its own, and must end well with
// every picture it makes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ShotScript {
    const char* tool;
    std::vector<const char*> pictures;
};

const ShotScript shot_scripts[] = {
    {"turn_shots.py", {"turn_bridge.png", "turn_map.png", "turn_book.png", "turn_plot.png", "look_endon.png"}},
    {"look_shots.py", {"look_carriers.png", "look_night.png", "look_dawn.png", "look_noon.png", "look_battleships.png"}},
    {"island_shot.py", {"look_island.png"}},
    {"effect_shots.py", {"effect_planes.png", "effect_flash.png", "effect_splash.png", "effect_burst.png"}},
};

bool is_png(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

class ShotScripts : public ::testing::TestWithParam<ShotScript> {};

TEST_P(ShotScripts, PlayThroughAndMakeEveryPicture) {
    const ShotScript& s = GetParam();
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the tools";
    const fs::path out = fs::temp_directory_path() /
                         ("tarvik_shots_" + fs::path(s.tool).stem().string() + "_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const fs::path build = fs::path(TARVIK_BINARY).parent_path();
    const fs::path log = out.string() + ".log";
    // Run from elsewhere, with a build folder relative to there: the tools
    // take it as their usage says.
    const std::string cmd = "cd '" + build.parent_path().string() + "' && timeout 600 python3 '" +
                            (fs::path(TARVIK_SOURCE_DIR) / "tools" / s.tool).string() + "' '" +
                            build.filename().string() + "' '" + out.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::ostringstream said;
    said << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.tool << " failed:\n" << said.str();
    for (const char* picture : s.pictures) EXPECT_TRUE(is_png(out / picture)) << picture << "\n" << said.str();
    fs::remove_all(out);
    fs::remove(log);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ShotScripts, ::testing::ValuesIn(shot_scripts),
                         [](const ::testing::TestParamInfo<ShotScript>& i) {
                             // turn_shots.py is TurnShots
                             std::string name;
                             bool up = true;
                             for (const char c : fs::path(i.param.tool).stem().string()) {
                                 if (c == '_') {
                                     up = true;
                                     continue;
                                 }
                                 name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                                 up = false;
                             }
                             return name;
                         });

}  // namespace
