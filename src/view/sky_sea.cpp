#include "view/sky_sea.h"

namespace tarvik {

void draw_sky(int, int, int, int) {}  // TODO: not built yet
void draw_sea(int, int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
