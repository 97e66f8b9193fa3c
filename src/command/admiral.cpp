#include "command/admiral.h"

#include "core/predicates.h"

namespace tarvik {

void task_force_decision(int t, int flagship) { (void)t; (void)flagship; }  // TODO: not built yet

int get_first_tf_phaze(int, int, int) { return 3; }  // TODO: not built yet

// TODO: not built yet
int get_new_tf() {
    for (int t = 0; t < MAX_TASK_FORCES; ++t)
        if (!active_tf(t)) return t;
    return NONE;
}

}  // namespace tarvik
