#include "command/air_plans.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "command/intelligence.h"
#include "command/tf_course.h"
#include "signals/sreports_world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class AirPlans : public SectorWorld {
protected:
    int flag = 0;
    void SetUp() override {
        SectorWorld::SetUp();
        clear_picture();
        flag = ship(f.c.carrier, 0, f.us, 810, 810);  // sector (20, 20)
        warship[flag].role = CTF;
    }
    // n sections on deck in an airgroup, of one aircraft type of this range.
    void airgroup(int g, int n, int range, int speed = 150) {
        air_class[0].cruising_range = static_cast<u16>(range);
        air_class[0].cruising_speed = static_cast<u16>(speed);
        Airgroup& a = tf[f.us].airgroups[g];
        a.count = 0;
        for (int i = 0; i < n; ++i) {
            AirSection& s = section[n_sections];
            s = AirSection{};
            s.aircraft = 0;
            s.planes = 3;
            s.status = ST_DECK;
            s.base_ship = static_cast<u8>(flag);
            a.sections[a.count++] = static_cast<u8>(n_sections++);
        }
    }
    struct Leg { int x1, y1, x2, y2; };
    static std::vector<Leg> scout_legs() {
        std::vector<Leg> legs;
        for (int d = 0; d < MAX_SIGNALS; ++d)
            if (cs[d].state == SIGNAL_WAITING && cs[d].air_order == ORDER_SCOUT)
                legs.push_back({cs[d].sx[0], cs[d].sy[0], cs[d].sx[1], cs[d].sy[1]});
        return legs;
    }
    void fleet(int sx, int sy, int distance, int heading = 2) {
        const int k = ipic.n_fleets++;
        ipic.fleet_sx[k] = static_cast<u8>(sx);
        ipic.fleet_sy[k] = static_cast<u8>(sy);
        ipic.fleet_distance[k] = static_cast<u8>(distance);
        ipic.fleet_heading[k] = static_cast<u8>(heading);
        ipic.main_target = static_cast<u8>(k);
        ipic.main_distance = static_cast<u8>(distance);
    }
};

// Range 800: radius 350, depth 300 miles, twelve scouts; 700 miles at 150 knots.
TEST_F(AirPlans, SearchDepthRowAndReturnHour) {
    airgroup(2, 14, 800);
    tf[f.us].search_dir = 0;
    clock_hours = 10;
    directed_search(f.us, flag, 20, 20);
    EXPECT_EQ(scout_legs().size(), 12u);
    EXPECT_EQ(tf[f.us].airgroups[2].return_hour, 15);
    // Not on deck again until then: no second search.
    init_signals();
    directed_search(f.us, flag, 20, 20);
    EXPECT_EQ(scout_legs().size(), 0u);
}

TEST_F(AirPlans, DepthBoundariesPickTheFanRow) {
    // 224 miles: row 4 (eight scouts); 225: row 6 (ten).
    struct Case { int range, scouts; } cases[] = {{648, 8}, {650, 10}, {300, 4}};
    for (const Case& k : cases) {
        SetUp();
        airgroup(2, 16, k.range);
        directed_search(f.us, flag, 20, 20);
        EXPECT_EQ(scout_legs().size(), static_cast<size_t>(k.scouts)) << k.range;
    }
}

TEST_F(AirPlans, ScoutsFlyTheMiddleLegsFirst) {
    airgroup(2, 3, 300);
    order_fan_search(f.us, flag, 20, 20, 0, 50);
    const std::vector<Leg> legs = scout_legs();
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].x1, 15); EXPECT_EQ(legs[0].y1, 20); EXPECT_EQ(legs[0].x2, 16); EXPECT_EQ(legs[0].y2, 23);
    EXPECT_EQ(legs[1].x1, 16); EXPECT_EQ(legs[1].y1, 17);
    EXPECT_EQ(legs[2].x1, 16); EXPECT_EQ(legs[2].y1, 23); EXPECT_EQ(legs[2].x2, 19); EXPECT_EQ(legs[2].y2, 25);
}

TEST_F(AirPlans, FanTurnsToTheSouthAndDropsLegsOffTheMap) {
    airgroup(2, 1, 300);
    order_fan_search(f.us, flag, 20, 20, 6, 50);
    std::vector<Leg> legs = scout_legs();
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].x1, 20);  // (-5, 0) turned South is (0, -5)
    EXPECT_EQ(legs[0].y1, 15);
    init_signals();
    order_fan_search(f.us, flag, 2, 20, 0, 50);  // the West fan runs off the map
    EXPECT_EQ(scout_legs().size(), 0u);
}

TEST_F(AirPlans, StrikeKindAndRange) {
    airgroup(4, 1, 800);  // strikes reach 200 miles: ten sectors
    struct Case { int sx, sy, distance, in_range, kind; } cases[] = {
        {26, 26, 3, 1, 9}, {22, 22, 2, 1, 3}, {28, 20, 8, 1, 0}, {26, 26, 6, 1, 2}, {30, 20, 10, 1, 0},
        {31, 20, 11, 0, 0}, {35, 20, 15, 0, 0},
    };
    for (const Case& k : cases) {
        ipic.n_fleets = 0;
        fleet(k.sx, k.sy, k.distance);
        int tx = 0, ty = 0, kind = -1, heading = 0;
        const int found = select_target_sector(f.us, 4, 20, 20, tx, ty, kind, heading);
        EXPECT_EQ(found, k.in_range) << k.sx << "," << k.sy;
        if (found) {
            EXPECT_EQ(kind, k.kind) << k.sx << "," << k.sy;
        }
    }
}

// A strike goes as far as a full tank takes its sections after half an hour
// over the carrier, arriving a sector before they are low on fuel.
TEST_F(AirPlans, TheStrikeRadiusIsWhatTheFuelLeavesAfterAssembly) {
    struct Case { int range, speed, miles; } cases[] = {
        {800, 160, 200},   // 8000 - 800 - 400 = 6800: 11 sectors, one kept
        {435, 110, 80},    // 4350 - 550 - 400 = 3400: 5 sectors, one kept
        {1100, 140, 300},  // 11000 - 700 - 400 = 9900: 16 sectors, one kept
        {250, 100, 20},    // 2500 - 500 - 400 = 1600: 2 sectors, one kept
        {200, 100, 0},     // short of even two sectors: only its own
    };
    for (const Case& k : cases) {
        airgroup(4, 1, k.range, k.speed);
        const int s = tf[f.us].airgroups[4].sections[0];
        EXPECT_EQ(get_strike_radius(s), k.miles) << k.range << " miles at " << k.speed;
        EXPECT_LE(get_strike_radius(s), get_cruising_radius(s));
    }
}

// A sector where only shore units were seen (a report from the air places
// them in the sector the plane flew over, here beside the island's own) is
// struck with the land load; one with a ship among them with the sea load.
TEST_F(AirPlans, ASectorOfShoreUnitsOnlyIsStruckWithTheLandLoad) {
    struct Case {
        const char* what;
        int sx, sy, distance, cruisers, kind, load_choice;
    } cases[] = {
        {"shore units, far", 25, 26, 6, 0, 2, 2},
        {"shore units, near", 22, 22, 2, 0, 9, 2},
        {"a cruiser among them, far", 25, 26, 6, 1, 0, 0},
        {"a cruiser among them, near", 22, 22, 2, 1, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        airgroup(4, 1, 800);
        const int r = init_sector_report(0, flag, k.sx, k.sy, 0, flag);
        srep[r].kind = SREP_ENEMY_SHIPS;
        srep[r].seen[Airbase] = 1;
        srep[r].seen[Battery] = 4;
        srep[r].seen[Heavy_Cruiser] = static_cast<u8>(k.cruisers);
        srep[r].count = static_cast<u8>(5 + k.cruisers);
        set_srep_active(r, SREP_HELD);
        add_report_to_list(f.us, r);
        fleet(k.sx, k.sy, k.distance);
        int tx = 0, ty = 0, kind = -1, heading = 0;
        ASSERT_TRUE(select_target_sector(f.us, 4, 20, 20, tx, ty, kind, heading));
        EXPECT_EQ(kind, k.kind);
        // The strike's kind chooses the load its sections are armed with.
        direct_airstrike(f.us, flag, 4, 20, 20, tx, ty, kind, heading);
        int d = 0;
        while (d < MAX_SIGNALS && !(cs[d].state == SIGNAL_WAITING && cs[d].air_order == ORDER_STRIKE)) ++d;
        ASSERT_LT(d, MAX_SIGNALS);
        const int s = tf[f.us].airgroups[4].sections[0];
        cs[d].unit[0] = static_cast<u8>(s);
        order_section(d);
        EXPECT_EQ(section[s].load_choice, k.load_choice);
    }
}

TEST_F(AirPlans, RedirectOnlyAnArmedAirgroup) {
    airgroup(3, 2, 500);
    const int first = tf[f.us].airgroups[3].sections[0];
    EXPECT_FALSE(time_to_redirect(f.us, 3));
    section[first].load = 1;
    EXPECT_TRUE(time_to_redirect(f.us, 3));
    tf[f.us].airgroups[3].count = 0;
    EXPECT_FALSE(time_to_redirect(f.us, 3));
}

TEST_F(AirPlans, AirstrikeSetsTheTargetAndSignalsItself) {
    airgroup(4, 1, 500, 100);
    clock_hours = 9;
    direct_airstrike(f.us, flag, 4, 20, 20, 25, 22, 3, 6);
    const Airgroup& g = tf[f.us].airgroups[4];
    EXPECT_EQ(g.target_sx, 25);
    EXPECT_EQ(g.attack_kind, 3);
    EXPECT_EQ(g.return_hour, 11);  // 100 miles at 100 knots, plus one
    int found = 0;
    for (const Signal& s : cs)
        if (s.state == SIGNAL_WAITING && s.code == SIGNAL_TF_AIR_ORDER) {
            ++found;
            EXPECT_EQ(s.from, flag);
            EXPECT_EQ(s.to, flag);
            EXPECT_EQ(s.air_order, ORDER_STRIKE);
            EXPECT_EQ(s.airgroup, 4);
            EXPECT_EQ(s.n_sectors, 1);
            EXPECT_EQ(s.sx[0], 25);
            EXPECT_EQ(s.sy[0], 22);
            EXPECT_EQ(s.attack, 3);
            EXPECT_EQ(s.direction, 6) << "the target's heading goes with the strike";
        }
    EXPECT_EQ(found, 1);
}

// Only airborne sections are called back, and only those not already recalled.
TEST_F(AirPlans, RecallReachesAirborneSections) {
    airgroup(3, 3, 500);
    const Airgroup& g = tf[f.us].airgroups[3];
    section[g.sections[0]].status = ST_AIRBORNE;
    section[g.sections[1]].status = ST_AIRBORNE;
    section[g.sections[1]].order = ORDER_RECALL;
    recall_bombers(f.us, flag);
    int n = 0;
    for (const Signal& s : cs)
        n += s.state == SIGNAL_WAITING && s.air_order == ORDER_RECALL && s.unit[0] == g.sections[0];
    int all = 0;
    for (const Signal& s : cs) all += s.state == SIGNAL_WAITING && s.air_order == ORDER_RECALL;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(all, 1);
}

// Only the airgroups whose first section is evading are called back, each
// section of them that is airborne; an empty airgroup with a stale section
// index is not read.
TEST_F(AirPlans, RecallOfEvadersTakesOnlyTheEvadingAirgroups) {
    airgroup(2, 1, 500);  // scouts, evading
    airgroup(3, 1, 500);  // torpedo bombers on a strike
    airgroup(4, 3, 500);  // dive bombers evading, one of them still aboard
    const Airgroup* g = tf[f.us].airgroups;
    for (int k : {2, 3, 4})
        for (int i = 0; i < g[k].count; ++i) {
            section[g[k].sections[i]].status = ST_AIRBORNE;
            section[g[k].sections[i]].order = k == 3 ? 18 : 21;
        }
    section[g[4].sections[2]].status = ST_DECK;
    tf[f.us].airgroups[5].sections[0] = 254;
    recall_evaders(f.us, flag);
    std::vector<int> recalled;
    for (const Signal& s : cs)
        if (s.state == SIGNAL_WAITING) {
            EXPECT_EQ(s.code, SIGNAL_SECTION_AIR_ORDER);
            EXPECT_EQ(s.air_order, ORDER_RECALL);
            EXPECT_EQ(s.to, flag);
            recalled.push_back(s.unit[0]);
        }
    EXPECT_EQ(recalled, (std::vector<int>{g[2].sections[0], g[4].sections[0], g[4].sections[1]}));
}

// The search turns towards the best target, also one in the force's own
// sector (facing 1 there), unless the force is a sub-force.
TEST_F(AirPlans, SearchTurnsTowardsTheBestTarget) {
    struct Case { int tx, ty, want; } cases[] = {{25, 20, 4}, {20, 20, 1}};
    for (const Case& k : cases) {
        SetUp();
        airgroup(2, 4, 800);
        fleet(k.tx, k.ty, 0);
        tf[f.us].search_dir = 6;
        directed_search(f.us, flag, 20, 20);
        EXPECT_EQ(tf[f.us].search_dir, k.want) << k.tx;
    }
}

// A force on the island holder's side searches out to sea; any other force
// towards the island.
TEST_F(AirPlans, FirstSearchDirectionByTheIslandHolder) {
    struct Case { u8 holder, nation; int sx, sy, want; } cases[] = {
        {1, 1, 40, 26, 4},  // Japan holds: a Japanese force looks East
        {0, 0, 10, 26, 0},  // America holds: an American force looks West
        {1, 0, 40, 26, 0},  // an American force when Japan holds: towards the island
        {0, 1, 10, 26, 4},
    };
    for (const Case& k : cases) {
        tf[0].nation = k.holder;
        tf[f.us].nation = k.nation;
        tf[f.us].sx = static_cast<u8>(k.sx);
        tf[f.us].sy = static_cast<u8>(k.sy);
        EXPECT_EQ(get_air_search_dir(f.us), k.want) << int(k.holder) << int(k.nation);
    }
}

// A refused attack ends the attack request, and only that request.
TEST_F(AirPlans, ClearingAttackPermissionEndsTheAttackRequest) {
    set_attack_permission(f.us);
    tf[f.us].request = REQUEST_ATTACK;
    clear_attack_permission(f.us);
    EXPECT_FALSE(attack_permission(f.us));
    EXPECT_NE(tf[f.us].request, REQUEST_ATTACK);
    set_attack_permission(f.us);
    tf[f.us].request = REQUEST_RETIRE;
    clear_attack_permission(f.us);
    EXPECT_FALSE(attack_permission(f.us));
    EXPECT_EQ(tf[f.us].request, REQUEST_RETIRE);
}

// The force's air work aims at the main target when it is close, else at
// the carriers, else at the main target wherever it is.
TEST_F(AirPlans, TheBestTargetIsTheNearMainTargetElseTheCarriers) {
    airgroup(4, 1, 800);  // strikes reach 200 miles: ten sectors
    struct Case {
        const char* what;
        int main, main_distance, carriers;  // fleet numbers, 255 none
        int found, tx, ty, kind, heading;
    } cases[] = {
        {"main target close by", 0, 3, 1, 1, 22, 20, 3, 2},
        {"main target far, carriers seen", 0, 4, 1, 1, 27, 23, 0, 5},
        {"carriers seen and no main target", NONE, 0, 1, 1, 27, 23, 0, 5},
        {"main target far, no carriers", 0, 4, NONE, 1, 22, 20, 0, 2},
        {"neither", NONE, 0, NONE, 0, -1, -1, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clear_picture();
        fleet(22, 20, 2, 2);
        fleet(27, 23, 7, 5);
        ipic.main_target = static_cast<u8>(k.main);
        ipic.main_distance = static_cast<u8>(k.main_distance);
        ipic.carrier_target = static_cast<u8>(k.carriers);
        int tx = -1, ty = -1;
        EXPECT_EQ(select_best_target(tx, ty), k.found);
        if (k.found) {
            EXPECT_EQ(tx, k.tx);
            EXPECT_EQ(ty, k.ty);
        }
        int kind = -1, heading = -1;
        tx = ty = -1;
        EXPECT_EQ(select_target_sector(f.us, 4, 20, 20, tx, ty, kind, heading), k.found);
        if (k.found) {
            EXPECT_EQ(tx, k.tx);
            EXPECT_EQ(ty, k.ty);
            EXPECT_EQ(kind, k.kind);
            EXPECT_EQ(heading, k.heading);
        }
    }
    clear_picture();
    int tx = 0, ty = 0;
    EXPECT_EQ(select_best_target(tx, ty), 0) << "an empty picture";
}

// Each fan is turned to its direction; the odd directions fly the fans
// centred on North-West. One scout flies the middle leg.
TEST_F(AirPlans, EachDirectionFliesItsOwnFan) {
    struct Case { int d; Leg leg; } cases[] = {
        {0, {15, 20, 16, 23}}, {1, {16, 23, 19, 25}}, {2, {20, 25, 23, 24}}, {3, {24, 23, 21, 25}},
        {4, {25, 20, 24, 23}}, {5, {24, 17, 21, 15}}, {6, {20, 15, 17, 16}}, {7, {16, 17, 19, 15}},
    };
    airgroup(2, 1, 300);
    for (const Case& k : cases) {
        init_signals();
        order_fan_search(f.us, flag, 20, 20, k.d, 50);
        const std::vector<Leg> legs = scout_legs();
        ASSERT_EQ(legs.size(), 1u) << k.d;
        EXPECT_EQ(legs[0].x1, k.leg.x1) << k.d;
        EXPECT_EQ(legs[0].y1, k.leg.y1) << k.d;
        EXPECT_EQ(legs[0].x2, k.leg.x2) << k.d;
        EXPECT_EQ(legs[0].y2, k.leg.y2) << k.d;
    }
}

// The order to scout goes from the flagship to the ship each section flies
// from, with the section and the two points of its leg.
TEST_F(AirPlans, EachScoutIsOrderedThroughItsOwnShip) {
    const int second = ship(f.c.carrier, 0, f.us, 850, 810);
    airgroup(2, 2, 300);
    const Airgroup& g = tf[f.us].airgroups[2];
    section[g.sections[1]].base_ship = static_cast<u8>(second);
    order_fan_search(f.us, flag, 20, 20, 0, 50);
    int n = 0;
    for (const Signal& s : cs) {
        if (s.state != SIGNAL_WAITING) continue;
        ++n;
        ASSERT_EQ(s.n_units, 1);
        EXPECT_EQ(s.from, flag);
        EXPECT_EQ(s.to, section[s.unit[0]].base_ship);
        EXPECT_EQ(s.code, SIGNAL_SECTION_AIR_ORDER);
        EXPECT_EQ(s.air_order, ORDER_SCOUT);
        EXPECT_EQ(s.n_sectors, 2);
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(section[g.sections[1]].base_ship, second);
}

// The search reaches the scouts' radius less 50 miles, never beyond 500; the
// scouts are due back after the flight there and back with 50 to spare.
TEST_F(AirPlans, SearchDepthStopsAt500Miles) {
    struct Case { int range, depth, hours; } cases[] = {
        {800, 300, 5}, {1100, 450, 7}, {1200, 500, 8}, {1300, 500, 8}, {1500, 500, 8},
    };
    for (const Case& k : cases) {
        SetUp();
        airgroup(2, 1, k.range);
        int hours = 0;
        EXPECT_EQ(get_fan_search_miles(f.us, hours), k.depth) << k.range;
        EXPECT_EQ(hours, k.hours) << k.range;
    }
    // The deepest fan: sixteen scouts.
    SetUp();
    airgroup(2, 16, 1300);
    directed_search(f.us, flag, 26, 26);
    EXPECT_EQ(scout_legs().size(), 16u);
}

}  // namespace
