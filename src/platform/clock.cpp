#include "platform/clock.h"

namespace tarvik::platform {

std::uint32_t clock_ms() { return 0; }  // TODO: not built yet

}  // namespace tarvik::platform
