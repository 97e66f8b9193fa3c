// Placement of task forces and submarines at the start of a battle and on
// arrival, and the formation stations their ships keep.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int N_SCREEN_STATIONS = 11;
// Screen stations by screen place - 1: distance, relative bearing, and the
// anchor slot that guides the station.
extern const u8 screen_dist[N_SCREEN_STATIONS];
extern const u8 screen_dir[N_SCREEN_STATIONS];
extern const u8 screen_ship[N_SCREEN_STATIONS];

// Formations (TaskForce::formation, the mode of get_formation_psn).
enum : u8 { FORMATION_CRUISING = 0, FORMATION_LINE_OF_BEARING = 1 };
// Formation lines (get_role_position).
inline constexpr int MAIN_LINE = 20;
inline constexpr int HEAVY_LINE = 21;
inline constexpr int ATTACHED_LINE = 22;
inline constexpr int SCREEN_LINE = 23;
inline constexpr int NO_LINE = 24;  // submarines, air bases, shore batteries

// The map centre, which placed ships face: the island's sector.
inline constexpr int MAP_CENTRE = 1060;

void place_forces();
void new_arrivals();
int place_task_force(int t);  // 1 when a sector was found
void place_warship(int t, int k, int pass);
void place_submarine(int boat, int from_file);
int sector_taken(int sx, int sy);
int get_role_from_tf(int t, int k);
int get_line_psn(int t, int ship);
int get_role_position(int t, int role);
int ship_in_front(int t, int k, int role, int n);
int get_formation_psn(int t, int k, int ship, int mode, int& guide, int& distance, int& bearing);

}  // namespace tarvik
