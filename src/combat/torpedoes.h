// Torpedo spreads.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_torpedo_slots();

}  // namespace tarvik
