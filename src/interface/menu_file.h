// The menu file.
#pragma once
#include "core/records.h"

namespace tarvik {

void read_menu_file();

}  // namespace tarvik
