#include "core/movement.h"

namespace tarvik {

void reset_operations() { }  // TODO: not built yet
void move_all_forces() { }  // TODO: not built yet

}  // namespace tarvik
