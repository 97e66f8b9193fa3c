// Anti-aircraft fire: each loaded mount that can reach aircraft fires once
// at the nearest enemy section in reach and arc, and may bring down a plane.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_AIR_TARGETS = 20;

// Mounts that have fired and wait to be drawn, at most four.
extern i16 AA_tlist[4];
extern i16 AA_tcnt;

void conduct_AA_fire(int ship);
int near_enemy_aircraft(int ship, u8* list);
int ship_to_section_range(int ship, int s);
int get_AA_arc(int ship, int gun_class);
int get_AA_rating(int ship, int gun_class);
int get_air_target(int ship, int x, int y, int heading, int gun_class, int mount, int reach,
                   int& range, int& direction, int count, const u8* list);
void AA_fire(int ship, int gun_class, int mount, int s, int range, int direction, int reach);
void show_AA_fire(int ship, int gun_class, int mount);
void show_last_AA_fire(int ship, int gun_class);

}  // namespace tarvik
