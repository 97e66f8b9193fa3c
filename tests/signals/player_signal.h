// The player's order being composed: the flagship Enterprise of the
// American force (with Astoria and Benham) composes into a fresh signal
// slot, with every selection mode cleared.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>
#include <utility>

#include "fixture.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "platform/input.h"
#include "signals/checking.h"
#include "signals/coding.h"

namespace tarvik::test {

class PlayerSignal : public SignalWorld {
protected:
    int s = 0;

    void SetUp() override {
        SignalWorld::SetUp();
        csf_ship = csf_enemy = csf_tf = csf_n = csf_base = csn_NS = csn_EW = 0;
        cycle_time = 0;
        new_look_ship = 0;
        animation_level = 1;
        battle_over = 0;
        save_flag = 0;
        human_cycle[0] = human_cycle[1] = 6;
        platform::clear_input();
        human_ws = static_cast<i16>(flag);
        new_order();
    }

    // A fresh order in a free slot, as the player's turn starts one.
    void new_order() {
        s = get_signal();
        free_signal = static_cast<i16>(s);
        default_signal(flag, s);
        default_flags();
    }
    // The lines clicked, each its menu code and argument.
    static void click(std::initializer_list<std::pair<int, int>> lines) {
        for (const auto& [code, arg] : lines) code_signal(code, arg);
    }
    const Signal& order() const { return cs[s]; }
};

// What a finished order must hold; -1 leaves a field unchecked.
struct Expected {
    int to, code;
    std::vector<int> units;
    int n_sectors = -1, sx0 = -1, sy0 = -1, sx1 = -1, sy1 = -1;
    int knots = -1, direction = -1, distance = -1, value = -1;
    int air_order = -1, airgroup = -1, load = -1, attack = -1, sub_orders = -1, warning = -1;
};

inline void expect_fields(const Signal& g, const Expected& e, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(g.to, e.to);
    EXPECT_EQ(g.code, e.code);
    ASSERT_EQ(g.n_units, e.units.size());
    for (std::size_t i = 0; i < e.units.size(); ++i) EXPECT_EQ(g.unit[i], e.units[i]) << i;
    auto check = [](int want, int got, const char* field) {
        if (want >= 0) {
            EXPECT_EQ(got, want) << field;
        }
    };
    check(e.n_sectors, g.n_sectors, "n_sectors");
    check(e.sx0, g.sx[0], "sx[0]");
    check(e.sy0, g.sy[0], "sy[0]");
    check(e.sx1, g.sx[1], "sx[1]");
    check(e.sy1, g.sy[1], "sy[1]");
    check(e.knots, g.knots, "knots");
    check(e.direction, g.direction, "direction");
    check(e.distance, g.distance, "distance");
    check(e.value, g.value, "value");
    check(e.air_order, g.air_order, "air_order");
    check(e.airgroup, g.airgroup, "airgroup");
    check(e.load, g.load, "load");
    check(e.attack, g.attack, "attack");
    check(e.sub_orders, g.sub_orders, "sub_orders");
    check(e.warning, g.warning, "warning");
}

}  // namespace tarvik::test
