// The task-force admiral's decision: a phase machine run once a round for
// every force whose flagship the computer commands.
#pragma once
#include "core/records.h"

namespace tarvik {

// Task-force phases (TaskForce::phase and resume_phase).
enum : u8 {
    PHASE_INVASION = 1, PHASE_BATTLE_FORCE = 2, PHASE_SEARCH = 3, PHASE_TARGET_LOCATED = 4,
    PHASE_STRIKE = 5, PHASE_SURFACE_BATTLE = 6, PHASE_AIR_RAID = 7, PHASE_WITHDRAW = 8,
    PHASE_REORGANISE = 9
};

void task_force_decision(int t, int flagship);

// The first phase of a force whose flagship stands in sector (sx, sy); also
// lays its patrol area.
int get_first_tf_phaze(int t, int sx, int sy);
// A free task force (no ships), or 255 when every one is in use.
int get_new_tf();

int in_patrol_area(int t, int sx, int sy);

}  // namespace tarvik
