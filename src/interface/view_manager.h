// Caption band and view manager.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_tops();

}  // namespace tarvik
