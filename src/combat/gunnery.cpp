#include "combat/gunnery.h"

namespace tarvik {

void load_all_guns(int ship, int phase) { (void)ship; (void)phase; }  // TODO: not built yet
void select_targets(int ship) { (void)ship; }  // TODO: not built yet

}  // namespace tarvik
