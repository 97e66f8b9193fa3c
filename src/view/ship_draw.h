// Warships in the look view.
#pragma once
#include "core/records.h"
#include "view/look_view.h"

namespace tarvik {

// Draws the warships standing on map square (sx, sy) in view row n; corners
// as calc_sq_cords gives them for a sea square.
void draw_warships(int sx, int sy, int n, const ViewPoint corners[4]);

}  // namespace tarvik
