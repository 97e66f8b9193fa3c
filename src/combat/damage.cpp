#include "combat/damage.h"

namespace tarvik {

// TODO: not built yet
int total_fire(int ship) {
    return warship[ship].controlled_fire + warship[ship].uncontrolled_fire;
}

// TODO: not built yet
i32 total_flood(int ship) {
    return warship[ship].controlled_flood + warship[ship].uncontrolled_flood;
}

// TODO: not built yet
int get_pflood(int ship) {
    const i32 tons = class_[warship[ship].ship_class].displacement;
    return tons > 0 ? static_cast<int>(total_flood(ship) * 100 / tons) : 0;
}

// TODO: not built yet
int ship_operational(int ship) {
    const Warship& w = warship[ship];
    return (w.status == AFLOAT || w.status == AGROUND) && w.crew[0] != 0 && total_fire(ship) < 25;
}

// TODO: not built yet
int enflict_damage(int, int, int, int, int, int, int, int) { return NONE; }

}  // namespace tarvik
