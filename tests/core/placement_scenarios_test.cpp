// Every scenario we ship, read by the real readers, placed as a new game
// and played through the arrivals of each hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "combat/permissions.h"
#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "support/data_errors.h"
#include "support/folder.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;
namespace fs = std::filesystem;

namespace {

// Every force and boat on the map: each force in a sector of its own inside
// its box, free of land, its flagship at the centre, its ships on sea squares
// at their stations.
void check_forces_on_the_map() {
    std::set<std::pair<int, int>> sectors;
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        const TaskForce& f = tf[t];
        if (!active_tf(t)) continue;
        if (f.entry_status == 'A' || f.entry_status == 'X') {
            EXPECT_FALSE(tf_on_map(t)) << "force " << t;
            continue;
        }
        ASSERT_TRUE(tf_on_map(t)) << "force " << t << " status " << f.entry_status;
        EXPECT_TRUE(sectors.insert({f.sx, f.sy}).second) << "force " << t << " shares its sector";
        if (f.entry_status == 'S') continue;
        EXPECT_GE(f.sx, std::min(f.entry_x1, f.entry_x2)) << "force " << t;
        EXPECT_LE(f.sx, std::max(f.entry_x1, f.entry_x2)) << "force " << t;
        EXPECT_GE(f.sy, std::min(f.entry_y1, f.entry_y2)) << "force " << t;
        EXPECT_LE(f.sy, std::max(f.entry_y1, f.entry_y2)) << "force " << t;
        EXPECT_FALSE(land_sector(f.sx, f.sy)) << "force " << t;
        const Warship& flag = warship[tf_flagship(t)];
        EXPECT_EQ(flag.x, centre_sx(f.sx)) << flag.name;
        EXPECT_EQ(flag.y, centre_sy(f.sy)) << flag.name;
        for (int k = 1; k < f.n_ships; k++) {
            const Warship& w = warship[f.ships[k]];
            ASSERT_TRUE(warship_on_map(f.ships[k])) << w.name << " of force " << t << " not placed";
            EXPECT_EQ(get_terrain(w.x, w.y), 0) << w.name;
            const Warship& g = warship[w.guide];
            int dir = (g.heading + w.guide_bearing) % 8;
            EXPECT_EQ(w.x, g.x + w.guide_distance * adj_tab[dir][0]) << w.name << " off its station";
            EXPECT_EQ(w.y, g.y + w.guide_distance * adj_tab[dir][1]) << w.name << " off its station";
        }
    }
    for (int b = 0; b < n_submarines; b++) {
        if (sub[b].entry_status != 'P') continue;
        ASSERT_TRUE(warship_on_map(b)) << warship[b].name;
        EXPECT_EQ(get_terrain(warship[b].x, warship[b].y), 0) << warship[b].name;
    }
}

// A new game, then the arrivals of every hour of the battle.
void check_scenario_placement(char n, std::uint32_t seed) {
    load_scenario(n);
    seed_dice(seed);
    DataErrorRecorder errors;
    place_forces();
    check_forces_on_the_map();
    for (int h = start_battle + 1; h <= end_of_battle && !::testing::Test::HasFatalFailure(); h++) {
        clock_hours = static_cast<i16>(h);
        clock_mins = 0;
        new_arrivals();
        check_forces_on_the_map();
    }
    EXPECT_TRUE(errors.codes().empty()) << "placing raised data errors";
}

TEST(ScenarioPlacement, EveryShippedScenarioIsPlacedInFormation) {
    fs::path dir = fs::path(TARVIK_SOURCE_DIR) / "data";
    DataErrorRecorder reading;  // the readers' own test judges the files
    for (char n = '1'; n <= '5'; n++) {
        std::string name = std::string("TARVIK-") + n + ".DAT";
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        InFolder here(dir);
        load_scenario(n);
        ASSERT_GT(n_warships, 0) << name << " was not read";
        for (std::uint32_t seed = 1; seed <= 10; seed++) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            check_scenario_placement(n, seed);
            if (HasFatalFailure()) return;
        }
    }
}

// Every ship's guides lead, without meeting a ship twice, to its force's
// flagship, which itself keeps station on nobody of its force.
void expect_guide_chains_end_at_flagships(const char* when) {
    SCOPED_TRACE(when);
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        const TaskForce& f = tf[t];
        if (!active_tf(t) || !tf_on_map(t) || f.entry_status == 'S') continue;
        const int flag = tf_flagship(t);
        EXPECT_EQ(warship[flag].guide, NONE) << "flagship " << warship[flag].name;
        for (int k = 1; k < f.n_ships; k++) {
            const int ship = f.ships[k];
            if (!warship_on_map(ship)) continue;
            std::set<int> met;
            int s = ship;
            while (met.insert(s).second && s != flag && warship[s].guide != NONE) s = warship[s].guide;
            EXPECT_EQ(s, flag) << warship[ship].name << " of force " << t << ", its chain ends at "
                               << warship[s].name;
        }
    }
}

// Every member of every force on the map takes up its station again, in list
// order, as the captains do each round.
void restation_every_member() {
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        if (!active_tf(t) || !tf_on_map(t) || tf[t].entry_status == 'S') continue;
        for (int k = 1; k < tf[t].n_ships; k++) {
            const int ship = tf[t].ships[k];
            const Warship& w = warship[ship];
            if (warship_on_map(ship)) take_up_station(t, k, ship, w.x, w.y, w.heading, 21);
        }
    }
}

void every_formation(int mode, int dir) {
    for (int t = 0; t < MAX_TASK_FORCES; t++) change_formation(t, mode, dir);
    restation_every_member();
}

// Moves the flag of every force on the map to the member at place k (when it
// has one). Only the old flagships take up their stations at once: the other
// members may be busy with orders of their own (launching, say) for a while.
void move_every_flag(int k) {
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        TaskForce& f = tf[t];
        if (!active_tf(t) || !tf_on_map(t) || f.entry_status == 'S' || k >= f.n_ships ||
            !warship_on_map(f.ships[k]))
            continue;
        const int old = tf_flagship(t);
        new_flagship(t, f.ships[k]);
        for (int i = 1; i < f.n_ships; i++)
            if (f.ships[i] == old) take_up_station(t, i, old, warship[old].x, warship[old].y, warship[old].heading, 21);
    }
}

TEST(ScenarioPlacement, EveryGuideChainEndsAtItsFlagship) {
    fs::path dir = fs::path(TARVIK_SOURCE_DIR) / "data";
    DataErrorRecorder reading;
    int found = 0;
    for (char n = '1'; n <= '5'; n++) {
        std::string name = std::string("TARVIK-") + n + ".DAT";
        if (!fs::exists(dir / name)) continue;
        InFolder here(dir);
        for (std::uint32_t seed = 1; seed <= 2; seed++) {
            load_scenario(n);
            if (n_warships == 0) break;
            found++;
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            seed_dice(seed);
            place_forces();
            expect_guide_chains_end_at_flagships("placed");
            restation_every_member();
            expect_guide_chains_end_at_flagships("on station");
            every_formation(1, N);
            expect_guide_chains_end_at_flagships("line of bearing North");
            every_formation(1, SE);
            expect_guide_chains_end_at_flagships("line of bearing Southeast");
            every_formation(0, 0);
            expect_guide_chains_end_at_flagships("cruising again");
            // The second ship of a force (a carrier force's second carrier),
            // then the sixth, takes the flag.
            move_every_flag(1);
            expect_guide_chains_end_at_flagships("flag moved to the second ship");
            restation_every_member();
            expect_guide_chains_end_at_flagships("flag moved, on station");
            every_formation(1, W);
            expect_guide_chains_end_at_flagships("flag moved, line of bearing");
            every_formation(0, 0);
            move_every_flag(5);
            expect_guide_chains_end_at_flagships("flag moved to the sixth ship");
            restation_every_member();
            expect_guide_chains_end_at_flagships("flag moved again, on station");
        }
    }
    if (found == 0) GTEST_SKIP() << "no scenario files read yet";
}

}  // namespace
