// Reorganisation and flagship changes.
#pragma once
#include "core/records.h"

namespace tarvik {

void test_change_flagship(int t);
// The nation that holds the island: that of the island's force.
int Tarvik_nation();
// The undamaged destroyers on the map after the flagship, in list order.
int get_ok_destroyers(int t, u8* list);

}  // namespace tarvik
