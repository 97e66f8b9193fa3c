// Wind, visibility and daylight, and who can see whom.
#pragma once
#include "core/records.h"

namespace tarvik {

using i8 = std::int8_t;

extern i16 wind_direction;     // 0..7, where the wind blows from
extern i16 prevailing_wind;    // the scenario's wind direction
extern i16 wind_strength;      // 0..10 from the scenario, 1..9 after a change
extern i16 normal_strength;    // the scenario's wind strength
extern i16 visibility;         // nautical miles
extern i16 normal_visibility;  // the scenario's visibility, 2..25
extern i16 last_visible;       // daylight phase of the last change
// Phases of daylight.
enum : i16 { NIGHT = 0, TWILIGHT = 1, DAYLIGHT = 2 };

// Changes by a six-sided die; 10 is one step back toward the scenario's value.
extern const i8 small_change[6];
// Visibility changes by a ten-sided die.
extern const i8 large_change[10];
// Squares at which a target is seen at night, by displacement category of
// the observer, then of the target.
extern const u8 sighting_distance[3][3];

void init_weather();
void set_weather();
int visible_range();
int radar_range();
int visible(int observer, int target);
int visible_signals(int a, int b);
int visible_ship(int observer, int x, int y, int target);

}  // namespace tarvik
