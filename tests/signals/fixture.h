// Two forces at sea with an empty signal table, for the signal and report
// rules; panels are echoed headless (see combat/panels.h).
#pragma once
#include <cstdio>
#include <cstring>

#include "combat/air_sections.h"
#include "combat/panels.h"
#include "combat/section_orders.h"
#include "command/cincpac.h"
#include "core/weather.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"

namespace tarvik::test {

class SignalWorld : public Panels {
protected:
    int us = NONE, jp = NONE;
    int flag = 0, a = 0, b = 0, enemy = 0;

    void SetUp() override {
        Panels::SetUp();
        // Fields a test leaves in a slot must not reach the next test's signals.
        std::memset(cs, 0, sizeof cs);
        init_signals();
        init_radio_blips();
        std::memset(section, 0, sizeof section);
        n_sections = 0;
        visibility = 10;  // visual signals reach 5 map units
        clock_hours = 10;
        clock_mins = 0;
        us = add_task_force(0, 1, 10, 10, 10, 10);
        jp = add_task_force(1, 1, 12, 12, 12, 12);
        flag = ship(c.carrier, 0, us, "Enterprise", 400, 400);
        a = ship(c.cruiser, 0, us, "Astoria", 402, 400);
        b = ship(c.destroyer, 0, us, "Benham", 404, 400);
        enemy = ship(c.battleship, 1, jp, "Kirishima", 480, 480);
    }

    int ship(int cls, u8 nation, int t, const char* name, int x, int y) {
        const int s = add_ship(cls, nation, t);
        std::snprintf(warship[s].name, sizeof warship[s].name, "%s", name);
        warship[s].x = static_cast<i16>(x);
        warship[s].y = static_cast<i16>(y);
        warship[s].first_section = NONE;
        return s;
    }

    // A waiting signal from one unit to another with the code given.
    int signal(int from, int to, int code) {
        const int s = get_signal();
        default_signal(from, s);
        cs[s].to = static_cast<u8>(to);
        cs[s].code = static_cast<u8>(code);
        cs[s].state = SIGNAL_WAITING;
        return s;
    }

    int waiting() const {
        int n = 0;
        for (const Signal& g : cs) n += g.state != SIGNAL_FREE;
        return n;
    }
};

}  // namespace tarvik::test
