// Submarine captains, sonar and depth charges.
#pragma once
#include "core/records.h"

namespace tarvik {

// Submarine orders (SubmarineState::orders).
enum : u8 { ATTACK_ANY = 1, CAPITAL_ONLY = 2, CAPITAL_AND_RESCUE = 3 };
// Submarine modes.
enum : u8 { SUB_PATROL = 1, SUB_ATTACK = 2, SUB_DAMAGED = 3 };
// Submarine actions.
enum : u8 {
    SUB_SURFACE = 1,
    SUB_PATROL_SURFACED = 2,
    SUB_PATROL_PERISCOPE = 3,
    SUB_DIVE = 4,
    SUB_DIVE_DEEP = 5,
    SUB_CRASH_DIVE = 6,
    SUB_FIRE = 8,
    SUB_CLOSE = 9,
    SUB_STAY_SURFACED = 10,
    SUB_SEND_REPORTS = 11,
    SUB_TO_LIFERAFT = 15,
    SUB_ABANDON = 16,
    SUB_TO_PERISCOPE = 17
};
// Patrol types (SubmarineState::patrol_type); any other steers for the
// current patrol point.
enum : u8 { PATROL_ROUND_POINT = 1, PATROL_SWEEP = 2 };
// SubmarineState::flags.
enum : u8 { SUB_OUTSIDE_CENTRE = 1, SUB_REPORT_DUE = 4 };

inline constexpr int PERISCOPE_DEPTH = 20;
inline constexpr int MAX_DEPTH = 200;
inline constexpr int DEPTH_STEP = 20;

// Ship types worth a submarine's torpedoes at the start of the battle.
extern const u8 default_capital_status[11];
// The nine squares a searching ship's sonar covers, by search direction.
extern const signed char sonar_table[8][9][2];

void init_submarine(int boat, int sx, int sy);

// Tests on a boat.
int on_surface(int boat);
int submerged(int boat);
int at_periscope_depth(int boat);
int out_of_torpedoes(int boat);
int located_recently(int boat);
int located_an_hour_ago(int boat);
int in_centre_zone(int boat);
int in_combat_zone(int boat);
void recalculate_combat_zone(int boat);
int capital_target(int boat, int ship);
int a_submarine(int ship);
int submerged_sub(int ship);
int changing_depth(int code);
int sub_damaged(int boat);
int sub_badly_damaged(int boat);
int submarine_crippled(int boat);

void set_last_located(int boat);
void clear_last_located(int boat);

// What the boat sees.
int any_aircraft(int boat);
int anything_in_sight(int boat);
int any_liferafts(int boat);
int enemy_ships_present(int boat, int& target, int& count);
int in_firing_position(int boat, int target);

// The captain.
void change_patrol_sector(int boat);
void submarine_decision(int boat);
void sub_on_patrol(int boat, int x, int y, int heading);
void act_on_sub_decision(int boat);

// Reports to COMSUBPAC.
int test_sub_report(int boat);
void set_sub_report(int boat);
void reset_sub_report(int boat);
int sub_report_time();
int good_reason_to_report(int boat, int sx, int sy, int count);
int total_nme_in_report(int report);
void make_sub_reports(int boat);

// Anti-submarine warfare.
int test_for_submerged_sub(int x, int y);
int sonar_scan(int ship, int x, int y, int direction, int& boat, int& px, int& py);
int depth_charge_attack(int ship, int x, int y, int boat);
void sink_submarine(int boat, int attacker);
void sub_search(int t, int ship, int x, int y, int heading);
void calc_sub_position(int ship, int signal);
void set_search_time(int ship, int signal);
void send_sub_sunk_report(int t, int ship);
void send_no_depth_charges(int t, int ship);

}  // namespace tarvik
