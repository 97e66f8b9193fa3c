#include "combat/bombs.h"

#include "core/lexer.h"

namespace tarvik {

const BombLoad bomb_table[N_BOMB_LOADS] = {
    {"none", 0, 0, 0, 0, 0},         {"1_x_500AP", 1, 500, 3, 2, 0},
    {"1_x_1000AP", 1, 1000, 6, 3, 0}, {"4_x_500HX", 4, 500, 0, 1, 0},
    {"2_x_100AP", 2, 100, 1, 0, 0},  {"2_x_500AP", 2, 500, 3, 2, 0},
    {"2_x_1000AP", 2, 1000, 6, 3, 0}, {"2_x_2000AP", 2, 2000, 12, 4, 0},
    {"4_x_500AP", 4, 500, 3, 2, 0},  {"4_x_1000AP", 4, 1000, 6, 3, 0},
    {"4_x_2000AP", 4, 2000, 12, 4, 0}, {"1_x_500HX", 1, 500, 0, 1, 0},
    {"1_x_850HX", 1, 850, 0, 2, 0},  {"22in_torp", 1, 600, 0, 0, 1},
    {"450mm_torp", 1, 452, 0, 0, 1},
};

int get_bomb_ref(const char* keyword) {
    for (int i = 0; i < N_BOMB_LOADS; ++i)
        if (same_text(keyword, bomb_table[i].keyword)) return i;
    return NONE;
}

int a_torpedo(int row) { return row >= 0 && row < N_BOMB_LOADS && bomb_table[row].torpedo == 1; }

}  // namespace tarvik
