// Carrying out a delivered signal at its addressee.
#pragma once
#include "core/records.h"

namespace tarvik {

// Carries out signal s at the receiver; the slot's state is the caller's.
void interpret_signal(int receiver, int sender, int s);

// Airgroup orders passed from a flagship down to the ships carrying the planes.
void order_ws_planes_in_ag(int t, int ship, int s);
void disarm_ws_planes(int t, int ship, int s);
void order_ships_in_ag(int t, int from, int s, int code);
void disarm_tf_planes(int t, int from);
void copy_ag_signal(int src, int dst, int code);

// A station of the ship's own on its guide, or its place in the formation.
void set_own_station(int ship);
void set_tf_station(int ship);

void set_report_requested(int t);
void clear_report_requested(int t);
int test_report_requested(int t);
void set_return_aircraft(int t);
void clear_return_aircraft(int t);

// 1 for an air order to one section.
int order_to_a_section(int s);

}  // namespace tarvik
