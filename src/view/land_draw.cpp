#include "view/land_draw.h"

namespace tarvik {

void draw_terrain_square(int, int, int, const ViewPoint*, int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
