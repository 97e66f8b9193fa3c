// The player's turn: the bridge scene, up to eight orders composed in the
// Signal Book, and every click on the displays the player can open meanwhile.
#pragma once
#include "core/records.h"

namespace tarvik {

// The text row highlighted (0..29 from the top, 255 none) and its stretch.
extern i16 high_bar, high_x1, high_x2;

int human_flagship(int ship);
void human_decision(int t, int ship, int max_orders);
void ready_question(int ship);
// 1 when the player chose Finish.
int input_command(int ship, int slot);
// The key that ended the order: '.' for Send or Erase, Escape for Finish.
int read_click(int ship);
// 1 when the click ended the order; the key is then stored through key.
int test_mouse_effect(int ship, int x, int y, int presses, int& key);
// The bar under the point, relative to the title row of the display under
// it, or 255; part is the column or button, side the page flip.
int bar_activated(int x, int y, int& part, int& side, int highlight);
void highlight(int on, int row, int x1, int x2);
void clear_highlight();
// Send, Erase and Finish.
int click_on_menu_controls(int part, int& key);

}  // namespace tarvik
