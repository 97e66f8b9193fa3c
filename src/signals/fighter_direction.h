// Fighter direction: CAP and ASP patrols.
#pragma once

namespace tarvik {

void fighter_direction(int t, int flagship, int g);
// Threat warnings: sectors for the CAP (at most 6) and the ASP (at most 4).
void add_aircraft_warning(int t, int sx, int sy);
void add_warship_warning(int t, int sx, int sy);
void del_aircraft_warning(int t, int sx, int sy);
void del_warship_warning(int t, int sx, int sy);

}  // namespace tarvik
