#include "combat/torpedoes.h"

namespace tarvik {

void init_torpedo_slots() { }  // TODO: not built yet

}  // namespace tarvik
