// The player's keys and mouse, from SDL events or from the player's script.
//
// Keys are ASCII (Enter 13, Esc 27, Backspace 8); an extended key arrives as
// 0 followed by its code. Mouse positions are device pixels (y down).
//
// A poll that finds nothing pending means the program is waiting for the
// player: that is the only moment the script hands over its next line. When
// the script is used up at such a moment, "script ended" goes to standard
// error and the program exits with code 3.
//
// Script lines: a single character (Y), a key name (Enter, Esc, Space,
// Backspace), "click X Y" (pixels from the top left), "shot NAME.png" (the
// screen as the player sees it, saved in the folder the program was started
// from), "shot-effect NAME.png KIND" (the same, taken at the next moment a
// battle effect of that kind holds the screen: flash, splash, burst or
// planes); "#" starts a comment.
#pragma once
#include <cstdio>
#include <string>

namespace tarvik::platform {

// Reads the script from `file` (not closed here); `shot_folder` is where
// `shot` pictures go.
void input_use_script(std::FILE* file, const std::string& shot_folder);
bool script_in_use();
// A battle effect of a kind (flash, splash, burst, planes) is held on the
// screen: a shot the script armed for that kind is taken now.
void effect_moment(const char* kind);

bool key_waiting();  // a key is ready (never blocks)
int read_key();      // the next key; waits for one

bool mouse_present();
void set_mouse_present(bool on);
void mouse_position(int& x, int& y);
// Left presses counted since the last take, with the place of the last one,
// at a wait that takes keys as well (the caller reads those itself).
int take_presses(int& x, int& y);
// The same at a wait that takes only clicks. A key is no answer there: the
// keys that come to it are dropped, a script's key line with them, so the
// script stays in step and a later question waits for its own answer.
int take_clicks(int& x, int& y);
void discard_presses();
// Presses that make one double-click with the last press taken: the second
// press of a double-click comes after a poll has already taken the first.
// Waits out the rest of the double-click time (double_click_ms) for it. None
// with a script, whose clicks have no time between them: there two click
// lines stay two presses.
int take_double_click(int& x, int& y);

// True when a script is in use and nothing but comments (and `shot` lines,
// which are carried out now) is left in it. A caller that would wait for a
// key with nothing left to give it can end the run instead.
bool script_exhausted();

// Event sources: the SDL backend, the script, and tests.
void push_key(int code);
void push_click(int x, int y);
// A press as the window reports it: the how-manieth click of a quick
// series it is (1 alone, 2 the second of a double-click).
void push_press(int x, int y, int clicks);
void move_mouse(int x, int y);
void clear_input();  // forget everything pending and any script (tests)

}  // namespace tarvik::platform
