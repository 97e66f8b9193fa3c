// Run-time menus and reference pages.
#pragma once
#include "core/records.h"

namespace tarvik {

void build_fixed_menus();
// Page 100: the reference page of a warship class, an aircraft type or a gun.
void build_ship_info(int ship_class);
void build_air_info(int type);
void build_weapon_info(int gun);

}  // namespace tarvik
