// Air sightings, air combat, attack runs and air reports.
#pragma once

namespace tarvik {

// Planes at risk in a lost dogfight, by a d6 and the winning margin 1..7.
extern const unsigned char air_damage_table[6][7];

// Who sees whom: between sections, a ship from the air, a section from a
// ship by eye or by radar.
int visible_air_to_air(int a, int b);
int ship_visible_from_air(int ship, int s);
int section_visible_from_sea(int ship, int s);
int section_visible_on_radar(int ship, int s);
// Squares between two sections, a square for every 2000 feet of height.
int section_range(int s1, int s2);

// What the section sees in the air (strengths, nearest enemies) and at sea
// (the enemy ships it holds).
void update_air_air_sightings(int s);
void update_air_sea_sightings(int s);
// Worth of the ship as a target from the air.
int ship_value(int ship);
// The held slot a newcomer worth more would take; 255 when none.
int priority_ship(int ship, int s);

// The enemy section a dogfighting section goes for, kept in its leader field.
void select_air_opponent(int s);
// After an air move in the first move round: a dogfight with the opponent
// when both are on one square at nearly one height.
void air_combat(int s, int round);
void sections_dogfight(int a, int b);
// The loser's planes shot down for a winning margin.
int aircraft_hit(int s, int margin);
// At the pass square of an attack run: bombs, torpedoes or guns.
void test_attack_ship(int s);

// kind 0 anti-aircraft fire, 1 air combat; other is the enemy section, or s
// itself for the section's own losses.
void send_air_action_report(int s, int count, int other, int kind);
void send_air_loss_reports();

}  // namespace tarvik
