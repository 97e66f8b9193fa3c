// The look view.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_perspective();
void take_a_look(int x, int y, int dir, int reset_planes);
void look_again(int ship, int x, int y, int dir);

}  // namespace tarvik
