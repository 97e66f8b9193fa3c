// Fighter direction: CAP and ASP patrols.
#pragma once

namespace tarvik {

void fighter_direction(int t, int flagship, int g);

}  // namespace tarvik
