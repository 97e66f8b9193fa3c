#include "combat/air_movement.h"

#include "combat/air_sections.h"
#include "core/squares.h"

namespace tarvik {

i16 active_sections = 0;

void form_flight_list() { active_sections = 0; }  // TODO: not built yet

void move_all_sections() {}  // TODO: not built yet

int section_on_map(int s) { return s >= 0 && s < MAX_SECTIONS && legal(section[s].x, section[s].y); }

void place_section(int s, int x, int y, int heading, int height) {
    if (s < 0 || s >= MAX_SECTIONS) return;
    AirSection& a = section[s];
    a.x = static_cast<i16>(x);
    a.y = static_cast<i16>(y);
    a.heading = static_cast<u8>(heading);
    a.height = static_cast<i16>(height);
    if (y < 0 || y >= MAP_SIZE) {
        a.next_in_row = NONE;
        return;
    }
    a.next_in_row = y_planes[y];
    y_planes[y] = static_cast<u8>(s);
}

void remove_section(int s) {
    if (s < 0 || s >= MAX_SECTIONS) return;
    const int y = section[s].y;
    // A section off the map, or never placed, is on no row.
    if (y < 0 || y >= MAP_SIZE) return;
    u8* link = &y_planes[y];
    for (int guard = 0; *link != NONE && *link < MAX_SECTIONS && guard < MAX_SECTIONS; ++guard) {
        if (*link == s) {
            *link = section[s].next_in_row;
            section[s].next_in_row = NONE;
            return;
        }
        link = &section[*link].next_in_row;
    }
}

}  // namespace tarvik
