// The saved game.
#pragma once
#include "core/records.h"

namespace tarvik {

void save_game();
int rest_game();

}  // namespace tarvik
