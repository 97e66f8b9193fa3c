#include "combat/air_decisions.h"

#include "combat/air_sections.h"

namespace tarvik {

// TODO: not built yet
void get_assembly_position(int s, int& x, int& y, int& h) {
    const int l = airgroup_leader(s);
    const AirSection& lead = section[l >= 0 && l < MAX_SECTIONS ? l : s];
    const int ship = lead.base_ship < MAX_WARSHIPS ? lead.base_ship : 0;
    x = warship[ship].x;
    y = warship[ship].y;
    h = lead.height;
}

}  // namespace tarvik
