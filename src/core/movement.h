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
// Steps the nation's cursor on to that nation's next entry in a list of count
// units in turn order and gives it in unit; 0 once the list is passed.
template <class Entry, class Cursor, class NationOf>
int next_of_nation(const Entry* list, int count, Cursor& cursor, int nation, NationOf nation_of, int& unit) {
    if (cursor < count) ++cursor;
    while (cursor < count && nation_of(list[cursor]) != nation) ++cursor;
    if (cursor >= count) return 0;
    unit = list[cursor];
    return 1;
}

int get_next_ship(int& ship, int* cursors, int nation);
int get_alternate_ships(int& ship, int* cursors);
int load_time(int step);

}  // namespace tarvik
