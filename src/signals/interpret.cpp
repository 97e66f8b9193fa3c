/*
 * Carries out a delivered signal at the ship that received it. interpret_signal gathers the
 * receiver, its task force and the signal into a Receipt and offers that to one family of orders
 * after another until one claims the code. Most orders just write fields of the ship or its force,
 * to be acted on elsewhere. Air orders to a whole force instead become new signals to its ships,
 * and each ship then turns its signal into orders to sections by rewriting unit[0] of that same
 * slot. Reports count only at a flagship, and COMSUBPAC is served apart.
 */
#include "signals/interpret.h"

#include "combat/air_sections.h"
#include "combat/permissions.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "command/comsubpac.h"
#include "command/sightings.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/chains.h"
#include "core/fields.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "signals/fighter_direction.h"
#include "signals/reports.h"
#include "signals/show_reports.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

constexpr u8 OWN_STATION = 1;

int valid_section(int n) { return n >= 0 && n < n_sections; }

// The airgroup a signal names, or null when the byte is stale garbage.
Airgroup* named_airgroup(int t, const Signal& g) {
    if (g.airgroup >= N_AIRGROUPS) return nullptr;
    return &tf[t].airgroups[g.airgroup];
}

// Ships of the force that can still handle aircraft.
int carries_planes(int ship) { return warship[ship].first_section != NONE && !ship_crippled(ship); }

// A section of the airgroup based on the ship and free of an order of its own.
int first_free_section_on(const Airgroup& ag, int ship) {
    const int n = ag.count < 24 ? ag.count : 24;
    for (int i = 0; i < n; ++i) {
        const int sec = ag.sections[i];
        if (valid_section(sec) && section[sec].base_ship == ship && !on_section_order(sec)) return sec;
    }
    return NONE;
}

// Files a report with the receiver's task force. The sighting check stands before display_report,
// so a ship whose details the force already holds is neither shown nor entered again. Other kinds
// are shown, and only sightings and the two torpedo reports change anything further here.
void interpret_report(int r, int sender, int s) {
    const int t = warship[r].task_force;
    if (tf_flagship(t) != r) return;  // only a flagship takes reports
    const Signal& g = cs[s];
    if (g.report == REPORT_ONE_SIGHTING && enemy_details_held(t, g.unit[0]) != NONE) return;
    display_report(r, sender, s);
    if (g.report == REPORT_ONE_SIGHTING) {
        // The position comes as two bytes each, low byte first, as send_a_sighting packs it: bytes
        // 44 and 1 give 44 + 256 = 300. The cast to i16 brings back the sign of a negative
        // coordinate.
        const i16 x = static_cast<i16>(g.unit[2] | (g.unit[3] << 8));
        const i16 y = static_cast<i16>(g.unit[4] | (g.unit[5] << 8));
        update_enemy_sighting(t, g.unit[0], g.unit[1], x, y, g.unit[6], g.unit[7], g.hour, g.minute);
    } else if (g.report == REPORT_TORPEDO_HIT || g.report == REPORT_TORPEDO_EVADED) {
        add_sub_bearing(t, sender, g.direction);
    }
}

// A flagship takes the order and the guide but not the own-station mark; any other ship is marked
// first.
void own_station_order(int r, int t, const Signal& g, u8 order) {
    if (tf_flagship(t) != r) set_own_station(r);
    warship[r].order = order;
    warship[r].guide_bearing = g.direction;
    warship[r].guide_distance = g.distance;
    warship[r].guide = g.unit[0];
}

// A task force holds one request at a time, so this replaces whatever was asked before. Bearing,
// distance and ship keep their old values unless the caller sets them.
void request_at_sector(TaskForce& f, u8 request, const Signal& g) {
    f.request = request;
    f.request_sx = g.sx[0];
    f.request_sy = g.sy[0];
}

// Listed sections move into the airgroup while it has room; a section found
// in none of the force's airgroups stays where it is.
void move_sections(int t, const Signal& g) {
    if (g.airgroup >= N_AIRGROUPS) return;
    const int n = g.n_units < 8 ? g.n_units : 8;
    for (int i = 0; i < n; ++i) {
        if (!valid_section(g.unit[i])) continue;
        // Room is tested before the removal, because the removal takes effect at once: with a full
        // airgroup the section must not be taken out of its old one and left in none. A section
        // that cannot be removed is not added either.
        if (space_in_airgroup(t, g.airgroup) && remove_section_from_airgroup(t, g.unit[i]))
            add_section_to_airgroup(t, g.airgroup, g.unit[i]);
    }
}

}  // namespace

void set_own_station(int ship) { s_flag(&warship[ship].detached, OWN_STATION); }
void set_tf_station(int ship) { r_flag(&warship[ship].detached, OWN_STATION); }

void set_report_requested(int t) { s_flag(&tf[t].flags, TF_REPORT_REQUESTED); }
void clear_report_requested(int t) { r_flag(&tf[t].flags, TF_REPORT_REQUESTED); }
int test_report_requested(int t) { return t_flag(tf[t].flags, TF_REPORT_REQUESTED); }
void set_return_aircraft(int t) { s_flag(&tf[t].flags, TF_RETURN_AIRCRAFT); }
void clear_return_aircraft(int t) { r_flag(&tf[t].flags, TF_RETURN_AIRCRAFT); }

int order_to_a_section(int s) {
    return cs[s].code == SIGNAL_SECTION_AIR_ORDER || cs[s].code == SIGNAL_SECTION_ARM ? 1 : 0;
}

// Copies the order but neither the state nor the unit list, and gives it the caller's code, so a
// force-wide code can go out as the code for one ship. The state is left for the caller to set
// once the copy is complete.
void copy_ag_signal(int src, int dst, int code) {
    const Signal& a = cs[src];
    Signal& b = cs[dst];
    b.code = static_cast<u8>(code);
    copy_fields(b, a, &Signal::air_order, &Signal::direction, &Signal::knots, &Signal::load, &Signal::attack,
                &Signal::airgroup, &Signal::value, &Signal::n_sectors, &Signal::sx, &Signal::sy, &Signal::n_units);
}

// Splits an order to one of the force's airgroups into a signal for each ship that has a free
// section of it. With code 1, for instance, a signal 29 naming an airgroup spread over two ships
// yields two signals. The sender is not skipped, so a flagship that carries planes signals itself.
void order_ships_in_ag(int t, int from, int s, int code) {
    const Airgroup* ag = named_airgroup(t, cs[s]);
    if (ag == nullptr) return;
    const int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    for (int i = 0; i < n; ++i) {
        const int ship = tf[t].ships[i];
        if (ship >= MAX_WARSHIPS || !carries_planes(ship)) continue;
        if (first_free_section_on(*ag, ship) == NONE) continue;
        const int d = new_signal(from, ship);
        if (d == NONE) continue;
        copy_ag_signal(s, d, code);
        cs[d].state = SIGNAL_WAITING;
    }
}

// Works through the airgroup's sections based on this ship, putting each in turn into unit[0]
// before order_section is given the slot. The slot is rewritten each time, so afterwards unit[0]
// names the last section ordered. Sections on an order of their own are passed over.
void order_ws_planes_in_ag(int t, int ship, int s) {
    const Airgroup* ag = named_airgroup(t, cs[s]);
    if (ag == nullptr) return;
    const int n = ag->count < 24 ? ag->count : 24;
    for (int i = 0; i < n; ++i) {
        const int sec = ag->sections[i];
        if (!valid_section(sec) || section[sec].base_ship != ship || on_section_order(sec)) continue;
        cs[s].unit[0] = static_cast<u8>(sec);
        order_section(s);
    }
}

// Unlike order_ships_in_ag this looks at no airgroup: each ship that carries planes gets a
// stand-down signal. ORDER_RECALL must be in the signal because disarm_ws_planes hands the same
// slot to order_section at the other end.
void disarm_tf_planes(int t, int from) {
    const int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    for (int i = 0; i < n; ++i) {
        const int ship = tf[t].ships[i];
        if (ship >= MAX_WARSHIPS || !carries_planes(ship)) continue;
        const int d = new_signal(from, ship);
        if (d == NONE) continue;
        cs[d].code = SIGNAL_SHIP_STAND_DOWN;
        cs[d].air_order = ORDER_RECALL;
        cs[d].state = SIGNAL_WAITING;
    }
}

// Stands down the ship's sections that are not airborne, again through unit[0] of the one slot.
// on_section_order is not asked, so a section with an order of its own stands down with the rest.
void disarm_ws_planes(int t, int ship, int s) {
    (void)t;
    for_each_on_ship(ship, [&](int sec) {
        if (!valid_section(sec)) return false;
        if (!section_airborne(sec)) {
            cs[s].unit[0] = static_cast<u8>(sec);
            order_section(s);
        }
        return true;
    });
}

namespace {

// A signal delivered to a ship, with what its orders change.
struct Receipt {
    int r;       // the receiver
    int sender;
    int s;       // the signal's slot
    int t;       // the receiver's task force
    const Signal& g;
    Warship& w;
    TaskForce& f;
};

// Each family of orders carries out the codes that are its own and returns
// 1; any other code it returns 0 for, untouched.

int air_order(const Receipt& x) {
    const Signal& g = x.g;
    switch (g.code) {
    case SIGNAL_SHIP_AIR_ORDER:
    case SIGNAL_SHIP_ARM_AIRGROUP: order_ws_planes_in_ag(x.t, x.r, x.s); break;
    case SIGNAL_SECTION_AIR_ORDER:
    case SIGNAL_SECTION_ARM:
        if (!valid_section(g.unit[0])) break;
        if (g.air_order != ORDER_REPORT) set_section_order(g.unit[0]);
        order_section(x.s);
        break;
    case SIGNAL_SHIP_STAND_DOWN: disarm_ws_planes(x.t, x.r, x.s); break;
    case SIGNAL_TF_STAND_DOWN: disarm_tf_planes(x.t, x.r); break;
    case SIGNAL_TF_AIR_ORDER: order_ships_in_ag(x.t, x.r, x.s, SIGNAL_SHIP_AIR_ORDER); break;
    case SIGNAL_TF_ARM_AIRGROUP: order_ships_in_ag(x.t, x.r, x.s, SIGNAL_SHIP_ARM_AIRGROUP); break;
    case SIGNAL_MOVE_SECTIONS: move_sections(x.t, g); break;
    case SIGNAL_FAN_SEARCH:
        // The search is given the receiver's present sector. The distance travels in tens to fit a
        // byte: 25 stands for 250.
        order_fan_search(x.t, x.r, get_sx(x.w.x), get_sy(x.w.y), g.direction, 10 * g.distance);
        break;
    default: return 0;
    }
    return 1;
}

// Fighter patrols and the threat warnings that direct them.
int patrol_order(const Receipt& x) {
    const Signal& g = x.g;
    TaskForce& f = x.f;
    switch (g.code) {
    case SIGNAL_KEEP_PATROL:
        if (g.airgroup == CAP)
            f.cap_wanted = 2;
        else
            f.asp_wanted = 1;
        break;
    case SIGNAL_PATROL_LEVEL:
    case SIGNAL_STOP_PATROL: {
        const u8 level = g.code == SIGNAL_PATROL_LEVEL ? g.value : 0;
        if (g.airgroup == CAP)
            f.cap_wanted = level;
        else if (g.airgroup == ASP)
            f.asp_wanted = level;
        break;
    }
    case SIGNAL_ADD_WARNING:
        (g.warning == WARNING_AIRCRAFT ? add_aircraft_warning : add_warship_warning)(x.t, g.sx[0], g.sy[0]);
        break;
    case SIGNAL_DELETE_WARNING:
        (g.warning == WARNING_AIRCRAFT ? del_aircraft_warning : del_warship_warning)(x.t, g.sx[0], g.sy[0]);
        break;
    default: return 0;
    }
    return 1;
}

// What the task force may do and what its admiral is asked for.
int task_force_request(const Receipt& x) {
    const Signal& g = x.g;
    TaskForce& f = x.f;
    switch (g.code) {
    case SIGNAL_ATTACK_PERMISSION:
        (g.value == 1 ? set_attack_permission : clear_attack_permission)(x.t);
        break;
    case SIGNAL_CARRIER_TURNS: (g.value == 1 ? allow_carrier_turns : disallow_carrier_turns)(x.t); break;
    case SIGNAL_SEARCH_DIRECTION: f.search_dir = g.direction; break;
    case SIGNAL_JOIN_SHIP:
        f.request = REQUEST_JOIN;
        f.request_ship = g.unit[0];
        break;
    case SIGNAL_ATTACK_AT_SECTOR:
        request_at_sector(f, REQUEST_ATTACK, g);
        f.request_bearing = g.direction;
        break;
    case SIGNAL_RETURN_AIRCRAFT:
        set_return_aircraft(x.t);
        f.report_requester = static_cast<u8>(x.sender);
        break;
    case SIGNAL_GO_TO_SECTOR: request_at_sector(f, REQUEST_SECTOR, g); break;
    case SIGNAL_INTERCEPT_AT_SECTOR:
        request_at_sector(f, REQUEST_INTERCEPT, g);
        f.request_bearing = g.direction;
        break;
    case SIGNAL_STEER_COURSE:
        f.request = REQUEST_HEADING;
        f.request_bearing = g.direction;
        break;
    case SIGNAL_REQUEST_REPORT:
        set_report_requested(x.t);
        f.report_requester = static_cast<u8>(x.sender);
        break;
    case SIGNAL_RETIRE: f.request = REQUEST_RETIRE; break;
    case SIGNAL_STATION_ABSOLUTE:
    case SIGNAL_STATION_RELATIVE:
        // Both stations store the same fields; the request code alone records whether the bearing
        // is taken from north or from the guide's heading.
        f.request = g.code == SIGNAL_STATION_ABSOLUTE ? REQUEST_STATION_ABSOLUTE : REQUEST_STATION;
        f.request_distance = g.distance;
        f.request_bearing = g.direction;
        f.request_ship = g.unit[0];
        break;
    case SIGNAL_CANCEL_REQUEST: f.request = NO_REQUEST; break;
    default: return 0;
    }
    return 1;
}

// The task force's formation, course and speed.
int task_force_course(const Receipt& x) {
    const Signal& g = x.g;
    TaskForce& f = x.f;
    switch (g.code) {
    case SIGNAL_CRUISING_FORMATION: f.formation = FORMATION_CRUISING; break;
    case SIGNAL_LINE_OF_BEARING:
        f.formation = FORMATION_LINE_OF_BEARING;
        f.formation_dir = g.direction;
        break;
    case SIGNAL_STEER_FOR_SECTOR:
        // The order goes to the receiving ship and the destination to its force, so both must be
        // written; the heading and retirement orders below split the same way.
        x.w.order = SHIP_COURSE;
        f.dest_sx = g.sx[0];
        f.dest_sy = g.sy[0];
        break;
    case SIGNAL_STEER_HEADING:
        x.w.order = SHIP_STEER_HEADING;
        f.heading = g.direction;
        break;
    case SIGNAL_TF_SPEED: f.knots = g.knots; break;
    case SIGNAL_RETIRE_POINT:
        x.w.order = SHIP_RETIRE;
        f.retire_sx = g.sx[0];
        f.retire_sy = g.sy[0];
        break;
    default: return 0;
    }
    return 1;
}

// A ship's station and the marks its tasks leave for later in the round.
int ship_station(const Receipt& x) {
    const Signal& g = x.g;
    Warship& w = x.w;
    switch (g.code) {
    case SIGNAL_OWN_STATION_ABSOLUTE: own_station_order(x.r, x.t, g, SHIP_STATION_ABSOLUTE); break;
    case SIGNAL_OWN_STATION_RELATIVE: own_station_order(x.r, x.t, g, SHIP_STATION); break;
    case SIGNAL_TF_STATION:
        set_tf_station(x.r);
        w.order = SHIP_STATION;
        break;
    case SIGNAL_DETACH_KEEP_STATION:
    case SIGNAL_DETACH_RETIRE: {
        // The count is stored after it has been cut to 8, so it matches the units copied into
        // task_units. The signal code itself serves as the task, and a later
        // SIGNAL_BECOME_FLAGSHIP would overwrite it, since both use special_task.
        const int n = g.n_units < 8 ? g.n_units : 8;
        w.special_task = g.code;
        w.task_unit_count = static_cast<u8>(n);
        for (int i = 0; i < n; ++i) w.task_units[i] = g.unit[i];
        break;
    }
    case SIGNAL_HUNT_SUBMARINE:
        set_own_station(x.r);
        w.order = SHIP_ASW_SEARCH;
        calc_sub_position(x.r, x.s);
        set_search_time(x.r, x.s);
        break;
    case SIGNAL_BECOME_FLAGSHIP: w.special_task = TASK_TAKE_FLAG; break;
    case SIGNAL_TRANSFER_FLAG: transfer_flagship[w.nation & 1] = g.unit[0]; break;
    // Asked kinds add up as bits until send_reports clears them: a request for 1 and then one for
    // 4 leave 5.
    case SIGNAL_ASK_REPORTS: s_flag(&w.reports_due, g.report); break;
    case SIGNAL_ABANDON_SHIP: w.order = SHIP_ABANDON; break;
    default: return 0;
    }
    return 1;
}

// How a ship fights.
int battle_order(const Receipt& x) {
    const Signal& g = x.g;
    Warship& w = x.w;
    switch (g.code) {
    case SIGNAL_ENGAGE:
        w.order = SHIP_BATTLE_WINNING;
        w.ordered_enemy = g.unit[0];
        break;
    case SIGNAL_BREAK_AWAY: w.order = SHIP_BREAK_AWAY; break;
    case SIGNAL_BATTERY_TARGET:
        // The battery slot may be a stale byte: only the three slots exist.
        if (g.value < 3) w.ordered_target[g.value] = g.unit[0];
        break;
    case SIGNAL_BATTLE_EVEN: w.order = SHIP_BATTLE_EVEN; break;
    case SIGNAL_BATTLE_LOSING: w.order = SHIP_BATTLE_LOSING; break;
    case SIGNAL_TURN_INTO_WIND: w.order = SHIP_INTO_WIND; break;
    case SIGNAL_TORPEDO_ATTACK:
        w.order = SHIP_TORPEDO_ATTACK;
        w.ordered_enemy = g.unit[0];
        break;
    default: return 0;
    }
    return 1;
}

int report_or_submarine_order(const Receipt& x) {
    switch (x.g.code) {
    case SIGNAL_REPORT: interpret_report(x.r, x.sender, x.s); break;
    case SIGNAL_SUB_ORDERS: receive_sub_order(x.r, x.s); break;
    case SIGNAL_SUB_STATUS_CHANGE: receive_sub_status_change(x.r, x.s); break;
    default: return 0;
    }
    return 1;
}

// The sequence does not matter as long as a code has its case in one family alone, as now: the
// first family to return 1 ends the search. A code with no case, such as SIGNAL_RADIO_SILENCE,
// falls through all of them and changes nothing.
constexpr int (*const order_families[])(const Receipt&) = {
    air_order, patrol_order, task_force_request, task_force_course, ship_station, battle_order,
    report_or_submarine_order,
};

// COMSUBPAC takes only the requests and status of the submarine service.
void at_comsubpac(int sender, int s) {
    const u8 code = cs[s].code;
    const int nation = sender >= 0 && sender < MAX_WARSHIPS ? warship[sender].nation : 0;
    if (code == SIGNAL_COMSUBPAC_REQUEST) comsubpac_request(s, nation);
    if (code == SIGNAL_COMSUBPAC_STATUS) comsubpac_status(s, nation);
}

}  // namespace

void interpret_signal(int receiver, int sender, int s) {
    if (receiver == COMSUBPAC) {
        at_comsubpac(sender, s);
        return;
    }
    if (receiver < 0 || receiver >= MAX_WARSHIPS) return;
    Warship& w = warship[receiver];
    const int t = w.task_force;
    // Must come before tf[t] is bound below: a receiver with no valid force number carries out
    // nothing.
    if (t >= MAX_TASK_FORCES) return;
    // The Receipt refers to the live tables, so the families' writes through w and f take effect
    // at once, and g shows any unit[0] that the air orders put into the slot.
    const Receipt x{receiver, sender, s, t, cs[s], w, tf[t]};
    for (auto family : order_families)
        if (family(x)) return;
}

}  // namespace tarvik
