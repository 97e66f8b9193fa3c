// Task-force course, requests, stations and contact.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_task_forces();
void special_tasks();
int capable_of_decision(int ship);
void ship_action(int t, int index, int ship);

}  // namespace tarvik
