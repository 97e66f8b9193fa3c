// Task-force course, requests, stations and contact.
#pragma once
#include "core/records.h"

namespace tarvik {

// Ship orders: Warship::order, the standing order, and Warship::action, the
// one carried out this round. The route planner is steered by the same codes.
enum : u8 {
    SHIP_COURSE = 1,             // steer for the force's destination sector
    SHIP_ASW_SEARCH = 3,
    SHIP_RETIRE = 4,             // leave the map by the retire point
    SHIP_ABANDON = 6,            // abandon ship
    SHIP_EVADE_TORPEDOES = 7,
    SHIP_TORPEDO_ATTACK = 8,
    SHIP_BREAK_AWAY = 9,
    SHIP_INTO_WIND = 10,         // to launch or recover aircraft
    SHIP_RESCUE = 11,            // pick up survivors
    SHIP_STEER_HEADING = 12,     // the force's heading
    SHIP_BATTLE_WINNING = 13,    // surface battle, by the odds
    SHIP_BATTLE_EVEN = 14,
    SHIP_BATTLE_LOSING = 15,
    SHIP_HOLD = 18,
    SHIP_STATION_ABSOLUTE = 20,  // on a guide at an absolute bearing
    SHIP_STATION = 21,           // formation station, bearing relative to the force's heading
    SHIP_BOMBARD = 23,
};

// Task-force requests (TaskForce::request), from signals and sub-forces.
enum : u8 {
    REQUEST_SECTOR = 1,             // go to sector (request_sx, request_sy)
    REQUEST_RETIRE = 4,
    REQUEST_JOIN = 5,               // join the force of request_ship
    REQUEST_HEADING = 12,           // steer request_bearing
    REQUEST_INTERCEPT = 19,         // at sector (request_sx, request_sy)
    REQUEST_STATION_ABSOLUTE = 20,  // station on request_ship
    REQUEST_STATION = 21,           // the same, bearing relative to the force's heading
    REQUEST_ATTACK = 22,            // the enemy at (request_sx, request_sy)
    NO_REQUEST = 255,
};

// Speed classes of task_force_course: the force's knots.
enum : int { SPEED_STOP = 0, SPEED_14_KNOTS = 1, SPEED_THREE_QUARTERS = 2, SPEED_FULL = 3 };

// Special tasks (Warship::special_task), done once a round; each is the code
// of the signal that asked for it.
enum : u8 {
    NO_TASK = 0,
    TASK_JOIN = 54,             // join the force named by the request
    TASK_STATION_FORCE = 79,    // form a sub-force keeping station on the flagship
    TASK_RETIRE_FORCE = 80,     // form a sub-force that retires
    TASK_TAKE_FLAG = 98,        // become the force's flagship
};

// Orders and requests of a force's flagship.
void task_force_course(int t, int flagship, int order, int sx, int sy, int speed_class);
// A crippled flagship abandons ship, one under torpedo attack evades, one
// with aircraft to fly turns into the wind; the result is this round's action.
void modify_order(int t, int flagship);
void process_request(int t, int flagship);
// The player is the admiral of his own force: a request to it (but a join)
// becomes the flagship's standing order at once and is then done with. The
// order stands as given: the player turns into the wind, evades and abandons
// ship himself.
void carry_out_player_request(int t, int flagship);
int get_max_tf_speed(int t);
void change_formation(int t, int mode, int direction);
int active_request(int t);
void clear_request(int t);
int retirement_suggested(int t);
int attack_requested(int t);
int at_interception_point(int t);

void init_task_forces();
int subordinate_force(int t);

// This round's manoeuvre plan of one member; index is its place in the list.
void ship_action(int t, int index, int ship);
void check_tf_heading(int t, int ship, int h);
void set_tf_course(int t, int ship, int x, int y, int heading);
void take_up_station(int t, int index, int ship, int x, int y, int heading, int station_order);
void sub_tf_station(int t, int flagship, int x, int y, int heading, int station_order);
void get_station_psn(int ship, int& x, int& y, int& tf_heading, int station_order);
// Clamps the point to the map; 1 when it is sea.
int legalise(int& x, int& y);
int within_vicinity(int x1, int y1, int x2, int y2, int d);
int out_on_own(int ship);
int ok_to_station_from(int ship, int guide);

// The force joins the one led by its request_ship.
void join_tf(int t, int flagship);
// The members after the flagship in ascending role, equal roles in order.
void sort_by_role(int t);
void special_tasks();

int capable_of_decision(int ship);
int capable_of_communication(int ship);
// Neither ship has its wireless mast damaged.
int in_radio_contact(int a, int b);
// Both can communicate, and a sees b or both wireless masts stand.
int in_any_contact(int a, int b);
// Both can communicate, within visual-signal range or in radio contact.
int in_contact(int a, int b);

i32 total_distance_away(int t, int x, int y, int dead_reckon);
void estimate_move(int& x, int& y, int heading, int points);

}  // namespace tarvik
