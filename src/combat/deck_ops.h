// Deck operations: the flight deck, take-off and landing.
#pragma once
#include "core/records.h"

namespace tarvik {

int flight_deck_operational(int ship);
// Planes aboard that are not airborne.
int n_planes_on_deck(int ship);

}  // namespace tarvik
