#include "command/air_plans.h"

#include <gtest/gtest.h>

#include <vector>

#include "command/intelligence.h"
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
            s.status = 2;
            s.base_ship = static_cast<u8>(flag);
            a.sections[a.count++] = static_cast<u8>(n_sections++);
        }
    }
    struct Leg { int x1, y1, x2, y2; };
    static std::vector<Leg> scout_legs() {
        std::vector<Leg> legs;
        for (int d = 0; d < MAX_SIGNALS; ++d)
            if (cs[d].state == 1 && cs[d].air_order == 20)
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
    airgroup(4, 1, 500);  // radius 200 miles: ten sectors
    struct Case { int sx, sy, distance, in_range, kind; } cases[] = {
        {26, 26, 3, 1, 9}, {22, 22, 2, 1, 3}, {28, 20, 8, 1, 0}, {26, 26, 6, 1, 2}, {35, 20, 15, 0, 0},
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
        if (s.state == 1 && s.code == 29) {
            found = 1;
            EXPECT_EQ(s.to, flag);
            EXPECT_EQ(s.air_order, 18);
            EXPECT_EQ(s.sx[0], 25);
        }
    EXPECT_TRUE(found);
}

// Only airborne sections are called back, and only those not already recalled.
TEST_F(AirPlans, RecallReachesAirborneSections) {
    airgroup(3, 3, 500);
    const Airgroup& g = tf[f.us].airgroups[3];
    section[g.sections[0]].status = 10;
    section[g.sections[1]].status = 10;
    section[g.sections[1]].order = 5;
    recall_bombers(f.us, flag);
    int n = 0;
    for (const Signal& s : cs) n += s.state == 1 && s.air_order == 5 && s.unit[0] == g.sections[0];
    int all = 0;
    for (const Signal& s : cs) all += s.state == 1 && s.air_order == 5;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(all, 1);
    // An empty airgroup with a stale section index is not read.
    tf[f.us].airgroups[5].sections[0] = 254;
    recall_evaders(f.us, flag);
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
    tf[f.us].request = 22;
    clear_attack_permission(f.us);
    EXPECT_FALSE(attack_permission(f.us));
    EXPECT_NE(tf[f.us].request, 22);
    set_attack_permission(f.us);
    tf[f.us].request = 4;
    clear_attack_permission(f.us);
    EXPECT_FALSE(attack_permission(f.us));
    EXPECT_EQ(tf[f.us].request, 4);
}

}  // namespace
