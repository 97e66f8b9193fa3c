// The plane-level map: a 2-bit level for every 8 x 8 pixel cell of the look
// view from y 80 up, which clouds and smoke raise so that aircraft behind them
// are hidden. Level 0 is clear sky.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int PLANE_MAP_BYTES = 1000;
extern u8 animation_plane[PLANE_MAP_BYTES];
extern const u8 remove_mask[4];
extern const u8 set_mask[4];
extern const u8 shift_mask[4];

void init_animation_planes();
// Points outside the 640 x 400 pixels the map covers are not written, and
// read as level 0.
void set_plane_level(int x, int y, int level);
int get_plane_level(int x, int y);

}  // namespace tarvik
