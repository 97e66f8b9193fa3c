// The damage model: fire, flooding, engines and the ship's fighting state.
#pragma once
#include "core/records.h"

namespace tarvik {

int total_fire(int ship);
i32 total_flood(int ship);
int get_pflood(int ship);
int ship_operational(int ship);

}  // namespace tarvik
