#include "command/admiral.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "command/intelligence.h"
#include "command/tf_course.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "signals/sreports_world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Admiral : public SectorWorld {
protected:
    int flag = 0;
    void SetUp() override {
        SectorWorld::SetUp();
        clear_picture();
        tf[f.us].retire_sx = 2;
        tf[f.us].retire_sy = 3;
    }
    // The American flagship of the given role in sector (10, 10).
    int flagship(u8 role, int c = -1) {
        flag = ship(c < 0 ? f.c.carrier : c, 0, f.us, 410, 410);
        warship[flag].role = role;
        return flag;
    }
    // A report of this minute held by the American force, course unknown.
    int held(u8 kind, int sx, int sy, int count) {
        const int r = init_sector_report(0, flag, sx, sy, 0, flag);
        srep[r].kind = kind;
        srep[r].count = static_cast<u8>(count);
        srep[r].heading = NONE;
        srep[r].hour = static_cast<u8>(clock_hours);
        srep[r].minute = static_cast<u8>(clock_mins);
        set_srep_active(r, SREP_HELD);
        add_report_to_list(f.us, r);
        return r;
    }
    // An enemy fleet report held by the American force.
    int enemy(int sx, int sy, int type, int count) {
        const int r = held(SREP_ENEMY_SHIPS, sx, sy, count);
        srep[r].seen[type] = static_cast<u8>(count);
        return r;
    }
    // Enemy aircraft over a sector, making for nobody knows where.
    int raid(int sx, int sy, int aircraft) { return held(SREP_AIRCRAFT, sx, sy, aircraft); }
    // n sections of an aircraft type of their own in airgroup g, based on the
    // flagship, flying at 100 knots.
    int airgroup(int g, int n, int range, u8 status = ST_DECK) {
        air_class[g].cruising_range = static_cast<u16>(range);
        air_class[g].cruising_speed = 100;
        Airgroup& a = tf[f.us].airgroups[g];
        a.count = 0;
        for (int i = 0; i < n; ++i) {
            AirSection& s = section[n_sections];
            s = AirSection{};
            s.aircraft = static_cast<u8>(g);
            s.planes = 3;
            s.status = status;
            s.base_ship = static_cast<u8>(flag);
            s.airgroup_index = static_cast<u8>(g);
            s.next_on_ship = warship[flag].first_section;
            warship[flag].first_section = static_cast<u8>(n_sections);
            a.sections[a.count++] = static_cast<u8>(n_sections++);
        }
        return a.sections[0];
    }
    // Signals waiting for delivery, in slot order.
    static std::vector<int> signals(int code, int air_order = -1) {
        std::vector<int> found;
        for (int d = 0; d < MAX_SIGNALS; ++d)
            if (cs[d].state == SIGNAL_WAITING && cs[d].code == code &&
                (air_order < 0 || cs[d].air_order == air_order))
                found.push_back(d);
        return found;
    }
    // Members enough for the force to stay effective.
    void members(int t, u8 nation, int c, int n, int x, int y, u8 role = HvE) {
        for (int i = 0; i < n; ++i) warship[ship(c, nation, t, x + 2 * i, y)].role = role;
    }
    void escorts() { members(f.us, 0, f.c.cruiser, 3, 402, 414); }
    void decide(int phase) {
        tf[f.us].phase = static_cast<u8>(phase);
        task_force_decision(f.us, flag);
    }
};

// The track from the island through the force's sector: with a die of 3 the
// twelfth point from (26, 26) towards (10, 10) is (14, 14).
TEST_F(Admiral, FirstPhaseByKindLaysPatrolAreaBeyondTheForce) {
    struct Case { u8 role; int request; int phase; int patrol; } cases[] = {
        {Bat, NO_REQUEST, PHASE_BATTLE_FORCE, 1}, {CTF, NO_REQUEST, PHASE_SEARCH, 1},
        {Bat, REQUEST_RETIRE, PHASE_WITHDRAW, 0}, {Air, NO_REQUEST, PHASE_SEARCH, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(k.role);
        tf[f.us].request = static_cast<u8>(k.request);
        tf[f.us].patrol_sx = tf[f.us].patrol_sy = 40;
        tf[f.us].resume_phase = 0;
        queue_dice({3});
        EXPECT_EQ(get_first_tf_phaze(f.us, 10, 10), k.phase) << int(k.role);
        // Every phase can be resumed after an interruption.
        EXPECT_EQ(tf[f.us].resume_phase, k.phase);
        EXPECT_EQ(tf[f.us].patrol_sx, k.patrol ? 14 : 40) << int(k.role);
        EXPECT_EQ(tf[f.us].patrol_sy, k.patrol ? 14 : 40);
    }
}

TEST_F(Admiral, ForceInTheIslandSectorKeepsItsPatrolArea) {
    flagship(Bat);
    tf[f.us].patrol_sx = 30;
    tf[f.us].patrol_sy = 31;
    queue_dice({6});
    EXPECT_EQ(get_first_tf_phaze(f.us, 26, 26), PHASE_BATTLE_FORCE);
    EXPECT_EQ(tf[f.us].patrol_sx, 30);
    EXPECT_EQ(tf[f.us].patrol_sy, 31);
}

// The island's force is American: only the Japanese have an island to invade.
TEST_F(Admiral, OnlyTheEnemyOfTheIslandInvades) {
    flagship(Inv, f.c.transport);
    queue_dice({6});  // the battle force's track to the island
    EXPECT_EQ(get_first_tf_phaze(f.us, 10, 10), PHASE_BATTLE_FORCE);
    EXPECT_EQ(dice_left(), 0);
    const int j = ship(f.c.transport, 1, f.jp, 500, 500);
    warship[j].role = Inv;
    EXPECT_EQ(get_first_tf_phaze(f.jp, 12, 12), PHASE_INVASION);
}

TEST_F(Admiral, InvasionAtTheSilencedIslandCapturesItAndHolds) {
    flagship(Bat);  // the island's force, with no batteries left
    const int j = ship(f.c.transport, 1, f.jp, 1050, 1050);
    warship[j].role = Inv;
    members(f.jp, 1, f.c.transport, 6, 1042, 1046, Trn);
    members(f.jp, 1, f.c.cruiser, 7, 1042, 1054);
    tf[f.jp].phase = PHASE_INVASION;
    task_force_decision(f.jp, j);
    EXPECT_TRUE(t_flag(tf[0].flags, TF_ISLAND_CAPTURED));
    EXPECT_EQ(warship[j].order, SHIP_HOLD);
    EXPECT_EQ(tf[f.jp].knots, 0);
    EXPECT_EQ(tf[f.jp].phase, PHASE_INVASION);
}

TEST_F(Admiral, OddRoleBecomesBattleForcePatrolling) {
    flagship(EsC, f.c.cruiser);
    tf[f.us].patrol_sx = 20;
    tf[f.us].patrol_sy = 10;
    tf[f.us].request = NO_REQUEST;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(warship[flag].role, Bat);
    EXPECT_EQ(warship[flag].order, SHIP_COURSE);
    EXPECT_EQ(tf[f.us].dest_sx, 20);
    EXPECT_EQ(tf[f.us].dest_sy, 10);
    // Within one sector of the patrol area it cruises there.
    tf[f.us].patrol_sx = 11;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(warship[flag].order, SHIP_INTO_WIND);
    EXPECT_EQ(tf[f.us].knots, 14);
}

TEST_F(Admiral, CarrierAtNightWithEnemyAnywhereRetiresButKeepsSearching) {
    clock_hours = 2;
    ASSERT_FALSE(flying_time());
    flagship(CTF);
    escorts();
    tf[f.us].request = NO_REQUEST;
    enemy(30, 30, Battleship, 3);
    decide(PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].phase, PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].dest_sx, 2);
    EXPECT_EQ(tf[f.us].dest_sy, 3);
    EXPECT_EQ(tf[f.us].cap_wanted, 0);
}

TEST_F(Admiral, SurfaceBattleInterruptsTheSearchAndGivesItBack) {
    flagship(CTF);
    escorts();
    tf[f.us].request = NO_REQUEST;
    tf[f.us].patrol_sx = tf[f.us].patrol_sy = 10;
    const int r = enemy(11, 10, Battleship, 3);
    decide(PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].phase, PHASE_SURFACE_BATTLE);
    EXPECT_EQ(tf[f.us].resume_phase, PHASE_SEARCH);
    // A carrier force not yet in sight of the enemy makes for its retire point.
    EXPECT_EQ(tf[f.us].dest_sx, 2);
    set_srep_active(r, SREP_DELETE);
    decide(PHASE_SURFACE_BATTLE);
    EXPECT_EQ(tf[f.us].phase, PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].cap_wanted, 2);  // the search itself ran in the same decision
}

// An attack asked for without leave swings between search and target
// located; the sixth evaluation's change is dropped.
TEST_F(Admiral, EvaluationsStopAtSix) {
    flagship(CTF);
    escorts();
    tf[f.us].flags = 0;
    tf[f.us].request = REQUEST_ATTACK;
    decide(PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].phase, PHASE_TARGET_LOCATED);
}

TEST_F(Admiral, RetirementAskedForLeavesTheMapAtTheRetirePoint) {
    flagship(Bat, f.c.cruiser);
    escorts();
    tf[f.us].request = REQUEST_RETIRE;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(tf[f.us].phase, PHASE_WITHDRAW);
    EXPECT_EQ(tf[f.us].dest_sx, 2);  // on its way
    EXPECT_TRUE(warship_on_map(flag));
    tf[f.us].retire_sx = tf[f.us].retire_sy = 10;
    decide(PHASE_WITHDRAW);
    EXPECT_FALSE(warship_on_map(flag));
}

// A battle force standing in the sector it was sent to gives up the request
// and patrols, whatever sector was recorded for it at placement.
TEST_F(Admiral, ABattleForceAtItsInterceptionPointClearsTheRequest) {
    flagship(Bat, f.c.cruiser);
    escorts();
    tf[f.us].sx = tf[f.us].sy = 30;  // recorded at placement, long ago
    tf[f.us].request = REQUEST_INTERCEPT;
    tf[f.us].request_sx = tf[f.us].request_sy = 10;
    tf[f.us].patrol_sx = tf[f.us].patrol_sy = 20;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(tf[f.us].request, NONE);
    EXPECT_EQ(tf[f.us].dest_sx, 20);  // back to its patrol area
    EXPECT_EQ(tf[f.us].dest_sy, 20);
}

// In search, target located and strike the withdraw tests hold for a surface
// force only: the air base asked to retire goes on searching.
TEST_F(Admiral, OnlyASurfaceForceWithdrawsFromTheSearchAndTheStrike) {
    struct Case { u8 role; int c; int phase, expected; } cases[] = {
        {CTF, f.c.carrier, PHASE_SEARCH, PHASE_WITHDRAW},
        {Air, f.c.airbase, PHASE_SEARCH, PHASE_SEARCH},
        {Air, f.c.airbase, PHASE_TARGET_LOCATED, PHASE_SEARCH},  // nothing to strike: back to search
        {Air, f.c.airbase, PHASE_STRIKE, PHASE_SEARCH},
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(k.role, k.c);
        escorts();
        tf[f.us].request = REQUEST_RETIRE;
        decide(k.phase);
        EXPECT_EQ(tf[f.us].phase, k.expected) << int(k.role) << " in phase " << k.phase;
    }
}

TEST_F(Admiral, PhaseOutsideTheMachineChangesNothing) {
    flagship(Bat, f.c.cruiser);
    warship[flag].order = SHIP_ASW_SEARCH;
    decide(12);
    EXPECT_EQ(tf[f.us].phase, 12);
    EXPECT_EQ(warship[flag].order, SHIP_ASW_SEARCH);
}

// The fleet five sectors East of the force: 100 miles, in reach of a strike
// by aircraft whose range is 450 at 100 knots (4500 points of fuel, 500 spent
// assembling, 400 kept: six sectors of 600, one of them kept) and just out of
// reach at 449.
constexpr int REACH = 450, SHORT = 449;
constexpr int TARGET_SX = 15, TARGET_SY = 10;
constexpr int NO_ORDER = 3;  // the flagship's order before the decision

// Target located: by day a target within the D_BOMBER group's reach (the
// R_BOMBER group's for the air base) starts the strike at once; out of
// reach a carrier force closes at full speed. By night it closes slowly
// when the target is already in reach, faster when not; the air base only
// grounds its aircraft.
TEST_F(Admiral, TargetLocatedStrikesOrClosesByReachAndDaylight) {
    struct Case {
        u8 role; int range, hour; int phase, order, knots, cap, asp;
    } cases[] = {
        {CTF, REACH, 12, PHASE_STRIKE, SHIP_INTO_WIND, 22, 3, 1},
        {CTF, SHORT, 12, PHASE_TARGET_LOCATED, SHIP_COURSE, 30, 0, 1},
        {CTF, REACH, 2, PHASE_TARGET_LOCATED, SHIP_COURSE, 14, 0, 0},
        {CTF, SHORT, 2, PHASE_TARGET_LOCATED, SHIP_COURSE, 22, 0, 0},
        {Air, REACH, 12, PHASE_STRIKE, NO_ORDER, 20, 3, 1},
        {Air, SHORT, 12, PHASE_TARGET_LOCATED, NO_ORDER, 20, 0, 1},
        {Air, REACH, 2, PHASE_TARGET_LOCATED, NO_ORDER, 20, 0, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        clock_hours = static_cast<u8>(k.hour);
        flagship(k.role, k.role == Air ? f.c.airbase : f.c.carrier);
        escorts();
        set_attack_permission(f.us);
        tf[f.us].request = NONE;
        tf[f.us].cap_wanted = tf[f.us].asp_wanted = 9;
        tf[f.us].dest_sx = tf[f.us].dest_sy = 40;
        warship[flag].order = NO_ORDER;
        enemy(TARGET_SX, TARGET_SY, Battleship, 3);
        // A surface force measures its reach by the D_BOMBER group, the air
        // base by the R_BOMBER group; the other group has the other reach.
        const int deciding = k.role == Air ? 5 : 4;
        airgroup(deciding, 1, k.range);
        airgroup(9 - deciding, 1, k.range == REACH ? SHORT : REACH);
        decide(PHASE_TARGET_LOCATED);
        const auto why = ::testing::Message() << "role " << int(k.role) << " range " << k.range << " at " << k.hour;
        EXPECT_EQ(tf[f.us].phase, k.phase) << why;
        EXPECT_EQ(warship[flag].order, k.order) << why;
        EXPECT_EQ(tf[f.us].knots, k.knots) << why;
        EXPECT_EQ(tf[f.us].cap_wanted, k.cap) << why;
        EXPECT_EQ(tf[f.us].asp_wanted, k.asp) << why;
        if (k.order == SHIP_COURSE) {
            EXPECT_EQ(tf[f.us].dest_sx, TARGET_SX) << why;
            EXPECT_EQ(tf[f.us].dest_sy, TARGET_SY) << why;
        }
        // The strike itself goes out only from the group in reach.
        const auto strikes = signals(SIGNAL_TF_AIR_ORDER, ORDER_STRIKE);
        ASSERT_EQ(strikes.size(), k.phase == PHASE_STRIKE ? 1u : 0u) << why;
        if (!strikes.empty()) { EXPECT_EQ(cs[strikes[0]].airgroup, deciding) << why; }
    }
}

// With nothing in the picture to strike, or without leave to attack, the
// bombers in the air are called home and the force searches again, in the
// same decision.
TEST_F(Admiral, NoTargetOrNoLeaveRecallsTheBombersAndSearches) {
    struct Case { int phase; bool permission, fleet; } cases[] = {
        {PHASE_TARGET_LOCATED, false, true}, {PHASE_TARGET_LOCATED, true, false},
        {PHASE_STRIKE, false, true}, {PHASE_STRIKE, true, false},
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(CTF);
        escorts();
        tf[f.us].request = NONE;
        tf[f.us].flags = k.permission ? TF_ATTACK_PERMISSION : 0;
        if (k.fleet) enemy(TARGET_SX, TARGET_SY, Battleship, 3);
        const int out = airgroup(3, 1, REACH, ST_AIRBORNE);  // T_BOMBER on its way
        airgroup(4, 1, REACH);
        decide(k.phase);
        const auto why = ::testing::Message() << "phase " << k.phase << " leave " << k.permission << " fleet " << k.fleet;
        EXPECT_EQ(tf[f.us].phase, PHASE_SEARCH) << why;
        EXPECT_EQ(tf[f.us].cap_wanted, 2) << why;  // the search's air levels
        const auto recalls = signals(2, 5);
        ASSERT_EQ(recalls.size(), 1u) << why;
        EXPECT_EQ(cs[recalls[0]].unit[0], out) << why;
        EXPECT_TRUE(signals(SIGNAL_TF_AIR_ORDER, ORDER_STRIKE).empty()) << why;
    }
}

// In the strike phase every bomber group in reach is sent, in the order
// T_BOMBER, D_BOMBER, R_BOMBER: a group on deck always (its return hour
// reached), one still out only to a new target and only while it carries
// its load.
TEST_F(Admiral, StrikeSendsGroupsOnDeckAndRedirectsOnlyArmedOnes) {
    struct Case { int back_at, old_sx, load; bool sent; } cases[] = {
        {12, TARGET_SX, 0, true},   // on deck this hour, whatever it last aimed at
        {11, 14, 0, true},
        {13, 14, 1, true},          // out, armed, a new target: redirected
        {13, 14, 0, false},         // out with its load spent
        {13, TARGET_SX, 1, false},  // out, armed, already on this target
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(CTF);
        escorts();
        set_attack_permission(f.us);
        tf[f.us].request = NONE;
        enemy(TARGET_SX, TARGET_SY, Battleship, 3);
        for (int g = 3; g <= 5; ++g) {
            const int s = airgroup(g, 1, REACH);
            section[s].load = static_cast<u8>(k.load);
            Airgroup& a = tf[f.us].airgroups[g];
            a.return_hour = static_cast<u8>(k.back_at);
            a.target_sx = static_cast<u8>(k.old_sx);
            a.target_sy = TARGET_SY;
        }
        decide(PHASE_STRIKE);
        const auto why = ::testing::Message() << "back at " << k.back_at << " aimed at " << k.old_sx << " load " << k.load;
        EXPECT_EQ(tf[f.us].phase, PHASE_STRIKE) << why;
        EXPECT_EQ(tf[f.us].cap_wanted, 3) << why;
        EXPECT_EQ(tf[f.us].asp_wanted, 1) << why;
        // The carriers turn into the wind to fly them off.
        EXPECT_EQ(warship[flag].order, SHIP_INTO_WIND) << why;
        EXPECT_EQ(tf[f.us].knots, 22) << why;
        const auto strikes = signals(SIGNAL_TF_AIR_ORDER, ORDER_STRIKE);
        ASSERT_EQ(strikes.size(), k.sent ? 3u : 0u) << why;
        for (size_t i = 0; i < strikes.size(); ++i) {
            const Signal& d = cs[strikes[i]];
            EXPECT_EQ(d.airgroup, 3 + i) << why;
            EXPECT_EQ(d.to, flag) << why;
            EXPECT_EQ(d.sx[0], TARGET_SX) << why;
            EXPECT_EQ(d.sy[0], TARGET_SY) << why;
            EXPECT_EQ(d.attack, 0) << why;  // a fleet more than 3 sectors off
        }
        for (int g = 3; g <= 5; ++g) {
            const Airgroup& a = tf[f.us].airgroups[g];
            // 100 miles at 100 knots: back in two hours.
            EXPECT_EQ(a.return_hour, k.sent ? 14 : k.back_at) << why << " group " << g;
            EXPECT_EQ(a.target_sx, k.sent ? TARGET_SX : k.old_sx) << why << " group " << g;
        }
    }
}

// A strike goes on only by day with the target in reach; otherwise the
// bombers are called back and the force drops to target located, which
// closes the target in the same decision.
TEST_F(Admiral, StrikeOutOfReachOrAfterDarkFallsBackToTargetLocated) {
    struct Case { int range, hour, knots, cap, asp; } cases[] = {
        {SHORT, 12, 30, 0, 1}, {REACH, 2, 14, 0, 0}, {SHORT, 2, 22, 0, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        clock_hours = static_cast<u8>(k.hour);
        flagship(CTF);
        escorts();
        set_attack_permission(f.us);
        tf[f.us].request = NONE;
        enemy(TARGET_SX, TARGET_SY, Battleship, 3);
        const int out = airgroup(3, 1, REACH, ST_AIRBORNE);
        airgroup(4, 1, k.range);
        decide(PHASE_STRIKE);
        const auto why = ::testing::Message() << "range " << k.range << " at " << k.hour;
        EXPECT_EQ(tf[f.us].phase, PHASE_TARGET_LOCATED) << why;
        EXPECT_EQ(warship[flag].order, SHIP_COURSE) << why;
        EXPECT_EQ(tf[f.us].dest_sx, TARGET_SX) << why;
        EXPECT_EQ(tf[f.us].dest_sy, TARGET_SY) << why;
        EXPECT_EQ(tf[f.us].knots, k.knots) << why;
        EXPECT_EQ(tf[f.us].cap_wanted, k.cap) << why;
        EXPECT_EQ(tf[f.us].asp_wanted, k.asp) << why;
        const auto recalls = signals(2, 5);
        ASSERT_EQ(recalls.size(), 1u) << why;
        EXPECT_EQ(cs[recalls[0]].unit[0], out) << why;
        EXPECT_TRUE(signals(SIGNAL_TF_AIR_ORDER, ORDER_STRIKE).empty()) << why;
    }
}

// Under an air raid by day the force flies every fighter it has and warns its
// fighter direction, one warning for each six aircraft and one over. A raid
// still a sector off keeps the carriers turning into the wind; one overhead
// sends a surface force away at full speed with its aircraft struck below.
// By night the aircraft are only struck below. The air base gives no order
// and keeps its formation.
TEST_F(Admiral, AirRaidFliesTheFightersAndTurnsAwayFromARaidOverhead) {
    struct Case {
        u8 role; int raid_sx, hour; int order, knots; bool turns; int cap, warnings, formation;
    } cases[] = {
        {CTF, 11, 12, SHIP_INTO_WIND, 30, true, 4, 3, FORMATION_CRUISING},
        {CTF, 10, 12, SHIP_COURSE, 30, false, 4, 3, FORMATION_CRUISING},
        {CTF, 10, 2, NO_ORDER, 20, true, 9, 0, FORMATION_CRUISING},  // the flags as they were
        {Air, 10, 12, NO_ORDER, 20, false, 4, 3, FORMATION_LINE_OF_BEARING},
        {Air, 11, 12, NO_ORDER, 20, true, 4, 3, FORMATION_LINE_OF_BEARING},
    };
    for (const Case& k : cases) {
        SetUp();
        clock_hours = static_cast<u8>(k.hour);
        flagship(k.role, k.role == Air ? f.c.airbase : f.c.carrier);
        escorts();
        tf[f.us].request = NONE;
        tf[f.us].resume_phase = PHASE_SEARCH;
        tf[f.us].formation = FORMATION_LINE_OF_BEARING;
        tf[f.us].cap_wanted = 9;
        // Carrier turns start the other way from how the raid should leave
        // them; by night they stay as they were.
        tf[f.us].flags = k.turns && k.hour != 2 ? 0 : TF_CARRIER_TURNS;
        warship[flag].order = NO_ORDER;
        airgroup(0, 4, REACH);  // fighters on deck; the flagship carries planes
        raid(k.raid_sx, 10, 12);
        decide(PHASE_AIR_RAID);
        const auto why = ::testing::Message() << "role " << int(k.role) << " raid at " << k.raid_sx << " at " << k.hour;
        EXPECT_EQ(tf[f.us].phase, PHASE_AIR_RAID) << why;
        EXPECT_EQ(warship[flag].order, k.order) << why;
        EXPECT_EQ(tf[f.us].knots, k.knots) << why;
        if (k.order == SHIP_COURSE) {
            EXPECT_EQ(tf[f.us].dest_sx, 2) << why;  // the retire point
            EXPECT_EQ(tf[f.us].dest_sy, 3) << why;
        }
        EXPECT_EQ(test_carrier_turns(f.us), k.turns) << why;
        EXPECT_EQ(tf[f.us].cap_wanted, k.cap) << why;
        EXPECT_EQ(tf[f.us].n_air_warnings, k.warnings) << why;
        EXPECT_EQ(tf[f.us].formation, k.formation) << why;
        // Struck below: a recall to every ship with aircraft aboard.
        const bool struck_below = k.raid_sx == 10 || k.hour == 2;
        const auto disarm = signals(11, 5);
        ASSERT_EQ(disarm.size(), struck_below ? 1u : 0u) << why;
        if (struck_below) { EXPECT_EQ(cs[disarm[0]].to, flag) << why; }
    }
}

// A raid or an enemy a sector off interrupts the first five phases, which
// are resumed when it has passed; a raid also interrupts the withdrawal.
// Neither displaces the phase a reorganisation, a withdrawal or a raid was
// already keeping, and a surface battle takes precedence over a raid.
TEST_F(Admiral, InterruptionsKeepThePhaseToGoBackTo) {
    struct Case { int phase; bool raid, enemy_near; int next, resume; } cases[] = {
        {PHASE_TARGET_LOCATED, true, false, PHASE_AIR_RAID, PHASE_TARGET_LOCATED},
        {PHASE_TARGET_LOCATED, true, true, PHASE_SURFACE_BATTLE, PHASE_TARGET_LOCATED},
        {PHASE_WITHDRAW, true, false, PHASE_AIR_RAID, PHASE_WITHDRAW},
        {PHASE_WITHDRAW, true, true, PHASE_SURFACE_BATTLE, PHASE_BATTLE_FORCE},
        {PHASE_REORGANISE, true, false, PHASE_AIR_RAID, PHASE_BATTLE_FORCE},
        {PHASE_REORGANISE, false, true, PHASE_SURFACE_BATTLE, PHASE_BATTLE_FORCE},
        {PHASE_AIR_RAID, true, true, PHASE_SURFACE_BATTLE, PHASE_BATTLE_FORCE},
        {PHASE_AIR_RAID, false, false, PHASE_BATTLE_FORCE, PHASE_BATTLE_FORCE},
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(Bat, f.c.cruiser);
        escorts();
        tf[f.us].request = NONE;
        tf[f.us].resume_phase = PHASE_BATTLE_FORCE;
        tf[f.us].patrol_sx = tf[f.us].patrol_sy = 20;
        tf[f.us].flags = 0;
        if (k.raid) raid(10, 10, 12);
        if (k.enemy_near) enemy(11, 10, Battleship, 3);
        decide(k.phase);
        const auto why = ::testing::Message() << "phase " << k.phase << " raid " << k.raid << " enemy " << k.enemy_near;
        EXPECT_EQ(tf[f.us].phase, k.next) << why;
        EXPECT_EQ(tf[f.us].resume_phase, k.resume) << why;
        // The battle phase (not yet in sight: off to the retire point) or the
        // resumed patrol ran in the same decision.
        const bool patrols = k.next == PHASE_BATTLE_FORCE;
        if (k.next != PHASE_AIR_RAID) {
            EXPECT_EQ(tf[f.us].dest_sx, patrols ? 20 : 2) << why;
            EXPECT_EQ(tf[f.us].dest_sy, patrols ? 20 : 3) << why;
            EXPECT_TRUE(test_carrier_turns(f.us)) << why;
        }
    }
}

// Gun duels a sector apart: the flagship and one enemy ship six squares off,
// each with main guns of one kind and no other battery.
class SurfaceBattle : public Admiral {
protected:
    int foe = 0;
    void SetUp() override {
        Admiral::SetUp();
        naval_gun[0] = NavalGun{};
        naval_gun[0].range = 20000;
        for (int k = 0; k < n_classes; ++k) {
            class_[k].main_gun = 0;
            class_[k].secondary_gun = NONE;
            class_[k].aa_gun = NONE;
        }
    }
    // Loaded main turrets of up to four barrels that bear all round.
    static void guns(int s, int barrels) {
        armament[s].n_turrets[0] = static_cast<u8>((barrels + 3) / 4);
        for (int t = 0; barrels > 0; ++t, barrels -= 4) {
            set_turret_barrels(s, 0, t, barrels < 4 ? barrels : 4);
            set_turret_arc(s, 0, t, 1);
            set_turret_state(s, 0, t, 3);
        }
    }
    // The enemy in the force's sight, reported in the next sector East.
    void in_sight(int own_barrels, int foe_barrels) {
        foe = ship(f.c.battleship, 1, f.jp, 416, 410);
        for (int s : {flag, foe}) std::memset(warship[s].current_target, NONE, 3);
        guns(flag, own_barrels);
        guns(foe, foe_barrels);
        tf[f.us].n_sightings = 1;
        tf[f.us].sightings[0].ship = static_cast<u8>(foe);
        enemy(11, 10, Battleship, 2);
    }
};

// A battle force in sight of the enemy fights by the odds of its guns. With
// shells of no weight the gun power is the barrel count and no fire counts
// for the hit odds: three times its own power above four times the enemy's
// wins, below twice the enemy's loses, and both sides below 2 are even. The
// hit odds of guns trained on a ship turn the gun odds: fire at the flagship
// alone is an overwhelming threat to an outgunned force and makes even a
// winning one lose; its own fire alone wins an even duel.
TEST_F(SurfaceBattle, BattleForceFightsByTheOddsOfItsGuns) {
    enum { NONE_FIRING, FOE_FIRING, FLAGSHIP_FIRING };
    struct Case { int own, theirs, firing; int gun_odds, hit_odds, order; } cases[] = {
        {1, 1, NONE_FIRING, ODDS_EVEN, ODDS_EVEN, SHIP_BATTLE_EVEN},
        {2, 1, NONE_FIRING, ODDS_WINNING, ODDS_EVEN, SHIP_BATTLE_WINNING},
        {4, 3, NONE_FIRING, ODDS_EVEN, ODDS_EVEN, SHIP_BATTLE_EVEN},  // 12 against 12: not yet winning
        {5, 3, NONE_FIRING, ODDS_WINNING, ODDS_EVEN, SHIP_BATTLE_WINNING},
        {2, 3, NONE_FIRING, ODDS_EVEN, ODDS_EVEN, SHIP_BATTLE_EVEN},  // 6 against 6: not yet losing
        {2, 4, NONE_FIRING, ODDS_LOSING, ODDS_EVEN, SHIP_BATTLE_LOSING},
        {2, 5, NONE_FIRING, ODDS_LOSING, ODDS_EVEN, SHIP_BATTLE_LOSING},  // half of 5 is 2: not yet overwhelming
        {2, 6, NONE_FIRING, ODDS_OVERWHELMING, ODDS_EVEN, SHIP_BATTLE_LOSING},  // overwhelming guns alone only lose
        {5, 3, FOE_FIRING, ODDS_WINNING, ODDS_OVERWHELMING, SHIP_BATTLE_LOSING},
        {2, 4, FOE_FIRING, ODDS_LOSING, ODDS_OVERWHELMING, SHIP_BREAK_AWAY},
        {2, 6, FOE_FIRING, ODDS_OVERWHELMING, ODDS_OVERWHELMING, SHIP_BREAK_AWAY},
        {4, 3, FLAGSHIP_FIRING, ODDS_EVEN, ODDS_WINNING, SHIP_BATTLE_WINNING},
        {2, 4, FLAGSHIP_FIRING, ODDS_LOSING, ODDS_WINNING, SHIP_BATTLE_LOSING},
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(Bat, f.c.battleship);
        tf[f.us].flags = TF_CARRIER_TURNS;
        in_sight(k.own, k.theirs);
        // Shells that weigh make the fire count: 19 to the shell factor.
        if (k.firing != NONE_FIRING) naval_gun[0].shell_weight = 1875;
        if (k.firing == FOE_FIRING) warship[foe].current_target[0] = static_cast<u8>(flag);
        if (k.firing == FLAGSHIP_FIRING) warship[flag].current_target[0] = static_cast<u8>(foe);
        const auto why = ::testing::Message() << k.own << " barrels against " << k.theirs << " firing " << k.firing;
        int enemies = 0, gun_odds = -1, hit_odds = -1;
        evaluate_firepower(flag, enemies, gun_odds, hit_odds);
        EXPECT_EQ(gun_odds, k.gun_odds) << why;
        EXPECT_EQ(hit_odds, k.hit_odds) << why;
        decide(PHASE_SURFACE_BATTLE);
        EXPECT_EQ(tf[f.us].phase, PHASE_SURFACE_BATTLE) << why;
        EXPECT_EQ(warship[flag].order, k.order) << why;
        EXPECT_EQ(tf[f.us].knots, 30) << why;
        EXPECT_EQ(tf[f.us].dest_sx, 0) << why;
        EXPECT_EQ(tf[f.us].dest_sy, 0) << why;
        // In line of bearing towards the enemy; no turning into the wind.
        EXPECT_EQ(tf[f.us].formation, FORMATION_LINE_OF_BEARING) << why;
        EXPECT_EQ(tf[f.us].formation_dir, E) << why;
        EXPECT_FALSE(test_carrier_turns(f.us)) << why;
    }
}

// Carrier and invasion forces break away from a surface fight whatever the
// odds, even when their guns would win it.
TEST_F(SurfaceBattle, CarrierAndInvasionForcesBreakAwayWhateverTheOdds) {
    struct Case { u8 role; int c; } cases[] = {{CTF, f.c.carrier}, {Inv, f.c.transport}, {Bat, f.c.battleship}};
    for (const Case& k : cases) {
        SetUp();
        flagship(k.role, k.c);
        in_sight(5, 3);
        decide(PHASE_SURFACE_BATTLE);
        EXPECT_EQ(warship[flag].order, k.role == Bat ? SHIP_BATTLE_WINNING : SHIP_BREAK_AWAY) << int(k.role);
        EXPECT_EQ(tf[f.us].knots, 30) << int(k.role);
        EXPECT_EQ(tf[f.us].formation, FORMATION_LINE_OF_BEARING) << int(k.role);
    }
}

// Out of sight, a battle force no stronger than its target closes it at
// full speed; a stronger target sends it to its retire point. The force's
// power is what its flagship last reported of it.
TEST_F(SurfaceBattle, NotYetInSightClosesOnlyATemptingTarget) {
    struct Case { int second, third; bool closes; } cases[] = {
        {f.c.battleship, -1, true},            // 8 + 8 against 16
        {f.c.cruiser, f.c.destroyer, false},   // 8 + 5 + 2
    };
    for (const Case& k : cases) {
        SetUp();
        flagship(Bat, f.c.battleship);
        enemy(11, 10, Battleship, 2);
        const int own = held(SREP_OWN_SHIPS, 10, 10, k.third < 0 ? 2 : 3);
        srep[own].seen[0] = static_cast<u8>(flag);
        srep[own].seen[1] = static_cast<u8>(ship(k.second, 0, f.us, 402, 414));
        if (k.third >= 0) srep[own].seen[2] = static_cast<u8>(ship(k.third, 0, f.us, 404, 414));
        decide(PHASE_SURFACE_BATTLE);
        EXPECT_EQ(ipic.own_power, k.closes ? 16 : 15);
        EXPECT_EQ(warship[flag].order, SHIP_COURSE) << k.closes;
        EXPECT_EQ(tf[f.us].dest_sx, k.closes ? 11 : 2) << k.closes;
        EXPECT_EQ(tf[f.us].dest_sy, k.closes ? 10 : 3) << k.closes;
        EXPECT_EQ(tf[f.us].knots, 30) << k.closes;
        EXPECT_TRUE(test_carrier_turns(f.us)) << k.closes;
    }
}

// A force with a damaged cruiser splits it off under a destroyer only on the
// twelve-minute marks, and only while three sound destroyers remain; the one
// before the last goes as escort when four do.
TEST_F(Admiral, ReorganiseFormsACrippleForceOnTheTwelveMinuteMarks) {
    struct Case { int minute, destroyers; bool formed; } cases[] = {
        {0, 4, true}, {12, 4, true}, {48, 4, true}, {6, 4, false}, {18, 4, false}, {54, 4, false},
        {12, 3, true}, {12, 2, false},
    };
    for (const Case& k : cases) {
        SetUp();
        clock_mins = static_cast<u8>(k.minute);
        flagship(Bat, f.c.cruiser);
        const int cripple = ship(f.c.cruiser, 0, f.us, 402, 414);
        warship[cripple].role = HvE;
        warship[cripple].controlled_fire = 16;
        int dd[4] = {};
        for (int i = 0; i < k.destroyers; ++i) dd[i] = ship(f.c.destroyer, 0, f.us, 404 + 2 * i, 418);
        tf[f.us].resume_phase = PHASE_BATTLE_FORCE;
        warship[flag].order = NO_ORDER;
        decide(PHASE_REORGANISE);
        const auto why = ::testing::Message() << "minute " << k.minute << " destroyers " << k.destroyers;
        EXPECT_EQ(tf[f.us].phase, PHASE_REORGANISE) << why;
        EXPECT_EQ(warship[flag].order, NO_ORDER) << why;
        const auto split = signals(SIGNAL_DETACH_RETIRE);
        ASSERT_EQ(split.size(), k.formed ? 1u : 0u) << why;
        if (!k.formed) continue;
        const Signal& d = cs[split[0]];
        EXPECT_EQ(d.to, dd[k.destroyers - 1]) << why;
        ASSERT_EQ(d.n_units, k.destroyers == 4 ? 2 : 1) << why;
        EXPECT_EQ(d.unit[0], cripple) << why;
        if (k.destroyers == 4) { EXPECT_EQ(d.unit[1], dd[2]) << why; }
    }
}

// Damage to a cruiser takes a battle force from its patrol into the
// reorganise phase, where the cripple force is formed in the same decision;
// once nothing damaged is left it goes back to its patrol, also at once.
TEST_F(Admiral, DamageSendsTheForceToReorganiseAndItsEndBringsItBack) {
    flagship(Bat, f.c.cruiser);
    const int cripple = ship(f.c.cruiser, 0, f.us, 402, 414);
    warship[cripple].role = HvE;
    warship[cripple].controlled_fire = 16;
    for (int i = 0; i < 3; ++i) ship(f.c.destroyer, 0, f.us, 404 + 2 * i, 418);
    tf[f.us].request = NONE;
    tf[f.us].patrol_sx = tf[f.us].patrol_sy = 20;
    warship[flag].order = NO_ORDER;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(tf[f.us].phase, PHASE_REORGANISE);
    EXPECT_EQ(tf[f.us].resume_phase, PHASE_BATTLE_FORCE);
    EXPECT_EQ(signals(SIGNAL_DETACH_RETIRE).size(), 1u);
    EXPECT_EQ(warship[flag].order, NO_ORDER);
    // The cripple force has gone (or the fire is out): the patrol resumes.
    warship[cripple].controlled_fire = 0;
    decide(PHASE_REORGANISE);
    EXPECT_EQ(tf[f.us].phase, PHASE_BATTLE_FORCE);
    EXPECT_EQ(warship[flag].order, SHIP_COURSE);
    EXPECT_EQ(tf[f.us].dest_sx, 20);
    EXPECT_EQ(tf[f.us].dest_sy, 20);
}

}  // namespace
