#include "combat/aa_fire.h"

namespace tarvik {

void conduct_AA_fire(int /*ship*/) {}  // TODO: not built yet

}  // namespace tarvik
