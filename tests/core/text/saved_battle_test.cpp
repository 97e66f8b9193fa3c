// Saved games the game itself wrote, in every scenario from the first round
// to the last: each is accepted, and restoring it gives back the world that
// was saved, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "combat/air_sections.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/placement.h"
#include "core/text/savegame.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "signals/sector_reports.h"
#include "support/folder.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int airborne_sections() {
    int n = 0;
    for (int s = 0; s < n_sections; ++s) n += section[s].status == ST_AIRBORNE && section[s].planes > 0;
    return n;
}

struct SavedBattle : testing::TestWithParam<std::tuple<char, int>> {
    fs::path dir = fs::temp_directory_path() /
                   ("tarvik_saved_battle_" + std::to_string(::getpid()) + "_" +
                    std::to_string(std::get<0>(GetParam())) + "_" +
                    std::to_string(std::get<1>(GetParam())));
    std::optional<InFolder> in;

    void SetUp() override {
        platform::use_virtual_clock(true);  // the notices' pauses cost nothing
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& f : fs::directory_iterator(fs::path(TARVIK_SOURCE_DIR) / "data"))
            fs::copy_file(f.path(), dir / f.path().filename());
        in.emplace(dir);
    }
    void TearDown() override {
        in.reset();
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_P(SavedBattle, EverySaveOfAComputerBattleIsRestoredByteForByte) {
    const auto [scenario, seed] = GetParam();
    load_scenario(scenario);
    if (n_warships == 0) GTEST_SKIP() << "scenario " << scenario << " not read";
    char name[13];
    save_file_name(name);
    seed_dice(static_cast<std::uint32_t>(seed));
    place_forces();
    make_initial_reports();
    auto_save = 1;
    battle_over = 0;
    int saves = 0, mid_strike = 0;
    bool late = false;
    // The game saves every half hour at the end of the round; each save is
    // restored at once and saved again, and the battle plays on from it.
    for (int round = 0; !battle_over && round < 2000; ++round) {
        const bool due = clock_mins % 30 == 24 || round == 0;
        play_round(0);
        if (!due || battle_over) continue;
        if (round == 0) save_game();  // the start, before the first half hour
        SCOPED_TRACE(testing::Message() << "saved at " << clock_hours << ":" << clock_mins);
        const Bytes saved = read_file(name);
        EXPECT_EQ(saved.size(), saved_game_size(n_warships));
        testing::internal::CaptureStderr();
        platform::clear_input();
        platform::push_key('R');
        platform::push_key('N');  // no second try when it is refused
        const int restored = rest_game();
        const std::string why = testing::internal::GetCapturedStderr();
        platform::clear_input();
        EXPECT_EQ(restored, 1) << why;
        if (!restored) continue;
        save_game();
        EXPECT_EQ(read_file(name), saved) << "the restored world saves otherwise";
        ++saves;
        mid_strike += airborne_sections() > 0;
        late = clock_hours + 1 >= end_of_battle;
    }
    EXPECT_TRUE(battle_over);
    EXPECT_GT(saves, 2);
    EXPECT_GT(mid_strike, 0) << "no save while aircraft were in the air";
    EXPECT_TRUE(late) << "no save in the last hour";
}

INSTANTIATE_TEST_SUITE_P(AllScenarios, SavedBattle,
                         testing::Combine(testing::Values('1', '2', '3', '4', '5'),
                                          testing::Values(1, 2)));
