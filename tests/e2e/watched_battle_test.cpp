// A battle between two computer sides, watched from the Japanese flagship:
// the real program, headless, over the historic scenario.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;

namespace {

// No sound card, no restore, the computer on both sides, not watched from
// the American flagship (so from the Japanese one), no auto-save; then keys
// for the result panels.
std::string watched_from_japan() {
    std::string keys = "Y\nN\nN\nN\nN\nN\nN\nY\n";
    for (int i = 0; i < 400; ++i) keys += "Space\n";
    return keys;
}

// The half-hourly reports of the watched flagship: "June 4, 9 30 am.
// Flagship Hiryu heading ...", as minutes from the start of June 4 and the
// flagship's name.
struct HalfHour {
    int minutes;
    std::string flagship;
};
std::vector<HalfHour> half_hours(const std::string& out) {
    std::vector<HalfHour> found;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(". Flagship ");
        if (line.rfind("June ", 0) != 0 || at == std::string::npos) continue;
        int day = 0, hour = 0, minute = 0;
        char half[3] = {};
        const std::string when = line.substr(0, at);
        if (std::sscanf(when.c_str(), "June %d, %d %d %2s", &day, &hour, &minute, half) != 4) {
            minute = 0;
            if (std::sscanf(when.c_str(), "June %d, %d %2s", &day, &hour, half) != 3) continue;
        }
        // "12 Noon" and "12 Midnight", the midnight closing its day.
        const std::string part = half;
        const int h = part == "No" ? 12 : part == "Mi" ? 24 : hour % 12 + (part == "pm" ? 12 : 0);
        const std::string name = line.substr(at + 11);
        found.push_back({(day - 4) * 1440 + h * 60 + minute, name.substr(0, name.find(' '))});
    }
    return found;
}

}  // namespace

// The watched flagship is sunk or crippled: the watch goes with the flag to
// the ship that takes command, and the reports go on every half hour to the
// end. Nobody is asked to discard sector reports when no side can.
TEST(WatchedBattle, TheViewpointFollowsTheFlagAndNobodyIsAskedToDiscard) {
    const struct {
        int seed;
        bool flag_moves;  // in this battle the first flagship loses command
    } battles[] = {{17, true}, {14, false}};
    for (const auto& b : battles) {
        SCOPED_TRACE(b.seed);
        GameFolder game("watched_battle");
        if (!game.has("TARVIK-1.DAT")) GTEST_SKIP() << "the data files are not in the game folder yet";
        const GameRun r = game.run(watched_from_japan(), b.seed);
        ASSERT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.out.find("Please discard some sector reports"), std::string::npos);
        const std::vector<HalfHour> reports = half_hours(r.out);
        ASSERT_GT(reports.size(), 2u) << r.out;
        EXPECT_EQ(reports.front().flagship, "Akagi");
        int moved = 0;
        for (std::size_t i = 1; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].minutes - reports[i - 1].minutes, 30)
                << "silent from " << reports[i - 1].minutes << " minutes";
            moved += reports[i].flagship != reports[i - 1].flagship;
        }
        if (b.flag_moves) {
            EXPECT_GT(moved, 0) << "the reports stayed with the first flagship";
            EXPECT_NE(reports.back().flagship, "Akagi");
        }
    }
}
