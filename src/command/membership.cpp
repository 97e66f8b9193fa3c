#include "command/membership.h"

namespace tarvik {

int take_ship_from_tf(int t, int ship, int with_sections) {
    if (t < 0 || t >= MAX_TASK_FORCES) return NONE;
    TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    int place = NONE;
    for (int i = 0; i < n && place == NONE; ++i)
        if (f.ships[i] == ship) place = i;
    if (place == NONE) return NONE;
    for (int i = place; i + 1 < n; ++i) f.ships[i] = f.ships[i + 1];
    f.n_ships = static_cast<u8>(n - 1);
    // TODO: not built yet: with_sections takes the ship's sections out of
    // the force's airgroups.
    (void)with_sections;
    return place;
}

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
