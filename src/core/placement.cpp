#include "core/placement.h"

namespace tarvik {

void place_forces() { }  // TODO: not built yet
void new_arrivals() { }  // TODO: not built yet

}  // namespace tarvik
