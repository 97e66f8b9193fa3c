#include "combat/deck_ops.h"

namespace tarvik {

// TODO: not built yet
int flight_deck_operational(int ship) { return warship[ship].deck_damage < 5 ? 1 : 0; }

int n_planes_on_deck(int) { return 0; }  // TODO: not built yet

void reset_landing_request(int ship, int s) { (void)ship; (void)s; }  // TODO: not built yet
void remove_from_take_off_q(int ship, int s) { (void)ship; (void)s; }  // TODO: not built yet
void remove_from_landing_q(int ship, int s) { (void)ship; (void)s; }  // TODO: not built yet

}  // namespace tarvik
