#include "core/text/savegame.h"

namespace tarvik {

void save_game() { }  // TODO: not built yet
int rest_game() { return 0; }  // TODO: not built yet

}  // namespace tarvik
