// Air searches and strikes planned by the admiral; the force's air flags.
#pragma once
#include "core/records.h"

namespace tarvik {

int get_air_search_dir(int t);
void allow_carrier_turns(int t);
void set_attack_permission(int t);
int target_in_aircraft_range(int t, int airgroup, int sx, int sy, int tx, int ty);

void disallow_carrier_turns(int t);
int test_carrier_turns(int t);
void clear_attack_permission(int t);
void order_fan_search(int t, int ship, int sx, int sy, int direction, int miles);

// The numbers of sections the force keeps on patrol and anti-ship patrol.
void maintain_cap(int t, int cap, int asp);
void terminate_cap_and_search(int t, int flagship);
void set_maximum_cap(int t);
void set_maximum_asp(int t);
int attack_permission(int t);
int get_cruising_radius(int s);
// How far the section's type can strike and still come home, in miles.
int get_strike_radius(int s);
int target_in_strike_range(int t, int airgroup, int sx, int sy, int tx, int ty);
int get_journey_time(int s, int miles);
int get_fan_search_miles(int t, int& hours);
void directed_search(int t, int flagship, int sx, int sy);
int select_best_target(int& tx, int& ty);
int target_in_range(int t, int sx, int sy, int& tx, int& ty);
int select_target_sector(int t, int airgroup, int sx, int sy, int& tx, int& ty, int& kind, int& heading);
int airgroup_on_deck(int t, int airgroup);
int change_of_target(int t, int airgroup, int tx, int ty);
int time_to_redirect(int t, int airgroup);
void direct_airstrike(int t, int flagship, int airgroup, int sx, int sy, int tx, int ty, int kind, int heading);
void recall_airgroup(int t, int flagship, int airgroup);
void recall_bombers(int t, int flagship);
void recall_evaders(int t, int flagship);

}  // namespace tarvik
