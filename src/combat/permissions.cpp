#include "combat/permissions.h"

namespace tarvik {

i16 transfer_flagship[2] = {NONE, NONE};

void transfer_flags() { }  // TODO: not built yet

}  // namespace tarvik
