/*
 * Turns requests and orders for a task force into movement for its ships. process_request writes
 * the force's request as the flagship's order, lets modify_order replace it in an emergency and
 * copies the result to the action, which ship_action then carries out. Other members steer by
 * formation stations reckoned from a guide ship and the force's shared heading, which the
 * flagship's moves set. Joining and splitting forces is put off through special_task until
 * special_tasks runs. The contact tests at the end decide which ships can decide, talk and serve
 * as guides.
 */
#include "command/tf_course.h"

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/permissions.h"
#include "combat/rescue.h"
#include "command/captain.h"
#include "command/membership.h"
#include "command/submarine.h"
#include "core/chains.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/squares.h"
#include "core/weather.h"
#include "interface/tactical_map.h"
#include "signals/srep_table.h"
#include "signals/interpret.h"

namespace tarvik {

namespace {

int valid_ship_index(int ship) { return ship >= 0 && ship < MAX_WARSHIPS; }
int valid_tf_index(int t) { return t >= 0 && t < MAX_TASK_FORCES; }
int clamp_to_map(int v) { return v < 0 ? 0 : (v >= MAP_SIZE ? MAP_SIZE - 1 : v); }
// Caps the stored count, so that no loop over the ships runs past the array.
int list_length(const TaskForce& f) { return f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS; }

// Ten "keep station" manoeuvres: the guide is in sight.
void keep_station_plan(int ship) {
    Warship& w = warship[ship];
    w.plan_length = 10;
    for (u8& m : w.plan) m = KEEP_STATION;
}

// Keeps station when the guide is in sight, else plans the way to the station.
void steer_for_station(int t, int ship, int x, int y, int heading, int station_order) {
    const Warship& w = warship[ship];
    if (valid_ship_index(w.guide) && visible(ship, w.guide)) {
        keep_station_plan(ship);
        return;
    }
    int px, py, tf_heading;
    get_station_psn(ship, px, py, tf_heading, station_order);
    // The force's heading is passed along with the station, so that it is known to the planner as
    // well as the square.
    best_action(t, ship, x, y, heading, SHIP_COURSE, px, py, tf_heading, 0, 0);
}

}  // namespace

// The flagship's order, the force's destination and speed, without the
// replacements of modify_order.
static void set_course(int t, int flagship, int order, int sx, int sy, int speed_class) {
    TaskForce& f = tf[t];
    warship[flagship].order = static_cast<u8>(order);
    f.dest_sx = static_cast<u8>(sx);
    f.dest_sy = static_cast<u8>(sy);
    switch (speed_class) {
        case SPEED_STOP: f.knots = 0; break;
        case SPEED_14_KNOTS: f.knots = 14; break;
        // Whole-number division rounds down: with a slowest ship of 26 knots the force makes 78 /
        // 4 = 19.
        case SPEED_THREE_QUARTERS: f.knots = static_cast<u8>(3 * get_max_tf_speed(t) / 4); break;
        case SPEED_FULL: f.knots = static_cast<u8>(get_max_tf_speed(t)); break;
        // Any other speed class leaves the force's speed as it was.
        default: break;
    }
}

void task_force_course(int t, int flagship, int order, int sx, int sy, int speed_class) {
    if (!valid_tf_index(t) || !valid_ship_index(flagship)) return;
    set_course(t, flagship, order, sx, sy, speed_class);
    modify_order(t, flagship);
}

// The first danger that applies wins, so a crippled flagship is abandoned even with torpedoes
// running at it. The action is set from the order in every case, which is what makes a plain order
// take effect.
void modify_order(int t, int flagship) {
    if (!valid_ship_index(flagship)) return;
    Warship& w = warship[flagship];
    if (ship_crippled(flagship))
        w.order = SHIP_ABANDON;
    else if (under_torpedo_attack(flagship, w.x, w.y))
        w.order = SHIP_EVADE_TORPEDOES;
    else if (need_to_launch_recover(t, flagship))
        w.order = SHIP_INTO_WIND;
    w.action = w.order;
}

// The request as the flagship's order.
static void order_request(int t, int flagship) {
    TaskForce& f = tf[t];
    Warship& w = warship[flagship];
    switch (f.request) {
        case REQUEST_SECTOR:
            set_course(t, flagship, SHIP_COURSE, f.request_sx, f.request_sy, SPEED_THREE_QUARTERS);
            break;
        case REQUEST_RETIRE: set_course(t, flagship, SHIP_COURSE, f.retire_sx, f.retire_sy, SPEED_FULL); break;
        case REQUEST_INTERCEPT:
            set_course(t, flagship, SHIP_COURSE, f.request_sx, f.request_sy, SPEED_FULL);
            break;
        case REQUEST_JOIN: {
            const int other = f.request_ship;
            if (!valid_ship_index(other) || !warship_on_map(other))
                f.request = REQUEST_RETIRE;
            else if (visible(flagship, other))
                w.special_task = TASK_JOIN;
            else if (in_any_contact(flagship, other))
                set_course(t, flagship, SHIP_COURSE, get_sx(warship[other].x), get_sy(warship[other].y),
                           SPEED_FULL);
            break;
        }
        case REQUEST_HEADING:
            w.order = SHIP_STEER_HEADING;
            f.heading = f.request_bearing;
            break;
        case REQUEST_STATION_ABSOLUTE:
        case REQUEST_STATION:
            // A guide off the map would put the station in a map corner.
            if (!valid_ship_index(f.request_ship) || !warship_on_map(f.request_ship)) {
                clear_request(t);
                break;
            }
            // The request code is used as the order without translation, so the two station
            // requests must have the same values as the two station orders.
            w.order = f.request;
            w.guide = f.request_ship;
            w.guide_distance = f.request_distance;
            w.guide_bearing = f.request_bearing;
            break;
        default: break;
    }
}

void process_request(int t, int flagship) {
    if (!valid_tf_index(t) || !valid_ship_index(flagship)) return;
    order_request(t, flagship);
    modify_order(t, flagship);
}

// Unlike process_request, this uses the request up and does not call modify_order, so the
// flagship's action is left alone here. A join request stays pending.
void carry_out_player_request(int t, int flagship) {
    if (!valid_tf_index(t) || !valid_ship_index(flagship) || !active_request(t)) return;
    // Joining another force would hand the player's ships to its admiral.
    if (tf[t].request == REQUEST_JOIN) return;
    order_request(t, flagship);
    clear_request(t);
}

// The force goes at the pace of its slowest ship, and never above 40. Ships off the map or
// crippled do not hold it back, and a force with no others counted gets 40.
int get_max_tf_speed(int t) {
    int speed = 40;
    if (!valid_tf_index(t)) return speed;
    const TaskForce& f = tf[t];
    for (int k = 0; k < list_length(f); ++k) {
        const int s = f.ships[k];
        if (!warship_on_map(s) || ship_crippled(s)) continue;
        const int knots = get_max_knots(s);
        if (knots < speed) speed = knots;
    }
    return speed;
}

void change_formation(int t, int mode, int direction) {
    if (!valid_tf_index(t)) return;
    tf[t].formation = static_cast<u8>(mode);
    tf[t].formation_dir = static_cast<u8>(direction);
}

// An attack request does not count as active; attack_requested tests for it separately.
int active_request(int t) { return tf[t].request != NO_REQUEST && tf[t].request != REQUEST_ATTACK; }
void clear_request(int t) { tf[t].request = NO_REQUEST; }
int retirement_suggested(int t) { return tf[t].request == REQUEST_RETIRE; }
int attack_requested(int t) { return tf[t].request == REQUEST_ATTACK; }
// The force stands where its flagship stands: the recorded sector is only
// set at placement and when a sub-force is formed.
int at_interception_point(int t) {
    const int flag = tf_flagship(t);
    if (!warship_on_map(flag)) return 0;
    return get_sx(warship[flag].x) == tf[t].request_sx && get_sy(warship[flag].y) == tf[t].request_sy;
}

// Only the ship counts are cleared; the other fields of a slot keep what they held.
void init_task_forces() {
    for (TaskForce& f : tf) f.n_ships = 0;
}

int subordinate_force(int t) { return tf[t].superior != NONE; }

// Carries out w.action, not w.order. A change of order has no effect here until modify_order, or
// other code, copies it across.
void ship_action(int t, int index, int ship) {
    if (!valid_tf_index(t) || !valid_ship_index(ship)) return;
    Warship& w = warship[ship];
    const int x = w.x, y = w.y, heading = w.heading;
    const TaskForce& f = tf[t];
    switch (w.action) {
        case SHIP_COURSE: set_tf_course(t, ship, x, y, heading); break;
        case SHIP_ASW_SEARCH: sub_search(t, ship, x, y, heading); break;
        case SHIP_RETIRE:
            if (get_sx(x) == f.retire_sx && get_sy(y) == f.retire_sy) {
                // Unlinked from its row while it still stands there.
                remove_ship(ship);
                distant_warship(ship);
            } else {
                best_action(t, ship, x, y, heading, SHIP_COURSE, centre_sx(f.retire_sx), centre_sy(f.retire_sy),
                            NONE, 1, 0);
            }
            break;
        case SHIP_ABANDON: man_the_lifeboats(0, ship, x, y); break;
        case SHIP_EVADE_TORPEDOES: case SHIP_TORPEDO_ATTACK: case SHIP_BREAK_AWAY:
        case SHIP_BATTLE_WINNING: case SHIP_BATTLE_EVEN: case SHIP_BATTLE_LOSING: case SHIP_BOMBARD:
            best_action(t, ship, x, y, heading, w.action, 0, 0, NONE, 0, 0);
            // If this ship leads, the force's heading follows the one it has after planning, and
            // with it the stations of the others.
            check_tf_heading(t, ship, w.heading);
            break;
        case SHIP_INTO_WIND:
            launch_and_recover(t, ship, x, y, heading);
            check_tf_heading(t, ship, wind_direction);
            break;
        case SHIP_RESCUE: head_for_liferafts(ship, x, y, heading); break;
        case SHIP_STEER_HEADING: compass_course(t, ship, x, y, heading, f.heading, 1, 0); break;
        case SHIP_STATION_ABSOLUTE:
        case SHIP_STATION:
            // A flagship takes its station on the guide named in the request, while an ordinary
            // member looks up its place in the formation.
            if (tf_flagship(t) == ship)
                sub_tf_station(t, ship, x, y, heading, w.action);
            else
                take_up_station(t, index, ship, x, y, heading, w.action);
            break;
        default: break;
    }
}

// Only the flagship may set the force's heading. Any other ship turning for its own reasons must
// not swing the whole formation.
void check_tf_heading(int t, int ship, int h) {
    if (tf_flagship(t) == ship) tf[t].heading = static_cast<u8>(h);
}

void set_tf_course(int t, int ship, int x, int y, int heading) {
    TaskForce& f = tf[t];
    const int dx = centre_sx(f.dest_sx), dy = centre_sy(f.dest_sy);
    // The force's heading is brought up to date even when the flagship is within 5 squares of the
    // goal and no move is planned.
    f.heading = static_cast<u8>(get_facing(x, y, dx, dy));
    if (diagonal_distance(x, y, dx, dy) <= 5) return;
    best_action(t, ship, x, y, heading, SHIP_COURSE, dx, dy, f.heading, 1, 0);
}

void take_up_station(int t, int index, int ship, int x, int y, int heading, int station_order) {
    Warship& w = warship[ship];
    // A detached ship follows its own guide as long as that guide is afloat. After that it is
    // given a station in the force again and goes on to the formation search.
    if (out_on_own(ship)) {
        if (valid_ship_index(w.guide) && still_afloat(w.guide)) {
            steer_for_station(t, ship, x, y, heading, station_order);
            return;
        }
        set_tf_station(ship);
    }
    const TaskForce& f = tf[t];
    int member = ship, k = index;
    // A chain longer than the list would only revisit the same ships.
    for (int step = 0; step < MAX_TF_SHIPS; ++step) {
        int guide, distance, bearing;
        // If the guide cannot serve, the ship takes over the guide's own place. Say C steers by B
        // and B by the flagship A: with B out of touch, member becomes B and C is given B's
        // station on A.
        station_order = get_formation_psn(t, k, member, f.formation, guide, distance, bearing);
        if (valid_ship_index(guide) && ok_to_station_from(ship, guide)) {
            w.guide = static_cast<u8>(guide);
            w.guide_distance = static_cast<u8>(distance);
            w.guide_bearing = static_cast<u8>(bearing);
            steer_for_station(t, ship, x, y, heading, station_order);
            return;
        }
        // There is nobody above the flagship to steer by, so the ship gets no new plan.
        if (guide == tf_flagship(t)) return;
        const int place = char_search(f.ships, list_length(f), static_cast<u8>(guide));
        if (place == NONE) return;
        member = guide;
        k = place;
    }
}

void sub_tf_station(int t, int flagship, int x, int y, int heading, int station_order) {
    steer_for_station(t, flagship, x, y, heading, station_order);
}

void get_station_psn(int ship, int& x, int& y, int& tf_heading, int station_order) {
    const Warship& w = warship[ship];
    // With no valid guide the station is reckoned from the ship's own position.
    const Warship& guide = warship[valid_ship_index(w.guide) ? w.guide : ship];
    tf_heading = w.task_force < MAX_TASK_FORCES ? tf[w.task_force].heading : w.heading;
    // A relative bearing turns with the force: bearing 2 on heading 7 gives 9 & 7 = 1. An absolute
    // one ignores the heading.
    int bearing = station_order == SHIP_STATION_ABSOLUTE ? w.guide_bearing : (w.guide_bearing + tf_heading) & 7;
    for (int tries = 0; tries < 8; ++tries) {
        x = guide.x + adj_tab[bearing & 7][0] * w.guide_distance;
        y = guide.y + adj_tab[bearing & 7][1] * w.guide_distance;
        if (legalise(x, y)) return;
        // When the station falls on land, the next bearing at the same distance is tried. If all
        // eight fail, x and y are left at the last square tried.
        bearing = (bearing + 1) & 7;
    }
}

// Moves the caller's coordinates onto the map even when it returns 0. A square beyond the edge
// becomes an edge square, so only terrain can make the result fail.
int legalise(int& x, int& y) {
    x = clamp_to_map(x);
    y = clamp_to_map(y);
    return get_terrain(x, y) == 0;
}

int within_vicinity(int x1, int y1, int x2, int y2, int d) { return diagonal_distance(x1, y1, x2, y2) <= d; }

int out_on_own(int ship) { return (warship[ship].detached & 1) != 0; }

// A detached ship is refused as guide, because it is not keeping to the formation itself.
int ok_to_station_from(int ship, int guide) {
    if (!valid_ship_index(guide)) return 0;
    return capable(guide) && in_any_contact(ship, guide) && !out_on_own(guide);
}

void join_tf(int t, int flagship) {
    if (!valid_tf_index(t)) return;
    TaskForce& f = tf[t];
    const int leader = f.request_ship;
    if (!valid_ship_index(leader)) return;
    const int g = warship[leader].task_force;
    // The ship named in the request must still lead an active force other than this one; otherwise
    // nothing is changed.
    if (!valid_tf_index(g) || g == t || !active_tf(g) || tf_flagship(g) != leader) return;
    const int n = list_length(f);
    // Ships that found no place in g would be left in a freed slot.
    if (tf[g].n_ships + n > MAX_TF_SHIPS) return;
    for (int k = 0; k < n; ++k) {
        const int s = f.ships[k];
        add_ship_to_tf(g, s);
        add_planes_to_airgroups(g, s);
    }
    // The newcomers were added without regard to role, so the enlarged list has to be put in
    // order.
    sort_by_role(g);
    if (valid_tf_index(f.superior)) {
        TaskForce& p = tf[f.superior];
        const int m = p.n_subordinates < 5 ? p.n_subordinates : 5;
        for (int i = 0; i < m; ++i) {
            if (p.subordinates[i] != t) continue;
            // Closes the gap by shifting, so the remaining subordinates keep their order.
            for (int j = i; j + 1 < m; ++j) p.subordinates[j] = p.subordinates[j + 1];
            p.n_subordinates = static_cast<u8>(m - 1);
            break;
        }
    }
    // The freed slot's reports would otherwise stay taken for good.
    for_each_report(t, [&](int r) { delete_sector_report(t, r); });
    f.srep_list = NONE;
    f.n_ships = 0;
    if (valid_ship_index(flagship)) {
        warship[flagship].order = SHIP_STATION;
        // Both fields are set, since ship_action works from the action alone.
        warship[flagship].action = SHIP_STATION;
    }
}

void sort_by_role(int t) {
    TaskForce& f = tf[t];
    const int n = list_length(f);
    for (int swapped = 1; swapped;) {
        swapped = 0;
        // Starts at 1, so the ship in place 0 is never moved. The strict comparison leaves ships
        // of equal role in their order and lets the passes come to an end.
        for (int k = 1; k + 1 < n; ++k)
            if (get_role_from_tf(t, k + 1) < get_role_from_tf(t, k)) {
                const u8 s = f.ships[k];
                f.ships[k] = f.ships[k + 1];
                f.ships[k + 1] = s;
                swapped = 1;
            }
    }
}

void special_tasks() {
    for (int s = 0; s < n_warships && s < MAX_WARSHIPS; ++s) {
        Warship& w = warship[s];
        // A task waits here, uncleared, while its ship is off the map or unable to decide.
        if (w.special_task == NO_TASK || !capable_of_decision(s) || !warship_on_map(s)) continue;
        // Read only now, because a task carried out earlier in the loop may have moved this ship
        // to another force.
        const int t = w.task_force;
        const int task = w.special_task;
        // Cleared before it is carried out, so a task that comes to nothing is not tried again
        // unless it is set anew.
        w.special_task = NO_TASK;
        if (!valid_tf_index(t)) continue;
        switch (task) {
            case TASK_JOIN: join_tf(t, s); break;
            case TASK_STATION_FORCE: form_sub_task_force(t, s, REQUEST_STATION); break;
            case TASK_RETIRE_FORCE: form_sub_task_force(t, s, REQUEST_RETIRE); break;
            case TASK_TAKE_FLAG: new_flagship(t, s); break;
            default: break;
        }
    }
}

int capable_of_decision(int ship) {
    return valid_ship_index(ship) && still_afloat(ship) && warship[ship].crew[0] != 0;
}

// Stricter than capable_of_decision: a submerged boat, or a ship whose two fires together reach
// 25, can still decide but cannot signal.
int capable_of_communication(int ship) {
    if (!valid_ship_index(ship)) return 0;
    const Warship& w = warship[ship];
    return still_afloat(ship) && w.crew[0] != 0 && !submerged_sub(ship) &&
           w.controlled_fire + w.uncontrolled_fire < 25;
}

// Both wireless sets must work. Whether the ships are afloat and manned is not tested, which is
// why the two contact tests below check that first.
int in_radio_contact(int a, int b) {
    if (!valid_ship_index(a) || !valid_ship_index(b)) return 0;
    return (warship[a].system_damage & WIRELESS_DAMAGED) == 0 &&
           (warship[b].system_damage & WIRELESS_DAMAGED) == 0;
}

int in_any_contact(int a, int b) {
    if (!capable_of_communication(a) || !capable_of_communication(b)) return 0;
    return visible(a, b) || in_radio_contact(a, b);
}

// Differs from in_any_contact in testing visible_signals instead of plain sight.
int in_contact(int a, int b) {
    if (!capable_of_communication(a) || !capable_of_communication(b)) return 0;
    return visible_signals(a, b) || in_radio_contact(a, b);
}

// Sums the distances to enemies sighted within the last 20 minutes. A result of 0 can also mean
// that no sighting was fresh enough.
i32 total_distance_away(int t, int x, int y, int dead_reckon) {
    i32 total = 0;
    if (!valid_tf_index(t)) return total;
    const TaskForce& f = tf[t];
    const int n = f.n_sightings < 12 ? f.n_sightings : 12;
    for (int i = 0; i < n; ++i) {
        const Sighting& s = f.sightings[i];
        if (time_difference(clock_hours, clock_mins, s.hour, s.minute) > 20) continue;
        int sx = s.x, sy = s.y;
        // Works on copies, so the stored sighting keeps the position that was reported.
        if (dead_reckon) estimate_move(sx, sy, s.heading, s.knots);
        total += diagonal_distance(x, y, sx, sy);
    }
    return total;
}

void estimate_move(int& x, int& y, int heading, int points) {
    int nx = x, ny = y;
    const int cost = (heading & 1) == 0 ? 5 : 7;
    // A step costs 5 points on an even heading and 7 on an odd one, and any remainder buys a whole
    // step. With 12 points an even heading makes three steps and an odd one two.
    while (points > 0) {
        get_adjacent(nx, ny, heading & 7, nx, ny);
        points -= cost;
    }
    // Only the final square is tested, not those passed on the way. If it is off the map or not
    // open water, the caller's position stays unchanged.
    if (nx < 0 || ny < 0 || nx >= MAP_SIZE || ny >= MAP_SIZE || get_terrain(nx, ny) != 0) return;
    x = nx;
    y = ny;
}

}  // namespace tarvik
