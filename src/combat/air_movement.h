// The round's flight list and the movement of the air sections.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 active_sections;  // length of the flight list

void form_flight_list();
void move_all_sections();
int section_on_map(int s);
// Sets the section's square, heading and height and links it at the head of its row.
void place_section(int s, int x, int y, int heading, int height);
// Takes the section off its map row; nothing when it is on none.
void remove_section(int s);

}  // namespace tarvik
