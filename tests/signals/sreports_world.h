// A daylit sea with two fleets, an empty sector-report table and no air
// sections: the ground for the sector-report and sighting tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "combat/air_sections.h"
#include "command/intelligence.h"
#include "core/game_clock.h"
#include "core/squares.h"
#include "core/weather.h"
#include "platform/clock.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/world.h"

namespace tarvik::test {

class SectorWorld : public ::testing::Test {
protected:
    TwoFleets f;

    void SetUp() override {
        f = build_two_fleets();
        std::memset(armament, 0, sizeof armament);
        std::memset(air_class, 0, sizeof air_class);
        std::memset(section, 0, sizeof section);
        n_sections = 0;
        init_signals();
        for (SectorReport& r : srep) {
            r = SectorReport{};
            r.next = NONE;
        }
        c_srep = 0;
        discard_notice = 1;
        noon(17);
        viewpoint = -1;
        platform::use_virtual_clock(true);
        tf[f.us].sx = tf[f.us].sy = 10;
        tf[f.jp].sx = tf[f.jp].sy = 12;
    }

    // The picture as a scan starts it: no entries, no targets.
    static void clear_picture() {
        ipic = IntelligencePicture{};
        ipic.main_target = ipic.carrier_target = NONE;
    }

    // A ship of class c in force t at (x, y) heading dir.
    int ship(int c, u8 nation, int t, int x, int y, int dir = 0) {
        int s = add_ship(c, nation, t);
        force_place(s, x, y, dir);
        return s;
    }

    // An airborne section of n planes of a new aircraft type of the role.
    int air(u8 nation, u8 role, int planes, int x, int y, int dir = 0, u8 t = NONE) {
        const int a = nation * 7 + role;  // one aircraft type per nation and role
        air_class[a].nation = nation;
        air_class[a].role = role;
        AirSection& s = section[n_sections++];
        s.aircraft = static_cast<u8>(a);
        s.planes = static_cast<u8>(planes);
        s.status = 10;
        s.x = static_cast<i16>(x);
        s.y = static_cast<i16>(y);
        s.heading = static_cast<u8>(dir);
        s.task_force = t;
        return n_sections - 1;
    }

    // Reports in a state, in slot order.
    static int count_state(int state) {
        int n = 0;
        for (int r = 0; r < MAX_SECTOR_REPORTS; ++r) n += get_srep_active(r) == state;
        return n;
    }
    // Report signals of a kind waiting for delivery from one unit to another.
    static int reports(int kind, int from, int to) {
        int n = 0;
        for (const Signal& s : cs)
            n += s.state == SIGNAL_WAITING && s.report == kind && s.from == from && s.to == to;
        return n;
    }
    static int find(int kind, int state = SREP_TRANSMIT) {
        for (int r = 0; r < MAX_SECTOR_REPORTS; ++r)
            if (get_srep_active(r) == state && srep[r].kind == kind) return r;
        return NONE;
    }
};

}  // namespace tarvik::test
