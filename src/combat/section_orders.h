// Section orders and the phaze machine.
#pragma once
#include "core/records.h"

namespace tarvik {

// Air orders a section acts on: AirSection::order and Signal::air_order.
enum AirOrder : u8 {
    ORDER_NONE = 0,
    ORDER_STAND_BY = 3,  // arm and stand by
    ORDER_RECALL = 5,
    ORDER_REPORT = 9,  // send a report; the order in hand stays
    ORDER_STRIKE = 18,
    ORDER_ARMED_SEARCH = 19,
    ORDER_SCOUT = 20,
    ORDER_EVADE = 21,
    ORDER_REBASE = 22,
    ORDER_TRANSFER = 23,  // fly over to another ship
    ORDER_CAP = 24,       // combat air patrol
    ORDER_ASP = 25,       // anti-submarine patrol
    ORDER_CAP_STAND_BY = 26,  // also the call to land from a CAP
    ORDER_ASP_STAND_BY = 27,  // also the call to land from an ASP
    ORDER_VECTOR = 34,        // a patrol sent to a sector; the order in hand stays
};

// The mission phase of a section (AirSection::phaze).
enum Phaze : u8 {
    PHAZE_IDLE = 0,
    PHAZE_PREPARE = 1,  // bring up from below deck
    PHAZE_ARM = 2,
    PHAZE_FUEL = 3,  // then stand by or go
    PHAZE_TAKE_OFF = 4,
    PHAZE_ASSEMBLE = 5,  // over the base ship
    PHAZE_STRIKE = 6,    // flying out
    PHAZE_TARGET_SEARCH = 7,
    PHAZE_ATTACK = 8,
    PHAZE_SCOUT = 9,
    PHAZE_ARMED_SEARCH = 10,
    PHAZE_CAP = 11,
    PHAZE_ASP = 12,
    PHAZE_RETURN = 13,  // to the point option
    PHAZE_SEARCH_BASE = 14,
    PHAZE_LANDING = 15,
    PHAZE_AFTER_LANDING = 16,
    PHAZE_EVADE = 17,
    N_PHAZES = 18,
};

// What the section does this movement step (AirSection::decision): a deck
// move, or a place to fly to.
enum SectionDecision : u8 {
    DECIDE_NOTHING = 0,
    DECIDE_UNLOAD = 1,  // bombs off, tank emptied
    DECIDE_RAISE = 2,   // to the flight deck
    DECIDE_ARM = 4,
    DECIDE_FUEL = 5,
    DECIDE_TAKE_OFF = 6,
    DECIDE_WAIT = 7,  // on deck
    DECIDE_DOGFIGHT = 8,
    DECIDE_FLEE = 9,
    DECIDE_ASSEMBLE_WAIT = 10,  // at the assembly position, the others still coming
    DECIDE_ASSEMBLE = 11,
    DECIDE_CIRCLE_NEAR = 13,  // round the point option at one sector
    DECIDE_CIRCLE_FAR = 14,   // ... at two
    DECIDE_SCOUT_ROUTE = 15,  // to the route point in hand
    DECIDE_GLIDE_DOWN = 16,   // no fuel left
    DECIDE_ATTACK_RUN = 17,
    DECIDE_TO_POINT_OPTION = 18,
    DECIDE_STRIKE_ROUTE = 19,
    DECIDE_SEARCH_POINT_OPTION = 20,
    DECIDE_TO_LANDING = 21,  // the landing position
    DECIDE_LANDING_APPROACH = 22,
    DECIDE_STRIKE_BELOW = 23,  // take down from the deck
    DECIDE_SEARCH_TARGET = 24,
    DECIDE_EVASION_POINT = 25,
    DECIDE_AFLOAT = 26,  // a float plane waiting to be hoisted in
    DECIDE_FORMATION = 30,
    DECIDE_VECTOR = 32,
    DECIDE_SEARCH_ROUTE = 34,  // armed search: to the route point in hand
};

// The ship can reach the section by radio, or sees it.
int ship_to_air_contact(int ship, int s);
// Carries out the air order of signal s for the section in its first unit;
// 1 when the section took it.
int order_section(int s);
// Stores the order's fields in the section at once, without any test.
void give_section_order(int s);
// Marks the section as acting on an order of its own.
void set_section_order(int s);
void reset_section_order(int s);
int on_section_order(int s);
// Signals the section, from ship, to come back to its base ship.
void recall_section(int ship, int s);
// In the middle of sector (sx, sy): x and y within 18..22 of the sector's 40.
int in_centre_of_sector(int s, int sx, int sy);
// The point option follows the base ship's present sector.
void update_point_option(int s);

int any_cap_order(int order);
// A fighter, or a patrol of a type that can fight; armed: with rounds left and fuel to spare.
int threatening_fighter(int s);
int armed_fighter(int s);
int active_vector(int s);
// The CAP or ASP station direction, 0..7, from the section's place in its airgroup.
int get_start_cap(int s);
// The phaze an order leads to in the air; 255 when it has none.
int get_first_phaze(int s);
// 1 with the new phaze when a new order came since the last decision.
int air_order_changed(int s, int& phaze);
// Vector done: the threat warning at route point 1 is struck off the force's list.
void clear_active_vector(int s, int order);
// The stored target: the airgroup's share of the seen ships, else the nearest visible.
void select_target_ship(int s);
// Once per movement step: runs the section's phazes to one decision.
void section_decision(int s);

}  // namespace tarvik
