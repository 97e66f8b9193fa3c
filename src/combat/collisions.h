// Collisions between warships.
#pragma once

namespace tarvik {

void test_for_collision(int mover, int blocker);

}  // namespace tarvik
