/*
 * Plays out a round of air movement over a shared flight list. form_flight_list fills the list and
 * has to run first; move_all_sections then takes a decision for each listed section still
 * operational, gives it move points, and flies the airborne ones a square at a time, the nations
 * taking turns and combat following each step. airborne_move scores neighbouring squares and
 * heights against the current goal, then relinks the section through remove_section and
 * place_section. Those two keep the row chains headed by y_planes, which must agree with each
 * section's y.
 */
#include "combat/air_movement.h"

#include "combat/air_combat.h"
#include "combat/air_decisions.h"
#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "core/chains.h"
#include "core/manoeuvre.h"
#include "core/movement.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/state_list.h"

namespace tarvik {

u16 flight_list[MAX_SECTIONS];
i16 active_sections = 0;
i16 sv_ptr[2];
u8 air_list[2][MAX_SECTIONS];
i16 air_count[2] = {0, 0};

constexpr StateItem state_items[] = {TARVIK_STATE(flight_list), TARVIK_STATE(active_sections), TARVIK_STATE(sv_ptr),
                                     TARVIK_STATE(air_list), TARVIK_STATE(air_count)};
extern constinit const StateList air_movement_state = state_list("air_movement", state_items);

// The order matters twice: a tie goes to the earlier entry, so straight on beats a turn, and
// air_turn_possible limits a role by index, so regrouping the entries would change what a role may
// fly.
const i16 air_move_dir[8] = {0, 1, -1, 2, -2, 3, -3, 4};
const i16 air_move_height[10] = {0, 60, -60, -120, 120, -180, -240, 180, -300, -360};
// Runs parallel to air_move_height. A climb factor of 1 allows 60 up but 120 down; 180 up needs 3.
const u8 climbing_speed[10] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3};

namespace {

bool section_ok(int s) { return s >= 0 && s < MAX_SECTIONS; }
// Folds the nation to 0 or 1, since it indexes the two-entry lists and cursors.
int nation_of(int s) { return get_sv_nation(s) ? 1 : 0; }

// The goal the move steers at: the pass square first, else the destination,
// or the moving opponent or formation slot.
void current_goal(int s, int& gx, int& gy, int& gz, int& gh) {
    AirSection& a = section[s];
    if (active_pass_square(s)) {
        gx = a.goal_x[0];
        gy = a.goal_y[0];
        gz = a.goal_height[0];
        gh = a.goal_heading[0];
        return;
    }
    if (moving_target(s) && section_ok(a.leader)) {
        // A leader or opponent lost during the step is still steered at, on its last square.
        const AirSection& l = section[a.leader];
        if (a.decision == DECIDE_DOGFIGHT) {
            a.goal_x[1] = l.x;
            a.goal_y[1] = l.y;
        } else if (a.decision == DECIDE_FORMATION) {
            int x = 0, y = 0;
            // airgroup_number counts the members ahead of this one, so each follower steers for
            // its own slot. The result is written into goal slot 1 and stays there after the move.
            get_air_formation(s, a.leader, airgroup_number(s), x, y);
            a.goal_x[1] = static_cast<i16>(x);
            a.goal_y[1] = static_cast<i16>(y);
        }
        if (a.decision == DECIDE_DOGFIGHT || a.decision == DECIDE_FORMATION) {
            a.goal_height[1] = l.height;
            a.goal_heading[1] = l.heading;
        }
    }
    gx = a.goal_x[1];
    gy = a.goal_y[1];
    gz = a.goal_height[1];
    gh = a.goal_heading[1];
}

}  // namespace

int active_section(int s) {
    if (!section_operational(s)) return 0;
    // A section below deck becomes active only once it has an order; one on deck or in the air is
    // active without.
    return !(section[s].status == ST_BELOW && section[s].order == ORDER_NONE);
}

void refresh_air_list() {
    air_count[0] = air_count[1] = 0;
    const int n = n_sections < MAX_SECTIONS ? n_sections : MAX_SECTIONS;
    for (int s = 0; s < n; ++s) {
        if (section[s].status != ST_AIRBORNE || section[s].planes == 0) continue;
        const int nation = nation_of(s);
        air_list[nation][air_count[nation]++] = static_cast<u8>(s);
    }
}

void form_flight_list() {
    active_sections = 0;
    const int n = n_sections < MAX_SECTIONS ? n_sections : MAX_SECTIONS;
    for (int s = 0; s < n; ++s) {
        if (!active_section(s)) continue;
        flight_list[active_sections++] = static_cast<u16>(s);
        // Report flags and loss counts belong to one round, so they are cleared as the section
        // enters the list.
        reset_report_flag(s);
        reset_report_sent_flag(s);
        section[s].lost_to_aa = 0;
        section[s].lost_in_combat = 0;
    }
    sort_by_flying_order();
    refresh_air_list();
}

void sort_by_flying_order() {
    // Whether a section leads its airgroup does not change while the list is
    // sorted, so it is asked once for each entry and travels with it.
    bool leads[MAX_SECTIONS];
    for (int k = 0; k < active_sections; ++k) leads[k] = airgroup_leader(flight_list[k]) == flight_list[k];
    bool swapped = true;
    // Only a follower directly before a leader is swapped, so the order within leaders and within
    // followers is kept: F1 L1 F2 L2 becomes L1 L2 F1 F2.
    for (int pass = 0; swapped && pass < active_sections; ++pass) {
        swapped = false;
        for (int k = 0; k + 1 < active_sections; ++k) {
            if (leads[k] || !leads[k + 1]) continue;
            const u16 s = flight_list[k];
            flight_list[k] = flight_list[k + 1];
            flight_list[k + 1] = s;
            leads[k] = true;
            leads[k + 1] = false;
            swapped = true;
        }
    }
}

// For example, a climbing value of 1600 gives 1800 / 600 = 3, and 900 gives 1100 / 600 = 1.
int climb_factor(int type) { return (air_class[type].climbing + 200) / 600; }

int air_height_possible(int type, int j, int height) {
    const int z = height + air_move_height[j];
    const AirClass& c = air_class[type];
    // The 30000 limit also keeps the height within the 16-bit field that place_section stores it
    // in.
    if (z < 0 || z > c.ceiling || z >= 30000) return 0;
    return climb_factor(type) >= climbing_speed[j];
}

int air_turn_possible(int s, int i) {
    const int role = get_section_role(s);
    // By index, a VH section turns at most two points, other roles but VF at most three, and VF
    // may also reverse.
    if (role == VH) return i <= 4;
    if (role != VF) return i <= 6;
    return 1;
}

int able_to_make_air_move(int s, int type, int i, int j, int height) {
    return air_height_possible(type, j, height) && air_turn_possible(s, i);
}

int air_course_term(int x, int y, int h, int gx, int gy) {
    int score = 2620 - diagonal_distance(x, y, gx, gy);
    // Heading straight for the goal adds 12 and each point off course takes 3 away, so two points
    // off adds 6. On the goal square there is no bearing to compare, so nothing is added.
    if (x != gx || y != gy) score += 3 * (4 - course_difference(h, get_facing(x, y, gx, gy)));
    return score;
}

// Whole steps of 60 feet count: 240 feet off costs 4, 59 feet off costs nothing.
int air_height_term(int z, int gz) { return -((z > gz ? z - gz : gz - z) / 60); }

int air_arrival_term(int x, int y, int h, int z, int gx, int gy, int gz, int gh) {
    if (x != gx || y != gy || z != gz) return 0;
    // The 12 equals the full course bonus, which is not paid on the goal square; the right heading
    // adds 5 more.
    return h == gh ? 17 : 12;
}

int evaluate_air_move(int x, int y, int h, int z, int gx, int gy, int gz, int gh) {
    if (!legal(x, y)) return -1;
    return air_course_term(x, y, h, gx, gy) + air_height_term(z, gz) + air_arrival_term(x, y, h, z, gx, gy, gz, gh);
}

// The first two rounds are flown whatever the points; from the third on more than 2 must be left.
int capable_of_next_fly(int s, int round) { return round < 2 || section[s].move_points > 2; }

void airborne_move(int s, int round) {
    (void)round;
    if (!section_ok(s)) return;
    AirSection& a = section[s];
    int gx = 0, gy = 0, gz = 0, gh = NONE;
    current_goal(s, gx, gy, gz, gh);

    const int heading = a.heading & 7;
    const int type = a.aircraft;
    // The height term does not depend on the turn, so the heights are scored
    // once: off the goal square a turn's best is its course term plus the best
    // height, taken at the first height that gives it, as a scan of every turn
    // and height in order would keep. Only on the goal square does the height
    // meet the turn (the arrival term), and there every height is scored.
    int height_score[10];
    int top_j = -1;
    for (int j = 0; j < 10; ++j) {
        height_score[j] = 0;
        if (!air_height_possible(type, j, a.height)) continue;
        height_score[j] = air_height_term(a.height + air_move_height[j], gz);
        if (top_j < 0 || height_score[j] > height_score[top_j]) top_j = j;
    }
    // With no candidate scoring above 0 the section turns one point right.
    int best = 0, best_h = (heading + 1) & 7, best_z = a.height;
    for (int i = 0; top_j >= 0 && i < 8; ++i) {
        if (!air_turn_possible(s, i)) continue;
        const int h = (heading + air_move_dir[i] + 8) & 7;
        int nx = 0, ny = 0;
        get_adjacent(a.x, a.y, h, nx, ny);
        if (!legal(nx, ny)) continue;
        const int course = air_course_term(nx, ny, h, gx, gy);
        if (nx != gx || ny != gy) {
            // The strict comparison keeps the earliest of equal candidates, here and in the scan
            // on the goal square.
            if (course + height_score[top_j] > best) {
                best = course + height_score[top_j];
                best_h = h;
                best_z = a.height + air_move_height[top_j];
            }
            continue;
        }
        for (int j = 0; j < 10; ++j) {
            if (!air_height_possible(type, j, a.height)) continue;
            const int z = a.height + air_move_height[j];
            const int score = course + height_score[j] + air_arrival_term(nx, ny, h, z, gx, gy, gz, gh);
            if (score > best) {
                best = score;
                best_h = h;
                best_z = z;
            }
        }
    }

    // The price follows the heading held before this turn: 7 on an odd heading, 5 on an even one.
    // Points and fuel stop at 0 instead of wrapping round in their unsigned fields.
    const int cost = (heading & 1) ? 7 : 5;
    a.move_points = static_cast<u8>(a.move_points > cost ? a.move_points - cost : 0);
    a.fuel = static_cast<u16>(a.fuel > cost ? a.fuel - cost : 0);

    int nx = 0, ny = 0;
    get_adjacent(a.x, a.y, best_h, nx, ny);
    // Must come before place_section, because the old row is found through the section's y, which
    // placing overwrites.
    remove_section(s);
    place_section(s, nx, ny, best_h, best_z);

    // Square and height must both match. Once the flag is cleared, current_goal steers for the
    // destination on the next move.
    if (active_pass_square(s) && a.x == a.goal_x[0] && a.y == a.goal_y[0] && a.height == a.goal_height[0]) {
        reset_pass_square(s);
        test_attack_ship(s);
    }
    check_section_status(s);
}

int get_next_section(int& s, i16* cursors, int nation) {
    return next_of_nation(flight_list, active_sections, cursors[nation], nation, nation_of, s);
}

// With A1 A2 A3 B1 in the list the order is A1 B1 A2 A3: once one nation runs out, the other goes
// on alone.
int get_alternate_section(int& s, i16* cursors) {
    const int nation = nation_of(s);
    return get_next_section(s, cursors, 1 - nation) || get_next_section(s, cursors, nation);
}

void move_all_sections() {
    for (int k = 0; k < active_sections; ++k) {
        const int s = flight_list[k];
        if (!section_operational(s)) continue;
        section_decision(s);
        AirSection& a = section[s];
        const AirClass& c = air_class[a.aircraft];
        const int speed = fighting_decision(s) ? c.max_speed : c.cruising_speed;
        // Rounds to the nearest ten: a speed of 184 gives 18 points, 185 gives 19.
        const int points = (speed + 5) / 10;
        a.move_points = static_cast<u8>(points < 255 ? points : 255);
        if (a.base_ship < MAX_WARSHIPS) set_deck_light(a.base_ship);
        if (ground_move_decision(s)) ground_move(s);
        // Asked after ground_move, so a section which that call leaves airborne gets its goals in
        // the same round.
        if (section_airborne(s)) airborne_decision(s);
    }
    // With an empty list, flight_list[0] below would be an entry from an earlier round.
    if (active_sections <= 0) return;
    for (int round = 0, moved = 1; round < 8 && moved; ++round) {
        moved = 0;
        // Both cursors restart each round, so every round goes through the whole list again.
        sv_ptr[0] = sv_ptr[1] = 0;
        int s = flight_list[0];
        do {
            if (section_operational(s) && section_airborne(s) && capable_of_next_fly(s, round)) {
                airborne_move(s, round);
                ++moved;
                if (section_on_map(s)) air_combat(s, round);
                else destroy_section(s);
            }
        } while (get_alternate_section(s, sv_ptr));
    }
    refresh_air_list();
}

int section_on_map(int s) { return s >= 0 && s < MAX_SECTIONS && legal(section[s].x, section[s].y); }

// The section must be on no row when this is called: next_in_row is overwritten, which would cut
// off whatever followed it in an old chain.
void place_section(int s, int x, int y, int heading, int height) {
    if (s < 0 || s >= MAX_SECTIONS) return;
    AirSection& a = section[s];
    a.x = static_cast<i16>(x);
    a.y = static_cast<i16>(y);
    a.heading = static_cast<u8>(heading);
    a.height = static_cast<i16>(height);
    // A square off the map is on no row: the section is lost there.
    if (!legal(x, y)) {
        a.next_in_row = NONE;
        return;
    }
    a.next_in_row = y_planes[y];
    y_planes[y] = static_cast<u8>(s);
}

void remove_section(int s) {
    if (s < 0 || s >= MAX_SECTIONS) return;
    const int y = section[s].y;
    // A section off the map, or never placed, is on no row.
    if (y < 0 || y >= MAP_SIZE) return;
    // link is the place that holds the number s, either the row head or another section's
    // next_in_row, so both cases are unlinked by the same store.
    u8* link = link_to(y_planes[y], MAX_SECTIONS, s, plane_row_link);
    if (!link) return;
    *link = section[s].next_in_row;
    section[s].next_in_row = NONE;
}

}  // namespace tarvik
