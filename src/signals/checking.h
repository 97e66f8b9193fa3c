// Checking the player's signal at Send: player commands are carried out,
// an order is checked for sense and marked for sending.
#pragma once
#include "core/records.h"

namespace tarvik {

// Speed divisor of the aircraft animation, 1..10.
extern i16 animation_level;

// Signal errors: why an order was not sent (0: none).
enum SignalError : int {
    ERR_NONE = 0,
    ERR_INCOMPLETE = 3,
    ERR_ONE_OF_THEIRS = 4,
    ERR_ONE_OF_OURS = 5,
    ERR_SHIP_NAMES = 9,
    ERR_MUST_JOIN = 10,
    ERR_A_LEADER = 11,
    ERR_POSITION_UNKNOWN = 12,
    ERR_SHIP_LOST = 13,
    ERR_TOO_DANGEROUS = 14,
    ERR_SHIP_DISABLED = 15,
    ERR_BOATS_WRECKED = 16,
    ERR_SHORE_BATTERY = 17,
    ERR_TOO_MANY_FORCES = 18,
    ERR_NO_ENEMY = 20,
    ERR_TOO_DARK = 21,
    ERR_NOT_SURFACE = 22,
    ERR_NO_DEPTH_CHARGES = 23,
    ERR_WRONG_CARRIER = 24,
    ERR_AIRGROUP_EMPTY = 25,
};

// Carries out a player command, or checks signal s and marks it for
// sending; returns the signal error, 0 when none.
int check_human_signal(int s);
// Shows a signal error in the note bar until a key is pressed.
void show_error(int error);
// The text of a signal error (the fallback for unknown ones).
const char* error_text(int error);

int check_unit_sense(int s);
int any_battle_order(int code);
int any_flight_order(int code, int air_order);
// Asks whether to quit, saying whether the battle will be scored.
void quit_game();
// Asks whether to save at the end of this round.
void check_save();

}  // namespace tarvik
