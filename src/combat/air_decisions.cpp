/*
 * Turns a flying section's decision into goals for its movement. airborne_decision starts from the
 * section's own place, lets the case for the decision change that, and stores the result in goal
 * slot 1, with a pass square in slot 0 for attack runs and landing approaches. The helpers work
 * out squares and heights; search_leg_goal and circle_base_carrier also advance search_leg, so
 * calling them again can move the goal. Routes and searches count in sectors, turned into squares
 * at the end by sector_centre.
 */
#include "combat/air_decisions.h"

#include "combat/air_combat.h"
#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/damage.h"
#include "combat/deck_ops.h"
#include "combat/section_orders.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"

namespace tarvik {

namespace {

// Rows run from dy 3 down to -3, seven to a row: (-1, 0) gives 23 and (1, 0) gives 25, moved down
// to 24. The centre itself would also give 24, so it must not be asked for.
constexpr int pattern_index(int dx, int dy) {
    const int i = (3 - dy) * 7 + (dx + 3);
    return i > 24 ? i - 1 : i;  // the centre is left out
}

constexpr u8 leg(int dx, int dy) { return static_cast<u8>(pattern_index(dx, dy)); }

bool ship_ok(int ship) { return ship >= 0 && ship < MAX_WARSHIPS; }
bool section_ok(int s) { return s >= 0 && s < MAX_SECTIONS; }

int decked_or_air_base(int ship) { return decked_carrier(ship) || an_airbase(ship); }

void sector_centre(int sx, int sy, int& x, int& y) {
    x = centre_sx(sx);
    y = centre_sy(sy);
}

// The leg's sector round (sx, sy); once the search has passed its centre the next leg is taken.
void search_leg_goal(int s, int row, int sx, int sy, int& x, int& y) {
    AirSection& a = section[s];
    int ox = 0, oy = 0;
    get_search_sector(row, a.search_leg, sx, sy, ox, oy);
    if (in_centre_of_sector(s, ox, oy)) {
        ++a.search_leg;
        // When the fifth leg is done search_leg becomes 5 and this call keeps the sector just
        // reached; the next call gets the middle of the search from get_search_sector.
        if (a.search_leg < 5) get_search_sector(row, a.search_leg, sx, sy, ox, oy);
    }
    sector_centre(ox, oy, x, y);
}

}  // namespace

const signed char search_pattern[48][2] = {
    {-3, 3}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
    {-3, 2}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
    {-3, 1}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
    {-3, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {3, 0},
    {-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1},
    {-3, -2}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2},
    {-3, -3}, {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}, {3, -3},
};

// Four legs go round the corners next to the point, and the fifth goes three sectors out in the
// row's direction; the last row repeats its second leg instead.
const u8 sector_pattern[9][5] = {
    {leg(-1, -1), leg(-1, +1), leg(+1, +1), leg(+1, -1), leg(-3, 0)},   // West
    {leg(-1, +1), leg(-1, -1), leg(+1, -1), leg(+1, +1), leg(-3, +3)},  // Northwest
    {leg(-1, +1), leg(+1, +1), leg(+1, -1), leg(-1, -1), leg(0, +3)},   // North
    {leg(+1, +1), leg(+1, -1), leg(-1, -1), leg(-1, +1), leg(+3, +3)},  // Northeast
    {leg(+1, -1), leg(+1, +1), leg(-1, +1), leg(-1, -1), leg(+3, 0)},   // East
    {leg(+1, -1), leg(-1, -1), leg(-1, +1), leg(+1, +1), leg(+3, -3)},  // Southeast
    {leg(+1, -1), leg(-1, -1), leg(-1, +1), leg(+1, +1), leg(0, -3)},   // South
    {leg(-1, -1), leg(+1, -1), leg(+1, +1), leg(-1, +1), leg(-3, -3)},  // Southwest
    {leg(-1, -1), leg(+1, -1), leg(+1, +1), leg(-1, +1), leg(+1, -1)},  // round the point option
};

void get_search_sector(int row, int leg_no, int sx, int sy, int& ox, int& oy) {
    ox = sx;
    oy = sy;
    // No direction, or one past the table, searches round the point.
    if (row < 0 || row > 8) row = 8;
    if (leg_no < 0 || leg_no >= 5) return;  // the search is over: back to its middle
    const signed char* d = search_pattern[sector_pattern[row][leg_no]];
    const int nx = sx + d[0], ny = sy + d[1];
    // A leg that is not legal falls back to the point itself, which ox and oy already hold.
    // Otherwise row 2, leg 4 from (5, 5) gives (5, 8).
    if (!legal_sector(nx, ny)) return;
    ox = nx;
    oy = ny;
}

int get_search_height(int s) {
    switch (get_section_role(s)) {
    case VF: return 5040;
    case VH: return 19200;
    default: return 4800;
    }
}

int get_bombing_height(int s) {
    switch (get_section_role(s)) {
    case VF: return 360;
    case VH: return 19200;
    case VT:
        if (section_ok(s) && a_torpedo(section[s].load)) return get_sv_nation(s) == 0 ? 120 : 360;
        return 960;
    default: return 420;
    }
}

void fly_ahead(int k, int& x, int& y, int d) {
    d &= 7;
    const int nx = x + k * adj_tab[d][0], ny = y + k * adj_tab[d][1];
    // All or nothing: if the far square is not legal, x and y stay where they were and are not cut
    // short at the edge.
    if (!legal(nx, ny)) return;
    x = nx;
    y = ny;
}

int fighting_decision(int s) {
    if (!section_ok(s)) return 0;
    const int d = section[s].decision;
    return d == DECIDE_DOGFIGHT || d == DECIDE_FLEE || d == DECIDE_ATTACK_RUN || d == DECIDE_VECTOR;
}

void get_assembly_position(int s, int& x, int& y, int& h) {
    // Place and height both come from the leader, so sections of different roles in one group meet
    // at one point.
    int l = airgroup_leader(s);
    if (!section_ok(l)) l = s;
    const int ship = section[l].base_ship;
    if (!ship_ok(ship)) {
        x = section[s].x;
        y = section[s].y;
        h = get_search_height(l);
        return;
    }
    x = warship[ship].x;
    y = warship[ship].y;
    fly_ahead(4, x, y, warship[ship].heading);
    h = get_search_height(l);
}

// The point n squares downwind of the section's base, where it lines up to
// land; the section's own place, and false, while the base is gone.
static bool downwind_of_base(int s, int n, int& x, int& y) {
    const AirSection& a = section[s];
    x = a.x;
    y = a.y;
    if (!ship_ok(a.base_ship)) return false;
    const int d = op_dir(wind_direction);
    x = warship[a.base_ship].x + n * adj_tab[d][0];
    y = warship[a.base_ship].y + n * adj_tab[d][1];
    return true;
}

void get_landing_position(int s, int& x, int& y, int& h) {
    h = 720;
    if (!downwind_of_base(s, 3, x, y)) return;
    const Warship& w = warship[section[s].base_ship];
    // Places in the queue are stacked 60 apart: the first waits at 360, the third at 480, and a
    // section not in it at 720, above the sixth at 660.
    for (int i = 0; i < w.landing_count && i < 6; ++i)
        if (w.landing_queue[i] == s) h = 360 + 60 * i;
}

void get_landing_line(int s, int& x, int& y, int& h) {
    h = 60;
    if (!downwind_of_base(s, 1, x, y)) return;
    // airborne_decision sets the goal after this one 60 lower, so the descent is 60 from either
    // height.
    h = decked_or_air_base(section[s].base_ship) ? 120 : 60;
}

void get_air_formation(int, int leader, int n, int& x, int& y) {
    const AirSection& l = section[leader];
    const int lh = l.heading & 7;
    // Numbers pair off by rank: 1 and 2 give k 1 on opposite sides, 3 and 4 give k 2, and each
    // rank also drops k squares back, which makes a V behind the leader. Number 0 is the leader's
    // own square.
    const int k = (n % 2 == 0) ? n / 2 : (n + 1) / 2;
    const int d = (n % 2 == 0) ? (lh + 6) & 7 : (lh + 2) & 7;
    x = l.x + k * adj_tab[d][0] - k * adj_tab[lh][0];
    y = l.y + k * adj_tab[d][1] - k * adj_tab[lh][1];
}

void get_torpedo_strike(int ship, int side, int& x, int& y, int& heading) {
    const Warship& w = warship[ship];
    const int h = w.heading & 7;
    // The start lies one square ahead and one to the side; with heading 0 and side 1, g is 2 and
    // the run goes back the opposite way, across the ship's course.
    const int g = side ? (h + 2) & 7 : (h + 6) & 7;
    x = w.x + adj_tab[h][0] + adj_tab[g][0];
    y = w.y + adj_tab[h][1] + adj_tab[g][1];
    heading = op_dir(g);
}

void circle_base_carrier(int s, int k, int& x, int& y, int& h) {
    AirSection& a = section[s];
    h = get_search_height(s);
    int sx = a.option_sx, sy = a.option_sy;
    // Eight stations at most: with none usable the patrol holds over the point option.
    for (int tries = 0; tries < 8; ++tries) {
        // search_leg serves as the station number, kept in 0 to 7. It moves on only when the
        // station is reached or not legal, and after eight failed tries it is back where it began.
        const int d = a.search_leg & 7;
        const int nx = a.option_sx + k * adj_tab[d][0], ny = a.option_sy + k * adj_tab[d][1];
        if (legal_sector(nx, ny) && !in_centre_of_sector(s, nx, ny)) {
            sx = nx;
            sy = ny;
            break;
        }
        a.search_leg = static_cast<u8>((d + 1) & 7);
    }
    a.search_leg &= 7;
    sector_centre(sx, sy, x, y);
}

void airborne_decision(int s) {
    if (!section_ok(s)) return;
    AirSection& a = section[s];
    reset_moving_target(s);
    reset_pass_square(s);
    // A decision with no case of its own keeps these values, so its goal is to stay as it is.
    int x = a.x, y = a.y, h = a.height, heading = a.heading;
    int px = 0, py = 0, ph = 0, pheading = NONE;
    bool pass = false;
    switch (a.decision) {
    case DECIDE_TAKE_OFF:
    case DECIDE_ASSEMBLE_WAIT:
    case DECIDE_ASSEMBLE:
        get_assembly_position(s, x, y, h);
        heading = NONE;
        break;
    case DECIDE_DOGFIGHT:
        set_moving_target(s);
        select_air_opponent(s);
        break;
    case DECIDE_FLEE: {
        int enemy = a.nearest_fighter != NONE ? a.nearest_fighter : a.nearest_bomber;
        if (!section_ok(enemy)) enemy = NONE;
        int d;
        if (enemy == NONE || (section[enemy].x == a.x && section[enemy].y == a.y)) {
            // Nobody to turn away from, or on the enemy's own square: make for home.
            d = ship_ok(a.base_ship) ? get_facing(a.x, a.y, warship[a.base_ship].x, warship[a.base_ship].y)
                                     : a.heading;
        } else {
            // Facing from the enemy to the section is the way straight out.
            d = get_facing(section[enemy].x, section[enemy].y, a.x, a.y);
        }
        fly_ahead(10, x, y, d);
        break;
    }
    case DECIDE_CIRCLE_NEAR:
    case DECIDE_CIRCLE_FAR: circle_base_carrier(s, a.decision == DECIDE_CIRCLE_NEAR ? 1 : 2, x, y, h); break;
    case DECIDE_SCOUT_ROUTE:
    case DECIDE_STRIKE_ROUTE:
    case DECIDE_SEARCH_ROUTE: {
        const int i = a.stage < 2 ? a.stage : 1;
        sector_centre(a.route_sx[i], a.route_sy[i], x, y);
        h = get_search_height(s);
        break;
    }
    case DECIDE_GLIDE_DOWN:
        fly_ahead(3, x, y, a.heading);
        h = a.height > 360 ? a.height - 360 : 0;
        break;
    case DECIDE_ATTACK_RUN: {
        const int target = a.target_ship;
        if (ship_ok(target)) {
            pass = true;
            const Warship& w = warship[target];
            if (a_torpedo(a.load)) {
                // Odd and even sections take opposite sides of the ship.
                get_torpedo_strike(target, s % 2, px, py, pheading);
            } else {
                px = w.x;
                py = w.y;
                pheading = w.heading;
            }
            ph = get_bombing_height(s);
        }
        // Slot 1 keeps the present square, so past the attack the goal is back here at search
        // height.
        h = get_search_height(s);
        break;
    }
    case DECIDE_TO_POINT_OPTION:
        sector_centre(a.option_sx, a.option_sy, x, y);
        h = get_search_height(s);
        break;
    case DECIDE_SEARCH_POINT_OPTION:
        search_leg_goal(s, NONE, a.option_sx, a.option_sy, x, y);
        h = get_search_height(s);
        break;
    case DECIDE_TO_LANDING:
        get_landing_position(s, x, y, h);
        heading = NONE;
        break;
    case DECIDE_LANDING_APPROACH:
        if (ship_ok(a.base_ship)) {
            pass = true;
            get_landing_line(s, px, py, ph);
            // Along the landing line into the wind, as the deck is turned.
            pheading = wind_direction;
            x = warship[a.base_ship].x;
            y = warship[a.base_ship].y;
            h = decked_or_air_base(a.base_ship) ? 60 : 0;
        }
        break;
    case DECIDE_SEARCH_TARGET: {
        const int i = a.stage < 2 ? a.stage : 1;
        search_leg_goal(s, a.search_row, a.route_sx[i], a.route_sy[i], x, y);
        h = get_search_height(s);
        break;
    }
    case DECIDE_EVASION_POINT:
    case DECIDE_VECTOR:
        sector_centre(a.route_sx[0], a.route_sy[0], x, y);
        h = get_search_height(s);
        break;
    case DECIDE_FORMATION: {
        // The goal written stays the section's own square; whom to follow is in the leader field,
        // which select_air_opponent also writes in a dogfight, so it is set afresh here.
        set_moving_target(s);
        const int l = airgroup_leader(s);
        a.leader = static_cast<u8>(l);
        if (section_ok(l) && l != s) {
            a.phaze = section[l].phaze;
            a.stage = section[l].stage;
            a.search_leg = section[l].search_leg;
        }
        break;
    }
    default: break;
    }
    if (pass) {
        // Slot 0 is written only with a pass and otherwise keeps old values, so read it only while
        // the pass square is active.
        set_active_pass_square(s);
        a.goal_x[0] = static_cast<i16>(px);
        a.goal_y[0] = static_cast<i16>(py);
        a.goal_heading[0] = static_cast<u8>(pheading);
        a.goal_height[0] = static_cast<i16>(ph);
    }
    a.goal_x[1] = static_cast<i16>(x);
    a.goal_y[1] = static_cast<i16>(y);
    a.goal_heading[1] = static_cast<u8>(heading);
    a.goal_height[1] = static_cast<i16>(h);
}

}  // namespace tarvik
