/*
 * Checks what interpret_signal does when a ship, a force or COMSUBPAC carries out a signal. A
 * typical test takes a slot through order(), fills in the fields its code needs, calls run() and
 * reads the result from warship, tf, comsubpac or the signal table. The fields have to be filled
 * in between those two calls, because run() works on the slot as it then stands. Ships, forces and
 * signals are global state, so tests set a field to a known value first where an old one could
 * pass for a result. The report tests at the end go through send_a_sighting instead and look from
 * the flagship's viewpoint.
 */
#include "signals/interpret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "command/comsubpac.h"
#include "command/sightings.h"
#include "combat/permissions.h"
#include "fixture.h"
#include "signals/reports.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Interpret : public SignalWorld {
protected:
    // Carries out a signal of this code from the flagship at the receiver.
    int order(int to, int code) {
        // The slot is freed but its contents stay, so a test can still fill it in and run it. As
        // it is no longer waiting, waiting() counts just the signals that interpretation sends on.
        const int s = signal(flag, to, code);
        cs[s].state = SIGNAL_FREE;  // carried out by hand, not by a pass
        return s;
    }
    // Receiver and sender come from the slot itself, so a test can change the code or a field and
    // run the same slot again.
    void run(int s) { interpret_signal(cs[s].to, cs[s].from, s); }
};

TEST_F(Interpret, ShipOrdersSetTheReceiversOrder) {
    struct Case {
        int code;
        u8 order;
    } cases[] = {{SIGNAL_BREAK_AWAY, 9},
                 {SIGNAL_BATTLE_EVEN, 14},
                 {SIGNAL_BATTLE_LOSING, 15},
                 {SIGNAL_TURN_INTO_WIND, 10},
                 {SIGNAL_ABANDON_SHIP, 6}};
    for (const Case& k : cases) {
        // Starting from 0 shows that the number found afterwards was written by this case's signal
        // and not left by the one before.
        warship[a].order = 0;
        run(order(a, k.code));
        EXPECT_EQ(warship[a].order, k.order) << k.code;
    }
}

TEST_F(Interpret, ForceRequestsCarryTheirSectorBearingAndShip) {
    // The last three columns are yes or no: whether this code copies the sector, the bearing or
    // the ship into the force's request. SIGNAL_ATTACK_AT_SECTOR with 1, 1, 0 must set request 22,
    // sector (14, 15) and bearing 6, and leave request_ship at 0.
    struct Case {
        int code;
        u8 request;
        int sector, bearing, ship;
    } cases[] = {{SIGNAL_GO_TO_SECTOR, 1, 1, 0, 0},     {SIGNAL_ATTACK_AT_SECTOR, 22, 1, 1, 0},
                 {SIGNAL_INTERCEPT_AT_SECTOR, 19, 1, 1, 0}, {SIGNAL_STEER_COURSE, 12, 0, 1, 0},
                 {SIGNAL_RETIRE, 4, 0, 0, 0},             {SIGNAL_JOIN_SHIP, 5, 0, 0, 1},
                 {SIGNAL_STATION_ABSOLUTE, 20, 0, 1, 1},  {SIGNAL_STATION_RELATIVE, 21, 0, 1, 1}};
    for (const Case& k : cases) {
        TaskForce& f = tf[us];
        f.request_sx = f.request_sy = f.request_bearing = f.request_ship = 0;
        const int s = order(a, k.code);
        // Every case gets the full set of fields, including those its code has no use for. A field
        // that should be ignored then shows up as something other than 0 if it is copied after
        // all.
        cs[s].sx[0] = 14;
        cs[s].sy[0] = 15;
        cs[s].direction = 6;
        cs[s].distance = 3;
        cs[s].unit[0] = static_cast<u8>(enemy);
        run(s);
        EXPECT_EQ(f.request, k.request) << k.code;
        EXPECT_EQ(f.request_sx, k.sector ? 14 : 0) << k.code;
        EXPECT_EQ(f.request_sy, k.sector ? 15 : 0) << k.code;
        EXPECT_EQ(f.request_bearing, k.bearing ? 6 : 0) << k.code;
        EXPECT_EQ(f.request_ship, k.ship ? enemy : 0) << k.code;
    }
    // The distance has no column in the table and is looked at once, after the last case, a
    // station order.
    EXPECT_EQ(tf[us].request_distance, 3);
    // A cancelled request becomes NONE, not 0.
    run(order(a, SIGNAL_CANCEL_REQUEST));
    EXPECT_EQ(tf[us].request, NONE);
}

// The signals go to one ship but act in two places: the order number lands on the receiver, while
// destination, heading, formation, speed and retirement point are stored in its task force.
TEST_F(Interpret, CourseFormationAndSpeed) {
    int s = order(a, SIGNAL_STEER_FOR_SECTOR);
    cs[s].sx[0] = 20;
    cs[s].sy[0] = 21;
    run(s);
    EXPECT_EQ(warship[a].order, 1);
    EXPECT_EQ(tf[us].dest_sx, 20);
    EXPECT_EQ(tf[us].dest_sy, 21);
    s = order(a, SIGNAL_STEER_HEADING);
    cs[s].direction = 3;
    run(s);
    EXPECT_EQ(warship[a].order, 12);
    EXPECT_EQ(tf[us].heading, 3);
    s = order(a, SIGNAL_LINE_OF_BEARING);
    cs[s].direction = 5;
    run(s);
    EXPECT_EQ(tf[us].formation, 1);
    EXPECT_EQ(tf[us].formation_dir, 5);
    // Follows the line of bearing on purpose: formation is 1 at this point, so the 0 expected next
    // has to come from this signal.
    run(order(a, SIGNAL_CRUISING_FORMATION));
    EXPECT_EQ(tf[us].formation, 0);
    s = order(a, SIGNAL_TF_SPEED);
    cs[s].knots = 27;
    run(s);
    EXPECT_EQ(tf[us].knots, 27);
    // The retirement point has its own pair of fields, apart from the destination set at the top
    // of this test.
    s = order(a, SIGNAL_RETIRE_POINT);
    cs[s].sx[0] = 2;
    cs[s].sy[0] = 3;
    run(s);
    EXPECT_EQ(warship[a].order, 4);
    EXPECT_EQ(tf[us].retire_sx, 2);
    EXPECT_EQ(tf[us].retire_sy, 3);
}

// Both station codes are tried on a member and on the flagship. Order, guide, bearing and distance
// are stored for either; only bit 1 of detached differs, since it is set for the member and stays
// clear for the flagship.
TEST_F(Interpret, AnOwnStationIsNotMarkedOnTheFlagshipItself) {
    for (int code : {SIGNAL_OWN_STATION_ABSOLUTE, SIGNAL_OWN_STATION_RELATIVE}) {
        for (int to : {a, flag}) {
            warship[to].detached = 0;
            const int s = order(to, code);
            cs[s].direction = 2;
            cs[s].distance = 4;
            cs[s].unit[0] = static_cast<u8>(b);
            run(s);
            EXPECT_EQ(warship[to].order, code == SIGNAL_OWN_STATION_ABSOLUTE ? 20 : 21);
            EXPECT_EQ(warship[to].guide, b);
            EXPECT_EQ(warship[to].guide_bearing, 2);
            EXPECT_EQ(warship[to].guide_distance, 4);
            EXPECT_EQ(warship[to].detached & 1, to == flag ? 0 : 1) << code;
        }
    }
    // 3 is bits 1 and 2 together. Going back to the force's station clears bit 1 and must leave
    // bit 2 alone, hence the 2 expected below.
    warship[a].detached = 3;
    run(order(a, SIGNAL_TF_STATION));
    EXPECT_EQ(warship[a].detached, 2);
    EXPECT_EQ(warship[a].order, 21);
}

TEST_F(Interpret, EnemyTargetsAndBatterySlots) {
    int s = order(a, SIGNAL_ENGAGE);
    cs[s].unit[0] = static_cast<u8>(enemy);
    run(s);
    EXPECT_EQ(warship[a].order, 13);
    EXPECT_EQ(warship[a].ordered_enemy, enemy);
    s = order(b, SIGNAL_TORPEDO_ATTACK);
    cs[s].unit[0] = static_cast<u8>(enemy);
    run(s);
    EXPECT_EQ(warship[b].order, 8);
    EXPECT_EQ(warship[b].ordered_enemy, enemy);

    // With all slots at NONE, a target written to the wrong battery can be told from an untouched
    // one.
    for (u8& t : warship[a].ordered_target) t = NONE;
    s = order(a, SIGNAL_BATTERY_TARGET);
    // For this code value is the battery's slot and unit[0] the target.
    cs[s].value = 1;
    cs[s].unit[0] = static_cast<u8>(enemy);
    run(s);
    EXPECT_EQ(warship[a].ordered_target[1], enemy);
    // A stale slot byte names no battery and changes nothing around it.
    const u8 before = warship[a].salvoes[0];
    // Slot 3 is one past the slots 0 to 2 looked at in this test. The target 7 differs from what
    // is expected in the fields below, so a stray write into one of them would be noticed.
    cs[s].value = 3;
    cs[s].unit[0] = 7;
    run(s);
    EXPECT_EQ(warship[a].ordered_target[0], NONE);
    EXPECT_EQ(warship[a].ordered_target[2], NONE);
    EXPECT_EQ(warship[a].current_target[0], 0);
    EXPECT_EQ(warship[a].salvoes[0], before);
}

// These signals are not acted on at once. special_task keeps the signal's own code, with the
// listed units beside it, and a transfer of the flag leaves the new ship's number in
// transfer_flagship.
TEST_F(Interpret, SubTaskForcesAndTheFlagAreMarkedForLater) {
    int s = order(a, SIGNAL_DETACH_KEEP_STATION);
    for (int u : {a, b}) add_unit_to_signal(s, u);
    run(s);
    EXPECT_EQ(warship[a].special_task, SIGNAL_DETACH_KEEP_STATION);
    EXPECT_EQ(warship[a].task_unit_count, 2);
    EXPECT_EQ(warship[a].task_units[1], b);
    run(order(b, SIGNAL_BECOME_FLAGSHIP));
    EXPECT_EQ(warship[b].special_task, SIGNAL_BECOME_FLAGSHIP);
    // Cleared before the signal so that the value found is this signal's, and again at the end so
    // that no transfer stays pending in the global.
    transfer_flagship[0] = NONE;
    s = order(a, SIGNAL_TRANSFER_FLAG);
    cs[s].unit[0] = static_cast<u8>(b);
    run(s);
    EXPECT_EQ(transfer_flagship[0], b);
    transfer_flagship[0] = NONE;
}

TEST_F(Interpret, ReportsAskedForAndTheForceFlags) {
    int s = order(a, SIGNAL_ASK_REPORTS);
    // The mask of wanted reports is stored in reports_due as it is: the two kinds together make 5,
    // which is bits 1 and 4.
    cs[s].report = REPORT_POSITION | REPORT_DAMAGE;
    run(s);
    EXPECT_EQ(warship[a].reports_due, 5);
    run(order(flag, SIGNAL_REQUEST_REPORT));
    EXPECT_TRUE(test_report_requested(us));
    EXPECT_EQ(tf[us].report_requester, flag);
    run(order(flag, SIGNAL_RETURN_AIRCRAFT));
    // Only bit 32 is looked at because the report request made just before has its own bit in the
    // same flags. Clearing both must bring the whole field back to 0.
    EXPECT_EQ(tf[us].flags & 32, 32);
    clear_return_aircraft(us);
    clear_report_requested(us);
    EXPECT_EQ(tf[us].flags, 0);
    s = order(a, SIGNAL_SEARCH_DIRECTION);
    cs[s].direction = 7;
    run(s);
    EXPECT_EQ(tf[us].search_dir, 7);
}

// Airgroup 0 stands for cap_wanted and airgroup 1 for asp_wanted. Keeping a patrol sets a fixed
// level, 2 for the first and 1 for the second; SIGNAL_PATROL_LEVEL takes the level from value.
// Each order must leave the other level as it was.
TEST_F(Interpret, PatrolLevelsByAirgroup) {
    TaskForce& f = tf[us];
    int s = order(flag, SIGNAL_KEEP_PATROL);
    cs[s].airgroup = 0;
    run(s);
    EXPECT_EQ(f.cap_wanted, 2);
    EXPECT_EQ(f.asp_wanted, 0);
    cs[s].airgroup = 1;
    run(s);
    EXPECT_EQ(f.asp_wanted, 1);
    s = order(flag, SIGNAL_PATROL_LEVEL);
    cs[s].airgroup = 1;
    cs[s].value = 3;
    run(s);
    EXPECT_EQ(f.asp_wanted, 3);
    EXPECT_EQ(f.cap_wanted, 2);
    // The slot still holds value 3 from the order before. The level must drop to 0 all the same,
    // so stopping a patrol does not read value.
    cs[s].code = SIGNAL_STOP_PATROL;
    cs[s].airgroup = 0;
    run(s);
    EXPECT_EQ(f.cap_wanted, 0);
    EXPECT_EQ(f.asp_wanted, 3);
}

TEST_F(Interpret, AnAirgroupOrderGoesToEachShipCarryingItsPlanes) {
    // Two carriers and a cruiser's floatplane in airgroup 2; a third ship's
    // planes are elsewhere.
    const int carrier2 = ship(c.carrier, 0, us, "Hornet", 401, 401);
    n_sections = 5;
    // Index is the section, content its ship. The flagship has sections 0 and 3 but must get one
    // signal, not two. Section 4, on b, is left out of the airgroup below, whose list stops at
    // section 3, so b must get none.
    const int base[5] = {flag, carrier2, a, flag, b};
    for (int i = 0; i < 5; ++i) section[i].base_ship = static_cast<u8>(base[i]);
    for (int s : {flag, carrier2, a, b}) warship[s].first_section = 0;
    Airgroup& ag = tf[us].airgroups[2];
    ag.count = 4;
    for (int i = 0; i < 4; ++i) ag.sections[i] = static_cast<u8>(i);
    const int s = order(flag, SIGNAL_TF_AIR_ORDER);
    cs[s].airgroup = 2;
    cs[s].air_order = ORDER_STAND_BY;
    cs[s].value = static_cast<u8>(enemy);
    cs[s].unit[0] = 4;
    run(s);
    int to[MAX_WARSHIPS] = {};
    // Only waiting slots count, which leaves out the order just carried out. The orders passed on
    // are tallied by addressee, so a ship ordered twice would show as 2.
    for (const Signal& g : cs) {
        if (g.state != SIGNAL_WAITING) continue;
        EXPECT_EQ(g.code, SIGNAL_SHIP_AIR_ORDER);
        EXPECT_EQ(g.from, flag);
        EXPECT_EQ(g.airgroup, 2);
        EXPECT_EQ(g.air_order, 3);
        EXPECT_EQ(g.value, enemy);
        EXPECT_EQ(g.unit[0], NONE);  // the unit list stays behind
        ++to[g.to];
    }
    EXPECT_EQ(to[flag], 1);
    EXPECT_EQ(to[carrier2], 1);
    EXPECT_EQ(to[a], 1);
    EXPECT_EQ(to[b], 0);
    EXPECT_EQ(waiting(), 3);
}

TEST_F(Interpret, AStaleAirgroupByteOrdersNoOne) {
    warship[flag].first_section = 0;
    n_sections = 1;
    const int s = order(flag, SIGNAL_TF_ARM_AIRGROUP);
    // A force has at most six airgroups, as the snapshot further down relies on, so 200 is far
    // outside the array and must be refused before it is used as an index.
    cs[s].airgroup = 200;
    run(s);
    EXPECT_EQ(waiting(), 0);
    // Moving a section into that airgroup moves it nowhere.
    const int t = warship[flag].task_force;
    // The section is given a real place in airgroup 0. If the move took it out before finding the
    // new airgroup unusable, the comparison at the end would show the loss.
    section[0].task_force = static_cast<u8>(t);
    tf[t].airgroups[0].count = 1;
    tf[t].airgroups[0].sections[0] = 0;
    // Must hold at least as many elements as TaskForce::airgroups, because the copy below runs
    // over that whole array.
    Airgroup before[6];
    std::copy(std::begin(tf[t].airgroups), std::end(tf[t].airgroups), before);
    cs[s].code = SIGNAL_MOVE_SECTIONS;
    cs[s].n_units = 1;
    cs[s].unit[0] = 0;
    run(s);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(tf[t].airgroups)));
    EXPECT_EQ(waiting(), 0);
}

TEST_F(Interpret, ComsubpacTakesOnlyItsOwnTwoCodes) {
    // A full copy, so that the refused code can be shown to change no field at all.
    const SubmarineCommand before = comsubpac[0];
    const int s = signal(a, COMSUBPAC, SIGNAL_BREAK_AWAY);
    cs[s].state = SIGNAL_FREE;
    run(s);  // a ship's order, not one for COMSUBPAC
    EXPECT_EQ(comsubpac[0], before);
    // COMSUBPAC is an addressee but not a ship, so a ship's order sent there must not end up on
    // any warship.
    for (int w = 0; w < n_warships; ++w) EXPECT_EQ(warship[w].order, 0) << w;
    EXPECT_EQ(waiting(), 0);
    // Its own codes: a request for a patrol, and the status of a ship type.
    cs[s].code = SIGNAL_COMSUBPAC_REQUEST;
    run(s);
    EXPECT_EQ(comsubpac[0].n_requests, before.n_requests + 1);
    cs[s].code = SIGNAL_COMSUBPAC_STATUS;
    cs[s].attack = 3;
    // The new status is chosen to differ from the current one: 1 becomes 0, anything else becomes
    // 1. Without that the check for a change could fail on a status that was already set. attack
    // picks the entry of capital_status.
    cs[s].value = before.capital_status[3] == 1 ? 0 : 1;  // a change
    run(s);
    EXPECT_NE(comsubpac[0].capital_status[3], before.capital_status[3]);
}

class InterpretReports : public Interpret {
protected:
    void SetUp() override {
        Interpret::SetUp();
        // Set after the base SetUp, which puts the flagship in place. With this viewpoint the
        // reports addressed to the flagship are shown, so their text can be tested.
        viewpoint = static_cast<i16>(flag);
    }
};

TEST_F(InterpretReports, AReportReachesOnlyAForceFlagship) {
    send_a_sighting(a, b, enemy);  // Benham is no flagship
    // The sighting is the first signal in an empty table and so lies in slot 0.
    const int s = 0;
    EXPECT_EQ(shown([&] { run(s); }), "");
    EXPECT_EQ(enemy_details_held(us, enemy), NONE);
}

TEST_F(InterpretReports, ASightingIsRecordedWithItsFullPositionAndTimeOfOrigin) {
    warship[enemy].x = 2000;
    warship[enemy].y = 1990;
    warship[enemy].heading = 6;
    warship[enemy].last_points = 24;
    // Sent at minute 42 and read at minute 48. The record must keep 42, the time the enemy was
    // seen, not the time the report came in.
    clock_mins = 42;
    send_a_sighting(a, flag, enemy);
    clock_mins = 48;
    const std::string out = said([&] { run(0); });
    EXPECT_NE(out.find("A target bearing report has been received from Astoria."), std::string::npos);
    const int i = enemy_details_held(us, enemy);
    ASSERT_NE(i, NONE);
    const Sighting& k = tf[us].sightings[i];
    EXPECT_EQ(k.x, 2000);
    EXPECT_EQ(k.y, 1990);
    EXPECT_EQ(k.heading, 6);
    EXPECT_EQ(k.knots, 24);
    EXPECT_EQ(k.minute, 42);
    // The same ship reported again is dropped without a panel.
    send_a_sighting(b, flag, enemy);
    // Slot 0 was run without being freed, so the second sighting lies in slot 1.
    EXPECT_EQ(shown([&] { run(1); }), "");
}

}  // namespace
