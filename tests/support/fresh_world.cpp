// Every test starts from the world the program starts with: the game's
// tables, counters and settings are copied once before the first test and
// put back before each test, whatever the tests before it left behind. A
// test draws dice only when it has scripted them (queue_dice) or asked for
// the seeded generator (seed_dice); any other draw fails it, since its
// result would rest on whatever the generator happened to give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "combat/aa_fire.h"
#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/permissions.h"
#include "combat/rescue.h"
#include "combat/scoring.h"
#include "combat/torpedoes.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "command/intelligence.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/lexer.h"
#include "core/movement.h"
#include "core/records.h"
#include "core/route.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "interface/menu_file.h"
#include "interface/sound.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/options.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/world.h"

// Given by the sanitizers' runtime when it is linked in.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace tarvik::test {

namespace {

// What was copied: the copies stay reachable from here to the end, so the
// leak checker does not count them.
struct Kept {
    void* at;
    std::size_t size;
    unsigned char* copy;
};
constexpr int MAX_KEPT = 256;
Kept kept[MAX_KEPT];
int n_kept;
platform::Options start_options;

// Copies v as it is now; fresh_world() puts the copy back.
template <class T>
void keep(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (n_kept >= MAX_KEPT) {
        ADD_FAILURE() << "too many globals kept";
        return;
    }
    auto* copy = new unsigned char[sizeof v];
    std::memcpy(copy, &v, sizeof v);
    kept[n_kept++] = {&v, sizeof v, copy};
}

void keep_start_state() {
    // The records and their counts.
    keep(warship), keep(class_), keep(tf), keep(sub), keep(naval_gun), keep(air_class);
    keep(armament), keep(land_block), keep(land_code), keep(land_bits);
    keep(n_warships), keep(n_submarines), keep(n_classes), keep(n_naval_guns), keep(n_air_classes);
    keep(human), keep(human_cycle), keep(viewpoint), keep(home_sx), keep(home_sy);
    keep(admiral), keep(navy);
    keep(section), keep(n_sections), keep(active_sections), keep(section_name), keep(n_section_types);
    keep(torpedo), keep(lifeboat), keep(total_casualties), keep(total_planes_lost);
    keep(tot_points), keep(transfer_flagship), keep(hit_from), keep(AA_tlist), keep(AA_tcnt);
    keep(radio_blip), keep(comsubpac), keep(ipic);
    keep(cs), keep(c_signal), keep(free_signal), keep(human_ws);
    keep(srep), keep(c_srep), keep(discard_notice);
    keep(menu_system);
    // The map and movement.
    keep(y_ships), keep(y_lifeboats), keep(y_planes);
    keep(ship_list), keep(active_warships);
    keep(c_enemy_x), keep(c_enemy_y), keep(c_enemy_dir), keep(c_dest_x), keep(c_dest_y);
    // The clock and the weather.
    keep(clock_hours), keep(clock_mins), keep(start_battle), keep(start_mins);
    keep(end_of_battle), keep(battle_over), keep(daylight_hours), keep(daylight_mins);
    keep(b_year), keep(b_month), keep(b_day);
    keep(wind_direction), keep(prevailing_wind), keep(wind_strength), keep(normal_strength);
    keep(visibility), keep(normal_visibility), keep(last_visible);
    // The game's settings, the reader and the screen.
    keep(scene), keep(data_file_name), keep(look_ship), keep(look_ship_dir);
    keep(auto_save), keep(save_flag);
    keep(open_file), keep(data_error_count), keep(last_data_error), keep(data_error_show);
    keep(gmode), keep(n_colours), keep(title_up), keep(prompt_len);
    keep(marked_time), keep(sound_time);
    keep(in_text), keep(in_length), keep(cap_flag), keep(cur_psn);
    keep(sound_flag);
    keep(platform::frame);
    start_options = platform::options;
}

int unscripted_die(int n) {
    if (n > 1) {
        ADD_FAILURE() << "a die of " << n << " was rolled that the test did not script";
        where_rolled();
    }
    return 1;
}

struct FreshWorld : ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { keep_start_state(); }
    void OnTestStart(const ::testing::TestInfo&) override { fresh_world(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Back to the real dice and clock for whatever runs between tests.
        die_hook = nullptr;
        platform::use_virtual_clock(false);
        platform::clear_input();
    }
};

const bool fresh_world_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return true;
}();

}  // namespace

void where_rolled() {
    if (std::getenv("TARVIK_DICE_TRACE") && __sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
}

void fresh_world() {
    for (int i = 0; i < n_kept; ++i) std::memcpy(kept[i].at, kept[i].copy, kept[i].size);
    platform::options = start_options;
    platform::use_virtual_clock(false);
    platform::clear_input();
    die_hook = unscripted_die;
}

}  // namespace tarvik::test
