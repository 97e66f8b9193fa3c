// Submarine captains, sonar and depth charges.
#pragma once

namespace tarvik {

int submerged_sub(int ship);
void init_submarine(int boat, int sx, int sy);
void submarine_decision(int ship);
void act_on_sub_decision(int ship);

}  // namespace tarvik
