// The ship's officers report its damage to the player in short panels, one
// per kind of damage; a full status report shows every kind in turn.
#pragma once
#include "core/records.h"

namespace tarvik {

// Report types of report_the_damage.
enum : int {
    REPORT_FIRE = 1,
    REPORT_FLOOD = 2,
    REPORT_HELM = 5,
    REPORT_ENGINES = 6,
    REPORT_GUNS = 7,
    REPORT_TUBES = 9,
    REPORT_BRIDGE = 10,
    REPORT_COMMS = 11,
    REPORT_DIRECTOR = 12,
    REPORT_DAMAGE_CONTROL = 13,
    REPORT_RADAR = 16,  // shows nothing
    REPORT_FLIGHT_DECK = 17,
    REPORT_LIFTS = 18,  // shows nothing
};

// The order of a full status report.
extern const u8 status_report[12];
extern const char* const turret_name[10];

// Whether reports from or about this ship are shown to the player.
int capable_of_reading(int ship);
// Shows the message under the officer's title when the ship reports on
// itself, else untitled.
void finish_report(int subject, int reader, const char* title);
void p_commander(int ship);
void p_port_starboard(int side);
void p_turret_list(int gun_class, int side, int n, const u8* mounts);
void p_gun_type(int gun_class, int mount);

// What hit_report tells of.
enum : int { HIT_REPORT_COLLISION = 0, HIT_REPORT_TORPEDO = 2 };

// The First Officer's panels on a collision or a torpedo hit.
void hit_report(int ship, int kind, int other, int a, int b);
void thud_report(int ship, int kind);

void report_the_damage(int reader, int subject, int type);
void ship_status_report(int reader, int subject);

void p_dam_control(int subject, int reader);
void p_fire_state(int subject, int reader);
void p_flood_state(int subject, int reader);
void p_helm_state(int subject, int reader);
void p_engine_state(int subject, int reader);
void p_gun_state(int subject, int reader);
void p_torpedo_state(int subject, int reader);
void p_comms_state(int subject, int reader);
void p_direct_state(int subject, int reader);
void p_fdeck_state(int subject, int reader);

}  // namespace tarvik
