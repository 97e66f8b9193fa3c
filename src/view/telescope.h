// The telescope close-up.
#pragma once
#include "core/records.h"

namespace tarvik {

// A click on the look view at (mx, my).
void telescope_view(int mx, int my, int presses);

}  // namespace tarvik
