/*
 * Checks what one section's bombs, aerial torpedoes or guns do to the ship or shore base beneath
 * it. SetUp builds a fresh world with a single section over a cruiser, and a test reloads or moves
 * that section with section_over before it asks for a hit chance, drops or strafes. Dice are
 * queued beforehand in the order the combat code rolls them, so a change in the number or order of
 * rolls breaks the scripts. Results are read back from the global warship and section tables.
 */
#include "combat/bombs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "core/squares.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A Japanese section over an American ship of middling length and speed,
// so that the target adds nothing to the chance.
class Bombing : public ::testing::Test, public TwoFleets {
public:
    int ship = 0, base = 0;
    static constexpr int S = 0;

    void SetUp() override {
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        for (int k = 0; k < n_classes; ++k) class_[k].length = 450;
        std::memset(section, 0, sizeof section);
        std::memset(air_class, 0, sizeof air_class);
        air_class[0].nation = 1;
        air_class[0].role = 1;
        n_sections = 1;
        ship = add_ship_at(c.cruiser, 0, 420, 420, N, us);
        warship[ship].last_points = 15;
        base = add_ship(c.airbase, 0);
        // The default attack is load 1 from one plane at 400, a chance of 25. Tests that call
        // drop_bombs without section_over of their own depend on it.
        section_over(ship, 1, 1, 400);
    }

    // Copies the target's position, so the target must already stand on the map. That is why the
    // shore unit test places the base before it sends the section over.
    void section_over(int target, int load, int planes, int height) {
        AirSection& a = section[S];
        a.status = ST_AIRBORNE;
        a.planes = static_cast<u8>(planes);
        a.load = static_cast<u8>(load);
        a.height = static_cast<i16>(height);
        a.x = warship[target].x;
        a.y = warship[target].y;
        a.heading = E;
    }

    int chance(int target) {
        // These four are filled in by the call and ignored here, so they need no starting values.
        int n, penetration, weight, rank;
        return bomb_hit_chances(S, target, n, penetration, weight, rank);
    }
};

}  // namespace

// Height outweighs numbers: one plane with load 1 has 25 at 500, while five planes with the same
// load have 8 at 3000.
TEST_F(Bombing, HitChanceByHeightAndLoad) {
    const struct { const char* what; int load, planes, height, expected; } cases[] = {
        {"a full section low with 28 bombs is held at 100", 8, 7, 400, 100},
        {"one dive bomber at 500 feet", 1, 1, 500, 25},
        {"torpedo planes low", 13, 3, 200, 29},
        {"glide bombing at 800 feet", 5, 2, 800, 22},
        {"medium height", 1, 5, 3000, 8},
        {"high level above 5000 feet", 1, 3, 6000, 2},
        {"no load at all", 0, 3, 400, 20},
    };
    for (const auto& k : cases) {
        section_over(ship, k.load, k.planes, k.height);
        EXPECT_EQ(chance(ship), k.expected) << k.what;
    }
}

TEST_F(Bombing, TheTargetTermsUseTheHeightsColumn) {
    warship[ship].last_points = 0;  // a stopped ship: b_20 of the column
    section_over(ship, 1, 1, 400);
    // Stopping adds 8 to the 25 of this attack at 400, but just 2 to its 1 at 6000.
    EXPECT_EQ(chance(ship), 25 + 8);
    section_over(ship, 1, 1, 6000);
    EXPECT_EQ(chance(ship), 1 + 2);
    // A short destroyer high up: never below 1.
    warship[ship].ship_class = static_cast<u8>(c.destroyer);
    // The section is still at 6000 from the call above, where its chance starts at 1, so a
    // deduction for the short hull would reach zero without the floor.
    class_[c.destroyer].length = 300;
    warship[ship].last_points = 15;
    EXPECT_EQ(chance(ship), 1);
}

TEST_F(Bombing, ArmourPiercingLoadsDoNothingToShoreUnits) {
    place_ship(base, 500, 500, N);
    for (int load : {1, 13}) {
        section_over(base, load, 3, 400);
        // A 1 is the best d100 there is, so the unharmed base is owed to the kind of load and not
        // to a miss.
        queue_dice({1});
        const int before = dice_rolled();
        drop_bombs(S, base);
        EXPECT_EQ(dice_rolled() - before, 1) << "the d100 is rolled all the same";
        EXPECT_EQ(warship[base].under_fire, 0);
        EXPECT_EQ(warship[base].hits_received, 0);
        EXPECT_EQ(section[S].load, 0) << "the load is gone";
    }
    section_over(base, 3, 1, 400);  // HX bombs
    // The worst roll still leaves the mark, because this load, unlike 1 and 13, counts against a
    // shore unit.
    queue_dice({100});
    drop_bombs(S, base);
    EXPECT_EQ(warship[base].under_fire & 0x20, 0x20);
}

TEST_F(Bombing, AnUnarmouredHitCountsAndMarksTheShip) {
    // A hit; superstructure; code 2 (the wireless), unarmoured, not repairable;
    // the load's two extra effects (codes 33 and 34), the second without an AA mount.
    queue_dice({1, 5, 2, 4, 4, 4, 1});
    drop_bombs(S, ship);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[ship].hit_kinds, 1);
    EXPECT_EQ(warship[ship].hits_received, 1);
    EXPECT_EQ(warship[ship].under_fire & 0x20, 0x20);
    EXPECT_NE(warship[ship].system_damage & WIRELESS_DAMAGED, 0);
    EXPECT_EQ(section[S].load, 0);
}

TEST_F(Bombing, ArmourThatHoldsLeavesNoHitButTheShipIsUnderFire) {
    class_[c.cruiser].armour[1] = 4;  // 500-pound AP pierces 3
    // A plate of 4 against a penetration of 3 ends the matter at the code, so no dice are queued
    // for repairability or the load's extra effects.
    queue_dice({1, 5, 6});  // superstructure; code 7 on slot 1
    drop_bombs(S, ship);
    EXPECT_EQ(warship[ship].hits_received, 0);
    EXPECT_EQ(warship[ship].hit_kinds, 0);
    EXPECT_EQ(warship[ship].under_fire & 0x20, 0x20);
}

TEST_F(Bombing, PiercingByPenetration) {
    class_[c.cruiser].armour[0] = 0;
    class_[c.cruiser].armour[6] = 6;
    EXPECT_EQ(armour_pierced_by_bomb(ship, 0, 0), 1) << "no plating, even for HX";
    // Equal is enough to pierce: 6 goes through 6, and 3 does not.
    EXPECT_EQ(armour_pierced_by_bomb(ship, 6, 6), 1);
    EXPECT_EQ(armour_pierced_by_bomb(ship, 6, 3), 0);
}

TEST_F(Bombing, AerialTorpedoHitsCountOnceForTheDrop) {
    section_over(ship, 13, 3, 200);
    queue_dice({1, 10, 10, 10});  // all three possible hits, each a dud
    drop_bombs(S, ship);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[ship].hit_kinds, 4);
    // The count rises by one for the drop, not by one for each of the three torpedoes that struck.
    EXPECT_EQ(warship[ship].hits_received, 1);
    EXPECT_EQ(warship[ship].under_fire & 0x20, 0x20);
}

TEST_F(Bombing, AMissStillPutsTheShipUnderFire) {
    queue_dice({100});
    drop_bombs(S, ship);
    EXPECT_EQ(warship[ship].hits_received, 0);
    EXPECT_EQ(warship[ship].under_fire & 0x20, 0x20);
}

TEST_F(Bombing, StrafingHurtsOnlyWhatIsUnarmoured) {
    section_over(ship, 0, 3, 400);
    queue_dice({6});  // 6 + 3 planes falls short of 10
    int before = dice_rolled();
    strafe_ship(S, ship);
    EXPECT_EQ(dice_rolled() - before, 1);
    // 7 + 3 planes is exactly 10, enough to go on to a damage code.
    queue_dice({7, 1});  // code 1 sits behind armour slot 4: nothing
    strafe_ship(S, ship);
    EXPECT_EQ(warship[ship].system_damage, 0);
    queue_dice({7, 2, 4});  // code 2: the wireless (not repairable)
    strafe_ship(S, ship);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_NE(warship[ship].system_damage & WIRELESS_DAMAGED, 0);
    EXPECT_EQ(warship[ship].hits_received, 0) << "strafing is never counted";
    // Strafing leaves the mark clear, whereas even a missed bomb sets it.
    EXPECT_EQ(warship[ship].under_fire, 0);
}
