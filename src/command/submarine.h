// Submarine captains, sonar and depth charges.
#pragma once

namespace tarvik {

int a_submarine(int ship);
int submerged_sub(int ship);
int changing_depth(int code);
void init_submarine(int boat, int sx, int sy);
void submarine_decision(int ship);
void act_on_sub_decision(int ship);

void calc_sub_position(int ship, int signal);
void set_search_time(int ship, int signal);

}  // namespace tarvik
