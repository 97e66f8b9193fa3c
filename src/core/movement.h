// The round's movement: opening the round's bookkeeping, the sailing order,
// and the ten movement steps with the two nations alternating.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MOVEMENT_STEPS = 10;

// Warships on the map this round, in sailing order once sorted.
extern u8 ship_list[MAX_WARSHIPS];
extern i16 active_warships;

void reset_operations();
void move_all_forces();
void sort_by_sailing_order();
int get_next_ship(int& ship, int* cursors, int nation);
int get_alternate_ships(int& ship, int* cursors);
int load_time(int step);

}  // namespace tarvik
