// Placing a human side's task forces: the player clicks a free sea sector
// inside the force's entry box on the Tactical Map.
#pragma once
#include "core/records.h"

namespace tarvik {

// Runs the dialogue until a sector is accepted; the force's sector is set.
void place_human_force(int t, int ship);
// Drawn a second time, the outline is gone.
void draw_entry_box(int t);
// 1 when (tactical_sx, tactical_sy) lies in the force's entry box.
int in_entry_box(int t);
// Follows the pointer over the map until a press.
void read_plot_click();
// 1 when the box holds a sector the player may choose: sea, and no other
// force there. Without one the dialogue could never end.
int free_sea_in_box(int t);

}  // namespace tarvik
