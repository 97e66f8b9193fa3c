#include "command/air_plans.h"

#include "core/predicates.h"
#include "core/records.h"

namespace tarvik {

int get_air_search_dir(int t) { return get_facing(tf[t].sx, tf[t].sy, 26, 26); }  // TODO: not built yet

void allow_carrier_turns(int t) { tf[t].flags |= TF_CARRIER_TURNS; }    // TODO: not built yet
void set_attack_permission(int t) { tf[t].flags |= TF_ATTACK_PERMISSION; }  // TODO: not built yet

void disallow_carrier_turns(int t) { tf[t].flags &= static_cast<u8>(~TF_CARRIER_TURNS); }    // TODO: not built yet
int test_carrier_turns(int t) { return t_flag(tf[t].flags, TF_CARRIER_TURNS); }  // TODO: not built yet
void clear_attack_permission(int t) { tf[t].flags &= static_cast<u8>(~TF_ATTACK_PERMISSION); }  // TODO: not built yet
void order_fan_search(int t, int ship, int sx, int sy, int direction, int miles) {  // TODO: not built yet
    (void)t; (void)ship; (void)sx; (void)sy; (void)direction; (void)miles;
}

// TODO: not built yet: the airgroup's cruising radius is not known yet.
int target_in_aircraft_range(int t, int airgroup, int, int, int, int) {
    return airgroup >= 0 && airgroup < 6 && tf[t].airgroups[airgroup].count != 0;
}

}  // namespace tarvik
