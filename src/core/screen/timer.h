// Timing, dice, the mouse and the keyboard: the small services the whole
// game uses besides drawing. Every wait here keeps the window alive.
//
// Headless with a script, keys and clicks are handed over only while the
// program waits here for the player; when the script is used up at such a
// wait the run ends ("script ended", exit code 3). A caller that must not
// wait on an empty script can ask platform::script_exhausted()
// (platform/input.h) first.
#pragma once
#include <cstdint>
#include "core/records.h"
#include "platform/input.h"

namespace tarvik {

extern std::uint32_t marked_time;  // start of the current animation frame (ms)
extern std::uint32_t sound_time;   // start of the sound being played (ms)

void start_timing();
void wait_for_timer(std::uint32_t ms);
void start_sound_timer();
int sound_time_elapsed(std::uint32_t ms);
void short_delay(int n);  // 10 * n milliseconds
// A battle effect is on the screen at its fullest (a script may shoot it):
// "flash", "splash", "burst" or "planes".
void effect_held(const char* kind);
void time_delay(int n);   // n seconds

int die_roll(int n);      // 1..n; 1 when n is below 1
// When set, die_roll asks this for its rolls (n at least 1) instead of the
// generator, so a test can hand out the exact rolls a rule needs.
extern int (*die_hook)(int n);
void init_randoms();      // from the time of day, or from --seed

void init_telescope();
void show_hand();
void hide_hand();
void clear_mouse();
void mouse_move(int& x, int& y);
// The left presses since the last call and where the last one was, for a
// wait that takes only clicks: keys pressed meanwhile are dropped.
void mouse_press(int button, int& count, int& x, int& y);
// The presses that make one double-click with the last press mouse_press
// gave: in the window the second press of a double-click comes after the
// poll took the first, so a caller that tells one press from two waits out
// the rest of the double-click time for it. None with a script.
int double_click_presses();

// The keyboard: kbhit says whether a key is waiting, getch reads one
// (waiting for it), an extended key as 0 and then its code.
int kbhit();
int getch();

void any_key(int paper, int show);

}  // namespace tarvik
