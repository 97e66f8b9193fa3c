#include "combat/rescue.h"

namespace tarvik {

void init_lifeboats() { }  // TODO: not built yet
void all_rescues() { }  // TODO: not built yet
void add_casualties(int, int, i32) {}  // TODO: not built yet
void destroy_carrier_planes(int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
