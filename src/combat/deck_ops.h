// Deck operations: the flight deck, take-off and landing.
#pragma once
#include "core/records.h"

namespace tarvik {

int flight_deck_operational(int ship);
// Planes aboard that are not airborne.
int n_planes_on_deck(int ship);
// Clears the section's landing request bit and takes it out of the queue.
void reset_landing_request(int ship, int s);
// Take the section out of a queue, leaving its request bits alone.
void remove_from_take_off_q(int ship, int s);
void remove_from_landing_q(int ship, int s);

}  // namespace tarvik
