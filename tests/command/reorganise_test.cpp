/*
 * Checks when a damaged force is judged unfit, how its cripples are sent away with destroyers, and
 * how the flag, the shore batteries and a retirement are dealt with. The tests build a force ship
 * by ship with member, hurt some with damage and then ask the rule concerned. The order of joining
 * matters, because the first ship leads and destroyers are picked from the end of the list.
 * Detaching cripples only sends a signal, so those tests search the signal table cs and do not
 * look for a new force.
 */
#include "command/reorganise.h"

#include <gtest/gtest.h>

#include "command/captain.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Reorganise : public ::testing::Test {
protected:
    TwoFleets f;
    // SetUp does not reset this, so in tests that rebuild the world the ships of later cases stand
    // further east on the same row.
    int next_x = 400;
    void SetUp() override {
        f = build_two_fleets();
        init_signals();
        class_[f.c.carrier].aircraft = 60;  // a carrier's damage is measured by its air group
    }
    int member(int c, u8 role = Scn, int t = -1) {
        // A negative force number stands for the American force, which is not known until SetUp
        // has run.
        if (t < 0) t = f.us;
        const int s = add_ship(c, tf[t].nation, t, role);
        force_place(s, next_x, 400, E);
        next_x += 3;
        return s;
    }
    // Enough fire to count as damaged, not enough to stop signalling.
    static void damage(int s) {
        warship[s].controlled_fire = 16;
        // A failed ASSERT here ends only this helper and not the calling test, which would go on
        // with a sound ship.
        ASSERT_TRUE(ship_damaged(s)) << s;
    }
    // Finds the first waiting signal with the code, or NONE; other signals in the table are passed
    // over.
    int signal_of_code(int code) {
        for (int s = 0; s < MAX_SIGNALS; ++s)
            if (cs[s].state == SIGNAL_WAITING && cs[s].code == code) return s;
        return NONE;
    }
};

// Sound ships by kind: carriers lead a carrier force, transports an invasion force.
TEST_F(Reorganise, EffectiveForceNeedsItsShipsInProportion) {
    // tight: exactly at the limit.
    struct Case { int carriers, transports, others, ineffective, tight; } cases[] = {
        {2, 0, 3, 1, 0}, {2, 0, 4, 0, 1}, {1, 0, 2, 0, 1}, {1, 0, 1, 1, 0},
        {0, 6, 12, 1, 0}, {0, 7, 12, 0, 0}, {0, 7, 6, 1, 0}, {0, 7, 7, 0, 1},
    };
    // A carrier force needs two other ships for each carrier: two carriers fail with three and
    // pass with four. In an invasion force six transports fail even with twelve others, while
    // seven pass with seven others and fail with six.
    for (const Case& k : cases) {
        SetUp();
        for (int i = 0; i < k.carriers; ++i) member(f.c.carrier, CTF);
        for (int i = 0; i < k.transports; ++i) member(f.c.transport, i == 0 ? Inv : Trn);
        for (int i = 0; i < k.others; ++i) member(f.c.cruiser, HvE);
        EXPECT_EQ(force_ineffective(f.us), k.ineffective) << k.carriers << " " << k.transports << " " << k.others;
        // One sound escort fewer turns an effective force ineffective.
        if (k.tight) {
            // The others are added last, so the end of the list is an escort and never a carrier
            // or transport.
            damage(tf[f.us].ships[tf[f.us].n_ships - 1]);
            EXPECT_TRUE(force_ineffective(f.us)) << k.carriers << " " << k.transports << " " << k.others;
        }
    }
}

TEST_F(Reorganise, CarrierForceWithEveryCarrierDamagedIsIneffective) {
    const int c = member(f.c.carrier, CTF);
    // Four escorts are more than one carrier needs, so the change of verdict below comes from the
    // carrier's damage alone.
    for (int i = 0; i < 4; ++i) member(f.c.destroyer);
    EXPECT_FALSE(force_ineffective(f.us));
    damage(c);
    EXPECT_TRUE(force_ineffective(f.us));
}

TEST_F(Reorganise, BattleForceStaysEffectiveWhileOneMemberIsSound) {
    const int a = member(f.c.battleship, Bat);
    const int b = member(f.c.destroyer);
    damage(a);
    EXPECT_FALSE(force_ineffective(f.us));
    // This ship is neither damaged nor sunk. Off the map it no longer counts, and the damaged
    // battleship is all that remains.
    remove_ship(b);
    distant_warship(b);
    EXPECT_TRUE(force_ineffective(f.us));
}

TEST_F(Reorganise, DestroyersForTheCrippleForce) {
    // The pick starts from the last to join and always leaves two destroyers with the force: three
    // give up one, four or more give up two. The results are NONE when there is nobody to spare,
    // so callers have to test both.
    struct Case { int destroyers, first, second; } cases[] = {
        {2, -1, -1}, {3, 2, -1}, {4, 3, 2}, {5, 4, 3},
    };
    for (const Case& k : cases) {
        SetUp();
        member(f.c.battleship, Bat);
        int d[5];
        for (int i = 0; i < k.destroyers; ++i) d[i] = member(f.c.destroyer);
        int first, second;
        get_two_destroyers(f.us, first, second);
        EXPECT_EQ(first, k.first < 0 ? NONE : d[k.first]) << k.destroyers;
        EXPECT_EQ(second, k.second < 0 ? NONE : d[k.second]) << k.destroyers;
    }
}

TEST_F(Reorganise, DamagedCruisersWithFiveDestroyersSignalTheLastToLeadThemAway) {
    const int flag = member(f.c.battleship, Bat);
    const int cruiser = member(f.c.cruiser, HvE);
    const int bad_dd = member(f.c.light_cruiser, HvE);
    int d[5];
    for (int& s : d) s = member(f.c.destroyer);
    damage(cruiser);
    damage(bad_dd);
    EXPECT_TRUE(reorganisation_needed(f.us));
    form_cripple_force(f.us, flag);
    const int s = signal_of_code(SIGNAL_DETACH_RETIRE);
    ASSERT_NE(s, NONE);
    EXPECT_EQ(cs[s].from, flag);
    // The last destroyer leads and is therefore the addressee, not one of the units; the second
    // pick follows the damaged ships as an escort. The ship called bad_dd is a light cruiser.
    EXPECT_EQ(cs[s].to, d[4]);
    ASSERT_EQ(cs[s].n_units, 3);
    EXPECT_EQ(cs[s].unit[0], cruiser);
    EXPECT_EQ(cs[s].unit[1], bad_dd);
    EXPECT_EQ(cs[s].unit[2], d[3]);
}

TEST_F(Reorganise, TwoSoundDestroyersFormNoCrippleForce) {
    const int flag = member(f.c.battleship, Bat);
    damage(member(f.c.cruiser, HvE));
    member(f.c.destroyer);
    member(f.c.destroyer);
    EXPECT_TRUE(reorganisation_needed(f.us));
    // The need is there, but both destroyers have to stay, so no one can lead the cripples away
    // and no signal goes out.
    form_cripple_force(f.us, flag);
    EXPECT_EQ(signal_of_code(SIGNAL_DETACH_RETIRE), NONE);
}

TEST_F(Reorganise, EightDamagedShipsLeaveNoRoomForTheEscort) {
    const int flag = member(f.c.battleship, Bat);
    for (int i = 0; i < 8; ++i) damage(member(f.c.cruiser, HvE));
    for (int i = 0; i < 4; ++i) member(f.c.destroyer);
    form_cripple_force(f.us, flag);
    const int s = signal_of_code(SIGNAL_DETACH_RETIRE);
    ASSERT_NE(s, NONE);
    // Four destroyers would yield a leader and an escort. The eight cripples fill the unit list,
    // so the escort is left out and the leader still gets the order.
    EXPECT_EQ(cs[s].n_units, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(get_type(cs[s].unit[i]), Heavy_Cruiser);
}

TEST_F(Reorganise, WhenReorganisationIsNeeded) {
    const int flag = member(f.c.battleship, Bat);
    member(f.c.destroyer);
    damage(flag);
    EXPECT_FALSE(reorganisation_needed(f.us)) << "only the flagship is damaged";
    const int cruiser = member(f.c.cruiser, HvE);
    damage(cruiser);
    EXPECT_TRUE(reorganisation_needed(f.us));
    tf[f.us].request = REQUEST_RETIRE;
    EXPECT_FALSE(reorganisation_needed(f.us)) << "already retiring";
    // Cleared again so that the next check fails for want of a free slot and not because of the
    // request.
    tf[f.us].request = NONE;
    for (TaskForce& t : tf)
        if (t.n_ships == 0) t.n_ships = 1;
    EXPECT_FALSE(reorganisation_needed(f.us)) << "every slot in use";
}

TEST_F(Reorganise, DamagedFlagshipHandsTheFlagToTheFirstSoundShip) {
    const int flag = member(f.c.battleship, Bat);
    const int bad = member(f.c.cruiser, HvE);
    const int good = member(f.c.destroyer);
    damage(bad);
    test_change_flagship(f.us);
    EXPECT_EQ(tf_flagship(f.us), flag);
    // The damaged cruiser stands next in the list but is passed over. The flag itself stays where
    // it is while the flagship is sound.
    EXPECT_EQ(promotion_possible(f.us), good);
    damage(flag);
    human[0] = static_cast<u16>(flag);
    test_change_flagship(f.us);
    EXPECT_EQ(tf_flagship(f.us), flag) << "a human admiral keeps his flag";
    // Nothing but the human's claim is changed, so the handover that follows shows that this alone
    // held it back.
    human[0] = NONE;
    test_change_flagship(f.us);
    EXPECT_EQ(tf_flagship(f.us), good);
}

TEST_F(Reorganise, ShoreBatteriesSilencedWhenNoMainTurretServes) {
    EXPECT_TRUE(shore_batteries_silenced(f.jp)) << "no gun emplacement at all";
    const int battery_class = add_class(Battery, 1000, 1);
    const int gun = member(battery_class, ShB, f.jp);
    armament[gun].n_turrets[0] = 2;
    // State 3 serves while 1 and 2 do not, so the count is 1 here and drops to 0 once this turret
    // goes to 2.
    set_turret_state(gun, 0, 0, 3);
    set_turret_state(gun, 0, 1, 1);
    EXPECT_EQ(main_guns_operational(gun), 1);
    EXPECT_FALSE(shore_batteries_silenced(f.jp));
    set_turret_state(gun, 0, 0, 2);
    EXPECT_EQ(main_guns_operational(gun), 0);
    EXPECT_TRUE(shore_batteries_silenced(f.jp));
}

TEST_F(Reorganise, CapturingTheIslandMarksItsForce) {
    World w = build_world();
    Tarvik_captured();
    EXPECT_TRUE(tf[w.island_tf].flags & TF_ISLAND_CAPTURED);
    EXPECT_EQ(warship[w.airbase].status, SUNK);
    EXPECT_TRUE(Tarvik_nation(tf[0].nation));
    EXPECT_FALSE(Tarvik_nation(tf[0].nation ^ 1));
    EXPECT_TRUE(at_invasion_sector(26, 26));
    EXPECT_FALSE(at_invasion_sector(26, 25));
}

TEST_F(Reorganise, RetiringTakesEveryMemberOffTheMapAndOutOfItsRow) {
    const int a = member(f.c.battleship, Bat);
    const int b = member(f.c.destroyer);
    tf[f.us].sx = tf[f.us].sy = 10;
    retire_task_force(f.us);
    EXPECT_FALSE(tf_on_map(f.us));
    EXPECT_FALSE(warship_on_map(a));
    EXPECT_FALSE(warship_on_map(b));
    // The members stood at x 400 and 403. Each square around them is searched, since a ship left
    // linked in its row would still be found there after leaving the map.
    for (int x = 395; x < 410; ++x) EXPECT_EQ(get_first_ship(x, 400), NONE) << x;
}

TEST_F(Reorganise, RetirePoint) {
    tf[f.us].retire_sx = 5;
    tf[f.us].retire_sy = 6;
    EXPECT_TRUE(at_retire_point(f.us, 5, 6));
    EXPECT_FALSE(at_retire_point(f.us, 5, 7));
    // Three sectors away is still near and four is not.
    EXPECT_TRUE(near_retire_point(f.us, 8, 6));
    EXPECT_FALSE(near_retire_point(f.us, 9, 6));
}

}  // namespace
