// The menu file.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_MENU_ENTRIES = 650;

// One line of a Signal Book page.
struct MenuEntry {
    char text[21];   // as shown, NUL-terminated
    u8 special_menu; // 0 none, else a sub-menu opened on choosing the line
    u8 next_menu;    // 254 back to the kept menu, 255 the order is complete
    u8 routine;      // the menu code handed to code_signal
    u8 parameter;
};
static_assert(sizeof(MenuEntry) == 25, "the line table doubles as the 16,250-byte sound buffer");

// Outside the player's turn this storage is the sound buffer, and the table
// itself is parked in a storage heap (interface/sound.h).
extern MenuEntry menu_system[MAX_MENU_ENTRIES];

void read_menu_file();

}  // namespace tarvik
