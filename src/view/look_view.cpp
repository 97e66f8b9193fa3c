#include "view/look_view.h"

namespace tarvik {

void init_perspective() { }  // TODO: not built yet
void take_a_look(int x, int y, int dir, int reset_planes) { (void)x; (void)y; (void)dir; (void)reset_planes; }  // TODO: not built yet
void look_again(int, int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
