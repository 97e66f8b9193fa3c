// Whole rounds of the historic battle as a player watching it gets them: the
// look from the flagship, the Bridge Plot on the half hours, the message
// panels and the battle effects, headless on the virtual clock. The battle
// is played from its start to its end, each round timed and its heap
// allocations counted.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "allocations.h"

#include "core/game.h"
#include "core/game_clock.h"
#include "core/records.h"

using namespace tarvik;

namespace {

constexpr int MAX_ROUNDS = 2000;  // far more than the longest battle has

// The answers of a player who watches: the historic battle, no sound, no
// saved game, the computer on both sides, watched from the American
// flagship, no saving.
bool start_watched_battle(std::string& why) {
    char path[] = "/tmp/tarvik-round-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        why = "no script file";
        return false;
    }
    const char answers[] = "Y\nN\nN\nN\nN\nY\nN\n";
    const bool written = write(fd, answers, sizeof answers - 1) == static_cast<ssize_t>(sizeof answers - 1);
    close(fd);
    if (!written) {
        why = "no script file";
        return false;
    }
    char arg0[] = "tarvik", arg1[] = "--headless", arg2[] = "--script", arg4[] = "--seed", arg5[] = "1";
    char* argv[] = {arg0, arg1, arg2, path, arg4, arg5, nullptr};
    start_game(6, argv);
    unlink(path);
    return true;
}

// What the game writes for the player goes to nowhere while it plays, so
// the benchmark's own table stays readable.
struct QuietOutput {
    int kept = -1;
    QuietOutput() {
        std::fflush(stdout);
        kept = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QuietOutput() {
        std::fflush(stdout);
        if (kept >= 0) {
            dup2(kept, 1);
            close(kept);
        }
    }
};

double milliseconds[MAX_ROUNDS];

void BM_watched_battle(benchmark::State& state) {
    static bool played = false;
    if (played) {
        state.SkipWithError("the battle can be played only once a run");
        return;
    }
    played = true;
    int rounds = 0, rounds_allocating = 0;
    long made = 0;
    long at_start = 0;
    for (auto _ : state) {
        QuietOutput quiet;
        std::string why;
        const long before_start = bench::allocations_made();
        if (!start_watched_battle(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        // The start-up reads files and opens the display: that it shows
        // allocations proves they are counted at all.
        at_start = bench::allocations_made() - before_start;
        while (!battle_over && rounds < MAX_ROUNDS) {
            const long before = bench::allocations_made();
            const auto start = std::chrono::steady_clock::now();
            play_round(1);
            const auto end = std::chrono::steady_clock::now();
            const long now = bench::allocations_made() - before;
            made += now;
            rounds_allocating += now > 0;
            milliseconds[rounds++] = std::chrono::duration<double, std::milli>(end - start).count();
        }
    }
    std::sort(milliseconds, milliseconds + rounds);
    state.counters["rounds"] = rounds;
    state.counters["median_ms"] = rounds ? milliseconds[rounds / 2] : 0;
    state.counters["slowest_ms"] = rounds ? milliseconds[rounds - 1] : 0;
    state.counters["over_10ms"] = static_cast<double>(std::count_if(milliseconds, milliseconds + rounds,
                                                                    [](double ms) { return ms > 10; }));
    state.counters["allocations"] = static_cast<double>(made);
    state.counters["rounds_allocating"] = rounds_allocating;
    state.counters["start_allocations"] = static_cast<double>(at_start);
}
BENCHMARK(BM_watched_battle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
