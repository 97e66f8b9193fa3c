#include "command/reorganise.h"

#include "command/captain.h"
#include "core/predicates.h"
#include "core/squares.h"

namespace tarvik {

void test_change_flagship(int t) { (void)t; }  // TODO: not built yet

int Tarvik_nation() { return tf[0].nation; }  // TODO: not built yet

// TODO: not built yet
int get_ok_destroyers(int t, u8* list) {
    int n = 0;
    const TaskForce& f = tf[t];
    for (int i = 1; i < f.n_ships && i < MAX_TF_SHIPS; ++i) {
        const int s = f.ships[i];
        if (warship_on_map(s) && !ship_damaged(s) && get_type(s) == Destroyer)
            list[n++] = static_cast<u8>(s);
    }
    return n;
}

}  // namespace tarvik
