#include "command/submarine.h"

#include "core/records.h"

namespace tarvik {

int a_submarine(int ship) {  // TODO: not built yet
    return class_[warship[ship].ship_class].type == Submarine;
}

int changing_depth(int code) { return code == 50 || code == 51; }  // TODO: not built yet

int submerged_sub(int ship) {  // TODO: not built yet
    if (ship < 0 || ship >= MAX_SUBMARINES) return 0;
    return class_[warship[ship].ship_class].type == Submarine && sub[ship].depth != 0;
}

void init_submarine(int boat, int sx, int sy) {  // TODO: not built yet
    sub[boat].patrol_x1 = static_cast<u8>(sx);
    sub[boat].patrol_y1 = static_cast<u8>(sy);
}

void submarine_decision(int ship) { (void)ship; }  // TODO: not built yet
void act_on_sub_decision(int ship) { (void)ship; }  // TODO: not built yet

void calc_sub_position(int ship, int signal) { (void)ship; (void)signal; }  // TODO: not built yet
void set_search_time(int ship, int signal) { (void)ship; (void)signal; }  // TODO: not built yet

}  // namespace tarvik
