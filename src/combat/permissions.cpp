#include "combat/permissions.h"

#include "combat/damage.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "core/weather.h"
#include "signals/show_reports.h"

namespace tarvik {

i16 transfer_flagship[2] = {NONE, NONE};

constexpr StateItem state_items[] = {TARVIK_STATE(transfer_flagship)};
extern constinit const StateList permissions_state = state_list("permissions", state_items);

const char* const battery_type[3] = {"main batteries", "port batteries", "starboard batteries"};

const i16 standard_role[3][8] = {
    {CTF, CTF, CTF, HvE, HvE, Scn, Scn, Trn},
    {EsC, EsC, EsC, Bat, Bat, Bat, Scn, Trn},
    {EsC, EsC, EsC, HvE, HvE, Scn, Scn, Inv},
};

static int valid_ship(int s) { return s >= 0 && s < n_warships; }

int ask_permission(int ship, int target, int kind, int slot) {
    start_overlay();
    p_admiral(warship[ship].nation);
    up_in_text("- permission to");
    const char* battery = battery_type[slot >= 0 && slot < 3 ? slot : 0];
    switch (kind) {
    case PERMIT_BREAK_SILENCE: up_in_text("break radio silence with that signal"); break;
    case PERMIT_TORPEDOES:
        up_in_text("fire torpedoes at");
        p_ship_name(static_cast<i16>(target));
        break;
    case PERMIT_TRAIN_SIGHTS:
        up_in_text("train sights of");
        up_in_text(battery);
        up_in_text("on");
        p_ship_name(static_cast<i16>(target));
        break;
    case PERMIT_OPEN_FIRE:
        up_in_text("open fire on");
        p_ship_name(static_cast<i16>(target));
        up_in_text("with");
        up_in_text(battery);
        break;
    case PERMIT_TAKE_FLAG:
        up_in_text("transfer you to");
        p_ship_name(static_cast<i16>(target));
        break;
    default: break;
    }
    return set_question("sir (Y/N):", 0, 2, 'Y', 'N') == 'Y';
}

void transfer_flags() {
    for (int n = 0; n < 2; ++n) {
        const int t = transfer_flagship[n];
        if (t == NONE) continue;
        const int h = human[n];
        // A side the computer plays, or a ship that is not there, has no
        // admiral to move.
        if (!valid_ship(h) || !valid_ship(t)) {
            transfer_flagship[n] = NONE;
            continue;
        }
        if (!ok_to_convey(h, t)) continue;
        if (ask_permission(h, t, PERMIT_TAKE_FLAG, 0)) warship[t].special_task = TASK_TAKE_FLAG;
        transfer_flagship[n] = NONE;
    }
}

int ok_to_convey(int f, int t) {
    if (!valid_ship(f) || !valid_ship(t)) return 0;
    if (!same_nation(f, t)) return 0;
    if (!ship_operational(f) || !warship_on_map(f)) return 0;
    if (!ship_operational(t) || !warship_on_map(t)) return 0;
    int distance;
    nearest_ship(f, distance, 1 - (warship[f].nation & 1));
    if (distance <= 6) return 0;
    if (get_range(f, t) > 1) return 0;
    if (warship[f].last_points > 10 || warship[t].last_points > 10) return 0;
    return wind_strength <= 7;
}

int nearest_ship(int ship, int& distance, int nation) {
    distance = 50;
    int best = NONE;
    for (int s = 0; s < n_warships; ++s) {
        if (s == ship || warship[s].nation != nation) continue;
        if (!ship_operational(s) || !warship_on_map(s)) continue;
        const int d = get_range(ship, s);
        if (d < distance) {
            distance = d;
            best = s;
        }
    }
    return best;
}

int get_standard_role(int t, int ship) {
    if (airbase(t)) return an_airbase(ship) ? Air : ShB;
    int kind;
    if (carrier_force(t))
        kind = 0;
    else if (battle_force(t))
        kind = 1;
    else if (invasion_force(t))
        kind = 2;
    else
        return NONE;
    const int type = get_type(ship);
    if (type < 8) return standard_role[kind][type];
    // Boats and shore units in a sea-going force keep their own kind of station.
    if (type == Submarine) return Sub;
    if (type == Airbase) return Air;
    return ShB;
}

void new_flagship(int t, int ship) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    int k = 0;
    while (k < n && f.ships[k] != ship) ++k;
    if (k == n || k == 0) return;
    const int old = f.ships[0];
    f.ships[0] = static_cast<u8>(ship);
    f.ships[k] = static_cast<u8>(old);
    Warship& now = warship[ship];
    Warship& was = warship[old];
    now.order = SHIP_COURSE;
    was.order = SHIP_STATION;
    for (u8& a : f.anchor) a = static_cast<u8>(ship);
    // Stations kept on the flag pass to the new flagship, as the anchors do:
    // the old flagship now stands later in the list, and a member still
    // keeping station on it would close a circle with the old flagship's
    // own new station.
    for (int i = 1; i < n; ++i)
        if (warship[f.ships[i]].guide == old) warship[f.ships[i]].guide = static_cast<u8>(ship);
    const u8 former_role = now.role;
    now.role = was.role;
    const int role = get_standard_role(t, old);
    // A force of no standard kind: the two ships trade places and roles.
    was.role = static_cast<u8>(role == NONE ? former_role : role);
    sort_by_role(t);
    const int nation = was.nation & 1;
    if (human[nation] == old) human[nation] = static_cast<u16>(ship);
    // The watcher of a battle between two computer sides stays with the flag.
    if (viewpoint == old) viewpoint = static_cast<i16>(ship);
    now.detached = static_cast<u8>(now.detached & ~1);
    // The flagship keeps no station in its own force: a guide left from its
    // days as a member would close a circle with the ship it guided.
    now.guide = NONE;
}

static void welcome(int ship, int nation) {
    start_report(ship);
    up_in_text("Welcome aboard");
    p_admiral(static_cast<i16>(nation));
    comma();
    up_in_text("I hope your liferaft was comfortable.");
    show_overlay("Captain ");
}

void report_rescue_admiral(int ship, int nation, int resume) {
    welcome(ship, nation);
    if (!resume) return;
    start_report(ship);
    up_in_text("I assume you are able to resume command.");
    show_overlay("Captain ");
}

void report_capture(int ship, int nation) {
    welcome(ship, nation);
    start_report(ship);
    up_in_text("I will inform");
    p_admiral(static_cast<i16>(1 - (nation & 1)));
    up_in_text("that you are our prisoner.");
    show_overlay("Captain ");
}

}  // namespace tarvik
