// Airborne decisions, destinations, patterns and approaches.
#pragma once
#include "core/records.h"

namespace tarvik {

// Sector offsets (dx, dy) of the 7 x 7 block round a sector, without its centre,
// row by row from dy = +3 down and each row from dx = -3 up.
extern const signed char search_pattern[48][2];
// Five search legs for each direction West..Southwest and, in row 8, round the point option.
extern const u8 sector_pattern[9][5];

// Turns the section's decision into its goals: a destination and, for attack
// runs and landing approaches, a pass square to reach first.
void airborne_decision(int s);
// The sector of a search leg round (sx, sy); (sx, sy) itself for a leg off the map.
void get_search_sector(int row, int leg, int sx, int sy, int& ox, int& oy);
// Where the section's airgroup gathers after take-off: square and height.
void get_assembly_position(int s, int& x, int& y, int& h);
// Downwind of the base ship, stacked by the place in its landing queue.
void get_landing_position(int s, int& x, int& y, int& h);
// One square astern of a ship turned into the wind, at the approach height.
void get_landing_line(int s, int& x, int& y, int& h);
// The square of the n-th follower in the leader's formation.
void get_air_formation(int s, int leader, int n, int& x, int& y);
// Where a torpedo run on the ship's port (side 0) or starboard (1) side is released.
void get_torpedo_strike(int ship, int side, int& x, int& y, int& heading);
// The next patrol station k sectors from the point option: its centre and height.
void circle_base_carrier(int s, int k, int& x, int& y, int& h);
// Moves (x, y) k squares in direction d when that stays on the map.
void fly_ahead(int k, int& x, int& y, int d);
// Decisions flown at top speed.
int fighting_decision(int s);
int get_search_height(int s);
int get_bombing_height(int s);

}  // namespace tarvik
