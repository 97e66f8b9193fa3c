// A ship's manoeuvre plan, what each manoeuvre costs, how fast the ship may
// go, how one manoeuvre is carried out on the map, station keeping and the
// three-square wake.
#pragma once
#include "core/records.h"

namespace tarvik {

// Manoeuvre codes, one per movement step in Warship::plan.
enum : u8 {
    AHEAD = 11,         // one square ahead
    PORT_ONE = 21,      // one point to port, then ahead
    PORT_TWO = 22,      // two points to port, then ahead
    STARBOARD_ONE = 31, // one point to starboard, then ahead
    STARBOARD_TWO = 32, // two points to starboard, then ahead
    KEEP_STATION = 14,  // the move is chosen when the step comes
    DIVE = 50,          // 20 feet down (submarines)
    RISE = 51,          // 20 feet up (submarines)
};

inline constexpr int STATION_COST = 3;

// Bearing category of a point by heading and absolute bearing.
extern const u8 steaming_table[8][8];
// Manoeuvres station keeping tries, per bearing category, first to last.
extern const u8 steam_to[6][5];
// Points between two directions, by their difference modulo 8.
extern const u8 sail_direction[8];

int get_cost_of_move(int heading, int code);

int get_max_knots(int ship);
int get_max_deceleration(int ship);
int get_min_speed(int ship);
int get_top_speed(int ship, int floor);

int capable_of_next_move(int ship, int step, int& cost);
int move_ship_one(int ship, int step, int& blocked, int& blocker, int cost);
void make_the_move(int ship, int x, int y, int heading, int cost);

void move_effect(int x, int y, int heading, int code, int& nx, int& ny, int& nheading,
                 int ship);
void simple_effect(int x, int y, int heading, int code, int& nx, int& ny, int& nheading);
void move_towards(int x, int y, int heading, int sx, int sy, int sheading, int& nx,
                  int& ny, int& nheading, int ship);
int hold_back(int x, int y, int heading, int sx, int sy, int sheading);

int get_agility(int ship);
int course_difference(int a, int b);
int op_dir(int d);

void set_wake_out(int ship, int k, int heading);
int get_wake_out(int ship, int k);
void set_wake_in(int ship, int k, int side);
int get_wake_in(int ship, int k);
void move_wake(int ship, int new_heading);
void init_wake(int ship);

int a_turn(int n);
int get_course(int x, int y, int heading);
int sensible_facing(int x, int y, int heading, int turn);

}  // namespace tarvik
