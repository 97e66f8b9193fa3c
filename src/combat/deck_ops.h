// Deck operations: the flight deck, take-off and landing.
#pragma once
#include "core/records.h"

namespace tarvik {

// Arming, fuelling and unloading operations per round, by ship type.
extern const u8 ground_operations[11];
// Moves per round for each working elevator or catapult, by ship type.
extern const u8 elevation_operations[11];

int flight_deck_operational(int ship);
int operational_catapults(int ship);
// Planes aboard that are not airborne.
int n_planes_on_deck(int ship);
int space_on_carrier(int ship);
int time_to_arm(int ship);
int time_to_elevate(int ship);
// The deck light (Warship::deck_light): what the flight deck is open for.
enum DeckLight : u8 { DECK_CLOSED = 0, DECK_TAKE_OFF = 1, DECK_LANDING = 2 };
// Opens the deck for take-off or landing, or closes it.
void set_deck_light(int ship);
// 1 when the section's decision is a move on or below deck.
int ground_move_decision(int s);

// Queue the section; nothing when it has asked already or the queue is full.
void signal_take_off_request(int ship, int s);
void signal_landing_request(int ship, int s);
// Clear the section's request bit and take it out of the queue.
void reset_take_off_request(int ship, int s);
void reset_landing_request(int ship, int s);
// Take the section out of a queue, leaving its request bits alone.
void remove_from_take_off_q(int ship, int s);
void remove_from_landing_q(int ship, int s);
int cleared_for_take_off(int ship, int s);
int cleared_to_land(int ship, int s);
int able_to_take_off(int ship, int s);
int landing_on_carrier(int s);

// Carries out the section's deck decision on its base ship, within the round's limits.
void ground_move(int s);
// A float plane on the water: hoisted in on its ship's square, else taxis toward it.
void float_pick_up(int ship, int s);
// The section is back on deck: off the map, out of the landing queue.
void land_section(int s);
// After an air move: aboard over its carrier, down on the water, or lost.
void check_section_status(int s);
// The Flight Officer's notice of a take-off (landed 0) or landing (1).
void report_the_event(int ship, int s, int landed);

}  // namespace tarvik
