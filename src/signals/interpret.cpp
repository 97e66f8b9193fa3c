#include "signals/interpret.h"

#include "combat/air_sections.h"
#include "combat/permissions.h"
#include "combat/section_orders.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "command/comsubpac.h"
#include "command/sightings.h"
#include "command/submarine.h"
#include "core/chains.h"
#include "core/fields.h"
#include "core/predicates.h"
#include "signals/fighter_direction.h"
#include "signals/reports.h"
#include "signals/show_reports.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

constexpr u8 OWN_STATION = 1;
constexpr u8 AIR_ORDER_RECALL = 5;
constexpr u8 AIR_ORDER_SEND_REPORT = 9;

int valid_section(int n) { return n >= 0 && n < n_sections; }

// The airgroup a signal names, or null when the byte is stale garbage.
Airgroup* named_airgroup(int t, const Signal& g) {
    if (g.airgroup >= 6) return nullptr;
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

void interpret_report(int r, int sender, int s) {
    const int t = warship[r].task_force;
    if (tf_flagship(t) != r) return;  // only a flagship takes reports
    const Signal& g = cs[s];
    if (g.report == REPORT_ONE_SIGHTING && enemy_details_held(t, g.unit[0]) != NONE) return;
    display_report(r, sender, s);
    if (g.report == REPORT_ONE_SIGHTING) {
        const i16 x = static_cast<i16>(g.unit[2] | (g.unit[3] << 8));
        const i16 y = static_cast<i16>(g.unit[4] | (g.unit[5] << 8));
        update_enemy_sighting(t, g.unit[0], g.unit[1], x, y, g.unit[6], g.unit[7], g.hour, g.minute);
    } else if (g.report == REPORT_TORPEDO_HIT || g.report == REPORT_TORPEDO_EVADED) {
        add_sub_bearing(t, sender, g.direction);
    }
}

void own_station_order(int r, int t, const Signal& g, u8 order) {
    if (tf_flagship(t) != r) set_own_station(r);
    warship[r].order = order;
    warship[r].guide_bearing = g.direction;
    warship[r].guide_distance = g.distance;
    warship[r].guide = g.unit[0];
}

void task_force_request(TaskForce& f, u8 request, const Signal& g) {
    f.request = request;
    f.request_sx = g.sx[0];
    f.request_sy = g.sy[0];
}

}  // namespace

void set_own_station(int ship) { s_flag(&warship[ship].detached, OWN_STATION); }
void set_tf_station(int ship) { r_flag(&warship[ship].detached, OWN_STATION); }

void set_report_requested(int t) { s_flag(&tf[t].flags, TF_REPORT_REQUESTED); }
void clear_report_requested(int t) { r_flag(&tf[t].flags, TF_REPORT_REQUESTED); }
int test_report_requested(int t) { return t_flag(tf[t].flags, TF_REPORT_REQUESTED); }
void set_return_aircraft(int t) { s_flag(&tf[t].flags, TF_RETURN_AIRCRAFT); }
void clear_return_aircraft(int t) { r_flag(&tf[t].flags, TF_RETURN_AIRCRAFT); }

int order_to_a_section(int s) { return cs[s].code == 2 || cs[s].code == 4 ? 1 : 0; }

void copy_ag_signal(int src, int dst, int code) {
    const Signal& a = cs[src];
    Signal& b = cs[dst];
    b.code = static_cast<u8>(code);
    copy_fields(b, a, &Signal::air_order, &Signal::direction, &Signal::knots, &Signal::load, &Signal::attack,
                &Signal::airgroup, &Signal::value, &Signal::n_sectors, &Signal::sx, &Signal::sy, &Signal::n_units);
}

void order_ships_in_ag(int t, int from, int s, int code) {
    const Airgroup* ag = named_airgroup(t, cs[s]);
    if (ag == nullptr) return;
    const int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    for (int i = 0; i < n; ++i) {
        const int ship = tf[t].ships[i];
        if (ship >= MAX_WARSHIPS || !carries_planes(ship)) continue;
        if (first_free_section_on(*ag, ship) == NONE) continue;
        const int d = get_signal();
        if (d == NONE) continue;
        default_signal(from, d);
        cs[d].to = static_cast<u8>(ship);
        copy_ag_signal(s, d, code);
        cs[d].state = 1;
    }
}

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

void disarm_tf_planes(int t, int from) {
    const int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    for (int i = 0; i < n; ++i) {
        const int ship = tf[t].ships[i];
        if (ship >= MAX_WARSHIPS || !carries_planes(ship)) continue;
        const int d = get_signal();
        if (d == NONE) continue;
        default_signal(from, d);
        cs[d].to = static_cast<u8>(ship);
        cs[d].code = 11;
        cs[d].air_order = AIR_ORDER_RECALL;
        cs[d].state = 1;
    }
}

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

void interpret_signal(int receiver, int sender, int s) {
    const Signal& g = cs[s];
    if (receiver == COMSUBPAC) {
        const int nation = sender >= 0 && sender < MAX_WARSHIPS ? warship[sender].nation : 0;
        if (g.code == 100) comsubpac_request(s, nation);
        if (g.code == 101) comsubpac_status(s, nation);
        return;
    }
    if (receiver < 0 || receiver >= MAX_WARSHIPS) return;
    const int r = receiver;
    Warship& w = warship[r];
    const int t = w.task_force;
    if (t >= MAX_TASK_FORCES) return;
    TaskForce& f = tf[t];
    switch (g.code) {
    case 1:
    case 3: order_ws_planes_in_ag(t, r, s); break;
    case 2:
    case 4:
        if (!valid_section(g.unit[0])) break;
        if (g.air_order != AIR_ORDER_SEND_REPORT) set_section_order(g.unit[0]);
        order_section(s);
        break;
    case 11: disarm_ws_planes(t, r, s); break;
    case 12:
        if (g.airgroup == 0)
            f.cap_wanted = 2;
        else
            f.asp_wanted = 1;
        break;
    case 13:
    case 14: {
        const u8 level = g.code == 13 ? g.value : 0;
        if (g.airgroup == 0)
            f.cap_wanted = level;
        else if (g.airgroup == 1)
            f.asp_wanted = level;
        break;
    }
    case 15: {
        if (g.airgroup >= 6) break;
        const int n = g.n_units < 8 ? g.n_units : 8;
        for (int i = 0; i < n; ++i) {
            if (!valid_section(g.unit[i])) continue;
            if (space_in_airgroup(t, g.airgroup) && remove_section_from_airgroup(t, g.unit[i]))
                add_section_to_airgroup(t, g.airgroup, g.unit[i]);
        }
        break;
    }
    case 16: (g.warning == 3 ? add_aircraft_warning : add_warship_warning)(t, g.sx[0], g.sy[0]); break;
    case 17: (g.warning == 3 ? del_aircraft_warning : del_warship_warning)(t, g.sx[0], g.sy[0]); break;
    case 28: disarm_tf_planes(t, r); break;
    case 29: order_ships_in_ag(t, r, s, 1); break;
    case 32: order_ships_in_ag(t, r, s, 3); break;
    case 51: (g.value == 1 ? set_attack_permission : clear_attack_permission)(t); break;
    case 52: (g.value == 1 ? allow_carrier_turns : disallow_carrier_turns)(t); break;
    case 53: f.search_dir = g.direction; break;
    case 54:
        f.request = 5;
        f.request_ship = g.unit[0];
        break;
    case 55:
        task_force_request(f, 22, g);
        f.request_bearing = g.direction;
        break;
    case 60:
        set_return_aircraft(t);
        f.report_requester = static_cast<u8>(sender);
        break;
    case 61: task_force_request(f, 1, g); break;
    case 62:
        task_force_request(f, 19, g);
        f.request_bearing = g.direction;
        break;
    case 63:
        f.request = 12;
        f.request_bearing = g.direction;
        break;
    case 64:
        set_report_requested(t);
        f.report_requester = static_cast<u8>(sender);
        break;
    case 65: f.request = 4; break;
    case 66:
    case 67:
        f.request = g.code == 66 ? 20 : 21;
        f.request_distance = g.distance;
        f.request_bearing = g.direction;
        f.request_ship = g.unit[0];
        break;
    case 68: f.request = NONE; break;
    case 71: f.formation = 0; break;
    case 72:
        f.formation = 1;
        f.formation_dir = g.direction;
        break;
    case 73:
        w.order = 1;
        f.dest_sx = g.sx[0];
        f.dest_sy = g.sy[0];
        break;
    case 74:
        w.order = 12;
        f.heading = g.direction;
        break;
    case 75: f.knots = g.knots; break;
    case 77: own_station_order(r, t, g, 20); break;
    case 78: own_station_order(r, t, g, 21); break;
    case 79:
    case 80: {
        const int n = g.n_units < 8 ? g.n_units : 8;
        w.special_task = g.code;
        w.task_unit_count = static_cast<u8>(n);
        for (int i = 0; i < n; ++i) w.task_units[i] = g.unit[i];
        break;
    }
    case 81:
        w.order = 13;
        w.ordered_enemy = g.unit[0];
        break;
    case 82: w.order = 9; break;
    case 83:
        // The battery slot may be a stale byte: only the three slots exist.
        if (g.value < 3) w.ordered_target[g.value] = g.unit[0];
        break;
    case 84: w.order = 14; break;
    case 85: w.order = 15; break;
    case 87: w.order = 10; break;
    case 88:
        w.order = 8;
        w.ordered_enemy = g.unit[0];
        break;
    case 89: s_flag(&w.reports_due, g.report); break;
    case 90:
        w.order = 4;
        f.retire_sx = g.sx[0];
        f.retire_sy = g.sy[0];
        break;
    case 91:
        order_fan_search(t, r, get_sx(w.x), get_sy(w.y), g.direction, 10 * g.distance);
        break;
    case 94:
        set_tf_station(r);
        w.order = 21;
        break;
    case SIGNAL_REPORT: interpret_report(r, sender, s); break;
    case 96:
        set_own_station(r);
        w.order = 3;
        calc_sub_position(r, s);
        set_search_time(r, s);
        break;
    case 98: w.special_task = 98; break;
    case 110: w.order = 6; break;
    case 111: transfer_flagship[w.nation & 1] = g.unit[0]; break;
    case 120: receive_sub_order(r, s); break;
    case 121: receive_sub_status_change(r, s); break;
    default: break;
    }
}

}  // namespace tarvik
