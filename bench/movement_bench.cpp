// Cost of the route planner for one ship, of one whole round of movement
// with every ship of the historic scenario on the map, and of the sailing
// order when guides form long chains.
#include <benchmark/benchmark.h>

#include "historic_scenario.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/class_file.h"
#include "core/game.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/manoeuvre.h"
#include "core/movement.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/route.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/weather.h"

using namespace tarvik;

namespace {

// A free sea square near (x, y) that the stacking rule allows, searched
// outward ring by ring; 0 when none within reach.
int place_near(int ship, int x, int y, int heading) {
    for (int r = 0; r < 200; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                if (dx != -r && dx != r && dy != -r && dy != r) continue;
                const int px = x + dx, py = y + dy;
                if (!legal(px, py) || get_terrain(px, py) != 0) continue;
                if (!ok_to_move(ship, px, py, heading)) continue;
                place_ship(ship, px, py, heading);
                init_wake(ship);
                return 1;
            }
    return 0;
}

// Used when the scenario cannot be read: two fleets of the historic
// battle's size, in forces of a flagship and its screen.
void synthetic_fleets() {
    n_classes = 4;
    const u8 types[4] = {Fleet_Carrier, Heavy_Cruiser, Destroyer, Battleship};
    const i32 tons[4] = {20000, 10000, 1600, 35000};
    for (int c = 0; c < 4; ++c) {
        class_[c].type = types[c];
        class_[c].displacement = tons[c];
        class_[c].max_speed = 32;
        class_[c].crew = 500;
    }
    n_warships = 0;
    for (int t = 1; t <= 8; ++t) {
        TaskForce& f = tf[t];
        f.nation = static_cast<u8>(t % 2);
        f.knots = 25;
        f.n_ships = 0;
        for (int k = 0; k < 10; ++k) {
            const int s = n_warships++;
            Warship& w = warship[s];
            w.ship_class = static_cast<u8>(k == 0 ? (t % 3 == 0 ? 3 : 0) : (k < 3 ? 1 : 2));
            w.nation = f.nation;
            w.task_force = static_cast<u8>(t);
            w.crew[0] = 500;
            w.x = w.y = OFF_MAP;
            w.next_in_row = NONE;
            w.guide = NONE;
            f.ships[f.n_ships++] = static_cast<u8>(s);
        }
    }
}

// The world as built, restored before every round.
struct Snapshot {
    Warship ships[MAX_WARSHIPS];
    SubmarineState boats[MAX_SUBMARINES];
    TaskForce forces[MAX_TASK_FORCES];
    u8 rows[MAP_SIZE];
};
Snapshot saved;

void save_world() {
    std::memcpy(saved.ships, warship, sizeof warship);
    std::memcpy(saved.boats, sub, sizeof sub);
    std::memcpy(saved.forces, tf, sizeof tf);
    std::memcpy(saved.rows, y_ships, sizeof y_ships);
}

void restore_world() {
    std::memcpy(warship, saved.ships, sizeof warship);
    std::memcpy(sub, saved.boats, sizeof sub);
    std::memcpy(tf, saved.forces, sizeof tf);
    std::memcpy(y_ships, saved.rows, sizeof y_ships);
}

// Every ship on the map, ships of one force near each other, the two fleets
// some 40 squares apart; flagships steer for the island.
bool world_ready = false;
bool from_scenario = false;

void build_world() {
    if (world_ready) return;
    world_ready = true;
    if (read_historic_scenario()) place_forces();
    from_scenario = n_warships > 0;
    if (!from_scenario) {
        init_sea();
        synthetic_fleets();
    }
    if (visibility < 10) visibility = 10;
    const int centre = centre_sx(26);
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        TaskForce& f = tf[t];
        if (f.n_ships == 0) continue;
        const int fx = centre + (f.nation ? 40 : -40) + 8 * (t % 4);
        const int fy = centre - 80 + 25 * t;
        for (int k = 0; k < f.n_ships && k < MAX_TF_SHIPS; ++k) {
            const int s = f.ships[k];
            if (s >= n_warships) continue;
            Warship& w = warship[s];
            w.last_points = 20;
            if (w.status > AGROUND) w.status = AFLOAT;
            if (w.crew[0] == 0) w.crew[0] = 100;
            // Placement gives the scenario's ships their stations.
            if (k > 0 && f.ships[0] < n_warships && w.guide == NONE) {
                w.guide = f.ships[0];
                w.guide_distance = static_cast<u8>(2 + k % 4);
                w.guide_bearing = static_cast<u8>(k % 8);
                w.order = 21;
            }
            if (warship_on_map(s) || shore_unit(s)) continue;
            place_near(s, fx + 2 * (k % 5), fy + 2 * (k / 5), f.nation ? 0 : 4);  // West or East, toward each other
        }
    }
    // Any ship outside a force goes on the map too.
    for (int s = 0; s < n_warships; ++s)
        if (!warship_on_map(s) && !shore_unit(s)) place_near(s, centre, centre - 150, 2);
    save_world();
}

// What the commanders would plan: flagships steer for the island, the rest
// keep station on them.
void plan_round() {
    const int island = centre_sx(26);
    for (int i = 0; i < active_warships; ++i) {
        const int s = ship_list[i];
        Warship& w = warship[s];
        if (w.guide != NONE) {
            w.plan_length = MOVEMENT_STEPS;
            for (u8& code : w.plan) code = KEEP_STATION;
        } else if (!shore_unit(s)) {
            best_action(w.task_force, s, w.x, w.y, w.heading, 1, island, island, NONE, 1, 0);
        }
    }
}

int on_map_count() {
    int n = 0;
    for (int s = 0; s < n_warships; ++s) n += warship_on_map(s);
    return n;
}

void BM_best_action(benchmark::State& state) {
    build_world();
    restore_world();
    // A cruiser in open water steering for a point 30 squares off.
    int ship = 0;
    for (int s = 0; s < n_warships; ++s)
        if (warship_on_map(s) && !shore_unit(s) && warship[s].guide != NONE) {
            ship = s;
            break;
        }
    Warship& w = warship[ship];
    const int order = static_cast<int>(state.range(0));
    w.last_points = 30;
    tf[w.task_force < MAX_TASK_FORCES ? w.task_force : 0].knots = 30;
    const int heading = w.heading;
    for (auto _ : state) {
        w.plan_length = 0;
        w.heading = static_cast<u8>(heading);
        best_action(w.task_force, ship, w.x, w.y, heading, order, w.x + 30, w.y + 10, NONE, 0, 0);
        benchmark::DoNotOptimize(w.plan_length);
    }
    state.SetLabel(from_scenario ? "scenario 1" : "synthetic fleets");
}
BENCHMARK(BM_best_action)->Arg(1)->ArgName("order");

void BM_move_all_forces(benchmark::State& state) {
    build_world();
    restore_world();
    int ships = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore_world();
        reset_operations();
        plan_round();
        ships = active_warships;
        state.ResumeTiming();
        move_all_forces();
    }
    // How many ships the last round took off their squares.
    int moved = 0;
    for (int s = 0; s < n_warships; ++s)
        moved += warship[s].x != saved.ships[s].x || warship[s].y != saved.ships[s].y;
    state.counters["moved"] = moved;
    state.counters["ships"] = ships;
    state.counters["data_errors"] = data_error_count;
    state.counters["on_map"] = on_map_count();
    state.SetLabel(from_scenario ? "scenario 1" : "synthetic fleets");
}
BENCHMARK(BM_move_all_forces)->Unit(benchmark::kMicrosecond);

void BM_plan_and_move_round(benchmark::State& state) {
    build_world();
    restore_world();
    for (auto _ : state) {
        state.PauseTiming();
        restore_world();
        state.ResumeTiming();
        reset_operations();
        plan_round();
        move_all_forces();
    }
    state.SetLabel(from_scenario ? "scenario 1" : "synthetic fleets");
}
BENCHMARK(BM_plan_and_move_round)->Unit(benchmark::kMicrosecond);

// The sailing order of every ship the game can hold, listed so that each
// ship's guide comes after it: the guides form chains of the given length,
// each listed from its tail, the order that takes the most passes to put
// right.
void BM_sailing_order_long_chains(benchmark::State& state) {
    build_world();
    restore_world();
    const int chain = static_cast<int>(state.range(0));
    for (int s = 0; s < MAX_WARSHIPS; ++s)
        warship[s].guide = (s + 1) % chain == 0 || s + 1 >= MAX_WARSHIPS ? NONE : static_cast<u8>(s + 1);
    u8 listed[MAX_WARSHIPS];
    for (int k = 0; k < MAX_WARSHIPS; ++k) listed[k] = static_cast<u8>(k);
    const i16 active = active_warships;
    active_warships = MAX_WARSHIPS;
    for (auto _ : state) {
        std::memcpy(ship_list, listed, sizeof listed);
        sort_by_sailing_order();
        benchmark::DoNotOptimize(ship_list);
    }
    // Each chain now runs from its head, the last ship of its stretch.
    state.counters["in_order"] = ship_list[0] == (chain < MAX_WARSHIPS ? chain - 1 : MAX_WARSHIPS - 1);
    active_warships = active;
    restore_world();
}
BENCHMARK(BM_sailing_order_long_chains)->ArgName("chain")->Arg(1)->Arg(10)->Arg(40)->Arg(142)->Unit(benchmark::kMicrosecond);

}  // namespace
