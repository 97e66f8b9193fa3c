#include "combat/damage_reports.h"

#include "core/squares.h"
#include "core/text/message.h"
#include "interface/player_turn.h"

namespace tarvik {

const u8 status_report[12] = {13, 1, 2, 10, 6, 12, 7, 9, 11, 16, 17, 18};
const char* const turret_name[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

int capable_of_reading(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    return still_afloat(ship) && warship[ship].crew[0] != 0 &&
           (human_flagship(ship) || view_flagship(static_cast<i16>(ship)));
}

void finish_report(int, int, const char*) {}  // TODO: not built yet
void p_commander(int) {}  // TODO: not built yet
void p_port_starboard(int) {}  // TODO: not built yet
void p_turret_list(int, int, int, const u8*) {}  // TODO: not built yet
void p_gun_type(int, int) {}  // TODO: not built yet
void hit_report(int, int, int, int, int) {}  // TODO: not built yet
void thud_report(int, int) {}  // TODO: not built yet
void report_the_damage(int, int, int) {}  // TODO: not built yet
void ship_status_report(int, int) {}  // TODO: not built yet
void p_dam_control(int, int) {}  // TODO: not built yet
void p_fire_state(int, int) {}  // TODO: not built yet
void p_flood_state(int, int) {}  // TODO: not built yet
void p_helm_state(int, int) {}  // TODO: not built yet
void p_engine_state(int, int) {}  // TODO: not built yet
void p_gun_state(int, int) {}  // TODO: not built yet
void p_torpedo_state(int, int) {}  // TODO: not built yet
void p_comms_state(int, int) {}  // TODO: not built yet
void p_direct_state(int, int) {}  // TODO: not built yet
void p_fdeck_state(int, int) {}  // TODO: not built yet

}  // namespace tarvik
