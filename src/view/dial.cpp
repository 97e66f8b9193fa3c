#include "view/dial.h"

namespace tarvik {

void sky_compass() {}  // TODO: not built yet
void draw_clock() {}   // TODO: not built yet

}  // namespace tarvik
