// Section orders: what an air order signal stores in a section, which
// sections take it, recalls, and the first phaze an order leads to.
#include "combat/section_orders.h"

#include <gtest/gtest.h>

#include "combat/air_sections.h"
#include "core/predicates.h"
#include "core/weather.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "support/world.h"

using namespace tarvik;

namespace {

// Sets up one section of one plane on the deck of a carrier, with a second carrier of the same
// side to rebase or transfer to. Orders reach the section as they do in play: a signal entry is
// filled in, then order_section reads it.
class SectionOrders : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        init_signals();
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            for (Airgroup& g : tf[t].airgroups) g = Airgroup{};
        test::add_air_class("Wildcat", VF);
        force = test::add_task_force(0, 'H', 0, 0, 1, 1);
        carrier = test::add_ship_at(test::add_class(Fleet_Carrier, 20000), 0, 400, 400, 0, force);
        other = test::add_ship_at(test::add_class(Fleet_Carrier, 20000), 0, 900, 900, 0, force);
        // The next free number is taken before init_sections uses it, so s names the section about
        // to be made. The air class must exist by then, since the section asks for it by name.
        s = n_sections;
        init_sections(carrier, 1, "Wildcat");
        section[s].status = ST_DECK;
    }

    // An air order signal naming the section.
    int signal(u8 air_order) {
        const int d = get_signal();
        // The defaults go in first, or they would overwrite the order and the unit set below.
        default_signal(carrier, d);
        cs[d].air_order = air_order;
        cs[d].n_units = 1;
        cs[d].unit[0] = static_cast<u8>(s);
        return d;
    }
    void airborne_far_away() {
        section[s].status = ST_AIRBORNE;
        section[s].x = 3000;
        section[s].y = 3000;
    }

    int force, carrier, other, s;
};

TEST_F(SectionOrders, EachOrderStoresItsFields) {
    // The first six fields go into the signal and the want_ fields are what the section must hold
    // afterwards. The load choice comes from load for a stand-by and from attack for a strike, and
    // is 1 for an ASP patrol whatever the signal says. So a strike with attack 1, direction 4 and
    // two sectors must store load choice 1, search row 4 and two route points.
    struct Case {
        u8 order, value, load, attack, direction, n_sectors;
        u8 want_order, want_load_choice, want_route_points, want_search_row, want_vector, want_phaze;
    };
    // route sectors given are (3,4) then (5,6).
    const Case cases[] = {
        {ORDER_STAND_BY, 0, 2, 0, 0, 0, ORDER_STAND_BY, 2, 0, 0, 0, PHAZE_PREPARE},
        {ORDER_RECALL, 0, 0, 0, 0, 0, ORDER_RECALL, 0, 0, 0, 0, PHAZE_PREPARE},
        {ORDER_STRIKE, 0, 0, 1, 4, 2, ORDER_STRIKE, 1, 2, 4, 0, PHAZE_PREPARE},
        {ORDER_STRIKE, 0, 0, 2, NONE, 1, ORDER_STRIKE, 2, 1, NONE, 0, PHAZE_PREPARE},
        {ORDER_ARMED_SEARCH, 0, 0, 0, 0, 1, ORDER_ARMED_SEARCH, 0, 1, 0, 0, PHAZE_PREPARE},
        {ORDER_SCOUT, 0, 0, 0, 0, 2, ORDER_SCOUT, 0, 2, 0, 0, PHAZE_PREPARE},
        {ORDER_CAP, 0, 0, 0, 0, 0, ORDER_CAP, 0, 0, 0, 0, PHAZE_PREPARE},
        {ORDER_ASP, 0, 0, 0, 0, 0, ORDER_ASP, 1, 0, 0, 0, PHAZE_PREPARE},
        {ORDER_CAP_STAND_BY, 0, 0, 0, 0, 0, ORDER_CAP_STAND_BY, 0, 0, 0, 0, PHAZE_PREPARE},
        {ORDER_ASP_STAND_BY, 0, 0, 0, 0, 0, ORDER_ASP_STAND_BY, 1, 0, 0, 0, PHAZE_PREPARE},
        // A vector or a report request alone gives no mission to prepare for.
        {ORDER_VECTOR, 0, 0, 0, 0, 1, ORDER_NONE, 0, 0, 0, 1, PHAZE_IDLE},
        {ORDER_REPORT, 0, 0, 0, 0, 0, ORDER_NONE, 0, 0, 0, 0, PHAZE_IDLE},
        {77, 0, 0, 0, 0, 0, ORDER_NONE, 0, 0, 0, 0, PHAZE_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // A blank section for each row, so that a route or load left by the row before cannot pass
        // for a stored one. Planes, status and base ship are then put back, because a section
        // without planes or marked lost takes no orders.
        section[s] = AirSection{};
        section[s].planes = 1;
        section[s].status = ST_DECK;
        section[s].base_ship = static_cast<u8>(carrier);
        section[s].vector = 0;
        const int d = signal(c.order);
        cs[d].value = c.value;
        cs[d].load = c.load;
        cs[d].attack = c.attack;
        cs[d].direction = c.direction;
        cs[d].n_sectors = c.n_sectors;
        cs[d].sx[0] = 3;
        cs[d].sy[0] = 4;
        cs[d].sx[1] = 5;
        cs[d].sy[1] = 6;
        // The section counts as having taken the order even for the unknown code 77, which stores
        // no order and leaves it idle.
        EXPECT_EQ(order_section(d), 1);
        const AirSection& a = section[s];
        EXPECT_EQ(a.order, c.want_order);
        EXPECT_EQ(a.load_choice, c.want_load_choice);
        EXPECT_EQ(a.route_points, c.want_route_points);
        EXPECT_EQ(a.search_row, c.want_search_row);
        EXPECT_EQ(a.vector, c.want_vector);
        EXPECT_EQ(a.phaze, c.want_phaze);
        // A vector stores its sector in the first route place but leaves route_points at 0, so it
        // has to be named here beside the routed orders.
        if (c.want_route_points >= 1 || c.order == ORDER_VECTOR) {
            EXPECT_EQ(a.route_sx[0], 3);
            EXPECT_EQ(a.route_sy[0], 4);
        }
        if (c.want_route_points == 2) {
            EXPECT_EQ(a.route_sx[1], 5);
            EXPECT_EQ(a.route_sy[1], 6);
        }
        EXPECT_EQ(test_report_flag(s), c.order == ORDER_REPORT);
        EXPECT_FALSE(test_order_bit(s, NEW_ORDER_BIT));  // not airborne
        // Gives the entry back, so that the rows do not use up the signal table.
        cs[d].state = SIGNAL_FREE;
    }
}

TEST_F(SectionOrders, StrikeAttackKindsStayWithinTheThreeLoads) {
    // Kinds 0 to 2 are stored as they are, and larger ones are brought into that range. This is
    // not a remainder by three: 9 gives 2 where 9 % 3 is 0, and 200 gives 0 where 200 % 3 is 2.
    const u8 kinds[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {9, 2}, {200, 0}};
    for (const auto& k : kinds) {
        const int d = signal(ORDER_STRIKE);
        cs[d].attack = k[0];
        cs[d].direction = 12;  // past the last search row
        order_section(d);
        EXPECT_EQ(section[s].load_choice, k[1]) << static_cast<int>(k[0]);
        // A direction past the end becomes the last row, 8. NONE is the exception: the table above
        // shows it stored unchanged, as a strike without a search row.
        EXPECT_EQ(section[s].search_row, 8);
    }
}

TEST_F(SectionOrders, RebaseEvadeAndTransferArguments) {
    int d = signal(ORDER_REBASE);
    cs[d].value = static_cast<u8>(other);
    order_section(d);
    // A section aboard changes its base at once, and the order is used up: nothing stays in the
    // order field and no preparation starts.
    EXPECT_EQ(section[s].base_ship, other);
    EXPECT_EQ(section[s].order, ORDER_NONE);
    EXPECT_EQ(section[s].phaze, PHAZE_IDLE);

    d = signal(ORDER_EVADE);
    cs[d].value = 45;
    cs[d].n_sectors = 1;
    order_section(d);
    // An evade order reads the signal's value as minutes, where rebase and transfer read it as a
    // ship number.
    EXPECT_EQ(section[s].evasion_minutes, 45);
    EXPECT_EQ(section[s].order, ORDER_EVADE);

    d = signal(ORDER_TRANSFER);
    cs[d].value = static_cast<u8>(carrier);
    order_section(d);
    // The order only notes the ship to go to. The base itself changes later, when get_first_phaze
    // acts on the transfer.
    EXPECT_EQ(section[s].transfer_ship, carrier);
}

TEST_F(SectionOrders, LostSectionIgnoresOrders) {
    section[s].status = ST_LOST;
    section[s].planes = 0;
    const AirSection before = section[s];
    EXPECT_EQ(order_section(signal(ORDER_STRIKE)), 0);
    // The whole section is compared, so a refused order may not leave even one field changed.
    EXPECT_EQ(section[s], before);
}

TEST_F(SectionOrders, AirborneSectionTakesOrderThroughNewOrderBit) {
    airborne_far_away();
    section[s].phaze = PHAZE_SCOUT;
    const int d = signal(ORDER_STRIKE);
    cs[d].n_sectors = 1;
    EXPECT_EQ(order_section(d), 1);
    EXPECT_EQ(section[s].order, ORDER_STRIKE);
    // The order is stored at once but the phaze is left alone, so the section goes on scouting
    // until its next decision. The new order bit carries the change across that gap.
    EXPECT_EQ(section[s].phaze, PHAZE_SCOUT);  // takes effect at its next decision
    int ph = 0;
    // Returns 1 and hands the next phaze back through ph. The bit is used up by this, so the
    // second call returns 0 and the order cannot start the mission twice.
    EXPECT_EQ(air_order_changed(s, ph), 1);
    EXPECT_EQ(ph, 6);
    EXPECT_EQ(air_order_changed(s, ph), 0);
}

TEST_F(SectionOrders, AirborneSectionOutOfContactLosesTheOrder) {
    airborne_far_away();
    warship[carrier].crew[0] = 0;  // nobody at the radio
    // Makes sure the empty radio room really breaks contact; otherwise the refusal below could
    // have another cause.
    ASSERT_FALSE(ship_to_air_contact(carrier, s));
    const AirSection before = section[s];
    EXPECT_EQ(order_section(signal(ORDER_RECALL)), 0);
    EXPECT_EQ(section[s], before);
}

TEST_F(SectionOrders, RecallIsSignalledToTheBaseShip) {
    // The recalling ship does not change the section itself. It sends the base ship a signal,
    // which has to be interpreted like other air orders before the section turns back.
    recall_section(other, s);
    int found = -1;
    for (int i = 0; i < MAX_SIGNALS; ++i)
        if (cs[i].state == SIGNAL_WAITING) found = i;
    // Stops the test when no signal is waiting, since the checks below would otherwise read
    // cs[-1].
    ASSERT_GE(found, 0);
    EXPECT_EQ(cs[found].from, other);
    EXPECT_EQ(cs[found].to, carrier);
    EXPECT_EQ(cs[found].code, SIGNAL_SECTION_AIR_ORDER);
    EXPECT_EQ(cs[found].air_order, ORDER_RECALL);
    EXPECT_EQ(cs[found].n_units, 1);
    EXPECT_EQ(cs[found].unit[0], s);
}

TEST_F(SectionOrders, RecallWithFullSignalTableIsNotSent) {
    // With every entry taken there is no room for the recall. It must be dropped without writing
    // over a signal that is still waiting.
    for (Signal& g : cs) g.state = SIGNAL_WAITING;
    const Signal before = cs[0];
    recall_section(other, s);
    EXPECT_EQ(cs[0], before);
}

TEST_F(SectionOrders, FirstPhazeOfEachOrder) {
    // Both patrol stand-by orders lead to the return phaze, because for a patrol in the air they
    // are the call to land. A plain stand-by and no order give NONE, which the caller has to
    // handle: it is not a phaze.
    const u8 table[][2] = {
        {ORDER_STRIKE, PHAZE_STRIKE},        {ORDER_ARMED_SEARCH, PHAZE_ARMED_SEARCH},
        {ORDER_SCOUT, PHAZE_SCOUT},          {ORDER_EVADE, PHAZE_EVADE},
        {ORDER_RECALL, PHAZE_RETURN},        {ORDER_CAP_STAND_BY, PHAZE_RETURN},
        {ORDER_ASP_STAND_BY, PHAZE_RETURN},  {ORDER_CAP, PHAZE_CAP},
        {ORDER_ASP, PHAZE_ASP},              {ORDER_STAND_BY, NONE},
        {ORDER_NONE, NONE},
    };
    test::seed_dice(1);  // where a patrol starts its station: not the phaze
    for (const auto& t : table) {
        section[s].order = t[0];
        EXPECT_EQ(get_first_phaze(s), t[1]) << static_cast<int>(t[0]);
    }
}

TEST_F(SectionOrders, TransferMovesTheSectionAndKeepsTheFormerShip) {
    section[s].order = ORDER_TRANSFER;
    section[s].transfer_ship = static_cast<u8>(other);
    // For a transfer this call does more than answer: it swaps base_ship and transfer_ship. The
    // section then returns to its new ship and still knows the old one, and a caller must not ask
    // merely to look.
    EXPECT_EQ(get_first_phaze(s), PHAZE_RETURN);
    EXPECT_EQ(section[s].base_ship, other);
    EXPECT_EQ(section[s].transfer_ship, carrier);
}

TEST_F(SectionOrders, PointOptionFollowsTheBaseShip) {
    update_point_option(s);
    // The point is kept in sectors and taken from where the base ship is now. The carrier stands
    // at square 400, which is sector 10.
    EXPECT_EQ(section[s].option_sx, get_sx(400));
    EXPECT_EQ(section[s].option_sy, get_sy(400));
}

TEST_F(SectionOrders, PatrolOrders) {
    // The four patrol orders, CAP and ASP with their stand-bys, share one unbroken range of codes.
    // The loop crosses both edges, so 23 and 28 must be refused; renumbering the orders would
    // break the range test.
    for (int o = 0; o < 40; ++o) EXPECT_EQ(any_cap_order(o), o >= 24 && o <= 27) << o;
}

}  // namespace

namespace {

// The phaze machine, one section at a time, with the enemy nowhere in sight.
class PhazeMachine : public SectionOrders {
protected:
    void SetUp() override {
        // The base set-up comes first, because it resets the world and makes the section that the
        // lines below adjust.
        SectionOrders::SetUp();
        bomber_type = test::add_air_class("Dauntless", VB);
        // The two loads differ, so a changed load choice shows as a wrong load: choice 0 means 3
        // and choice 1 means 5.
        air_class[bomber_type].loads[0] = 3;
        air_class[bomber_type].loads[1] = 5;
        air_class[section[s].aircraft].cruising_range = 100;
        AirSection& a = section[s];
        a.nearest_bomber = a.nearest_fighter = NONE;
        a.ships_seen = 0;
        a.enemy_strength = a.own_strength = 0;
    }
    // Leaves nothing to arm or fuel. Tests that change the aircraft do so before calling this,
    // since the size of a full tank is asked for the section as it stands.
    void ready_on_deck() {
        section[s].status = ST_DECK;
        section[s].ammo = 10;
        section[s].fuel = static_cast<u16>(full_tank(s));
    }
    // Airborne over the given square, fuel to spare.
    void flying_at(int x, int y) {
        section[s].status = ST_AIRBORNE;
        section[s].x = static_cast<i16>(x);
        section[s].y = static_cast<i16>(y);
        section[s].height = 8000;
        section[s].fuel = 60000;
        section[s].ammo = 10;
    }
    int bomber_type = 0;
};

TEST_F(PhazeMachine, StandByOrderArmsFuelsAndWaitsOnDeck) {
    ready_on_deck();
    const int d = signal(ORDER_STAND_BY);
    order_section(d);
    section_decision(s);
    // One decision runs from the prepare phaze through arming to fuelling, because each step finds
    // its work done. The second decision must still wait: a stand-by order does not lead to a
    // launch.
    EXPECT_EQ(section[s].phaze, PHAZE_FUEL);
    EXPECT_EQ(section[s].decision, DECIDE_WAIT);
    section_decision(s);
    EXPECT_EQ(section[s].decision, DECIDE_WAIT);
}

// A choice byte past the three loads arms the section as the deck does,
// once: it then stands by rather than be armed at every step.
TEST_F(PhazeMachine, AStandByLoadPastTheThreeArmsOnce) {
    section[s].aircraft = static_cast<u8>(bomber_type);
    ready_on_deck();
    const int d = signal(ORDER_STAND_BY);
    cs[d].load = 7;
    order_section(d);
    EXPECT_EQ(section[s].load_choice, 7);
    // This has to follow order_section, which stores the choice of 7 that get_bomb_type works
    // from. If the decision worked out the load in another way, the two would never match and the
    // section would be armed again at every step.
    section[s].load = static_cast<u8>(get_bomb_type(s));  // what the deck's arming gives
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_FUEL);
    EXPECT_EQ(section[s].decision, DECIDE_WAIT);
}

// A rebase or a vector to a section idle aboard gives it no mission: it
// stays idle instead of being raised, armed, fuelled and launched.
TEST_F(PhazeMachine, ARebaseOrAVectorLeavesASectionAboardIdle) {
    for (u8 order : {ORDER_REBASE, ORDER_VECTOR}) {
        // A new world for each order. Otherwise the vector would start with the base ship that the
        // rebase had already changed.
        SetUp();
        section[s].status = ST_BELOW;
        const int d = signal(order);
        // Both arguments are filled in for both orders: the rebase needs the ship in value, and
        // the vector needs its one sector.
        cs[d].value = static_cast<u8>(other);
        cs[d].n_sectors = 1;
        order_section(d);
        section_decision(s);
        EXPECT_EQ(section[s].phaze, PHAZE_IDLE) << int(order);
        EXPECT_EQ(section[s].decision, DECIDE_NOTHING) << int(order);
        if (order == ORDER_REBASE) {
            EXPECT_EQ(section[s].base_ship, other);  // aboard its new ship at once
        }
    }
}

TEST_F(PhazeMachine, UnfuelledOrUnarmedSectionIsPrepared) {
    section[s].status = ST_BELOW;
    section[s].order = ORDER_STRIKE;
    section[s].phaze = PHAZE_PREPARE;
    section_decision(s);
    // A decision only names the work and does not do it. The test therefore plays the deck crew,
    // changing status and ammunition by hand before it asks again.
    EXPECT_EQ(section[s].decision, DECIDE_RAISE);  // bring it up

    section[s].status = ST_DECK;
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_ARM);
    EXPECT_EQ(section[s].decision, DECIDE_ARM);  // no ammunition yet

    section[s].ammo = 10;
    section_decision(s);
    // Arming comes before fuelling: with both missing the section was told to arm, and the empty
    // tank comes up once there is ammunition.
    EXPECT_EQ(section[s].phaze, PHAZE_FUEL);
    EXPECT_EQ(section[s].decision, DECIDE_FUEL);  // empty tank
}

TEST_F(PhazeMachine, NewLoadChoiceSendsPhazeThreeBackToArming) {
    section[s].aircraft = static_cast<u8>(bomber_type);
    air_class[bomber_type].cruising_range = 100;
    ready_on_deck();
    section[s].order = ORDER_STRIKE;
    section[s].load_choice = 0;
    // This is the load for choice 0. Choice 1 below wants 5, and the mismatch must send the
    // section back from fuelling to arming, although its ammunition and fuel are complete.
    section[s].load = 3;
    section[s].phaze = PHAZE_FUEL;
    section[s].load_choice = 1;  // the new order wants the other load
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_ARM);
    EXPECT_EQ(section[s].decision, DECIDE_ARM);
}

TEST_F(PhazeMachine, RecallOnDeckEndsPreparation) {
    ready_on_deck();
    section[s].order = ORDER_RECALL;
    section[s].phaze = PHAZE_ARM;
    section_decision(s);
    // A recall on deck joins the path of a section that has just landed, so what was put aboard is
    // taken off by the same steps.
    EXPECT_EQ(section[s].phaze, PHAZE_AFTER_LANDING);
    EXPECT_EQ(section[s].decision, DECIDE_UNLOAD);  // fuel still aboard: unload
}

TEST_F(PhazeMachine, CapLandingCallAndEngagedFighter) {
    flying_at(1000, 1000);
    section[s].order = ORDER_CAP_STAND_BY;
    section[s].phaze = PHAZE_CAP;
    section_decision(s);
    // The stand-by order ends the patrol even though ammunition and fuel are plentiful.
    EXPECT_EQ(section[s].phaze, PHAZE_RETURN);

    // An enemy fighter close by, well in sight: the landing call waits.
    visibility = 10;
    test::add_air_class("Zero", VF, 1);
    const int e = n_sections;
    // The Zero is based on a ship of side 0 for convenience. What makes it an enemy is the 1 given
    // with its air class.
    init_sections(other, 1, "Zero");
    section[e].status = ST_AIRBORNE;
    section[e].x = 1002;
    section[e].y = 1000;
    section[e].height = 8000;
    // Done once status and position are set, so that the fighter is linked in where it now flies
    // and can be found near the section.
    test::link_flying_sections();
    // The first decision moved the section on to its return, so the patrol is put back. The
    // landing call is still in force, which leaves the enemy two squares away as the only reason
    // to stay.
    section[s].phaze = PHAZE_CAP;
    test::seed_dice(1);  // the count of the enemy's planes in the report
    section_decision(s);
    EXPECT_EQ(section[s].nearest_fighter, e);
    EXPECT_EQ(section[s].phaze, PHAZE_CAP);
    EXPECT_EQ(section[s].decision, DECIDE_DOGFIGHT);
}

TEST_F(PhazeMachine, OutOfFuelGlidesDown) {
    flying_at(1000, 1000);
    section[s].fuel = 0;
    // An empty tank comes before whatever the phaze would do. The phaze is set again on each
    // round, because a decision may change it.
    for (int p : {PHAZE_ASSEMBLE, PHAZE_STRIKE, PHAZE_TARGET_SEARCH, PHAZE_SCOUT, PHAZE_ARMED_SEARCH, PHAZE_CAP,
                  PHAZE_ASP, PHAZE_RETURN, PHAZE_SEARCH_BASE, PHAZE_EVADE}) {
        section[s].phaze = static_cast<u8>(p);
        section_decision(s);
        EXPECT_EQ(section[s].decision, DECIDE_GLIDE_DOWN) << p;
    }
}

TEST_F(PhazeMachine, AfterLandingAirbaseStrikesBelowCarrierStaysOnDeck) {
    section[s].status = ST_DECK;
    section[s].phaze = PHAZE_AFTER_LANDING;
    section[s].order = ORDER_STRIKE;
    section_decision(s);
    // Neither fuel nor ammunition is aboard, so there is nothing to unload and the carrier's
    // section is finished at once. Its old strike order is cleared, or it would be prepared for
    // the same mission again.
    EXPECT_EQ(section[s].phaze, PHAZE_IDLE);
    EXPECT_EQ(section[s].order, ORDER_NONE);
    EXPECT_EQ(section[s].decision, DECIDE_NOTHING);

    const int field = test::add_ship_at(test::add_class(Airbase, 10000), 0, 400, 440, 0);
    section[s].base_ship = static_cast<u8>(field);
    section[s].phaze = PHAZE_AFTER_LANDING;
    // The carrier's turn cleared the order and changed the phaze, so both are set again for the
    // airbase.
    section[s].order = ORDER_STRIKE;
    section_decision(s);
    // The phaze stays until the section is really below. Going idle now would leave it on the
    // field with nothing to send it down.
    EXPECT_EQ(section[s].phaze, PHAZE_AFTER_LANDING);
    EXPECT_EQ(section[s].decision, DECIDE_STRIKE_BELOW);
}

TEST_F(PhazeMachine, StrikeLeaderAtTargetReportsAndStartsSearch) {
    // Centre of sector (5, 6) far from home.
    flying_at(5 * 40 + 20, 6 * 40 + 20);
    section[s].order = ORDER_STRIKE;
    // A route of one point, with the section already in that sector, so this decision ends the
    // approach and not just one leg of it.
    section[s].route_points = 1;
    section[s].route_sx[0] = 5;
    section[s].route_sy[0] = 6;
    section[s].stage = 0;
    // A leg left over from an earlier search. It must go back to 0, or the new search would begin
    // part of the way through.
    section[s].search_leg = 3;
    section[s].phaze = PHAZE_STRIKE;
    test::queue_dice({1});  // the leader's report counts its own planes
    section_decision(s);
    // Exactly one die is used, for the count in the report. Another throw here would shift the
    // dice for whatever comes after.
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(section[s].phaze, PHAZE_TARGET_SEARCH);
    EXPECT_EQ(section[s].search_leg, 0);
    EXPECT_EQ(section[s].decision, DECIDE_SEARCH_TARGET);
    // The report is marked as sent although none was asked for: reaching the target is reason
    // enough, and the request flag stays clear.
    EXPECT_TRUE(test_report_sent_flag(s));
    EXPECT_FALSE(test_report_flag(s));
}

TEST_F(PhazeMachine, NewOrderWithoutMissionInTheAirComesHome) {
    flying_at(3000, 3000);
    section[s].phaze = PHAZE_SCOUT;
    section[s].order = ORDER_STAND_BY;
    // Set by hand here, as order_section would leave it for a section in the air. Without it the
    // scout would have no reason to look at its order again.
    set_order_bit(s, NEW_ORDER_BIT);
    section_decision(s);
    // A plain stand-by has no first phaze, so get_first_phaze gives NONE. In the air that has to
    // become a return, or the section would be left without a phaze to fly.
    EXPECT_EQ(section[s].phaze, PHAZE_RETURN);
    EXPECT_EQ(section[s].decision, DECIDE_TO_POINT_OPTION);
}

TEST_F(PhazeMachine, ImpossiblePhazeIsMended) {
    section[s].status = ST_DECK;
    // No phaze has this number. The mend depends on where the section is: idle on deck, but on its
    // way home in the air, where an idle section would have no flying to do.
    section[s].phaze = 40;
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_IDLE);
    flying_at(3000, 3000);
    section[s].phaze = 40;
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_RETURN);
}

TEST_F(PhazeMachine, StartCapStationsSpreadByPlace) {
    // The first section of its airgroup takes the first station.
    form_airgroups(force);
    EXPECT_EQ(get_start_cap(s), 0);
}

}  // namespace
