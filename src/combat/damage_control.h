// Damage control: once a round every ship on the map spends its parties on
// repairs in a fixed order of priority; fire and flooding that nobody
// attends get out of hand and grow, and past the limits the ship goes down.
#pragma once
#include "core/records.h"

namespace tarvik {

// Repair types.
enum : int {
    REPAIR_CONTROL_FIRE = 1,
    REPAIR_CONTROL_FLOOD = 2,
    REPAIR_PUT_OUT_FIRE = 3,
    REPAIR_PUMP_OUT = 4,
    REPAIR_RUDDER = 5,
    REPAIR_ENGINES = 6,
    REPAIR_GUNS = 7,
    REPAIR_WIRELESS = 11,
    REPAIR_REORGANISED = 13,  // the parties' officers are back
    REPAIR_REFLOAT = 15,
    REPAIR_FLIGHT_DECK = 17,
    REPAIR_LIFT = 18,
};

// Parties of one priority entry: these two mean all that remain and half
// of them (at least one).
inline constexpr u8 ALL_PARTIES = 255;
inline constexpr u8 HALF_PARTIES = 254;

struct DamagePriority {
    u8 type;
    u8 parties;
};
extern const DamagePriority damage_priority[13];
// Parties by ship type.
extern const u8 damage_parties[11];

void damage_control();
int capable_of_damage_control(int ship);
int get_parties(int ship);
int any_action(int ship);
int repairs_needed(int ship, int type, int& a, int& b);
void carry_out_repair(int ship, int type, int parties, int a, int b);
int gun_needs_repaired(int ship, int& gun_class, int& mount);
int elevator_needs_repaired(int ship, int& index);
void fires_uncontrolled(int ship);
void flood_uncontrolled(int ship);
void uncontrolled_damage(int ship);
void report_repair(int ship, int type, int n, int m);

}  // namespace tarvik
