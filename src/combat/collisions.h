// Collisions: a ship whose way is blocked by another may run into it; either
// way it then sheers off.
#pragma once
#include "core/records.h"

namespace tarvik {

struct CollisionDamage {
    u8 count;
    u8 codes[3];
};
// Rows 0-9 two ships of one size, 10-19 a smaller ship run into, 20-29 a
// larger one; a d10 picks the row in the group.
extern const CollisionDamage caused_collision[30];  // to the ship that ran into the other
extern const CollisionDamage hit_in_collision[30];  // to the ship it ran into

// The mover's move was refused by a warship on the square ahead.
void test_for_collision(int mover, int blocker);

}  // namespace tarvik
