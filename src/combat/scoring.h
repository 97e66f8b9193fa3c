// Scoring and the end of the battle.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 tot_points[2];  // by nation
// Points for a sunk ship by type; carriers count their aircraft instead.
extern const u8 sunk_points[11];

int get_sunk_points(int ship);
// Damage points: 8 or more counts as damaged.
int assess_damage(int ship);
// Settles the last losses and shows the score panels; it changes the
// world for good, so it runs once.
void show_points(int reader);
void assess_result();
int get_closest_nme_tf(int nation, int sx, int sy);
int ok_to_end();

}  // namespace tarvik
