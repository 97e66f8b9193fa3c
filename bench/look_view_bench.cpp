// Cost of one whole look view: the open sea at noon, and the island seen
// from close by, with the real land map.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "core/game_clock.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/screen/screen.h"
#include "core/weather.h"
#include "platform/options.h"
#include "view/look_view.h"

using namespace tarvik;

namespace {

int quiet_data_error(const char (*)[DATA_ERROR_LINE]) { return ' '; }

bool ready = false;

void set_up() {
    if (ready) return;
    ready = true;
    platform::options = {};
    platform::options.headless = true;
    init_graphics();
    init_colours();
    data_error_show = quiet_data_error;
    if (chdir(TARVIK_DEFAULT_DIR) == 0) init_land();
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

}  // namespace
