#include "command/admiral.h"

namespace tarvik {

void task_force_decision(int t, int flagship) { (void)t; (void)flagship; }  // TODO: not built yet

int get_first_tf_phaze(int, int, int) { return 3; }  // TODO: not built yet

}  // namespace tarvik
