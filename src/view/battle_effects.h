// Gunfire, splashes and hits drawn in the look view.
#pragma once
#include "core/records.h"

namespace tarvik {

void fire_broadside(int ship, int gun_class, int count, const i16* mounts, int target, int tx,
                    int ty);
void draw_sploshes(int target, int shots, int weight, int hits, int roll, int chance);
void show_hit(int ship, int code, int turret, int weight, int kind);

}  // namespace tarvik
