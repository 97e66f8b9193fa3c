// Cost of one whole look view: the open sea at noon, and the island seen
// from close by, with the real land map.
#include <benchmark/benchmark.h>

#include "historic_scenario.h"

#include <unistd.h>

#include <cstdio>

#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/screen/screen.h"
#include "core/weather.h"
#include "platform/options.h"
#include "view/broadside.h"
#include "view/look_view.h"

using namespace tarvik;

namespace {

bool ready = false;

void set_up() {
    if (ready) return;
    ready = true;
    platform::options = {};
    platform::options.headless = true;
    init_graphics();
    init_colours();
    if (read_historic_scenario())
        place_forces();
    else
        init_sea();
    init_perspective();
    const u8 hours[4] = {5, 6, 18, 19};
    for (int i = 0; i < 4; ++i) {
        daylight_hours[i] = hours[i];
        daylight_mins[i] = 0;
    }
    clock_hours = 12;
    clock_mins = 0;
    visibility = 10;  // a range of 20 squares
    wind_strength = 3;
}

void BM_look_open_sea_noon(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        take_a_look(500, 500, 2, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_look_open_sea_noon)->Unit(benchmark::kMicrosecond);

// Eight squares south of the island's runway, looking North.
void BM_look_island(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        take_a_look(1060, 1050, 2, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_look_island)->Unit(benchmark::kMicrosecond);

// From the bridge of the first flagship of the historic scenario toward its
// screen, as at the start of the battle.
void BM_look_carrier_force(benchmark::State& state) {
    set_up();
    int ship = 0;
    for (int t = 1; t < MAX_TASK_FORCES; ++t)
        if (tf[t].n_ships > 1 && warship_on_map(tf[t].ships[0])) {
            ship = tf[t].ships[0];
            break;
        }
    const Warship& w = warship[ship];
    look_ship = static_cast<i16>(ship);
    for (auto _ : state) {
        take_a_look(w.x, w.y, w.heading, 1);
        benchmark::ClobberMemory();
    }
    state.counters["ships"] = n_broadsides;
    look_ship = NONE;
}
BENCHMARK(BM_look_carrier_force)->Unit(benchmark::kMicrosecond);

}  // namespace
