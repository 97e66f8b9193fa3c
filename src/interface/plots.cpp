#include "interface/plots.h"

namespace tarvik {

void create_sighting_lists(int ship) { (void)ship; }  // TODO: not built yet
void draw_chart(int ship, int radar) { (void)ship; (void)radar; }  // TODO: not built yet

}  // namespace tarvik
