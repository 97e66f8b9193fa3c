// The land map: terrain per map square, land bits per sector.
#pragma once

namespace tarvik {

int land_sector(int sx, int sy);
int get_terrain(int x, int y);
void init_land();
void init_sea();

}  // namespace tarvik
