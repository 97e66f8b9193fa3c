/*
 * Plans a ship's next manoeuvres by a depth-first search over squares and headings within a
 * movement budget. best_action loads the search's shared variables, picks the enemy to steer by
 * where the order needs one, clears the cost table and starts find_all_moves. That function scores
 * each node it reaches for the current order and copies the best path into the ship's plan. Since
 * the search lives in file-wide variables, one must finish before the next begins. If nothing
 * beats standing still, best_action may turn the ship or fall back on its best moving path.
 */
#include "core/route.h"

#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/torpedoes.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"

namespace tarvik {

// A fixed point until the first sighting, so that runs repeat.
int c_enemy_x = MAP_SIZE / 2, c_enemy_y = MAP_SIZE / 2, c_enemy_dir = 0;
int c_dest_x = 0, c_dest_y = 0;

// Cheapest cost found so far to reach each square on each heading. The window is centred on the
// start square, so entries mean nothing once c_start_x or c_start_y changes.
u16 sq_mincost[WINDOW_SIZE][WINDOW_SIZE][8];

// Indexed by the course difference between own heading and the bearing of the enemy. Two points
// off, with the enemy abeam, earns the full 6; dead ahead or astern earns nothing.
const i16 torp_attack_value[5] = {0, 3, 6, 2, 0};

// The one search in progress.
static int c_ship, c_tf;
static int c_start_x, c_start_y;
static int c_dest_heading;
static int c_agility;
static int c_budget;
static int c_order;
static int c_start_distance;
static i32 c_start_total;
static int c_max_range;
static i32 c_best_score;
static int c_move_found;  // some manoeuvre fitted the budget
static int c_first_limit;  // the most the first manoeuvre may cost: what the engines give now
static u8 c_path[SEARCH_DEPTH];
// The best path that moves at all, for a ship that may not turn where it stands.
static i32 c_move_score;
static int c_move_length;
static u8 c_move_path[SEARCH_DEPTH];

constexpr StateItem state_items[] = {TARVIK_STATE(sq_mincost), TARVIK_STATE(c_enemy_x), TARVIK_STATE(c_enemy_y),
                                     TARVIK_STATE(c_enemy_dir), TARVIK_STATE(c_dest_x), TARVIK_STATE(c_dest_y),
                                     TARVIK_STATE(c_ship), TARVIK_STATE(c_tf), TARVIK_STATE(c_start_x),
                                     TARVIK_STATE(c_start_y), TARVIK_STATE(c_dest_heading), TARVIK_STATE(c_agility),
                                     TARVIK_STATE(c_budget), TARVIK_STATE(c_order), TARVIK_STATE(c_start_distance),
                                     TARVIK_STATE(c_start_total), TARVIK_STATE(c_max_range), TARVIK_STATE(c_best_score),
                                     TARVIK_STATE(c_move_found), TARVIK_STATE(c_first_limit), TARVIK_STATE(c_path),
                                     TARVIK_STATE(c_move_score), TARVIK_STATE(c_move_length),
                                     TARVIK_STATE(c_move_path)};
extern constinit const StateList route_state = state_list("route", state_items);

// Manoeuvres tried at every node, in this order.
static constexpr u8 search_order[5] = {AHEAD, STARBOARD_ONE, PORT_ONE, STARBOARD_TWO,
                                       PORT_TWO};

// Agility 0 can only go ahead, 1 adds the one-point turns, and any other value allows the
// two-point turns too.
int an_ok_manoeuvre(int code) {
    if (c_agility == 0) return code == AHEAD;
    if (c_agility == 1) return code != PORT_TWO && code != STARBOARD_TWO;
    return 1;
}

void init_sq_mincosts(int x, int y, int heading) {
    for (auto& column : sq_mincost)
        for (auto& square : column)
            for (u16& entry : square) entry = NOT_REACHED;
    // The start costs 0, so a path that circles back to it on the same heading is never cheaper
    // and gets cut off.
    set_mincost(x, y, heading, 0);
}

// There is no bounds check: the square must lie within WINDOW_REACH of the start. The mask wraps
// headings, so 8 reads as 0.
int get_mincost(int x, int y, int heading) {
    return sq_mincost[x - c_start_x + WINDOW_REACH][y - c_start_y + WINDOW_REACH][heading & 7];
}

void set_mincost(int x, int y, int heading, int value) {
    sq_mincost[x - c_start_x + WINDOW_REACH][y - c_start_y + WINDOW_REACH][heading & 7] =
        static_cast<u16>(value);
}

int diagonal_move(int x1, int y1, int x2, int y2) { return x1 != x2 && y1 != y2; }

// Counts barrels for a supposed position and heading, not the ship's present ones, so the search
// can rate squares it has not reached.
int main_guns_facing_target(int ship, int x, int y, int heading, int ex, int ey) {
    const int bearing = get_facing(x, y, ex, ey);
    int turrets = armament[ship].n_turrets[0];
    // Armament::turret has room for 10 turrets in a battery.
    if (turrets > 10) turrets = 10;
    int barrels = 0;
    for (int t = 0; t < turrets; ++t) {
        // An empty mount counts as well as a loaded one; other states add nothing.
        const int state = get_turret_state(ship, 0, t);
        int relative;
        if ((state == MOUNT_EMPTY || state == MOUNT_LOADED) &&
            within_firing_arc(ship, heading, 0, t, bearing, relative))
            barrels += get_turret_barrels(ship, 0, t);
    }
    return barrels;
}

// Chooses the sighting with the smallest weighted distance. An ordered target at 30 counts as 30 /
// 3 = 10 and beats a stranger at 12. On a tie the earlier entry stays.
void get_enemy_position(int t, int ship, int x, int y) {
    const TaskForce& force = tf[t];
    const Warship& w = warship[ship];
    int n = force.n_sightings;
    if (n > 12) n = 12;
    int best = MAP_SIZE;
    int chosen = -1;
    for (int i = 0; i < n; ++i) {
        const Sighting& s = force.sightings[i];
        if (w.ordered_enemy != NONE && s.ship == w.ordered_enemy) {
            chosen = i;
            break;
        }
        int weight = 1;
        if (w.ordered_target[0] != NONE && s.ship == w.ordered_target[0]) weight = 3;
        else if (w.current_target[0] != NONE && s.ship == w.current_target[0]) weight = 2;
        const int quotient = diagonal_distance(x, y, s.x, s.y) / weight;
        if (quotient < best) {
            best = quotient;
            chosen = i;
        }
    }
    // With no sighting chosen, the enemy point from an earlier call stays in use.
    if (chosen < 0) return;
    c_enemy_x = force.sightings[chosen].x;
    c_enemy_y = force.sightings[chosen].y;
    c_enemy_dir = force.sightings[chosen].heading;
}

// Off the map counts as land: a ship must not be steered at the edge.
static int land_or_edge(int x, int y) { return !legal(x, y) || get_terrain(x, y) != 0; }

static i32 order_score(int x, int y, int heading) {
    if (c_order == SHIP_COURSE) {
        // Away from the destination the heading term adds at most 12, so the flat 12 here keeps a
        // well-aimed square nearby from outscoring arrival.
        if (x == c_dest_x && y == c_dest_y)
            return c_start_distance + 12 + (heading == c_dest_heading ? 5 : 0);
        // With a start distance of 10, a square 6 away and one point off the bearing scores 10 - 6
        // + 3 * 3 = 13, against 22 for arriving.
        return c_start_distance - diagonal_distance(x, y, c_dest_x, c_dest_y) +
               3 * (4 - course_difference(heading, get_facing(x, y, c_dest_x, c_dest_y)));
    }
    const i32 d = diagonal_distance(x, y, c_enemy_x, c_enemy_y);
    const i32 r = c_max_range;
    // A lambda, so the turrets are gone through only in the cases that ask for them.
    auto guns = [&] { return main_guns_facing_target(c_ship, x, y, heading, c_enemy_x, c_enemy_y); };
    switch (c_order) {
        // best_action does not call get_enemy_position for this order, so the distance is taken
        // from the point c_enemy_x and c_enemy_y already hold.
        case SHIP_EVADE_TORPEDOES: return d;
        case SHIP_TORPEDO_ATTACK: {
            // Too close, the score grows with distance; farther out it falls. With r = 20, d = 8
            // scores 8, d = 15 scores 20 plus up to 6 for the angle, and d = 25 scores 10.
            if (d <= r / 2) return d;
            if (d > r) return 35 - d;
            const int b = course_difference(heading, get_facing(x, y, c_enemy_x, c_enemy_y));
            return 35 - d + torp_attack_value[b];
        }
        case SHIP_BREAK_AWAY: return total_distance_away(c_tf, x, y, 2) + d;
        case SHIP_BATTLE_WINNING:
            if (d < r / 4) return d;
            return 35 - d + (d <= r ? (guns() + 1) / 2 : 0);
        case SHIP_BATTLE_EVEN:
        case SHIP_BOMBARD: {
            if (d < r / 4) return d;
            if (d > r) return 35 - d;
            const int e = course_difference(heading, c_enemy_dir);
            const i32 change = total_distance_away(c_tf, x, y, 2) - c_start_total;
            // Rewards holding the total distance measured at the start. A change of 3 either way,
            // 8 barrels bearing and a heading one point off the enemy's give 100 - 3 + 4 + 6 =
            // 107.
            return 100 - (change < 0 ? -change : change) +
                   (guns() + 1) / 2 + 2 * (4 - e);
        }
        case SHIP_BATTLE_LOSING:
            return total_distance_away(c_tf, x, y, 2) + d + (d <= r ? (guns() + 1) / 3 : 0);
        default: return 0;
    }
}

// Looks two squares ahead on the same heading. Land or the edge directly ahead makes the node
// worthless, and on the second square cuts a score of 21 to 7.
i32 evaluate_step(int x, int y, int heading, int /*depth*/) {
    const i32 score = order_score(x, y, heading);
    int x1, y1, x2, y2;
    get_adjacent(x, y, heading, x1, y1);
    if (land_or_edge(x1, y1)) return 0;
    get_adjacent(x1, y1, heading, x2, y2);
    if (land_or_edge(x2, y2)) return score / 3;
    return score;
}

int ok_steam_move(int x, int y, int heading, int depth, int& cost, int code) {
    // Legality and reach are tested first, so that terrain and the cost table are not read for a
    // square outside them. On a 0 return, cost is left unset.
    if (!legal(x, y) || straight_distance(c_start_x, c_start_y, x, y) > WINDOW_REACH ||
        get_terrain(x, y) != 0)
        return 0;
    cost = get_cost_of_move(heading, code);
    // Squares held now are costly early in the path: someone stands there.
    if (depth <= 1 && !(x == c_dest_x && y == c_dest_y) && !ok_to_move(c_ship, x, y, heading))
        cost += 20;
    return 1;
}

// Tries each manoeuvre from this node and recurses. c_path holds the codes leading here, and spent
// their total cost.
void find_all_moves(int x, int y, int heading, int depth, int spent) {
    if (depth >= SEARCH_DEPTH || spent > c_budget) return;
    if (depth > 0) c_move_found = 1;
    Warship& w = warship[c_ship];
    const i32 score = evaluate_step(x, y, heading, depth);
    // The first node that moves is taken whatever its score, since c_move_score still holds an old
    // value until then.
    if (depth > 0 && (c_move_length == 0 || score > c_move_score)) {
        c_move_score = score;
        c_move_length = depth;
        for (int k = 0; k < depth; ++k) c_move_path[k] = c_path[k];
    }
    // On equal scores the shorter plan wins. Standing still is scored first, so a move must do
    // strictly better to replace it.
    if (score > c_best_score || (score == c_best_score && w.plan_length > depth)) {
        c_best_score = score;
        w.plan_length = static_cast<u8>(depth);
        for (int k = 0; k < depth; ++k) w.plan[k] = c_path[k];
    }
    for (const u8 code : search_order) {
        if (!an_ok_manoeuvre(code)) continue;
        int nx, ny, nheading, cost;
        simple_effect(x, y, heading, code, nx, ny, nheading);
        if (!ok_steam_move(nx, ny, nheading, depth, cost, code)) continue;
        // The budget may be raised past the engines, but a first manoeuvre
        // they cannot pay for now is never made, and the ship stands.
        if (depth == 0 && get_cost_of_move(heading, code) > c_first_limit) continue;
        const int total = spent + cost;
        // Equal cost is refused too, which ends loops and leaves the square to the path that
        // reached it first.
        if (total >= get_mincost(nx, ny, nheading)) continue;
        set_mincost(nx, ny, nheading, total);
        // Sibling branches overwrite this entry, so a best path has to be copied out when it is
        // found.
        c_path[depth] = code;
        find_all_moves(nx, ny, nheading, depth + 1, total);
    }
}

// The c_ variables must be set before init_sq_mincosts and find_all_moves run, as both read them.
// The resulting plan goes into the ship's record.
void best_action(int t, int ship, int x, int y, int heading, int order, int dest_x,
                 int dest_y, int dest_heading, int limit_to_tf, int slow) {
    c_best_score = 0;
    c_move_found = 0;
    c_move_length = 0;
    c_ship = ship;
    c_tf = t;
    c_start_x = x;
    c_start_y = y;
    c_dest_x = dest_x;
    c_dest_y = dest_y;
    c_dest_heading = dest_heading;
    c_order = order;
    c_agility = get_agility(ship);

    const int tf_knots = t < MAX_TASK_FORCES ? tf[t].knots : 0;
    int budget = get_top_speed(ship, get_min_speed(ship));
    // Taken before the budget is capped or raised, so it remains what the engines allow.
    c_first_limit = budget;
    if (limit_to_tf && tf_knots < budget) budget = tf_knots;
    if (slow) {
        const int deceleration = get_max_deceleration(ship);
        const int least = get_min_speed(ship);
        // Replaces any task-force limit with the larger of the two values.
        budget = deceleration > least ? deceleration : least;
    }
    // So that one manoeuvre always fits.
    if ((a_submarine(ship) || tf_knots != 0) && budget < 11) budget = 11;
    // A submarine whose budget came to 8, for instance, searches with 11.
    c_budget = budget;

    if (order == SHIP_COURSE) c_start_distance = diagonal_distance(x, y, dest_x, dest_y);
    if (order == SHIP_BATTLE_EVEN || order == SHIP_BOMBARD) c_start_total = total_distance_away(t, x, y, 1);
    if (order == SHIP_TORPEDO_ATTACK || order == SHIP_BREAK_AWAY || order == SHIP_BATTLE_WINNING ||
        order == SHIP_BATTLE_EVEN || order == SHIP_BATTLE_LOSING || order == SHIP_BOMBARD) {
        c_max_range = order == SHIP_TORPEDO_ATTACK ? get_torpedo_range(ship) : get_max_range(ship, 0);
        // Range beyond sight is no use: a gun range of 20 with 15 visible becomes 13.
        if (visible_range() - 2 < c_max_range) c_max_range = visible_range() - 2;
        if (t < MAX_TASK_FORCES) get_enemy_position(t, ship, x, y);
    }

    init_sq_mincosts(x, y, heading);
    find_all_moves(x, y, heading, 0, 0);

    // Short of its destination, a ship whose every move scores below staying
    // would stay for ever: the bearing can flip across a 2:1 line with the
    // first step, so that holding the course looks worse than standing. A
    // point to starboard puts it on a course that the next search improves.
    const int stuck = order == SHIP_COURSE && warship[ship].plan_length == 0 && c_move_found &&
                      !(x == dest_x && y == dest_y);
    if ((c_best_score == 0 || stuck) && ok_to_turn(x, y)) {
        // Clockwise by one, wrapping from 7 (Southwest) to 0 (West).
        warship[ship].heading = static_cast<u8>((heading + 1) & 7);
    } else if (stuck) {
        // Sharing its square with another big ship it may not turn there,
        // and would wait for ever: it makes its best move instead.
        Warship& w = warship[ship];
        // Not 0 here: stuck requires c_move_found, and the node that sets it also records a moving
        // path.
        w.plan_length = static_cast<u8>(c_move_length);
        for (int k = 0; k < c_move_length; ++k) w.plan[k] = c_move_path[k];
    }
}

}  // namespace tarvik
