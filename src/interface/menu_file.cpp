#include "interface/menu_file.h"

namespace tarvik {

MenuEntry menu_system[MAX_MENU_ENTRIES];

void read_menu_file() { }  // TODO: not built yet

}  // namespace tarvik
