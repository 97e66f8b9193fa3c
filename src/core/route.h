// The route planner: turns a ship order into the manoeuvre plan of the coming
// round by searching every affordable sequence of up to seven manoeuvres.
#pragma once
#include "core/records.h"

namespace tarvik {

// Enemy point of the last search; the captains set it for the evade order.
extern int c_enemy_x, c_enemy_y, c_enemy_dir;
// Destination of the last search.
extern int c_dest_x, c_dest_y;

inline constexpr int WINDOW_REACH = 16;
inline constexpr int WINDOW_SIZE = 2 * WINDOW_REACH + 1;
inline constexpr u16 NOT_REACHED = 9999;
inline constexpr int SEARCH_DEPTH = 8;

// Fewest points with which the search reached a square and heading, centred
// on the start square.
extern u16 sq_mincost[WINDOW_SIZE][WINDOW_SIZE][8];

// Score bonus of a torpedo attack by the points between heading and enemy bearing.
extern const i16 torp_attack_value[5];

void best_action(int t, int ship, int x, int y, int heading, int order, int dest_x,
                 int dest_y, int dest_heading, int limit_to_tf, int slow);
void find_all_moves(int x, int y, int heading, int depth, int spent);
i32 evaluate_step(int x, int y, int heading, int depth);
void get_enemy_position(int t, int ship, int x, int y);
int main_guns_facing_target(int ship, int x, int y, int heading, int ex, int ey);
int ok_steam_move(int x, int y, int heading, int depth, int& cost, int code);
int an_ok_manoeuvre(int code);
void init_sq_mincosts(int x, int y, int heading);
int get_mincost(int x, int y, int heading);
void set_mincost(int x, int y, int heading, int value);
int diagonal_move(int x1, int y1, int x2, int y2);

}  // namespace tarvik
