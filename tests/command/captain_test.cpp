/*
 * Checks how a single ship picks its action: counting usable guns, turning the power in sight into
 * odds, running the ordered tests of quick_decision, and plotting short courses clear of land. The
 * fixtures build on one another: Captain resets the global tables, and QuickDecision and
 * CompassCourse call its SetUp before placing their own ships. The code under test works on global
 * arrays, so a test writes those directly, makes the call and reads the outcome from the ship's
 * action, the signal table or the c_ variables. Dice are queued beforehand where spotting depends
 * on a roll.
 */
#include "command/captain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "combat/rescue.h"
#include "combat/torpedoes.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

enum : u8 { BIG_GUN = 0 };

// A day at sea with the two fleets in sight of each other; every class
// carries one gun of shell factor 19 and no secondary battery.
class Captain : public ::testing::Test, public TwoFleets {
public:
    void SetUp() override {
        // Assigning through the base reference replaces just the TwoFleets part, which gives the
        // fixture fresh c, us and jp values.
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        // These tables are globals that outlive a test, and one test below calls SetUp again for
        // each case, so leftovers would leak into the next setup.
        std::memset(armament, 0, sizeof armament);
        std::memset(torpedo, 0, sizeof torpedo);
        std::memset(lifeboat, 0, sizeof lifeboat);
        init_signals();
        naval_gun[BIG_GUN] = NavalGun{};
        // This weight yields shell factor 19, and a barrel counts for factor plus one, hence the
        // 20 in the sums below.
        naval_gun[BIG_GUN].shell_weight = 1875;
        naval_gun[BIG_GUN].range = 20000;
        for (int k = 0; k < n_classes; ++k) {
            class_[k].main_gun = BIG_GUN;
            class_[k].secondary_gun = NONE;
            class_[k].aa_gun = NONE;
        }
        noon(20);
        tf[us].flags = 0;
    }

    int ship(int cls, u8 nation, int x, int y, int dir = N) {
        const int s = add_ship_at(cls, nation, x, y, dir, nation == 0 ? us : jp);
        // Zero is a valid warship index, so a zeroed target would mean shooting at warship 0.
        for (u8& t : warship[s].current_target) t = NONE;
        return s;
    }
    // Nine barrels in three turrets that bear all round, serviceable or
    // loaded (state 3).
    static void nine_barrels(int s, int state = 0) {
        armament[s].n_turrets[0] = 3;
        for (int t = 0; t < 3; ++t) {
            set_turret_barrels(s, 0, t, 3);
            set_turret_arc(s, 0, t, 1);
            set_turret_state(s, 0, t, state);
        }
    }
    static std::pair<int, int> odds(int s) {
        int enemies = 0, gun = 0, hit = 0;
        evaluate_firepower(s, enemies, gun, hit);
        return {gun, hit};
    }
};

// The turrets hold 1, 2, 3 and 4 barrels, so the sum tells which were counted: states 0 and 3 add
// 1 + 4, states 1 and 2 add nothing.
TEST_F(Captain, OnlyServiceableAndLoadedTurretsCount) {
    const int s = ship(c.battleship, 0, 420, 420);
    armament[s].n_turrets[0] = 4;
    const int states[4] = {0, 1, 2, 3};
    for (int t = 0; t < 4; ++t) {
        set_turret_barrels(s, 0, t, t + 1);
        set_turret_state(s, 0, t, states[t]);
    }
    EXPECT_EQ(good_guns(s, 0), 1 + 4);
    EXPECT_EQ(good_guns(s, 1), 0);
}

// Own ship and friends in sight are summed against the enemies. At exactly twice the power, 360
// against 180, the weaker side is merely losing; overwhelming starts above that, as 900 / 360 =
// 2.5 shows.
TEST_F(Captain, GunOddsFromTheGunPowerInSight) {
    const int a = ship(c.battleship, 0, 420, 420);
    const int b = ship(c.battleship, 0, 422, 420);
    const int e = ship(c.battleship, 1, 426, 424);
    for (int s : {a, b, e}) nine_barrels(s);
    // 2 × 9 × 20 against 9 × 20.
    EXPECT_EQ(odds(a), (std::pair<int, int>(ODDS_WINNING, ODDS_EVEN)));
    EXPECT_EQ(odds(e), (std::pair<int, int>(ODDS_LOSING, ODDS_EVEN)));
    const int e2 = ship(c.battleship, 1, 427, 424);
    const int e3 = ship(c.battleship, 1, 428, 424);
    const int e4 = ship(c.battleship, 1, 429, 424);
    const int e5 = ship(c.battleship, 1, 430, 424);
    for (int s : {e2, e3, e4, e5}) nine_barrels(s);
    // 900 against 360: more than twice the power is an overwhelming threat.
    EXPECT_EQ(odds(a).first, ODDS_OVERWHELMING);
    EXPECT_EQ(odds(e).first, ODDS_WINNING);
}

TEST_F(Captain, OddsStayEvenBelowTheThresholdsOrWithNoEnemy) {
    const int a = ship(c.battleship, 0, 420, 420);
    const int e = ship(c.destroyer, 1, 426, 424);
    // Shell factor 0 on either side: one barrel each is power 1.
    naval_gun[BIG_GUN].shell_weight = 0;
    for (int s : {a, e}) {
        armament[s].n_turrets[0] = 1;
        set_turret_barrels(s, 0, 0, 1);
    }
    warship[e].heading = W;
    EXPECT_EQ(odds(a), (std::pair<int, int>(ODDS_EVEN, ODDS_EVEN)));
    set_turret_barrels(a, 0, 0, 2);
    EXPECT_EQ(odds(a).first, ODDS_WINNING);
    // Out of sight, the enemy does not count at all.
    visibility = 1;
    // The count starts at 7 to prove that evaluate_firepower overwrites it rather than leaving it
    // alone.
    int enemies = 7, gun = 0, hit = 0;
    evaluate_firepower(a, enemies, gun, hit);
    EXPECT_EQ(enemies, 0);
    EXPECT_EQ(gun, ODDS_EVEN);
    EXPECT_EQ(hit, ODDS_EVEN);
}

TEST_F(Captain, AnEnemyShootingAtTheShipIsAHitThreat) {
    const int a = ship(c.destroyer, 0, 420, 420);
    const int e = ship(c.battleship, 1, 426, 424);
    nine_barrels(e, 3);
    nine_barrels(a);
    // What changes the hit odds is the target index: the enemy's guns stay loaded throughout, yet
    // moving the aim from a to b drops the threat from overwhelming to even.
    warship[e].current_target[0] = static_cast<u8>(a);
    EXPECT_EQ(odds(a).second, ODDS_OVERWHELMING);
    // The enemy's fire at someone else is no threat to this ship.
    const int b = ship(c.destroyer, 0, 418, 420);
    warship[e].current_target[0] = static_cast<u8>(b);
    EXPECT_EQ(odds(a).second, ODDS_EVEN);
}

// The loop ties each predicate to the cell's value but would pass for other table contents too;
// the three fixed cells after it pin actual entries.
TEST_F(Captain, BattleOddsTable) {
    for (int g = 0; g < 4; ++g)
        for (int h = 0; h < 4; ++h) {
            const int o = odds_table[g][h];
            EXPECT_EQ(winning_battle(g, h), o == ODDS_WINNING);
            EXPECT_EQ(even_battle(g, h), o == ODDS_EVEN);
            EXPECT_EQ(losing_battle(g, h), o == ODDS_LOSING);
        }
    EXPECT_EQ(odds_table[ODDS_EVEN][ODDS_WINNING], ODDS_WINNING);
    EXPECT_EQ(odds_table[ODDS_WINNING][ODDS_OVERWHELMING], ODDS_LOSING);
    EXPECT_EQ(odds_table[ODDS_OVERWHELMING][ODDS_EVEN], ODDS_LOSING);
}

// A carrier force with a destroyer under its flagship, sighting nothing.
class QuickDecision : public Captain {
public:
    int flag = 0, dd = 0;
    void SetUp() override {
        Captain::SetUp();
        flag = ship(c.carrier, 0, 420, 420);
        dd = ship(c.destroyer, 0, 424, 420);
        warship[dd].order = SHIP_COURSE;
    }
    int decide() {
        // A marker value, so that an action left over from an earlier call cannot pass for a fresh
        // decision.
        warship[dd].action = 99;
        quick_decision(us, dd);
        return warship[dd].action;
    }
};

// Each case changes just what its text names, so the expected action belongs to that condition.
// The fire limit lies between two neighbouring cases: 25 keeps the order, 26 abandons ship.
TEST_F(QuickDecision, TheFirstTestThatHoldsGivesTheAction) {
    struct Case {
        const char* what;
        std::function<void(QuickDecision&)> set;
        int action;
    } cases[] = {
        {"a standing order", [](QuickDecision&) {}, SHIP_COURSE},
        {"sinking", [](QuickDecision& q) { warship[q.dd].status = SINKING; }, SHIP_ABANDON},
        {"ablaze", [](QuickDecision& q) { warship[q.dd].uncontrolled_fire = 26; }, SHIP_ABANDON},
        {"ablaze but holding", [](QuickDecision& q) { warship[q.dd].uncontrolled_fire = 25; }, SHIP_COURSE},
        {"a torpedo order with nothing in sight",
         [](QuickDecision& q) {
             warship[q.dd].order = SHIP_TORPEDO_ATTACK;
             warship[q.dd].tubes = 8;
         },
         SHIP_STATION},
        {"a fighting order with nothing in sight", [](QuickDecision& q) { warship[q.dd].order = SHIP_BATTLE_WINNING; },
         SHIP_STATION},
        {"planes waiting with carrier turns allowed",
         [](QuickDecision& q) {
             warship[q.dd].take_off_count = 1;
             // Turning into the wind takes both a waiting plane and this flag; the next case has a
             // plane without the flag and keeps its course.
             tf[q.us].flags = TF_CARRIER_TURNS;
         },
         SHIP_INTO_WIND},
        {"planes waiting without carrier turns",
         [](QuickDecision& q) { warship[q.dd].landing_count = 1; }, SHIP_COURSE},
        {"the flagship gone", [](QuickDecision& q) {
             remove_ship(q.flag);
             distant_warship(q.flag);
         }, SHIP_RETIRE},
    };
    for (const Case& k : cases) {
        SetUp();
        k.set(*this);
        EXPECT_EQ(decide(), k.action) << k.what;
    }
    // A ship the force has lost track of has no commander to follow.
    SetUp();
    warship[dd].take_off_count = 1;
    quick_decision(NONE, dd);
    EXPECT_EQ(warship[dd].action, SHIP_RETIRE);
}

TEST_F(QuickDecision, EnemiesInSightDecideTheFight) {
    const int e = ship(c.battleship, 1, 428, 424);
    nine_barrels(e, 3);
    warship[e].current_target[0] = static_cast<u8>(dd);
    // The sighting list is filled by hand because no spotting step runs here.
    warship[dd].n_sighted = 1;
    warship[dd].sighted[0] = static_cast<u8>(e);
    struct Case { int order, tubes, action; } cases[] = {
        {SHIP_BATTLE_WINNING, 0, SHIP_BREAK_AWAY},  // outgunned past hope: break away
        {SHIP_TORPEDO_ATTACK, 4, SHIP_TORPEDO_ATTACK},  // ordered in with torpedoes left
        {SHIP_BREAK_AWAY, 0, SHIP_BREAK_AWAY},
    };
    for (const Case& k : cases) {
        warship[dd].order = static_cast<u8>(k.order);
        warship[dd].tubes = static_cast<u8>(k.tubes);
        EXPECT_EQ(decide(), k.action) << k.order;
    }
    // Evenly matched, the fighting order stands; a break-away order still breaks away.
    armament[e].n_turrets[0] = 0;
    // With no turrets left the enemy adds no power, though it still has this ship as its target.
    warship[dd].order = SHIP_BATTLE_EVEN;
    EXPECT_EQ(decide(), SHIP_BATTLE_EVEN);
    warship[dd].order = SHIP_BREAK_AWAY;
    EXPECT_EQ(decide(), SHIP_BREAK_AWAY);
}

// y grows northward: the nearer spread runs N from y 417 towards the destroyer at 420, so it lies
// 3 squares south, while the other is 428 - 424 = 4 squares east. The nearer one must win although
// it sits in the higher slot. The report carries the bearing from the ship, S, not the torpedoes'
// heading, N.
TEST_F(QuickDecision, ASpottedSpreadIsEvadedAndReported) {
    // Two spreads heading for the destroyer, the second nearer.
    TorpedoSpread& far = torpedo[2];
    far.strength = 2;
    far.track_x[0] = 428;
    far.track_y[0] = 420;
    far.direction = W;
    TorpedoSpread& near = torpedo[5];
    near.strength = 4;
    near.track_x[0] = 424;
    near.track_y[0] = 417;
    near.direction = N;
    // One running elsewhere is not looked at.
    torpedo[0].strength = 2;
    torpedo[0].track_x[0] = 424;
    torpedo[0].track_y[0] = 417;
    torpedo[0].direction = E;
    queue_dice({7, 9});
    EXPECT_EQ(decide(), SHIP_EVADE_TORPEDOES);
    EXPECT_EQ(c_enemy_x, 424);
    EXPECT_EQ(c_enemy_y, 417);
    EXPECT_EQ(c_enemy_dir, N);
    int found = NONE;
    for (int s = 0; s < MAX_SIGNALS; ++s)
        if (cs[s].state != SIGNAL_FREE && cs[s].report == REPORT_TORPEDO_EVADED) found = s;
    ASSERT_NE(found, NONE);
    EXPECT_EQ(cs[found].from, dd);
    EXPECT_EQ(cs[found].to, flag);
    EXPECT_EQ(cs[found].direction, S);
    EXPECT_EQ(cs[found].distance, 3);
}

TEST_F(QuickDecision, AnUnspottedSpreadIsNoDanger) {
    torpedo[1].strength = 2;
    torpedo[1].track_x[0] = 428;
    torpedo[1].track_y[0] = 420;
    torpedo[1].direction = W;
    queue_dice({6});
    EXPECT_EQ(decide(), SHIP_COURSE);
    // Six squares off it is too far to be spotted, whatever the die.
    torpedo[1].track_x[0] = 430;
    queue_dice({9});
    EXPECT_EQ(decide(), SHIP_COURSE);
    // The 9 still queued shows that distance ruled the spread out before a die was rolled.
    EXPECT_EQ(dice_left(), 1);
}

// Being nearer is not enough to hold dd back: another destroyer 2 squares from the lifeboat
// against its 5 does so, but one 3 squares off does not.
TEST_F(QuickDecision, TheNearestDestroyerGoesToTheRescue) {
    lifeboat[0].nation = 10;
    lifeboat[0].x = 429;
    lifeboat[0].y = 420;
    const int other = ship(c.destroyer, 0, 427, 420);
    EXPECT_EQ(decide(), SHIP_COURSE);  // 5 squares off against 2
    EXPECT_FALSE(rescue_viable(us, dd));
    remove_ship(other);
    force_place(other, 426, 420, N);
    EXPECT_EQ(decide(), SHIP_RESCUE);  // against 3
    // An out-of-action destroyer, or a cruiser, does not count.
    remove_ship(other);
    force_place(other, 428, 420, N);
    // At one square from the lifeboat this ship would be the clear choice, so its status, and then
    // its class, must be what rules it out.
    warship[other].status = SINKING;
    EXPECT_TRUE(rescue_viable(us, dd));
    warship[other].status = AFLOAT;
    warship[other].ship_class = static_cast<u8>(c.light_cruiser);
    EXPECT_TRUE(rescue_viable(us, dd));
    // Only destroyers rescue.
    EXPECT_FALSE(rescue_viable(us, flag));
}

class CompassCourse : public Captain {
protected:
    int s = 0;
    void SetUp() override {
        Captain::SetUp();
        s = ship(c.cruiser, 0, 420, 420, W);
        // The -1 marks that no destination has been set; a planned course overwrites it.
        c_dest_x = c_dest_y = -1;
    }
};

// Sector 10 begins at square 400, so the block covers x 402 to 406 and y 418 to 422. The point 16
// squares west, (404, 420), lies in it, while (404, 436) to the north-west is clear.
TEST_F(CompassCourse, TakesTheFirstClearHeadingNearTheWantedOne) {
    // Land ahead to the west only.
    add_land_block(10, 10, 2, 18, 5, 5);
    compass_course(us, s, 420, 420, W, W, 1, 0);
    EXPECT_EQ(c_dest_x, 420 + 16 * adj_tab[NW][0]);
    EXPECT_EQ(c_dest_y, 420 + 16 * adj_tab[NW][1]);
}

// The taller block reaches y 439 and takes in (404, 436) as well, which leaves (404, 404).
TEST_F(CompassCourse, TriesTheOtherSideNext) {
    // Land to the west and north-west: south-west is the way out.
    add_land_block(10, 10, 2, 18, 5, 22);
    compass_course(us, s, 420, 420, W, W, 1, 0);
    EXPECT_EQ(c_dest_x, 420 + 16 * adj_tab[SW][0]);
    EXPECT_EQ(c_dest_y, 420 + 16 * adj_tab[SW][1]);
}

TEST_F(CompassCourse, PlansNothingWhenEveryHeadingIsBlocked) {
    add_land_block(10, 10, 0, 0, 40, 40);
    remove_ship(s);
    compass_course(us, s, 420, 420, W, W, 1, 0);
    EXPECT_EQ(c_dest_x, -1);
}

// A carrier turns with nothing waiting, a cruiser needs a waiting plane, and a destroyer stays put
// even with one. c_dest_x goes back to -1 before a check that expects no course, because an
// earlier call has set it.
TEST_F(CompassCourse, CarriersTurnIntoTheWind) {
    wind_direction = E;
    const int cv = ship(c.carrier, 0, 420, 424, W);
    launch_and_recover(us, cv, 420, 424, W);
    EXPECT_EQ(c_dest_x, 420 + 16 * adj_tab[E][0]);
    // A cruiser turns only with a plane waiting on its catapult.
    c_dest_x = -1;
    launch_and_recover(us, s, 420, 420, W);
    EXPECT_EQ(c_dest_x, -1);
    warship[s].take_off_count = 1;
    launch_and_recover(us, s, 420, 420, W);
    EXPECT_EQ(c_dest_x, 436);
    const int dd = ship(c.destroyer, 0, 424, 424, W);
    warship[dd].take_off_count = 1;
    c_dest_x = -1;
    launch_and_recover(us, dd, 424, 424, W);
    EXPECT_EQ(c_dest_x, -1);
}

}  // namespace
