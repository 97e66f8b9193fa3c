// Captains' quick decision for the ships under a flagship, the firepower
// odds of a surface fight, and the damage, torpedo and rescue tests and
// steering helpers the command code shares.
#pragma once
#include <cstdint>

#include "core/records.h"

namespace tarvik {

// Odds of a fight, by guns and by hits.
enum : u8 { ODDS_OVERWHELMING = 0, ODDS_LOSING = 1, ODDS_EVEN = 2, ODDS_WINNING = 3 };
extern const u8 odds_table[4][4];
// Trial offsets from a wanted heading, best first.
extern const std::int8_t variation[8];

int ship_crippled(int ship);
// Eight damage points or more.
int ship_damaged(int ship);
// A spread running at (x, y) was spotted; the nearest one is kept for the
// route planner's evasion.
int under_torpedo_attack(int ship, int x, int y);
int torpedo_attack_ordered(int ship, int enemies);
// Serviceable or loaded barrels of a gun class (0 main, 1 secondary).
int good_guns(int ship, int gun_class);
void evaluate_firepower(int ship, int& enemies, int& gun_odds, int& hit_odds);
int overwhelming_surface_threat(int ship, int enemies, int gun_odds, int hit_odds);
int winning_battle(int gun_odds, int hit_odds);
int even_battle(int gun_odds, int hit_odds);
int losing_battle(int gun_odds, int hit_odds);
int need_to_launch_recover(int t, int ship);
int range_to_liferaft(int ship, int raft);
int rescue_viable(int t, int ship);
// The force's flagship is on the map.
int commander_ok(int t);
int fighting_order(int order);
// Sets the ship's action for the round.
void quick_decision(int t, int ship);
// Plans the ship along the first clear heading near the wanted one; m1 and
// m2 are the route planner's limit_to_tf and slow.
void compass_course(int t, int ship, int x, int y, int heading, int wanted, int m1, int m2);
void launch_and_recover(int t, int ship, int x, int y, int heading);

}  // namespace tarvik
