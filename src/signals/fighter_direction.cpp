#include "signals/fighter_direction.h"

#include "core/records.h"

namespace tarvik {

void fighter_direction(int /*t*/, int /*flagship*/, int /*g*/) {}  // TODO: not built yet

// TODO: not built yet
void add_aircraft_warning(int t, int sx, int sy) {
    TaskForce& f = tf[t];
    if (f.n_air_warnings >= 6) return;
    f.air_warnings[f.n_air_warnings][0] = static_cast<u8>(sx);
    f.air_warnings[f.n_air_warnings][1] = static_cast<u8>(sy);
    ++f.n_air_warnings;
}

// TODO: not built yet
void add_warship_warning(int t, int sx, int sy) {
    TaskForce& f = tf[t];
    if (f.n_ship_warnings >= 4) return;
    f.ship_warnings[f.n_ship_warnings][0] = static_cast<u8>(sx);
    f.ship_warnings[f.n_ship_warnings][1] = static_cast<u8>(sy);
    ++f.n_ship_warnings;
}

void del_aircraft_warning(int, int, int) {}  // TODO: not built yet
void del_warship_warning(int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
