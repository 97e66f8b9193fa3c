// The air war in whole battles: the real program, headless, both sides played
// by the computer and watched from nation 0's flagship.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;

namespace {

// No sound card, no restore, the computer on both sides, watched from the
// flagship, no auto-save; then keys for the result panels.
std::string battle_script(const std::string& scenario) {
    std::string keys = scenario + "N\nN\nN\nN\nY\nN\n";
    keys += "Y\n";
    for (int i = 0; i < 400; ++i) keys += "Space\n";
    return keys;
}

bool playable(const GameFolder& game) {
    for (const char* f : {"C-TARVIK.DAT", "HAWAII.DAT", "TVKAIR.DAT", "TARVIK-1.DAT"})
        if (!game.has(f)) return false;
    return true;
}

// The output's lines run together, so that panels wrapped on screen read whole.
std::string joined(const std::string& out) {
    std::string text;
    for (char ch : out) {
        if (ch == '\n') ch = ' ';
        if (ch == ' ' && !text.empty() && text.back() == ' ') continue;
        text += ch;
    }
    return text;
}

// The planes lost by each side, from the air-losses panel; -1 when it is missing.
void air_losses(const std::string& out, int& american, int& japanese) {
    american = japanese = -1;
    const std::string text = joined(out);
    const std::size_t at = text.find("A total of ", text.find("Air losses:"));
    if (at == std::string::npos) return;
    std::sscanf(text.c_str() + at, "A total of %d American aircraft and %d Japanese", &american, &japanese);
}

}  // namespace

TEST(WholeAirWar, TheHistoricBattleCostsBothSidesAircraft) {
    GameFolder game("air_war_historic");
    if (!playable(game)) GTEST_SKIP() << "the data files are not in the game folder yet";
    const GameRun r = game.run(battle_script("Y\n"), 1);
    ASSERT_EQ(r.exit_code, 1) << r.err;
    const std::string text = joined(r.out);
    EXPECT_NE(text.find("has taken off."), std::string::npos) << r.out;
    EXPECT_NE(text.find("has landed."), std::string::npos) << r.out;
    EXPECT_NE(text.find("in a dogfight"), std::string::npos) << r.out;
    int american = 0, japanese = 0;
    air_losses(r.out, american, japanese);
    EXPECT_GT(american, 0) << r.out;
    EXPECT_GT(japanese, 0) << r.out;
}

struct Scenario {
    const char* answer;  // to the historic-scenario question
    const char* file;
};

class EveryScenario : public testing::TestWithParam<Scenario> {};

// Each scenario, with several seeds, is fought to its end hour with aircraft
// taking off and lost.
TEST_P(EveryScenario, PlaysToItsEndWithAircraftFlying) {
    const Scenario k = GetParam();
    GameFolder game(std::string("air_war_") + k.file);
    if (!playable(game) || !game.has(k.file)) GTEST_SKIP() << "the data files are not in the game folder yet";
    for (int seed : {2, 7}) {
        const GameRun r = game.run(battle_script(k.answer), seed);
        const std::string what = std::string(k.file) + ", seed " + std::to_string(seed);
        ASSERT_EQ(r.exit_code, 1) << what << "\n" << r.err;
        const std::string text = joined(r.out);
        EXPECT_NE(text.find("The carrier battle is over."), std::string::npos) << what << "\n" << r.out;
        EXPECT_NE(text.find("has taken off."), std::string::npos) << what << "\n" << r.out;
        int american = 0, japanese = 0;
        air_losses(r.out, american, japanese);
        EXPECT_GE(american, 0) << what << "\n" << r.out;
        EXPECT_GT(american + japanese, 0) << what << ": no aircraft lost\n" << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAirWar, EveryScenario,
                         testing::Values(Scenario{"Y\n", "TARVIK-1.DAT"}, Scenario{"N\n2\n", "TARVIK-2.DAT"},
                                         Scenario{"N\n3\n", "TARVIK-3.DAT"}, Scenario{"N\n4\n", "TARVIK-4.DAT"},
                                         Scenario{"N\n5\n", "TARVIK-5.DAT"}),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return "Scenario" + std::to_string(info.index + 1);
                         });
