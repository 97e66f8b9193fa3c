// The player's turn.
#pragma once
#include "core/records.h"

namespace tarvik {

int human_flagship(int ship);
void human_decision(int t, int ship, int max_orders);

}  // namespace tarvik
