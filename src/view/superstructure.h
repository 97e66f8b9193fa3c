// The superstructure of a ship in the look view: each hull section's
// five-letter plan code turned into a picture on the section's strip of the
// ship grid (gun mounts trained as the guns point, bridges, funnels, masts,
// houses, cranes and torpedo tubes), with the barrels and the points a hit
// can strike registered for the battle effects.
#pragma once
#include "core/records.h"

namespace tarvik {

// The deck edges of the section being drawn, at its rows r and r + 1: port
// (points 0 and 3) and starboard (points 1 and 2). Casemates on the deck
// edge and signal masts beside it stand on them.
extern i16 deck_port_x0, deck_port_y0, deck_port_x3, deck_port_y3;
extern i16 deck_star_x1, deck_star_y1, deck_star_x2, deck_star_y2;

// Draws the element of plan code `code` (an index into section_name) on
// the section quad (xs, ys), already raised to the deck: points 0 and 1 on
// the section's bow-side row, 1 and 2 on the far side of grid column
// `column` from its own side. turret is the plan's turret number, half_beam
// the hull's half-beam at the row in twentieths of the grid's.
void draw_superstructure(int ship, int cls, int rstep, int cstep, int code, int turret, int freeboard,
                         const int xs[4], const int ys[4], int half_beam, int column);

// Direction dir as seen in the current view: 2 straight away from the viewer.
int get_apparent_facing(int dir);

}  // namespace tarvik
