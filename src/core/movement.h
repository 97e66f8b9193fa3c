// The round's movement: ship list, movement steps and all firing.
#pragma once
#include "core/records.h"

namespace tarvik {

void reset_operations();
void move_all_forces();

}  // namespace tarvik
