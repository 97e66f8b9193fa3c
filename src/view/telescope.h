// The telescope close-up: a click on a ship in the look view shows it from
// close by inside a round frame, with the lookout's words on what is there.
#pragma once
#include "core/records.h"

namespace tarvik {

// A click on the look view at (mx, my), pressed this many times.
void telescope_view(int mx, int my, int presses);
// The close-up from map square (x, y) toward the present look direction.
void tele_look(int x, int y);

// Frame geometry: the round lens and the rim around it.
inline constexpr int TELE_CENTRE_X = 320, TELE_CENTRE_Y = 282;
inline constexpr int TELE_INNER = 166, TELE_OUTER = 182;
inline constexpr int TELE_RANGE = 8;

}  // namespace tarvik
