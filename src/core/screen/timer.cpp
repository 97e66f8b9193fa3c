#include "core/screen/timer.h"

#include <ctime>

#include "core/game_clock.h"
#include "core/screen/screen.h"
#include "core/state_list.h"
#include "core/text/questions.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/options.h"

namespace tarvik {

std::uint32_t marked_time = 0;
std::uint32_t sound_time = 0;
int (*die_hook)(int n) = nullptr;

namespace {

namespace pf = platform;

// PCG32: small, fast, and the same sequence on every compiler, so a seeded
// run repeats exactly.
std::uint64_t rng_state = 0x853C49E6748FEA9Bull;
constexpr std::uint64_t RNG_INC = 0xDA3E39CB94B95BDBull;

std::uint32_t next_random() {
    const std::uint64_t old = rng_state;
    rng_state = old * 6364136223846793005ull + RNG_INC;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    return (shifted >> rot) | (shifted << ((32 - rot) & 31));
}

void seed_random(std::uint32_t seed) {
    rng_state = 0;
    next_random();
    rng_state += seed;
    next_random();
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(marked_time), TARVIK_STATE(sound_time), TARVIK_STATE(die_hook),
                                     TARVIK_STATE(rng_state)};
extern constinit const StateList timer_state = state_list("timer", state_items);

void start_timing() { marked_time = pf::clock_ms(); }

void wait_for_timer(std::uint32_t ms) {
    const std::uint32_t gone = pf::clock_ms() - marked_time;
    if (gone < ms)
        pf::delay_ms(ms - gone);
    else
        pf::pump_events();
}

void start_sound_timer() { sound_time = pf::clock_ms(); }

int sound_time_elapsed(std::uint32_t ms) {
    pf::pump_events();
    return pf::clock_ms() - sound_time >= ms ? 1 : 0;
}

void effect_held(const char* kind) { pf::effect_moment(kind); }

void short_delay(int n) { pf::delay_ms(n > 0 ? 10u * static_cast<std::uint32_t>(n) : 0u); }

// The milliseconds are formed in 32 bits: in 16 they wrapped past 65 s.
void time_delay(int n) { pf::delay_ms(n > 0 ? 1000u * static_cast<std::uint32_t>(n) : 0u); }

int die_roll(int n) {
    // A die of no sides would divide by zero; it rolls 1.
    if (n < 1) return 1;
    if (die_hook) return die_hook(n);
    if (n == 1) return 1;
    // Unbiased: draws in the short top range that n does not divide are
    // thrown back.
    const auto range = static_cast<std::uint32_t>(n);
    const std::uint32_t threshold = (0u - range) % range;
    for (;;) {
        const std::uint32_t r = next_random();
        if (r >= threshold) return static_cast<int>(r % range) + 1;
    }
}

void init_randoms() {
    const std::uint32_t seed = pf::options.seed_given
                                   ? pf::options.seed
                                   : static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFFu;
    seed_random(seed);
}

void init_telescope() {
    if (!pf::mouse_present()) {
        show_analysis(NOTICE_NO_MOUSE, 0, 0);
        return;
    }
    pf::set_cursor_visible(false);
}

void show_hand() {
    pf::set_cursor_visible(true);
    pf::present();
}

void hide_hand() {
    pf::set_cursor_visible(false);
    pf::present();
}

void clear_mouse() {
    pf::pump_events();
    pf::discard_presses();
}

void mouse_move(int& x, int& y) {
    pf::pump_events();
    int dy = 0;
    pf::mouse_position(x, dy);
    y = convert_y(dy);
}

// Its callers wait for a click alone: the keys that come meanwhile are
// dropped, not kept to answer a later question.
void mouse_press(int, int& count, int& x, int& y) {
    int dy = 0;
    count = pf::take_clicks(x, dy);
    y = convert_y(dy);
}

int double_click_presses() {
    int x = 0, y = 0;
    return pf::take_double_click(x, y);
}

int kbhit() { return pf::key_waiting() ? 1 : 0; }

int getch() { return pf::read_key(); }

void any_key(int, int show) {
    if (human[0] == NONE && human[1] == NONE && clock_hours != end_of_battle) {
        time_delay(3);
        return;
    }
    if (show) draw_text("<k>", key_row[gmode], key_col[gmode], 0);
    for (;;) {
        if (kbhit()) {
            if (getch() == 0) getch();  // an extended key comes in two codes
            break;
        }
        // A key is an answer here too, so the presses are taken without
        // dropping the keys that mouse_press drops.
        int x = 0, y = 0;
        if (pf::take_presses(x, y) != 0) break;
    }
    if (show) draw_text("<k>", key_row[gmode], key_col[gmode], 5);
    pf::present();
}

}  // namespace tarvik
