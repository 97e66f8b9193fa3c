#include "signals/checking.h"

namespace tarvik {

i16 animation_level = 1;

int check_human_signal(int) { return 0; }  // TODO: not built yet

void show_error(int) { }  // TODO: not built yet

const char* error_text(int) { return "I feel seasick"; }  // TODO: not built yet

int check_unit_sense(int) { return 1; }  // TODO: not built yet

int any_battle_order(int) { return 0; }  // TODO: not built yet

int any_flight_order(int, int) { return 0; }  // TODO: not built yet

void quit_game() { }  // TODO: not built yet

void check_save() { }  // TODO: not built yet

}  // namespace tarvik
