// Captains' quick decision.
#pragma once
#include "core/records.h"

namespace tarvik {

void quick_decision(int t, int ship);

int ship_crippled(int ship);
// Eight damage points or more.
int ship_damaged(int ship);

}  // namespace tarvik
