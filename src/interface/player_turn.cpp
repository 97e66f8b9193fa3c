#include "interface/player_turn.h"

namespace tarvik {

i16 high_bar = NONE, high_x1 = 0, high_x2 = 0;

int human_flagship(int ship) { return (human[0] == ship || human[1] == ship) ? 1 : 0; }
void human_decision(int t, int ship, int max_orders) { (void)t; (void)ship; (void)max_orders; }  // TODO: not built yet

}  // namespace tarvik
