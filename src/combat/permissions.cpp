#include "combat/permissions.h"

namespace tarvik {

i16 transfer_flagship[2] = {NONE, NONE};

void transfer_flags() { }  // TODO: not built yet

int ask_permission(int, int, int, int) { return 1; }  // TODO: not built yet

}  // namespace tarvik
