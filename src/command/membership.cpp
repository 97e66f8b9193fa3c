#include "command/membership.h"

#include "combat/air_sections.h"
#include "combat/permissions.h"
#include "command/admiral.h"
#include "command/air_plans.h"
#include "command/tf_course.h"
#include "core/chains.h"
#include "core/fields.h"
#include "core/predicates.h"
#include "signals/interpret.h"

namespace tarvik {

namespace {

constexpr int STATION_ASTERN = 4;      // relative bearing of the station
constexpr int STATION_DISTANCE = 12;   // map units behind the parent's flagship
constexpr int MAX_SUBORDINATES = 5;

int valid_ship(int s) { return s >= 0 && s < MAX_WARSHIPS; }

}  // namespace

int take_ship_from_tf(int t, int ship, int with_sections) {
    if (t < 0 || t >= MAX_TASK_FORCES) return NONE;
    TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    int place = NONE;
    for (int i = 0; i < n && place == NONE; ++i)
        if (f.ships[i] == ship) place = i;
    if (place == NONE) return NONE;
    for (int i = place; i + 1 < n; ++i) f.ships[i] = f.ships[i + 1];
    f.n_ships = static_cast<u8>(n - 1);
    if (with_sections) for_each_on_ship(ship, [&](int s) { remove_section_from_airgroup(t, s); });
    return place;
}

void add_ship_to_tf(int t, int ship) {
    if (t < 0 || t >= MAX_TASK_FORCES || !valid_ship(ship)) return;
    TaskForce& f = tf[t];
    // The list holds 32 ships; anything past it would run into the anchors.
    if (f.n_ships >= MAX_TF_SHIPS) return;
    f.ships[f.n_ships] = static_cast<u8>(ship);
    warship[ship].task_force = static_cast<u8>(t);
    ++f.n_ships;
    role_check(t, ship, f.n_ships);
}

void role_check(int t, int ship, int count) {
    if (!valid_ship(ship)) return;
    u8& role = warship[ship].role;
    if (count == 1) {
        // The flagship's role is the kind of the force it leads.
        switch (role) {
        case EsC: case CTF: role = CTF; break;
        case HvE: case Bat: case Scn: case AtD: role = Bat; break;
        case Inv: case Trn: role = Inv; break;
        default: break;  // boats, air bases and shore batteries keep theirs
        }
        return;
    }
    // A force of no standard kind leaves the role as it was.
    const int standard = get_standard_role(t, ship);
    if (standard != NONE) role = static_cast<u8>(standard);
}

void form_sub_task_force(int parent, int ship, int kind) {
    if (parent < 0 || parent >= MAX_TASK_FORCES || !valid_ship(ship)) return;
    TaskForce& p = tf[parent];
    // The parent can name only five sub-forces; a sixth would be out of reach
    // of the player's menus and past the end of the list.
    if (p.n_subordinates >= MAX_SUBORDINATES) return;
    const int t = get_new_tf();
    if (t < 0 || t >= MAX_TASK_FORCES || t == parent) return;
    if (take_ship_from_tf(parent, ship, 1) == NONE) return;
    TaskForce& f = tf[t];
    copy_fields(f, p, &TaskForce::nation, &TaskForce::formation, &TaskForce::formation_dir, &TaskForce::knots,
                &TaskForce::heading, &TaskForce::retire_sx, &TaskForce::retire_sy, &TaskForce::flags,
                &TaskForce::search_dir);
    f.srep_list = NONE;
    set_attack_permission(t);
    allow_carrier_turns(t);
    clear_report_requested(t);
    clear_return_aircraft(t);
    f.entry_status = 'P';
    copy_fields(f, p, &TaskForce::n_sightings, &TaskForce::sightings);

    f.n_ships = 0;
    add_ship_to_tf(t, ship);
    const Warship& w = warship[ship];
    const int units = w.task_unit_count < 8 ? w.task_unit_count : 8;
    for (int i = 0; i < units && f.n_ships < MAX_TF_SHIPS; ++i) {
        const int unit = w.task_units[i];
        if (unit != ship && take_ship_from_tf(parent, unit, 1) != NONE) add_ship_to_tf(t, unit);
    }
    form_airgroups(t);
    sort_by_role(parent);
    sort_by_role(t);

    for (u8& a : f.anchor) a = f.ships[0];
    // Its station in the parent is gone; a station on the parent comes with
    // the request below.
    warship[f.ships[0]].guide = NONE;
    // The split may have taken every ship of the parent.
    const u8 parent_flag = p.n_ships != 0 ? p.ships[0] : NONE;
    for (u8& a : p.anchor) a = parent_flag;

    f.superior = static_cast<u8>(parent);
    f.n_subordinates = 0;
    f.n_boat_bearings = 0;
    if (kind == REQUEST_STATION) {
        f.request = REQUEST_STATION;
        f.request_ship = parent_flag;
        f.request_bearing = STATION_ASTERN;
        f.request_distance = STATION_DISTANCE;
    } else if (kind == REQUEST_RETIRE) {
        f.request = REQUEST_RETIRE;
    }
    p.subordinates[p.n_subordinates++] = static_cast<u8>(t);

    f.sx = warship_on_map(ship) ? static_cast<u8>(get_sx(w.x)) : NONE;
    f.sy = warship_on_map(ship) ? static_cast<u8>(get_sy(w.y)) : NONE;
    f.phase = static_cast<u8>(get_first_tf_phaze(t, p.sx, p.sy));
}

}  // namespace tarvik
