// Task-force membership: joining and leaving a force's list.
#pragma once
#include "core/records.h"

namespace tarvik {

// Takes the ship out of the force's list; its place there (0 the flagship),
// or 255 when it was not in it. The ship keeps its task_force.
int take_ship_from_tf(int t, int ship, int with_sections);
void add_ship_to_tf(int t, int ship);
void role_check(int t, int ship, int count);

}  // namespace tarvik
