#include "platform/input.h"

namespace tarvik::platform {

// TODO: not built yet — every function below.
void input_use_script(bool) {}
bool key_waiting() { return false; }
int read_key() { return 13; }
bool mouse_present() { return false; }
void set_mouse_present(bool) {}
void mouse_position(int& x, int& y) { x = y = 0; }
int take_presses(int& x, int& y) { x = y = 0; return 0; }
void discard_presses() {}
bool script_exhausted() { return true; }
void push_key(int) {}
void push_click(int, int) {}
void move_mouse(int, int) {}
void clear_input() {}

}  // namespace tarvik::platform
