#include "command/comsubpac.h"

namespace tarvik {

void init_comsubpac() { }  // TODO: not built yet
void comsubpac_decision(int nation) { (void)nation; }  // TODO: not built yet

}  // namespace tarvik
