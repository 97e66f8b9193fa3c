/*
 * Checks how fire, flooding, explosions and coded hits change a ship's state. Tests set the ship's
 * fields or gun mounts directly, queue the d6 rolls the damage code will draw, call a damage
 * routine and compare the fields it leaves behind. The order of the queue matters, because the
 * roll that decides between repairable and lasting damage comes before any follow-up roll, and a
 * dice_left() of 0 confirms that the queued rolls were used up. Ships, classes, armament, dice and
 * viewpoint are global, so the fixture rebuilds the world before each test.
 */
#include "combat/damage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/rescue.h"
#include "core/game_clock.h"
#include "core/scenario.h"
#include "platform/clock.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Each test starts with one battleship that has no guns. A test fits just the mounts it needs, and
// a hit on a gun class it did not fit finds nothing to damage.
class Damage : public ::testing::Test {
protected:
    Classes c{};
    int ship = 0;

    void SetUp() override {
        reset_world();
        std::memset(armament, 0, sizeof armament);
        viewpoint = -1;  // nobody reads reports
        c = add_standard_classes();
        ship = add_ship(c.battleship, 0);
    }

    // Sets only the number of mounts. Their states stay as they were, which after SetUp means
    // zeroed, so call this before set_turret_state and clear the armament first when a ship is
    // reused.
    void give_mounts(int s, int gun_class, int n) { armament[s].n_turrets[gun_class] = static_cast<u8>(n); }
    int mount(int gun_class, int t) { return get_turret_state(ship, gun_class, t); }
};

// Fire goes from 7 to 20 and passes both 8 and 16 in one call. The deck damage is the sum of the
// two sets, 2 + 4, while the engines end at level 2. Only the set at 16 draws a die, so one queued
// roll is enough.
TEST_F(Damage, FireCrossingEightAndSixteenInOneStepAppliesBothSetsInOrder) {
    give_mounts(ship, 0, 4);
    warship[ship].uncontrolled_fire = 7;
    queue_dice({1});  // the d6 past 16: a main turret
    fire_damage(ship, 13);
    EXPECT_EQ(warship[ship].uncontrolled_fire, 20);
    EXPECT_EQ(warship[ship].engine_level, 2);
    EXPECT_EQ(warship[ship].engine_lost, 0);       // fire damage to engines is repairable
    EXPECT_EQ(warship[ship].deck_damage, 2 + 4);
    EXPECT_EQ(mount(0, 1), MOUNT_DAMAGED);          // starboard order starts at B
    EXPECT_EQ(dice_left(), 0);
}

// Growing from 10 to 12 starts above 8 and ends below 16, so no threshold lies in between. Effects
// belong to the crossing and not to the level; otherwise a fire would repeat its damage each time
// it grew a little.
TEST_F(Damage, FireAlreadyPastAThresholdDoesNotStrikeAgain) {
    give_mounts(ship, 0, 4);
    warship[ship].uncontrolled_fire = 10;
    fire_damage(ship, 2);
    EXPECT_EQ(warship[ship].engine_level, 0);
    EXPECT_EQ(warship[ship].deck_damage, 0);
    EXPECT_EQ(dice_rolled(), 0);
}

// 30 + 10 would be 40, but the growth stops at 33 and the explosion it sets off then adds 16,
// giving 49. The cap therefore binds the growth of the fire and not the explosion. At 49 points
// the ship is far beyond the limit for being operational.
TEST_F(Damage, FireIsCappedAtThirtyThreeAndThenTheMagazineExplodes) {
    give_mounts(ship, 0, 3);
    give_mounts(ship, 2, 2);
    warship[ship].tubes = 4;
    warship[ship].uncontrolled_fire = 30;
    fire_damage(ship, 10);
    EXPECT_EQ(warship[ship].uncontrolled_fire, 33 + 16);
    EXPECT_EQ(warship[ship].engine_level, 4);
    EXPECT_EQ(warship[ship].tubes, 0);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(mount(0, t), MOUNT_DESTROYED);
    for (int t = 0; t < 2; ++t) EXPECT_EQ(mount(2, t), MOUNT_DESTROYED);
    EXPECT_FALSE(ship_operational(ship));
}

// 250 + 16 is 266, which would wrap to 10 in an unsigned byte and make a blazing unit look almost
// free of fire. The sum must stop at 255 instead.
TEST_F(Damage, MagazineExplosionOfAShoreUnitStaysInItsByte) {
    warship[ship].uncontrolled_fire = 250;
    magazine_explosion(ship);
    EXPECT_EQ(warship[ship].uncontrolled_fire, 255);
}

// The third argument of destroy_turret chooses between damaged (1) and destroyed (0), and the
// fourth is the gun class. The second hit passes over the mount just damaged, because whole mounts
// are used up before damaged ones. With five turrets a hit from aft takes 4 and then 3.
TEST_F(Damage, TurretsAreDamagedInTheOrderOfTheHitSide) {
    struct Case {
        int side, first, second;
    } cases[] = {{SIDE_PORT, 0, 2}, {SIDE_STARBOARD, 1, 3}, {SIDE_FORWARD, 0, 1}, {SIDE_AFT, 4, 3}};
    for (const Case& k : cases) {
        // Without this the mounts hit in the previous case would be skipped, and the expected
        // first and second turrets would shift.
        std::memset(&armament[ship], 0, sizeof armament[ship]);
        give_mounts(ship, 0, 5);
        EXPECT_EQ(destroy_turret(ship, k.side, 1, 0), k.first) << "side " << k.side;
        EXPECT_EQ(destroy_turret(ship, k.side, 0, 0), k.second) << "side " << k.side;
        EXPECT_EQ(mount(0, k.first), MOUNT_DAMAGED);
        EXPECT_EQ(mount(0, k.second), MOUNT_DESTROYED);
    }
}

// The first hit picks the loaded mount 0, since loaded still counts as whole. After that both
// mounts are damaged, so even a repairable hit destroys: first mount 0, then mount 1. With nothing
// left the result is NONE, the same as for a gun class without mounts.
TEST_F(Damage, ALoadedMountCanBeHitAndADamagedOneIsDestroyedWhenNoneIsLeftWhole) {
    give_mounts(ship, 1, 2);
    set_turret_state(ship, 1, 0, MOUNT_LOADED);
    set_turret_state(ship, 1, 1, MOUNT_DAMAGED);
    EXPECT_EQ(destroy_turret(ship, SIDE_PORT, 1, 1), 0);
    EXPECT_EQ(mount(1, 0), MOUNT_DAMAGED);
    EXPECT_EQ(destroy_turret(ship, SIDE_PORT, 1, 1), 0);
    EXPECT_EQ(mount(1, 0), MOUNT_DESTROYED);
    EXPECT_EQ(destroy_turret(ship, SIDE_PORT, 1, 1), 1);
    EXPECT_EQ(destroy_turret(ship, SIDE_PORT, 1, 1), NONE);
    EXPECT_EQ(destroy_turret(ship, SIDE_PORT, 1, 2), NONE);  // no AA mounts at all
}

// The ship has no main turrets, so the call returns NONE, yet the second die is still drawn. The 5
// costs an AA mount, and it is mount 1 because the hit comes from starboard.
TEST_F(Damage, TurretCodesReturnTheMountAndRollForTheAAMountEvenWhenNoTurretWasHit) {
    give_mounts(ship, 2, 3);
    queue_dice({2, 5});  // repairable, then the extra AA mount
    EXPECT_EQ(enflict_damage(ship, DAMAGE_MAIN_TURRET, HIT_SHELL, SIDE_STARBOARD, 0, PART_HULL, BY_SHIP, 9), NONE);
    EXPECT_EQ(mount(2, 1), MOUNT_DAMAGED);
    EXPECT_EQ(dice_left(), 0);

    // The 6 makes the damage lasting and the 3 spares the other mounts, so mount 2 must stay
    // untouched. The last two arguments are kept on the ship as the kind and number of its
    // attacker.
    queue_dice({6, 3});  // not repairable, no extra mount
    EXPECT_EQ(enflict_damage(ship, DAMAGE_AA_MOUNT, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SECTION, 4), 0);
    EXPECT_EQ(mount(2, 0), MOUNT_DESTROYED);
    EXPECT_EQ(mount(2, 2), MOUNT_EMPTY);
    EXPECT_EQ(warship[ship].attacker_kind, BY_SECTION);
    EXPECT_EQ(warship[ship].attacker, 4);
    EXPECT_EQ(hit_from, HIT_SHELL);
}

// Collisions flood by a share of the 35000 tons displacement: 4375 tons for an eighth, 26250 for
// three quarters. Torpedoes multiply the warhead, by one for FLOOD_2, two for ENGINES_FLOOD and
// four for FLOOD_5. The shell and depth charge cases expect fixed tonnages.
TEST_F(Damage, FloodingAmountsBySource) {
    struct Case {
        int code, source, warhead;
        i32 tons;
    } cases[] = {
        {DAMAGE_FLOOD_1, HIT_COLLISION, 0, 35000 / 8},  {DAMAGE_FLOOD_5, HIT_COLLISION, 0, 35000 * 3 / 4},
        {DAMAGE_FLOOD_1, HIT_SHELL, 0, 50},             {DAMAGE_FLOOD_4, HIT_SHELL, 0, 150},
        {DAMAGE_FLOOD_2, HIT_TORPEDO, 400, 400},        {DAMAGE_FLOOD_5, HIT_TORPEDO, 400, 1600},
        {DAMAGE_FLOOD_3, HIT_DEPTH_CHARGE, 0, 100},     {DAMAGE_ENGINES_FLOOD, HIT_TORPEDO, 300, 600},
    };
    for (const Case& k : cases) {
        // Flooding adds up on the ship, so it is zeroed to make each total the inflow of one hit.
        // Engine damage may carry over between cases, but the tonnage does not depend on it.
        warship[ship].uncontrolled_flood = 0;
        warship[ship].status = AFLOAT;
        seed_dice(7);
        enflict_damage(ship, k.code, k.source, SIDE_PORT, k.warhead, PART_HULL, BY_SHIP, 0);
        EXPECT_EQ(warship[ship].uncontrolled_flood, k.tons) << "code " << k.code;
    }
}

// Controlled and uncontrolled water count together: 20 percent plus two fifths of the displacement
// gives 60, and another two fifths gives 100.
TEST_F(Damage, FloodThresholdsMakeOneShortCircuitRollAndOnlyThenSinking) {
    give_mounts(ship, 0, 4);
    const i32 tons = class_[c.battleship].displacement;
    warship[ship].controlled_flood = tons / 5;  // 20 %
    queue_dice({1});                            // one roll: a main turret shorts
    flood_damage(ship, HIT_SHELL, 0, 0, tons * 2 / 5, 0, 0);
    EXPECT_EQ(get_pflood(ship), 60);
    EXPECT_EQ(mount(0, 1), MOUNT_DAMAGED);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[ship].status, AFLOAT);

    // Crossing 75 and reaching 100 in one go does not yet sink her...
    queue_dice({6});
    flood_damage(ship, HIT_SHELL, 0, 0, tons * 2 / 5, 0, 0);
    EXPECT_EQ(get_pflood(ship), 100);
    EXPECT_EQ(warship[ship].status, AFLOAT);
    // ...the next flooding does.
    flood_damage(ship, HIT_SHELL, 0, 0, 50, 0, 0);
    EXPECT_EQ(warship[ship].status, SINKING);
}

// A displacement of zero must yield 0 percent and not a division by zero. Large values need wide
// arithmetic: 30000000 × 100 is already 3000000000, beyond a signed 32-bit integer. get_pflood
// narrows its answer, so the 10-ton boat's 20000000 percent is held at 32767.
TEST_F(Damage, ShoreUnitsWithoutDisplacementNeverFlood) {
    const int base = add_ship(c.airbase, 0);
    warship[base].uncontrolled_flood = 5000;
    EXPECT_EQ(get_pflood(base), 0);
    EXPECT_EQ(long_percentage(10, 0), 0);
    // Past what 32 bits hold once multiplied by 100.
    EXPECT_EQ(long_percentage(30000000, 1000), 3000000);
    EXPECT_EQ(long_percentage(MAX_FLOOD * 2, 1), 200000000);
    const int boat = add_ship(add_class(Destroyer, 10), 0);
    warship[boat].uncontrolled_flood = 2000000;  // 20 million percent
    EXPECT_EQ(get_pflood(boat), 32767);
    EXPECT_EQ(short_percentage(10, 0), 0);
}

// The lost count goes up once for each hit that raises the level, not by the number of levels
// gained. The jump from 0 to 2 adds one, the jump from 2 to 4 adds one more, and repeating level 4
// adds nothing.
TEST_F(Damage, EngineHitsOnlyRaiseTheLevelAndCountWhatIsLost) {
    Warship& w = warship[ship];
    engine_damage(ship, 2, 0);
    EXPECT_EQ(w.engine_level, 2);
    EXPECT_EQ(w.engine_lost, 1);
    engine_damage(ship, 1, 0);  // lower than now: nothing at all
    EXPECT_EQ(w.engine_level, 2);
    EXPECT_EQ(w.engine_lost, 1);
    engine_damage(ship, 4, 0);
    engine_damage(ship, 4, 0);
    EXPECT_EQ(w.engine_level, 4);
    EXPECT_EQ(w.engine_lost, 2);
    // The level is put back to 0 so that the next hit does raise it; only then does the test reach
    // the upper limit of the lost count.
    w.engine_level = 0;
    w.engine_lost = 3;
    engine_damage(ship, 4, 0);
    EXPECT_EQ(w.engine_lost, 3);  // never past 3
}

// A repairable roll (2) leaves the rudder in state 1 and a lasting one (5) in state 2. From state
// 2 the rudder can get no worse, and the third hit takes one engine level instead, lasting because
// its roll is also a 5.
TEST_F(Damage, ADestroyedRudderPassesTheHitToTheEngines) {
    Warship& w = warship[ship];
    queue_dice({2});
    enflict_damage(ship, DAMAGE_RUDDER, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(w.rudder_state, 1);
    queue_dice({5});
    enflict_damage(ship, DAMAGE_RUDDER, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(w.rudder_state, 2);
    queue_dice({5});
    enflict_damage(ship, DAMAGE_RUDDER, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(w.rudder_state, 2);
    EXPECT_EQ(w.engine_level, 1);
    EXPECT_EQ(w.engine_lost, 1);
}

// The same code acts by ship type. TUBES_OR_FIRE costs the destroyer and the light cruiser tubes
// but sets the battleship alight, while SMALL_TUBES_OR_FIRE spares the cruiser's tubes as well and
// burns her instead. Injured damage control officers bring a fire point along with their flag.
TEST_F(Damage, CodesForTubesSystemsAndFireByShipType) {
    const int dd = add_ship(c.destroyer, 0);
    const int cl = add_ship(c.light_cruiser, 0);
    struct Case {
        int s, code;
        u8 tubes_after, fire_after, flags_after;
    } cases[] = {
        {dd, DAMAGE_TUBES, 2, 0, 0},
        {dd, DAMAGE_TUBES_OR_FIRE, 2, 0, 0},
        {cl, DAMAGE_TUBES_OR_FIRE, 2, 0, 0},
        {ship, DAMAGE_TUBES_OR_FIRE, 4, 1, 0},
        {dd, DAMAGE_SMALL_TUBES_OR_FIRE, 2, 0, 0},
        {cl, DAMAGE_SMALL_TUBES_OR_FIRE, 4, 1, 0},
        {ship, DAMAGE_BRIDGE, 4, 0, BRIDGE_DAMAGED},
        {ship, DAMAGE_DC_OFFICERS, 4, 1, DC_OFFICERS_INJURED},
        {ship, DAMAGE_RADAR, 4, 0, RADAR_DAMAGED},
        {ship, DAMAGE_FIRE_3, 4, 3, 0},
        {ship, DAMAGE_FIRE_4, 4, 4, 0},
        {ship, 8, 4, 0, 0},   // a code that does nothing
        {ship, 99, 4, 0, 0},  // and one unknown
    };
    for (const Case& k : cases) {
        Warship& w = warship[k.s];
        w.tubes = 4;
        w.uncontrolled_fire = 0;
        w.system_damage = 0;
        seed_dice(3);
        enflict_damage(k.s, k.code, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
        EXPECT_EQ(w.tubes, k.tubes_after) << "code " << k.code;
        EXPECT_EQ(w.uncontrolled_fire, k.fire_after) << "code " << k.code;
        EXPECT_EQ(w.system_damage, k.flags_after) << "code " << k.code;
    }
    // A ship with a single tube ends at 0; the count must not run below zero, where an unsigned
    // field would wrap to a huge number.
    warship[dd].tubes = 1;
    destroy_tt(dd);
    EXPECT_EQ(warship[dd].tubes, 0);
}

// The transport gains the 16 points of a magazine explosion, the battleship only 4. Her turret is
// hit from aft, and as she has just turrets 0 and 1, the aft order reaches 1 first.
TEST_F(Damage, TransportsBlowUpOnCode28OthersBurnAndLoseATurret) {
    const int ap = add_ship(c.transport, 0);
    queue_dice({1});
    enflict_damage(ap, DAMAGE_CARGO, HIT_SHELL, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(warship[ap].uncontrolled_fire, 16);

    give_mounts(ship, 0, 2);
    queue_dice({1});
    enflict_damage(ship, DAMAGE_CARGO, HIT_SHELL, SIDE_AFT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(warship[ship].uncontrolled_fire, 4);
    EXPECT_EQ(mount(0, 1), MOUNT_DAMAGED);
}

// Code 8 has no effect of its own, so whatever changes here comes from the part that was hit. The
// hit adds 1 to the deck and the six ranged entries add 6. The fire of 6 stays below 8, so no fire
// threshold adds deck damage to the sum.
TEST_F(Damage, CarrierHitAboveTheHullDamagesTheDeckWithThePlanesRanged) {
    const int cv = add_ship(c.carrier, 0);
    warship[cv].take_off_count = 6;
    queue_dice({1, 4});  // repairable; the ranged planes catch fire
    enflict_damage(cv, 8, HIT_SHELL, SIDE_PORT, 0, PART_DECK, BY_SHIP, 0);
    EXPECT_EQ(warship[cv].deck_damage, 1 + 6);
    EXPECT_EQ(warship[cv].uncontrolled_fire, 6);

    // Torpedoes and depth charges hit the hull and leave the deck alone.
    queue_dice({1});
    enflict_damage(cv, 8, HIT_TORPEDO, SIDE_PORT, 0, PART_HULL, BY_SHIP, 0);
    EXPECT_EQ(warship[cv].deck_damage, 7);

    // Deck damage already stands at its ceiling of 33, so five more points change nothing.
    warship[cv].deck_damage = 33;
    flight_deck_damage(cv, 5);
    EXPECT_EQ(warship[cv].deck_damage, 33);
}

// A whole elevator is chosen before a damaged one, which is why the second hit goes to lift 1. The
// third finds none whole and destroys lift 0 although it is a repairable hit. With lifts set to 2,
// entry 2 must never be touched.
TEST_F(Damage, ElevatorsAreDamagedFirstThenDestroyed) {
    const int cv = add_ship(c.carrier, 0);
    class_[c.carrier].lifts = 2;
    destroy_elevator(cv, 1);
    destroy_elevator(cv, 0);
    EXPECT_EQ(warship[cv].lift_damage[0], 1);
    EXPECT_EQ(warship[cv].lift_damage[1], 2);
    destroy_elevator(cv, 1);
    EXPECT_EQ(warship[cv].lift_damage[0], 2);
    destroy_elevator(cv, 1);  // nothing left to hit
    EXPECT_EQ(warship[cv].lift_damage[2], 0);
}

// The two numbers form a fraction, here 100 of 300, rounded down in each category: 1000 loses 333
// and 7 loses 2. In the last category 60000 × 100 is 6000000, too big for 16 bits. The fraction 1
// of 1 kills everyone left.
TEST_F(Damage, KillingCrewTakesAShareOfEveryCategory) {
    Warship& w = warship[ship];
    std::memset(total_casualties, 0, sizeof total_casualties);
    w.crew[0] = 1000;
    w.crew[1] = 7;
    w.crew[3] = 60000;  // the product needs 32 bits
    kill_crew(ship, 100, 300);
    EXPECT_EQ(w.crew[0], 1000 - 333);
    EXPECT_EQ(w.crew[1], 7 - 2);
    EXPECT_EQ(w.crew[3], 40000);
    kill_crew(ship, 1, 1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.crew[k], 0);
    // The casualties of both calls add up, 333 + 667 = 1000 and 2 + 5 = 7, and are booked to the
    // ship's own side only.
    EXPECT_EQ(total_casualties[0][0], 1000);
    EXPECT_EQ(total_casualties[0][1], 7);
    EXPECT_EQ(total_casualties[1][0], 0);
}

// Controlled and uncontrolled fire are added, so 10 + 14 = 24 still passes and 10 + 15 = 25 does
// not. NONE is a permitted argument and counts as not operational.
TEST_F(Damage, OperationalNeedsAfloatOrAgroundCrewAndLessThan25FirePoints) {
    Warship& w = warship[ship];
    EXPECT_TRUE(ship_operational(ship));
    w.controlled_fire = 10;
    w.uncontrolled_fire = 14;
    EXPECT_TRUE(ship_operational(ship));
    w.uncontrolled_fire = 15;
    EXPECT_FALSE(ship_operational(ship));
    w.uncontrolled_fire = 0;
    w.status = AGROUND;
    EXPECT_TRUE(ship_operational(ship));
    w.status = SINKING;
    EXPECT_FALSE(ship_operational(ship));
    w.status = AFLOAT;
    w.crew[0] = 0;
    EXPECT_FALSE(ship_operational(ship));
    EXPECT_FALSE(ship_operational(NONE));
}

}  // namespace

namespace {

// The codes that follow a piercing shell (fire, a turret, the tubes, the
// wireless) shown to the flagship that suffers them: a torpedo's at once, by
// the officer concerned; a shell's not at all, since the gunnery and the hit
// reports tell of shells.
TEST_F(Damage, ShellDamageIsNotReportedAtOnceATorpedosIs) {
    struct Case {
        int code;
        int d6s;           // the repairable roll, and for a turret the AA mount's
        const char* told;  // by a torpedo
    } cases[] = {
        {DAMAGE_FIRE_3, 1, "Executive Officer Ship0. There is an awkward fire burning within the ship."},
        {DAMAGE_MAIN_TURRET, 2, "Gunnery Control Officer Ship0. Main turret A is damaged but repairable."},
        {DAMAGE_TUBES, 1, "Torpedo Officer Ship0. 2 torpedo tubes have been damaged."},
        {DAMAGE_WIRELESS, 1, "Communications Officer Ship0. The wireless mast is disabled,"},
    };
    platform::use_virtual_clock(true);  // the panels' pauses cost nothing
    for (const Case& k : cases) {
        for (int source : {HIT_SHELL, HIT_TORPEDO}) {
            // The world is rebuilt for each run so that damage from the shell does not carry over
            // to the torpedo. It has to come before the viewpoint is set, because SetUp puts that
            // back to -1 and the reports would stay silent.
            SetUp();
            clock_hours = 6;  // not the battle's last hour: panels only pause
            end_of_battle = 12;
            class_[c.battleship].tubes = 4;
            warship[ship].tubes = 4;
            give_mounts(ship, 0, 2);
            viewpoint = static_cast<i16>(ship);  // the flagship watched in a computer battle
            // Rolling only ones makes the damage repairable, which the expected wording relies on.
            for (int i = 0; i < k.d6s; ++i) queue_dice({1});
            const std::string out = joined(shown(
                [&] { enflict_damage(ship, k.code, source, SIDE_FORWARD, 0, PART_HULL, BY_SHIP, 7); }));
            EXPECT_EQ(dice_left(), 0) << k.code;
            if (source == HIT_SHELL) {
                EXPECT_EQ(out, "") << "code " << k.code << " by a shell";
            } else {
                EXPECT_NE(out.find(k.told), std::string::npos) << "code " << k.code << ": " << out;
            }
        }
    }
    // The clock mode and the viewpoint are global and outlast this test, so both are put back for
    // whatever runs next in the same process.
    platform::use_virtual_clock(false);
    viewpoint = -1;
}

}  // namespace
