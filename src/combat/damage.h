// The damage model: fire, flooding, engines and the ship's fighting state.
#pragma once
#include "core/records.h"

namespace tarvik {

int total_fire(int ship);
i32 total_flood(int ship);
int get_pflood(int ship);
int ship_operational(int ship);
// One damage code; the turret damaged for codes 7, 11 and 34, else 255.
int enflict_damage(int ship, int code, int source, int side, int warhead, int part,
                   int attacker_kind, int attacker);

}  // namespace tarvik
