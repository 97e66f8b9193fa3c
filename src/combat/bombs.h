// Bomb loads that aircraft carry, and the bombing rules.
#pragma once
#include "core/records.h"

namespace tarvik {

struct BombLoad {
    char keyword[11];  // at most 10 characters
    u8 bombs;          // per plane
    u16 pounds;        // one bomb or torpedo
    u8 penetration;
    u8 extra_rank;
    u8 torpedo;        // 1 for an aerial torpedo
};

inline constexpr int N_BOMB_LOADS = 15;
extern const BombLoad bomb_table[N_BOMB_LOADS];

// The first row whose keyword equals the word in any case; 255 when none.
int get_bomb_ref(const char* keyword);
int a_torpedo(int row);

}  // namespace tarvik
