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
// Distances decide what a spot means. The base ship stands on (401, 401) and ships are seen under
// 16 squares. OVER_BASE is (405, 405), 4 squares off each way and in sight; AT_OPTION is (420,
// 420), 19 off each way and out of sight, though still in the base ship's sector. EN_ROUTE is
// (565, 405), in sector 14 but away from that sector's centre at (580, 420), so the section does
// not count as having arrived anywhere.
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
// ANY_BASE is the default and leaves the base ship unchecked; HOME and OTHER are compared with the
// two carriers that build() puts down.
enum Base { ANY_BASE, HOME, OTHER };

// The rest of the situation, as bits.
enum : unsigned {
    // Without this bit a case can still carry an order that does not match its phaze. The take-off
    // and assembly cases do so, and there the order alone is enough to move the section on.
    NEW_ORDER = 1u << 0,         // the order came while airborne (new-order bit)
    OWN_ORDER = 1u << 1,         // on an order of its own, outside the airgroup
    TWO_STAGES = 1u << 2,        // route points 1 and 2
    SECOND_STAGE = 1u << 3,      // already turned for route point 2
    VECTOR = 1u << 4,            // vectored to route point 1
    // Combined with TWO_ZEROS this still puts down one Zero for the first bit and the second for
    // the other: TWO_ZEROS by itself already gives two.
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
    // Decides two clocks at once: the 30 minutes a leader waits for its group, and the 20 minutes
    // an evader stays away.
    LONG_AGO = 1u << 19,         // took off 30 minutes ago (else 10)
    // Changes only the ship's status. The hulk stays on its square, so these cases show that a
    // sunk base ship is not taken as seen, however close.
    BASE_SUNK = 1u << 20,
    DECK_WRECKED = 1u << 21,     // the base ship's flight deck out of use
    NO_OTHER_CARRIER = 1u << 22, // no other carrier in the task force (the transfer goes to it all the same)
    LANDING_CLEARED = 1u << 23,  // first in the landing queue, deck lit for landing
    TAKE_OFF_QUEUED = 1u << 24,  // in the take-off queue, deck not lit
    // Includes the request itself, so it need not be combined with TAKE_OFF_QUEUED.
    TAKE_OFF_CLEARED = 1u << 25, // first in the take-off queue, deck lit for take-off
    LEADER_LOW = 1u << 26,       // with FOLLOWER: the leader in sight but below the assembly height
};

// One row of a table: the situation first, then what is expected after a single call of
// section_decision(). Rows use designated initialisers, which C++ accepts only in the order the
// fields are declared, so a new field has to go where the existing rows can still name theirs in
// order. Whatever a row leaves out takes the default here.
struct Case {
    const char* what;
    u8 phaze = 0;
    u8 order = 0;
    Kind kind = BOMBER;
    Spot spot = EN_ROUTE;
    Fuel fuel = FULL;
    u8 leg = 0;  // search leg at the start
    unsigned extras = 0;
    // These two are compared in every row that goes through run(), so a row there has to state
    // both; the default 0 is not a way to skip them.
    u8 want_phaze = 0;
    u8 want_decision = 0;
    // The report, leg, stage and load checks are skipped at -1, because 0 is a real expectation
    // for them: no report due, first leg, first stage, no bombs.
    int want_report = -1;  // report-due bit afterwards; -1 not looked at
    int want_leg = -1;
    int want_stage = -1;
    // False is checked as well: the section must then end with no target, even where an enemy ship
    // is in sight.
    bool want_target = false;  // the enemy ship is taken as the target
    Base want_base = ANY_BASE;
    int want_load = -1;  // bombs aboard afterwards
};

// Squares of the spots; the home carrier stands on (401, 401), sector (10, 10).
constexpr int HOME_X = 401, HOME_Y = 401;
// Both points lie in the base ship's row of sectors, 5 and 8 sectors to the east of it, so
// EN_ROUTE in sector 14 falls between home and the first point.
constexpr int ROUTE1_SX = 15, ROUTE1_SY = 10, ROUTE2_SX = 18, ROUTE2_SY = 10;

// Runs table rows against section_decision(). For each row build() makes a new world,
// make_section() fills in the section, place() sets it on its spot and enemy_section() adds
// aircraft round it; run() then takes one decision and compares the outcome. Tests that need
// several steps call build() themselves and go on from there, using s, home, other and force to
// reach the records.
class PhazeRules : public testing::Test {
protected:
    // A fresh world for one case: the home carrier and another carrier of one
    // force, the section and whatever the case puts round it. Visibility 4:
    // sections see each other up to 8 squares off, ships under 16 squares.
    void build(const Case& c) {
        // Everything starts again for each row, so no queue, warning or flag can carry over from
        // the row before.
        test::reset_world();
        init_signals();
        visibility = 4;
        // Noon is the fixed point for the launch times in make_section(): 11:50 is 10 minutes ago
        // and 11:30 is 30.
        clock_hours = 12;
        clock_mins = 0;
        test::add_air_class("Wildcat", VF);
        bomber = test::add_air_class("Dauntless", VB);
        // Three different loads, so that an expected load tells which choice was aboard: 3 for a
        // strike, 5 for an ASP.
        air_class[bomber].loads[0] = 3;
        air_class[bomber].loads[1] = 5;
        air_class[bomber].loads[2] = 7;
        zero = test::add_air_class("Zero", VF, 1);
        kate = test::add_air_class("Kate", VT, 1);
        const int carrier_class = test::add_class(Fleet_Carrier, 20000);
        force = test::add_task_force(0, 'H', 0, 0, 1, 1);
        home = test::add_ship_at(carrier_class, 0, HOME_X, HOME_Y, test::W, force);
        // Square 1001 is in sector 25 both ways, far out of sight of every spot. With
        // NO_OTHER_CARRIER the ship still exists but belongs to no force, so a search through the
        // force's carriers does not find it.
        other = test::add_ship_at(carrier_class, 0, 1001, 1001, test::W, (c.extras & NO_OTHER_CARRIER) ? NONE : force);
        const char* type = c.kind == FIGHTER ? "Wildcat" : "Dauntless";
        // The airgroup follows the aircraft, not the order: a fighter flying a strike case is
        // still in the CAP airgroup.
        const int group = c.kind == FIGHTER ? CAP : D_BOMBER;

        leader = NONE;
        if (c.extras & FOLLOWER) {
            // The leader goes into the airgroup before the section under test, which makes the
            // latter second in the list. It is built from the same case, so it has the same phaze,
            // order and fuel; its position is set further down, once the section has its own.
            leader = make_section(type, c);
            add_section_to_airgroup(force, group, leader);
        }
        s = make_section(type, c);
        add_section_to_airgroup(force, group, s);
        if (c.extras & WINGMAN_ON_DECK) {
            // init_sections() puts the new section at the old count, so the index has to be read
            // before the call. Coming after s in the airgroup, this section leaves s the leader.
            const int w = n_sections;
            init_sections(home, 1, type);
            section[w].status = ST_DECK;
            add_section_to_airgroup(force, group, w);
        }

        AirSection& a = section[s];
        // Has to come after the section joins its airgroup, since the assembly point is asked for
        // that section, and before the leader and the enemies, whose squares are measured from
        // this one.
        place(c.spot, a);
        if (leader != NONE) {
            AirSection& l = section[leader];
            // Two squares apart at the same height, well within the 8 squares at which sections
            // see each other.
            l.x = static_cast<i16>(a.x + 2);
            l.y = a.y;
            l.height = a.height;
            // At the assembly point the leader stands exactly on the point while the section is
            // one square off it, so the leader counts as assembled.
            if (c.spot == ASSEMBLY) {
                int x = 0, y = 0, h = 0;
                get_assembly_position(s, x, y, h);
                l.x = static_cast<i16>(x);
                l.y = static_cast<i16>(y);
            }
            // 100 squares is far beyond the 8 at which sections see each other, so the follower
            // takes its leader as gone.
            if (c.extras & LEADER_GONE) l.x = static_cast<i16>(a.x + 100);
            if (c.extras & LEADER_LOW) l.height = static_cast<i16>(a.height - 600);
        }

        // The offsets are chosen against the 40-square sectors and the 16-square sight of ships.
        // From EN_ROUTE at x = 565, +3 gives 568 in the same sector 14; -8 gives 557, in sight but
        // in sector 13; +30 gives 595, again in sector 14 but out of sight. From OVER_BASE at x =
        // 405 the same offsets give 408 in sector 10 and 397 in sector 9. Moving a spot means
        // checking these sums again.
        int ex = a.x, ey = a.y;
        if (c.extras & CARRIER_NEAR) ex -= 8;
        else if (c.extras & CARRIER_GONE) ex += 30;
        else ex += 3;
        enemy_ship = NONE;
        if (c.extras & (CARRIER_HERE | CARRIER_NEAR | CARRIER_GONE))
            enemy_ship = test::add_ship_at(test::add_class(Fleet_Carrier, 20000, 1), 1, ex, ey, test::E);
        else if (c.extras & DESTROYER_HERE)
            enemy_ship = test::add_ship_at(test::add_class(Destroyer, 1500, 1), 1, ex, ey, test::E);
        // The decision works from the ships a section already holds, so the enemy has to be
        // entered here as well as put on the map. That also lets CARRIER_GONE hold a ship that is
        // no longer in sight.
        if (enemy_ship != NONE) {
            // Seen at the last step: held by the section.
            a.seen_ships[0] = static_cast<u8>(enemy_ship);
            a.ships_seen = 1;
        }
        // Same square and same height as the section, so contact does not depend on visibility.
        if (c.extras & (ZERO | TWO_ZEROS)) enemy_section(zero, a.x, a.y, a.height);
        if (c.extras & TWO_ZEROS) enemy_section(zero, a.x, a.y, a.height);
        // Six squares off, inside the 8 at which sections see each other.
        if (c.extras & KATE) enemy_section(kate, a.x + 6, a.y, a.height);

        if (c.extras & BASE_SUNK) warship[home].status = SUNK;
        if (c.extras & DECK_WRECKED) warship[home].deck_damage = 5;
        // The request goes in through the normal signal, so the section's request bit is set along
        // with its place in the queue, and asking again in the step does not queue it twice.
        if (c.extras & (TAKE_OFF_QUEUED | TAKE_OFF_CLEARED)) signal_take_off_request(home, s);
        if (c.extras & TAKE_OFF_CLEARED) warship[home].deck_light = DECK_TAKE_OFF;
        // Both halves are needed for a clearance: first place in the landing queue and the deck
        // lit for landing. With the queue empty otherwise, the section is first at once.
        if (c.extras & LANDING_CLEARED) {
            signal_landing_request(home, s);
            warship[home].deck_light = DECK_LANDING;
        }
    }

    // A section aboard the home carrier, set up as the case has it.
    int make_section(const char* type, const Case& c) {
        // The section about to be made takes this index. init_sections() ties it to the home
        // carrier; what follows overrides the state it starts in.
        const int n = n_sections;
        init_sections(home, 1, type);
        AirSection& a = section[n];
        a.status = ST_AIRBORNE;
        a.height = 5000;
        a.phaze = c.phaze;
        a.order = c.order;
        a.search_leg = c.leg;
        // Indexed by Fuel, so the order must match the enum: FULL 60000, LOW 300, EMPTY 0,
        // JUST_ENOUGH 2000, ONE_SHORT 1999. The last two sit either side of the limit for turning
        // home from EN_ROUTE and mean nothing special elsewhere.
        static constexpr u16 fuel_units[] = {60000, 300, 0, 2000, 1999};
        a.fuel = fuel_units[c.fuel];
        // NO_AMMO wins if both bits are set. Ten rounds is enough to go on fighting; two already
        // sends an attacking fighter home.
        a.ammo = (c.extras & NO_AMMO) ? 0 : ((c.extras & LOW_AMMO) ? 2 : 10);
        // Choice 1 gives an ASP section a load of 5; other orders take choice 0, a load of 3.
        // Fighters carry none, whatever the order.
        a.load_choice = (c.order == ORDER_ASP || c.order == ORDER_ASP_STAND_BY) ? 1 : 0;
        a.load = (c.kind == BOMBER && !(c.extras & UNLOADED)) ? air_class[a.aircraft].loads[a.load_choice] : 0;
        a.option_sx = 10;
        a.option_sy = 10;
        // Against the clock of 12:00 this is 30 or 10 minutes in the air, which falls on either
        // side of the 20 evasion minutes set below.
        a.launch_hour = 11;
        a.launch_minute = (c.extras & LONG_AGO) ? 30 : 50;
        a.evasion_minutes = 20;
        // Names the other carrier even where it is outside the force, so an ordered transfer still
        // has somewhere to go.
        a.transfer_ship = static_cast<u8>(other);
        a.route_sx[0] = ROUTE1_SX;
        a.route_sy[0] = ROUTE1_SY;
        a.route_sx[1] = ROUTE2_SX;
        a.route_sy[1] = ROUTE2_SY;
        // With one point, reaching ROUTE1 ends the route; with two, the stage says which point the
        // section is making for, 0 the first and 1 the second.
        a.route_points = (c.extras & TWO_STAGES) ? 2 : 1;
        a.stage = (c.extras & SECOND_STAGE) ? 1 : 0;
        a.vector = (c.extras & VECTOR) ? 1 : 0;
        a.target_ship = NONE;
        // As its last decision left it: nothing in the air in sight.
        a.nearest_bomber = a.nearest_fighter = NONE;
        a.ships_seen = 0;
        // Cleared before build() enters the enemy ship in slot 0, so the remaining slots hold
        // nothing.
        for (u8& v : a.seen_ships) v = NONE;
        if (c.extras & NEW_ORDER) set_order_bit(n, NEW_ORDER_BIT);
        if (c.extras & OWN_ORDER) set_section_order(n);
        if (c.extras & STRAFED) set_strafe_flag(n);
        // A report already went out this step: a report the rule asks for
        // stays due, and no report is made here.
        set_report_sent_flag(n);
        return n;
    }

    // Puts the section on the square of a spot and, for the deck and the water, changes its status
    // and height too, since make_section() leaves it airborne at 5000.
    void place(Spot spot, AirSection& a) {
        switch (spot) {
        case OVER_BASE: set_xy(a, HOME_X + 4, HOME_Y + 4); break;
        case AT_OPTION: set_xy(a, 10 * 40 + 20, 10 * 40 + 20); break;
        case EN_ROUTE: set_xy(a, 14 * 40 + 5, 10 * 40 + 5); break;
        case ROUTE1: set_xy(a, ROUTE1_SX * 40 + 20, ROUTE1_SY * 40 + 20); break;
        case ROUTE2: set_xy(a, ROUTE2_SX * 40 + 20, ROUTE2_SY * 40 + 20); break;
        case ASSEMBLY: {
            // Asks for the assembly point of s, not of the section passed in, so s must already be
            // set and in its airgroup. The height comes from the same call; at another height the
            // section would not be properly at the point.
            int x = 0, y = 0, h = 0;
            get_assembly_position(s, x, y, h);
            set_xy(a, x + 1, y);
            a.height = static_cast<i16>(h);
            break;
        }
        case DECK:
            // Aboard means deck status and the carrier's own square together.
            a.status = ST_DECK;
            a.height = 60;
            set_xy(a, HOME_X, HOME_Y);
            break;
        case WATER:
            // One square beside the ship at height 0, so the plane is next to its base ship but
            // not on the deck.
            a.status = ST_AFLOAT;
            a.height = 0;
            set_xy(a, HOME_X + 1, HOME_Y);
            break;
        }
    }
    static void set_xy(AirSection& a, int x, int y) {
        a.x = static_cast<i16>(x);
        a.y = static_cast<i16>(y);
    }

    // Writes an enemy section straight into the next free slot instead of using init_sections(),
    // because it has no base ship to be made aboard of. It has fuel and rounds in plenty, so
    // neither is a reason for it to be out of the fight.
    void enemy_section(int type, int x, int y, int height) {
        const int e = n_sections++;
        AirSection& z = section[e];
        // Clears the slot first, so that fields not named here do not keep values from earlier
        // use.
        z = AirSection{};
        z.aircraft = static_cast<u8>(type);
        z.planes = 2;
        z.status = ST_AIRBORNE;
        z.x = static_cast<i16>(x);
        z.y = static_cast<i16>(y);
        z.height = static_cast<i16>(height);
        z.ammo = 10;
        z.fuel = 60000;
        // The links are set to NONE one by one so that no default value can be read as the index
        // of a real ship, force or section.
        z.base_ship = z.transfer_ship = z.airgroup_index = z.task_force = NONE;
        z.next_in_row = z.next_on_ship = z.spare = NONE;
        z.nearest_bomber = z.nearest_fighter = NONE;
    }

    // Builds, decides once and compares, row by row. A failed expectation does not stop the table,
    // and SCOPED_TRACE adds the row's text to the message.
    void run(const Case* cases, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            build(c);
            // Comes after build(), when the section, its leader and the enemies have their final
            // squares, and before the decision that has to find them.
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
            // Checked in every row, so a section that passes a ship by is shown to have taken no
            // target, not merely to have made another decision.
            EXPECT_EQ(a.target_ship, c.want_target ? enemy_ship : NONE);
            if (c.want_load >= 0) {
                EXPECT_EQ(a.load, c.want_load);
            }
            if (c.want_base != ANY_BASE) {
                EXPECT_EQ(a.base_ship, c.want_base == HOME ? home : other);
            }
            // The rules under test draw no random numbers, so a row gives the same result on each
            // run. A rule that starts to roll dice fails here even if its outcome happens to
            // match.
            EXPECT_EQ(test::dice_rolled(), 0);
        }
    }
    // Takes the row count from the array type, so a table can grow without a number to keep in
    // step.
    template <size_t N>
    void run(const Case (&cases)[N]) {
        run(cases, N);
    }

    // Set again by build() for each row; the first three are aircraft class numbers, used for
    // loads and for the enemy sections.
    int bomber = 0, zero = 0, kate = 0;
    // s is the section under test. leader and enemy_ship are NONE where the case has none, which
    // is why the target check can compare with enemy_ship only when a target is wanted.
    int force = 0, home = 0, other = 0, s = 0, leader = NONE, enemy_ship = NONE;
};

// PHAZE_TAKE_OFF is met both on deck and in the air. On deck the section waits until it is first
// in the queue with the deck lit. Once airborne the same call moves it to assembly and takes the
// assembly phaze's decision, so a change of phaze does not cost a step.
TEST_F(PhazeRules, TakeOffAndAssembly) {
    // A leader's wait has two ends. Launched at 11:50 with its second still on deck it waits, as
    // only 10 minutes have passed; launched at 11:30 it reaches 30 minutes and sets out. A
    // follower waits too if its leader is in sight but 600 too low, takes its slot if the leader
    // is at the right height, and goes alone if the leader is 100 squares away.
    const Case cases[] = {
        {.what = "on deck, not cleared: asks and waits", .phaze = PHAZE_TAKE_OFF, .order = ORDER_STRIKE, .spot = DECK,
         .want_phaze = PHAZE_TAKE_OFF, .want_decision = DECIDE_WAIT},
        {.what = "on deck, cleared: takes off", .phaze = PHAZE_TAKE_OFF, .order = ORDER_STRIKE, .spot = DECK,
         .extras = TAKE_OFF_CLEARED, .want_phaze = PHAZE_TAKE_OFF, .want_decision = DECIDE_TAKE_OFF},
        {.what = "recalled while waiting to take off: unloads", .phaze = PHAZE_TAKE_OFF, .order = ORDER_RECALL,
         .spot = DECK, .extras = TAKE_OFF_QUEUED, .want_phaze = PHAZE_AFTER_LANDING, .want_decision = DECIDE_UNLOAD},
        {.what = "airborne: on to assembly, flies there", .phaze = PHAZE_TAKE_OFF, .order = ORDER_STRIKE,
         .spot = EN_ROUTE, .want_phaze = PHAZE_ASSEMBLE, .want_decision = DECIDE_ASSEMBLE},
        {.what = "assembling, out of fuel: glides down", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .fuel = EMPTY, .want_phaze = PHAZE_ASSEMBLE, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "assembling fighter meets a Zero: fights", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .kind = FIGHTER, .spot = ASSEMBLY, .extras = ZERO, .want_phaze = PHAZE_ASSEMBLE,
         .want_decision = DECIDE_DOGFIGHT},
        {.what = "assembling bomber meets a Zero: flees", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .extras = ZERO, .want_phaze = PHAZE_ASSEMBLE, .want_decision = DECIDE_FLEE},
        {.what = "a CAP does not assemble", .phaze = PHAZE_ASSEMBLE, .order = ORDER_CAP, .kind = FIGHTER,
         .spot = OVER_BASE, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_CIRCLE_NEAR},
        {.what = "a section on its own order does not assemble", .phaze = PHAZE_ASSEMBLE, .order = ORDER_SCOUT,
         .spot = EN_ROUTE, .extras = OWN_ORDER, .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_SCOUT_ROUTE},
        {.what = "an evader does not assemble", .phaze = PHAZE_ASSEMBLE, .order = ORDER_EVADE, .spot = EN_ROUTE,
         .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_EVASION_POINT},
        {.what = "away from the assembly point: flies there", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = EN_ROUTE, .want_phaze = PHAZE_ASSEMBLE, .want_decision = DECIDE_ASSEMBLE},
        {.what = "a lone leader at the assembly point sets out", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "a leader whose second is still aboard waits", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .extras = WINGMAN_ON_DECK, .want_phaze = PHAZE_ASSEMBLE,
         .want_decision = DECIDE_ASSEMBLE_WAIT},
        {.what = "... but not beyond 30 minutes", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE, .spot = ASSEMBLY,
         .extras = WINGMAN_ON_DECK | LONG_AGO, .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "a follower beside its assembled leader takes its slot", .phaze = PHAZE_ASSEMBLE,
         .order = ORDER_STRIKE, .spot = ASSEMBLY, .extras = FOLLOWER, .want_phaze = PHAZE_ASSEMBLE,
         .want_decision = DECIDE_FORMATION},
        {.what = "a follower waits for its leader still climbing", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .extras = FOLLOWER | LEADER_LOW, .want_phaze = PHAZE_ASSEMBLE,
         .want_decision = DECIDE_ASSEMBLE_WAIT},
        {.what = "a recalled section does not assemble", .phaze = PHAZE_ASSEMBLE, .order = ORDER_RECALL,
         .spot = EN_ROUTE, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "a section sent to another ship does not assemble", .phaze = PHAZE_ASSEMBLE, .order = ORDER_TRANSFER,
         .spot = EN_ROUTE, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_base = OTHER},
        {.what = "a follower whose leader has left sets out alone", .phaze = PHAZE_ASSEMBLE, .order = ORDER_STRIKE,
         .spot = ASSEMBLY, .extras = FOLLOWER | LEADER_GONE, .want_phaze = PHAZE_STRIKE,
         .want_decision = DECIDE_STRIKE_ROUTE},
    };
    // No row here sets NEW_ORDER. Recall, transfer, CAP, evasion and a section's own order leave
    // the assembly phaze because of the order itself, and the phaze they move to decides in the
    // same step.
    run(cases);
}

// An empty tank keeps the phaze and gives a glide down, while a low one turns the section home.
// The limit is exact: from EN_ROUTE 2000 units go on and 1999 turn back. Turning home drops the
// bombs, 3 to 0 in the low-fuel row, and leaves a report due.
TEST_F(PhazeRules, StrikeTargetSearchAndAttack) {
    // What is worth attacking depends on the leg. A carrier is attacked while still flying out; a
    // destroyer is passed by then and on leg 1, but attacked from leg 2. Leg 5 ends the search,
    // yet a destroyer in sight is attacked first, so the ships have to be looked at before the leg
    // is. Arriving at the route point sets the leg back, from 3 to 0 in the row that starts the
    // search.
    const Case cases[] = {
        // Flying out.
        {.what = "strike flying out", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .want_phaze = PHAZE_STRIKE,
         .want_decision = DECIDE_STRIKE_ROUTE, .want_report = 0, .want_load = 3},
        {.what = "strike follower keeps formation", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .extras = FOLLOWER,
         .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_FORMATION},
        {.what = "strike out of fuel", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .fuel = EMPTY,
         .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "strike bomber meets a Zero", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .extras = ZERO,
         .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_FLEE},
        {.what = "strike bomber sees only a bomber: no threat", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE,
         .extras = KATE, .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "strike sees a carrier on the way: attacks it", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE,
         .extras = CARRIER_HERE, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "strike passes a destroyer by", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .extras = DESTROYER_HERE,
         .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "strike running low on fuel turns home, reports, jettisons its bombs", .phaze = PHAZE_STRIKE,
         .order = ORDER_STRIKE, .fuel = LOW, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION,
         .want_report = 1, .want_load = 0},
        {.what = "strike with just the fuel to get home goes on", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE,
         .fuel = JUST_ENOUGH, .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "strike a unit short of it turns home", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE,
         .fuel = ONE_SHORT, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "strike with no bombs left turns home", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE,
         .extras = UNLOADED, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "strike at the target starts its search", .phaze = PHAZE_STRIKE, .order = ORDER_STRIKE, .spot = ROUTE1,
         .leg = 3, .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_SEARCH_TARGET, .want_report = 1,
         .want_leg = 0},
        {.what = "strike given a scouting order", .phaze = PHAZE_STRIKE, .order = ORDER_SCOUT, .extras = NEW_ORDER,
         .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_SCOUT_ROUTE},
        // Searching round the target: the longer the search, the smaller the ship worth attacking.
        {.what = "search, nothing seen", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .leg = 2,
         .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_SEARCH_TARGET},
        {.what = "search follower keeps formation", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE,
         .extras = FOLLOWER, .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_FORMATION},
        {.what = "search leg 1 passes a destroyer by", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .leg = 1,
         .extras = DESTROYER_HERE, .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_SEARCH_TARGET},
        {.what = "search leg 2 attacks a destroyer", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .leg = 2,
         .extras = DESTROYER_HERE, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "search ended: home with a report", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .leg = 5,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "search ended, yet a ship in sight is attacked", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE,
         .leg = 5, .extras = DESTROYER_HERE, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_ATTACK_RUN,
         .want_target = true},
        {.what = "search low on fuel", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .fuel = LOW,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "search with no bombs", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .extras = UNLOADED,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "search recalled", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_RECALL, .extras = NEW_ORDER,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "search out of fuel", .phaze = PHAZE_TARGET_SEARCH, .order = ORDER_STRIKE, .fuel = EMPTY,
         .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_GLIDE_DOWN},
        // The attack.
        {.what = "attack: the target in sight", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE, .extras = CARRIER_HERE,
         .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "attack: target lost, back to searching", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE, .leg = 1,
         .extras = CARRIER_GONE, .want_phaze = PHAZE_TARGET_SEARCH, .want_decision = DECIDE_SEARCH_TARGET},
        {.what = "attack: one Zero does not stop a bomber", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE,
         .extras = CARRIER_HERE | ZERO, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_ATTACK_RUN,
         .want_target = true},
        {.what = "attack: two Zeros overwhelm a bomber", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE,
         .extras = CARRIER_HERE | TWO_ZEROS, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_FLEE},
        {.what = "attack: a fighter takes on the Zero", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE, .kind = FIGHTER,
         .extras = CARRIER_HERE | ZERO, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_DOGFIGHT},
        {.what = "attack: bombs gone, home", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE,
         .extras = CARRIER_HERE | UNLOADED, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "attack: a fighter that has strafed goes home", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE,
         .kind = FIGHTER, .extras = CARRIER_HERE | STRAFED, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "attack: a fighter with two rounds left goes home", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE,
         .kind = FIGHTER, .extras = CARRIER_HERE | LOW_AMMO, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "attack: a new order comes first", .phaze = PHAZE_ATTACK, .order = ORDER_SCOUT,
         .extras = CARRIER_HERE | NEW_ORDER, .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_SCOUT_ROUTE},
        {.what = "attack out of fuel", .phaze = PHAZE_ATTACK, .order = ORDER_STRIKE, .fuel = EMPTY,
         .extras = CARRIER_HERE, .want_phaze = PHAZE_ATTACK, .want_decision = DECIDE_GLIDE_DOWN},
    };
    // In the attack phaze one Zero does not turn a bomber from its run, but two send it to
    // PHAZE_RETURN, whose own rule then makes it flee in the same step. The fighter that turns on
    // the Zero must end with no target, though the carrier is in sight. A carrier 30 squares off
    // is lost and puts the section back to searching.
    run(cases);
}

// A scout reacts to any aircraft: the Kate sends it home, where a strike flies on. With a Zero it
// also goes home, but the decision is to flee, because the return phaze looks at the fighter
// before the course. Low fuel turns it back with no report due, unlike a strike; a report falls
// due where it reaches a route point. Down on the water it waits for pick-up even with an empty
// tank, so that is tested before the glide down.
TEST_F(PhazeRules, ScoutAndArmedSearch) {
    // Armed search attacks without changing phaze: it stays in PHAZE_ARMED_SEARCH with a target.
    // Reaching the last route point comes before the attack, so the carrier 3 squares away is left
    // alone there. With low fuel and a Zero present the phaze becomes return and the decision
    // flee, which shows the fuel being judged first.
    const Case cases[] = {
        {.what = "scout flying out", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .want_phaze = PHAZE_SCOUT,
         .want_decision = DECIDE_SCOUT_ROUTE, .want_report = 0},
        {.what = "scout follower keeps formation", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .extras = FOLLOWER,
         .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_FORMATION},
        {.what = "scout out of fuel", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .fuel = EMPTY,
         .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "scout sees a Zero: home, fleeing", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .extras = ZERO,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_FLEE},
        {.what = "scout sees any enemy aircraft: home", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .extras = KATE,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "scout running low on fuel: home, no report", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .fuel = LOW,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 0},
        {.what = "scout at its limit reports and comes home", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT,
         .spot = ROUTE1, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "scout at the first of two points turns and reports", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT,
         .spot = ROUTE1, .extras = TWO_STAGES, .want_phaze = PHAZE_SCOUT, .want_decision = DECIDE_SCOUT_ROUTE,
         .want_report = 1, .want_stage = 1},
        {.what = "scout at the second point comes home", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .spot = ROUTE2,
         .extras = TWO_STAGES | SECOND_STAGE, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION,
         .want_report = 1},
        {.what = "scout float plane down on the water, out of fuel: waits to be picked up", .phaze = PHAZE_SCOUT,
         .order = ORDER_SCOUT, .spot = WATER, .fuel = EMPTY, .want_phaze = PHAZE_LANDING,
         .want_decision = DECIDE_AFLOAT},
        {.what = "scout given a strike", .phaze = PHAZE_SCOUT, .order = ORDER_STRIKE, .extras = NEW_ORDER,
         .want_phaze = PHAZE_STRIKE, .want_decision = DECIDE_STRIKE_ROUTE},
        {.what = "armed search flying out", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH,
         .want_phaze = PHAZE_ARMED_SEARCH, .want_decision = DECIDE_SEARCH_ROUTE, .want_report = 0},
        {.what = "armed search follower keeps formation", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH,
         .extras = FOLLOWER, .want_phaze = PHAZE_ARMED_SEARCH, .want_decision = DECIDE_FORMATION},
        {.what = "armed search out of fuel", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH, .fuel = EMPTY,
         .want_phaze = PHAZE_ARMED_SEARCH, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "armed search attacks a ship in sight", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH,
         .extras = CARRIER_NEAR, .want_phaze = PHAZE_ARMED_SEARCH, .want_decision = DECIDE_ATTACK_RUN,
         .want_target = true},
        {.what = "armed search meets a Zero: flees", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH,
         .extras = ZERO, .want_phaze = PHAZE_ARMED_SEARCH, .want_decision = DECIDE_FLEE},
        {.what = "armed search low on fuel: home before fighting", .phaze = PHAZE_ARMED_SEARCH,
         .order = ORDER_ARMED_SEARCH, .fuel = LOW, .extras = ZERO, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_FLEE},
        {.what = "armed search with no bombs: home", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH,
         .extras = UNLOADED, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "armed search at its limit: home, whatever it sees", .phaze = PHAZE_ARMED_SEARCH,
         .order = ORDER_ARMED_SEARCH, .spot = ROUTE1, .extras = CARRIER_HERE, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION, .want_report = 1},
        {.what = "armed search turns at the first of two points", .phaze = PHAZE_ARMED_SEARCH,
         .order = ORDER_ARMED_SEARCH, .spot = ROUTE1, .extras = TWO_STAGES, .want_phaze = PHAZE_ARMED_SEARCH,
         .want_decision = DECIDE_SEARCH_ROUTE, .want_report = 1, .want_stage = 1},
        {.what = "armed search recalled", .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_RECALL, .extras = NEW_ORDER,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
    };
    // With two route points, arriving at ROUTE1 moves the stage from 0 to 1 and the section flies
    // on; with one, the same square is the end of the route.
    run(cases);
}

// The two patrols differ in what they fight. A CAP fighter turns on a bomber as readily as on a
// Zero, and does so even on a vector; an ASP bomber flees from a Zero and attacks ships. Over the
// base ship, running out of rounds or bombs leads straight to the landing phaze, because the
// return phaze sees the ship in the same step; far out it gives a return flight.
TEST_F(PhazeRules, Patrols) {
    // On a vector the sector decides what an ASP attacks. From x = 405 the destroyer at 408 is in
    // the section's own sector 10 and is attacked; the carrier at 397 is in sector 9 and is passed
    // by, though without a vector it would be attacked at the same distance.
    const Case cases[] = {
        {.what = "CAP on station", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER, .spot = OVER_BASE,
         .want_phaze = PHAZE_CAP, .want_decision = DECIDE_CIRCLE_NEAR},
        {.what = "CAP out of fuel", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER, .spot = OVER_BASE,
         .fuel = EMPTY, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "CAP out of rounds lands", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = NO_AMMO, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING},
        {.what = "CAP running low on fuel far out", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER,
         .fuel = LOW, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "CAP sees a bomber: goes for it", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER,
         .spot = OVER_BASE, .extras = KATE, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_DOGFIGHT},
        {.what = "CAP on a vector flies it", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = VECTOR, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_VECTOR},
        {.what = "CAP at the vector's end circles", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER,
         .spot = ROUTE1, .extras = VECTOR, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_CIRCLE_NEAR},
        {.what = "CAP engaged on a vector fights", .phaze = PHAZE_CAP, .order = ORDER_CAP, .kind = FIGHTER,
         .spot = OVER_BASE, .extras = VECTOR | ZERO, .want_phaze = PHAZE_CAP, .want_decision = DECIDE_DOGFIGHT},
        {.what = "CAP given an ASP order", .phaze = PHAZE_CAP, .order = ORDER_ASP, .kind = FIGHTER, .spot = OVER_BASE,
         .extras = NEW_ORDER, .want_phaze = PHAZE_ASP, .want_decision = DECIDE_CIRCLE_FAR},
        {.what = "ASP on station", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE, .want_phaze = PHAZE_ASP,
         .want_decision = DECIDE_CIRCLE_FAR, .want_load = 5},
        {.what = "ASP out of fuel", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE, .fuel = EMPTY,
         .want_phaze = PHAZE_ASP, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "ASP meets a Zero: flees", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE, .extras = ZERO,
         .want_phaze = PHAZE_ASP, .want_decision = DECIDE_FLEE},
        {.what = "ASP landing call at dusk: lands without its bombs", .phaze = PHAZE_ASP, .order = ORDER_ASP_STAND_BY,
         .spot = OVER_BASE, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING, .want_load = 0},
        {.what = "ASP low on fuel", .phaze = PHAZE_ASP, .order = ORDER_ASP, .fuel = LOW, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "ASP with its bombs gone", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE,
         .extras = UNLOADED, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING},
        {.what = "ASP attacks a ship in its sector", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE,
         .extras = DESTROYER_HERE, .want_phaze = PHAZE_ASP, .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "ASP attacks a ship in sight", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = OVER_BASE,
         .extras = CARRIER_NEAR, .want_phaze = PHAZE_ASP, .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "ASP on a vector flies it past a ship in the next sector", .phaze = PHAZE_ASP, .order = ORDER_ASP,
         .spot = OVER_BASE, .extras = VECTOR | CARRIER_NEAR, .want_phaze = PHAZE_ASP, .want_decision = DECIDE_VECTOR},
        {.what = "ASP on a vector attacks a ship in its own sector", .phaze = PHAZE_ASP, .order = ORDER_ASP,
         .spot = OVER_BASE, .extras = VECTOR | DESTROYER_HERE, .want_phaze = PHAZE_ASP,
         .want_decision = DECIDE_ATTACK_RUN, .want_target = true},
        {.what = "ASP at the vector's end patrols", .phaze = PHAZE_ASP, .order = ORDER_ASP, .spot = ROUTE1,
         .extras = VECTOR, .want_phaze = PHAZE_ASP, .want_decision = DECIDE_CIRCLE_FAR},
    };
    // The stand-by order brings an ASP down with its load jettisoned, 5 to 0. Reaching ROUTE1 ends
    // a vector and the section circles there.
    run(cases);
}

// Coming home depends on sight of the base ship. At 4 squares it is seen and the section goes on
// to landing; at the sector's centre, 19 squares off, it is not, and a search begins on leg 0. A
// sunk ship is not seen even from 4 squares, so the section keeps flying for its point option.
TEST_F(PhazeRules, ReturnSearchForTheBaseShipAndLanding) {
    // The base search ends at leg 5 in one of two ways. With another carrier in the force the
    // section takes it as base ship and returns to the point option; without one it keeps its base
    // and starts again. Both set the leg to 0, so a later search begins afresh.
    const Case cases[] = {
        {.what = "return flying to the point option", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "return follower keeps formation", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE, .extras = FOLLOWER,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_FORMATION},
        {.what = "return out of fuel", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE, .fuel = EMPTY,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "return bomber meets a Zero", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE, .extras = ZERO,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_FLEE},
        {.what = "return with the base ship in sight: asks to land", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING},
        {.what = "return at the point option, base ship not seen: searches", .phaze = PHAZE_RETURN,
         .order = ORDER_STRIKE, .spot = AT_OPTION, .leg = 3, .want_phaze = PHAZE_SEARCH_BASE,
         .want_decision = DECIDE_SEARCH_POINT_OPTION, .want_leg = 0},
        {.what = "return over a sunk base ship: not seen", .phaze = PHAZE_RETURN, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .extras = BASE_SUNK, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "search for the base ship goes on", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE,
         .spot = AT_OPTION, .leg = 2, .want_phaze = PHAZE_SEARCH_BASE, .want_decision = DECIDE_SEARCH_POINT_OPTION,
         .want_leg = 2},
        {.what = "search follower keeps formation", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE,
         .spot = AT_OPTION, .leg = 2, .extras = FOLLOWER, .want_phaze = PHAZE_SEARCH_BASE,
         .want_decision = DECIDE_FORMATION},
        {.what = "search out of fuel", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE, .spot = AT_OPTION,
         .fuel = EMPTY, .want_phaze = PHAZE_SEARCH_BASE, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "search meets a Zero", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE, .spot = AT_OPTION,
         .extras = ZERO, .want_phaze = PHAZE_SEARCH_BASE, .want_decision = DECIDE_FLEE},
        {.what = "search finds the base ship", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE, .spot = OVER_BASE,
         .leg = 2, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING},
        {.what = "search ended: makes for the other carrier", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE,
         .spot = AT_OPTION, .leg = 5, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION,
         .want_leg = 0, .want_base = OTHER},
        {.what = "search ended, no other carrier: searches again", .phaze = PHAZE_SEARCH_BASE, .order = ORDER_STRIKE,
         .spot = AT_OPTION, .leg = 5, .extras = NO_OTHER_CARRIER, .want_phaze = PHAZE_SEARCH_BASE,
         .want_decision = DECIDE_SEARCH_POINT_OPTION, .want_leg = 0, .want_base = HOME},
        {.what = "base ship sunk: at the search's end, the other carrier", .phaze = PHAZE_SEARCH_BASE,
         .order = ORDER_STRIKE, .spot = OVER_BASE, .leg = 5, .extras = BASE_SUNK, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION, .want_leg = 0, .want_base = OTHER},
        {.what = "landing: asks to land", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = OVER_BASE,
         .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_TO_LANDING, .want_base = HOME},
        {.what = "landing: cleared, flies the approach", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .extras = LANDING_CLEARED, .want_phaze = PHAZE_LANDING,
         .want_decision = DECIDE_LANDING_APPROACH},
        {.what = "landing: a Zero comes before the approach", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .extras = LANDING_CLEARED | ZERO, .want_phaze = PHAZE_LANDING,
         .want_decision = DECIDE_FLEE},
        {.what = "landing out of fuel", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = OVER_BASE, .fuel = EMPTY,
         .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "landing: on deck, unloads", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = DECK,
         .want_phaze = PHAZE_AFTER_LANDING, .want_decision = DECIDE_UNLOAD},
        {.what = "landing: on the water, waits to be picked up", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = WATER, .want_phaze = PHAZE_LANDING, .want_decision = DECIDE_AFLOAT},
        {.what = "landing: base ship lost to sight, searches", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = AT_OPTION, .leg = 3, .want_phaze = PHAZE_SEARCH_BASE, .want_decision = DECIDE_SEARCH_POINT_OPTION,
         .want_leg = 0},
        {.what = "landing: base ship sunk, searches", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = OVER_BASE,
         .leg = 3, .extras = BASE_SUNK, .want_phaze = PHAZE_SEARCH_BASE, .want_decision = DECIDE_SEARCH_POINT_OPTION,
         .want_leg = 0},
        {.what = "landing: deck wrecked, makes for the other carrier", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .leg = 3, .extras = DECK_WRECKED, .want_phaze = PHAZE_RETURN,
         .want_decision = DECIDE_TO_POINT_OPTION, .want_leg = 0, .want_base = OTHER},
        {.what = "landing: deck wrecked, no other carrier: asks anyway", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE,
         .spot = OVER_BASE, .extras = DECK_WRECKED | NO_OTHER_CARRIER, .want_phaze = PHAZE_LANDING,
         .want_decision = DECIDE_TO_LANDING, .want_base = HOME},
    };
    // Losing the ship and losing its deck are handled differently. If the base ship is sunk, the
    // section searches first and changes carrier only at the search's end; if the deck is wrecked
    // it changes at once. With no other carrier it goes on asking the wrecked ship. A Zero is
    // dealt with before a cleared approach is flown.
    run(cases);
}

// Going home takes both conditions, at the point and time up. Launched at 11:50 the section has
// used 10 of its 20 minutes and stays; launched at 11:30 it has used 30 and leaves, but only from
// the route point itself.
TEST_F(PhazeRules, Evasion) {
    // An evading bomber flees even from another bomber, which a strike ignores. Fighters still
    // fight.
    const Case cases[] = {
        {.what = "evading at the point, time not up", .phaze = PHAZE_EVADE, .order = ORDER_EVADE, .spot = ROUTE1,
         .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_EVASION_POINT, .want_load = 3},
        {.what = "evading at the point, time up: home", .phaze = PHAZE_EVADE, .order = ORDER_EVADE, .spot = ROUTE1,
         .extras = LONG_AGO, .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
        {.what = "evading, time up but not at the point yet", .phaze = PHAZE_EVADE, .order = ORDER_EVADE,
         .extras = LONG_AGO, .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_EVASION_POINT},
        {.what = "evading bomber sees a bomber: flees", .phaze = PHAZE_EVADE, .order = ORDER_EVADE, .extras = KATE,
         .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_FLEE},
        {.what = "evading fighter sees a bomber: fights", .phaze = PHAZE_EVADE, .order = ORDER_EVADE, .kind = FIGHTER,
         .extras = KATE, .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_DOGFIGHT},
        {.what = "evading out of fuel", .phaze = PHAZE_EVADE, .order = ORDER_EVADE, .fuel = EMPTY,
         .want_phaze = PHAZE_EVADE, .want_decision = DECIDE_GLIDE_DOWN},
        {.what = "evading, recalled", .phaze = PHAZE_EVADE, .order = ORDER_RECALL, .extras = NEW_ORDER,
         .want_phaze = PHAZE_RETURN, .want_decision = DECIDE_TO_POINT_OPTION},
    };
    run(cases);
}

// What the rules leave behind besides the phaze and the decision.

TEST_F(PhazeRules, TakeOffRequestIsQueuedAndARecallWithdrawsIt) {
    // Built by hand instead of through run(), because the same section has to be decided on
    // several times in a row. Nothing else is in the air, so the flying sections are not linked.
    build({.what = "", .phaze = PHAZE_TAKE_OFF, .order = ORDER_STRIKE, .spot = DECK});
    section_decision(s);
    ASSERT_EQ(warship[home].take_off_count, 1);
    EXPECT_EQ(warship[home].take_off_queue[0], s);
    section_decision(s);  // asked already: not queued twice
    EXPECT_EQ(warship[home].take_off_count, 1);

    // The order is changed without the new-order bit; on deck the recall is acted on all the same.
    // The section leaves the queue, so the count falls from 1 to 0.
    section[s].order = ORDER_RECALL;
    section_decision(s);
    EXPECT_EQ(section[s].phaze, PHAZE_AFTER_LANDING);
    EXPECT_EQ(warship[home].take_off_count, 0);
    signal_take_off_request(home, s);  // its request bit was cleared with it
    EXPECT_EQ(warship[home].take_off_count, 1);
}

// Changing base ship has to touch several records together: the landing queue, the chain of
// sections on both carriers, and the section's own base ship and point option.
TEST_F(PhazeRules, WreckedDeckSendsTheSectionToTheOtherCarriersChain) {
    build({.what = "", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = OVER_BASE});
    section_decision(s);
    ASSERT_EQ(warship[home].landing_count, 1);
    EXPECT_EQ(warship[home].landing_queue[0], s);

    // The deck is wrecked after the request, so that there is a place in the old queue to give up.
    warship[home].deck_damage = 5;
    section_decision(s);
    EXPECT_EQ(section[s].base_ship, other);
    EXPECT_EQ(warship[home].landing_count, 0);  // gives up its place in the old queue
    // The section was the carrier's only one, so its chain becomes empty and the section heads the
    // other carrier's.
    EXPECT_EQ(warship[home].first_section, NONE);
    EXPECT_EQ(warship[other].first_section, s);
    // Its point option is now the other carrier's sector.
    EXPECT_EQ(section[s].option_sx, get_sx(warship[other].x));
    // The carrier stands on square 1001 both ways, and 1001 / 40 gives sector 25.
    EXPECT_EQ(section[s].option_sy, get_sy(warship[other].y));
}

// Starts the section at the end of its vector, so one decision both ends the vector and removes
// the warning that called for it.
TEST_F(PhazeRules, VectorDoneStrikesOffItsWarning) {
    struct Row {
        u8 order;
        Kind kind;
        // How many warnings remain of each kind out of the two entered.
        int air_left, ship_left;
    };
    // The CAP's warnings are of aircraft, the ASP's of warships.
    const Row rows[] = {{ORDER_CAP, FIGHTER, 1, 2}, {ORDER_ASP, BOMBER, 2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.order));
        build({.what = "", .phaze = static_cast<u8>(r.order == ORDER_CAP ? 11 : 12), .order = r.order,
               .kind = r.kind, .spot = ROUTE1, .extras = VECTOR});
        // Entered after build(), which sets up the task force anew. Each kind gets one warning at
        // the section's route point and one at (3, 3). Only the warning of the patrol's own kind
        // at the route point goes: the CAP leaves 1 of aircraft and 2 of ships, the ASP 2 and 1.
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

// Sections of one airgroup spread over the ships they see: the section's place in the group is the
// slot it takes, held down to the last ship. Place 3 with two ships gives slot 1. If that ship is
// out of sight, the nearest in sight is taken instead, and the first held wins a tie.
TEST_F(PhazeRules, AirgroupSharesOutTheShipsSeen) {
    struct Row {
        const char* what;
        int place;           // sections of the airgroup before this one
        int n;               // ships held
        // Worked from the last two rows: place 1 of {9, 30, 4} points at the ship 30 squares off,
        // which is out of sight, so the nearest, 4 squares off in slot 2, is taken. Place 0 of
        // {30, -6, 6} also misses, and the two ships 6 squares off tie, so slot 1 comes first.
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
        build({.what = r.what, .phaze = PHAZE_ARMED_SEARCH, .order = ORDER_ARMED_SEARCH});
        AirSection& a = section[s];
        // Sections of the airgroup aboard, ahead of this one in its list.
        Airgroup& g = tf[force].airgroups[D_BOMBER];
        // build() has already entered the section as first of the group. The list is emptied and
        // refilled so that it comes after r.place others.
        g.count = 0;
        for (int i = 0; i < r.place; ++i) {
            const int w = n_sections;
            init_sections(home, 1, "Dauntless");
            add_section_to_airgroup(force, D_BOMBER, w);
        }
        add_section_to_airgroup(force, D_BOMBER, s);
        // Places count from 0. If this were wrong the slots below would mean nothing, so the test
        // stops here.
        ASSERT_EQ(airgroup_number(s), r.place);
        const int cls = test::add_class(Destroyer, 1500, 1);
        a.ships_seen = static_cast<u8>(r.n);
        for (int i = 0; i < r.n; ++i)
            a.seen_ships[i] = static_cast<u8>(test::add_ship_at(cls, 1, a.x + r.dx[i], a.y + r.dy[i], test::E));
        // Called directly, so the choice of ship is tested apart from the rules that decide
        // whether to attack at all.
        select_target_ship(s);
        EXPECT_EQ(a.target_ship, a.seen_ships[r.want]);
    }
}

TEST_F(PhazeRules, NoReportWhileGlidingDownOrOnTheApproach) {
    // A report due is made at the end of the step, but not on a glide down
    // or a landing approach: it waits for a later step.
    const Case cases[] = {
        {.what = "gliding down", .phaze = PHAZE_SCOUT, .order = ORDER_SCOUT, .fuel = EMPTY},
        {.what = "landing approach", .phaze = PHAZE_LANDING, .order = ORDER_STRIKE, .spot = OVER_BASE,
         .extras = LANDING_CLEARED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c);
        set_report_flag(s);
        // build() marks a report as already sent, which would hold this one back by itself. With
        // the mark cleared, only the glide down or the approach can be the reason it stays due.
        reset_report_sent_flag(s);
        section_decision(s);
        // Still due and not marked as sent: the report is put off, not dropped.
        EXPECT_TRUE(test_report_flag(s));
        EXPECT_FALSE(test_report_sent_flag(s));
        EXPECT_EQ(test::dice_rolled(), 0);
    }
}

// The point option is where a section expects its base ship, and it is brought up to date only by
// radio or by sight. The old value 5 tells the two outcomes apart, since the ship on square 401 is
// in sector 401 / 40 = 10.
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
        build({.what = r.what, .phaze = PHAZE_RETURN, .order = ORDER_STRIKE, .spot = r.spot});
        section[s].option_sx = section[s].option_sy = 5;  // where the base ship was
        // Taking away this crew entry is what makes the home carrier radio silent. Over the base
        // the section still gets sector 10 by sight, 4 squares off; from EN_ROUTE, 164 squares
        // away, it keeps the old 5.
        if (!r.radio) warship[home].crew[0] = 0;
        section_decision(s);
        EXPECT_EQ(section[s].option_sx, r.want_sx);
        EXPECT_EQ(section[s].option_sy, r.want_sy);
    }
}

}  // namespace
