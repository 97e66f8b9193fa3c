// Reports shown to the player: the communications officer's announcement
// of a report received, then the sender's own words.
#pragma once
#include "core/records.h"

namespace tarvik {

// A report signal s from the sender, shown to the reader when it can read.
void display_report(int reader, int sender, int s);
// A new message whose first sentence is the ship's name.
void start_report(int ship);
// The navigator's panel on where the sender is and how it steams.
void report_position(int reader, int sender);
// The distance and direction from ship a to ship b, then "of" and a's name.
void p_position(int a, int b);
void report_ship_bearing(int ship, int range, int bearing, int heading, int knots);
void report_a_sighting(int reader, int sender, int s);
void report_all_sightings(int reader, int sender);
void report_one_sunk(int reader, int sender, int s);
void report_no_charges(int reader, int sender);
void report_sub_sunk(int reader, int sender, int s);
void receive_air_action(int reader, int sender, int s);
void receive_Cincpac_message(int reader, int s);

}  // namespace tarvik
