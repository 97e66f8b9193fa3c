// Making and passing sector reports: what a ship, an air section or a
// submarine sees in its sector, radio-source reports, the transmission pass,
// and the passing on of fresh intelligence to the other forces.
#pragma once
#include "core/records.h"

namespace tarvik {

// The type an air section takes a ship for, by true type and a roll 0..9.
extern const u8 ship_recognition[11][10];

void make_general_report(int from_type, int from, int sx, int sy, int to);
void make_source_report(int sx, int sy, int hour, int minute, int to);
void make_initial_reports();
int prepare_sub_report(int boat, int sx, int sy);
void transmit_sector_reports();
void pass_on_intelligence(int t, int flagship);

// Units by report unit type: a ship (0) or an air section (3).
int visible_units(int t1, int u1, int t2, int u2);
int same_nation_units(int t1, int u1, int t2, int u2);
int same_task_force(int t1, int u1, int ship);

void report_own_ship(int r, int ship, int from_type);
void report_nme_ship(int r, int ship, int from_type, int from);
void report_nme_aircraft(int r, int s, int from_type);
void report_own_aircraft(int r, int s, int from_type);

int critical_report(int r);
int just_received(int r);
int within_tf(int t, int ship);
int received_from_own_tf(int r, int t);
void sector_report_note(int ship, int from, int is_ship);

}  // namespace tarvik
