#include "command/air_plans.h"

#include "combat/air_sections.h"
#include "command/intelligence.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/squares.h"
#include "signals/signal_table.h"

namespace tarvik {

int get_air_search_dir(int t) { return get_facing(tf[t].sx, tf[t].sy, 26, 26); }  // TODO: not built yet

void allow_carrier_turns(int t) { tf[t].flags |= TF_CARRIER_TURNS; }    // TODO: not built yet
void set_attack_permission(int t) { tf[t].flags |= TF_ATTACK_PERMISSION; }  // TODO: not built yet

void disallow_carrier_turns(int t) { tf[t].flags &= static_cast<u8>(~TF_CARRIER_TURNS); }    // TODO: not built yet
int test_carrier_turns(int t) { return t_flag(tf[t].flags, TF_CARRIER_TURNS); }  // TODO: not built yet
void clear_attack_permission(int t) { tf[t].flags &= static_cast<u8>(~TF_ATTACK_PERMISSION); }  // TODO: not built yet
void order_fan_search(int t, int ship, int sx, int sy, int direction, int miles) {  // TODO: not built yet
    (void)t; (void)ship; (void)sx; (void)sy; (void)direction; (void)miles;
}

namespace {

constexpr int N_AIRGROUPS = 6;
constexpr int AIR_ORDER_RECALL = 5, AIR_ORDER_EVADE = 21;
constexpr int AG_CAP = 0, AG_ASP = 1, AG_SCOUT = 2;

int valid_airgroup(int g) { return g >= 0 && g < N_AIRGROUPS; }
int valid_section_index(int s) { return s >= 0 && s < MAX_SECTIONS && s < n_sections; }

// The first section of an airgroup, 255 when it has none.
int first_section(int t, int g) {
    if (!valid_airgroup(g) || tf[t].airgroups[g].count == 0) return NONE;
    const int s = tf[t].airgroups[g].sections[0];
    return valid_section_index(s) ? s : NONE;
}

int airgroup_size(const Airgroup& g) { return g.count < 24 ? g.count : 24; }

void send_recall(int flagship, int s) {
    const int d = get_signal();
    if (d == NONE) return;  // no slot: the recall is dropped
    default_signal(flagship, d);
    cs[d].to = section[s].base_ship;
    cs[d].code = 2;
    cs[d].air_order = AIR_ORDER_RECALL;
    cs[d].n_units = 0;
    add_unit_to_signal(d, s);
    cs[d].state = 1;
}

}  // namespace

int get_cruising_radius(int s) {
    if (!valid_section_index(s) || section[s].aircraft >= MAX_AIR_CLASSES) return 0;
    const int range = air_class[section[s].aircraft].cruising_range;
    return range > 100 ? (range - 100) / 2 : 0;
}

int target_in_aircraft_range(int t, int airgroup, int sx, int sy, int tx, int ty) {
    const int s = first_section(t, airgroup);
    if (s == NONE) return 0;
    return get_cruising_radius(s) >= 20 * diagonal_distance(sx, sy, tx, ty);
}

void maintain_cap(int t, int cap, int asp) {
    tf[t].cap_wanted = static_cast<u8>(cap);
    tf[t].asp_wanted = static_cast<u8>(asp);
}

void terminate_cap_and_search(int t, int flagship) {
    maintain_cap(t, 0, 0);
    recall_airgroup(t, flagship, AG_SCOUT);
}

void set_maximum_cap(int t) { tf[t].cap_wanted = tf[t].airgroups[AG_CAP].count; }
void set_maximum_asp(int t) { tf[t].asp_wanted = tf[t].airgroups[AG_ASP].count; }

int attack_permission(int t) { return t_flag(tf[t].flags, TF_ATTACK_PERMISSION); }

void directed_search(int t, int flagship, int sx, int sy) {  // TODO: not built yet
    (void)t; (void)flagship; (void)sx; (void)sy;
}

int select_best_target(int& tx, int& ty) {
    int f = NONE;
    if (ipic.n_fleets == 0) return 0;
    if (ipic.main_target < MAX_FLEETS && ipic.main_distance <= 3)
        f = ipic.main_target;
    else if (ipic.carrier_target < MAX_FLEETS)
        f = ipic.carrier_target;
    else if (ipic.main_target < MAX_FLEETS)
        f = ipic.main_target;
    if (f == NONE) return 0;
    tx = ipic.fleet_sx[f];
    ty = ipic.fleet_sy[f];
    return 1;
}

int target_in_range(int t, int sx, int sy, int& tx, int& ty) {
    if (!select_best_target(tx, ty)) return 0;
    const int flagship = tf_flagship(t);
    if (flagship >= MAX_WARSHIPS) return 0;
    if (surface_force(t)) return target_in_aircraft_range(t, 4, sx, sy, tx, ty);
    if (warship[flagship].role == Air) return target_in_aircraft_range(t, 5, sx, sy, tx, ty);
    return 0;
}

// TODO: not built yet
int select_target_sector(int t, int airgroup, int sx, int sy, int& tx, int& ty, int& kind, int& heading) {
    (void)t; (void)airgroup; (void)sx; (void)sy; (void)tx; (void)ty; (void)kind; (void)heading;
    return 0;
}

int airgroup_on_deck(int t, int airgroup) {
    return valid_airgroup(airgroup) && clock_hours >= tf[t].airgroups[airgroup].return_hour;
}

int change_of_target(int t, int airgroup, int tx, int ty) {
    if (!valid_airgroup(airgroup)) return 0;
    const Airgroup& g = tf[t].airgroups[airgroup];
    return g.target_sx != tx || g.target_sy != ty;
}

int time_to_redirect(int t, int airgroup) {
    const int s = first_section(t, airgroup);
    return s != NONE && section[s].load != 0;
}

// TODO: not built yet
void direct_airstrike(int t, int flagship, int airgroup, int sx, int sy, int tx, int ty, int kind, int heading) {
    (void)t; (void)flagship; (void)airgroup; (void)sx; (void)sy; (void)tx; (void)ty; (void)kind; (void)heading;
}

void recall_airgroup(int t, int flagship, int airgroup) {
    if (!valid_airgroup(airgroup)) return;
    const Airgroup& g = tf[t].airgroups[airgroup];
    for (int k = 0; k < airgroup_size(g); ++k) {
        const int s = g.sections[k];
        if (!valid_section_index(s) || !section_airborne(s) || section[s].order == AIR_ORDER_RECALL) continue;
        send_recall(flagship, s);
    }
}

void recall_bombers(int t, int flagship) {
    for (int g = 3; g <= 5; ++g) recall_airgroup(t, flagship, g);
}

void recall_evaders(int t, int flagship) {
    for (int g = 2; g <= 5; ++g) {
        const int s = first_section(t, g);
        if (s != NONE && section[s].order == AIR_ORDER_EVADE) recall_airgroup(t, flagship, g);
    }
}

}  // namespace tarvik
