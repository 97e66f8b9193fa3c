// Air sightings, air combat, attack runs and air reports.
#pragma once

namespace tarvik {

void send_air_loss_reports();
int section_visible_from_sea(int ship, int s);
int visible_air_to_air(int a, int b);
int ship_visible_from_air(int ship, int s);
void update_air_air_sightings(int s);
void update_air_sea_sightings(int s);
// Worth of the ship as a target from the air.
int ship_value(int ship);
int section_range(int s1, int s2);
// The section's dogfight opponent, stored in its leader field.
void select_air_opponent(int s);
// After each air move: a dogfight when the opponent shares the square.
void air_combat(int s, int round);
// At the pass square of an attack run: bombs, torpedoes or strafing.
void test_attack_ship(int s);

}  // namespace tarvik
