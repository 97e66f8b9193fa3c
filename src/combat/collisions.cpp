#include "combat/collisions.h"

namespace tarvik {

void test_for_collision(int /*mover*/, int /*blocker*/) {}  // TODO: not built yet

}  // namespace tarvik
