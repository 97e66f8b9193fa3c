/*
 * Directs a task force's CAP or ASP, one step per call. fighter_direction lists the sectors warned
 * of and the sections on patrol, sends the nearest section to each warning, then brings the number
 * on patrol towards the number wanted. The pot_ and cap_sector lists are shared working storage,
 * rebuilt on each call in flying time; assign_vectors must run on them before unassigned_cap.
 * Orders go out through scratch signals from order_slip. Outside flying time the patrols are told
 * to stand by instead.
 */
#include "signals/fighter_direction.h"

#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "signals/signal_table.h"

namespace tarvik {

i16 pot_x[10], pot_y[10];
i16 n_pot = 0;
// Each row holds a section, its column and its row. The section becomes NONE once it is given a
// vector, which hides it from later searches. There is one row per patrolling section, so
// AIRGROUP_SIZE must not exceed 24.
u8 cap_sector[24][3];
i16 n_cap_up = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(cap_sector), TARVIK_STATE(n_pot), TARVIK_STATE(pot_x),
                                     TARVIK_STATE(pot_y), TARVIK_STATE(n_cap_up)};
extern constinit const StateList fighter_direction_state = state_list("fighter_direction", state_items);

namespace {

constexpr int MAX_AIR_WARNINGS = 6;
constexpr int MAX_SHIP_WARNINGS = 4;
constexpr int RELIEF_MINUTES = 120;

int valid_group(int g) { return g == CAP || g == ASP; }
int valid_section(int s) { return s >= 0 && s < MAX_SECTIONS; }
// Relies on the order numbers running in the same sequence as the group numbers, as stand_by_order
// does.
int patrol_order(int g) { return ORDER_CAP + g; }
int stand_by_order(int g) { return ORDER_CAP_STAND_BY + g; }

const Airgroup& group(int t, int g) { return tf[t].airgroups[g]; }
int group_size(const Airgroup& a) { return a.count < AIRGROUP_SIZE ? a.count : AIRGROUP_SIZE; }

// A section the force directs: still flying or able to, and not on a mission of its own.
int directed(int s) { return valid_section(s) && section_operational(s) && !on_section_order(s); }

int launch_time(int s) { return 60 * section[s].launch_hour + section[s].launch_minute; }

// Up more than two hours: the patrol wants relieving.
int due_for_relief(int s) {
    // A section up for exactly 120 minutes is not yet due.
    return section_airborne(s) &&
           time_difference(clock_hours, clock_mins, section[s].launch_hour, section[s].launch_minute) > RELIEF_MINUTES;
}

void add_warning(u8 (*list)[2], u8& n, int max, int sx, int sy) {
    // A full list ignores the new warning; a sector already listed is entered again.
    if (n >= max) return;
    list[n][0] = static_cast<u8>(sx);
    list[n][1] = static_cast<u8>(sy);
    ++n;
}

void del_warning(u8 (*list)[2], u8& n, int max, int sx, int sy) {
    // Clamped so that a stored count above the list size cannot lead past its end. Only the first
    // match goes, and the rest move down in order: deleting the second of three leaves the first
    // and third, with n at 2.
    const int count = n < max ? n : max;
    for (int i = 0; i < count; ++i) {
        if (list[i][0] != sx || list[i][1] != sy) continue;
        for (int j = i; j + 1 < count; ++j) {
            list[j][0] = list[j + 1][0];
            list[j][1] = list[j + 1][1];
        }
        n = static_cast<u8>(count - 1);
        return;
    }
}

// A scratch signal from the ship naming the section, when a slot is free and
// the ship can reach it; 255 otherwise. The slot is never sent.
int order_slip(int ship, int s, int air_order) {
    if (!valid_section(s)) return NONE;
    const int d = get_signal();
    if (d == NONE || !ship_to_air_contact(ship, s)) return NONE;
    default_signal(ship, d);
    cs[d].to = section[s].base_ship;
    cs[d].air_order = static_cast<u8>(air_order);
    cs[d].n_units = 1;
    cs[d].unit[0] = static_cast<u8>(s);
    return d;
}

}  // namespace

void add_aircraft_warning(int t, int sx, int sy) {
    add_warning(tf[t].air_warnings, tf[t].n_air_warnings, MAX_AIR_WARNINGS, sx, sy);
}
void add_warship_warning(int t, int sx, int sy) {
    add_warning(tf[t].ship_warnings, tf[t].n_ship_warnings, MAX_SHIP_WARNINGS, sx, sy);
}
void del_aircraft_warning(int t, int sx, int sy) {
    del_warning(tf[t].air_warnings, tf[t].n_air_warnings, MAX_AIR_WARNINGS, sx, sy);
}
void del_warship_warning(int t, int sx, int sy) {
    del_warning(tf[t].ship_warnings, tf[t].n_ship_warnings, MAX_SHIP_WARNINGS, sx, sy);
}

void signal_vector(int ship, int s, int sx, int sy) {
    const int d = order_slip(ship, s, ORDER_VECTOR);
    if (d == NONE) return;
    cs[d].n_sectors = 1;
    cs[d].sx[0] = static_cast<u8>(sx);
    cs[d].sy[0] = static_cast<u8>(sy);
    give_section_order(d);
}

void signal_cap_patrol(int ship, int s, int g) {
    const int d = order_slip(ship, s, patrol_order(g));
    if (d != NONE) order_section(d);
}

void signal_cap_land(int ship, int s, int g) {
    const int d = order_slip(ship, s, stand_by_order(g));
    if (d != NONE) give_section_order(d);
}

void fill_pot(int t, int g) {
    const TaskForce& f = tf[t];
    const int n = g == CAP ? f.n_air_warnings : f.n_ship_warnings;
    const int max = g == CAP ? MAX_AIR_WARNINGS : MAX_SHIP_WARNINGS;
    n_pot = 0;
    // Keeps the warnings in stored order, which assign_vectors then treats as their priority.
    for (int i = 0; i < n && i < max; ++i) {
        pot_x[n_pot] = g == CAP ? f.air_warnings[i][0] : f.ship_warnings[i][0];
        pot_y[n_pot] = g == CAP ? f.air_warnings[i][1] : f.ship_warnings[i][1];
        ++n_pot;
    }
}

void check_status_all_caps(int t, int g, int& relief) {
    relief = 0;
    n_cap_up = 0;
    const Airgroup& a = group(t, g);
    for (int i = 0; i < group_size(a); ++i) {
        const int s = a.sections[i];
        // Sections still aboard but already ordered on patrol count too, so a launch under way is
        // not asked for twice.
        if (!directed(s) || section[s].order != patrol_order(g)) continue;
        // A patrol still aboard stands where its ship stands.
        int x = section[s].x, y = section[s].y;
        if (!section_airborne(s) && section[s].base_ship < MAX_WARSHIPS) {
            x = warship[section[s].base_ship].x;
            y = warship[section[s].base_ship].y;
        }
        cap_sector[n_cap_up][0] = static_cast<u8>(s);
        cap_sector[n_cap_up][1] = static_cast<u8>(get_sx(x));
        cap_sector[n_cap_up][2] = static_cast<u8>(get_sy(y));
        ++n_cap_up;
        if (due_for_relief(s)) ++relief;
    }
}

int assign_vectors(int, int ship, int) {
    int uncovered = 0;
    for (int w = 0; w < n_pot; ++w) {
        // Each warning in turn takes the nearest section left; at equal range the earlier row
        // wins. With two warnings and one patrol in reach, the first gets it and the second adds 1
        // to uncovered.
        int best = -1, best_range = 0;
        for (int i = 0; i < n_cap_up; ++i) {
            if (cap_sector[i][0] == NONE) continue;
            const int r = diagonal_distance(cap_sector[i][1], cap_sector[i][2], pot_x[w], pot_y[w]);
            if (r < 53 && (best < 0 || r < best_range)) {
                best = i;
                best_range = r;
            }
        }
        if (best < 0) {
            ++uncovered;
            continue;
        }
        signal_vector(ship, cap_sector[best][0], pot_x[w], pot_y[w]);
        cap_sector[best][0] = NONE;
    }
    return uncovered;
}

int unassigned_cap(int ship, int g) {
    int p = 0;
    for (int i = 0; i < n_cap_up; ++i) {
        const int s = cap_sector[i][0];
        if (s == NONE) continue;
        ++p;
        // A section that assign_vectors passed over but that still holds an earlier vector has no
        // warning to meet in this pass, so it goes back to patrol.
        if (active_vector(s)) signal_cap_patrol(ship, s, g);
    }
    return p;
}

// Takes the first suitable section in group order; the result 1 says that one was found.
int signal_next_cap_to_take_off(int t, int ship, int g) {
    const Airgroup& a = group(t, g);
    for (int i = 0; i < group_size(a); ++i) {
        const int s = a.sections[i];
        // A section on its way to land may go back on patrol, but not one
        // that was sent down to be relieved: it would relieve itself.
        if (!directed(s) || due_for_relief(s)) continue;
        const int order = section[s].order;
        if (order != stand_by_order(g) && order != ORDER_STAND_BY && order != 0) continue;
        signal_cap_patrol(ship, s, g);
        return 1;
    }
    return 0;
}

int longest_serving_cap(int t, int g) {
    const Airgroup& a = group(t, g);
    int best = NONE;
    for (int i = 0; i < group_size(a); ++i) {
        const int s = a.sections[i];
        if (!valid_section(s) || !section_airborne(s) || !section_operational(s) || section[s].order != patrol_order(g))
            continue;
        // The earliest launch wins: 14:35 counts as 875 and beats 15:00, which is 900. Equal times
        // keep the section listed first.
        if (best == NONE || launch_time(s) < launch_time(best)) best = s;
    }
    return best;
}

void recall_cap(int t, int ship, int g) {
    const Airgroup& a = group(t, g);
    for (int i = 0; i < group_size(a); ++i) {
        const int s = a.sections[i];
        if (!valid_section(s) || !section_operational(s) || section[s].order != patrol_order(g)) continue;
        // A patrol still aboard stands by too, rather than take off into the dark.
        signal_cap_land(ship, s, g);
        // Reads the order again to see whether stand-by was taken. If so, a section in its
        // take-off phase must also lose its request to the ship and change phase, or it would
        // still be in line to launch.
        if (section_airborne(s) || section[s].order != stand_by_order(g) || section[s].phaze != PHAZE_TAKE_OFF)
            continue;
        if (section[s].base_ship < MAX_WARSHIPS) reset_take_off_request(section[s].base_ship, s);
        section[s].phaze = PHAZE_FUEL;
    }
}

void make_cap_request(int t, int g, int n) {
    u8& shortfall = g == CAP ? tf[t].cap_shortfall : tf[t].asp_shortfall;
    // Keeps the largest request: with 2 noted, 1 changes nothing and 3 raises it.
    if (n > shortfall) shortfall = static_cast<u8>(n > 255 ? 255 : n);
}

void fighter_direction(int t, int flagship, int g) {
    if (t < 0 || t >= MAX_TASK_FORCES || !valid_group(g)) return;
    if (!flying_time()) {
        recall_cap(t, flagship, g);
        return;
    }
    n_cap_up = 0;
    n_pot = 0;
    fill_pot(t, g);
    int relief = 0;
    check_status_all_caps(t, g, relief);
    const int uncovered = assign_vectors(t, flagship, g);
    const int unvectored = unassigned_cap(flagship, g);
    const int wanted = g == CAP ? tf[t].cap_wanted : tf[t].asp_wanted;
    // Patrols sent to a warning do not count towards the number wanted. With 4 wanted, 3 free and
    // 2 warnings uncovered, need is 4 - 3 + 2 = 3.
    int need = wanted - unvectored + uncovered;
    if (need > 0) {
        while (need > 0 && signal_next_cap_to_take_off(t, flagship, g)) --need;
        if (need > 0) make_cap_request(t, g, need);
    } else if (need == 0) {
        // One relief goes up while the old patrol stays. If nothing else changes, the next call
        // finds one too many and sends down the section up longest, which
        // signal_next_cap_to_take_off will not pick again while it is due for relief.
        if (relief > 0 && !signal_next_cap_to_take_off(t, flagship, g)) make_cap_request(t, g, 1);
    } else {
        // A surplus shrinks by at most one section per call.
        const int s = longest_serving_cap(t, g);
        if (s != NONE) signal_cap_land(flagship, s, g);
    }
}

}  // namespace tarvik
