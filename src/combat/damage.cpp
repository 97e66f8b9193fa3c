#include "combat/damage.h"

namespace tarvik {

int ship_operational(int ship) { (void)ship; return 1; }  // TODO: not built yet

}  // namespace tarvik
