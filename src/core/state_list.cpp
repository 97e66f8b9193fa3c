/*
 * Gathers the state lists of the modules into one table, which for_each_state_item walks from the
 * first entry to the last. The table holds pointers, so the lists and the globals they describe
 * stay in their own modules. Nothing here runs; the other modules supply the lists and this code
 * names them.
 */
#include "core/state_list.h"

namespace tarvik {

// Each is defined next to the state it lists, in its module's .cpp.
extern const StateList aa_fire_state, air_movement_state, air_sections_state, damage_state, gunnery_state,
                       permissions_state, rescue_state, scoring_state, torpedoes_state;
extern const StateList cincpac_state, comsubpac_state, intelligence_state;
extern const StateList class_file_state, game_state, game_clock_state, lexer_state, movement_state, records_state,
                       route_state, squares_state, weather_state;
extern const StateList screen_state, timer_state;
extern const StateList message_state, savegame_state;
extern const StateList menu_file_state, player_turn_state, plots_state, reference_pages_state, signal_book_state,
                       sound_state, tactical_map_state, view_manager_state;
extern const StateList checking_state, coding_state, fighter_direction_state, signal_table_state, srep_table_state;
extern const StateList aircraft_state, battle_effects_state, broadside_state, land_draw_state, look_view_state,
                       plane_map_state, ship_draw_state, superstructure_state;

// A new list must be both declared above and entered here. One that is declared but left out still
// builds, and a walk over the state then passes its globals by without any sign. The walk visits
// modules in the order written here.
const StateList* const state_lists[] = {
    // combat
    &aa_fire_state, &air_movement_state, &air_sections_state, &damage_state, &gunnery_state, &permissions_state,
    &rescue_state, &scoring_state, &torpedoes_state,
    // command
    &cincpac_state, &comsubpac_state, &intelligence_state,
    // core
    &class_file_state, &game_state, &game_clock_state, &lexer_state, &movement_state, &records_state, &route_state,
    &squares_state, &weather_state,
    // core/screen
    &screen_state, &timer_state,
    // core/text
    &message_state, &savegame_state,
    // interface
    &menu_file_state, &player_turn_state, &plots_state, &reference_pages_state, &signal_book_state, &sound_state,
    &tactical_map_state, &view_manager_state,
    // signals
    &checking_state, &coding_state, &fighter_direction_state, &signal_table_state, &srep_table_state,
    // view
    &aircraft_state, &battle_effects_state, &broadside_state, &land_draw_state, &look_view_state, &plane_map_state,
    &ship_draw_state, &superstructure_state,
};
// Taken from the table itself, so adding an entry needs no count to be changed by hand.
const int n_state_lists = static_cast<int>(sizeof state_lists / sizeof state_lists[0]);

}  // namespace tarvik
