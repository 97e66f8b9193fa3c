// Gunfire, splashes and hits drawn in the look view.
#pragma once
#include "core/records.h"

namespace tarvik {

void fire_broadside(int ship, int gun_class, int count, const i16* mounts, int target, int tx,
                    int ty);
void draw_sploshes(int target, int shots, int weight, int hits, int roll, int chance);
void show_hit(int ship, int code, int turret, int weight, int kind);
// A section leaving or reaching its ship's deck, drawn in the look view.
void draw_take_off(int ship, int s);
void draw_landing(int ship, int s);
// The picture under the first n planes put back after a landing was shown.
void clear_landed_planes(int n);
// An air section's attack run on its target ship.
void draw_attack(int s);

}  // namespace tarvik
