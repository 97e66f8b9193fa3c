// The air war in whole battles: the real program, headless, both sides played
// by the computer and watched from nation 0's flagship.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "combat/air_sections.h"
#include "core/records.h"
#include "support/folder.h"
#include "support/game_run.h"
#include "support/world.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

// No sound card, no restore, the computer on both sides, watched from the
// flagship, no auto-save; then keys for the result panels.
std::string battle_script(const std::string& scenario) {
    std::string keys = scenario + "N\nN\nN\nN\nY\nN\n";
    keys += "Y\n";
    for (int i = 0; i < 400; ++i) keys += "Space\n";
    return keys;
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

// The planes each side brings to the battle, its arrivals included, as the
// scenario's readers make its sections.
void planes_at_start(const GameFolder& game, char scenario, int& american, int& japanese) {
    tarvik::test::InFolder here(game.path(""));
    tarvik::test::load_scenario(scenario);
    american = japanese = 0;
    for (int s = 0; s < tarvik::n_sections; ++s)
        (tarvik::get_sv_nation(s) == 0 ? american : japanese) += tarvik::section[s].planes;
    tarvik::test::reset_world();
}

// Both sides lost aircraft, and neither more than it had.
void expect_losses_on_both_sides(const GameFolder& game, char scenario, const GameRun& r, const std::string& what) {
    int american = 0, japanese = 0, had_american = 0, had_japanese = 0;
    air_losses(r.out, american, japanese);
    planes_at_start(game, scenario, had_american, had_japanese);
    ASSERT_GT(had_american, 0) << what;
    ASSERT_GT(had_japanese, 0) << what;
    EXPECT_GT(american, 0) << what << ": no American aircraft lost\n" << r.out;
    EXPECT_GT(japanese, 0) << what << ": no Japanese aircraft lost\n" << r.out;
    EXPECT_LE(american, had_american) << what << ": more American aircraft lost than flew\n" << r.out;
    EXPECT_LE(japanese, had_japanese) << what << ": more Japanese aircraft lost than flew\n" << r.out;
}

}  // namespace

TEST(WholeAirWar, TheHistoricBattleCostsBothSidesAircraft) {
    GameFolder game("air_war_historic");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const GameRun r = game.run(battle_script("Y\n"), 1);
    ASSERT_EQ(r.exit_code, 1) << r.err;
    const std::string text = joined(r.out);
    EXPECT_NE(text.find("has taken off."), std::string::npos) << r.out;
    EXPECT_NE(text.find("has landed."), std::string::npos) << r.out;
    EXPECT_NE(text.find("in a dogfight"), std::string::npos) << r.out;
    expect_losses_on_both_sides(game, '1', r, "the historic battle");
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
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    for (int seed : {2, 7}) {
        const GameRun r = game.run(battle_script(k.answer), seed);
        const std::string what = std::string(k.file) + ", seed " + std::to_string(seed);
        ASSERT_EQ(r.exit_code, 1) << what << "\n" << r.err;
        const std::string text = joined(r.out);
        EXPECT_NE(text.find("The carrier battle is over."), std::string::npos) << what << "\n" << r.out;
        EXPECT_NE(text.find("has taken off."), std::string::npos) << what << "\n" << r.out;
        expect_losses_on_both_sides(game, k.file[7], r, what);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAirWar, EveryScenario,
                         testing::Values(Scenario{"Y\n", "TARVIK-1.DAT"}, Scenario{"N\n2\n", "TARVIK-2.DAT"},
                                         Scenario{"N\n3\n", "TARVIK-3.DAT"}, Scenario{"N\n4\n", "TARVIK-4.DAT"},
                                         Scenario{"N\n5\n", "TARVIK-5.DAT"}),
                         [](const testing::TestParamInfo<Scenario>& param) {
                             return "Scenario" + std::to_string(param.index + 1);
                         });
