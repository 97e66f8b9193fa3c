// Task-force membership: joining and leaving a force's list, and splitting
// a new force off with some of its ships.
#pragma once
#include "core/records.h"

namespace tarvik {

// Takes the ship out of the force's list; its place there (0 the flagship),
// or 255 when it was not in it. The ship keeps its task_force. With
// with_sections 1 its air sections also leave the force's airgroups.
int take_ship_from_tf(int t, int ship, int with_sections);
// Appends the ship and gives it a role fitting the force.
void add_ship_to_tf(int t, int ship);
// count is the list length after the ship was appended.
void role_check(int t, int ship, int count);
// A new force led by ship, with the units of its special-task list, split
// off the parent: kind REQUEST_STATION keeps station astern of the parent's
// flagship, REQUEST_RETIRE retires.
void form_sub_task_force(int parent, int ship, int kind);

}  // namespace tarvik
