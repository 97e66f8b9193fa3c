// The menu file and the menu tables: the pages and lines of the Signal Book.
// The order menus come from "tvk.mnu"; the reference menus and each turn's
// menus are appended behind them (interface/reference_pages.h).
#pragma once
#include "core/lexer.h"
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_MENU_ENTRIES = 650;
inline constexpr int ROOT_MENU = 0;          // loaded whenever an order begins
inline constexpr int N_MENU_PAGES = 101;     // menu numbers 0..100
inline constexpr int MAX_FILE_MENUS = 47;    // the file's menus: 0..46
inline constexpr int MAX_PAGE_LINES = 13;
inline constexpr int MENU_TEXT = 20;         // characters of a line's text
inline constexpr int MENU_STACK = 3;         // special menus open at once
inline constexpr u8 MENU_BACK = 254;         // next menu: the menu kept on the stack
inline constexpr u8 MENU_DONE = 255;         // next menu: the order is complete
inline constexpr int REFERENCE_PAGE = 100;

// Data error of a file whose special menus nest deeper than the menu stack,
// or which goes back with nothing kept on it.
inline constexpr int DE_MENU_NESTING = 36;
// Data error of the line that takes the table's last record.
inline constexpr int DE_MENU_LINES = 37;

// One page of the Signal Book.
struct MenuPage {
    u8 entries;       // bits 0-5 lines on the page; 0x40 a previous page, 0x80 a next page
    u16 first_entry;  // index in menu_system of its first line
};

// One line of a Signal Book page.
struct MenuEntry {
    char text[21];   // as shown, NUL-terminated
    u8 special_menu; // 0 none, else a sub-menu opened on choosing the line
    u8 next_menu;    // 254 back to the kept menu, 255 the order is complete
    u8 routine;      // the menu code handed to code_signal
    u8 parameter;
};
static_assert(sizeof(MenuEntry) == 25, "the line table doubles as the 16,250-byte sound buffer");

extern MenuPage menu_data[N_MENU_PAGES];
// Outside the player's turn this storage is the sound buffer, and the table
// itself is parked in a storage heap (interface/sound.h).
extern MenuEntry menu_system[MAX_MENU_ENTRIES];

// Menus read from the file (then the running menu number of the reference
// menus) and lines used by the file and the reference menus; the same for
// each turn's menus, which start at msc.
extern i16 mc, msc, xmc, xmsc;

// Pixel rows (top, bottom) of each text row from the top, y up from the
// bottom of the screen: the highlight of a chosen bar.
extern i16 menu_bar[30][2];

void read_menu_file();
// The reader over an open file (tests feed it texts).
void read_menu_data(DataFile& fp);
void read_between_quotes(DataFile& fp, char* text);

int get_menu_entries(int m);
void set_menu_entries(int m, int n);
void inc_menu_entries(int m);
int get_next_page(int m);
int get_last_page(int m);
void set_next_page(int m);
void set_last_page(int m);

// The file's menus walked from the root as the Signal Book would: -1 when
// every path keeps within the menu stack, else the menu where one fails.
int menu_nesting_fault();

}  // namespace tarvik
