// The Signal Book: the panel on the left of the view in which the player
// composes an order line by line. It shows one menu page at a time with its
// page flips and the Send, Erase and Finish controls; sub-menus are entered
// and left through a three-entry menu stack. The view flags that record the
// book as shown are the view manager's (interface/view_manager.h).
#pragma once
#include "core/records.h"
#include "interface/menu_file.h"

namespace tarvik {

inline constexpr int BOOK_ROW_WIDTH = 24;  // a shown line, padded with blanks

// The lines of the active page as shown, and the length of each line's text.
extern char signal_menu[MAX_PAGE_LINES][BOOK_ROW_WIDTH + 1];
extern u8 signal_length[MAX_PAGE_LINES];
// The page shown, 255 when no menu is active (the order may be sent).
extern i16 active_menu;
extern i16 saved_menu[MENU_STACK];
extern i16 menu_depth;
// 1 when the screen area under the book was kept when it opened.
extern i16 book_stored;

// The book's rectangle (x, y up from the bottom of the screen).
inline constexpr int BOOK_X1 = 16, BOOK_Y1 = 84, BOOK_X2 = 224, BOOK_Y2 = 402;

void draw_book();
void load_menu(int m);
void deactivate_menu();
void display_menu(int active);
void draw_page_flips(int next, int previous);
void draw_menu_controls(int send, int erase, int finish);
// The player chose line 0..12 of the active page.
void click_on_text_bar(int line);
// The parts of the book's two button rows: the page flips and the controls.
enum : int { PAGE_FORWARD = 0, PAGE_BACK = 1 };
enum : int { CONTROL_SEND = 0, CONTROL_ERASE = 1, CONTROL_FINISH = 2 };

// PAGE_FORWARD "Page F'wd", PAGE_BACK "Page Back".
void click_on_page_flips(int part);
void save_signal_book(int x1, int y1, int x2, int y2);
void restore_signal_book();
void draw_shaded_paper(int x1, int y1, int x2, int y2);

}  // namespace tarvik
