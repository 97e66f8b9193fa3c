// Land in the look view: what stands on a square whose land code is not sea.
#pragma once
#include "core/records.h"
#include "view/look_view.h"

namespace tarvik {

// Draws what stands on a square of land code `code` in view row n; the
// corners are its screen points in map order south-west, north-west,
// north-east, south-east, whatever the direction of view.
void draw_terrain_square(int sx, int sy, int code, const ViewPoint corners[4], int n, int dir, int half);

}  // namespace tarvik
