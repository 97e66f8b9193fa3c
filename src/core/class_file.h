// The ship class file.
#pragma once
#include "core/records.h"

namespace tarvik {

void read_all_classes();

}  // namespace tarvik
