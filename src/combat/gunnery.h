// Gunnery.
#pragma once
#include "core/records.h"

namespace tarvik {

void load_all_guns(int ship, int phase);
void select_targets(int ship);

}  // namespace tarvik
