// Deck operations: the deck's state, the work limits of a round, and the
// take-off and landing queues.
#include "combat/deck_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/air_sections.h"
#include "core/weather.h"
#include "support/world.h"

using namespace tarvik;

namespace {

class DeckOps : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        test::add_air_class("Wildcat", VF);
        force = test::add_task_force(0, 'H', 0, 0, 1, 1);
        const int cv = test::add_class(Fleet_Carrier, 20000);
        class_[cv].lifts = 3;
        class_[cv].aircraft = 18;
        carrier = test::add_ship(cv, 0, force, CTF);
        const int ca = test::add_class(Heavy_Cruiser, 10000);
        class_[ca].lifts = 2;
        cruiser = test::add_ship(ca, 0, force, Scn);
        base = test::add_ship(test::add_class(Airbase, 10000), 0);
    }
    void TearDown() override { test::reset_world(); }

    int new_section(int ship) {
        const int s = n_sections;
        init_sections(ship, 1, "Wildcat");
        return s;
    }
    static std::vector<int> landing_q(int ship) {
        const Warship& w = warship[ship];
        return std::vector<int>(w.landing_queue, w.landing_queue + w.landing_count);
    }

    int force, carrier, cruiser, base;
};

TEST_F(DeckOps, ElevatorMovesScaleWithWorkingLiftsAndTheAirBaseHasNoLimit) {
    warship[carrier].lift_damage[1] = 1;
    warship[carrier].lift_ops = 5;
    EXPECT_EQ(time_to_elevate(carrier), 1);
    warship[carrier].lift_ops = 6;
    EXPECT_EQ(time_to_elevate(carrier), 0);
    warship[base].lift_ops = 200;
    EXPECT_EQ(time_to_elevate(base), 1);
    warship[base].deck_ops = 5;
    EXPECT_EQ(time_to_arm(base), 1);
    warship[base].deck_ops = 6;
    EXPECT_EQ(time_to_arm(base), 0);
}

TEST_F(DeckOps, FlightDeckNeedsAnUndamagedDeckOrAWorkingCatapult) {
    EXPECT_EQ(flight_deck_operational(carrier), 1);
    warship[carrier].deck_damage = 5;
    EXPECT_EQ(flight_deck_operational(carrier), 0);
    EXPECT_EQ(flight_deck_operational(cruiser), 1);
    warship[cruiser].lift_damage[0] = 1;
    EXPECT_EQ(flight_deck_operational(cruiser), 1);
    warship[cruiser].lift_damage[1] = 1;
    EXPECT_EQ(flight_deck_operational(cruiser), 0);
    warship[base].status = SUNK;
    EXPECT_EQ(flight_deck_operational(base), 0);
    EXPECT_EQ(flight_deck_operational(NONE), 0);
}

TEST_F(DeckOps, PlanesOnDeckCountOnlyThoseNotInTheAirAndCapacityIsTenNinths) {
    const int a = new_section(carrier);
    const int b = new_section(carrier);
    const int c = new_section(carrier);
    section[a].planes = 4;
    section[b].planes = 5;
    section[c].planes = 6;
    EXPECT_EQ(n_planes_on_deck(carrier), 15);
    section[a].status = 10;
    section[b].status = 0;
    EXPECT_EQ(n_planes_on_deck(carrier), 6);
    // 18 × 10 / 9 = 20 planes aboard fill the ship.
    section[c].planes = 19;
    EXPECT_EQ(space_on_carrier(carrier), 1);
    section[c].planes = 20;
    EXPECT_EQ(space_on_carrier(carrier), 0);
}

TEST_F(DeckOps, QueuesTakeEachSectionOnceAndAtMostSix) {
    std::vector<int> s;
    for (int i = 0; i < 7; ++i) s.push_back(new_section(base));
    for (int i = 0; i < 7; ++i) signal_landing_request(base, s[i]);
    signal_landing_request(base, s[0]);
    EXPECT_EQ(landing_q(base), std::vector<int>(s.begin(), s.begin() + 6));
    EXPECT_EQ(test_flag_bit(s[6], 16), 0);

    reset_landing_request(base, s[2]);
    EXPECT_EQ(landing_q(base), (std::vector<int>{s[0], s[1], s[3], s[4], s[5]}));
    EXPECT_EQ(test_flag_bit(s[2], 16), 0);
    remove_from_landing_q(base, s[0]);
    EXPECT_EQ(test_flag_bit(s[0], 16), 1);
    EXPECT_EQ(landing_q(base), (std::vector<int>{s[1], s[3], s[4], s[5]}));
    remove_from_landing_q(base, s[6]);
    EXPECT_EQ(landing_q(base).size(), 4u);
}

TEST_F(DeckOps, ClearanceGoesToTheHeadOfTheQueueUnderTheRightLight) {
    const int a = new_section(carrier);
    const int b = new_section(carrier);
    signal_take_off_request(carrier, a);
    signal_take_off_request(carrier, b);
    warship[carrier].deck_light = 1;
    EXPECT_EQ(cleared_for_take_off(carrier, a), 1);
    EXPECT_EQ(cleared_for_take_off(carrier, b), 0);
    warship[carrier].deck_light = 2;
    EXPECT_EQ(cleared_for_take_off(carrier, a), 0);
    reset_take_off_request(carrier, a);
    warship[carrier].deck_light = 1;
    EXPECT_EQ(cleared_for_take_off(carrier, b), 1);
    EXPECT_EQ(test_flag_bit(a, 8), 0);
}

TEST_F(DeckOps, DeckLightOpensOnlyIntoTheWindAndTheAirBaseInAnyWind) {
    tf[force].flags |= TF_CARRIER_TURNS;
    wind_direction = 2;
    warship[carrier].heading = 3;
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, 0);
    warship[carrier].heading = 2;
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, 2);
    const int a = new_section(carrier);
    signal_take_off_request(carrier, a);
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, 1);
    tf[force].flags &= static_cast<u8>(~TF_CARRIER_TURNS);
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, 0);

    const int base_force = test::add_task_force(0, 'H', 0, 0, 1, 1);
    warship[base].task_force = static_cast<u8>(base_force);
    tf[base_force].flags |= TF_CARRIER_TURNS;
    class_[warship[base].ship_class].aircraft = 50;
    warship[base].heading = 5;
    set_deck_light(base);
    EXPECT_EQ(warship[base].deck_light, 2);
}

TEST_F(DeckOps, CatapultShipLandsFloatPlanesOnlyAfterARoundWithoutMoving) {
    tf[force].flags |= TF_CARRIER_TURNS;
    class_[warship[cruiser].ship_class].aircraft = 4;
    warship[cruiser].last_points = 3;
    set_deck_light(cruiser);
    EXPECT_EQ(warship[cruiser].deck_light, 0);
    warship[cruiser].last_points = 0;
    set_deck_light(cruiser);
    EXPECT_EQ(warship[cruiser].deck_light, 2);
}

}  // namespace
