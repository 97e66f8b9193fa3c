// The land map ("HAWAII.DAT"): a terrain code per map square of each land
// block, a bit per sector that holds land; and the empty row chains.
#pragma once
#include "core/lexer.h"
#include "core/records.h"

namespace tarvik {

// Mask of sector column sx mod 8 in its byte of land_bits.
extern const u8 link_bit[8];

void init_land();
void read_land(DataFile& fp);  // the reading part of init_land
void set_land_sector(int sx, int sy);
int land_sector(int sx, int sy);
// The block of a sector, 255 when none; the blocks are kept in ascending
// sector x, so the search stops at the first block east of the sector.
int find_land_block(int sx, int sy);
// Terrain of a map square; 0 is sea.
int get_terrain(int x, int y);
void init_sea();

}  // namespace tarvik
