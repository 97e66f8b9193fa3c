// Gunnery: ranges, firing arcs, loading and firing, targets.
#pragma once
#include "core/records.h"

namespace tarvik {

int get_max_range(int ship, int gun_class);
int within_firing_arc(int ship, int heading, int gun_class, int turret, int bearing,
                      int& relative);
void aim_to_fire(int ship);
void load_all_guns(int ship, int phase);
void select_targets(int ship);
void select_tt_target(int ship);

}  // namespace tarvik
