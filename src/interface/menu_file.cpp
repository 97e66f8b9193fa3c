#include "interface/menu_file.h"

namespace tarvik {

void read_menu_file() { }  // TODO: not built yet

}  // namespace tarvik
