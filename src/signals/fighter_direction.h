// Fighter direction: every flagship keeps its CAP and ASP patrols at
// strength, vectors them to threat warnings, relieves and lands them.
#pragma once
#include "core/records.h"

namespace tarvik {

// Working lists, rebuilt at every call: the warnings to cover, and the
// patrols up (section, sector x, sector y; section 255 once vectored).
extern i16 pot_x[10], pot_y[10];
extern i16 n_pot;
extern u8 cap_sector[24][3];
extern i16 n_cap_up;

// Once a movement step for a flagship: g 0 the CAP, 1 the ASP.
void fighter_direction(int t, int flagship, int g);
// Threat warnings: sectors for the CAP (at most 6) and the ASP (at most 4).
void add_aircraft_warning(int t, int sx, int sy);
void add_warship_warning(int t, int sx, int sy);
// Strikes off the first warning of that sector; nothing when there is none.
void del_aircraft_warning(int t, int sx, int sy);
void del_warship_warning(int t, int sx, int sy);

// Orders from the flagship straight to a section, when it is in contact:
// a vector to a sector, the patrol order 24 + g, the landing order 26 + g.
void signal_vector(int ship, int s, int sx, int sy);
void signal_cap_patrol(int ship, int s, int g);
void signal_cap_land(int ship, int s, int g);

// The steps of fighter direction.
void fill_pot(int t, int g);
void check_status_all_caps(int t, int g, int& relief);
// Warnings left uncovered.
int assign_vectors(int t, int ship, int g);
// Patrols left without a warning; those still on a vector go back to station.
int unassigned_cap(int ship, int g);
// 1 when a section was found to send up.
int signal_next_cap_to_take_off(int t, int ship, int g);
// The patrol up longest; 255 when none.
int longest_serving_cap(int t, int g);
void recall_cap(int t, int ship, int g);
void make_cap_request(int t, int g, int n);

}  // namespace tarvik
