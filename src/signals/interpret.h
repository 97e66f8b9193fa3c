// Carrying out a delivered signal at its addressee.
#pragma once
#include "core/records.h"

namespace tarvik {

// Signal codes: what a signal orders its addressee to do. R below is the
// receiver, T its task force.
enum SignalCode : u8 {
    // Air orders.
    SIGNAL_SHIP_AIR_ORDER = 1,      // to R's sections of an airgroup (passed down from 29)
    SIGNAL_SECTION_AIR_ORDER = 2,   // to one section
    SIGNAL_SHIP_ARM_AIRGROUP = 3,   // R's sections of an airgroup arm and stand by (from 32)
    SIGNAL_SECTION_ARM = 4,         // one section arms and stands by
    SIGNAL_SHIP_STAND_DOWN = 11,    // R's planes stand down (passed down from 28)
    SIGNAL_KEEP_PATROL = 12,        // keep fighters on patrol
    SIGNAL_PATROL_LEVEL = 13,
    SIGNAL_STOP_PATROL = 14,
    SIGNAL_MOVE_SECTIONS = 15,      // listed sections into an airgroup
    SIGNAL_ADD_WARNING = 16,        // a threat warning for a sector
    SIGNAL_DELETE_WARNING = 17,
    SIGNAL_TF_STAND_DOWN = 28,      // all T's planes stand down
    SIGNAL_TF_AIR_ORDER = 29,       // an air order to one of T's airgroups
    SIGNAL_TF_ARM_AIRGROUP = 32,    // one of T's airgroups arms and stands by
    // The task force's permissions and requests.
    SIGNAL_ATTACK_PERMISSION = 51,
    SIGNAL_CARRIER_TURNS = 52,
    SIGNAL_SEARCH_DIRECTION = 53,
    SIGNAL_JOIN_SHIP = 54,
    SIGNAL_ATTACK_AT_SECTOR = 55,
    SIGNAL_RETURN_AIRCRAFT = 60,
    SIGNAL_GO_TO_SECTOR = 61,
    SIGNAL_INTERCEPT_AT_SECTOR = 62,
    SIGNAL_STEER_COURSE = 63,
    SIGNAL_REQUEST_REPORT = 64,
    SIGNAL_RETIRE = 65,
    SIGNAL_STATION_ABSOLUTE = 66,   // take station on a ship, bearing from north
    SIGNAL_STATION_RELATIVE = 67,   // bearing from the guide's heading
    SIGNAL_CANCEL_REQUEST = 68,
    // The task force's formation, course and speed.
    SIGNAL_CRUISING_FORMATION = 71,
    SIGNAL_LINE_OF_BEARING = 72,
    SIGNAL_STEER_FOR_SECTOR = 73,
    SIGNAL_STEER_HEADING = 74,
    SIGNAL_TF_SPEED = 75,
    SIGNAL_RADIO_SILENCE = 76,      // the player's command, carried out and never sent
    // Orders to one ship.
    SIGNAL_OWN_STATION_ABSOLUTE = 77,
    SIGNAL_OWN_STATION_RELATIVE = 78,
    SIGNAL_DETACH_KEEP_STATION = 79,  // form a sub-task-force that keeps station on T
    SIGNAL_DETACH_RETIRE = 80,        // form a sub-task-force that retires
    SIGNAL_ENGAGE = 81,
    SIGNAL_BREAK_AWAY = 82,
    SIGNAL_BATTERY_TARGET = 83,
    SIGNAL_BATTLE_EVEN = 84,
    SIGNAL_BATTLE_LOSING = 85,
    SIGNAL_TURN_INTO_WIND = 87,
    SIGNAL_TORPEDO_ATTACK = 88,
    SIGNAL_ASK_REPORTS = 89,
    SIGNAL_RETIRE_POINT = 90,
    SIGNAL_FAN_SEARCH = 91,
    SIGNAL_TF_STATION = 94,
    SIGNAL_REPORT = 95,             // every report between commanders
    SIGNAL_HUNT_SUBMARINE = 96,
    SIGNAL_BECOME_FLAGSHIP = 98,
    SIGNAL_COMSUBPAC_REQUEST = 100, // to COMSUBPAC
    SIGNAL_COMSUBPAC_STATUS = 101,  // capital-target status, to COMSUBPAC
    SIGNAL_ABANDON_SHIP = 110,
    SIGNAL_TRANSFER_FLAG = 111,
    // To a submarine, from COMSUBPAC.
    SIGNAL_SUB_ORDERS = 120,
    SIGNAL_SUB_STATUS_CHANGE = 121,
};

// Carries out signal s at the receiver; the slot's state is the caller's.
void interpret_signal(int receiver, int sender, int s);

// Airgroup orders passed from a flagship down to the ships carrying the planes.
void order_ws_planes_in_ag(int t, int ship, int s);
void disarm_ws_planes(int t, int ship, int s);
void order_ships_in_ag(int t, int from, int s, int code);
void disarm_tf_planes(int t, int from);
void copy_ag_signal(int src, int dst, int code);

// A station of the ship's own on its guide, or its place in the formation.
void set_own_station(int ship);
void set_tf_station(int ship);

void set_report_requested(int t);
void clear_report_requested(int t);
int test_report_requested(int t);
void set_return_aircraft(int t);
void clear_return_aircraft(int t);

// 1 for an air order to one section.
int order_to_a_section(int s);

}  // namespace tarvik
