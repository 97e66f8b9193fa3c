// Cost of the air war: the air movement steps of one round with more and more
// sections of the historic scenario in the air, and whole rounds of the
// historic battle while its strikes are flying.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "allocations.h"
#include "historic_scenario.h"

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/damage_control.h"
#include "combat/permissions.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "combat/torpedoes.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/movement.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/weather.h"
#include "platform/options.h"
#include "signals/sector_reports.h"
#include "signals/signal_table.h"

using namespace tarvik;

using tarvik::bench::allocations_made;

namespace {

// The historic battle as the game starts it, both sides played by the
// computer, nobody watching; 0 when the scenario cannot be read.
int start_battle_of_scenario_1() {
    platform::options.seed_given = true;
    platform::options.seed = 1;
    init_randoms();
    init_torpedo_slots();
    init_lifeboats();
    init_task_forces();
    init_comsubpac();
    if (!read_historic_scenario() || n_warships == 0) return 0;
    clock_hours = start_battle;
    clock_mins = static_cast<i16>(start_mins - start_mins % 6);
    transfer_flagship[0] = transfer_flagship[1] = NONE;
    init_radio_blips();
    init_signals();
    look_ship = NONE;
    place_forces();
    make_initial_reports();
    battle_over = 0;
    return 1;
}

int sections_in_the_air(int order = -1) {
    int n = 0;
    for (int s = 0; s < n_sections; ++s)
        n += section_operational(s) && section_airborne(s) && (order < 0 || section[s].order == order);
    return n;
}

// Everything that a movement step of the air changes, kept to start each
// iteration from the same sky.
struct Sky {
    AirSection sections[MAX_SECTIONS];
    Warship ships[MAX_WARSHIPS];
    TaskForce forces[MAX_TASK_FORCES];
    Signal signals[MAX_SIGNALS];
    u8 rows[MAP_SIZE];
};
Sky sky;

void keep_sky() {
    std::memcpy(sky.sections, section, sizeof section);
    std::memcpy(sky.ships, warship, sizeof warship);
    std::memcpy(sky.forces, tf, sizeof tf);
    std::memcpy(sky.signals, cs, sizeof cs);
    std::memcpy(sky.rows, y_planes, sizeof y_planes);
}

void restore_sky() {
    std::memcpy(section, sky.sections, sizeof section);
    std::memcpy(warship, sky.ships, sizeof warship);
    std::memcpy(tf, sky.forces, sizeof tf);
    std::memcpy(cs, sky.signals, sizeof cs);
    std::memcpy(y_planes, sky.rows, sizeof y_planes);
}

// Sections of the scenario over their base ships, fuelled and armed, on a
// strike toward the other fleet's first flagship: `count` of them taken
// evenly across the table, so that the mix of sides, carriers and types
// aloft stays that of the whole scenario whatever their number.
void launch_sections(int count) {
    int target[2] = {NONE, NONE};
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        const int flag = tf_flagship(t);
        if (flag == NONE || !warship_on_map(flag)) continue;
        const int nation = tf[t].nation & 1;
        if (target[1 - nation] == NONE) target[1 - nation] = flag;
    }
    int ready[MAX_SECTIONS], n_ready = 0;
    for (int s = 0; s < n_sections && s < MAX_SECTIONS; ++s) {
        const int ship = section[s].base_ship;
        if (section_operational(s) && ship < MAX_WARSHIPS && warship_on_map(ship)) ready[n_ready++] = s;
    }
    if (count > n_ready) count = n_ready;
    for (int k = 0; k < count; ++k) {
        const int s = ready[k * n_ready / count];
        const int side = get_sv_nation(s) & 1;
        AirSection& a = section[s];
        const int ship = a.base_ship;
        const int enemy = target[side] != NONE ? target[side] : ship;
        a.status = 10;
        place_section(s, warship[ship].x, warship[ship].y, warship[ship].heading, 5040);
        a.fuel = static_cast<u16>(full_tank(s));
        a.ammo = 10;
        a.load = static_cast<u8>(get_bomb_type(s));
        a.order = 18;
        a.phaze = 6;
        a.route_points = 1;
        a.stage = 0;
        a.route_sx[0] = static_cast<u8>(get_sx(warship[enemy].x));
        a.route_sy[0] = static_cast<u8>(get_sy(warship[enemy].y));
        a.search_row = NONE;
        update_point_option(s);
    }
}

// The ten air movement steps of one round with a given number of sections
// aloft (all the scenario has at 238), so the growth with the number of
// aircraft shows; the sightings, combats and air decisions are all in them.
void BM_air_steps(benchmark::State& state) {
    static int ready = start_battle_of_scenario_1();
    if (!ready) {
        state.SkipWithError("the historic scenario could not be read");
        return;
    }
    // The world before any launch, kept once and brought back for each count.
    static Sky ground;
    static bool kept = false;
    if (!kept) {
        kept = true;
        reset_operations();
        keep_sky();
        ground = sky;
    }
    sky = ground;
    restore_sky();
    launch_sections(static_cast<int>(state.range(0)));
    form_flight_list();
    keep_sky();
    long made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore_sky();
        form_flight_list();
        state.ResumeTiming();
        const long before = allocations_made();
        for (int step = 0; step < MOVEMENT_STEPS; ++step) move_all_sections();
        made += allocations_made() - before;
    }
    state.counters["allocations"] = static_cast<double>(made);
    restore_sky();
    state.counters["sections"] = sections_in_the_air();
    state.counters["flight_list"] = active_sections;
    // How many others each section aloft has within sight at the start: the
    // pairs the sightings must look at, which grow with the square of the
    // sections when they fly close together.
    long pairs = 0;
    u8 near[MAX_SECTIONS];
    for (int s = 0; s < n_sections; ++s)
        if (section_operational(s) && section_airborne(s))
            pairs += sections_near(section[s].x, section[s].y, visible_range(), near) - 1;
    state.counters["pairs_in_sight"] = static_cast<double>(pairs);
}
BENCHMARK(BM_air_steps)->ArgName("aloft")->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(238)->Unit(benchmark::kMicrosecond);

// The battle is played on from its start until twenty strike sections are in
// the air; each iteration is then the next whole round, the strikes flying.
void BM_round_in_the_middle_of_a_strike(benchmark::State& state) {
    if (!start_battle_of_scenario_1()) {
        state.SkipWithError("the historic scenario could not be read");
        return;
    }
    while (!battle_over && sections_in_the_air(18) < 20) play_round(0);
    int airborne = 0, striking = 0, rounds = 0;
    long made = 0;
    for (auto _ : state) {
        if (battle_over) break;
        const long before = allocations_made();
        play_round(0);
        made += allocations_made() - before;
        airborne += sections_in_the_air();
        striking += sections_in_the_air(18);
        ++rounds;
    }
    state.counters["in_the_air"] = rounds ? static_cast<double>(airborne) / rounds : 0;
    state.counters["striking"] = rounds ? static_cast<double>(striking) / rounds : 0;
    state.counters["hour"] = clock_hours;
    state.counters["allocations"] = static_cast<double>(made);
}
BENCHMARK(BM_round_in_the_middle_of_a_strike)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
