#include "core/scenario.h"

namespace tarvik {

const char directions[8][10] = {"West", "Northwest", "North", "Northeast",
                                 "East", "Southeast", "South", "Southwest"};

void read_warships() { }  // TODO: not built yet
void init_warship_records() { }  // TODO: not built yet

// TODO: not built yet
int get_turret_state(int ship, int gun_class, int turret) {
    return armament[ship].turret[gun_class][turret] >> 6;
}

// TODO: not built yet
int get_turret_barrels(int ship, int gun_class, int turret) {
    return ((armament[ship].turret[gun_class][turret] >> 4) & 3) + 1;
}

}  // namespace tarvik
