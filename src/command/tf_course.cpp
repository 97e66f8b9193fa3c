#include "command/tf_course.h"

#include "combat/permissions.h"
#include "command/submarine.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/weather.h"

namespace tarvik {

void init_task_forces() { }  // TODO: not built yet
// TODO: not built yet (only the flag change, 98, is carried out)
void special_tasks() {
    for (int s = 0; s < n_warships; ++s) {
        Warship& w = warship[s];
        if (w.special_task == 0 || !capable_of_decision(s) || !warship_on_map(s)) continue;
        if (w.special_task == 98) new_flagship(w.task_force, s);
        w.special_task = 0;
    }
}
int capable_of_decision(int ship) {
    return warship[ship].status < SINKING && warship[ship].crew[0] != 0;
}  // TODO: not built yet
// TODO: not built yet
int capable_of_communication(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    const Warship& w = warship[ship];
    return w.status <= SINKING && w.crew[0] != 0 && !submerged_sub(ship) &&
           w.controlled_fire + w.uncontrolled_fire < 25;
}

// TODO: not built yet
int in_any_contact(int a, int b) {
    if (!capable_of_communication(a) || !capable_of_communication(b)) return 0;
    return visible(a, b) || in_radio_contact(a, b);
}

void ship_action(int t, int index, int ship) { (void)t; (void)index; (void)ship; }  // TODO: not built yet


static int clamp_to_map(int v) { return v < 0 ? 0 : (v >= MAP_SIZE ? MAP_SIZE - 1 : v); }

// TODO: not built yet
void get_station_psn(int ship, int& x, int& y, int& tf_heading, int station_order) {
    const Warship& w = warship[ship];
    const Warship& guide = warship[w.guide];
    tf_heading = w.task_force < MAX_TASK_FORCES ? tf[w.task_force].heading : w.heading;
    int bearing = station_order == 20 ? w.guide_bearing : (w.guide_bearing + tf_heading) & 7;
    for (int tries = 0; tries < 8; ++tries) {
        x = clamp_to_map(guide.x + adj_tab[bearing & 7][0] * w.guide_distance);
        y = clamp_to_map(guide.y + adj_tab[bearing & 7][1] * w.guide_distance);
        if (get_terrain(x, y) == 0) return;
        bearing = (bearing + 1) & 7;
    }
}

i32 total_distance_away(int, int, int, int) { return 0; }  // TODO: not built yet
int out_on_own(int ship) { return (warship[ship].detached & 1) != 0; }  // TODO: not built yet

// TODO: not built yet
void sort_by_role(int t) {
    TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    for (int swapped = 1; swapped;) {
        swapped = 0;
        for (int k = 1; k + 1 < n; ++k)
            if (warship[f.ships[k + 1]].role < warship[f.ships[k]].role) {
                const u8 s = f.ships[k];
                f.ships[k] = f.ships[k + 1];
                f.ships[k + 1] = s;
                swapped = 1;
            }
    }
}

// TODO: not built yet
int in_radio_contact(int a, int b) { return (warship[a].system_damage & 2) == 0 && (warship[b].system_damage & 2) == 0; }

// TODO: not built yet
int in_contact(int a, int b) {
    if (!capable_of_communication(a) || !capable_of_communication(b)) return 0;
    return visible_signals(a, b) || in_radio_contact(a, b);
}

}  // namespace tarvik
