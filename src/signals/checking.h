// Checking the player's signal at Send: player commands are carried out,
// an order is checked for sense and marked for sending.
#pragma once
#include "core/records.h"

namespace tarvik {

// Speed divisor of the aircraft animation, 1..10.
extern i16 animation_level;

// The signal errors the checks raise (0: none).
inline constexpr int ERR_INCOMPLETE = 3;
inline constexpr int ERR_SHIP_NAMES = 9;
inline constexpr int ERR_POSITION_UNKNOWN = 12;
inline constexpr int ERR_NO_ENEMY = 20;
inline constexpr int ERR_TOO_DARK = 21;
inline constexpr int ERR_NOT_SURFACE = 22;
inline constexpr int ERR_NO_DEPTH_CHARGES = 23;
inline constexpr int ERR_WRONG_CARRIER = 24;
inline constexpr int ERR_AIRGROUP_EMPTY = 25;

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
