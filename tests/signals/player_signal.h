// The player's order being composed: the flagship Enterprise of the
// American force (with Astoria and Benham) composes into a fresh signal
// slot, with every selection mode cleared.
#pragma once
#include <initializer_list>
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
    void TearDown() override {
        csf_ship = csf_enemy = csf_tf = csf_n = csf_base = csn_NS = csn_EW = 0;
        default_flags();
        animation_level = 1;
        battle_over = 0;
        save_flag = 0;
        human_cycle[0] = human_cycle[1] = 6;
        platform::clear_input();
        SignalWorld::TearDown();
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

}  // namespace tarvik::test
