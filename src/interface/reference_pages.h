// Run-time menus and reference pages.
#pragma once
#include "core/records.h"

namespace tarvik {

void build_fixed_menus();

}  // namespace tarvik
