// The phaze machine of an air section, phaze by phaze: for a section in a
// given situation (where it flies, its fuel and load, what it sees, its base
// ship, its airgroup, the clock) the phaze it ends in and the decision it
// takes, with what the rule changed on the way.
#include <gtest/gtest.h>

#include "combat/air_decisions.h"
#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/fighter_direction.h"
#include "signals/signal_table.h"
#include "support/world.h"

using namespace tarvik;

namespace {

// What the section flies, where it is, and how much fuel it has left.
enum Kind { FIGHTER, BOMBER };
enum Spot {
    OVER_BASE,  // a few squares off the base ship, well in sight of it
    AT_OPTION,  // centre of the base ship's sector, the base ship lost in the haze
    EN_ROUTE,   // open sea between home and the route points, off any centre
    ROUTE1,     // centre of route point 1's sector
    ROUTE2,     // centre of route point 2's sector
    ASSEMBLY,   // a square off the airgroup's assembly point
    DECK,       // on the flight deck
    WATER,      // a float plane down on the sea
};
// EN_ROUTE lies 4 sectors from the point option: 2000 is just enough to turn home on.
enum Fuel { FULL, LOW, EMPTY, JUST_ENOUGH, ONE_SHORT };
enum Base { ANY_BASE, HOME, OTHER };

// The rest of the situation, as bits.
enum : unsigned {
    NEW_ORDER = 1u << 0,         // the order came while airborne (new-order bit)
    OWN_ORDER = 1u << 1,         // on an order of its own, outside the airgroup
    TWO_STAGES = 1u << 2,        // route points 1 and 2
    SECOND_STAGE = 1u << 3,      // already turned for route point 2
    VECTOR = 1u << 4,            // vectored to route point 1
    ZERO = 1u << 5,              // an enemy fighter on the section's square
    TWO_ZEROS = 1u << 6,         // two of them
    KATE = 1u << 7,              // an enemy bomber a few squares off
    CARRIER_HERE = 1u << 8,      // an enemy carrier in the section's sector, held and in sight
    CARRIER_NEAR = 1u << 9,      // ... in sight in the next sector
    CARRIER_GONE = 1u << 10,     // ... held, but out of sight now
    DESTROYER_HERE = 1u << 11,   // an enemy destroyer in the section's sector
    UNLOADED = 1u << 12,         // bombs gone
    NO_AMMO = 1u << 13,          // no rounds left
    LOW_AMMO = 1u << 14,         // two rounds left
    STRAFED = 1u << 15,          // has strafed already
    FOLLOWER = 1u << 16,         // second of its airgroup, the leader flying close by
    LEADER_GONE = 1u << 17,      // with FOLLOWER: the leader far out of sight
    WINGMAN_ON_DECK = 1u << 18,  // leader of an airgroup whose second is still aboard
    LONG_AGO = 1u << 19,         // took off 30 minutes ago (else 10)
    BASE_SUNK = 1u << 20,
    DECK_WRECKED = 1u << 21,     // the base ship's flight deck out of use
    NO_OTHER_CARRIER = 1u << 22, // no other carrier in the task force (the transfer goes to it all the same)
    LANDING_CLEARED = 1u << 23,  // first in the landing queue, deck lit for landing
    TAKE_OFF_QUEUED = 1u << 24,  // in the take-off queue, deck not lit
    TAKE_OFF_CLEARED = 1u << 25, // first in the take-off queue, deck lit for take-off
    LEADER_LOW = 1u << 26,       // with FOLLOWER: the leader in sight but below the assembly height
};

struct Case {
    const char* what;
    u8 phaze = 0;
    u8 order = 0;
    Kind kind = BOMBER;
    Spot spot = EN_ROUTE;
    Fuel fuel = FULL;
    u8 leg = 0;  // search leg at the start
    unsigned extras = 0;
    u8 want_phaze = 0;
    u8 want_decision = 0;
    int want_report = -1;  // report-due bit afterwards; -1 not looked at
    int want_leg = -1;
    int want_stage = -1;
    bool want_target = false;  // the enemy ship is taken as the target
    Base want_base = ANY_BASE;
    int want_load = -1;  // bombs aboard afterwards
};

// Squares of the spots; the home carrier stands on (401, 401), sector (10, 10).
constexpr int HOME_X = 401, HOME_Y = 401;
constexpr int ROUTE1_SX = 15, ROUTE1_SY = 10, ROUTE2_SX = 18, ROUTE2_SY = 10;

class PhazeRules : public testing::Test {
protected:
    // A fresh world for one case: the home carrier and another carrier of one
    // force, the section and whatever the case puts round it. Visibility 4:
    // sections see each other up to 8 squares off, ships under 16 squares.
    void build(const Case& c) {
        test::reset_world();
        init_signals();
        visibility = 4;
        clock_hours = 12;
        clock_mins = 0;
        test::add_air_class("Wildcat", VF);
        bomber = test::add_air_class("Dauntless", VB);
        air_class[bomber].loads[0] = 3;
        air_class[bomber].loads[1] = 5;
        air_class[bomber].loads[2] = 7;
        zero = test::add_air_class("Zero", VF, 1);
        kate = test::add_air_class("Kate", VT, 1);
        const int carrier_class = test::add_class(Fleet_Carrier, 20000);
        force = test::add_task_force(0, 'H', 0, 0, 1, 1);
        home = test::add_ship_at(carrier_class, 0, HOME_X, HOME_Y, test::W, force);
        other = test::add_ship_at(carrier_class, 0, 1001, 1001, test::W, (c.extras & NO_OTHER_CARRIER) ? NONE : force);
        const char* type = c.kind == FIGHTER ? "Wildcat" : "Dauntless";
        const int group = c.kind == FIGHTER ? CAP : D_BOMBER;

        leader = NONE;
        if (c.extras & FOLLOWER) {
            leader = make_section(type, c);
            add_section_to_airgroup(force, group, leader);
        }
        s = make_section(type, c);
        add_section_to_airgroup(force, group, s);
        if (c.extras & WINGMAN_ON_DECK) {
            const int w = n_sections;
            init_sections(home, 1, type);
            section[w].status = 2;
            add_section_to_airgroup(force, group, w);
        }

        AirSection& a = section[s];
        place(c.spot, a);
        if (leader != NONE) {
            AirSection& l = section[leader];
            l.x = static_cast<i16>(a.x + 2);
            l.y = a.y;
            l.height = a.height;
            if (c.spot == ASSEMBLY) {
                int x = 0, y = 0, h = 0;
                get_assembly_position(s, x, y, h);
                l.x = static_cast<i16>(x);
                l.y = static_cast<i16>(y);
            }
            if (c.extras & LEADER_GONE) l.x = static_cast<i16>(a.x + 100);
            if (c.extras & LEADER_LOW) l.height = static_cast<i16>(a.height - 600);
        }

        int ex = a.x, ey = a.y;
        if (c.extras & CARRIER_NEAR) ex -= 8;
        else if (c.extras & CARRIER_GONE) ex += 30;
        else ex += 3;
        enemy_ship = NONE;
        if (c.extras & (CARRIER_HERE | CARRIER_NEAR | CARRIER_GONE))
            enemy_ship = test::add_ship_at(test::add_class(Fleet_Carrier, 20000, 1), 1, ex, ey, test::E);
        else if (c.extras & DESTROYER_HERE)
            enemy_ship = test::add_ship_at(test::add_class(Destroyer, 1500, 1), 1, ex, ey, test::E);
        if (enemy_ship != NONE) {
            // Seen at the last step: held by the section.
            a.seen_ships[0] = static_cast<u8>(enemy_ship);
            a.ships_seen = 1;
        }
        if (c.extras & (ZERO | TWO_ZEROS)) enemy_section(zero, a.x, a.y, a.height);
        if (c.extras & TWO_ZEROS) enemy_section(zero, a.x, a.y, a.height);
        if (c.extras & KATE) enemy_section(kate, a.x + 6, a.y, a.height);

        if (c.extras & BASE_SUNK) warship[home].status = SUNK;
        if (c.extras & DECK_WRECKED) warship[home].deck_damage = 5;
        if (c.extras & (TAKE_OFF_QUEUED | TAKE_OFF_CLEARED)) signal_take_off_request(home, s);
        if (c.extras & TAKE_OFF_CLEARED) warship[home].deck_light = 1;
        if (c.extras & LANDING_CLEARED) {
            signal_landing_request(home, s);
            warship[home].deck_light = 2;
        }
    }

    // A section aboard the home carrier, set up as the case has it.
    int make_section(const char* type, const Case& c) {
        const int n = n_sections;
        init_sections(home, 1, type);
        AirSection& a = section[n];
        a.status = 10;
        a.height = 5000;
        a.phaze = c.phaze;
        a.order = c.order;
        a.search_leg = c.leg;
        static constexpr u16 fuel_units[] = {60000, 300, 0, 2000, 1999};
        a.fuel = fuel_units[c.fuel];
        a.ammo = (c.extras & NO_AMMO) ? 0 : ((c.extras & LOW_AMMO) ? 2 : 10);
        a.load_choice = (c.order == ORDER_ASP || c.order == ORDER_ASP_STAND_BY) ? 1 : 0;
        a.load = (c.kind == BOMBER && !(c.extras & UNLOADED)) ? air_class[a.aircraft].loads[a.load_choice] : 0;
        a.option_sx = 10;
        a.option_sy = 10;
        a.launch_hour = 11;
        a.launch_minute = (c.extras & LONG_AGO) ? 30 : 50;
        a.evasion_minutes = 20;
        a.transfer_ship = static_cast<u8>(other);
        a.route_sx[0] = ROUTE1_SX;
        a.route_sy[0] = ROUTE1_SY;
        a.route_sx[1] = ROUTE2_SX;
        a.route_sy[1] = ROUTE2_SY;
        a.route_points = (c.extras & TWO_STAGES) ? 2 : 1;
        a.stage = (c.extras & SECOND_STAGE) ? 1 : 0;
        a.vector = (c.extras & VECTOR) ? 1 : 0;
        a.target_ship = NONE;
        // As its last decision left it: nothing in the air in sight.
        a.nearest_bomber = a.nearest_fighter = NONE;
        a.ships_seen = 0;
        for (u8& v : a.seen_ships) v = NONE;
        if (c.extras & NEW_ORDER) set_order_bit(n, 1);
        if (c.extras & OWN_ORDER) set_section_order(n);
        if (c.extras & STRAFED) set_strafe_flag(n);
        // A report already went out this step: a report the rule asks for
        // stays due, and no report is made here.
        set_report_sent_flag(n);
        return n;
    }

    void place(Spot spot, AirSection& a) {
        switch (spot) {
        case OVER_BASE: set_xy(a, HOME_X + 4, HOME_Y + 4); break;
        case AT_OPTION: set_xy(a, 10 * 40 + 20, 10 * 40 + 20); break;
        case EN_ROUTE: set_xy(a, 14 * 40 + 5, 10 * 40 + 5); break;
        case ROUTE1: set_xy(a, ROUTE1_SX * 40 + 20, ROUTE1_SY * 40 + 20); break;
        case ROUTE2: set_xy(a, ROUTE2_SX * 40 + 20, ROUTE2_SY * 40 + 20); break;
        case ASSEMBLY: {
            int x = 0, y = 0, h = 0;
            get_assembly_position(s, x, y, h);
            set_xy(a, x + 1, y);
            a.height = static_cast<i16>(h);
            break;
        }
        case DECK:
            a.status = 2;
            a.height = 60;
            set_xy(a, HOME_X, HOME_Y);
            break;
        case WATER:
            a.status = 3;
            a.height = 0;
            set_xy(a, HOME_X + 1, HOME_Y);
            break;
        }
    }
    static void set_xy(AirSection& a, int x, int y) {
        a.x = static_cast<i16>(x);
        a.y = static_cast<i16>(y);
    }

    void enemy_section(int type, int x, int y, int height) {
        const int e = n_sections++;
        AirSection& z = section[e];
        z = AirSection{};
        z.aircraft = static_cast<u8>(type);
        z.planes = 2;
        z.status = 10;
        z.x = static_cast<i16>(x);
        z.y = static_cast<i16>(y);
        z.height = static_cast<i16>(height);
        z.ammo = 10;
        z.fuel = 60000;
        z.base_ship = z.transfer_ship = z.airgroup_index = z.task_force = NONE;
        z.next_in_row = z.next_on_ship = z.spare = NONE;
        z.nearest_bomber = z.nearest_fighter = NONE;
    }

    void run(const Case* cases, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            build(c);
            test::link_flying_sections();
            section_decision(s);
            const AirSection& a = section[s];
            EXPECT_EQ(a.phaze, c.want_phaze);
            EXPECT_EQ(a.decision, c.want_decision);
            if (c.want_report >= 0) {
                EXPECT_EQ(test_report_flag(s), c.want_report);
            }
            if (c.want_leg >= 0) {
                EXPECT_EQ(a.search_leg, c.want_leg);
            }
            if (c.want_stage >= 0) {
                EXPECT_EQ(a.stage, c.want_stage);
            }
            EXPECT_EQ(a.target_ship, c.want_target ? enemy_ship : NONE);
            if (c.want_load >= 0) {
                EXPECT_EQ(a.load, c.want_load);
            }
            if (c.want_base != ANY_BASE) {
                EXPECT_EQ(a.base_ship, c.want_base == HOME ? home : other);
            }
            EXPECT_EQ(test::dice_rolled(), 0);
        }
    }
    template <size_t N>
    void run(const Case (&cases)[N]) {
        run(cases, N);
    }

    int bomber = 0, zero = 0, kate = 0;
    int force = 0, home = 0, other = 0, s = 0, leader = NONE, enemy_ship = NONE;
};

TEST_F(PhazeRules, TakeOffAndAssembly) {
    const Case cases[] = {
        {.what = "on deck, not cleared: asks and waits", .phaze = 4, .order = 18, .spot = DECK,
         .want_phaze = 4, .want_decision = 7},
        {.what = "on deck, cleared: takes off", .phaze = 4, .order = 18, .spot = DECK, .extras = TAKE_OFF_CLEARED,
         .want_phaze = 4, .want_decision = 6},
        {.what = "recalled while waiting to take off: unloads", .phaze = 4, .order = 5, .spot = DECK,
         .extras = TAKE_OFF_QUEUED, .want_phaze = 16, .want_decision = 1},
        {.what = "airborne: on to assembly, flies there", .phaze = 4, .order = 18, .spot = EN_ROUTE,
         .want_phaze = 5, .want_decision = 11},
        {.what = "assembling, out of fuel: glides down", .phaze = 5, .order = 18, .spot = ASSEMBLY, .fuel = EMPTY,
         .want_phaze = 5, .want_decision = 16},
        {.what = "assembling fighter meets a Zero: fights", .phaze = 5, .order = 18, .kind = FIGHTER,
         .spot = ASSEMBLY, .extras = ZERO, .want_phaze = 5, .want_decision = 8},
        {.what = "assembling bomber meets a Zero: flees", .phaze = 5, .order = 18, .spot = ASSEMBLY, .extras = ZERO,
         .want_phaze = 5, .want_decision = 9},
        {.what = "a CAP does not assemble", .phaze = 5, .order = 24, .kind = FIGHTER, .spot = OVER_BASE,
         .want_phaze = 11, .want_decision = 13},
        {.what = "a section on its own order does not assemble", .phaze = 5, .order = 20, .spot = EN_ROUTE,
         .extras = OWN_ORDER, .want_phaze = 9, .want_decision = 15},
        {.what = "an evader does not assemble", .phaze = 5, .order = 21, .spot = EN_ROUTE,
         .want_phaze = 17, .want_decision = 25},
        {.what = "away from the assembly point: flies there", .phaze = 5, .order = 18, .spot = EN_ROUTE,
         .want_phaze = 5, .want_decision = 11},
        {.what = "a lone leader at the assembly point sets out", .phaze = 5, .order = 18, .spot = ASSEMBLY,
         .want_phaze = 6, .want_decision = 19},
        {.what = "a leader whose second is still aboard waits", .phaze = 5, .order = 18, .spot = ASSEMBLY,
         .extras = WINGMAN_ON_DECK, .want_phaze = 5, .want_decision = 10},
        {.what = "... but not beyond 30 minutes", .phaze = 5, .order = 18, .spot = ASSEMBLY,
         .extras = WINGMAN_ON_DECK | LONG_AGO, .want_phaze = 6, .want_decision = 19},
        {.what = "a follower beside its assembled leader takes its slot", .phaze = 5, .order = 18,
         .spot = ASSEMBLY, .extras = FOLLOWER, .want_phaze = 5, .want_decision = 30},
        {.what = "a follower waits for its leader still climbing", .phaze = 5, .order = 18, .spot = ASSEMBLY,
         .extras = FOLLOWER | LEADER_LOW, .want_phaze = 5, .want_decision = 10},
        {.what = "a recalled section does not assemble", .phaze = 5, .order = 5, .spot = EN_ROUTE,
         .want_phaze = 13, .want_decision = 18},
        {.what = "a section sent to another ship does not assemble", .phaze = 5, .order = 23, .spot = EN_ROUTE,
         .want_phaze = 13, .want_decision = 18, .want_base = OTHER},
        {.what = "a follower whose leader has left sets out alone", .phaze = 5, .order = 18, .spot = ASSEMBLY,
         .extras = FOLLOWER | LEADER_GONE, .want_phaze = 6, .want_decision = 19},
    };
    run(cases);
}

TEST_F(PhazeRules, StrikeTargetSearchAndAttack) {
    const Case cases[] = {
        // Flying out.
        {.what = "strike flying out", .phaze = 6, .order = 18, .want_phaze = 6, .want_decision = 19,
         .want_report = 0, .want_load = 3},
        {.what = "strike follower keeps formation", .phaze = 6, .order = 18, .extras = FOLLOWER, .want_phaze = 6,
         .want_decision = 30},
        {.what = "strike out of fuel", .phaze = 6, .order = 18, .fuel = EMPTY, .want_phaze = 6,
         .want_decision = 16},
        {.what = "strike bomber meets a Zero", .phaze = 6, .order = 18, .extras = ZERO, .want_phaze = 6,
         .want_decision = 9},
        {.what = "strike bomber sees only a bomber: no threat", .phaze = 6, .order = 18, .extras = KATE,
         .want_phaze = 6, .want_decision = 19},
        {.what = "strike sees a carrier on the way: attacks it", .phaze = 6, .order = 18, .extras = CARRIER_HERE,
         .want_phaze = 8, .want_decision = 17, .want_target = true},
        {.what = "strike passes a destroyer by", .phaze = 6, .order = 18, .extras = DESTROYER_HERE,
         .want_phaze = 6, .want_decision = 19},
        {.what = "strike running low on fuel turns home, reports, jettisons its bombs", .phaze = 6, .order = 18,
         .fuel = LOW, .want_phaze = 13, .want_decision = 18, .want_report = 1, .want_load = 0},
        {.what = "strike with just the fuel to get home goes on", .phaze = 6, .order = 18, .fuel = JUST_ENOUGH,
         .want_phaze = 6, .want_decision = 19},
        {.what = "strike a unit short of it turns home", .phaze = 6, .order = 18, .fuel = ONE_SHORT,
         .want_phaze = 13, .want_decision = 18, .want_report = 1},
        {.what = "strike with no bombs left turns home", .phaze = 6, .order = 18, .extras = UNLOADED,
         .want_phaze = 13, .want_decision = 18, .want_report = 1},
        {.what = "strike at the target starts its search", .phaze = 6, .order = 18, .spot = ROUTE1, .leg = 3,
         .want_phaze = 7, .want_decision = 24, .want_report = 1, .want_leg = 0},
        {.what = "strike given a scouting order", .phaze = 6, .order = 20, .extras = NEW_ORDER, .want_phaze = 9,
         .want_decision = 15},
        // Searching round the target: the longer the search, the smaller the ship worth attacking.
        {.what = "search, nothing seen", .phaze = 7, .order = 18, .leg = 2, .want_phaze = 7, .want_decision = 24},
        {.what = "search follower keeps formation", .phaze = 7, .order = 18, .extras = FOLLOWER, .want_phaze = 7,
         .want_decision = 30},
        {.what = "search leg 1 passes a destroyer by", .phaze = 7, .order = 18, .leg = 1, .extras = DESTROYER_HERE,
         .want_phaze = 7, .want_decision = 24},
        {.what = "search leg 2 attacks a destroyer", .phaze = 7, .order = 18, .leg = 2, .extras = DESTROYER_HERE,
         .want_phaze = 8, .want_decision = 17, .want_target = true},
        {.what = "search ended: home with a report", .phaze = 7, .order = 18, .leg = 5, .want_phaze = 13,
         .want_decision = 18, .want_report = 1},
        {.what = "search ended, yet a ship in sight is attacked", .phaze = 7, .order = 18, .leg = 5,
         .extras = DESTROYER_HERE, .want_phaze = 8, .want_decision = 17, .want_target = true},
        {.what = "search low on fuel", .phaze = 7, .order = 18, .fuel = LOW, .want_phaze = 13, .want_decision = 18,
         .want_report = 1},
        {.what = "search with no bombs", .phaze = 7, .order = 18, .extras = UNLOADED, .want_phaze = 13,
         .want_decision = 18, .want_report = 1},
        {.what = "search recalled", .phaze = 7, .order = 5, .extras = NEW_ORDER, .want_phaze = 13,
         .want_decision = 18},
        {.what = "search out of fuel", .phaze = 7, .order = 18, .fuel = EMPTY, .want_phaze = 7,
         .want_decision = 16},
        // The attack.
        {.what = "attack: the target in sight", .phaze = 8, .order = 18, .extras = CARRIER_HERE, .want_phaze = 8,
         .want_decision = 17, .want_target = true},
        {.what = "attack: target lost, back to searching", .phaze = 8, .order = 18, .leg = 1,
         .extras = CARRIER_GONE, .want_phaze = 7, .want_decision = 24},
        {.what = "attack: one Zero does not stop a bomber", .phaze = 8, .order = 18, .extras = CARRIER_HERE | ZERO,
         .want_phaze = 8, .want_decision = 17, .want_target = true},
        {.what = "attack: two Zeros overwhelm a bomber", .phaze = 8, .order = 18,
         .extras = CARRIER_HERE | TWO_ZEROS, .want_phaze = 13, .want_decision = 9},
        {.what = "attack: a fighter takes on the Zero", .phaze = 8, .order = 18, .kind = FIGHTER,
         .extras = CARRIER_HERE | ZERO, .want_phaze = 8, .want_decision = 8},
        {.what = "attack: bombs gone, home", .phaze = 8, .order = 18, .extras = CARRIER_HERE | UNLOADED,
         .want_phaze = 13, .want_decision = 18},
        {.what = "attack: a fighter that has strafed goes home", .phaze = 8, .order = 18, .kind = FIGHTER,
         .extras = CARRIER_HERE | STRAFED, .want_phaze = 13, .want_decision = 18},
        {.what = "attack: a fighter with two rounds left goes home", .phaze = 8, .order = 18, .kind = FIGHTER,
         .extras = CARRIER_HERE | LOW_AMMO, .want_phaze = 13, .want_decision = 18},
        {.what = "attack: a new order comes first", .phaze = 8, .order = 20, .extras = CARRIER_HERE | NEW_ORDER,
         .want_phaze = 9, .want_decision = 15},
        {.what = "attack out of fuel", .phaze = 8, .order = 18, .fuel = EMPTY, .extras = CARRIER_HERE,
         .want_phaze = 8, .want_decision = 16},
    };
    run(cases);
}

TEST_F(PhazeRules, ScoutAndArmedSearch) {
    const Case cases[] = {
        {.what = "scout flying out", .phaze = 9, .order = 20, .want_phaze = 9, .want_decision = 15,
         .want_report = 0},
        {.what = "scout follower keeps formation", .phaze = 9, .order = 20, .extras = FOLLOWER, .want_phaze = 9,
         .want_decision = 30},
        {.what = "scout out of fuel", .phaze = 9, .order = 20, .fuel = EMPTY, .want_phaze = 9,
         .want_decision = 16},
        {.what = "scout sees a Zero: home, fleeing", .phaze = 9, .order = 20, .extras = ZERO, .want_phaze = 13,
         .want_decision = 9},
        {.what = "scout sees any enemy aircraft: home", .phaze = 9, .order = 20, .extras = KATE,
         .want_phaze = 13, .want_decision = 18},
        {.what = "scout running low on fuel: home, no report", .phaze = 9, .order = 20, .fuel = LOW,
         .want_phaze = 13, .want_decision = 18, .want_report = 0},
        {.what = "scout at its limit reports and comes home", .phaze = 9, .order = 20, .spot = ROUTE1,
         .want_phaze = 13, .want_decision = 18, .want_report = 1},
        {.what = "scout at the first of two points turns and reports", .phaze = 9, .order = 20, .spot = ROUTE1,
         .extras = TWO_STAGES, .want_phaze = 9, .want_decision = 15, .want_report = 1, .want_stage = 1},
        {.what = "scout at the second point comes home", .phaze = 9, .order = 20, .spot = ROUTE2,
         .extras = TWO_STAGES | SECOND_STAGE, .want_phaze = 13, .want_decision = 18, .want_report = 1},
        {.what = "scout float plane down on the water, out of fuel: waits to be picked up", .phaze = 9,
         .order = 20, .spot = WATER, .fuel = EMPTY, .want_phaze = 15, .want_decision = 26},
        {.what = "scout given a strike", .phaze = 9, .order = 18, .extras = NEW_ORDER, .want_phaze = 6,
         .want_decision = 19},
        {.what = "armed search flying out", .phaze = 10, .order = 19, .want_phaze = 10, .want_decision = 34,
         .want_report = 0},
        {.what = "armed search follower keeps formation", .phaze = 10, .order = 19, .extras = FOLLOWER,
         .want_phaze = 10, .want_decision = 30},
        {.what = "armed search out of fuel", .phaze = 10, .order = 19, .fuel = EMPTY, .want_phaze = 10,
         .want_decision = 16},
        {.what = "armed search attacks a ship in sight", .phaze = 10, .order = 19, .extras = CARRIER_NEAR,
         .want_phaze = 10, .want_decision = 17, .want_target = true},
        {.what = "armed search meets a Zero: flees", .phaze = 10, .order = 19, .extras = ZERO, .want_phaze = 10,
         .want_decision = 9},
        {.what = "armed search low on fuel: home before fighting", .phaze = 10, .order = 19, .fuel = LOW,
         .extras = ZERO, .want_phaze = 13, .want_decision = 9},
        {.what = "armed search with no bombs: home", .phaze = 10, .order = 19, .extras = UNLOADED,
         .want_phaze = 13, .want_decision = 18},
        {.what = "armed search at its limit: home, whatever it sees", .phaze = 10, .order = 19, .spot = ROUTE1,
         .extras = CARRIER_HERE, .want_phaze = 13, .want_decision = 18, .want_report = 1},
        {.what = "armed search turns at the first of two points", .phaze = 10, .order = 19, .spot = ROUTE1,
         .extras = TWO_STAGES, .want_phaze = 10, .want_decision = 34, .want_report = 1, .want_stage = 1},
        {.what = "armed search recalled", .phaze = 10, .order = 5, .extras = NEW_ORDER, .want_phaze = 13,
         .want_decision = 18},
    };
    run(cases);
}

TEST_F(PhazeRules, Patrols) {
    const Case cases[] = {
        {.what = "CAP on station", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE, .want_phaze = 11,
         .want_decision = 13},
        {.what = "CAP out of fuel", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE, .fuel = EMPTY,
         .want_phaze = 11, .want_decision = 16},
        {.what = "CAP out of rounds lands", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = NO_AMMO, .want_phaze = 15, .want_decision = 21},
        {.what = "CAP running low on fuel far out", .phaze = 11, .order = 24, .kind = FIGHTER, .fuel = LOW,
         .want_phaze = 13, .want_decision = 18},
        {.what = "CAP sees a bomber: goes for it", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = KATE, .want_phaze = 11, .want_decision = 8},
        {.what = "CAP on a vector flies it", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = VECTOR, .want_phaze = 11, .want_decision = 32},
        {.what = "CAP at the vector's end circles", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = ROUTE1,
         .extras = VECTOR, .want_phaze = 11, .want_decision = 13},
        {.what = "CAP engaged on a vector fights", .phaze = 11, .order = 24, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = VECTOR | ZERO, .want_phaze = 11, .want_decision = 8},
        {.what = "CAP given an ASP order", .phaze = 11, .order = 25, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = NEW_ORDER, .want_phaze = 12, .want_decision = 14},
        {.what = "ASP on station", .phaze = 12, .order = 25, .spot = OVER_BASE, .want_phaze = 12,
         .want_decision = 14, .want_load = 5},
        {.what = "ASP out of fuel", .phaze = 12, .order = 25, .spot = OVER_BASE, .fuel = EMPTY, .want_phaze = 12,
         .want_decision = 16},
        {.what = "ASP meets a Zero: flees", .phaze = 12, .order = 25, .spot = OVER_BASE, .extras = ZERO,
         .want_phaze = 12, .want_decision = 9},
        {.what = "ASP landing call at dusk: lands without its bombs", .phaze = 12, .order = 27, .spot = OVER_BASE,
         .want_phaze = 15, .want_decision = 21, .want_load = 0},
        {.what = "ASP low on fuel", .phaze = 12, .order = 25, .fuel = LOW, .want_phaze = 13, .want_decision = 18},
        {.what = "ASP with its bombs gone", .phaze = 12, .order = 25, .spot = OVER_BASE, .extras = UNLOADED,
         .want_phaze = 15, .want_decision = 21},
        {.what = "ASP attacks a ship in its sector", .phaze = 12, .order = 25, .spot = OVER_BASE,
         .extras = DESTROYER_HERE, .want_phaze = 12, .want_decision = 17, .want_target = true},
        {.what = "ASP attacks a ship in sight", .phaze = 12, .order = 25, .spot = OVER_BASE, .extras = CARRIER_NEAR,
         .want_phaze = 12, .want_decision = 17, .want_target = true},
        {.what = "ASP on a vector flies it past a ship in the next sector", .phaze = 12, .order = 25,
         .spot = OVER_BASE, .extras = VECTOR | CARRIER_NEAR, .want_phaze = 12, .want_decision = 32},
        {.what = "ASP on a vector attacks a ship in its own sector", .phaze = 12, .order = 25, .spot = OVER_BASE,
         .extras = VECTOR | DESTROYER_HERE, .want_phaze = 12, .want_decision = 17, .want_target = true},
        {.what = "ASP at the vector's end patrols", .phaze = 12, .order = 25, .spot = ROUTE1, .extras = VECTOR,
         .want_phaze = 12, .want_decision = 14},
    };
    run(cases);
}

TEST_F(PhazeRules, ReturnSearchForTheBaseShipAndLanding) {
    const Case cases[] = {
        {.what = "return flying to the point option", .phaze = 13, .order = 18, .want_phaze = 13,
         .want_decision = 18},
        {.what = "return follower keeps formation", .phaze = 13, .order = 18, .extras = FOLLOWER,
         .want_phaze = 13, .want_decision = 30},
        {.what = "return out of fuel", .phaze = 13, .order = 18, .fuel = EMPTY, .want_phaze = 13,
         .want_decision = 16},
        {.what = "return bomber meets a Zero", .phaze = 13, .order = 18, .extras = ZERO, .want_phaze = 13,
         .want_decision = 9},
        {.what = "return with the base ship in sight: asks to land", .phaze = 13, .order = 18, .spot = OVER_BASE,
         .want_phaze = 15, .want_decision = 21},
        {.what = "return at the point option, base ship not seen: searches", .phaze = 13, .order = 18,
         .spot = AT_OPTION, .leg = 3, .want_phaze = 14, .want_decision = 20, .want_leg = 0},
        {.what = "return over a sunk base ship: not seen", .phaze = 13, .order = 18, .spot = OVER_BASE,
         .extras = BASE_SUNK, .want_phaze = 13, .want_decision = 18},
        {.what = "search for the base ship goes on", .phaze = 14, .order = 18, .spot = AT_OPTION, .leg = 2,
         .want_phaze = 14, .want_decision = 20, .want_leg = 2},
        {.what = "search follower keeps formation", .phaze = 14, .order = 18, .spot = AT_OPTION, .leg = 2,
         .extras = FOLLOWER, .want_phaze = 14, .want_decision = 30},
        {.what = "search out of fuel", .phaze = 14, .order = 18, .spot = AT_OPTION, .fuel = EMPTY,
         .want_phaze = 14, .want_decision = 16},
        {.what = "search meets a Zero", .phaze = 14, .order = 18, .spot = AT_OPTION, .extras = ZERO,
         .want_phaze = 14, .want_decision = 9},
        {.what = "search finds the base ship", .phaze = 14, .order = 18, .spot = OVER_BASE, .leg = 2,
         .want_phaze = 15, .want_decision = 21},
        {.what = "search ended: makes for the other carrier", .phaze = 14, .order = 18, .spot = AT_OPTION,
         .leg = 5, .want_phaze = 13, .want_decision = 18, .want_leg = 0, .want_base = OTHER},
        {.what = "search ended, no other carrier: searches again", .phaze = 14, .order = 18, .spot = AT_OPTION,
         .leg = 5, .extras = NO_OTHER_CARRIER, .want_phaze = 14, .want_decision = 20, .want_leg = 0,
         .want_base = HOME},
        {.what = "base ship sunk: at the search's end, the other carrier", .phaze = 14, .order = 18,
         .spot = OVER_BASE, .leg = 5, .extras = BASE_SUNK, .want_phaze = 13, .want_decision = 18, .want_leg = 0,
         .want_base = OTHER},
        {.what = "landing: asks to land", .phaze = 15, .order = 18, .spot = OVER_BASE, .want_phaze = 15,
         .want_decision = 21, .want_base = HOME},
        {.what = "landing: cleared, flies the approach", .phaze = 15, .order = 18, .spot = OVER_BASE,
         .extras = LANDING_CLEARED, .want_phaze = 15, .want_decision = 22},
        {.what = "landing: a Zero comes before the approach", .phaze = 15, .order = 18, .spot = OVER_BASE,
         .extras = LANDING_CLEARED | ZERO, .want_phaze = 15, .want_decision = 9},
        {.what = "landing out of fuel", .phaze = 15, .order = 18, .spot = OVER_BASE, .fuel = EMPTY,
         .want_phaze = 15, .want_decision = 16},
        {.what = "landing: on deck, unloads", .phaze = 15, .order = 18, .spot = DECK, .want_phaze = 16,
         .want_decision = 1},
        {.what = "landing: on the water, waits to be picked up", .phaze = 15, .order = 18, .spot = WATER,
         .want_phaze = 15, .want_decision = 26},
        {.what = "landing: base ship lost to sight, searches", .phaze = 15, .order = 18, .spot = AT_OPTION, .leg = 3,
         .want_phaze = 14, .want_decision = 20, .want_leg = 0},
        {.what = "landing: base ship sunk, searches", .phaze = 15, .order = 18, .spot = OVER_BASE,
         .leg = 3, .extras = BASE_SUNK, .want_phaze = 14, .want_decision = 20, .want_leg = 0},
        {.what = "landing: deck wrecked, makes for the other carrier", .phaze = 15, .order = 18, .spot = OVER_BASE,
         .leg = 3, .extras = DECK_WRECKED, .want_phaze = 13, .want_decision = 18, .want_leg = 0,
         .want_base = OTHER},
        {.what = "landing: deck wrecked, no other carrier: asks anyway", .phaze = 15, .order = 18,
         .spot = OVER_BASE, .extras = DECK_WRECKED | NO_OTHER_CARRIER, .want_phaze = 15, .want_decision = 21,
         .want_base = HOME},
    };
    run(cases);
}

TEST_F(PhazeRules, Evasion) {
    const Case cases[] = {
        {.what = "evading at the point, time not up", .phaze = 17, .order = 21, .spot = ROUTE1, .want_phaze = 17,
         .want_decision = 25, .want_load = 3},
        {.what = "evading at the point, time up: home", .phaze = 17, .order = 21, .spot = ROUTE1,
         .extras = LONG_AGO, .want_phaze = 13, .want_decision = 18},
        {.what = "evading, time up but not at the point yet", .phaze = 17, .order = 21, .extras = LONG_AGO,
         .want_phaze = 17, .want_decision = 25},
        {.what = "evading bomber sees a bomber: flees", .phaze = 17, .order = 21, .extras = KATE, .want_phaze = 17,
         .want_decision = 9},
        {.what = "evading fighter sees a bomber: fights", .phaze = 17, .order = 21, .kind = FIGHTER, .extras = KATE,
         .want_phaze = 17, .want_decision = 8},
        {.what = "evading out of fuel", .phaze = 17, .order = 21, .fuel = EMPTY, .want_phaze = 17,
         .want_decision = 16},
        {.what = "evading, recalled", .phaze = 17, .order = 5, .extras = NEW_ORDER, .want_phaze = 13,
         .want_decision = 18},
    };
    run(cases);
}

// What the rules leave behind besides the phaze and the decision.

TEST_F(PhazeRules, TakeOffRequestIsQueuedAndARecallWithdrawsIt) {
    build({.what = "", .phaze = 4, .order = 18, .spot = DECK});
    section_decision(s);
    ASSERT_EQ(warship[home].take_off_count, 1);
    EXPECT_EQ(warship[home].take_off_queue[0], s);
    section_decision(s);  // asked already: not queued twice
    EXPECT_EQ(warship[home].take_off_count, 1);

    section[s].order = 5;
    section_decision(s);
    EXPECT_EQ(section[s].phaze, 16);
    EXPECT_EQ(warship[home].take_off_count, 0);
    signal_take_off_request(home, s);  // its request bit was cleared with it
    EXPECT_EQ(warship[home].take_off_count, 1);
}

TEST_F(PhazeRules, WreckedDeckSendsTheSectionToTheOtherCarriersChain) {
    build({.what = "", .phaze = 15, .order = 18, .spot = OVER_BASE});
    section_decision(s);
    ASSERT_EQ(warship[home].landing_count, 1);
    EXPECT_EQ(warship[home].landing_queue[0], s);

    warship[home].deck_damage = 5;
    section_decision(s);
    EXPECT_EQ(section[s].base_ship, other);
    EXPECT_EQ(warship[home].landing_count, 0);  // gives up its place in the old queue
    EXPECT_EQ(warship[home].first_section, NONE);
    EXPECT_EQ(warship[other].first_section, s);
    // Its point option is now the other carrier's sector.
    EXPECT_EQ(section[s].option_sx, get_sx(warship[other].x));
    EXPECT_EQ(section[s].option_sy, get_sy(warship[other].y));
}

TEST_F(PhazeRules, VectorDoneStrikesOffItsWarning) {
    struct Row {
        u8 order;
        Kind kind;
        int air_left, ship_left;
    };
    // The CAP's warnings are of aircraft, the ASP's of warships.
    const Row rows[] = {{ORDER_CAP, FIGHTER, 1, 2}, {ORDER_ASP, BOMBER, 2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.order));
        build({.what = "", .phaze = static_cast<u8>(r.order == ORDER_CAP ? 11 : 12), .order = r.order,
               .kind = r.kind, .spot = ROUTE1, .extras = VECTOR});
        add_aircraft_warning(force, ROUTE1_SX, ROUTE1_SY);
        add_aircraft_warning(force, 3, 3);
        add_warship_warning(force, ROUTE1_SX, ROUTE1_SY);
        add_warship_warning(force, 3, 3);
        section_decision(s);
        EXPECT_EQ(section[s].vector, 0);
        EXPECT_EQ(tf[force].n_air_warnings, r.air_left);
        EXPECT_EQ(tf[force].n_ship_warnings, r.ship_left);
    }
}

TEST_F(PhazeRules, AirgroupSharesOutTheShipsSeen) {
    struct Row {
        const char* what;
        int place;           // sections of the airgroup before this one
        int n;               // ships held
        int dx[3], dy[3];    // where they are, from the section; 30 is out of sight
        int want;            // the slot taken as target
    };
    const Row rows[] = {
        {"first of the airgroup: first ship", 0, 2, {5, 9}, {0, 0}, 0},
        {"second: second ship", 1, 2, {5, 9}, {0, 0}, 1},
        {"fourth of two ships: second ship", 3, 2, {5, 9}, {0, 0}, 1},
        {"third of three ships, even the farthest", 2, 3, {2, 4, 9}, {0, 0, 0}, 2},
        {"its ship out of sight: the nearest in sight", 1, 3, {9, 30, 4}, {0, 0, 0}, 2},
        {"equally near: the first held", 0, 3, {30, -6, 6}, {0, 0, 0}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        build({.what = r.what, .phaze = 10, .order = 19});
        AirSection& a = section[s];
        // Sections of the airgroup aboard, ahead of this one in its list.
        Airgroup& g = tf[force].airgroups[D_BOMBER];
        g.count = 0;
        for (int i = 0; i < r.place; ++i) {
            const int w = n_sections;
            init_sections(home, 1, "Dauntless");
            add_section_to_airgroup(force, D_BOMBER, w);
        }
        add_section_to_airgroup(force, D_BOMBER, s);
        ASSERT_EQ(airgroup_number(s), r.place);
        const int cls = test::add_class(Destroyer, 1500, 1);
        a.ships_seen = static_cast<u8>(r.n);
        for (int i = 0; i < r.n; ++i)
            a.seen_ships[i] = static_cast<u8>(test::add_ship_at(cls, 1, a.x + r.dx[i], a.y + r.dy[i], test::E));
        select_target_ship(s);
        EXPECT_EQ(a.target_ship, a.seen_ships[r.want]);
    }
}

TEST_F(PhazeRules, NoReportWhileGlidingDownOrOnTheApproach) {
    // A report due is made at the end of the step, but not on a glide down
    // or a landing approach: it waits for a later step.
    const Case cases[] = {
        {.what = "gliding down", .phaze = 9, .order = 20, .fuel = EMPTY},
        {.what = "landing approach", .phaze = 15, .order = 18, .spot = OVER_BASE, .extras = LANDING_CLEARED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c);
        set_report_flag(s);
        reset_report_sent_flag(s);
        section_decision(s);
        EXPECT_TRUE(test_report_flag(s));
        EXPECT_FALSE(test_report_sent_flag(s));
        EXPECT_EQ(test::dice_rolled(), 0);
    }
}

TEST_F(PhazeRules, PointOptionFollowsTheBaseShipOnlyInContact) {
    struct Row {
        const char* what;
        bool radio;
        Spot spot;
        int want_sx, want_sy;
    };
    const Row rows[] = {
        {"by radio, far out", true, EN_ROUTE, 10, 10},
        {"radio silent, base ship in sight of it", false, OVER_BASE, 10, 10},
        {"radio silent, far out: the old point option", false, EN_ROUTE, 5, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        build({.what = r.what, .phaze = 13, .order = 18, .spot = r.spot});
        section[s].option_sx = section[s].option_sy = 5;  // where the base ship was
        if (!r.radio) warship[home].crew[0] = 0;
        section_decision(s);
        EXPECT_EQ(section[s].option_sx, r.want_sx);
        EXPECT_EQ(section[s].option_sy, r.want_sy);
    }
}

}  // namespace
