// The signal table.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_signals();

}  // namespace tarvik
