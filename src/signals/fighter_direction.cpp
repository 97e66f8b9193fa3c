#include "signals/fighter_direction.h"

namespace tarvik {

void fighter_direction(int /*t*/, int /*flagship*/, int /*g*/) {}  // TODO: not built yet

void add_aircraft_warning(int, int, int) {}  // TODO: not built yet
void add_warship_warning(int, int, int) {}  // TODO: not built yet
void del_aircraft_warning(int, int, int) {}  // TODO: not built yet
void del_warship_warning(int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
