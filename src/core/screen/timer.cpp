#include "core/screen/timer.h"

namespace tarvik {

std::uint32_t marked_time = 0;
std::uint32_t sound_time = 0;
int (*die_hook)(int n) = nullptr;

// TODO: not built yet — every function below.
void start_timing() {}
void wait_for_timer(std::uint32_t) {}
void start_sound_timer() {}
int sound_time_elapsed(std::uint32_t) { return 1; }
void short_delay(int) {}
void time_delay(int) {}
int die_roll(int n) { return die_hook && n >= 1 ? die_hook(n) : 1; }
void init_randoms() {}
void init_telescope() {}
void show_hand() {}
void hide_hand() {}
void clear_mouse() {}
void mouse_move(int& x, int& y) { x = y = 0; }
void mouse_press(int, int& count, int& x, int& y) { count = x = y = 0; }
int kbhit() { return 0; }
int getch() { return 13; }
void any_key(int, int) {}

}  // namespace tarvik
