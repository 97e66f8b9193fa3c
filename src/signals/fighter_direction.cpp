#include "signals/fighter_direction.h"

namespace tarvik {

void fighter_direction(int /*t*/, int /*flagship*/, int /*g*/) {}  // TODO: not built yet

}  // namespace tarvik
