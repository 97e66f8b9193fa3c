#include "command/membership.h"

namespace tarvik {

// TODO: not built yet
void add_ship_to_tf(int t, int ship) {
    TaskForce& f = tf[t];
    if (f.n_ships >= MAX_TF_SHIPS) return;
    f.ships[f.n_ships] = static_cast<u8>(ship);
    warship[ship].task_force = static_cast<u8>(t);
    ++f.n_ships;
    role_check(t, ship, f.n_ships);
}

void role_check(int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
