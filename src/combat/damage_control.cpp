#include "combat/damage_control.h"

namespace tarvik {

void damage_control() { }  // TODO: not built yet

}  // namespace tarvik
