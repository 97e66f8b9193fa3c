#include "command/captain.h"

#include "combat/scoring.h"

namespace tarvik {

void quick_decision(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

int ship_crippled(int ship) { return warship[ship].status == SINKING; }  // TODO: not built yet

int ship_damaged(int ship) { return assess_damage(ship) >= 8; }  // TODO: not built yet

}  // namespace tarvik
