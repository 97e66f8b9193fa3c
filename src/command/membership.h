// Task-force membership: joining and leaving a force's list.
#pragma once
#include "core/records.h"

namespace tarvik {

void add_ship_to_tf(int t, int ship);
void role_check(int t, int ship, int count);

}  // namespace tarvik
