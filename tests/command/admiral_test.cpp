#include "command/admiral.h"

#include <gtest/gtest.h>

#include "command/intelligence.h"
#include "core/predicates.h"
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
    // An enemy fleet report held by the American force.
    int enemy(int sx, int sy, int type, int count) {
        const int r = init_sector_report(0, flag, sx, sy, 0, flag);
        srep[r].kind = SREP_ENEMY_SHIPS;
        srep[r].count = static_cast<u8>(count);
        srep[r].heading = NONE;
        srep[r].seen[type] = static_cast<u8>(count);
        srep[r].hour = static_cast<u8>(clock_hours);
        srep[r].minute = static_cast<u8>(clock_mins);
        set_srep_active(r, SREP_HELD);
        add_report_to_list(f.us, r);
        return r;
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
        {Bat, 255, PHASE_BATTLE_FORCE, 1}, {CTF, 255, PHASE_SEARCH, 1},
        {Bat, 4, PHASE_WITHDRAW, 0}, {Air, 255, PHASE_SEARCH, 0},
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
    EXPECT_EQ(warship[j].order, 18);
    EXPECT_EQ(tf[f.jp].knots, 0);
    EXPECT_EQ(tf[f.jp].phase, PHASE_INVASION);
}

TEST_F(Admiral, OddRoleBecomesBattleForcePatrolling) {
    flagship(EsC, f.c.cruiser);
    tf[f.us].patrol_sx = 20;
    tf[f.us].patrol_sy = 10;
    tf[f.us].request = 255;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(warship[flag].role, Bat);
    EXPECT_EQ(warship[flag].order, 1);
    EXPECT_EQ(tf[f.us].dest_sx, 20);
    EXPECT_EQ(tf[f.us].dest_sy, 10);
    // Within one sector of the patrol area it cruises there.
    tf[f.us].patrol_sx = 11;
    decide(PHASE_BATTLE_FORCE);
    EXPECT_EQ(warship[flag].order, 10);
    EXPECT_EQ(tf[f.us].knots, 14);
}

TEST_F(Admiral, CarrierAtNightWithEnemyAnywhereRetiresButKeepsSearching) {
    clock_hours = 2;
    ASSERT_FALSE(flying_time());
    flagship(CTF);
    escorts();
    tf[f.us].request = 255;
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
    tf[f.us].request = 255;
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
    tf[f.us].request = 22;
    decide(PHASE_SEARCH);
    EXPECT_EQ(tf[f.us].phase, PHASE_TARGET_LOCATED);
}

TEST_F(Admiral, RetirementAskedForLeavesTheMapAtTheRetirePoint) {
    flagship(Bat, f.c.cruiser);
    escorts();
    tf[f.us].request = 4;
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
    tf[f.us].request = 19;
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
        tf[f.us].request = 4;
        decide(k.phase);
        EXPECT_EQ(tf[f.us].phase, k.expected) << int(k.role) << " in phase " << k.phase;
    }
}

TEST_F(Admiral, PhaseOutsideTheMachineChangesNothing) {
    flagship(Bat, f.c.cruiser);
    warship[flag].order = 3;
    decide(12);
    EXPECT_EQ(tf[f.us].phase, 12);
    EXPECT_EQ(warship[flag].order, 3);
}

}  // namespace
