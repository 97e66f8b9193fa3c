#include "core/placement.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "support/data_errors.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

struct Expect {
    int k;          // member whose station is asked
    int guide;      // member index of the guide (-1: the flagship by default)
    int distance, bearing, order;
};

// A force of the given roles, all members on the map on squares of their
// own, so that every earlier member counts for the line places.
int make_force(const Classes& c, std::vector<u8> roles, u8 formation = 0, u8 dir = 0) {
    int t = add_task_force(0, 'P', 10, 10, 12, 12);
    for (size_t i = 0; i < roles.size(); i++) {
        int cls = roles[i] == Scn || roles[i] == AtD ? c.destroyer : c.cruiser;
        int s = add_ship(cls, 0, t, roles[i]);
        force_place(s, 100 + 3 * static_cast<int>(i), 100, 4);
    }
    tf[t].formation = formation;
    tf[t].formation_dir = dir;
    for (u8& a : tf[t].anchor) a = tf[t].ships[0];
    return t;
}

void check_stations(int t, const std::vector<Expect>& cases) {
    for (const auto& e : cases) {
        int ship = tf[t].ships[e.k];
        int guide = -2, distance = -1, bearing = -1;
        int order = get_formation_psn(t, e.k, ship, tf[t].formation, guide, distance, bearing);
        EXPECT_EQ(guide, tf[t].ships[e.guide < 0 ? 0 : e.guide]) << "member " << e.k;
        EXPECT_EQ(distance, e.distance) << "member " << e.k;
        EXPECT_EQ(bearing, e.bearing) << "member " << e.k;
        EXPECT_EQ(order, e.order) << "member " << e.k;
        EXPECT_EQ(warship[ship].order, e.order) << "member " << e.k;
    }
}

TEST(Formation, CruisingStationsByLineAndPlace) {
    reset_world();
    Classes c = add_standard_classes();
    std::vector<u8> roles = {CTF, Bat, EsC, Trn, HvE, HvE, HvE, HvE, HvE, AtD, AtD};
    for (int i = 0; i < 12; i++) roles.push_back(Scn);
    roles.push_back(ShB);
    roles.push_back(ShB);
    int t = make_force(c, roles);
    const u8* s = tf[t].ships;
    // The main line sets the anchors the escorts and the screen keep station on.
    check_stations(t, {{1, 0, 4, 6, SHIP_STATION}, {2, 0, 3, 4, SHIP_STATION}, {3, 1, 3, 4, SHIP_STATION}});
    EXPECT_EQ(tf[t].anchor[0], s[0]);
    EXPECT_EQ(tf[t].anchor[1], s[1]);
    EXPECT_EQ(tf[t].anchor[2], s[3]);
    EXPECT_EQ(tf[t].anchor[3], s[2]);
    check_stations(t, {
                          {4, 0, 3, 1, SHIP_STATION},   // heavy escort 1 on anchor 0
                          {5, 1, 3, 7, SHIP_STATION},   // anchor 1
                          {6, 3, 2, 5, SHIP_STATION},   // anchor 2
                          {7, 2, 2, 3, SHIP_STATION},   // anchor 3
                          {8, 6, 3, 4, SHIP_STATION},   // fifth: astern of the second ahead
                          {9, 8, 1, 3, SHIP_STATION},   // attached destroyer, odd k
                          {10, 9, 1, 5, SHIP_STATION},  // even k
                      });
    // The screen: eleven stations round the anchors, then a column astern.
    const int anchor_member[4] = {0, 1, 3, 2};
    for (int n = 1; n <= 11; n++)
        check_stations(t, {{10 + n, anchor_member[screen_ship[n - 1]], screen_dist[n - 1], screen_dir[n - 1], 21}});
    check_stations(t, {{22, 20, 2, 4, SHIP_STATION}});
    // Ships outside every line follow one another astern of the flagship.
    check_stations(t, {{23, 0, 2, 4, SHIP_STATION}, {24, 23, 2, 4, SHIP_STATION}});
}

TEST(Formation, LinePlacesCountOnlyShipsOnTheMapAndNotCrippled) {
    reset_world();
    Classes c = add_standard_classes();
    int t = make_force(c, {CTF, Bat, EsC, Trn, AtD, AtD});
    const u8* s = tf[t].ships;
    EXPECT_EQ(get_line_psn(t, s[3]), 4);
    remove_ship(s[1]);
    distant_warship(s[1]);
    EXPECT_EQ(get_line_psn(t, s[3]), 3);
    warship[s[2]].status = SINKING;
    EXPECT_EQ(get_line_psn(t, s[3]), 2);
    EXPECT_EQ(get_line_psn(t, s[5]), 1);  // attached destroyers are always first
    // With the second ship gone the third takes its station.
    check_stations(t, {{3, 0, 4, 6, SHIP_STATION}});
}

TEST(Formation, BattleshipsJoinTheHeavyLineInLineOfBearing) {
    reset_world();
    Classes c = add_standard_classes();
    int t = make_force(c, {CTF, Bat, HvE}, 0);
    EXPECT_EQ(get_role_position(t, Bat), MAIN_LINE);
    EXPECT_EQ(get_line_psn(t, tf[t].ships[2]), 1);
    tf[t].formation = FORMATION_LINE_OF_BEARING;
    EXPECT_EQ(get_role_position(t, Bat), HEAVY_LINE);
    EXPECT_EQ(get_line_psn(t, tf[t].ships[2]), 2);
    EXPECT_EQ(get_role_position(t, Sub), NO_LINE);
    EXPECT_EQ(get_role_position(t, Air), NO_LINE);
}

TEST(Formation, LineOfBearingStations) {
    reset_world();
    Classes c = add_standard_classes();
    // Line of bearing to the North (2); its opposite is South (6).
    int t = make_force(c, {Bat, Bat, HvE, Scn, Scn, AtD, Trn, Trn, Trn}, 1, 2);
    check_stations(t, {
                          {1, 0, 2, 4, SHIP_STATION},  // battleship astern of the one ahead
                          {2, 1, 2, 4, SHIP_STATION},  // heavy escort 3rd in the heavy line
                          {3, 2, 2, 6, SHIP_STATION_ABSOLUTE},  // first screen ship on the heavy line's last
                          {4, 3, 1, 4, SHIP_STATION},
                          {5, 4, 1, 3, SHIP_STATION},
                          {6, 0, 10, 6, SHIP_STATION_ABSOLUTE},  // first of the main line, 10 out opposite
                          {7, 6, 3, 6, SHIP_STATION},
                          {8, 6, 2, 4, SHIP_STATION},
                      });
    int carrier = make_force(c, {CTF, Scn, HvE, Scn, CTF}, 1, 5);
    check_stations(carrier, {
                                {1, 0, 10, 5, SHIP_STATION_ABSOLUTE},  // no heavy escort ahead yet
                                {2, 0, 10, 5, SHIP_STATION_ABSOLUTE},
                                {3, 1, 1, 4, SHIP_STATION},
                                {4, 0, 3, 6, SHIP_STATION},
                            });
    int cruisers = make_force(c, {CTF, HvE, Scn}, 1, 0);
    check_stations(cruisers, {{2, 1, 1, 4, SHIP_STATION}});
}

// What a placed force must look like: in a distinct sea sector of its box,
// the flagship at the centre, every member on a sea square at its station.
void check_placed_force(int t, std::set<std::pair<int, int>>& sectors) {
    const TaskForce& f = tf[t];
    ASSERT_TRUE(tf_on_map(t)) << "force " << t;
    EXPECT_TRUE(sectors.insert({f.sx, f.sy}).second) << "force " << t << " shares a sector";
    EXPECT_GE(f.sx, std::min(f.entry_x1, f.entry_x2));
    EXPECT_LE(f.sx, std::max(f.entry_x1, f.entry_x2));
    EXPECT_GE(f.sy, std::min(f.entry_y1, f.entry_y2));
    EXPECT_LE(f.sy, std::max(f.entry_y1, f.entry_y2));
    EXPECT_TRUE(legal_sector(f.sx, f.sy));
    EXPECT_FALSE(land_sector(f.sx, f.sy));
    int flag = tf_flagship(t);
    EXPECT_EQ(warship[flag].x, centre_sx(f.sx));
    EXPECT_EQ(warship[flag].y, centre_sy(f.sy));
    for (int k = 0; k < f.n_ships; k++) {
        const Warship& w = warship[f.ships[k]];
        if (!warship_on_map(f.ships[k])) continue;  // refused by a crowded square or the edge
        EXPECT_TRUE(legal(w.x, w.y));
        EXPECT_EQ(get_terrain(w.x, w.y), 0) << w.name;
        if (k == 0) continue;
        const Warship& g = warship[w.guide];
        int dir = (g.heading + w.guide_bearing) % 8;
        EXPECT_EQ(w.x, g.x + w.guide_distance * adj_tab[dir][0]) << w.name;
        EXPECT_EQ(w.y, g.y + w.guide_distance * adj_tab[dir][1]) << w.name;
        EXPECT_EQ(w.heading, get_facing(w.x, w.y, MAP_CENTRE, MAP_CENTRE)) << w.name;
    }
}

// Members on the map stand on legal squares; the others are counted.
int members_off_the_map(int t) {
    int off = 0;
    for (int k = 0; k < tf[t].n_ships; k++) {
        const Warship& w = warship[tf[t].ships[k]];
        if (w.x == OFF_MAP)
            off++;
        else
            EXPECT_TRUE(legal(w.x, w.y)) << w.name;
    }
    return off;
}

TEST(Placement, NewGamePlacesEachForceInItsBoxInFormation) {
    for (std::uint32_t seed = 1; seed <= 20; seed++) {
        World w = build_world();
        seed_dice(seed);
        // Three more forces crowding the Japanese box.
        for (int i = 0; i < 3; i++) {
            int t = add_task_force(1, 'P', 5, 20, 6, 21);
            add_ship(w.c.carrier, 1, t, CTF);
            add_ship(w.c.destroyer, 1, t, Scn);
        }
        DataErrorRecorder errors;
        place_forces();
        std::set<std::pair<int, int>> sectors = {{26, 26}};
        for (int t = 0; t < MAX_TASK_FORCES; t++) {
            if (!active_tf(t) || tf[t].entry_status != 'P') continue;
            check_placed_force(t, sectors);
            for (int k = 0; k < tf[t].n_ships; k++)
                EXPECT_TRUE(warship_on_map(tf[t].ships[k])) << "seed " << seed << " force " << t;
        }
        EXPECT_TRUE(errors.codes().empty());
        EXPECT_EQ(warship[w.airbase].x, 1060);  // the shore force stays as it stood
        EXPECT_EQ(tf[w.island_tf].sx, 26);
        if (HasFailure()) return;
    }
}

TEST(Placement, ForceOfOneShipPlacesOnlyItsFlagship) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    int t = add_task_force(0, 'P', 30, 30, 30, 30);
    int flag = add_ship(c.battleship, 0, t, Bat);
    int other = add_ship(c.destroyer, 0);
    place_forces();
    EXPECT_EQ(warship[flag].x, centre_sx(30));
    EXPECT_EQ(warship[flag].y, centre_sy(30));
    EXPECT_EQ(warship[flag].heading, get_facing(1220, 1220, MAP_CENTRE, MAP_CENTRE));
    EXPECT_FALSE(warship_on_map(other));
    for (u8 a : tf[t].anchor) EXPECT_EQ(a, flag);
}

TEST(Placement, ComputerPlacesAHumanPlacedForceWhenItPlaysThatSide) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    int t = add_task_force(1, 'H', 8, 8, 9, 9);
    add_ship(c.carrier, 1, t, CTF);
    add_ship(c.destroyer, 1, t, Scn);
    human[1] = NONE;
    place_forces();
    std::set<std::pair<int, int>> sectors;
    check_placed_force(t, sectors);
    EXPECT_EQ(tf[t].flags & 8, 0);  // no radio silence for the computer
}

TEST(Placement, SectorSearchSkipsTakenAndLandSectors) {
    reset_world();
    Classes c = add_standard_classes();
    add_land_block(20, 20, 5, 5, 3, 3);
    int other = add_task_force(0, 'P', 21, 20, 21, 20);
    tf[other].sx = 21;
    tf[other].sy = 20;
    int t = add_task_force(0, 'P', 20, 20, 22, 20);
    add_ship(c.carrier, 0, t, CTF);
    queue_dice({1, 1, 2, 1, 3, 1});  // land, taken, free
    EXPECT_EQ(place_task_force(t), 1);
    EXPECT_EQ(tf[t].sx, 22);
    EXPECT_EQ(tf[t].sy, 20);
    EXPECT_EQ(dice_left(), 0);
}

TEST(Placement, SectorSearchEndsWhenTheBoxHasNoRoom) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    add_land_block(40, 40, 0, 0, 1, 1);
    add_land_block(41, 40, 0, 0, 1, 1);
    int t = add_task_force(0, 'P', 40, 40, 41, 40);
    int flag = add_ship(c.carrier, 0, t, CTF);
    add_ship(c.destroyer, 0, t, Scn);
    DataErrorRecorder errors;
    place_forces();
    EXPECT_FALSE(tf_on_map(t));
    EXPECT_FALSE(warship_on_map(flag));
    EXPECT_EQ(tf[t].entry_status, 'X');
    EXPECT_EQ(errors.codes(), std::vector<int>{45});
}

TEST(Placement, EntryBoxesReachingSector53OrRunningBackwardsStayOnTheMap) {
    for (std::uint32_t seed = 1; seed <= 30; seed++) {
        reset_world();
        seed_dice(seed);
        Classes c = add_standard_classes();
        int t = add_task_force(0, 'P', 53, 53, 51, 50);
        add_ship(c.battleship, 0, t, Bat);
        for (int i = 0; i < 6; i++) add_ship(c.destroyer, 0, t, Scn);
        place_forces();
        ASSERT_TRUE(tf_on_map(t));
        EXPECT_TRUE(legal_sector(tf[t].sx, tf[t].sy));
        EXPECT_GE(tf[t].sx, 51);
        EXPECT_GE(tf[t].sy, 50);
        members_off_the_map(t);
    }
}

TEST(Placement, StationsBeyondTheMapEdgeAreRefused) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    int t = add_task_force(0, 'P', 0, 0, 0, 0);
    add_ship(c.carrier, 0, t, CTF);
    // A column of transports, each 3 squares astern of the second ahead: facing
    // the map's centre from sector (0, 0), astern runs off the map.
    for (int i = 0; i < 16; i++) add_ship(c.transport, 0, t, Trn);
    DataErrorRecorder errors;
    place_forces();
    EXPECT_GT(members_off_the_map(t), 0);
    EXPECT_TRUE(warship_on_map(tf[t].ships[1]));
}

TEST(Placement, MemberWhoseGuideNeverReachesTheMapRaisesError45) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    int t = add_task_force(0, 'P', 31, 30, 31, 30);
    add_ship(c.carrier, 0, t, CTF);
    int screen = add_ship(c.destroyer, 0, t, Scn);
    int attached = add_ship(c.destroyer, 0, t, AtD);  // keeps station on the screen ship
    // An enemy destroyer on the first screen station, 4 squares ahead of the carrier.
    int enemy = add_ship(c.destroyer, 1);
    int fx = centre_sx(31), fy = centre_sy(30);
    int ahead = get_facing(fx, fy, MAP_CENTRE, MAP_CENTRE);
    force_place(enemy, fx + 4 * adj_tab[ahead][0], fy + 4 * adj_tab[ahead][1], 0);
    DataErrorRecorder errors;
    place_forces();
    EXPECT_TRUE(warship_on_map(tf[t].ships[0]));
    EXPECT_FALSE(warship_on_map(screen));
    EXPECT_FALSE(warship_on_map(attached));
    ASSERT_EQ(errors.codes(), std::vector<int>{45});  // once, in the second pass
    EXPECT_NE(errors.errors()[0].lines[0].find("45"), std::string::npos);
}

TEST(Submarines, StartNearTheirSectorOnSeaWithPatrolsOfTheirOwn) {
    reset_world();
    seed_dice(1);  // the stations' rolls: the test checks what holds for any
    Classes c = add_standard_classes();
    for (int i = 0; i < 3; i++) {
        int b = add_ship(c.submarine, 1, NONE, Sub);
        sub[b].entry_status = 'P';
        sub[b].entry_x1 = 20;
        sub[b].entry_y1 = 30;
    }
    n_submarines = 3;
    place_submarine(0, 1);
    // Boat 1 first rolls boat 0's patrol sector, then one of its own.
    int px = sub[0].patrol_x1, py = sub[0].patrol_y1;
    int other = px == 19 ? 4 : 1;
    queue_dice({px - 20 + 2, py - 30 + 2, other, 2});
    place_submarine(1, 1);
    EXPECT_EQ(sub[1].patrol_x1, 20 + other - 2);
    EXPECT_EQ(sub[1].patrol_y1, 30);
    for (int b = 0; b < 2; b++) {
        ASSERT_TRUE(warship_on_map(b));
        EXPECT_EQ(get_terrain(warship[b].x, warship[b].y), 0);
        EXPECT_EQ(warship[b].heading, get_facing(warship[b].x, warship[b].y, MAP_CENTRE, MAP_CENTRE));
        int sx = get_sx(warship[b].x), sy = get_sy(warship[b].y);
        EXPECT_LE(std::abs(sx - sub[b].patrol_x1), 1);
        EXPECT_LE(std::abs(sy - sub[b].patrol_y1), 1);
    }
}

TEST(Submarines, AmericanBoatsHeadWestAndEdgeStartsStayOnTheMap) {
    for (std::uint32_t seed = 1; seed <= 30; seed++) {
        reset_world();
        seed_dice(seed);
        Classes c = add_standard_classes();
        int b = add_ship(c.submarine, 0, NONE, Sub);
        n_submarines = 1;
        sub[b].entry_status = 'P';
        sub[b].entry_x1 = 52;
        sub[b].entry_y1 = 0;
        place_submarine(b, 1);
        ASSERT_TRUE(warship_on_map(b));
        EXPECT_TRUE(legal(warship[b].x, warship[b].y));
        EXPECT_EQ(warship[b].heading, 0);
        EXPECT_LE(sub[b].patrol_x1, 52);
    }
}

TEST(Submarines, StartSectorWithoutSeaLeavesTheBoatOffTheMap) {
    reset_world();
    Classes c = add_standard_classes();
    // Every square the search may try, 18 to 20 squares about the centre of
    // sector (10, 10), is land: 1600 codes, all the map can hold.
    add_land_block(10, 10, 0, 0, 39, 39);
    add_land_block(10, 11, 0, 0, 39, 1);
    add_land_block(11, 10, 0, 0, 1, 39);
    add_land_block(11, 11, 0, 0, 1, 1);
    int b = add_ship(c.submarine, 1, NONE, Sub);
    n_submarines = 1;
    sub[b].entry_status = 'P';
    sub[b].entry_x1 = 10;
    sub[b].entry_y1 = 10;
    queue_dice({2, 2});  // the start sector itself, whose squares are all land within reach
    seed_dice(1);        // then any square of it: all are land
    DataErrorRecorder errors;
    place_submarine(b, 1);
    EXPECT_FALSE(warship_on_map(b));
    EXPECT_EQ(sub[b].entry_status, 'X');
    EXPECT_EQ(errors.codes(), std::vector<int>{45});
}

void set_hour(int h, int m) {
    clock_hours = static_cast<i16>(h);
    clock_mins = static_cast<i16>(m);
}

TEST(Arrivals, EntryRollsOnTheHour) {
    const struct {
        const char* what;
        int chance, hour, entry_hour, mins;
        std::initializer_list<int> rolls;
        u8 status;
        bool on_map;
    } cases[] = {
        {"chance 20 always arrives", 20, 8, 8, 0, {20}, 'P', true},
        {"chance 0 never arrives, struck off on a 1", 0, 8, 8, 0, {1, 1}, 'X', false},
        {"struck off on a 2", 5, 8, 8, 0, {6, 2}, 'X', false},
        {"stays due on a 3", 5, 8, 8, 0, {6, 3}, 'A', false},
        {"arrives at its chance", 5, 8, 8, 0, {5}, 'P', true},
        {"entry hour before the start hour", 5, 9, 2, 0, {5}, 'P', true},
        {"not before its hour", 20, 7, 8, 0, {}, 'A', false},
        {"only on the full hour", 20, 8, 8, 30, {}, 'A', false},
    };
    for (const auto& c : cases) {
        reset_world();
        Classes cl = add_standard_classes();
        int t = add_task_force(0, 'A', 30, 30, 32, 32);
        add_ship(cl.carrier, 0, t, CTF);
        add_ship(cl.destroyer, 0, t, Scn);
        tf[t].entry_chance = static_cast<u8>(c.chance);
        tf[t].entry_hour = static_cast<u8>(c.entry_hour);
        set_hour(c.hour, c.mins);
        queue_dice(c.rolls);
        if (c.on_map) queue_dice({1, 1});  // the sector
        seed_dice(1);  // the stations, when it arrives
        new_arrivals();
        EXPECT_EQ(tf[t].entry_status, c.status) << c.what;
        EXPECT_EQ(tf_on_map(t), c.on_map) << c.what;
        EXPECT_EQ(warship_on_map(tf[t].ships[1]), c.on_map) << c.what;
        EXPECT_EQ(dice_left(), 0) << c.what;
    }
}

TEST(Arrivals, SubmarinesArriveInTheirBoxWithARandomPatrol) {
    reset_world();
    Classes c = add_standard_classes();
    int b = add_ship(c.submarine, 1, NONE, Sub);
    int late = add_ship(c.submarine, 1, NONE, Sub);
    n_submarines = 2;
    for (int i : {b, late}) {
        distant_warship(i);
        sub[i].entry_status = 'A';
        sub[i].entry_x1 = 35;
        sub[i].entry_y1 = 12;
        sub[i].entry_x2 = 36;
        sub[i].entry_y2 = 12;
        sub[i].entry_chance = 20;
    }
    sub[late].entry_hour = 9;
    set_hour(8, 0);
    seed_dice(7);
    new_arrivals();
    EXPECT_EQ(sub[b].entry_status, 'P');
    ASSERT_TRUE(warship_on_map(b));
    EXPECT_GE(sub[b].patrol_x1, 17);
    EXPECT_LE(sub[b].patrol_x1, 36);
    int sx = get_sx(warship[b].x);
    EXPECT_TRUE(sx >= 34 && sx <= 37);
    EXPECT_EQ(sub[late].entry_status, 'A');
    EXPECT_FALSE(warship_on_map(late));
}

}  // namespace
