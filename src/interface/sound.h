// Sound effects.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 sound_flag;  // 0 none, 1 Sound Blaster, 2 Sound Blaster Pro
int initSTOR();
int save_menu();
void init_sound();
void close_sounds();
void play_sound(int effect, int x, int distance, int strength, int size, int pan_start);

}  // namespace tarvik
