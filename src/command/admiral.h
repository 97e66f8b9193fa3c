// The task-force admiral's decision.
#pragma once
#include "core/records.h"

namespace tarvik {

void task_force_decision(int t, int flagship);

int get_first_tf_phaze(int t, int sx, int sy);

}  // namespace tarvik
