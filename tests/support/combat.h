// Combat fixtures: the small world in broad daylight with clear weather, no
// rafts, spreads or sections, and helpers to read what the player is shown.
#pragma once
#include <string>

#include "core/records.h"

namespace tarvik::test {

// reset_world() and the rest: day at noon, visibility 25 miles, calm, the
// two admirals and navies named, the virtual clock, nobody human.
void reset_combat_world();
// The lighting of the clock's hour: 0 night, 1 twilight, 2 day.
void set_daylight(int phase);
// Keys for the next questions and panels.
void press(const std::string& keys);
// Runs f headless and gives back what it echoed.
template <class F>
std::string shown(F f);
void begin_capture();
std::string end_capture();

template <class F>
std::string shown(F f) {
    begin_capture();
    f();
    return end_capture();
}

// Echoed text as one line with single blanks, so a sentence that wraps can
// be looked for whole.
std::string joined(const std::string& out);

}  // namespace tarvik::test
