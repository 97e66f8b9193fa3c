/*
 * Carries air orders from signals into the section records and then flies each section through its
 * mission. give_section_order copies a signal's order, route and load into the section;
 * order_section does so once it knows the section can be reached, and wakes an idle one.
 * section_decision runs the rule for the section's phaze, which either gives a decision or names
 * the next phaze, until a decision comes out and is stored. The two halves meet in the shared
 * section array: an order to a flying section raises the new-order bit, which the mission rules
 * consume through air_order_changed.
 */
#include "combat/section_orders.h"

#include "combat/aa_fire.h"
#include "combat/air_combat.h"
#include "combat/air_decisions.h"
#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/squares.h"
#include "signals/fighter_direction.h"
#include "signals/sector_reports.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"

namespace tarvik {

namespace {

int valid(int s) { return s >= 0 && s < MAX_SECTIONS; }

// The strike's attack kind chooses one of the type's three loads; the island
// kinds would index past them, so they fall back on the sea (3) and land (9) loads.
u8 load_index(u8 attack) {
    if (attack <= 2) return attack;
    // So 1 stays 1, 9 gives 2, and 3 or any other higher kind gives 0.
    return attack == 9 ? 2 : 0;
}

// Search rows beyond the last are taken as the last; 255 stays "none".
u8 search_row_of(u8 direction) {
    // NONE has to be tested before the cap, or 255 would come out as row 8. A direction of 12 does
    // become 8.
    if (direction == NONE || direction <= 8) return direction;
    return 8;
}

// With one sector the old second point stays in the record, but route_points of 1 keeps
// at_scouting_limit from looking at it. Stage goes back to 0 so that a section already on its
// second leg starts the new route from its first point.
void set_route(AirSection& a, const Signal& g) {
    a.route_sx[0] = g.sx[0];
    a.route_sy[0] = g.sy[0];
    a.route_points = 1;
    a.stage = 0;
    if (g.n_sectors == 2) {
        a.route_sx[1] = g.sx[1];
        a.route_sy[1] = g.sy[1];
        a.route_points = 2;
    }
}

// Orders that give the section a mission to prepare for. A rebase moves the
// section to its new ship at once, and a vector is for a patrol in the air:
// either would send a section aboard up with nothing to do, armed only to
// drop its load on the way home.
int starts_preparation(int order) {
    // Both ranges rest on the numeric order of the ORDER_ constants, so a constant added or moved
    // inside them changes which orders wake an idle section.
    return order == ORDER_STAND_BY || order == ORDER_RECALL || (order >= ORDER_STRIKE && order <= ORDER_EVADE) ||
           (order >= ORDER_TRANSFER && order <= ORDER_ASP_STAND_BY);
}

}  // namespace

// Either way is enough: a ship that cannot communicate can still pass orders to a section it can
// see.
int ship_to_air_contact(int ship, int s) { return capable_of_communication(ship) || section_visible_from_sea(ship, s); }

// Writes just the fields the order uses and leaves the rest from earlier orders. It does not ask
// whether the section is operational or in contact; order_section checks that first. A report,
// rebase or vector leaves a.order alone, so the mission in hand goes on.
void give_section_order(int s) {
    if (s < 0 || s >= MAX_SIGNALS) return;
    const Signal& g = cs[s];
    const int sec = g.unit[0];
    if (!valid(sec)) return;
    AirSection& a = section[sec];
    switch (g.air_order) {
    case ORDER_STAND_BY:
        a.order = g.air_order;
        a.load_choice = g.load;
        break;
    case ORDER_RECALL: a.order = g.air_order; break;
    case ORDER_REPORT: set_report_flag(sec); break;
    case ORDER_STRIKE:
        a.order = g.air_order;
        set_route(a, g);
        a.search_row = search_row_of(g.direction);
        a.load_choice = load_index(g.attack);
        break;
    case ORDER_ARMED_SEARCH:
    case ORDER_SCOUT:
        a.order = g.air_order;
        set_route(a, g);
        break;
    case ORDER_EVADE:
        a.order = g.air_order;
        set_route(a, g);
        a.evasion_minutes = g.value;
        break;
    case ORDER_REBASE: {
        // The section moves to the new ship's chain and airgroup, and gives up
        // its places in the old ship's queues, which it would otherwise block.
        const int former = a.base_ship;
        // A value that is no warship, or the ship the section already has, ends the order here.
        if (g.value >= MAX_WARSHIPS || g.value == former) break;
        change_base_carrier(sec, g.value);
        // The base is read again after the call, so the old queues are left alone if the section
        // did not in fact move. The range test keeps a former base of NONE from being used as a
        // ship.
        if (a.base_ship != former && former < MAX_WARSHIPS) {
            reset_take_off_request(former, sec);
            reset_landing_request(former, sec);
        }
        break;
    }
    // Only notes the ship. The base changes later, in get_first_phaze, when the section is in the
    // air and its mission is chosen.
    case ORDER_TRANSFER:
        a.order = g.air_order;
        a.transfer_ship = g.value;
        break;
    case ORDER_CAP:
    case ORDER_CAP_STAND_BY:
        a.order = g.air_order;
        // A fresh patrol order drops any earlier vector; left at 1, it would send the patrol off
        // to route point 0.
        a.vector = 0;
        break;
    case ORDER_ASP:
    case ORDER_ASP_STAND_BY:
        a.order = g.air_order;
        a.vector = 0;
        a.load_choice = 1;
        break;
    // Borrows route point 0 for the sector to fly to and keeps the patrol order, so cap or asp
    // picks the vector up through active_vector and still knows which patrol to resume.
    case ORDER_VECTOR:
        a.vector = 1;
        a.route_sx[0] = g.sx[0];
        a.route_sy[0] = g.sy[0];
        break;
    default: break;
    }
}

// Returns 1 if the section got the order and 0 if it did not. A section in the air needs contact
// with its base ship; one that is not flying takes the order directly.
int order_section(int s) {
    if (s < 0 || s >= MAX_SIGNALS) return 0;
    const Signal& g = cs[s];
    const int sec = g.unit[0];
    if (!valid(sec) || !section_operational(sec)) return 0;
    AirSection& a = section[sec];
    if (section_airborne(sec)) {
        // An order the base ship cannot pass on is lost.
        if (a.base_ship >= MAX_WARSHIPS || !ship_to_air_contact(a.base_ship, sec)) return 0;
        // Raised for every kind of order, so the next mission rule that reads it goes through
        // get_first_phaze again with whatever order then stands, even after a mere vector.
        set_order_bit(sec, NEW_ORDER_BIT);
        give_section_order(s);
        return 1;
    }
    give_section_order(s);
    // Only an idle section is moved. One already arming or fueling keeps its phaze, and its rule
    // reads the new order at the next decision; a recall, for instance, takes it to
    // PHAZE_AFTER_LANDING.
    if (a.phaze == PHAZE_IDLE && starts_preparation(g.air_order)) a.phaze = PHAZE_PREPARE;
    return 1;
}

// While this bit is up the section acts apart from its airgroup: it leaves without assembling,
// keeps out of formation, and its leader does not wait for it. after_landing clears it.
void set_section_order(int s) { set_order_bit(s, OWN_ORDER_BIT); }
void reset_section_order(int s) { clear_order_bit(s, OWN_ORDER_BIT); }
int on_section_order(int s) { return test_order_bit(s, OWN_ORDER_BIT); }

// Sends the recall as a signal to the section's base ship and does not touch the section itself,
// so the order in the record stays until the signal is acted on. Nothing is sent when new_signal
// gives NONE.
void recall_section(int ship, int s) {
    if (!valid(s) || ship < 0 || ship >= MAX_WARSHIPS) return;
    const i16 d = new_signal(ship, section[s].base_ship);
    if (d == NONE) return;
    Signal& g = cs[d];
    g.code = SIGNAL_SECTION_AIR_ORDER;
    g.air_order = ORDER_RECALL;
    g.n_units = 1;
    g.unit[0] = static_cast<u8>(s);
    g.state = SIGNAL_WAITING;
}

// Stores the base ship's present sector. section_decision calls this only while ship and section
// are in contact, so a section out of contact steers for the last sector it was given.
void update_point_option(int s) {
    if (!valid(s)) return;
    AirSection& a = section[s];
    if (a.base_ship >= MAX_WARSHIPS) return;
    a.option_sx = static_cast<u8>(get_sx(warship[a.base_ship].x));
    a.option_sy = static_cast<u8>(get_sy(warship[a.base_ship].y));
}

int any_cap_order(int order) { return order >= ORDER_CAP && order <= ORDER_ASP_STAND_BY; }

int active_vector(int s) { return valid(s) ? section[s].vector : 0; }

namespace {

// The section's place in its airgroup's list, whatever stands before it; 255 outside any.
int airgroup_place(int s) {
    if (!valid(s)) return NONE;
    const AirSection& a = section[s];
    if (a.task_force >= MAX_TASK_FORCES || a.airgroup_index >= N_AIRGROUPS) return NONE;
    const Airgroup& g = tf[a.task_force].airgroups[a.airgroup_index];
    for (int i = 0; i < g.count && i < AIRGROUP_SIZE; ++i)
        if (g.sections[i] == s) return i;
    return NONE;
}

}  // namespace

// Spreads the sections of an airgroup over eight starting legs: places 0, 1, 2 and 3 get legs 0,
// 4, 2 and 6, so the first two start half the round apart. A section with no place (255), or with
// place 8 or more, draws a leg by die.
int get_start_cap(int s) {
    static constexpr u8 cap_start_psn[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int p = airgroup_place(s);
    if (p >= 0 && p < 8) return cap_start_psn[p];
    return die_roll(8) - 1;
}

// More than a lookup: a transfer changes the base ship and a patrol order sets the starting leg,
// so call it once for each start of a mission. NONE means the order has no mission in the air;
// callers here turn that into PHAZE_RETURN.
int get_first_phaze(int s) {
    if (!valid(s)) return NONE;
    AirSection& a = section[s];
    switch (a.order) {
    case ORDER_STRIKE: return PHAZE_STRIKE;
    case ORDER_ARMED_SEARCH: return PHAZE_ARMED_SEARCH;
    case ORDER_SCOUT: return PHAZE_SCOUT;
    case ORDER_EVADE: return PHAZE_EVADE;
    case ORDER_TRANSFER: {
        // The two ships trade places: with base 3 and transfer ship 7, base 7 is asked for and
        // transfer_ship becomes 3. A second call under the same order would ask for 3 again.
        const u8 former = a.base_ship;
        if (a.transfer_ship < MAX_WARSHIPS) change_base_carrier(s, a.transfer_ship);
        a.transfer_ship = former;
        return PHAZE_RETURN;
    }
    case ORDER_RECALL:
    case ORDER_CAP_STAND_BY:
    case ORDER_ASP_STAND_BY: return PHAZE_RETURN;
    case ORDER_CAP: a.search_leg = static_cast<u8>(get_start_cap(s)); return PHAZE_CAP;
    case ORDER_ASP: a.search_leg = static_cast<u8>(get_start_cap(s)); return PHAZE_ASP;
    default: return NONE;
    }
}

// Clears the bit as it reads it, so each order is acted on once. phaze is written only when 1 is
// returned, and may then be NONE.
int air_order_changed(int s, int& phaze) {
    if (!test_order_bit(s, NEW_ORDER_BIT)) return 0;
    clear_order_bit(s, NEW_ORDER_BIT);
    phaze = get_first_phaze(s);
    return 1;
}

// Call it while route point 0 still holds the vectored sector, since that is where the warning is
// removed. A CAP vector removes an aircraft warning, any other order a warship warning. The vector
// itself is dropped even when the section has no task force.
void clear_active_vector(int s, int order) {
    if (!valid(s)) return;
    AirSection& a = section[s];
    a.vector = 0;
    if (a.task_force >= MAX_TASK_FORCES) return;
    if (order == ORDER_CAP)
        del_aircraft_warning(a.task_force, a.route_sx[0], a.route_sy[0]);
    else
        del_warship_warning(a.task_force, a.route_sx[0], a.route_sy[0]);
}

int in_centre_of_sector(int s, int sx, int sy) {
    if (!valid(s)) return 0;
    const AirSection& a = section[s];
    if (get_sx(a.x) != sx || get_sy(a.y) != sy) return 0;
    // Takes the place within a 40-unit square and accepts 18 to 22 on both axes: x of 100 gives 20
    // and passes, x of 103 gives 23 and fails.
    const int mx = a.x % 40, my = a.y % 40;
    return mx >= 18 && mx <= 22 && my >= 18 && my <= 22;
}

namespace {

int role(int s) { return get_section_role(s); }
const AirClass& type_of(int s) { return air_class[section[s].aircraft]; }
int diagonal_sectors_to_option(int s) {
    const AirSection& a = section[s];
    return diagonal_distance(get_sx(a.x), get_sy(a.y), a.option_sx, a.option_sy);
}
// Needs 400 for each sector to the point option and 400 more in hand: three sectors away, anything
// under 1600 is low.
int low_on_fuel(int s) { return section[s].fuel < 400 * (diagonal_sectors_to_option(s) + 1); }
int correctly_armed(int s) {
    const AirSection& a = section[s];
    if (a.ammo != 10) return 0;
    // The load the deck arms it with, whatever the choice byte holds.
    return role(s) == VF || a.load == get_bomb_type(s);
}
int out_of_ammo(int s) {
    const AirSection& a = section[s];
    // A section that is not VF is spent when its load is gone, but on CAP it is judged by its
    // ammunition, as VF is.
    if (role(s) != VF && a.order != ORDER_CAP) return a.load == 0;
    return a.ammo == 0;
}
// Unlike out_of_ammo this ignores the order. VF breaks off with ammunition still left, below 3, or
// once its strafe flag is up.
int call_off_attack(int s) {
    const AirSection& a = section[s];
    if (role(s) == VF) return a.ammo < 3 || test_strafe_flag(s);
    return a.load == 0;
}

}  // namespace

int threatening_fighter(int s) {
    // A section of another role counts too while it has a patrol order, provided its type has an
    // attack value.
    return valid(s) && (role(s) == VF || (any_cap_order(section[s].order) && type_of(s).attack != 0));
}
// The fuel test, the dearest, comes last.
int armed_fighter(int s) { return valid(s) && section[s].ammo > 2 && threatening_fighter(s) && !low_on_fuel(s); }

namespace {

int enemy_fighters(int s) { return section[s].enemy_strength != 0; }
int enemy_air_threat(int s) {
    const AirSection& a = section[s];
    // For an armed fighter any enemy strength is a threat; others react only when outnumbered. At
    // 4 against 4 the first responds and the second flies on.
    return (armed_fighter(s) && a.enemy_strength != 0) || a.own_strength < a.enemy_strength;
}
// More than three to one: with 3 of its own, 9 enemies are not enough and 10 are.
int enemy_fighters_overwhelming(int s) { return 3 * section[s].own_strength < section[s].enemy_strength; }
int enemy_aircraft_in_sight(int s) { return section[s].nearest_bomber != NONE || section[s].nearest_fighter != NONE; }
int engaged(int s) {
    const int f = section[s].nearest_fighter;
    return f != NONE && valid(f) && section_range(s, f) <= 4;
}
int at_route_point(int s, int i) {
    // The callers pass stage or route_points - 1, so a section with no route asks for point -1 and
    // has simply not arrived.
    if (i < 0 || i > 1) return 0;
    return in_centre_of_sector(s, section[s].route_sx[i], section[s].route_sy[i]);
}
int at_first_point(int s) { return at_route_point(s, 0); }
int at_target_position(int s) { return at_route_point(s, section[s].stage); }
int at_scouting_limit(int s) { return at_route_point(s, section[s].route_points - 1); }
int two_scouting_stages(int s) { return section[s].route_points == 2; }
int at_point_option(int s) { return in_centre_of_sector(s, section[s].option_sx, section[s].option_sy); }
// search_leg is shared: patrols put a starting leg of 0 to 7 in it. A search must therefore begin
// with start_section_search, or a section that came from leg 6 would end its search at once.
int at_end_search_position(int s) { return section[s].search_leg >= 5; }
int minutes_aloft(int s) {
    return time_difference(clock_hours, clock_mins, section[s].launch_hour, section[s].launch_minute);
}
int evasion_time_elapsed(int s) { return minutes_aloft(s) >= section[s].evasion_minutes; }
int base_carrier_sighted(int s) {
    const int b = section[s].base_ship;
    return b < MAX_WARSHIPS && ship_visible_from_air(b, s);
}
int seen_visible(int s, int i) {
    const int ship = section[s].seen_ships[i];
    return ship < MAX_WARSHIPS && ship_visible_from_air(ship, s);
}
int n_seen(int s) { return section[s].ships_seen < 4 ? section[s].ships_seen : 4; }
int enemy_ship_in_sight(int s) {
    for (int i = 0; i < n_seen(s); ++i)
        if (seen_visible(s, i)) return 1;
    return 0;
}
int enemy_ship_in_sector(int s) {
    const AirSection& a = section[s];
    for (int i = 0; i < n_seen(s); ++i) {
        // An empty slot holds 255: test it before reading the ship.
        if (!seen_visible(s, i)) continue;
        const Warship& w = warship[a.seen_ships[i]];
        if (get_sx(w.x) == get_sx(a.x) && get_sy(w.y) == get_sy(a.y)) return 1;
    }
    return 0;
}
int priority_target_sighted(int s, int k) {
    // The value asked for falls as k rises: strike passes 0 and wants 6 or more, while
    // target_search passes its leg, so on leg 4 a ship worth 2 will do.
    for (int i = 0; i < n_seen(s); ++i)
        if (seen_visible(s, i) && ship_value(section[s].seen_ships[i]) >= 6 - k) return 1;
    return 0;
}
int at_assembly_position(int s) {
    int x = 0, y = 0, h = 0;
    get_assembly_position(s, x, y, h);
    const int dh = section[s].height - h;
    // Height must be less than 500 off either way: 499 passes, 500 does not.
    return diagonal_distance(section[s].x, section[s].y, x, y) <= 5 && dh > -500 && dh < 500;
}
// Only the airgroup's leader can get a yes here; the others leave once they lose sight of it,
// through leader_has_left. Half an hour after its own launch the leader stops waiting for
// stragglers.
int all_assembled(int s) {
    if (airgroup_leader(s) != s) return 0;
    if (minutes_aloft(s) >= 30) return 1;
    const AirSection& a = section[s];
    if (a.task_force >= MAX_TASK_FORCES || a.airgroup_index >= N_AIRGROUPS) return 1;
    const Airgroup& g = tf[a.task_force].airgroups[a.airgroup_index];
    for (int i = 0; i < g.count && i < AIRGROUP_SIZE; ++i) {
        const int o = g.sections[i];
        // Sections that cannot come, or that fly under their own orders, must not hold up the
        // rest.
        if (o == s || !valid(o) || !section_operational(o) || on_section_order(o)) continue;
        if (!at_assembly_position(o)) return 0;
    }
    return 1;
}
int leader_has_left(int s) { return !visible_air_to_air(s, airgroup_leader(s)); }
int in_air_formation(int s) {
    const int l = airgroup_leader(s);
    // A leader has nobody to follow. The validity test also guards engaged(l) below, which reads
    // the leader's record.
    if (on_section_order(s) || l == s || !valid(l)) return 0;
    return visible_air_to_air(s, l) && !engaged(s) && !engaged(l);
}
void start_section_search(int s) { section[s].search_leg = 0; }
void report(int s) {
    // Only the leader raises the flag, so an airgroup sends one report and not one for each
    // section.
    if (airgroup_leader(s) == s) set_report_flag(s);
}
void change_course(int s) {
    section[s].stage = 1;
    report(s);
}
int afloat(int s) { return section[s].status == ST_AFLOAT; }
int on_deck(int s) { return section[s].status == ST_DECK; }
int carrier_base(int s) {
    const int b = section[s].base_ship;
    if (b >= MAX_WARSHIPS) return 0;
    const int type = class_[warship[b].ship_class].type;
    return type == Fleet_Carrier || type == Escort_Carrier;
}
int try_another_carrier(int s) {
    int ship = NONE;
    if (!another_carrier(s, ship) || ship >= MAX_WARSHIPS) return 0;
    change_base_carrier(s, ship);
    return 1;
}

constexpr int NEXT = -1;  // the rule gave a new phaze, not a decision
// Never leaves the rules: those that call forced_decision test for it and go on to their next
// check.
constexpr int NO_DECISION = -2;

// A phaze rule gives a decision, or NEXT with the new phaze in `ph`.
using PhazeRule = int (*)(int s, int& ph);

int go(int& ph, int p) {
    ph = p;
    return NEXT;
}
int base_of(int s) { return section[s].base_ship < MAX_WARSHIPS ? section[s].base_ship : NONE; }
int has_order(int s, int order) { return section[s].order == order; }
int stand_by_order(int s) {
    return has_order(s, ORDER_STAND_BY) || has_order(s, ORDER_CAP_STAND_BY) || has_order(s, ORDER_ASP_STAND_BY);
}
int fight_or_flee(int s) { return armed_fighter(s) ? DECIDE_DOGFIGHT : DECIDE_FLEE; }
// Out of fuel the section glides down; under threat it fights or flees.
int forced_decision(int s) {
    // Tested before any threat, since without fuel neither fighting nor fleeing is open to the
    // section.
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    return enemy_air_threat(s) ? fight_or_flee(s) : NO_DECISION;
}
// The mission the order leads to in the air.
int first(int s, int& ph) {
    ph = get_first_phaze(s);
    if (ph == NONE) ph = PHAZE_RETURN;  // an order with no mission in the air: come home
    return NEXT;
}
// A new order since the last decision: its mission, or home when it has none.
int order_changed(int s, int& ph) {
    int changed = 0;
    // The mission rules call this after their fuel and close-danger checks, so an order that
    // arrives in a fight stays pending in its bit until the section is free.
    if (!air_order_changed(s, changed)) return 0;
    ph = changed == NONE ? PHAZE_RETURN : changed;
    return 1;
}
// Home, reporting on the way.
int report_home(int s, int& ph) {
    report(s);
    return go(ph, PHAZE_RETURN);
}
int attack_in_sight(int s) {
    select_target_ship(s);
    return DECIDE_ATTACK_RUN;
}
// In formation the section follows its leader; else it flies its own way.
int own_way_or_formation(int s, int own) { return in_air_formation(s) ? DECIDE_FORMATION : own; }

int idle(int, int&) { return DECIDE_NOTHING; }

int prepare(int s, int& ph) {
    if (has_order(s, ORDER_RECALL)) return go(ph, PHAZE_AFTER_LANDING);
    if (section[s].status == ST_BELOW) return DECIDE_RAISE;
    if (on_deck(s)) return go(ph, PHAZE_ARM);
    // Neither below nor on deck leaves a section in the air, which heads home, or one afloat,
    // which PHAZE_LANDING deals with.
    return go(ph, section_airborne(s) ? PHAZE_RETURN : PHAZE_LANDING);
}

int arm(int s, int& ph) {
    if (has_order(s, ORDER_RECALL)) return go(ph, PHAZE_AFTER_LANDING);
    // A section told to evade leaves with whatever load it has, so as not to lose time on arming.
    if (correctly_armed(s) || has_order(s, ORDER_EVADE)) return go(ph, PHAZE_FUEL);
    return DECIDE_ARM;
}

int fuel(int s, int& ph) {
    if (has_order(s, ORDER_RECALL)) return go(ph, PHAZE_AFTER_LANDING);
    // Goes back if the load wanted has changed since arming. This test must stay the exact
    // opposite of the one in arm, or the two phazes would pass the section to and fro.
    if (!correctly_armed(s) && !has_order(s, ORDER_EVADE)) return go(ph, PHAZE_PREPARE);
    if (!section_fueled(s)) return DECIDE_FUEL;
    // A stand-by section waits here, armed and fueled, until another order lets it go.
    return stand_by_order(s) ? DECIDE_WAIT : go(ph, PHAZE_TAKE_OFF);
}

int take_off(int s, int& ph) {
    const int base = base_of(s);
    // Comes first because the take-off decision is carried out elsewhere; the section finds itself
    // flying at a later decision and moves on.
    if (section_airborne(s)) return go(ph, PHAZE_ASSEMBLE);
    if (has_order(s, ORDER_RECALL)) {
        // Withdraws the request, so a section that will not fly does not keep a place in the
        // take-off queue.
        if (base != NONE) reset_take_off_request(base, s);
        return go(ph, PHAZE_AFTER_LANDING);
    }
    if (base != NONE && cleared_for_take_off(base, s)) return DECIDE_TAKE_OFF;
    if (base != NONE) signal_take_off_request(base, s);
    return DECIDE_WAIT;
}

// Orders that leave at once, without waiting for the airgroup.
int flies_alone(int s) {
    const int order = section[s].order;
    return on_section_order(s) || order == ORDER_EVADE || order == ORDER_RECALL || order == ORDER_TRANSFER ||
           order == ORDER_CAP || order == ORDER_ASP;
}

int assemble(int s, int& ph) {
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (flies_alone(s)) return first(s, ph);
    if (!at_assembly_position(s)) return DECIDE_ASSEMBLE;
    if (all_assembled(s) || leader_has_left(s)) return first(s, ph);
    if (at_assembly_position(airgroup_leader(s)) && in_air_formation(s)) return DECIDE_FORMATION;
    return DECIDE_ASSEMBLE_WAIT;
}

int strike(int s, int& ph) {
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (order_changed(s, ph)) return NEXT;
    // Looked at before fuel and ammunition, so a section short of either still goes over to the
    // attack when a ship worth 6 or more is in view.
    if (priority_target_sighted(s, 0)) return go(ph, PHAZE_ATTACK);
    if (low_on_fuel(s) || out_of_ammo(s)) return report_home(s, ph);
    if (at_target_position(s)) {
        report(s);
        start_section_search(s);
        return go(ph, PHAZE_TARGET_SEARCH);
    }
    return own_way_or_formation(s, DECIDE_STRIKE_ROUTE);
}

int target_search(int s, int& ph) {
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (order_changed(s, ph)) return NEXT;
    if (priority_target_sighted(s, section[s].search_leg)) return go(ph, PHAZE_ATTACK);
    if (low_on_fuel(s) || out_of_ammo(s) || at_end_search_position(s)) return report_home(s, ph);
    return own_way_or_formation(s, DECIDE_SEARCH_TARGET);
}

int attack(int s, int& ph) {
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    if (enemy_fighters(s) && armed_fighter(s)) return DECIDE_DOGFIGHT;
    // A section that cannot fight presses on with its attack unless it is outnumbered by more than
    // three to one.
    if (enemy_fighters_overwhelming(s) && !armed_fighter(s)) return go(ph, PHAZE_RETURN);
    if (order_changed(s, ph)) return NEXT;
    if (call_off_attack(s)) return go(ph, PHAZE_RETURN);
    if (enemy_ship_in_sight(s)) return attack_in_sight(s);
    // The search leg is not reset, so a section that loses sight of its target takes up the search
    // where it left it.
    return go(ph, PHAZE_TARGET_SEARCH);
}

// With two route points, the first reached turns the section to the second.
void next_stage(int s) {
    if (two_scouting_stages(s) && at_first_point(s)) change_course(s);
}

int scout(int s, int& ph) {
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    // A scout does not fight: any enemy fighter strength sends it home.
    if (enemy_fighters(s) || low_on_fuel(s)) return go(ph, PHAZE_RETURN);
    // Comes before next_stage, which would otherwise have nothing to tell it that the route is
    // done. With two points the limit is the second, so reaching the first only turns the section.
    if (at_scouting_limit(s)) return report_home(s, ph);
    if (order_changed(s, ph)) return NEXT;
    next_stage(s);
    return own_way_or_formation(s, DECIDE_SCOUT_ROUTE);
}

int armed_search(int s, int& ph) {
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    if (low_on_fuel(s) || call_off_attack(s)) return go(ph, PHAZE_RETURN);
    if (at_scouting_limit(s)) return report_home(s, ph);
    if (enemy_air_threat(s)) return fight_or_flee(s);
    if (order_changed(s, ph)) return NEXT;
    if (enemy_ship_in_sight(s)) return attack_in_sight(s);
    next_stage(s);
    return own_way_or_formation(s, DECIDE_SEARCH_ROUTE);
}

// A vectored patrol flies to the sector it was sent to; once there the
// vector is done and it takes up its station again.
int vectored(int s, int station) {
    if (!at_first_point(s)) return DECIDE_VECTOR;
    clear_active_vector(s, section[s].order);
    return station;
}

int cap(int s, int& ph) {
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    if (out_of_ammo(s) || low_on_fuel(s)) return go(ph, PHAZE_RETURN);
    // Close combat, within range 4, comes before new orders and vectors; aircraft merely in sight
    // are left until last, so a vectored patrol flies past them.
    if (engaged(s)) return DECIDE_DOGFIGHT;
    if (order_changed(s, ph)) return NEXT;
    if (has_order(s, ORDER_CAP_STAND_BY)) return go(ph, PHAZE_RETURN);
    if (active_vector(s)) return vectored(s, DECIDE_CIRCLE_NEAR);
    return enemy_aircraft_in_sight(s) ? DECIDE_DOGFIGHT : DECIDE_CIRCLE_NEAR;
}

int asp(int s, int& ph) {
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (order_changed(s, ph)) return NEXT;
    if (low_on_fuel(s) || out_of_ammo(s) || has_order(s, ORDER_ASP_STAND_BY)) return go(ph, PHAZE_RETURN);
    // A ship in the section's own sector is attacked even on the way to a vector; one farther off
    // only when there is no vector.
    if (enemy_ship_in_sector(s)) return attack_in_sight(s);
    if (active_vector(s)) return vectored(s, DECIDE_CIRCLE_FAR);
    if (enemy_ship_in_sight(s)) return attack_in_sight(s);
    return DECIDE_CIRCLE_FAR;
}

int return_home(int s, int& ph) {
    dump_bombs(s);
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (base_carrier_sighted(s)) return go(ph, PHAZE_LANDING);
    if (at_point_option(s)) {
        start_section_search(s);
        return go(ph, PHAZE_SEARCH_BASE);
    }
    return own_way_or_formation(s, DECIDE_TO_POINT_OPTION);
}

int search_base(int s, int& ph) {
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (base_carrier_sighted(s)) return go(ph, PHAZE_LANDING);
    if (at_end_search_position(s)) {
        // Starts again at leg 0 before the next step, because both the trip to another carrier and
        // a further search here would otherwise find the search already ended.
        start_section_search(s);
        return try_another_carrier(s) ? go(ph, PHAZE_RETURN) : DECIDE_SEARCH_POINT_OPTION;
    }
    return own_way_or_formation(s, DECIDE_SEARCH_POINT_OPTION);
}

int landing(int s, int& ph) {
    const int base = base_of(s);
    // Deck and water are tested before forced_decision, so a section that is down is not told to
    // glide, fight or flee.
    if (on_deck(s)) return go(ph, PHAZE_AFTER_LANDING);
    if (afloat(s)) return DECIDE_AFLOAT;
    if (const int d = forced_decision(s); d != NO_DECISION) return d;
    if (!base_carrier_sighted(s)) {
        start_section_search(s);
        return go(ph, PHAZE_SEARCH_BASE);
    }
    if (base != NONE && cleared_to_land(base, s)) return DECIDE_LANDING_APPROACH;
    // Looks for another carrier only when the base's flight deck is out of action; if the deck is
    // merely busy, the section files a request and waits its turn.
    if (base != NONE && !flight_deck_operational(base) && try_another_carrier(s)) {
        start_section_search(s);
        return go(ph, PHAZE_RETURN);
    }
    if (base != NONE) signal_landing_request(base, s);
    return DECIDE_TO_LANDING;
}

int after_landing(int s, int& ph) {
    AirSection& a = section[s];
    reset_section_order(s);
    // Load and fuel must both be gone before anything else. A recalled section that never took off
    // also comes this way and is emptied like one that has landed.
    if (a.load != 0 || a.fuel != 0) return DECIDE_UNLOAD;
    if (has_order(s, ORDER_CAP_STAND_BY) || has_order(s, ORDER_ASP_STAND_BY)) return go(ph, PHAZE_PREPARE);
    // Goes idle if it is off the deck or belongs to a carrier; a section on the deck of any other
    // ship is struck below first.
    if (!on_deck(s) || carrier_base(s)) {
        a.order = ORDER_NONE;
        ph = PHAZE_IDLE;
        // Written here because section_decision stores a new phaze only when a rule returns NEXT,
        // and this one returns a decision.
        a.phaze = PHAZE_IDLE;
        return DECIDE_NOTHING;
    }
    return DECIDE_STRIKE_BELOW;
}

int evade(int s, int& ph) {
    if (out_of_fuel(s)) return DECIDE_GLIDE_DOWN;
    if (enemy_aircraft_in_sight(s)) return fight_or_flee(s);
    if (order_changed(s, ph)) return NEXT;
    // Both are needed. The minutes run from launch, not from arrival, so with 60 ordered and 45
    // spent on the way the section stays 15 more.
    if (at_first_point(s) && evasion_time_elapsed(s)) return go(ph, PHAZE_RETURN);
    return DECIDE_EVASION_POINT;
}

// By phaze.
constexpr PhazeRule phaze_rules[N_PHAZES] = {
    idle,   prepare, arm, fuel, take_off, assemble, strike, target_search, attack,
    scout,  armed_search, cap, asp, return_home, search_base, landing, after_landing, evade,
};

int phaze_rule(int s, int& ph) {
    const int p = section[s].phaze;
    // A phaze that cannot be: home if flying, else idle.
    if (p >= N_PHAZES) return go(ph, section_airborne(s) ? PHAZE_RETURN : PHAZE_IDLE);
    return phaze_rules[p](s, ph);
}

}  // namespace

// Needs the sightings in seen_ships. If none of those ships is visible now, the target stays as it
// was.
void select_target_ship(int s) {
    if (!valid(s)) return;
    AirSection& a = section[s];
    const int n = n_seen(s);
    if (n == 0) return;
    // Shares the ships out by airgroup number: number 5 with three ships seen takes slot 2. If
    // that ship is out of sight, the nearest visible one is taken instead.
    const int share = airgroup_number(s) % n;
    if (seen_visible(s, share)) {
        a.target_ship = a.seen_ships[share];
        return;
    }
    int best = -1, best_range = 0;
    for (int i = 0; i < n; ++i) {
        if (!seen_visible(s, i)) continue;
        const int r = ship_to_section_range(a.seen_ships[i], s);
        if (best < 0 || r < best_range) {
            best = i;
            best_range = r;
        }
    }
    if (best >= 0) a.target_ship = a.seen_ships[best];
}

void section_decision(int s) {
    if (!valid(s) || !section_operational(s)) return;
    AirSection& a = section[s];
    // Must come before the rules, whose threat tests read the enemy strengths and nearest aircraft
    // in the record.
    if (section_airborne(s)) update_air_air_sightings(s);
    // A float plane on the water, whatever mission it came down in (out of
    // fuel, say), waits to be hoisted in.
    if (a.status == ST_AFLOAT) a.phaze = PHAZE_LANDING;
    int decision = DECIDE_NOTHING;
    // Each rule either decides or moves on; a bound keeps a bad chain of
    // phazes from looping for ever.
    for (int guard = 0;; ++guard) {
        int next = a.phaze;
        const int d = phaze_rule(s, next);
        if (d != NEXT) {
            decision = d;
            break;
        }
        // Stored at once, since phaze_rule picks the next rule from the record.
        a.phaze = static_cast<u8>(next);
        if (guard >= 40) {
            decision = DECIDE_NOTHING;
            break;
        }
    }
    a.decision = static_cast<u8>(decision);
    if (!section_airborne(s) || decision == DECIDE_TAKE_OFF || decision == DECIDE_GLIDE_DOWN || decision == DECIDE_LANDING_APPROACH)
        return;
    // From here on the work is for later decisions: the rules have already run, so the point
    // option and ship sightings set now serve the next one.
    if (a.base_ship < MAX_WARSHIPS && ship_to_air_contact(a.base_ship, s)) update_point_option(s);
    update_air_sea_sightings(s);
    // The sent flag holds back a second report while it is up. The request is dropped and marked
    // as sent even when there is no flagship to receive it.
    if (test_report_flag(s) && !test_report_sent_flag(s)) {
        const int to = a.task_force < MAX_TASK_FORCES ? tf_flagship(a.task_force) : NONE;
        if (to < MAX_WARSHIPS) make_general_report(SREP_SECTION, s, get_sx(a.x), get_sy(a.y), to);
        reset_report_flag(s);
        set_report_sent_flag(s);
    }
}

}  // namespace tarvik
