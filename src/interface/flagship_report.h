// The flagship's report at the start of a turn and with the Bridge Plot:
// time, heading and speed, fleet speed, air operations and the most pressing
// warning, with an alarm at the start of the turn.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int KLAXON1 = 15;
inline constexpr int KLAXON2 = 16;

// alarm 1 also sounds the warning's alarm.
void report_flagship_details(int ship, int alarm);

}  // namespace tarvik
