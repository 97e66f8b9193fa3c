// Bomb loads that aircraft carry, and the bombing rules: the chance of a
// drop by height, load and target, how bomb hits pierce and what they do,
// and strafing by a section without a load.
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
// The hit chance 1..100 of the section's whole load; hands back the number
// of bombs and the load's penetration, weight and extra-damage rank.
int bomb_hit_chances(int s, int target, int& bombs, int& penetration, int& weight,
                     int& extra_rank);
int armour_pierced_by_bomb(int target, int slot, int penetration);
int effective_bombs(int target, int s);
void drop_bombs(int s, int target);
void strafe_ship(int s, int target);

}  // namespace tarvik
