#include "combat/section_orders.h"

#include "combat/air_combat.h"
#include "combat/air_sections.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

constexpr u8 NEW_ORDER_BIT = 1;
constexpr u8 OWN_ORDER_BIT = 8;

int valid(int s) { return s >= 0 && s < MAX_SECTIONS; }

// The strike's attack kind chooses one of the type's three loads; the island
// kinds would index past them, so they fall back on the sea (3) and land (9) loads.
u8 load_index(u8 attack) {
    if (attack <= 2) return attack;
    return attack == 9 ? 2 : 0;
}

// Search rows beyond the last are taken as the last; 255 stays "none".
u8 search_row_of(u8 direction) {
    if (direction == NONE || direction <= 8) return direction;
    return 8;
}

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

// Orders that give the section a mission to prepare for; a rebase, a vector
// or a report request alone would send it up with nothing to do.
int starts_preparation(int order) {
    return order == ORDER_STAND_BY || order == ORDER_RECALL || (order >= ORDER_STRIKE && order <= ORDER_EVADE) ||
           (order >= ORDER_TRANSFER && order <= ORDER_ASP_STAND_BY);
}

}  // namespace

int ship_to_air_contact(int ship, int s) { return capable_of_communication(ship) || section_visible_from_sea(ship, s); }

void give_section_order(int s) {
    if (s < 0 || s >= MAX_SIGNALS) return;
    const Signal& g = cs[s];
    const int sec = g.unit[0];
    if (!valid(sec)) return;
    AirSection& a = section[sec];
    switch (g.air_order) {
    case ORDER_STAND_BY:
        a.order = g.air_order;
        a.load_choice = load_index(g.load);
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
    case ORDER_REBASE: a.base_ship = g.value; break;
    case ORDER_TRANSFER:
        a.order = g.air_order;
        a.transfer_ship = g.value;
        break;
    case ORDER_CAP:
    case ORDER_CAP_STAND_BY:
        a.order = g.air_order;
        a.vector = 0;
        break;
    case ORDER_ASP:
    case ORDER_ASP_STAND_BY:
        a.order = g.air_order;
        a.vector = 0;
        a.load_choice = 1;
        break;
    case ORDER_VECTOR:
        a.vector = 1;
        a.route_sx[0] = g.sx[0];
        a.route_sy[0] = g.sy[0];
        break;
    default: break;
    }
}

int order_section(int s) {
    if (s < 0 || s >= MAX_SIGNALS) return 0;
    const Signal& g = cs[s];
    const int sec = g.unit[0];
    if (!valid(sec) || !section_operational(sec)) return 0;
    AirSection& a = section[sec];
    if (section_airborne(sec)) {
        // An order the base ship cannot pass on is lost.
        if (a.base_ship >= MAX_WARSHIPS || !ship_to_air_contact(a.base_ship, sec)) return 0;
        set_order_bit(sec, NEW_ORDER_BIT);
        give_section_order(s);
        return 1;
    }
    give_section_order(s);
    if (a.phaze == 0 && starts_preparation(g.air_order)) a.phaze = 1;
    return 1;
}

void set_section_order(int s) { set_order_bit(s, OWN_ORDER_BIT); }
void reset_section_order(int s) { clear_order_bit(s, OWN_ORDER_BIT); }
int on_section_order(int s) { return test_order_bit(s, OWN_ORDER_BIT); }

void recall_section(int ship, int s) {
    if (!valid(s) || ship < 0 || ship >= MAX_WARSHIPS) return;
    const i16 d = get_signal();
    if (d < 0 || d >= MAX_SIGNALS) return;
    default_signal(ship, d);
    Signal& g = cs[d];
    g.to = section[s].base_ship;
    g.code = 2;
    g.air_order = ORDER_RECALL;
    g.n_units = 1;
    g.unit[0] = static_cast<u8>(s);
    g.state = 1;
}

void update_point_option(int s) {
    if (!valid(s)) return;
    AirSection& a = section[s];
    if (a.base_ship >= MAX_WARSHIPS) return;
    a.option_sx = static_cast<u8>(get_sx(warship[a.base_ship].x));
    a.option_sy = static_cast<u8>(get_sy(warship[a.base_ship].y));
}

int any_cap_order(int order) { return order >= ORDER_CAP && order <= ORDER_ASP_STAND_BY; }

int active_vector(int s) { return valid(s) ? section[s].vector : 0; }

int get_start_cap(int s) {
    static constexpr u8 cap_start_psn[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int p = airgroup_number(s);
    if (p >= 0 && p < 8) return cap_start_psn[p];
    return die_roll(8) - 1;
}

int get_first_phaze(int s) {
    if (!valid(s)) return NONE;
    AirSection& a = section[s];
    switch (a.order) {
    case ORDER_STRIKE: return 6;
    case ORDER_ARMED_SEARCH: return 10;
    case ORDER_SCOUT: return 9;
    case ORDER_EVADE: return 17;
    case ORDER_TRANSFER: {
        const u8 former = a.base_ship;
        if (a.transfer_ship < MAX_WARSHIPS) change_base_carrier(s, a.transfer_ship);
        a.transfer_ship = former;
        return 13;
    }
    case ORDER_RECALL:
    case ORDER_CAP_STAND_BY:
    case ORDER_ASP_STAND_BY: return 13;
    case ORDER_CAP: a.search_leg = static_cast<u8>(get_start_cap(s)); return 11;
    case ORDER_ASP: a.search_leg = static_cast<u8>(get_start_cap(s)); return 12;
    default: return NONE;
    }
}

int air_order_changed(int s, int& phaze) {
    if (!test_order_bit(s, NEW_ORDER_BIT)) return 0;
    clear_order_bit(s, NEW_ORDER_BIT);
    phaze = get_first_phaze(s);
    return 1;
}

}  // namespace tarvik
