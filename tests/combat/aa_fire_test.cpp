/*
 * Tests anti-aircraft fire from one ship: how far its guns reach, which sections become targets,
 * the chance of a kill, and the unloading and drawing of mounts. The fixture clears the shared
 * world tables and builds a small known world in them, and each test then adds sections and arms
 * guns as it needs. Rolls are scripted where the outcome depends on them and merely seeded where
 * it does not. Results are read back from the section records, the turret states and the drawing
 * queue.
 */
#include "combat/aa_fire.h"

#include <gtest/gtest.h>

#include <cstring>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/gunnery.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// These serve both as gun types in naval_gun and as the ship's battery numbers, since SetUp gives
// the cruiser's class the same number for each.
enum : u8 { MAIN = 0, SECONDARY = 1, LIGHT = 2 };

// An American cruiser heading north with two AA mounts that bear all
// round, and Japanese bombers (air class 0) and fighters (class 1).
class AntiAircraft : public ::testing::Test, public TwoFleets {
public:
    int ship = 0;

    // The tables are cleared before anything is filled in, so each test starts without sections or
    // guns. No ship target is set, which leaves the main guns free to fire at aircraft once a test
    // arms them and gives them a ceiling. Only the light battery is armed here, with two
    // single-barrelled mounts.
    void SetUp() override {
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        std::memset(section, 0, sizeof section);
        n_sections = 0;
        std::memset(air_class, 0, sizeof air_class);
        std::memset(armament, 0, sizeof armament);
        std::memset(naval_gun, 0, sizeof naval_gun);
        naval_gun[MAIN].range = 20000;
        naval_gun[SECONDARY] = {};
        naval_gun[SECONDARY].ceiling = 19050;  // reach 10
        naval_gun[SECONDARY].aa_rating = 2;
        naval_gun[LIGHT].ceiling = 17000;  // reach 8
        naval_gun[LIGHT].aa_rating = 3;
        class_[c.cruiser].main_gun = MAIN;
        class_[c.cruiser].secondary_gun = SECONDARY;
        class_[c.cruiser].aa_gun = LIGHT;
        air_class[0].nation = 1;
        air_class[0].role = 1;
        air_class[1].nation = 1;
        air_class[1].role = 0;
        air_class[2].nation = 0;
        visibility = 20;
        ship = add_ship_at(c.cruiser, 0, 420, 420, N, us);
        for (int k = 0; k < 3; ++k) warship[ship].current_target[k] = NONE;
        arm(LIGHT, 2, 1);
    }

    // State 3 is a mount ready to fire and 0 an empty one, so calling this again also reloads the
    // battery. Arc 1 lets the mount bear all round.
    void arm(int g, int mounts, int barrels, int state = 3) {
        armament[ship].n_turrets[g] = static_cast<u8>(mounts);
        for (int t = 0; t < mounts; ++t) {
            set_turret_arc(ship, g, t, 1);
            set_turret_barrels(ship, g, t, barrels);
            set_turret_state(ship, g, t, state);
        }
    }

    // Offsets are in map squares from the ship at (420, 420). Slots are handed out in order from
    // 0, so a test can predict the index of each section. The kill-chance test sets n_sections
    // back to 0 and reuses slot 0, which is why the slot goes through remove_section before its
    // record is cleared.
    int add_section(int aircraft, int dx, int dy, int height, int planes = 3) {
        const int s = n_sections++;
        remove_section(s);
        AirSection& a = section[s];
        a = {};
        a.aircraft = static_cast<u8>(aircraft);
        a.status = ST_AIRBORNE;
        a.planes = static_cast<u8>(planes);
        place_section(s, 420 + dx, 420 + dy, 0, height);  // in the air, on its row
        refresh_air_list();  // as the round's air movement lists what flies
        return s;
    }
};

}  // namespace

// The expected values fit (ceiling + 950) / 2000, rounded down: 20000 gives 10 and 17950 gives 8.
// For 65000 the sum is 65950, which gives 32; wrapped to 16 bits it would be 414 and give 0.
// Height counts in the range by the same 2000 steps, so 20000 overhead is 10 away, while 1999 adds
// nothing to a distance of 3.
TEST_F(AntiAircraft, ReachAndRangeIncludeTheHeight) {
    EXPECT_EQ(get_AA_arc(ship, SECONDARY), 10);
    EXPECT_EQ(get_AA_arc(ship, LIGHT), 8);
    EXPECT_EQ(get_AA_arc(ship, MAIN), 0) << "no ceiling, no AA fire";
    naval_gun[SECONDARY].ceiling = 65000;  // past 16 bits once 950 is added
    EXPECT_EQ(get_AA_arc(ship, SECONDARY), 32);
    const int high = add_section(0, 0, 0, 20000);
    EXPECT_EQ(ship_to_section_range(ship, high), 10);
    const int low = add_section(0, 3, 1, 1999);
    EXPECT_EQ(ship_to_section_range(ship, low), 3);
}

// The chances in the table fit the rating, plus 1 against a bomber, plus 1 for a triple mount,
// less the band, which is range * 4 / reach rounded down. Rating 4 with both bonuses at range 1 of
// 8 gives 4 + 1 + 1 - 0 = 6; rating 2 against a fighter at 9 of 10 gives 2 - 3 = -1.
TEST_F(AntiAircraft, KillChanceByRatingBandRoleAndBarrels) {
    const struct { const char* what; int rating, barrels, aircraft, range, reach, chance; } cases[] = {
        {"rating 0 against a bomber with a triple mount", 0, 3, 0, 0, 8, 2},
        {"the best a mount can do", 4, 3, 0, 1, 8, 6},
        {"band 1 starts at a quarter", 3, 1, 1, 2, 8, 2},
        {"band 2 at a half", 3, 1, 1, 4, 8, 1},
        {"band 3 at three quarters", 3, 1, 1, 6, 8, 0},
        {"a fighter far out is never hit", 2, 1, 1, 9, 10, -1},
    };
    for (const auto& k : cases) {
        // Rolling the chance itself and then one more pins the boundary from both sides: the first
        // must kill and the second must miss.
        for (int roll : {k.chance, k.chance + 1}) {
            if (roll < 1) roll = 1;  // no chance: even the best roll misses
            naval_gun[LIGHT].aa_rating = static_cast<u8>(k.rating);
            arm(LIGHT, 1, k.barrels);
            n_sections = 0;
            const int s = add_section(k.aircraft, 1, 0, 0);
            AA_tcnt = 0;  // the drawing queue has its own test
            queue_dice({roll});
            AA_fire(ship, LIGHT, 0, s, k.range, E, k.reach);
            const bool kill = roll <= k.chance;
            EXPECT_EQ(section[s].planes, kill ? 2 : 3) << k.what << ", roll " << roll;
            EXPECT_EQ(section[s].lost_to_aa, kill ? 1 : 0) << k.what << ", roll " << roll;
            EXPECT_EQ(get_turret_state(ship, LIGHT, 0), 0) << "the mount is empty, hit or miss";
        }
    }
}

// A target number past the section table (as a byte can hold) is a miss: no
// die is rolled (none is scripted) and nothing is written past the table.
TEST_F(AntiAircraft, AShotAtNoSectionMissesAndEmptiesTheMount) {
    arm(LIGHT, 1, 3);
    for (int s : {MAX_SECTIONS, MAX_SECTIONS + 1}) {
        // The previous shot left the mount at 0, so without reloading the second pass would prove
        // nothing.
        set_turret_state(ship, LIGHT, 0, 3);
        AA_tcnt = 0;
        AA_fire(ship, LIGHT, 0, s, 0, E, 8);
        EXPECT_EQ(get_turret_state(ship, LIGHT, 0), 0) << "target " << s;
    }
}

// The first four sections each fail a different condition and take slots 0 to 3. The 25 valid ones
// start at slot 4, so the list must hold 4 to 23 in table order and drop the last five.
TEST_F(AntiAircraft, OnlyTheFirstTwentyVisibleEnemiesInTheAirAreTargets) {
    add_section(2, 1, 0, 1000);                        // American
    section[add_section(0, 1, 0, 1000)].status = ST_DECK;    // on deck
    add_section(0, 1, 0, 1000, 0);                     // no planes left
    add_section(0, 100, 0, 1000);                      // out of sight
    for (int i = 0; i < 25; ++i) add_section(0, 2, 0, 1000);
    u8 list[MAX_AIR_TARGETS];
    ASSERT_EQ(near_enemy_aircraft(ship, list), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list[i], 4 + i);
}

// The farther section is added first, so picking the first in the table instead of the nearest
// would fail. Both mounts hit the near one, taking it from 3 planes to 1.
TEST_F(AntiAircraft, EachMountFiresOnceAtTheNearestSectionInReach) {
    const int far = add_section(0, 5, 0, 0);
    const int near = add_section(0, 2, 0, 0);
    add_section(0, 9, 0, 0);  // beyond the light guns' reach
    queue_dice({1, 1, 1});    // both mounts hit; the drawing's pan side
    conduct_AA_fire(ship);
    EXPECT_EQ(section[near].planes, 1);
    EXPECT_EQ(section[far].planes, 3);
    EXPECT_EQ(get_turret_state(ship, LIGHT, 0), 0);
    EXPECT_EQ(get_turret_state(ship, LIGHT, 1), 0);
}

// The first mount shoots down the only plane. The second still fires at the same section, but the
// count must not fall below 0 nor the loss be counted twice.
TEST_F(AntiAircraft, AnEmptiedSectionAbsorbsFireAndTheMountsStillUnload) {
    const int s = add_section(0, 2, 0, 0, 1);
    queue_dice({1, 1, 1});
    conduct_AA_fire(ship);
    EXPECT_EQ(section[s].planes, 0);
    EXPECT_EQ(section[s].lost_to_aa, 1);
    EXPECT_EQ(get_turret_state(ship, LIGHT, 1), 0);
}

TEST_F(AntiAircraft, MainGunsFireAtAircraftOnlyWithoutAShipTarget) {
    // Without a ceiling the main guns could not reach aircraft at all, and the first check would
    // pass for the wrong reason.
    naval_gun[MAIN].ceiling = 19050;
    arm(MAIN, 1, 2);
    add_section(0, 2, 0, 0);
    warship[ship].current_target[0] = 5;
    seed_dice(7);
    conduct_AA_fire(ship);
    EXPECT_EQ(get_turret_state(ship, MAIN, 0), 3) << "kept for the ship target";
    EXPECT_EQ(get_turret_state(ship, LIGHT, 0), 0);
    warship[ship].current_target[0] = NONE;
    // The light mounts are already empty from the first call, so only the main mount has anything
    // left to fire.
    conduct_AA_fire(ship);
    EXPECT_EQ(get_turret_state(ship, MAIN, 0), 0);
}

// Only mount 0 gets the narrow arc; mount 1 keeps its all-round arc and shows that the target was
// otherwise within reach.
TEST_F(AntiAircraft, MountsOutOfArcDoNotFire) {
    set_turret_arc(ship, LIGHT, 0, 3);  // port quarter only
    add_section(0, 2, 0, 0);            // to the east: starboard beam
    seed_dice(7);
    conduct_AA_fire(ship);
    EXPECT_EQ(get_turret_state(ship, LIGHT, 0), 3);
    EXPECT_EQ(get_turret_state(ship, LIGHT, 1), 0);
}

// The fifth mount finds the queue full, so the first four are drawn, using one die, and it is left
// alone in the queue. show_last_AA_fire draws that remainder with the second die and empties the
// queue.
TEST_F(AntiAircraft, TheDrawingQueueHoldsFourMounts) {
    queue_dice({1, 2});  // each drawing of the queue draws its pan side
    for (int t = 0; t < 5; ++t) show_AA_fire(ship, LIGHT, t);
    EXPECT_EQ(AA_tcnt, 1);
    EXPECT_EQ(AA_tlist[0], 4);
    show_last_AA_fire(ship, LIGHT);
    EXPECT_EQ(AA_tcnt, 0);
}
