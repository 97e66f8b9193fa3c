// Drawing cost of the battle effects, on the virtual clock so the holds and
// frame waits cost nothing: one battleship salvo with the splashes of its
// misses, and one carrier's take-off of seven planes.
#include <benchmark/benchmark.h>

#include "core/records.h"
#include "core/screen/screen.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "view/aircraft.h"
#include "view/battle_effects.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/plane_map.h"

using namespace tarvik;

namespace {

void set_up() {
    static bool ready = false;
    if (!ready) {
        ready = true;
        platform::options = {};
        platform::options.headless = true;
        init_graphics();
        init_colours();
        platform::use_virtual_clock(true);
        init_perspective();
    }
    look_x = 500, look_y = 500, look_dir = 2, look_ship = 255, horizon_line = 300;
    draw_rectangle(0, 0, 639, 479, 30);
    draw_rectangle(0, 84, 639, 300, 50);
    init_animation_planes();
    n_broadsides = 0;
    // The firer near by with four twin turrets, the target farther off.
    for (int ship = 0; ship < 2; ++ship) {
        const int x = 320, y = ship == 0 ? 120 : 220;
        const int xs[4] = {x - 60, x - 60, x + 60, x + 60}, ys[4] = {y - 5, y + 5, y + 5, y - 5};
        fill_warship_info(ship, x + 55, y, x - 55, y, xs, ys, x, y);
        const int rec = c_broadside;
        broadside[rec].range = static_cast<u8>(ship == 0 ? 1 : 8);
        for (int t = 0; t < 4; ++t) {
            const int bx = x + 45 - 30 * t;
            fill_turret_info(rec, 0, t, 2, bx);
            for (int k = 0; k < 2; ++k) fill_barrel_info(rec, 0, t, k, bx + 3 * k, y + 3, bx + 3 * k + 8, y + 7);
        }
        fill_hit_info(rec, HIT_BRIDGE, x + 10, y + 14);
        flight_deck_info(rec, 1, x - 50, y + 6);
        complete_warship_info(rec);
    }
}

void BM_battleship_salvo_with_splashes(benchmark::State& state) {
    set_up();
    const i16 mounts[4] = {0, 1, 2, 3};
    for (auto _ : state) {
        fire_broadside(0, 0, 4, mounts, 1, 0, 0);
        draw_sploshes(1, 8, 2000, 0, 90, 30);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_battleship_salvo_with_splashes)->Unit(benchmark::kMicrosecond);

void BM_take_off_of_seven_planes(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        draw_deck_operation(4, 7, 0, 4, 0, 270, 126, 370, 126, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_take_off_of_seven_planes)->Unit(benchmark::kMicrosecond);

}  // namespace
