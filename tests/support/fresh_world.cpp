// Every test starts from the world the program starts with: the game's
// tables, counters and settings are copied once before the first test and
// put back before each test, whatever the tests before it left behind. A
// test draws dice only when it has scripted them (queue_dice) or asked for
// the seeded generator (seed_dice); any other draw fails it, since its
// result would rest on whatever the generator happened to give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/screen/timer.h"
#include "core/state_list.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/options.h"
#include "support/world.h"

// Given by the sanitizers' runtime when it is linked in.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace tarvik::test {

namespace {

// The game's state as the program starts, copied from every module's state
// list; the copy stays reachable to the end, so the leak checker does not
// count it. The platform layer keeps no list: of its state, the frame and
// the options are copied here, and its clock and input are reset by call.
unsigned char* start_state;
platform::Options start_options;
platform::Framebuffer start_frame;

void keep_start_state() {
    std::size_t size = 0;
    for_each_state_item([&](const StateList&, const StateItem& v) { size += v.size; });
    start_state = new unsigned char[size];
    unsigned char* to = start_state;
    for_each_state_item([&](const StateList&, const StateItem& v) {
        std::memcpy(to, v.at, v.size);
        to += v.size;
    });
    start_options = platform::options;
    start_frame = platform::frame;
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
    const unsigned char* from = start_state;
    for_each_state_item([&](const StateList&, const StateItem& v) {
        std::memcpy(v.at, from, v.size);
        from += v.size;
    });
    platform::options = start_options;
    platform::frame = start_frame;
    forget_builds_and_dice();
    platform::use_virtual_clock(false);
    platform::clear_input();
    die_hook = unscripted_die;
}

}  // namespace tarvik::test
