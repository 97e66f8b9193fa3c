/*
 * Follows what a nation's submarine command does with reports, requests and status changes, and
 * how a force sends destroyers after a submarine. Reports update the known boat positions and are
 * copied to that nation's forces at once; requests and capital target changes wait in comsubpac
 * until sub_order_time holds, then leave as signals in cs. Boats are chosen by their known
 * positions, so a boat must be known before it can get an order. Some tests also hand the signal
 * to its receiver to check the whole path.
 */
#include "command/comsubpac.h"

#include <gtest/gtest.h>

#include <cstring>

#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "signals/interpret.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/fields.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Three Japanese boats (warships 0 to 2), an American force of a carrier,
// a cruiser and two destroyers, and a Japanese battle force at sea; the
// clock stands at 04:00.
struct Fleet {
    Classes c;
    int us_tf, jp_tf;
};

class Comsubpac : public ::testing::Test {
protected:
    Fleet w;
    int boat = 0, boat2 = 1, boat3 = 2;

    void SetUp() override {
        reset_world();
        w.c = add_standard_classes();
        // The submarines go in first so that they take warship indices 0 to 2, which boat, boat2
        // and boat3 rely on.
        for (int i = 0; i < 3; ++i) add_ship(w.c.submarine, 1, NONE, Sub);
        n_submarines = 3;
        w.us_tf = add_task_force(0, 'A', 20, 20, 20, 20);
        add_carrier_group(w.c, w.us_tf);
        w.jp_tf = add_task_force(1, 'A', 10, 10, 10, 10);
        add_ship(w.c.battleship, 1, w.jp_tf, Bat);
        int x = 300;
        for (int b : {boat, boat2, boat3}) {
            // With 40 squares to a sector, x 300, 500 and 700 fall in columns 7, 12 and 17, and y
            // 300 in row 7.
            force_place(b, x, 300, N);
            init_submarine(b, get_sx(x), 7);
            x += 200;
        }
        std::memset(cs, 0, sizeof cs);
        c_signal = 0;
        for (auto& r : srep) {
            r = SectorReport{};
            // Zero is a valid report index, so a link must be NONE to end a list.
            r.next = NONE;
        }
        c_srep = 0;
        init_comsubpac();
        tf[w.jp_tf].sx = tf[w.jp_tf].sy = 10;
        force_place(tf_flagship(w.jp_tf), 400, 400, N);
        // 04:00 is an order time, so waiting orders go out unless a test moves the clock.
        clock_hours = 4;
        clock_mins = 0;
    }

    int signals(u8 code, int to = -1) {
        int n = 0;
        for (const Signal& g : cs)
            if (g.state == SIGNAL_WAITING && g.code == code && (to < 0 || g.to == to)) ++n;
        return n;
    }
    const Signal* signal_to(int to, u8 code) {
        for (const Signal& g : cs)
            if (g.state == SIGNAL_WAITING && g.code == code && g.to == to) return &g;
        return nullptr;
    }
    // A report held in COMSUBPAC's list as the boat sent it.
    int boat_report(int nation, int from, int sx, int sy) {
        const int r = get_srep();
        srep[r].from = static_cast<u8>(from);
        srep[r].sx = static_cast<u8>(sx);
        srep[r].sy = static_cast<u8>(sy);
        srep[r].kind = SREP_ENEMY_SHIPS;
        srep[r].seen[Battleship] = 2;
        set_srep_active(r, SREP_HELD);
        set_srep_to_type(r, SREP_COMSUBPAC);
        // Pushes the report on the front of the list, so the latest one is the head.
        srep[r].next = comsubpac[nation].report_list;
        comsubpac[nation].report_list = static_cast<u8>(r);
        return r;
    }
    int copies_to(int ship) {
        int n = 0;
        for (int r = 0; r < MAX_SECTOR_REPORTS; ++r)
            if (get_srep_active(r) == SREP_TRANSMIT && get_srep_from_type(r) == SREP_COMSUBPAC &&
                srep[r].to == ship)
                ++n;
        return n;
    }
    // A request signal as a force would send it.
    void request(int nation, int orders, int type, int x1, int y1, int x2, int y2) {
        // Slot 99 merely carries the arguments: n_sectors holds the patrol type, and the two
        // sector pairs hold the patrol's corners. It can be reused at once, because
        // comsubpac_request copies the values into its own queue.
        Signal& g = cs[99];
        g.sub_orders = static_cast<u8>(orders);
        g.n_sectors = static_cast<u8>(type);
        g.sx[0] = static_cast<u8>(x1);
        g.sy[0] = static_cast<u8>(y1);
        g.sx[1] = static_cast<u8>(x2);
        g.sy[1] = static_cast<u8>(y2);
        comsubpac_request(99, nation);
    }
};

TEST_F(Comsubpac, StartsWithNothingKnownAndTheDefaultCapitalTargets) {
    for (const SubmarineCommand& c : comsubpac) {
        EXPECT_EQ(c.n_requests, 0);
        EXPECT_EQ(c.n_known, 0);
        EXPECT_EQ(c.report_list, NONE);
        for (int t = 0; t < 11; ++t) EXPECT_EQ(c.capital_status[t], default_capital_status[t]);
    }
}

TEST_F(Comsubpac, OrderTimeIsFourAndTwentyOneHundredOnTheHour) {
    struct Case {
        // Hours run on past midnight: 28 - 24 = 4 and 45 - 24 = 21 count as order times as well.
        int h, m, yes;
    } cases[] = {{4, 0, 1}, {21, 0, 1}, {28, 0, 1}, {45, 0, 1}, {4, 6, 0}, {3, 0, 0}, {20, 0, 0}};
    for (const Case& c : cases) {
        clock_hours = static_cast<i16>(c.h);
        clock_mins = static_cast<i16>(c.m);
        EXPECT_EQ(sub_order_time(), c.yes) << c.h << ":" << c.m;
    }
}

TEST_F(Comsubpac, ReportsArePassedOnAtOnceWhileOrdersWaitForOrderTime) {
    // Six minutes past the hour is no order time, which separates the two paths: the report is
    // passed on and freed, while the request stays queued.
    clock_mins = 6;
    const int r = boat_report(1, boat2, 12, 9);
    request(1, CAPITAL_ONLY, 2, 14, 9, 15, 9);
    comsubpac_decision(1);
    EXPECT_EQ(comsubpac[1].report_list, NONE);
    EXPECT_EQ(get_srep_active(r), SREP_FREE);
    const int jflag = tf_flagship(w.jp_tf);
    EXPECT_EQ(copies_to(jflag), 1);
    ASSERT_EQ(comsubpac[1].n_known, 1);
    EXPECT_EQ(comsubpac[1].known[0].ship, boat2);
    EXPECT_EQ(comsubpac[1].known[0].sx, 12);
    // The known position comes from the report; the boat itself was placed in row 7.
    EXPECT_EQ(comsubpac[1].known[0].sy, 9);
    EXPECT_EQ(signals(SIGNAL_SUB_ORDERS), 0);
    EXPECT_EQ(comsubpac[1].n_requests, 1);
    // At 21:00 the request goes to the boat.
    clock_hours = 21;
    clock_mins = 0;
    comsubpac_decision(1);
    const Signal* g = signal_to(boat2, SIGNAL_SUB_ORDERS);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->from, COMSUBPAC);
    EXPECT_EQ(comsubpac[1].n_requests, 0);
    // Delivered, the boat takes the patrol.
    receive_sub_order(boat2, static_cast<int>(g - cs));
    test::expect_fields({
        {"sub[boat2].orders", sub[boat2].orders, CAPITAL_ONLY},
        {"sub[boat2].patrol_type", sub[boat2].patrol_type, 2},
        {"sub[boat2].patrol_x1", sub[boat2].patrol_x1, 14},
        {"sub[boat2].patrol_y1", sub[boat2].patrol_y1, 9},
        {"sub[boat2].patrol_x2", sub[boat2].patrol_x2, 15},
        {"sub[boat2].patrol_y2", sub[boat2].patrol_y2, 9},
        {"sub[boat2].patrol_point", sub[boat2].patrol_point, 0},
    });
}

TEST_F(Comsubpac, EachForceGetsOneHeaderBeforeTheCopiesOfTheFirstReport) {
    const int second = add_task_force(1, 'A', 30, 30, 30, 30);
    const int flag2 = add_ship(w.c.cruiser, 1, second, Bat);
    tf[second].sx = tf[second].sy = 30;
    force_place(flag2, 1200, 1200, N);
    clock_mins = 6;
    boat_report(1, boat, 7, 7);
    boat_report(1, boat2, 12, 7);
    comsubpac_decision(1);
    const int jflag = tf_flagship(w.jp_tf);
    for (int f : {jflag, flag2}) {
        // Two reports for two forces make four copies, yet each flagship gets one header, because
        // the second report goes out without another.
        EXPECT_EQ(copies_to(f), 2);
        EXPECT_EQ(signals(SIGNAL_REPORT, f), 1);
        const Signal* g = signal_to(f, SIGNAL_REPORT);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->report, REPORT_SECTOR);
        EXPECT_EQ(g->from, COMSUBPAC);
    }
    EXPECT_EQ(copies_to(tf_flagship(w.us_tf)), 0) << "the other nation hears nothing";
    EXPECT_EQ(comsubpac[1].n_known, 2);
}

// From the target (19, 12), boat2 is 1 and 2 sectors off, boat3 is 8 and 2, and boat is 9 and 2.
// boat2 takes the first request and is then no longer available; the second passes over the sunk
// boat3 and goes to boat. The third finds no boat left and is dropped instead of waiting for the
// next order time.
TEST_F(Comsubpac, EachRequestGoesToTheNearestAvailableBoatOrIsDropped) {
    update_sub_info(1, boat, 10, 10);
    update_sub_info(1, boat2, 20, 10);
    update_sub_info(1, boat3, 11, 10);  // nearest, but sunk
    warship[boat3].status = SUNK;
    request(1, ATTACK_ANY, 1, 19, 12, 0, 0);
    request(1, ATTACK_ANY, 1, 19, 12, 0, 0);
    request(1, ATTACK_ANY, 1, 19, 12, 0, 0);
    comsubpac_decision(1);
    EXPECT_EQ(signals(SIGNAL_SUB_ORDERS, boat2), 1);
    EXPECT_EQ(signals(SIGNAL_SUB_ORDERS, boat), 1);
    EXPECT_EQ(signals(SIGNAL_SUB_ORDERS, boat3), 0);
    EXPECT_EQ(signals(SIGNAL_SUB_ORDERS), 2);
    EXPECT_EQ(comsubpac[1].n_requests, 0);
}

// The first ten stay in order of arrival: requests[9] holds x 9, and the one with x 10 is lost.
TEST_F(Comsubpac, AnEleventhRequestIsDropped) {
    for (int i = 0; i < 11; ++i) request(0, ATTACK_ANY, 1, i, 5, 0, 0);
    EXPECT_EQ(comsubpac[0].n_requests, 10);
    EXPECT_EQ(comsubpac[0].requests[9].x1, 9);
    EXPECT_EQ(comsubpac[0].requests[0].y1, 5);
}

// attack names the ship type and value its new status. A pending change to 0 is stored as 10, and
// the broadcast at order time turns it into 0. Asking for the status already in force leaves the
// entry alone, so nothing is broadcast for it.
TEST_F(Comsubpac, CapitalStatusChangesWaitAndAreBroadcastAtOrderTime) {
    update_sub_info(1, boat, 10, 10);
    update_sub_info(1, boat2, 20, 10);
    Signal& g = cs[98];
    g.attack = Seaplane_Carrier;  // already no capital target
    g.value = 0;
    comsubpac_status(98, 1);
    EXPECT_EQ(comsubpac[1].capital_status[Seaplane_Carrier], 0);
    g.attack = Fleet_Carrier;
    comsubpac_status(98, 1);
    EXPECT_EQ(comsubpac[1].capital_status[Fleet_Carrier], 10);
    // Ship types index the status table, so 200 has to be turned away before it is used.
    g.attack = 200;  // a stale byte names no ship type
    comsubpac_status(98, 1);
    clock_hours = 3;
    comsubpac_decision(1);
    EXPECT_EQ(signals(SIGNAL_SUB_STATUS_CHANGE), 0);
    clock_hours = 4;
    comsubpac_decision(1);
    EXPECT_EQ(comsubpac[1].capital_status[Fleet_Carrier], 0);
    // One signal goes to each of the two known boats; boat3 was not entered and gets none.
    EXPECT_EQ(signals(SIGNAL_SUB_STATUS_CHANGE), 2);
    const Signal* s = signal_to(boat2, SIGNAL_SUB_STATUS_CHANGE);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->attack, Fleet_Carrier);
    EXPECT_EQ(s->value, 0);
    receive_sub_status_change(boat2, static_cast<int>(s - cs));
    EXPECT_EQ(sub[boat2].capital_target[Fleet_Carrier], 0);
    EXPECT_EQ(sub[boat2].capital_target[Battleship], 1);
}

class DirectAsw : public Comsubpac {
protected:
    int flag = NONE;
    void SetUp() override {
        Comsubpac::SetUp();
        flag = tf_flagship(w.us_tf);
        tf[w.us_tf].sx = tf[w.us_tf].sy = 20;
        int x = 800;
        for (int i = 0; i < tf[w.us_tf].n_ships; ++i) force_place(tf[w.us_tf].ships[i], x++, 800, N);
    }
    int destroyer(int k) {  // the k-th destroyer of the force, from 0
        // The search starts behind the flagship in slot 0, and n rises only on a destroyer because
        // && stops at a failed type test.
        for (int i = 1, n = 0; i < tf[w.us_tf].n_ships; ++i)
            if (get_type(tf[w.us_tf].ships[i]) == Destroyer && n++ == k) return tf[w.us_tf].ships[i];
        return NONE;
    }
};

// Three destroyers less the two kept back leave one for the hunt. It is the last in the list and
// takes the first bearing, E from the cruiser; the second bearing gets no hunter but is cleared
// all the same.
TEST_F(DirectAsw, TwoDestroyersAlwaysStayWithTheForce) {
    const int dd3 = add_ship(w.c.destroyer, 0, w.us_tf, Scn);
    force_place(dd3, 900, 800, N);
    const int cruiser = tf[w.us_tf].ships[1];
    add_sub_bearing(w.us_tf, cruiser, E);
    add_sub_bearing(w.us_tf, flag, S);
    add_sub_bearing(w.us_tf, flag, W);  // a third is dropped
    EXPECT_EQ(tf[w.us_tf].n_boat_bearings, 2);
    direct_asw(w.us_tf, flag);
    EXPECT_EQ(tf[w.us_tf].n_boat_bearings, 0);
    EXPECT_EQ(signals(SIGNAL_HUNT_SUBMARINE), 1);
    const Signal* g = signal_to(dd3, SIGNAL_HUNT_SUBMARINE);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->from, flag);
    EXPECT_EQ(g->unit[0], cruiser);
    EXPECT_EQ(g->direction, E);
    // On delivery this value becomes the length of the hunt, asw_minutes.
    EXPECT_EQ(g->value, 60);

    // Delivered, the hunt starts five squares east of the cruiser.
    interpret_signal(dd3, flag, static_cast<int>(g - cs));
    EXPECT_EQ(warship[dd3].order, SHIP_ASW_SEARCH);
    EXPECT_EQ(warship[dd3].asw_x, warship[cruiser].x + 5);
    EXPECT_EQ(warship[dd3].asw_y, warship[cruiser].y);
    EXPECT_EQ(warship[dd3].asw_minutes, 60);
}

// Four less two leaves two hunters. They are taken from the back of the list while the bearings
// are taken from the front, so destroyer 3 gets E and destroyer 2 gets S.
TEST_F(DirectAsw, FourDestroyersHuntBothBearingsFromTheEndOfTheList) {
    for (int i = 0; i < 2; ++i) force_place(add_ship(w.c.destroyer, 0, w.us_tf, Scn), 900 + i, 800, N);
    add_sub_bearing(w.us_tf, flag, E);
    add_sub_bearing(w.us_tf, flag, S);
    direct_asw(w.us_tf, flag);
    ASSERT_NE(signal_to(destroyer(3), SIGNAL_HUNT_SUBMARINE), nullptr);
    EXPECT_EQ(signal_to(destroyer(3), SIGNAL_HUNT_SUBMARINE)->direction, E);
    ASSERT_NE(signal_to(destroyer(2), SIGNAL_HUNT_SUBMARINE), nullptr);
    EXPECT_EQ(signal_to(destroyer(2), SIGNAL_HUNT_SUBMARINE)->direction, S);
    EXPECT_EQ(signals(SIGNAL_HUNT_SUBMARINE), 2);
}

TEST_F(DirectAsw, NoBearingsNoHunt) {
    direct_asw(w.us_tf, flag);
    EXPECT_EQ(signals(SIGNAL_HUNT_SUBMARINE), 0);
}

}  // namespace
