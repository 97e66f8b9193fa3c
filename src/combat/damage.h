// The damage model.
#pragma once
#include "core/records.h"

namespace tarvik {

int ship_operational(int ship);

}  // namespace tarvik
