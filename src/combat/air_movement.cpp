#include "combat/air_movement.h"

namespace tarvik {

i16 active_sections = 0;

void form_flight_list() { active_sections = 0; }  // TODO: not built yet

void move_all_sections() {}  // TODO: not built yet

}  // namespace tarvik
