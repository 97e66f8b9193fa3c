/*
 * Moves air sections between a ship's hold, its deck and the air, one decision at a time. Requests
 * wait in two small queues held in the ship record, and the deck light says which queue may be
 * served; a section is cleared only at the head of its queue while the light matches.
 * ground_move() then carries out the decision and charges it to deck_ops or lift_ops, which the
 * time_to_ tests compare with a per-type allowance. Airborne sections come back through
 * check_section_status() or float_pick_up(), and both end in land_section(). Launches and landings
 * are announced by report_the_event().
 */
#include "combat/deck_ops.h"

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "core/chains.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "interface/tactical_map.h"
#include "signals/show_reports.h"
#include "view/battle_effects.h"
#include "view/broadside.h"

namespace tarvik {

const u8 ground_operations[11] = {4, 3, 2, 1, 1, 1, 0, 0, 0, 6, 0};
const u8 elevation_operations[11] = {3, 2, 2, 1, 1, 1, 0, 0, 0, 8, 0};

namespace {

constexpr int QUEUE_SIZE = 6;

bool ship_ok(int ship) { return ship >= 0 && ship < MAX_WARSHIPS; }
bool section_ok(int s) { return s >= 0 && s < MAX_SECTIONS; }

// Folds a type of 11 or more into Battery, so the result can index the eleven-entry operation
// tables.
int ship_type(int ship) {
    const int t = class_[warship[ship].ship_class].type;
    return t < 11 ? t : Battery;
}

// Lifts and catapults of the class, no more than the ship records.
int n_lifts(int ship) {
    const int n = class_[warship[ship].ship_class].lifts;
    return n < 4 ? n : 4;
}

void queue_append(u8* queue, u8& count, int s) {
    if (count >= QUEUE_SIZE) return;
    queue[count++] = static_cast<u8>(s);
}

// Closes the gap and keeps the order of the rest.
void queue_remove(u8* queue, u8& count, int s) {
    if (count > QUEUE_SIZE) count = QUEUE_SIZE;
    int j = 0;
    for (int i = 0; i < count; ++i)
        if (queue[i] != s) queue[j++] = queue[i];
    // Must run before count is lowered, since it blanks the slots between the new end and the old
    // one.
    for (int i = j; i < count; ++i) queue[i] = NONE;
    count = static_cast<u8>(j);
}

// The request bit stops a section from queueing twice. A full queue is refused before the bit is
// set; otherwise the section would be marked as waiting without having a place.
void signal_request(u8* queue, u8& count, int s, u8 bit) {
    if (!section_ok(s) || test_flag_bit(s, bit) || count >= QUEUE_SIZE) return;
    queue_append(queue, count, s);
    set_flag_bit(s, bit);
}

}  // namespace

int operational_catapults(int ship) {
    if (!ship_ok(ship)) return 0;
    int n = 0;
    for (int i = 0; i < n_lifts(ship); ++i)
        if (warship[ship].lift_damage[i] == 0) ++n;
    return n;
}

// A decked carrier works until deck damage reaches 5, and a catapult carrier needs one undamaged
// catapult. Any other ship passes once it is afloat and not damaged.
int flight_deck_operational(int ship) {
    if (!ship_ok(ship)) return 0;
    if (!still_afloat(ship) || ship_damaged(ship)) return 0;
    if (decked_carrier(ship)) return warship[ship].deck_damage < 5 ? 1 : 0;
    if (catapult_carrier(ship)) return operational_catapults(ship) > 0 ? 1 : 0;
    return 1;
}

int n_planes_on_deck(int ship) {
    if (!ship_ok(ship)) return 0;
    int planes = 0;
    for_each_on_ship(ship, [&](int s) {
        if (section_operational(s) && !section_airborne(s)) planes += section[s].planes;
    });
    return planes;
}

// The limit is ten ninths of the class's aircraft, rounded down: for 36 aircraft it is 40, so 39
// planes aboard still leave space and 40 do not. Planes below deck count too, because anything not
// airborne is included.
int space_on_carrier(int ship) {
    if (!ship_ok(ship)) return 0;
    return n_planes_on_deck(ship) < (class_[warship[ship].ship_class].aircraft * 10) / 9 ? 1 : 0;
}

// Unloading, arming and fuelling all draw on this one allowance. A type whose table entry is 0 can
// do none of them.
int time_to_arm(int ship) {
    if (!ship_ok(ship)) return 0;
    return warship[ship].deck_ops < ground_operations[ship_type(ship)] ? 1 : 0;
}

// The allowance grows with the working lifts: a table entry of 3 with two lifts working gives six
// moves. With no lift working it is 0, except at an Airbase, which has no limit.
int time_to_elevate(int ship) {
    if (!ship_ok(ship)) return 0;
    const int type = ship_type(ship);
    if (type == Airbase) return 1;
    return warship[ship].lift_ops < elevation_operations[type] * operational_catapults(ship) ? 1 : 0;
}

void set_deck_light(int ship) {
    if (!ship_ok(ship)) return;
    Warship& w = warship[ship];
    // Starts closed, so each early return and each failed condition below leaves the deck shut.
    w.deck_light = DECK_CLOSED;
    if (w.task_force >= MAX_TASK_FORCES || !test_carrier_turns(w.task_force) || !flight_deck_operational(ship))
        return;
    const bool air_base = ship_type(ship) == Airbase;
    const bool into_wind = w.heading == wind_direction;
    // Waiting take-offs come first: while one is queued the deck does not open for landing, even
    // if the ship is not heading into the wind and cannot launch either.
    if (w.take_off_count > 0) {
        if (air_base || into_wind) w.deck_light = DECK_TAKE_OFF;
    } else if ((air_base || (decked_carrier(ship) && into_wind) || (catapult_carrier(ship) && w.last_points == 0)) &&
               space_on_carrier(ship)) {  // the count of planes on deck, the dearest test, last
        w.deck_light = DECK_LANDING;
    }
}

// DECIDE_NOTHING counts as a deck decision here although ground_move() does nothing for it. A new
// deck decision needs a case in both switches.
int ground_move_decision(int s) {
    if (!section_ok(s)) return 0;
    switch (section[s].decision) {
    case DECIDE_NOTHING:
    case DECIDE_UNLOAD:
    case DECIDE_RAISE:
    case DECIDE_ARM:
    case DECIDE_FUEL:
    case DECIDE_TAKE_OFF:
    case DECIDE_STRIKE_BELOW:
    case DECIDE_AFLOAT: return 1;
    default: return 0;
    }
}

void signal_take_off_request(int ship, int s) {
    if (!ship_ok(ship)) return;
    Warship& w = warship[ship];
    signal_request(w.take_off_queue, w.take_off_count, s, TAKE_OFF_REQUESTED);
}

void signal_landing_request(int ship, int s) {
    if (!ship_ok(ship)) return;
    Warship& w = warship[ship];
    signal_request(w.landing_queue, w.landing_count, s, LANDING_REQUESTED);
}

void remove_from_take_off_q(int ship, int s) {
    if (!ship_ok(ship)) return;
    queue_remove(warship[ship].take_off_queue, warship[ship].take_off_count, s);
}

void remove_from_landing_q(int ship, int s) {
    if (!ship_ok(ship)) return;
    queue_remove(warship[ship].landing_queue, warship[ship].landing_count, s);
}

// Clears the bit as well as the queue entry, so the section can ask again; with the bit left set,
// signal_request() would ignore it.
void reset_take_off_request(int ship, int s) {
    if (section_ok(s)) clear_flag_bit(s, TAKE_OFF_REQUESTED);
    remove_from_take_off_q(ship, s);
}

void reset_landing_request(int ship, int s) {
    if (section_ok(s)) clear_flag_bit(s, LANDING_REQUESTED);
    remove_from_landing_q(ship, s);
}

int cleared_for_take_off(int ship, int s) {
    if (!ship_ok(ship)) return 0;
    const Warship& w = warship[ship];
    return w.take_off_count > 0 && w.take_off_queue[0] == s && w.deck_light == DECK_TAKE_OFF ? 1 : 0;
}

int cleared_to_land(int ship, int s) {
    if (!ship_ok(ship)) return 0;
    const Warship& w = warship[ship];
    return w.landing_count > 0 && w.landing_queue[0] == s && w.deck_light == DECK_LANDING ? 1 : 0;
}

int able_to_take_off(int, int s) { return section_ok(s) && section[s].status == ST_DECK ? 1 : 0; }

// The section must be over its own base ship at a height of exactly 60. Catapult carriers give 0
// here; their float planes come down on the water and return through float_pick_up().
int landing_on_carrier(int s) {
    if (!section_ok(s) || !section_airborne(s)) return 0;
    const AirSection& a = section[s];
    const int ship = a.base_ship;
    if (!ship_ok(ship)) return 0;
    if (a.x != warship[ship].x || a.y != warship[ship].y || a.height != 60) return 0;
    return decked_carrier(ship) || ship_type(ship) == Airbase ? 1 : 0;
}

namespace {

// Launches into the square ahead of the ship, facing wind_direction, at height 120. The caller has
// already checked the ship and that the section stands on deck; the deck light is not looked at
// here.
void take_off(int ship, int s) {
    // The queues hold only sections; the bound keeps a stray byte off the table.
    if (s < 0 || s >= MAX_SECTIONS) return;
    const Warship& w = warship[ship];
    int x = 0, y = 0;
    get_adjacent(w.x, w.y, w.heading, x, y);
    // A ship on the map's edge row would launch onto no square at all.
    if (!legal(x, y)) return;
    AirSection& a = section[s];
    a.status = ST_AIRBORNE;
    place_section(s, x, y, wind_direction, 120);
    a.launch_hour = static_cast<u8>(clock_hours);
    a.launch_minute = static_cast<u8>(clock_mins);
    update_point_option(s);
    reset_strafe_flag(s);
    a.ships_seen = 0;
    draw_take_off(ship, s);
    report_the_event(ship, s, 0);
}

}  // namespace

// A move beyond the round's allowance returns without changing anything, and a counter rises only
// when its move is made.
void ground_move(int s) {
    if (!section_ok(s)) return;
    AirSection& a = section[s];
    const int ship = a.base_ship;
    if (!ship_ok(ship)) return;
    Warship& w = warship[ship];
    switch (a.decision) {
    case DECIDE_UNLOAD:
        if (!time_to_arm(ship)) return;
        a.load = 0;
        a.fuel = 0;
        ++w.deck_ops;
        return;
    case DECIDE_RAISE:
        if (!time_to_elevate(ship)) return;
        a.status = ST_DECK;
        ++w.lift_ops;
        return;
    case DECIDE_ARM:
        if (!time_to_arm(ship)) return;
        a.ammo = 10;
        a.load = static_cast<u8>(get_bomb_type(s));
        ++w.deck_ops;
        return;
    case DECIDE_FUEL:
        if (!time_to_arm(ship)) return;
        a.fuel = static_cast<u16>(full_tank(s));
        ++w.deck_ops;
        return;
    case DECIDE_TAKE_OFF:
        if (able_to_take_off(ship, s)) take_off(ship, s);
        // The request goes even when the launch failed, so a section that cannot leave does not
        // hold the head of the queue.
        reset_take_off_request(ship, s);
        return;
    case DECIDE_STRIKE_BELOW:
        if (!time_to_elevate(ship)) return;
        a.status = ST_BELOW;
        ++w.lift_ops;
        return;
    case DECIDE_AFLOAT: float_pick_up(ship, s); return;
    default: return;
    }
}

// Hoisting in costs a lift move, so the section stays on the water if the allowance is spent.
// Taxiing covers one square per call and needs fuel.
void float_pick_up(int ship, int s) {
    if (!ship_ok(ship) || !section_ok(s)) return;
    AirSection& a = section[s];
    Warship& w = warship[ship];
    if (a.x == w.x && a.y == w.y) {
        if (!time_to_elevate(ship)) return;
        land_section(s);
        ++w.lift_ops;
        return;
    }
    if (out_of_fuel(s)) return;
    const int d = get_facing(a.x, a.y, w.x, w.y);
    int x = 0, y = 0;
    get_adjacent(a.x, a.y, d, x, y);
    if (!legal(x, y)) return;
    // The section leaves its old square before it is placed on the new one.
    remove_section(s);
    place_section(s, x, y, d, 0);
}

// Charges no lift move itself; float_pick_up() does that for a hoist. With an invalid base ship
// the section still goes on deck and off the map, but its request stays and nothing is reported.
void land_section(int s) {
    if (!section_ok(s)) return;
    AirSection& a = section[s];
    a.status = ST_DECK;
    remove_section(s);
    const int ship = a.base_ship;
    if (!ship_ok(ship)) return;
    reset_landing_request(ship, s);
    draw_landing(ship, s);
    report_the_event(ship, s, 1);
}

void check_section_status(int s) {
    if (!section_ok(s)) return;
    AirSection& a = section[s];
    // Sections that are not airborne also enter here and are left alone, since
    // landing_on_carrier() turns them away. Past this block the section is airborne at height 0.
    if (!section_airborne(s) || a.height != 0) {
        if (landing_on_carrier(s)) land_section(s);
        return;
    }
    if (float_plane(s)) {
        a.status = ST_AFLOAT;
        return;
    }
    // The raft holds one plane's crew; the crews of the others are lost.
    if (die_roll(6) > 3 && man_the_lifeboats(3, s, a.x, a.y)) lose_plane_crew_saved(s);
    destroy_section(s);
}

// Shown only when the look ship can see the ship concerned, belongs to the same task force and is
// capable of reading; otherwise nothing is drawn or cleared.
void report_the_event(int ship, int s, int landed) {
    if (!ship_ok(ship) || !section_ok(s)) return;
    const int look = look_ship;
    if (!ship_ok(look) || !visible(look, ship)) return;
    if (warship[look].task_force != warship[ship].task_force || !capable_of_reading(look)) return;
    start_report(look);
    up_in_text("Section");
    char call_sign[32] = "";
    get_section_name(call_sign, s);
    up_in_text(call_sign);
    if (catapult_carrier(ship))
        up_in_text(landed ? "has been picked up." : "has been catapulted.");
    else
        up_in_text(landed ? "has landed." : "has taken off.");
    show_overlay("Flight Officer ");
    if (landed && find_broadside(ship) != NONE) clear_landed_planes(section[s].planes);
}

}  // namespace tarvik
