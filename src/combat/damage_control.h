// Damage control and repairs.
#pragma once
#include "core/records.h"

namespace tarvik {

void damage_control();

}  // namespace tarvik
