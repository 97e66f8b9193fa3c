// Bridge Plot and Radar Plot.
#pragma once
#include "core/records.h"

namespace tarvik {

void create_sighting_lists(int ship);
void draw_chart(int ship, int radar);

}  // namespace tarvik
