// Shows the frame buffer: in an SDL window (resizable, aspect kept, sharp
// pixels, Alt+Enter for full screen, the mouse cursor drawn over the picture
// only when it is shown) or headless (no window; the clock is virtual).
//
// The game draws in the blocking style of its time, so every wait, delay and
// input poll presents (about 60 times a second at most) and pumps events.
#pragma once
#include <cstdint>

namespace tarvik::platform {

// Headless: no window and the virtual clock. Else the SDL window; false
// when it cannot be opened.
bool display_open(bool headless);
// After display_open failed: true when there was no display to open a window
// on (SDL found none, or fell back to its off-screen or dummy driver without
// being asked for it by name in SDL_VIDEODRIVER).
bool display_missing();
void display_close();
bool display_is_open();
bool display_headless();

// Closing the window calls this (the game ends as a quit does); the
// default ends the program with exit code 1.
void set_quit_handler(void (*handler)());

void present();      // at most about 60 times a second, and only on a change
unsigned long present_count();  // pictures sent to the window so far
void present_now();
void pump_events();  // SDL events to the input queue, and present()
void wait_a_moment();          // a short pause inside a polling loop
void delay_ms(std::uint32_t ms);  // waits, keeping the window alive

// The system's double-click time: two presses closer than this are one
// double-click.
std::uint32_t double_click_ms();

void set_cursor_visible(bool on);
bool cursor_visible();

// The screen as the player sees it (frame and cursor), as palette indices.
void compose_view(std::uint8_t out[][640]);
bool save_screenshot(const char* path);

}  // namespace tarvik::platform
