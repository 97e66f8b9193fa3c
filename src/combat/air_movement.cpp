#include "combat/air_movement.h"

#include "combat/air_sections.h"
#include "core/squares.h"

namespace tarvik {

i16 active_sections = 0;

void form_flight_list() { active_sections = 0; }  // TODO: not built yet

void move_all_sections() {}  // TODO: not built yet

// TODO: not built yet
int section_on_map(int s) { return s >= 0 && s < MAX_SECTIONS && legal(section[s].x, section[s].y); }

void remove_section(int s) { (void)s; }  // TODO: not built yet

}  // namespace tarvik
