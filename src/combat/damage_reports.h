// Damage reports.
#pragma once
#include "core/records.h"

namespace tarvik {

// Whether reports from or about this ship are shown to the player.
int capable_of_reading(int ship);

}  // namespace tarvik
