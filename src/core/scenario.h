// The scenario file and the warships' initial state.
#pragma once
#include "core/records.h"

namespace tarvik {

extern const char directions[8][10];
void read_warships();
void init_warship_records();

}  // namespace tarvik
