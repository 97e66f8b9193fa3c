#include "interface/sound.h"

namespace tarvik {

i16 sound_flag;

int initSTOR() { return 1; }  // TODO: not built yet
int save_menu() { return 1; }  // TODO: not built yet
void init_sound() { }  // TODO: not built yet
void close_sounds() {}  // TODO: not built yet

void play_sound(int, int, int, int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
