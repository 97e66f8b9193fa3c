// The task-force admiral's decision.
#pragma once
#include "core/records.h"

namespace tarvik {

void task_force_decision(int t, int flagship);

int get_first_tf_phaze(int t, int sx, int sy);
// A free task force (no ships), or 255 when every one is in use.
int get_new_tf();

}  // namespace tarvik
