/*
 * Checks how a force's picture of the enemy, ipic, is built from sector reports and then turned
 * into targets, warnings and a battle facing. The tests put reports into the American force's list
 * with held or enemy and run scan, or call the add_ functions directly where the order of arrival
 * matters. Results are read from ipic, from the warning lists in tf and from the state left on the
 * reports. These tables are global, so a test that runs several cases calls SetUp again for each
 * one.
 */
#include "command/intelligence.h"

#include <gtest/gtest.h>

#include "combat/air_sections.h"
#include "core/predicates.h"
#include "signals/sreports_world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Intelligence : public SectorWorld {
protected:
    int flag = 0;
    void SetUp() override {
        SectorWorld::SetUp();
        clear_picture();
        // Square 410 lies in sector 10, since a sector is 40 squares wide; that is why scan passes
        // (10, 10) for this ship.
        flag = ship(f.c.carrier, 0, f.us, 410, 410);
    }
    // A report held in the American force's list, `age` minutes old.
    int held(u8 kind, int sx, int sy, int count, int age, int heading = NONE) {
        const int r = init_sector_report(0, flag, sx, sy, 0, flag);
        srep[r].kind = kind;
        srep[r].count = static_cast<u8>(count);
        srep[r].heading = static_cast<u8>(heading);
        // The age is taken off the clock at the moment of the call, so a test must set the clock
        // first. At 14:00 a report 200 minutes old gives 840 - 200 = 640, stored as 10:40. An age
        // reaching back past midnight would go negative and be mangled by the u8 casts.
        const int when = 60 * clock_hours + clock_mins - age;
        srep[r].hour = static_cast<u8>(when / 60);
        srep[r].minute = static_cast<u8>(when % 60);
        set_srep_active(r, SREP_HELD);
        add_report_to_list(f.us, r);
        return r;
    }
    // The count is summed from the types, so it agrees with seen; an empty list makes a report of
    // zero ships.
    int enemy(int sx, int sy, std::initializer_list<std::pair<int, int>> types, int age = 0) {
        int n = 0;
        for (auto [t, k] : types) n += k;
        const int r = held(SREP_ENEMY_SHIPS, sx, sy, n, age);
        for (auto [t, k] : types) srep[r].seen[t] = static_cast<u8>(k);
        return r;
    }
    void scan() { scan_sector_reports(f.us, flag, 10, 10); }
    // Only the ship number is set. The facing is worked out from where the ship itself stands, as
    // BattleFacing shows by moving it.
    void update_enemy_sighting_for_test(int ship) {
        tf[f.us].n_sightings = 1;
        tf[f.us].sightings[0].ship = static_cast<u8>(ship);
    }
};

TEST_F(Intelligence, SingleShipsAreSourcesAndCarriersFleets) {
    enemy(12, 10, {{Destroyer, 1}});
    enemy(13, 10, {{Escort_Carrier, 1}});
    enemy(14, 10, {});  // an empty sector
    scan();
    EXPECT_EQ(ipic.n_sources, 1);
    EXPECT_EQ(ipic.source_sx[0], 12);
    EXPECT_EQ(ipic.n_fleets, 1);
    EXPECT_EQ(ipic.fleet_carriers[0], 1);
    EXPECT_EQ(ipic.fleet_distance[0], 3);
}

TEST_F(Intelligence, AnAircraftReportIsARaidWhileItCouldStillArrive) {
    struct Case {
        int aircraft, age, heading, sx;
        bool raid;
    };
    // From (12, 10) the force lies West (0).
    const Case cases[] = {
        {8, 9, 0, 12, true},   {8, 10, 0, 12, false}, {7, 0, 0, 12, false},
        {8, 0, 1, 12, true},   {8, 0, 2, 12, false},  {8, 9, NONE, 12, true},
        {8, 3, 4, 10, true},   {8, 4, 4, 10, false},  {20, 0, 0, 14, false},
    };
    for (const Case& c : cases) {
        SetUp();
        clock_hours = 12;
        clock_mins = 30;
        const int r = held(SREP_AIRCRAFT, c.sx, 10, c.aircraft, c.age, c.heading);
        scan();
        EXPECT_EQ(ipic.n_raids, c.raid ? 1 : 0) << c.aircraft << " " << c.age << " " << c.heading << " " << c.sx;
        EXPECT_EQ(get_srep_active(r), c.raid ? SREP_HELD : SREP_DELETE);
    }
}

TEST_F(Intelligence, AFullFleetListTakesOnlyAFleetWithMoreCarriers) {
    for (int i = 0; i < 6; ++i) add_enemy_fleet(5 + i, 0, 20 + i, 20, 4, i == 2 ? 0 : 1, 5);
    // Nearest and strongest, yet refused: with no carriers it does not beat even slot 2, the one
    // entry that has none.
    add_enemy_fleet(1, 0, 30, 30, 10, 0, 50);
    EXPECT_EQ(ipic.n_fleets, 6);
    EXPECT_EQ(ipic.fleet_sx[2], 22);
    add_enemy_fleet(1, 0, 30, 30, 10, 1, 50);
    EXPECT_EQ(ipic.fleet_sx[2], 30);
    EXPECT_EQ(ipic.main_target, 2);
    EXPECT_EQ(ipic.main_distance, 1);
}

TEST_F(Intelligence, MainTargetIsTheNearestThenTheStronger) {
    add_enemy_fleet(4, 0, 14, 10, 3, 0, 10);
    add_enemy_fleet(4, 0, 10, 14, 3, 0, 10);
    EXPECT_EQ(ipic.main_target, 0);  // equal power: the first stays
    // At the same distance of 4, power 11 beats 10. The next fleet wins with power -8, because
    // distance 2 is compared before power.
    add_enemy_fleet(4, 0, 6, 10, 3, 0, 11);
    EXPECT_EQ(ipic.main_target, 2);
    add_enemy_fleet(2, 0, 8, 10, 2, 2, -8);
    EXPECT_EQ(ipic.main_target, 3);
    EXPECT_EQ(ipic.carrier_target, 3);
    add_enemy_fleet(9, 0, 1, 1, 2, 2, -8);
    EXPECT_EQ(ipic.carrier_target, 3);  // not more carriers
}

TEST_F(Intelligence, ReplacingTheMainTargetsFleetChoosesAfresh) {
    for (int i = 0; i < 6; ++i) add_enemy_fleet(i == 0 ? 1 : 5, 0, 20 + i, 20, 4, i == 0 ? 0 : 1, 5);
    ASSERT_EQ(ipic.main_target, 0);
    // The old target stood at distance 1. If that figure outlived its fleet, none of the others at
    // 5 could beat it, so the choice must be made again over the whole list; the first of the
    // equals, slot 1, wins.
    add_enemy_fleet(8, 0, 40, 40, 4, 1, 5);  // takes slot 0, far away
    EXPECT_EQ(ipic.fleet_sx[0], 40);
    EXPECT_EQ(ipic.main_target, 1);
    EXPECT_EQ(ipic.main_distance, 5);
}

TEST_F(Intelligence, PowersOfEnemyAndOwnReports) {
    // For an enemy report seen, list2 and list3 are indexed by ship type. The sum is -16 for the
    // carriers, 4 for the damaged battleship, 16 for the two sound ones and 4 for the two
    // destroyers not crippled: 8 in all.
    const int r = enemy(11, 10, {{Fleet_Carrier, 2}, {Battleship, 3}, {Destroyer, 4}});
    set_srep_list3(r, Battleship, 1);  // one battleship damaged
    set_srep_list2(r, Destroyer, 2);   // two destroyers crippled
    EXPECT_EQ(get_tf_power(r), 2 * -8 + 4 + 2 * 8 + 2 * 2);

    const int bb = add_ship(f.c.battleship, 0);
    const int base = add_ship(f.c.airbase, 0);
    const int o = held(SREP_OWN_SHIPS, 10, 10, 3, 0);
    // In a report of own ships seen holds ship numbers instead of counts by type.
    srep[o].seen[0] = static_cast<u8>(flag);
    srep[o].seen[1] = static_cast<u8>(bb);
    srep[o].seen[2] = static_cast<u8>(base);  // shore units add nothing
    set_srep_list3(o, 0, 3);
    set_srep_list3(o, 3, 1);
    set_srep_list3(o, 1, 1);
    set_srep_list3(o, 2, 2);
    EXPECT_EQ(get_tf_power(o), -8 + 8 + 2 * 2 + 1 - 2 + 2 * 3);
    scan();
    EXPECT_EQ(ipic.own_power, 9);
    EXPECT_EQ(get_srep_active(o), SREP_DELETE);
    ASSERT_EQ(ipic.main_target, 0);
    EXPECT_EQ(ipic.fleet_power[0], 8);
    EXPECT_TRUE(enemy_tempting());
    EXPECT_FALSE(enemy_threatening());
    EXPECT_TRUE(main_target_located());
}

TEST_F(Intelligence, WarningsForTheCap) {
    add_air_raid_warning(1, 11, 10, 5);
    add_air_raid_warning(2, 12, 10, 6);
    add_air_raid_warning(3, 13, 10, 13);
    warn_cap(f.us);
    // Three raids fill six entries, because a larger raid is entered more than once: the second
    // holds both slots 1 and 2.
    ASSERT_EQ(tf[f.us].n_air_warnings, 6);
    EXPECT_EQ(tf[f.us].air_warnings[0][0], 11);
    EXPECT_EQ(tf[f.us].air_warnings[1][0], 12);
    EXPECT_EQ(tf[f.us].air_warnings[2][0], 12);
    EXPECT_EQ(tf[f.us].air_warnings[5][0], 13);
}

TEST_F(Intelligence, WarningsForTheAspNearestFirst) {
    // One scout section whose aircraft reach 200 miles (ten sectors).
    air_class[0].cruising_range = 500;
    section[0].aircraft = 0;
    n_sections = 1;
    tf[f.us].airgroups[2].sections[0] = 0;
    tf[f.us].airgroups[2].count = 1;
    add_source_warning(5, 15, 10);
    add_source_warning(2, 12, 10);
    // Sixty sectors off is beyond the scouts' ten, so this source is dropped while the other two
    // are sorted by distance.
    add_source_warning(60, 53, 53);
    warn_asp(f.us, 10, 10);
    ASSERT_EQ(tf[f.us].n_ship_warnings, 2);
    EXPECT_EQ(tf[f.us].ship_warnings[0][0], 12);
    EXPECT_EQ(tf[f.us].ship_warnings[1][0], 15);
    tf[f.us].airgroups[2].count = 0;  // no scouts to send
    warn_asp(f.us, 10, 10);
    EXPECT_EQ(tf[f.us].n_ship_warnings, 0);
}

TEST_F(Intelligence, SupersededAndOldReportsGoButTheBestStays) {
    // Late enough that the 500-minute-old source below still falls on the same day.
    clock_hours = 14;
    const int best = enemy(20, 20, {{Fleet_Carrier, 2}}, 200);  // the most valuable, however old
    const int old_small = enemy(30, 30, {{Destroyer, 2}}, 121);
    const int later = enemy(41, 40, {{Heavy_Cruiser, 5}}, 15);
    // The same five cruisers were seen one sector away 45 minutes later, so this report is
    // superseded although its age alone would not condemn it.
    const int superseded = enemy(40, 40, {{Heavy_Cruiser, 5}}, 60);
    const int own = held(SREP_OWN_SHIPS, 10, 10, 0, 31);
    const int air_old = held(SREP_AIRCRAFT, 10, 10, 9, 19);
    const int air_new = held(SREP_AIRCRAFT, 10, 10, 9, 18);
    const int source = held(SREP_SOURCE, 10, 10, 0, 500);
    EXPECT_TRUE(later_linked_report(f.us, superseded));
    EXPECT_FALSE(later_linked_report(f.us, later));
    // Marking only changes the state; the reports stay linked until discard_deletions takes them
    // out and frees their slots.
    mark_old_reports(f.us);
    for (int r : {old_small, superseded, own, air_old}) EXPECT_EQ(get_srep_active(r), SREP_DELETE) << r;
    for (int r : {best, later, air_new, source}) EXPECT_EQ(get_srep_active(r), SREP_HELD) << r;
    discard_deletions(f.us);
    int n = 0;
    for (int r = tf[f.us].srep_list; r != NONE; r = srep[r].next) {
        EXPECT_EQ(get_srep_active(r), SREP_HELD);
        ++n;
    }
    EXPECT_EQ(n, 4);
    // New reports go in at the head, so the last one added leads the list.
    EXPECT_EQ(tf[f.us].srep_list, source);
    EXPECT_EQ(get_srep_active(own), 0);
}

TEST_F(Intelligence, BattleFacing) {
    add_enemy_fleet(2, 0, 12, 10, 3, 0, 10);
    EXPECT_EQ(get_battle_facing(f.us, flag, 10, 10), 4);  // towards the East
    ipic = IntelligencePicture{};
    // Zero is a real fleet slot, so having no target must be written as NONE.
    ipic.main_target = ipic.carrier_target = NONE;
    // A target in the force's own sector gives no direction, which leaves the choice to the ship
    // sighted.
    add_enemy_fleet(0, 0, 10, 10, 3, 0, 10);
    const int bb = ship(f.c.battleship, 1, f.jp, 410, 425);
    update_enemy_sighting_for_test(bb);
    EXPECT_EQ(get_battle_facing(f.us, flag, 10, 10), 2);  // North, at the ship seen
    warship[bb].x = warship[bb].y = 1500;
    EXPECT_EQ(get_battle_facing(f.us, flag, 10, 10), 0);
    EXPECT_FALSE(surface_battle(f.us, flag));
}

}  // namespace
