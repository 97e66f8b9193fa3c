// Deck operations: the deck's state, the work limits of a round, and the
// take-off and landing queues.
#include "combat/deck_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/game.h"
#include "core/weather.h"
#include "interface/tactical_map.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Sets up the three kinds of ship whose deck rules differ: a fleet carrier with three elevators, a
// heavy cruiser whose two lifts serve as catapults, and an air base. Carrier and cruiser share one
// task force; the base is added without one, so a test that needs its force flags must attach it
// first.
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

    // The new section takes the index that n_sections holds before the call, so the number has to
    // be read before init_sections raises it.
    int new_section(int ship) {
        const int s = n_sections;
        init_sections(ship, 1, "Wildcat");
        return s;
    }
    // Copies only the first landing_count entries, since whatever lies beyond the count is not
    // part of the queue.
    static std::vector<int> landing_q(int ship) {
        const Warship& w = warship[ship];
        return std::vector<int>(w.landing_queue, w.landing_queue + w.landing_count);
    }

    int force, carrier, cruiser, base;
};

// Each working elevator gives three moves a round. With one of three damaged the limit is 2 × 3 =
// 6, so five moves leave room and six do not. The base can still elevate after 200 moves, but its
// arming crews do stop at six operations.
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

// The carrier stops working once her deck is damaged. The cruiser launches by catapult, so losing
// one of two changes nothing and losing both closes her. A sunk base and NONE both answer 0.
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

// The planes add up to 4 + 5 + 6 = 15 while all three sections are aboard. Once one is airborne
// and another lost, only the 6 remain.
TEST_F(DeckOps, PlanesOnDeckCountOnlyThoseNotInTheAirAndCapacityIsTenNinths) {
    const int a = new_section(carrier);
    const int b = new_section(carrier);
    const int c = new_section(carrier);
    section[a].planes = 4;
    section[b].planes = 5;
    section[c].planes = 6;
    EXPECT_EQ(n_planes_on_deck(carrier), 15);
    section[a].status = ST_AIRBORNE;
    section[b].status = ST_LOST;
    EXPECT_EQ(n_planes_on_deck(carrier), 6);
    // 18 × 10 / 9 = 20 planes aboard fill the ship.
    section[c].planes = 19;
    // Section a is still flying with 4 planes. They take up no space: if they did, 19 + 4 would
    // already exceed the 20 she can hold.
    EXPECT_EQ(space_on_carrier(carrier), 1);
    section[c].planes = 20;
    EXPECT_EQ(space_on_carrier(carrier), 0);
}

// Seven sections ask and six get in. The seventh must not carry the request bit either, or it
// would look queued while holding no place. Asking twice adds no second entry.
TEST_F(DeckOps, QueuesTakeEachSectionOnceAndAtMostSix) {
    std::vector<int> s;
    for (int i = 0; i < 7; ++i) s.push_back(new_section(base));
    for (int i = 0; i < 7; ++i) signal_landing_request(base, s[i]);
    signal_landing_request(base, s[0]);
    EXPECT_EQ(landing_q(base), std::vector<int>(s.begin(), s.begin() + 6));
    EXPECT_EQ(test_flag_bit(s[6], 16), 0);

    // reset_landing_request drops the queue entry and the request bit together, whereas
    // remove_from_landing_q drops only the entry and leaves the bit set. In both cases the others
    // close up in their old order.
    reset_landing_request(base, s[2]);
    EXPECT_EQ(landing_q(base), (std::vector<int>{s[0], s[1], s[3], s[4], s[5]}));
    EXPECT_EQ(test_flag_bit(s[2], 16), 0);
    remove_from_landing_q(base, s[0]);
    EXPECT_EQ(test_flag_bit(s[0], 16), 1);
    EXPECT_EQ(landing_q(base), (std::vector<int>{s[1], s[3], s[4], s[5]}));
    // This section never got a place, so removing it must leave the four queued ones alone.
    remove_from_landing_q(base, s[6]);
    EXPECT_EQ(landing_q(base).size(), 4u);
}

// Clearance needs two things at once: the take-off light and the first place in the queue. Section
// b is refused only because a stands before it, and it is cleared as soon as a withdraws.
TEST_F(DeckOps, ClearanceGoesToTheHeadOfTheQueueUnderTheRightLight) {
    const int a = new_section(carrier);
    const int b = new_section(carrier);
    signal_take_off_request(carrier, a);
    signal_take_off_request(carrier, b);
    warship[carrier].deck_light = DECK_TAKE_OFF;
    EXPECT_EQ(cleared_for_take_off(carrier, a), 1);
    EXPECT_EQ(cleared_for_take_off(carrier, b), 0);
    warship[carrier].deck_light = DECK_LANDING;
    EXPECT_EQ(cleared_for_take_off(carrier, a), 0);
    reset_take_off_request(carrier, a);
    warship[carrier].deck_light = DECK_TAKE_OFF;
    EXPECT_EQ(cleared_for_take_off(carrier, b), 1);
    EXPECT_EQ(test_flag_bit(a, TAKE_OFF_REQUESTED), 0);
}

// The light is worked out from the flag TF_CARRIER_TURNS, the heading against the wind and the
// take-off queue. With the wind at 2, heading 3 keeps it closed and heading 2 opens it for
// landing; a queued take-off then takes precedence. Without the flag it closes even when she heads
// into the wind.
TEST_F(DeckOps, DeckLightOpensOnlyIntoTheWindAndTheAirBaseInAnyWind) {
    tf[force].flags |= TF_CARRIER_TURNS;
    wind_direction = 2;
    warship[carrier].heading = 3;
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, DECK_CLOSED);
    warship[carrier].heading = 2;
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, DECK_LANDING);
    const int a = new_section(carrier);
    signal_take_off_request(carrier, a);
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, DECK_TAKE_OFF);
    // The complement is computed as an int, hence the cast back to the flag's own byte.
    tf[force].flags &= static_cast<u8>(~TF_CARRIER_TURNS);
    set_deck_light(carrier);
    EXPECT_EQ(warship[carrier].deck_light, DECK_CLOSED);

    const int base_force = test::add_task_force(0, 'H', 0, 0, 1, 1);
    warship[base].task_force = static_cast<u8>(base_force);
    tf[base_force].flags |= TF_CARRIER_TURNS;
    class_[warship[base].ship_class].aircraft = 50;
    // Heading 5 does not match the wind of 2, which would close a carrier's deck but leaves the
    // base open.
    warship[base].heading = 5;
    set_deck_light(base);
    EXPECT_EQ(warship[base].deck_light, DECK_LANDING);
}

// last_points tells whether the ship moved in her last round. At 3 the deck stays closed to float
// planes, at 0 it opens.
TEST_F(DeckOps, CatapultShipLandsFloatPlanesOnlyAfterARoundWithoutMoving) {
    tf[force].flags |= TF_CARRIER_TURNS;
    class_[warship[cruiser].ship_class].aircraft = 4;
    warship[cruiser].last_points = 3;
    set_deck_light(cruiser);
    EXPECT_EQ(warship[cruiser].deck_light, DECK_CLOSED);
    warship[cruiser].last_points = 0;
    set_deck_light(cruiser);
    EXPECT_EQ(warship[cruiser].deck_light, DECK_LANDING);
}

// The round's deck work on the carrier: each decision runs through
// ground_move within the limits of its ship type and working elevators.
class DeckWork : public DeckOps {
protected:
    void SetUp() override {
        // This has to run first, because it resets the world and creates the force and the ships
        // used below. Wind and both headings are then set to N, so the carrier lies into the wind
        // and her light can open.
        DeckOps::SetUp();
        wind_direction = N;
        tf[force].flags |= TF_CARRIER_TURNS;
        test::force_place(carrier, 400, 400, N);
        test::force_place(cruiser, 420, 400, N);
        clock_hours = 7;
        clock_mins = 12;
    }
    // Decides and carries out one deck move.
    static void deck_move(int s, int decision) {
        section[s].decision = static_cast<u8>(decision);
        ground_move(s);
    }
    static std::vector<int> take_off_q(int ship) {
        const Warship& w = warship[ship];
        return std::vector<int>(w.take_off_queue, w.take_off_queue + w.take_off_count);
    }
    // Follows the list of planes on one map row, from y_planes through next_in_row to NONE. A
    // section's own x and y do not show whether it is still on the map, so tests use this to see
    // that it was linked or unlinked.
    static int row_holds(int y, int s) {
        for (int k = y_planes[y]; k != NONE; k = section[k].next_in_row)
            if (k == s) return 1;
        return 0;
    }
};

TEST_F(DeckWork, ElevatorMovesAndDeckOperationsStopAtTheRoundsLimit) {
    // Two of three elevators work: 2 × 3 moves; a fleet carrier's crews make 4 deck operations.
    warship[carrier].lift_damage[2] = 1;
    std::vector<int> s;
    for (int i = 0; i < 8; ++i) s.push_back(new_section(carrier));
    for (int k : s) deck_move(k, DECIDE_RAISE);
    int raised = 0;
    for (int k : s) raised += section[k].status == ST_DECK;
    EXPECT_EQ(raised, 6);
    EXPECT_EQ(warship[carrier].lift_ops, 6);

    // Six sections could be raised, but arming stops after four, since deck operations are counted
    // apart from elevator moves.
    for (int k : s) deck_move(k, DECIDE_ARM);
    int armed = 0;
    for (int k : s) armed += section[k].ammo == 10;
    EXPECT_EQ(armed, 4);
    deck_move(s[7], DECIDE_FUEL);
    EXPECT_EQ(section[s[7]].fuel, 0) << "no fuelling once the crews are spent";
    // Section 0 comes from the front of the queue of work and is refused like the others. A
    // refused operation must not be counted, so deck_ops remains at 4.
    deck_move(s[0], DECIDE_UNLOAD);
    EXPECT_EQ(warship[carrier].deck_ops, 4);

    // A new round frees the crews and the elevators again.
    warship[carrier].deck_ops = 0;
    warship[carrier].lift_ops = 0;
    deck_move(s[7], DECIDE_FUEL);
    EXPECT_EQ(section[s[7]].fuel, full_tank(s[7]));
    deck_move(s[7], DECIDE_UNLOAD);
    EXPECT_EQ(section[s[7]].fuel, 0);
    EXPECT_EQ(section[s[7]].load, 0);
    deck_move(s[7], DECIDE_STRIKE_BELOW);
    EXPECT_EQ(section[s[7]].status, 1);
    // Fuelling and unloading are the two deck operations; striking below is charged to the
    // elevators instead.
    EXPECT_EQ(warship[carrier].deck_ops, 2);
    EXPECT_EQ(warship[carrier].lift_ops, 1);
}

// Slots 0 and 2 hold different loads so that the test can tell the chosen slot from the first one:
// choice 2 must give 7 and not 3.
TEST_F(DeckWork, ArmingLoadsTheTypesLoadForItsChoice) {
    const int dauntless = test::add_air_class("Dauntless", VB);
    air_class[dauntless].loads[0] = 3;
    air_class[dauntless].loads[2] = 7;
    const int s = n_sections;
    init_sections(carrier, 1, "Dauntless");
    section[s].status = ST_DECK;
    section[s].load_choice = 2;
    deck_move(s, DECIDE_ARM);
    EXPECT_EQ(section[s].load, 7);
    EXPECT_EQ(section[s].ammo, 10);
}

// Both requests are queued before the light is set, so the light has to choose between them. The
// landing is cleared only after the launch has emptied the take-off queue and the light has been
// set again.
TEST_F(DeckWork, TakeOffComesFirstThenTheDeckOpensForLanding) {
    const int up = new_section(carrier);
    const int down = new_section(carrier);
    section[up].status = ST_DECK;
    section[down].status = ST_AIRBORNE;
    place_section(down, 400, 397, N, 720);
    signal_take_off_request(carrier, up);
    signal_landing_request(carrier, down);
    set_deck_light(carrier);
    EXPECT_EQ(cleared_for_take_off(carrier, up), 1);
    EXPECT_EQ(cleared_to_land(carrier, down), 0) << "a waiting take-off holds up every landing";

    deck_move(up, DECIDE_TAKE_OFF);
    const AirSection& a = section[up];
    EXPECT_EQ(a.status, ST_AIRBORNE);
    EXPECT_EQ(a.x, 400);
    EXPECT_EQ(a.y, 401) << "the square ahead of the ship";
    EXPECT_EQ(a.heading, N) << "into the wind";
    EXPECT_EQ(a.height, 120);
    EXPECT_EQ(a.launch_hour, 7);
    EXPECT_EQ(a.launch_minute, 12);
    // The launched section also keeps the position of its ship, converted by get_sx and get_sy,
    // and not that of the square it flies over.
    EXPECT_EQ(a.option_sx, get_sx(400));
    EXPECT_EQ(a.option_sy, get_sy(400));
    EXPECT_EQ(row_holds(401, up), 1);
    EXPECT_TRUE(take_off_q(carrier).empty());
    EXPECT_EQ(test_flag_bit(up, TAKE_OFF_REQUESTED), 0);

    set_deck_light(carrier);
    EXPECT_EQ(cleared_to_land(carrier, down), 1);
}

TEST_F(DeckWork, LandingOverTheCarrierAtSixtyFeetTakesTheSectionAboard) {
    const int s = new_section(carrier);
    section[s].status = ST_AIRBORNE;
    signal_landing_request(carrier, s);
    place_section(s, 400, 400, N, 120);
    check_section_status(s);
    EXPECT_EQ(section[s].status, ST_AIRBORNE) << "still too high";
    // place_section links the section into the list of its row, so it must be taken out before it
    // is placed again; otherwise the same section would be linked into that row twice.
    remove_section(s);
    place_section(s, 400, 400, N, 60);
    check_section_status(s);
    EXPECT_EQ(section[s].status, ST_DECK);
    EXPECT_EQ(row_holds(400, s), 0);
    EXPECT_TRUE(landing_q(carrier).empty());
    EXPECT_EQ(test_flag_bit(s, LANDING_REQUESTED), 0);
}

// The rolls run in this order on purpose. The world is not reset in between, so a raft left by the
// 4 would still lie on row 450 when the 3 is checked. A 3 leaves no raft, a 4 does.
TEST_F(DeckWork, ASectionThatReachesTheWaterIsLostAndItsCrewMayTakeToARaft) {
    for (int roll : {3, 4}) {
        const int s = new_section(carrier);
        section[s].status = ST_AIRBORNE;
        signal_landing_request(carrier, s);
        place_section(s, 450, 450, N, 0);
        test::queue_dice({roll});
        check_section_status(s);
        EXPECT_EQ(section[s].status, ST_LOST);
        EXPECT_EQ(section[s].planes, 0);
        EXPECT_EQ(row_holds(450, s), 0);
        EXPECT_TRUE(landing_q(carrier).empty());
        EXPECT_EQ(y_lifeboats[450] != NONE, roll > 3) << "roll " << roll;
    }
}

// North raises y by one, so the square ahead of the ship would be MAP_SIZE, one past the last row.
// The launch is refused and the request is withdrawn, which lets the queue move on.
TEST_F(DeckWork, NoTakeOffFromTheMapsEdgeRow) {
    remove_ship(carrier);
    test::force_place(carrier, 400, MAP_SIZE - 1, N);
    const int s = new_section(carrier);
    section[s].status = ST_DECK;
    signal_take_off_request(carrier, s);
    deck_move(s, DECIDE_TAKE_OFF);
    EXPECT_EQ(section[s].status, ST_DECK) << "it would have left the map";
    EXPECT_TRUE(take_off_q(carrier).empty()) << "it asks again at its next decision";
}

// A float plane: catapulted, out of fuel it comes down on the water, and it
// is hoisted in once its ship stands on its square, within the lift limit.
TEST_F(DeckWork, FloatPlaneIsCatapultedDitchesAndIsPickedUpBesideItsShip) {
    const int kingfisher = test::add_air_class("Kingfisher", VSO);
    // The floats flag makes the difference to an ordinary plane: at height 0 without fuel, this
    // section becomes ST_AFLOAT and stays on the map.
    air_class[kingfisher].floats = 1;
    air_class[kingfisher].cruising_range = 30;
    const int s = n_sections;
    init_sections(cruiser, 1, "Kingfisher");
    section[s].status = ST_DECK;
    // The cruiser needs no signalled request and no deck light before this launch, unlike the
    // carrier's take-off.
    deck_move(s, DECIDE_TAKE_OFF);
    ASSERT_EQ(section[s].status, 10);

    // Out of fuel on a scouting mission, two squares from its ship.
    remove_section(s);
    place_section(s, 422, 400, E, 0);
    section[s].phaze = PHAZE_SCOUT;
    section[s].fuel = 0;
    check_section_status(s);
    EXPECT_EQ(section[s].status, ST_AFLOAT) << "afloat, not lost";
    EXPECT_EQ(row_holds(400, s), 1);
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_LANDING);
    EXPECT_EQ(section[s].decision, DECIDE_AFLOAT);
    ground_move(s);
    EXPECT_EQ(section[s].x, 422) << "without fuel it cannot taxi";

    // With fuel it taxis toward the ship, then is hoisted in.
    section[s].fuel = 50;
    ground_move(s);
    EXPECT_EQ(section[s].x, 421);
    EXPECT_EQ(section[s].heading, W);
    EXPECT_EQ(section[s].height, 0);
    ground_move(s);
    EXPECT_EQ(section[s].x, 420);
    EXPECT_EQ(section[s].status, ST_AFLOAT);
    // The cruiser's limit is one move for each of her two catapults. At 2 the plane stays on the
    // water; at 1 the hoist is allowed and itself uses the last move.
    warship[cruiser].lift_ops = 2;  // both catapults have worked this round
    ground_move(s);
    EXPECT_EQ(section[s].status, ST_AFLOAT);
    warship[cruiser].lift_ops = 1;
    ground_move(s);
    EXPECT_EQ(section[s].status, ST_DECK);
    EXPECT_EQ(warship[cruiser].lift_ops, 2);
    EXPECT_EQ(row_holds(400, s), 0);
}

// The whole circuit of a float plane coming home, step by step as the air
// movement runs it, watched from the carrier's bridge.
TEST_F(DeckWork, FloatPlaneLandsBesideItsShipOnlyAfterARoundWithoutMoving) {
    noon(20);
    class_[warship[carrier].ship_class].crew = 2000;
    class_[warship[cruiser].ship_class].crew = 800;
    // A ship whose crew[0] is 0 does not count as operational, so both ships get a crew before the
    // full air movement runs.
    warship[carrier].crew[0] = 2000;
    warship[cruiser].crew[0] = 800;
    class_[warship[cruiser].ship_class].aircraft = 4;
    viewpoint = look_ship = static_cast<i16>(carrier);
    const int kingfisher = add_air_class("Kingfisher", VSO);
    air_class[kingfisher].floats = 1;
    air_class[kingfisher].cruising_speed = 100;
    air_class[kingfisher].max_speed = 150;
    air_class[kingfisher].ceiling = 15000;
    air_class[kingfisher].climbing = 2000;
    const int s = n_sections;
    init_sections(cruiser, 1, "Kingfisher");
    AirSection& a = section[s];
    a.status = ST_DECK;
    a.fuel = 5000;
    platform::use_virtual_clock(true);
    platform::options.headless = true;
    // Output is captured from before the launch until the hoisting, so the order of both reports
    // can be checked in one text.
    testing::internal::CaptureStdout();
    deck_move(s, DECIDE_TAKE_OFF);  // catapulted into the wind
    EXPECT_EQ(a.status, ST_AIRBORNE);
    a.nearest_bomber = a.nearest_fighter = NONE;
    a.order = ORDER_SCOUT;
    a.phaze = PHAZE_LANDING;  // home, its ship in sight
    // The launch has put the plane ahead of the cruiser, so it is unlinked before being placed
    // four squares south of her at 360 feet.
    remove_section(s);
    place_section(s, 420, 396, N, 360);

    warship[cruiser].last_points = 3;  // the cruiser made way last round
    // Six steps give the plane time to ask for its landing more than once; the queue must still
    // hold a single entry afterwards.
    for (int step = 0; step < 6; ++step) {
        form_flight_list();
        move_all_sections();
    }
    const int waited = a.status;
    const int asked = warship[cruiser].landing_count;
    warship[cruiser].last_points = 0;  // a round without movement
    int steps = 0;
    // The bound of 30 ends the loop if the plane never gets aboard, so a failure shows up in the
    // checks below and not as a hang.
    for (; steps < 30 && a.status != ST_DECK; ++steps) {
        // Cleared before each step so that the cruiser's lift limit cannot be what delays the
        // hoisting.
        warship[cruiser].lift_ops = 0;
        form_flight_list();
        move_all_sections();
    }
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(waited, 10) << "kept circling while its ship moved";
    EXPECT_EQ(asked, 1) << "its landing asked for";
    EXPECT_EQ(a.status, ST_DECK) << "hoisted in";
    EXPECT_EQ(warship[cruiser].landing_count, 0);
    char call_sign[32] = "";
    get_section_name(call_sign, s);
    const std::string who = std::string("Section ") + call_sign;
    const std::size_t up = out.find("Flight Officer Ship0. " + who + " has been catapulted.");
    EXPECT_NE(up, std::string::npos) << out;
    // The search starts at the launch report, so the pick-up has to be told after it. A float
    // plane is hoisted in, and the words for a deck landing must therefore not appear.
    EXPECT_NE(out.find(who + " has been picked up.", up), std::string::npos) << out;
    EXPECT_EQ(out.find("has landed."), std::string::npos) << out;
}

}  // namespace
