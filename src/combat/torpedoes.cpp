#include "combat/torpedoes.h"

#include "core/records.h"

namespace tarvik {

void init_torpedo_slots() { }  // TODO: not built yet

// TODO: not built yet
int get_torpedo_range(int ship) {
    const int torpedo = class_[warship[ship].ship_class].torpedo;
    if (torpedo >= MAX_NAVAL_GUNS) return 0;
    const int squares = (naval_gun[torpedo].range + 450) / 1000;
    return squares > 30 ? 30 : squares;
}

int get_tt_attacks(int /*ship*/) { return 0; }  // TODO: not built yet

void move_torpedo(int /*slot*/) {}  // TODO: not built yet

int possible_torpedo_target(int, int) { return 0; }  // TODO: not built yet

// TODO: not built yet
int get_tt_value(int, int, int, int, int, int tx, int ty, int, int& aim_x, int& aim_y) {
    aim_x = tx;
    aim_y = ty;
    return 0;
}

void fire_torpedo(int, int, int, int, int, int, int, int) {}  // TODO: not built yet

void hit_by_a_torpedo(int, int, int, int, int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
