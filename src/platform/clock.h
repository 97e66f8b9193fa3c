// A 32-bit millisecond clock and sleeping; virtual when headless.
#pragma once
#include <cstdint>

namespace tarvik::platform {

std::uint32_t clock_ms();  // TODO: not built yet

}  // namespace tarvik::platform
