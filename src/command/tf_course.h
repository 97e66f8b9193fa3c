// Task-force course, requests, stations and contact.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_task_forces();
void special_tasks();
int capable_of_decision(int ship);
int capable_of_communication(int ship);
// Both can communicate, and a sees b or both wireless masts stand.
int in_any_contact(int a, int b);
void ship_action(int t, int index, int ship);
void get_station_psn(int ship, int& x, int& y, int& tf_heading, int station_order);
i32 total_distance_away(int t, int x, int y, int dead_reckon);

int out_on_own(int ship);
// The members after the flagship in ascending role, equal roles in order.
void sort_by_role(int t);

// Neither ship has its wireless mast damaged.
int in_radio_contact(int a, int b);
// Both can communicate, within visual-signal range or in radio contact.
int in_contact(int a, int b);

}  // namespace tarvik
