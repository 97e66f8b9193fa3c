// Every shipped scenario placed as a new game and sailed for some rounds:
// the flagships steer for the island, the other ships keep their stations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/land.h"
#include "command/tf_course.h"
#include "core/manoeuvre.h"
#include "core/movement.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/squares.h"
#include "support/data_errors.h"
#include "support/folder.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;
namespace fs = std::filesystem;

namespace {

// Gives a plan to each ship listed for the round, shore units excepted. It reads ship_list and
// active_warships, so reset_operations must run first in each round; that call also clears the
// plan lengths.
void plan_round() {
    const int island = centre_sx(26);
    for (int i = 0; i < active_warships; ++i) {
        const int s = ship_list[i];
        Warship& w = warship[s];
        if (shore_unit(s)) continue;
        // The order of the tests matters: NONE and numbers beyond n_warships are sorted out before
        // the guide is looked up on the map.
        if (w.guide != NONE && w.guide < n_warships && warship_on_map(w.guide)) {
            w.plan_length = MOVEMENT_STEPS;
            for (u8& code : w.plan) code = KEEP_STATION;
        } else {
            best_action(w.task_force, s, w.x, w.y, w.heading, SHIP_COURSE, island, island, NONE, 1, 0);
        }
    }
}

TEST(ScenarioMovement, ShipsSailWithinTheRules) {
    fs::path dir = fs::path(TARVIK_SOURCE_DIR) / "data";
    DataErrorRecorder errors;
    for (char n = '1'; n <= '5'; ++n) {
        const std::string name = std::string("TARVIK-") + n + ".DAT";
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        // load_scenario gets only the digit, not a folder, so the data folder is made current for
        // it first.
        InFolder here(dir);
        load_scenario(n);
        ASSERT_GT(n_warships, 0) << name << " was not read";
        SCOPED_TRACE(name);
        seed_dice(1);
        place_forces();
        int start_x[MAX_WARSHIPS];
        for (int s = 0; s < n_warships; ++s) start_x[s] = warship[s].x;
        // A fatal failure inside a called helper only leaves that helper; HasFatalFailure is what
        // ends the rounds.
        for (int round = 0; round < 12 && !HasFatalFailure(); ++round) {
            reset_operations();
            plan_round();
            move_all_forces();
            for (int s = 0; s < n_warships; ++s)
                if (warship_on_map(s) && !shore_unit(s)) expect_square_rule_kept(s);
        }
        int moved = 0;
        // A change of x is enough to count, since the test only asks that at least one ship
        // sailed.
        for (int s = 0; s < n_warships; ++s) moved += warship[s].x != start_x[s];
        EXPECT_GT(moved, 0) << "nobody sailed";
    }
}

}  // namespace
