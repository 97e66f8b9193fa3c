#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace tarvik::platform {

namespace {
bool virtual_clock = false;
std::uint32_t virtual_now = 0;
const auto start = std::chrono::steady_clock::now();
}  // namespace

void use_virtual_clock(bool on) { virtual_clock = on; }
bool clock_is_virtual() { return virtual_clock; }

std::uint32_t clock_ms() {
    if (virtual_clock) return virtual_now;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void sleep_ms(std::uint32_t ms) {
    if (virtual_clock)
        virtual_now += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace tarvik::platform
