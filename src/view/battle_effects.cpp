#include "view/battle_effects.h"

namespace tarvik {

void fire_broadside(int, int, int, const i16*, int, int, int) {}  // TODO: not built yet
void draw_sploshes(int, int, int, int, int, int) {}                // TODO: not built yet
void show_hit(int, int, int, int, int) {}                          // TODO: not built yet
void draw_attack(int) {}                                           // TODO: not built yet

void draw_take_off(int, int) {}        // TODO: not built yet
void draw_landing(int, int) {}         // TODO: not built yet
void clear_landed_planes(int) {}       // TODO: not built yet

}  // namespace tarvik
