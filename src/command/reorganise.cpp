/*
 * Judges whether a force is still fit for its task and carries out the changes that follow:
 * sending off damaged ships, replacing a flagship, taking the island or retiring. The member lists
 * all come from members_where, which keeps the order of the force's own list, with the flagship at
 * place 0. form_cripple_force builds on two of these lists and only writes a signal; no ship
 * changes force here. Force 0 stands for the island throughout.
 */
#include "command/reorganise.h"

#include "combat/permissions.h"
#include "command/admiral.h"
#include "command/captain.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "interface/player_turn.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

int valid_tf_index(int t) { return t >= 0 && t < MAX_TASK_FORCES; }
// Caps the stored count at the size of the array, so the walks below stay inside it.
int list_length(const TaskForce& f) { return f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS; }

// The members from place `from` on that stand on the map and pass the test.
template <typename Test>
int members_where(int t, int from, u8* list, Test test) {
    // An invalid force gives an empty list. The caller's array needs room for MAX_TF_SHIPS
    // entries, as every member may pass.
    if (!valid_tf_index(t)) return 0;
    const TaskForce& f = tf[t];
    int n = 0;
    for (int k = from; k < list_length(f); ++k) {
        const int s = f.ships[k];
        if (warship_on_map(s) && test(s)) list[n++] = static_cast<u8>(s);
    }
    return n;
}

}  // namespace

int get_damaged_list(int t, u8* list) {
    return members_where(t, 1, list, [](int s) { return ship_damaged(s) != 0; });
}

int get_undamaged_list(int t, u8* list) {
    return members_where(t, 0, list, [](int s) { return ship_damaged(s) == 0; });
}

int get_ok_destroyers(int t, u8* list) {
    return members_where(t, 1, list, [](int s) { return !ship_damaged(s) && get_type(s) == Destroyer; });
}

void get_two_destroyers(int t, int& first, int& second) {
    u8 list[MAX_TF_SHIPS];
    const int n = get_ok_destroyers(t, list);
    // Taken from the end of the list so that two sound destroyers remain: three give only the
    // last, four give the last two, and fewer than three give none.
    first = n >= 3 ? list[n - 1] : NONE;
    second = n >= 4 ? list[n - 2] : NONE;
}

int force_ineffective(int t) {
    if (!valid_tf_index(t) || !surface_force(t)) return 0;
    u8 list[MAX_TF_SHIPS];
    const int n = get_undamaged_list(t, list);
    int carriers = 0, transports = 0, others = 0;
    for (int i = 0; i < n; ++i) {
        const int type = get_type(list[i]);
        if (type == Fleet_Carrier || type == Escort_Carrier || type == Seaplane_Carrier)
            ++carriers;
        else if (type == Transport)
            ++transports;
        else
            ++others;
    }
    // Only undamaged ships count, flagship included. Two carriers need at least four others, and
    // transports are not counted among those.
    if (carrier_force(t)) return carriers == 0 || others < 2 * carriers;
    // An invasion force needs seven sound transports and seven sound escorts; carriers count as
    // neither.
    if (invasion_force(t)) return transports < 7 || others < 7;
    if (battle_force(t)) return n == 0;
    return 0;
}

int reorganisation_needed(int t) {
    // A force already retiring is left alone, and a split needs a free force for get_new_tf to
    // offer.
    if (!valid_tf_index(t) || !surface_force(t) || tf[t].request == REQUEST_RETIRE || get_new_tf() == NONE) return 0;
    u8 list[MAX_TF_SHIPS];
    const int n = get_damaged_list(t, list);
    // Damaged destroyers alone do not call for a split, though form_cripple_force sends them along
    // once one is made.
    for (int i = 0; i < n; ++i)
        if (get_type(list[i]) != Destroyer) return 1;
    return 0;
}

void form_cripple_force(int t, int flagship) {
    u8 damaged[MAX_TF_SHIPS];
    const int n = get_damaged_list(t, damaged);
    int first, second;
    get_two_destroyers(t, first, second);
    const int s = get_signal();
    // Needs a signal slot, a destroyer to spare and at least one damaged ship after the flagship.
    if (s == NONE || first == NONE || n == 0) return;
    // Defaults go in first, as the lines below overwrite some of them.
    default_signal(flagship, s);
    Signal& g = cs[s];
    g.to = static_cast<u8>(first);
    g.code = SIGNAL_DETACH_RETIRE;
    g.n_units = 0;
    for (int i = 0; i < n; ++i) add_unit_to_signal(s, damaged[i]);
    if (second != NONE) add_unit_to_signal(s, second);
    // Set last, once the addressee and the units are complete.
    g.state = SIGNAL_WAITING;
}

int promotion_possible(int t) {
    u8 list[MAX_TF_SHIPS];
    const int n = members_where(t, 1, list, [](int s) { return ship_damaged(s) == 0; });
    return n != 0 ? list[0] : NONE;
}

void test_change_flagship(int t) {
    if (!active_tf(t)) return;
    const int flag = tf_flagship(t);
    // A human flagship is not replaced, even when damaged or off the map.
    if ( human_flagship(flag)) return;
    if (warship_on_map(flag) && !ship_damaged(flag)) return;
    const int ship = promotion_possible(t);
    // With no sound member to promote, the old flagship keeps the lead.
    if (ship != NONE) new_flagship(t, ship);
}

int main_guns_operational(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    const int turrets = armament[ship].n_turrets[0] < 10 ? armament[ship].n_turrets[0] : 10;
    int n = 0;
    for (int i = 0; i < turrets; ++i) {
        const int state = get_turret_state(ship, 0, i);
        // Turrets in state 0 or 3 count as working; at most ten of the first gun group are looked
        // at.
        if (state == 0 || state == 3) ++n;
    }
    return n;
}

int shore_batteries_silenced(int t) {
    // An invalid force, like one without batteries, counts as silenced.
    if (!valid_tf_index(t)) return 1;
    const TaskForce& f = tf[t];
    for (int k = 0; k < list_length(f); ++k) {
        const int s = f.ships[k];
        if (get_type(s) == Battery && main_guns_operational(s) != 0) return 0;
    }
    return 1;
}

int at_invasion_sector(int sx, int sy) { return sx == 26 && sy == 26; }

int Tarvik_nation() { return tf[0].nation; }
int Tarvik_nation(int nation) { return nation == tf[0].nation; }

void Tarvik_captured() {
    // The flag is set even if force 0 is no longer active; only the sinking of its flagship
    // depends on that.
    tf[0].flags |= TF_ISLAND_CAPTURED;
    if (active_tf(0)) warship[tf_flagship(0)].status = SUNK;
}

void retire_task_force(int t) {
    if (!valid_tf_index(t)) return;
    distant_task_force(t);
    const TaskForce& f = tf[t];
    // The list is read again at each step, so the calls made here must not shorten it or ships
    // would be passed over.
    for (int k = 0; k < list_length(f); ++k) {
        const int s = f.ships[k];
        remove_ship(s);
        distant_warship(s);
    }
}

int at_retire_point(int t, int sx, int sy) { return sx == tf[t].retire_sx && sy == tf[t].retire_sy; }

int near_retire_point(int t, int sx, int sy) {
    // Within three sectors, the retire point itself included.
    return diagonal_distance(sx, sy, tf[t].retire_sx, tf[t].retire_sy) <= 3;
}

}  // namespace tarvik
