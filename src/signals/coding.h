// Coding the player's signal: each Signal Book line the player clicks adds
// to the order being composed, sets what the next pick means, or raises a
// player command that is carried out instead of being sent.
#pragma once
#include "core/records.h"

namespace tarvik {

// Menu codes: what a clicked Signal Book line does to the player's order.
// The menu file names them by number; the turn's lists and the reference
// lists use the codes from MC_NUMBER on.
enum MenuCode : u8 {
    MC_NONE = 0,
    MC_ABANDON_SHIP = 1,
    MC_LOOK_DIRECTION = 2,     // look from the flagship, the argument the direction
    MC_LOOK_AT_SHIP = 3,       // look from the flagship at the ship picked next
    MC_QUIT = 4,
    MC_SAVE = 5,
    MC_RADIO_SILENCE = 6,      // argument 1 on, else off
    MC_TO_COMSUBPAC = 7,
    MC_OTHER_FORCE = 8,        // the force picked next is the addressee
    MC_JOIN_US = 9,
    MC_SEARCH_DIRECTION = 10,
    MC_ATTACK_PERMISSION = 11,
    MC_CARRIER_TURNS = 12,
    MC_FAN_SEARCH = 13,
    MC_ATTACK_AT = 14,
    MC_SUB_FORCE = 15,         // the sub-force picked next is the addressee
    MC_RETURN_AIRCRAFT = 16,
    MC_GO_TO = 17,
    MC_INTERCEPT_AT = 18,
    MC_FORCE_STATION = 19,
    MC_STEER_COURSE = 20,
    MC_REQUEST_REPORT = 21,
    MC_RETIRE_NOW = 22,
    MC_RETIRE_POINT = 23,
    MC_CRUISING = 24,
    MC_LINE_OF_BEARING = 25,
    MC_STEER_FOR = 26,
    MC_HEADING = 27,
    MC_SPEED = 28,
    MC_SHIP = 29,              // the own ship picked next is the addressee
    MC_VALUE = 30,             // the argument is the order's value
    MC_OWN_STATION = 31,
    MC_DETACH = 32,
    MC_ENGAGE = 33,
    MC_BREAK_AWAY = 34,
    MC_BATTERY = 35,
    MC_BATTLE_EVEN = 36,
    MC_BATTLE_LOSING = 37,
    MC_TO_FLAGSHIP = 38,
    MC_CANCEL_REQUEST = 39,
    MC_TORPEDO_ATTACK = 40,
    MC_ASK_REPORTS = 41,       // the argument the reports wanted
    MC_DISTANCE = 42,
    MC_STATION_BEARING = 43,   // a bearing, then the ships it concerns
    MC_OTHER_BEARING = 44,     // the order's other variant, with its bearing
    MC_VALUE_2 = 45,           // as MC_VALUE
    MC_THE_ISLAND = 46,        // the island's sector; the argument the attack kind
    MC_FASTER = 47,
    MC_SLOWER = 48,
    MC_DECISION_CYCLE = 49,    // the argument in minutes
    MC_COMSUBPAC_REQUEST = 50,
    MC_COMSUBPAC_STATUS = 51,
    MC_SUB_ORDERS = 52,
    MC_SUB_ORDERS_2 = 53,      // as MC_SUB_ORDERS
    MC_VALUE_3 = 55,           // as MC_VALUE
    MC_REJOIN_FORMATION = 56,
    MC_HUNT_SUBMARINE = 57,
    MC_JOIN_FORCE = 58,
    MC_AIRGROUP_ORDER = 60,
    MC_SECTION_ORDER = 61,
    MC_ARM_AIRGROUP = 62,
    MC_ARM_SECTION = 63,
    MC_RECALL = 64,
    MC_SEND_REPORT = 69,
    MC_STAND_DOWN = 70,
    MC_KEEP_PATROL = 71,
    MC_PATROL_LEVEL = 72,
    MC_STOP_PATROL = 73,
    MC_MOVE_SECTIONS = 74,
    MC_WARN_OF = 75,
    MC_CLEAR_WARNING = 76,
    MC_LOAD = 78,
    MC_COUNT = 79,             // the number picked next is the order's value
    MC_WARNING_KIND = 80,      // WARNING_AIRCRAFT or warships
    MC_STRIKE = 81,
    MC_ARMED_SEARCH = 82,
    MC_SCOUT = 83,
    MC_EVADE = 84,
    MC_TRANSFER_TO_FORCE = 85,
    MC_REBASE_TO_FORCE = 86,
    MC_ATTACK_KIND = 87,
    MC_TRANSFER_TO_SHIP = 88,
    MC_REBASE_TO_SHIP = 89,
    MC_KNOTS = 91,             // a speed below 50, or one of the KNOTS_ choices
    MC_TAKE_THE_FLAG = 93,
    MC_VALUE_4 = 94,           // as MC_VALUE
    MC_GIVE_FLAG = 95,
    MC_TURN_INTO_WIND = 96,
    MC_DIRECTION = 100,
    MC_SHIP_TYPE = 101,        // as MC_ATTACK_KIND: the type of ship to attack
    MC_NORTH_SOUTH = 102,      // the argument 0 south, else north; a row count follows
    MC_NAMED_PLACE = 103,
    MC_EAST_WEST = 104,        // the argument 0 west, else east; a column count follows
    MC_NUMBER = 105,
    MC_AIRGROUP = 106,
    MC_OWN_SHIP = 107,
    MC_SECTION = 108,
    MC_TASK_FORCE = 109,       // the argument the force's flagship
    MC_ENEMY_SHIP = 110,
    MC_SHIP_INFO = 150,
    MC_AIR_INFO = 151,
    MC_WEAPON_INFO = 152,
};

// Speeds of MC_KNOTS besides a number of knots.
enum : u8 {
    KNOTS_TF_THREE_QUARTERS = 247,
    KNOTS_TF_FULL = 248,
    KNOTS_SHIP_THREE_QUARTERS = 249,
    KNOTS_SHIP_FULL = 250,
};

// Selection modes: what the next pick of a ship, force or number means.
enum : i16 {
    PICK_LOOK = 1,       // the ship to look at
    PICK_ADDRESSEE = 2,
    PICK_UNIT = 3,       // added to the order's units
    PICK_VALUE = 9,      // the order's value
    PICK_ROW = 11,       // a count of sectors north or south
    PICK_COLUMN = 12,    // a count of sectors east or west
};

// Player commands, carried out at Send instead of a signal.
extern i16 new_look;        // look from the own ship
extern i16 new_look_x;      // map position of the look
extern i16 new_look_y;
extern i16 new_look_dir;    // 0..7, or 255: towards new_look_ship
extern i16 new_look_ship;
extern i16 quit_flag;
extern i16 save_data;
extern i16 faster_animation;
extern i16 slower_animation;
extern i16 cycle_flag;
extern i16 cycle_time;      // decision cycle in minutes

// What the next pick means; kept from one order to the next.
extern i16 csf_ship;   // own ship: PICK_LOOK, PICK_ADDRESSEE, PICK_UNIT or PICK_VALUE
extern i16 csf_enemy;  // enemy ship: PICK_LOOK or PICK_UNIT
extern i16 csf_tf;     // task force: PICK_ADDRESSEE, PICK_UNIT or PICK_VALUE
extern i16 csf_n;      // number: PICK_VALUE, PICK_ROW or PICK_COLUMN
extern i16 csf_base;   // 1: an air-section pick also addresses its base ship
extern i16 csn_NS;     // 0 south, else north
extern i16 csn_EW;     // 0 west, else east

// The nine named places (column, row) offered by the sector pickers.
inline constexpr int N_NAMED_PLACES = 9;
extern const i16 named_sx[N_NAMED_PLACES];
extern const i16 named_sy[N_NAMED_PLACES];

// Applies one clicked line (its menu code and argument) to the player's
// signal cs[free_signal] of flagship human_ws.
void code_signal(int menu_code, int argument);
// Clears the player command flags before a new order.
void default_flags();

}  // namespace tarvik
