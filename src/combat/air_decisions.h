// Airborne decisions, destinations, patterns and approaches.
#pragma once

namespace tarvik {

// Where the section's airgroup gathers after take-off: square and height.
void get_assembly_position(int s, int& x, int& y, int& h);

}  // namespace tarvik
