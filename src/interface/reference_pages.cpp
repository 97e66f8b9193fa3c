#include "interface/reference_pages.h"

namespace tarvik {

void build_fixed_menus() { }  // TODO: not built yet

void build_ship_info(int) { }  // TODO: not built yet

void build_air_info(int) { }  // TODO: not built yet

void build_weapon_info(int) { }  // TODO: not built yet

}  // namespace tarvik
