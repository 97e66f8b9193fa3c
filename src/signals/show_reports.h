// Reports shown to the player.
#pragma once
#include "core/records.h"

namespace tarvik {

// A new message whose first sentence is the ship's name.
void start_report(int ship);

}  // namespace tarvik
