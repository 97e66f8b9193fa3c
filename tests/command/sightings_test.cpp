/*
 * Checks the two lists of enemy ships seen: the one a force keeps, with position, course and time,
 * and the shorter memory of ship numbers in each member. The flagship writes straight into the
 * force's list, while a member compares what it sees with its own memory and signals the flagship
 * only about something new. Both lists hold twelve, and much of the testing concerns which entry
 * gives way when they are full.
 */
#include "command/sightings.h"

#include <gtest/gtest.h>

#include "signals/reports.h"
#include "signals/sreports_world.h"
#include "support/fields.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Sightings : public SectorWorld {
protected:
    int flag = 0;
    void SetUp() override {
        SectorWorld::SetUp();
        flag = ship(f.c.carrier, 0, f.us, 430, 430);
    }
    // Fills the force's list with ships of the given classes, seen at the
    // given minutes of the hour.
    void fill(std::initializer_list<int> classes, std::initializer_list<int> minutes) {
        // The minutes are taken in step with the classes and are not checked for length, so both
        // lists must be equally long. Entries end up in the order given, which lets a test name
        // them by index.
        auto m = minutes.begin();
        for (int c : classes) {
            const int s = add_ship(c, 1);
            update_enemy_sighting(f.us, s, 0, 1, 1, 0, 0, 11, *m++);
        }
    }
};

TEST_F(Sightings, TheFlagshipRecordsWhatItSees) {
    const int bb = ship(f.c.battleship, 1, f.jp, 440, 445, 5);
    warship[bb].last_points = 4;
    ship(f.c.cruiser, 1, f.jp, 1200, 1200);  // out of sight
    clock_mins = 18;
    update_tf_sightings(f.us, flag);
    ASSERT_EQ(tf[f.us].n_sightings, 1);
    const Sighting& s = tf[f.us].sightings[0];
    test::expect_fields({
        {"s.ship", s.ship, bb},
        {"s.x", s.x, 440},
        {"s.y", s.y, 445},
        {"s.heading", s.heading, 5},
        {"s.knots", s.knots, 4},
        {"s.minute", s.minute, 18},
    });
    warship[bb].x = 441;
    clock_mins = 24;
    // The ship is known already, so its entry is brought up to date and no second one is added.
    update_tf_sightings(f.us, flag);
    EXPECT_EQ(tf[f.us].n_sightings, 1);
    EXPECT_EQ(tf[f.us].sightings[0].x, 441);
    EXPECT_EQ(tf[f.us].sightings[0].minute, 24);
}

TEST_F(Sightings, AFullListGivesUpTheOldestSmallerShip) {
    // A reference, so fill reads the classes afresh after each SetUp. The newcomers in the case
    // list are copied once beforehand and rely on SetUp numbering the classes the same way each
    // time.
    const Classes& c = f.c;
    struct Case {
        int newcomer;
        int expected_entry;
    };
    // Entries 0..11: carriers and battleships but for a transport seen at
    // :10 (entry 3) and a submarine seen at :05 (entry 7) and one at :00 now.
    for (const Case k : {Case{c.destroyer, 7}, Case{c.transport, 7}, Case{c.submarine, 0}, Case{c.battleship, 7}}) {
        SetUp();
        fill({c.carrier, c.battleship, c.carrier, c.transport, c.carrier, c.battleship, c.carrier, c.submarine,
              c.carrier, c.battleship, c.carrier, c.carrier},
             {0, 0, 0, 10, 0, 0, 0, 5, 0, 0, 0, 0});
        clock_hours = 11;
        clock_mins = 30;
        const int s = add_ship(k.newcomer, 1);
        // The submarine of :05 goes before the transport of :10 because it is older. Carriers and
        // battleships of :00 are older still but are kept for their size. When the newcomer is
        // itself a submarine nothing listed is smaller, and the answer falls back to entry 0.
        EXPECT_EQ(least_valuable_sighting(f.us, s), k.expected_entry) << k.newcomer;
        update_enemy_sighting(f.us, s, 0, 2, 2, 0, 0, 11, 30);
        EXPECT_EQ(tf[f.us].n_sightings, 12);
        EXPECT_EQ(tf[f.us].sightings[k.expected_entry].ship, s);
    }
}

TEST_F(Sightings, EntriesSeenThisMinuteAreNotGivenUp) {
    fill({f.c.carrier, f.c.transport, f.c.carrier, f.c.carrier, f.c.carrier, f.c.carrier, f.c.carrier,
          f.c.carrier, f.c.carrier, f.c.carrier, f.c.carrier, f.c.carrier},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The clock equals the time of the entries, so even the transport in slot 1 is too fresh to
    // give up and the fallback, entry 0, is returned.
    clock_hours = 11;
    clock_mins = 0;
    EXPECT_EQ(least_valuable_sighting(f.us, add_ship(f.c.destroyer, 1)), 0);
}

TEST_F(Sightings, AMemberKeepsOnlyTheEnemiesStillInSight) {
    const int dd = ship(f.c.destroyer, 0, f.us, 1300, 1300);
    const int gone = ship(f.c.cruiser, 1, NONE, 1700, 1700);
    const int near = ship(f.c.cruiser, 1, NONE, 1305, 1305);
    const int bb = ship(f.c.battleship, 1, NONE, 1310, 1300);
    warship[dd].n_sighted = 2;
    warship[dd].sighted[0] = static_cast<u8>(gone);
    warship[dd].sighted[1] = static_cast<u8>(near);
    update_sightings(f.us, dd);
    ASSERT_EQ(warship[dd].n_sighted, 2);
    // The cruiser at 1700 is out of sight and dropped, the one still seen moves up to slot 0, and
    // the new battleship is added behind it.
    EXPECT_EQ(warship[dd].sighted[0], near);
    EXPECT_EQ(warship[dd].sighted[1], bb);
}

TEST_F(Sightings, AMemberReportsTheLargestNewEnemyTheFlagshipCannotSee) {
    const int dd = ship(f.c.destroyer, 0, f.us, 1300, 1300);
    const int ca = ship(f.c.cruiser, 1, NONE, 1305, 1305);
    const int bb = ship(f.c.battleship, 1, NONE, 1310, 1300);
    update_sightings(f.us, dd);
    // Two enemies are new but only one report goes out. Asserting the count first makes the search
    // below unambiguous.
    ASSERT_EQ(reports(REPORT_ONE_SIGHTING, dd, flag), 1);
    int reported = NONE;
    for (const Signal& s : cs)
        if (s.state == SIGNAL_WAITING && s.report == REPORT_ONE_SIGHTING) reported = s.unit[0];
    EXPECT_EQ(reported, bb);
    EXPECT_EQ(warship[dd].n_sighted, 2);
    (void)ca;
    // Empties the signal table, so the count below can only come from the second look.
    init_signals();
    update_sightings(f.us, dd);  // nothing new
    EXPECT_EQ(reports(REPORT_ONE_SIGHTING, dd, flag), 0);
}

TEST_F(Sightings, AnEnemyTheFlagshipSeesIsNeverReported) {
    const int dd = ship(f.c.destroyer, 0, f.us, 440, 440);
    ship(f.c.battleship, 1, NONE, 445, 445);
    update_sightings(f.us, dd);
    // The member still remembers the enemy; only the signal is left out, as the flagship has the
    // ship in view itself.
    EXPECT_EQ(warship[dd].n_sighted, 1);
    EXPECT_EQ(reports(REPORT_ONE_SIGHTING, dd, flag), 0);
}

TEST_F(Sightings, AFullMemberListTakesOnlyALargerNewcomer) {
    const int dd = ship(f.c.destroyer, 0, f.us, 1300, 1300);
    warship[dd].n_sighted = 12;
    for (int i = 0; i < 12; ++i) warship[dd].sighted[i] = static_cast<u8>(add_ship(f.c.cruiser, 1));
    warship[dd].sighted[4] = static_cast<u8>(add_ship(f.c.destroyer, 1));
    EXPECT_FALSE(update_ws_sighting(f.us, dd, warship[dd].sighted[0]));  // held already
    // Equal in size to the smallest entry, slot 4, and that is not enough: a newcomer has to be
    // larger to take its place.
    EXPECT_FALSE(update_ws_sighting(f.us, dd, add_ship(f.c.destroyer, 1)));
    const int bb = add_ship(f.c.battleship, 1);
    EXPECT_TRUE(update_ws_sighting(f.us, dd, bb));
    EXPECT_EQ(warship[dd].sighted[4], bb);
    EXPECT_EQ(warship[dd].n_sighted, 12);
}

}  // namespace
