// Reports shown to the player.
#pragma once
#include "core/records.h"

namespace tarvik {

// A new message whose first sentence is the ship's name.
void start_report(int ship);
// The navigator's panel on where the sender is and how it steams.
void report_position(int reader, int sender);

}  // namespace tarvik
