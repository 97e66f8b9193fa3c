// A 32-bit millisecond clock and sleeping. Headless the clock is virtual: a
// sleep moves it on at once, so long pauses cost no real time.
#pragma once
#include <cstdint>

namespace tarvik::platform {

void use_virtual_clock(bool on);
bool clock_is_virtual();
std::uint32_t clock_ms();           // wraps after 49 days; compare by difference
void sleep_ms(std::uint32_t ms);    // plain sleep, nothing presented

}  // namespace tarvik::platform
