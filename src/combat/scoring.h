// Scoring and the end of the battle.
#pragma once
#include "core/records.h"

namespace tarvik {

void assess_result();

}  // namespace tarvik
