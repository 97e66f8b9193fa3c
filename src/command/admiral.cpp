#include "command/admiral.h"

namespace tarvik {

void task_force_decision(int t, int flagship) { (void)t; (void)flagship; }  // TODO: not built yet

}  // namespace tarvik
