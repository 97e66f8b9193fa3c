#include "view/ship_draw.h"

namespace tarvik {

void draw_warships(int, int, int, const ViewPoint*) {}  // TODO: not built yet

}  // namespace tarvik
