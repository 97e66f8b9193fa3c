#include "interface/reference_pages.h"

namespace tarvik {

void build_fixed_menus() { }  // TODO: not built yet

}  // namespace tarvik
