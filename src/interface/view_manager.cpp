#include "interface/view_manager.h"

namespace tarvik {

void init_tops() { }  // TODO: not built yet

}  // namespace tarvik
