#include "combat/gunnery.h"

#include "core/records.h"

namespace tarvik {

// TODO: not built yet
int get_max_range(int ship, int gun_class) {
    const ShipClass& c = class_[warship[ship].ship_class];
    const int gun = gun_class == 0 ? c.main_gun : gun_class == 1 ? c.secondary_gun : c.aa_gun;
    return gun < MAX_NAVAL_GUNS ? (naval_gun[gun].range + 450) / 1000 : 0;
}

// TODO: not built yet
int within_firing_arc(int, int, int, int, int, int& relative) {
    relative = 0;
    return 0;
}

void aim_to_fire(int /*ship*/) {}  // TODO: not built yet

void load_all_guns(int /*ship*/, int /*phase*/) {}  // TODO: not built yet

void select_targets(int ship) { (void)ship; }  // TODO: not built yet

void select_tt_target(int /*ship*/) {}  // TODO: not built yet

}  // namespace tarvik
