// Submarine captains, sonar and depth charges.
#pragma once

namespace tarvik {

int submerged_sub(int ship);
void init_submarine(int boat, int sx, int sy);

}  // namespace tarvik
