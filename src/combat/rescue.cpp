#include "combat/rescue.h"

namespace tarvik {

void init_lifeboats() { }  // TODO: not built yet
void all_rescues() { }  // TODO: not built yet

}  // namespace tarvik
