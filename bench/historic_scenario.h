// The historic scenario read from the game folder, as the benchmarks start it.
#pragma once

namespace tarvik {

// Changes to the game folder and reads the land map, the gun, aircraft and
// class files and scenario 1 with its weather, data errors answered silently.
// Both sides are left to the computer, nobody watching. The forces are not
// placed yet, so a benchmark can set the clock first. False when the folder
// cannot be entered (nothing is read then).
bool read_historic_scenario();

}  // namespace tarvik
