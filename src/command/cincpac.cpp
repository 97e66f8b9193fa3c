#include "command/cincpac.h"

namespace tarvik {

void init_radio_blips() { }  // TODO: not built yet
void cincpac_decision() { }  // TODO: not built yet

}  // namespace tarvik
