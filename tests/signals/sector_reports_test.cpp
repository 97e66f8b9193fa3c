/*
 * Checks how sector reports are made, delivered, aged and passed on. An observer, be it ship,
 * section or submarine, fills entries of the global srep table, which wait as SREP_TRANSMIT until
 * transmit_sector_reports links them as SREP_HELD into the list of a force or of COMSUBPAC, or
 * drops them. What seen[] means depends on the kind: ship numbers for own ships, counts by ship
 * type for enemy ships, counts by class for aircraft. Counting aircraft and recognising ships use
 * dice, so the tests queue the rolls and often check that none is left over.
 */
#include "signals/sector_reports.h"

#include <gtest/gtest.h>

#include "command/comsubpac.h"
#include "combat/damage.h"
#include <string>

#include "core/predicates.h"
#include "platform/options.h"
#include "signals/reports.h"
#include "signals/sreports_world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class SectorReports : public SectorWorld {
protected:
    int flag = 0;  // the American flagship, a carrier in sector (10, 10)

    void SetUp() override {
        SectorWorld::SetUp();
        // Positions are in units of which 40 make a sector, as the pairs used here bear out: 430
        // lies in sector 10 and 1600 in sector 40.
        flag = ship(f.c.carrier, 0, f.us, 430, 430);
    }
    void report() { make_general_report(SREP_SHIP, flag, 10, 10, flag); }
    // A scout of the American force reports sector (40, 40), where nothing
    // is; its count of itself is the one die.
    void scout_reports_an_empty_sector() {
        const int scout = air(0, 2, 1, 1600, 1600);
        // The section is made a member of the American force by hand, so that its report belongs
        // to that force.
        section[scout].task_force = static_cast<u8>(f.us);
        queue_dice({2});  // the scout counts itself: one plane more
        make_general_report(SREP_SECTION, scout, 40, 40, flag);
        // An empty queue proves that the scout really rolled for itself, although no aircraft
        // report comes of it.
        EXPECT_EQ(dice_left(), 0);
    }
};

// The own-ships report lists ship numbers in seen[], so seen[0] is the observer itself and count
// is 1 even with nothing else about.
TEST_F(SectorReports, AShipAlwaysSeesItselfSoItsReportIsNeverEmpty) {
    ship(f.c.battleship, 1, f.jp, 1000, 1000);  // far out of sight
    report();
    EXPECT_EQ(count_state(SREP_TRANSMIT), 1);
    const int r = find(SREP_OWN_SHIPS);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].count, 1);
    EXPECT_EQ(srep[r].seen[0], flag);
    EXPECT_EQ(srep[r].to, flag);
}

TEST_F(SectorReports, AnObserverThatSeesNothingReportsAnEmptySector) {
    scout_reports_an_empty_sector();
    EXPECT_EQ(count_state(SREP_TRANSMIT), 1);
    // There is no separate kind for an empty sector: it is an enemy-ships report with count 0 and
    // no heading.
    const int r = find(SREP_ENEMY_SHIPS);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].count, 0);
    EXPECT_EQ(srep[r].sx, 40);
    EXPECT_EQ(srep[r].sy, 40);
    EXPECT_EQ(srep[r].heading, NONE);
}

TEST_F(SectorReports, EnemyReportLiesWhereTheLastFlagshipSeenIs) {
    const int dd = ship(f.c.destroyer, 1, NONE, 425, 425, 3);
    const int jflag = ship(f.c.battleship, 1, f.jp, 445, 450, 6);
    const int ca = ship(f.c.cruiser, 1, f.jp, 450, 440, 5);
    (void)dd;
    (void)ca;
    report();
    const int r = find(SREP_ENEMY_SHIPS);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].count, 3);
    EXPECT_EQ(srep[r].seen[Destroyer], 1);
    EXPECT_EQ(srep[r].seen[Battleship], 1);
    // Three headings were on offer, 3, 6 and 5. The flagship's 6 is taken although the cruiser was
    // added after it.
    EXPECT_EQ(srep[r].heading, 6);
    // The flagship lies at (445, 450), outside the observer's own sector (10, 10), so the report
    // must take its sector from the ship seen.
    EXPECT_EQ(srep[r].sx, get_sx(warship[jflag].x));
    EXPECT_EQ(srep[r].sy, get_sy(warship[jflag].y));
    // The observer itself is in the own-ships report; no empty report besides.
    const int own = find(SREP_OWN_SHIPS);
    ASSERT_NE(own, NONE);
    EXPECT_EQ(srep[own].count, 1);
    EXPECT_EQ(srep[own].seen[0], flag);
    EXPECT_EQ(count_state(SREP_TRANSMIT), 2);
}

TEST_F(SectorReports, OwnAircraftAloneMakeNoAircraftReport) {
    air(0, 0, 4, 415, 415);
    // The roll is used up although no report follows: own planes are counted, but without an enemy
    // aircraft the result is not reported.
    queue_dice({2});  // its own count, one high
    report();
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(find(SREP_AIRCRAFT), NONE);
}

TEST_F(SectorReports, EnemyAircraftAreCountedHigh) {
    // A roll adds itself less one to its section. The sections hold 3 + 3 + 2 = 8 planes, so rolls
    // of 1, 1, 1 give 8, rolls of 3, 3, 3 give 14, and 2, 1, 3 give 8 + 1 + 0 + 2 = 11.
    struct Case {
        int d1, d2, d3, total;
    };
    for (const Case& c : {Case{1, 1, 1, 8}, Case{3, 3, 3, 14}, Case{2, 1, 3, 11}}) {
        // Sets the world up afresh, since the sections of the case before would be counted and
        // would roll dice as well.
        SetUp();
        air(1, 1, 3, 415, 415, 2);
        air(1, 3, 3, 416, 416, 5);
        air(1, 1, 2, 417, 417, 7);
        queue_dice({c.d1, c.d2, c.d3});
        report();
        const int r = find(SREP_AIRCRAFT);
        ASSERT_NE(r, NONE);
        EXPECT_EQ(srep[r].count, c.total);
        EXPECT_EQ(srep[r].seen[1] + srep[r].seen[3], c.total);
        EXPECT_EQ(srep[r].heading, 7);  // each section leads its own group here
    }
}

TEST_F(SectorReports, AircraftSumsStopAtTheByte) {
    // 40 sections of 7 planes are 280, already over 255 before a roll adds anything. So the rolls
    // do not matter and a seeded die will do. Both the total and the count of the class must stop
    // at 255 instead of wrapping round.
    for (int i = 0; i < 40; ++i) air(1, 0, 7, 415, 415);
    seed_dice(3);
    report();
    const int r = find(SREP_AIRCRAFT);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].count, 255);
    EXPECT_EQ(srep[r].seen[0], 255);
}

TEST_F(SectorReports, AirCrewsMistakeShipTypes) {
    const int cv = ship(f.c.carrier, 1, f.jp, 440, 440);
    // Up to the tested 5 the carrier is seen for what it is, 6 and 7 make it an escort carrier, 8
    // a seaplane carrier, 9 and 10 a transport. Once the section has identified the ship the roll
    // no longer counts, as the last case shows with a 9.
    struct Case {
        int roll;
        int identified;
        int seen_as;
    };
    const Case cases[] = {
        {5, 0, Fleet_Carrier},   {6, 0, Escort_Carrier}, {7, 0, Escort_Carrier},
        {8, 0, Seaplane_Carrier}, {9, 0, Transport},     {10, 0, Transport},
        {9, 1, Fleet_Carrier},
    };
    for (const Case& c : cases) {
        // Clears the whole table, so that find() cannot return the report of an earlier case.
        for (SectorReport& s : srep) s = SectorReport{};
        const int scout = air(0, 2, 1, 430, 430);
        // The carrier's number is in the list every time, but with ships_seen at 0 the entry does
        // not count as identified.
        section[scout].ships_seen = static_cast<u8>(c.identified);
        section[scout].seen_ships[0] = static_cast<u8>(cv);
        queue_dice({1, c.roll});  // own scout counted first, then the carrier
        make_general_report(SREP_SECTION, scout, 10, 10, flag);
        const int r = find(SREP_ENEMY_SHIPS);
        ASSERT_NE(r, NONE);
        EXPECT_EQ(srep[r].seen[c.seen_as], 1) << "roll " << c.roll << " identified " << c.identified;
        EXPECT_EQ(dice_left(), 0);  // the die is rolled even for a known ship
        // Takes this scout out of play. The next case adds another one, and a second scout in the
        // sector would want a die of its own.
        section[scout].status = 0;
    }
}

TEST_F(SectorReports, ElevenOwnShipsAreNamedAndTheRestCounted) {
    int last = NONE;
    // With the flagship this makes twelve carriers. The flagship and the first ten made here fill
    // the eleven names, so the last name is the ship numbered one below the last carrier.
    for (int i = 0; i < 11; ++i) last = ship(f.c.carrier, 0, NONE, 412 + i, 412);
    const int dd = ship(f.c.destroyer, 0, NONE, 420, 420);
    warship[dd].status = SINKING;  // crippled
    report();
    const int r = find(SREP_OWN_SHIPS);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].count, 11);
    EXPECT_EQ(srep[r].seen[0], flag);
    EXPECT_EQ(srep[r].seen[10], last - 1);  // the twelfth carrier is not named
    // The ships left over are kept as small counts: one carrier and one destroyer, with the
    // destroyer counted a second time as crippled.
    EXPECT_EQ(get_srep_list3(r, 2), 1);
    EXPECT_EQ(get_srep_list3(r, 0), 1);  // the destroyer among the unnamed
    EXPECT_EQ(get_srep_list3(r, 3), 1);  // and crippled
    EXPECT_EQ(srep[r].extra[0] & 15, 0);  // the state list was not overrun
}

TEST_F(SectorReports, ShipReportsAreDeliveredOnlyInContact) {
    const int jflag = ship(f.c.battleship, 1, f.jp, 1200, 1200);
    const int far_ship = ship(f.c.cruiser, 0, NONE, 1500, 1500);
    report();
    const int mine = find(SREP_OWN_SHIPS);
    make_general_report(SREP_SHIP, jflag, 30, 30, flag);  // an enemy's report cannot reach us
    // The wireless fails only after the report is made. Whether a report gets through is decided
    // when it is transmitted, not when it is written.
    warship[jflag].system_damage = WIRELESS_DAMAGED;
    make_general_report(SREP_SHIP, far_ship, 37, 37, flag);
    warship[far_ship].system_damage = WIRELESS_DAMAGED;
    transmit_sector_reports();
    EXPECT_EQ(tf[f.us].srep_list, mine);
    EXPECT_EQ(get_srep_active(mine), SREP_HELD);
    EXPECT_EQ(count_state(SREP_TRANSMIT), 2);
    // An undelivered report is tried again on later passes. It is still waiting after 11 minutes
    // and dropped at 12, so these two times mark the limit from both sides.
    clock_mins = 11;
    transmit_sector_reports();
    EXPECT_EQ(count_state(SREP_TRANSMIT), 2);
    clock_mins = 12;
    transmit_sector_reports();
    EXPECT_EQ(count_state(SREP_TRANSMIT), 0);
    EXPECT_EQ(srep[mine].next, NONE);  // the list is as it was
}

TEST_F(SectorReports, TheReaderIsToldOfASectionsReport) {
    scout_reports_an_empty_sector();
    viewpoint = static_cast<i16>(flag);
    // Headless output goes to standard output, where it can be captured. The option and the
    // viewpoint are globals and are put back before the text is checked.
    platform::options.headless = true;
    testing::internal::CaptureStdout();
    transmit_sector_reports();
    const std::string out = testing::internal::GetCapturedStdout();
    platform::options.headless = false;
    viewpoint = -1;
    EXPECT_NE(out.find("A sector report has been received from"), std::string::npos) << out;
    EXPECT_NE(out.find("Ship__V0."), std::string::npos) << out;
    EXPECT_NE(out.find("Communications Officer, "), std::string::npos) << out;
    EXPECT_EQ(tf[f.us].srep_list, find(SREP_ENEMY_SHIPS, SREP_HELD));
}

TEST_F(SectorReports, RadioSourcesReachAShipThatCanCommunicate) {
    make_source_report(20, 21, 8, 12, flag);
    const int r = find(SREP_SOURCE);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(get_srep_from_type(r), SREP_RADIO);
    EXPECT_EQ(srep[r].hour, 8);
    EXPECT_EQ(srep[r].minute, 12);
    // Without this crew value the ship cannot communicate, so the report is not delivered. As it
    // is also long out of date, it is given up and its entry becomes free.
    warship[flag].crew[0] = 0;
    transmit_sector_reports();
    EXPECT_EQ(get_srep_active(r), 0);  // four hours old and undeliverable
    warship[flag].crew[0] = 100;
    make_source_report(20, 21, 11, 54, flag);
    transmit_sector_reports();
    EXPECT_EQ(tf[f.us].srep_list, find(SREP_SOURCE, SREP_HELD));
}

TEST_F(SectorReports, SubmarineReportsAreHeldForComsubpac) {
    const int boat = ship(f.c.submarine, 1, NONE, 440, 440);
    sub[boat].srep_list = NONE;
    // The reports are chained through next, own ships first and then enemy ships, and start out as
    // SREP_HELD on the boat's list. transmit_sector_reports handles them only once they are set to
    // SREP_TRANSMIT.
    EXPECT_EQ(prepare_sub_report(boat, 10, 10), 1);
    const int own = sub[boat].srep_list;
    ASSERT_NE(own, NONE);
    EXPECT_EQ(srep[own].kind, SREP_OWN_SHIPS);
    EXPECT_EQ(srep[own].seen[0], boat);
    const int enemy = srep[own].next;
    ASSERT_NE(enemy, NONE);
    EXPECT_EQ(srep[enemy].kind, SREP_ENEMY_SHIPS);
    EXPECT_EQ(srep[enemy].seen[Fleet_Carrier], 1);
    EXPECT_EQ(get_srep_active(own), SREP_HELD);
    EXPECT_EQ(get_srep_to_type(own), SREP_COMSUBPAC);

    comsubpac[1].report_list = NONE;
    set_srep_active(own, SREP_TRANSMIT);
    transmit_sector_reports();
    // Index 1 is the boat's side. The list starts at the same report, now held by the command.
    EXPECT_EQ(comsubpac[1].report_list, own);
    EXPECT_EQ(get_srep_active(own), SREP_HELD);
}

// Adds a second American force with its own flagship, so that the first one has somebody to pass
// its reports on to.
class PassingOn : public SectorReports {
protected:
    int other = NONE;
    int oflag = NONE;

    void SetUp() override {
        SectorReports::SetUp();
        other = add_task_force(0, 'P', 20, 20, 20, 20);
        tf[other].sx = tf[other].sy = 20;
        oflag = ship(f.c.cruiser, 0, other, 810, 810);
    }
    int held_report(int from, u8 kind, int count, int age) {
        const int r = init_sector_report(0, from, 11, 11, 0, flag);
        srep[r].kind = kind;
        srep[r].count = static_cast<u8>(count);
        srep[r].minute = static_cast<u8>(clock_mins);
        // The age is counted back from the full hour: at 12:00 an age of 6 gives 11:54, and an age
        // of 0 gives 11:60, which comes to the same as 12:00.
        srep[r].hour = static_cast<u8>(clock_hours - 1);
        srep[r].minute = static_cast<u8>(60 - age);
        set_srep_active(r, SREP_HELD);
        add_report_to_list(f.us, r);
        return r;
    }
    int copies() {
        int n = 0;
        // Counts the entries on their way from our flagship to the other one. The held originals
        // have another state and are left out.
        for (int r = 0; r < MAX_SECTOR_REPORTS; ++r)
            n += get_srep_active(r) == SREP_TRANSMIT && srep[r].to == oflag && srep[r].from == flag;
        return n;
    }
};

// Both reports lie just inside the limits, which the next test shows from the other side: 6
// minutes pass and 7 do not, 2 ships pass and 1 does not, 11 aircraft pass and 10 do not.
TEST_F(PassingOn, FreshImportantOwnReportsGoToTheOtherForces) {
    held_report(flag, SREP_ENEMY_SHIPS, 2, 6);
    held_report(flag, SREP_AIRCRAFT, 11, 0);
    pass_on_intelligence(f.us, flag);
    EXPECT_EQ(copies(), 2);
    EXPECT_EQ(reports(REPORT_SECTOR, flag, oflag), 1);  // one header for both
}

// Each report fails on one point alone and would pass on the others, so a condition that stops
// working shows up as a copy too many.
TEST_F(PassingOn, StaleSmallOrForeignReportsStay) {
    held_report(flag, SREP_ENEMY_SHIPS, 5, 7);    // 7 minutes old
    held_report(flag, SREP_ENEMY_SHIPS, 1, 0);    // a single ship
    held_report(flag, SREP_AIRCRAFT, 10, 0);      // a small raid
    held_report(oflag, SREP_ENEMY_SHIPS, 5, 0);   // from outside the force
    pass_on_intelligence(f.us, flag);
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(reports(REPORT_SECTOR, flag, oflag), 0);
}

}  // namespace
