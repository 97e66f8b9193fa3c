#include "interface/player_turn.h"

namespace tarvik {

int human_flagship(int ship) { return (human[0] == ship || human[1] == ship) ? 1 : 0; }  // TODO: not built yet
void human_decision(int t, int ship, int max_orders) { (void)t; (void)ship; (void)max_orders; }  // TODO: not built yet

}  // namespace tarvik
