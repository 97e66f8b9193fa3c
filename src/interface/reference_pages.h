// Run-time menus and reference pages: the lists of ships, aircraft and guns
// built once at start-up, each turn's lists of the player's task forces,
// ships, air sections and sighted enemies, and the reference page of one
// ship class, aircraft type or gun. All are appended to the menu tables
// behind the file's menus (interface/menu_file.h).
#pragma once
#include "core/records.h"

namespace tarvik {

// First menu numbers of the lists.
inline constexpr int REF_SHIPS_MENU[2] = {47, 59};   // 12 pages each
inline constexpr int REF_AIR_MENU[2] = {71, 73};     // 2 pages each
inline constexpr int REF_GUNS_MENU[2] = {75, 77};    // 2 pages each
inline constexpr int OTHER_TF_MENU = 80;
inline constexpr int SUB_TF_MENU = 81;
inline constexpr int OWN_SHIPS_MENU = 82;            // to 85
inline constexpr int SECTIONS_MENU = 86;             // to 95
inline constexpr int ENEMY_MENU = 96;                // to 99

extern const char* const short_type_name[11];
extern const char* const type_name[11];
extern const char* const armour_name[16];
extern const char* const aa_rating_name[5];

void start_new_menu(int m, int first, int previous, int next);
void add_menu_parameters(int m, i16& counter, int special, int next, int routine, int parameter);
void add_error_entry(int m, i16& counter);

void build_fixed_menus();
void build_ship_classes(int nation, int first_menu);
void build_air_classes(int nation, int first_menu);
void build_weapons(int nation, int first_menu);

// The turn's lists for the player's task force t and its flagship.
void build_variable_menus(int t, int ship);

// Page 100, the reference page.
void build_ship_info(int c);
void build_air_info(int type);
void build_weapon_info(int gun);

}  // namespace tarvik
