/*
 * Turns one step of a ship's plan into movement on the map, within the speed its damage allows.
 * capable_of_next_move prices the step and checks it against the points the ship may still spend;
 * move_ship_one then asks move_effect for the target square and makes the move, turns on the spot
 * or reports what stands in the way. Station keeping is settled at that moment: move_towards tries
 * manoeuvres in the order the two tables below give. The state lives in the shared warship and sub
 * arrays, and the cost worked out by the first call is what the second one charges.
 */
#include "core/manoeuvre.h"

#include "combat/damage.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/squares.h"

namespace tarvik {

// Row: heading; column: bearing of the point. By the relative bearing r the
// category is 0 ahead (r 0), 1 one point to starboard (r 1), 2 starboard (r 2, 3),
// 3 astern (r 4), 5 port (r 5, 6), 4 one point to port (r 7).
const u8 steaming_table[8][8] = {
    {0, 1, 2, 2, 3, 5, 5, 4}, {4, 0, 1, 2, 2, 3, 5, 5}, {5, 4, 0, 1, 2, 2, 3, 5},
    {5, 5, 4, 0, 1, 2, 2, 3}, {3, 5, 5, 4, 0, 1, 2, 2}, {2, 3, 5, 5, 4, 0, 1, 2},
    {2, 2, 3, 5, 5, 4, 0, 1}, {1, 2, 2, 3, 5, 5, 4, 0},
};

// The row is the category from steaming_table. Each row holds the same five manoeuvres, so a row
// changes what is tried first, not what may be tried at all.
const u8 steam_to[6][5] = {
    {AHEAD, STARBOARD_ONE, PORT_ONE, STARBOARD_TWO, PORT_TWO},
    {STARBOARD_ONE, AHEAD, STARBOARD_TWO, PORT_ONE, PORT_TWO},
    {STARBOARD_TWO, STARBOARD_ONE, AHEAD, PORT_ONE, PORT_TWO},
    {STARBOARD_TWO, PORT_TWO, STARBOARD_ONE, PORT_ONE, AHEAD},
    {PORT_ONE, AHEAD, PORT_TWO, STARBOARD_ONE, STARBOARD_TWO},
    {PORT_TWO, PORT_ONE, AHEAD, STARBOARD_ONE, STARBOARD_TWO},
};

// Differences past 4 fold back, as the short way round counts: a difference of 6 is 2 points.
const u8 sail_direction[8] = {0, 1, 2, 3, 4, 3, 2, 1};

int get_cost_of_move(int heading, int code) {
    // Odd headings are the diagonals and cost 2 more. The heading before the turn decides, so
    // PORT_ONE from heading 1 costs 9 although it ends on heading 0.
    const int diagonal = heading & 1;
    switch (code) {
        case AHEAD: return diagonal ? 7 : 5;
        case PORT_ONE:
        case STARBOARD_ONE: return diagonal ? 9 : 7;
        case PORT_TWO:
        case STARBOARD_TWO: return diagonal ? 11 : 9;
        case KEEP_STATION: return STATION_COST;
        case DIVE:
        case RISE: return 2;
        default: return 0;
    }
}

static const ShipClass& class_of(int ship) { return class_[warship[ship].ship_class]; }

int get_max_knots(int ship) {
    const Warship& w = warship[ship];
    const int flood = get_pflood(ship);
    // Under water there is no gradual loss: the boat has its full submerged speed or none.
    if (submerged_sub(ship)) {
        if (w.engine_level >= 2 || flood >= 50) return 0;
        return class_of(ship).submerged_speed;
    }
    if (w.engine_level >= 4) return 0;
    // Engine damage and flooding add up. A 30 knot ship at engine_level 2 with 60 flooding gets 30
    // - 10 - 10 = 10; the last line keeps a larger loss from going below 0.
    int knots = class_of(ship).max_speed - 5 * w.engine_level;
    if (flood >= 100) knots = 0;
    else if (flood >= 75) knots -= 15;
    else if (flood >= 50) knots -= 10;
    else if (flood >= 25) knots -= 5;
    return knots < 0 ? 0 : knots;
}

int get_max_deceleration(int ship) {
    const i32 tons = get_displacement(ship);
    if (tons < 1000) return 35;
    if (tons < 2000) return 28;
    return 14;
}

// A ship cannot stop at once. With 40 points last round, one of 1500 tons must still be allowed
// 12, one of 2000 tons or more 26.
int get_min_speed(int ship) {
    const int speed = warship[ship].last_points - get_max_deceleration(ship);
    return speed < 0 ? 0 : speed;
}

int get_top_speed(int ship, int floor) {
    const int m = get_max_knots(ship);
    const int p = warship[ship].last_points;
    int a;
    // The gain shrinks as last round's points near the maximum. With m = 32, p = 10 may gain 28
    // and is capped at 32, p = 20 may gain 10 and reaches 30, p = 24 may gain 7 and reaches 31.
    if (p >= (3 * m) / 4) a = 7;
    else if (p >= m / 2) a = m <= 30 ? 7 : 10;
    else a = m <= 20 ? 7 : (m <= 30 ? 14 : 28);
    int top = p + a < m ? p + a : m;
    // The floor beats the maximum, so a ship whose engines have just been hit still carries its
    // way.
    return top < floor ? floor : top;
}

int capable_of_next_move(int ship, int step, int& cost) {
    cost = 0;
    // The plan is read before its length is compared, so the step has to be within the ten entries
    // first. A refusal here leaves cost at 0.
    if (!capable(ship) || step < 0 || step >= 10) return 0;
    const Warship& w = warship[ship];
    const int code = w.plan[step];
    cost = code == KEEP_STATION ? STATION_COST : get_cost_of_move(w.heading, code);
    return w.plan_length > step &&
           w.points_used + cost <= get_top_speed(ship, get_min_speed(ship));
}

static void change_depth(int ship, int code) {
    // Only boats have a depth; a dive or rise in any other plan changes nothing.
    if (ship >= n_submarines || ship >= MAX_SUBMARINES) return;
    // The same index serves warship and sub, which is why the test above is enough to tell a boat.
    u8& depth = sub[ship].depth;
    if (code == DIVE) {
        // Never past what the byte holds; how deep a boat may go is its captain's call.
        if (depth <= 255 - 20) depth = static_cast<u8>(depth + 20);
    } else if (depth != 0) {
        // Less than 20 feet goes to the surface instead of wrapping round: 15 becomes 0.
        depth = depth >= 20 ? static_cast<u8>(depth - 20) : 0;
    }
}

int move_ship_one(int ship, int step, int& blocked, int& blocker, int cost) {
    Warship& w = warship[ship];
    const int code = w.plan[step];
    blocked = 0;
    blocker = NONE;
    if (changing_depth(code)) {
        change_depth(ship, code);
        return 1;
    }
    int nx, ny, nheading;
    move_effect(w.x, w.y, w.heading, code, nx, ny, nheading, ship);
    // blocked stays 0 on this path, so a ship at the map's edge or waiting on its station is not
    // treated as obstructed. A KEEP_STATION that holds its place also keeps its heading, and
    // returns 0 without spending points.
    if (!legal(nx, ny) || (nx == w.x && ny == w.y)) {
        // Nowhere to go: at most a turn where the ship stands.
        if (nheading == w.heading || !ok_to_turn(w.x, w.y)) return 0;
        make_the_move(ship, w.x, w.y, nheading, cost);
        return 1;
    }
    if (ok_to_move(ship, nx, ny, nheading)) {
        make_the_move(ship, nx, ny, nheading, cost);
        return 1;
    }
    blocked = 1;
    blocker = get_first_ship(nx, ny);
    // A ship in the square is named before the land. If neither explains the refusal, blocker
    // stays NONE while blocked is 1.
    if (blocker == NONE && get_terrain(nx, ny) != 0) blocker = LAND_UNIT;
    return 0;
}

void make_the_move(int ship, int x, int y, int heading, int cost) {
    Warship& w = warship[ship];
    w.points_used = static_cast<u8>(w.points_used + cost);
    remove_ship(ship);
    // move_wake reads the old heading from the warship entry, so it has to run before place_ship
    // receives the new one.
    move_wake(ship, heading);
    place_ship(ship, x, y, heading);
}

void simple_effect(int x, int y, int heading, int code, int& nx, int& ny, int& nheading) {
    int turn = 0;
    switch (code) {
        case PORT_ONE: turn = -1; break;
        case PORT_TWO: turn = -2; break;
        case STARBOARD_ONE: turn = 1; break;
        case STARBOARD_TWO: turn = 2; break;
        default: break;
    }
    // Adding 8 keeps the sum positive before the mask: heading 0 with PORT_TWO gives 6. The result
    // is not checked against the map; the callers do that.
    nheading = (heading + turn + 8) & 7;
    get_adjacent(x, y, nheading, nx, ny);
}

void move_effect(int x, int y, int heading, int code, int& nx, int& ny, int& nheading,
                 int ship) {
    if (code == KEEP_STATION) {
        // A ship with no guide has no station to keep; it stays.
        if (warship[ship].guide >= n_warships) {
            nx = x, ny = y, nheading = heading;
            return;
        }
        int sx, sy, sheading;
        // The station is worked out from the guide as it stands now, so a guide that has already
        // moved this step gives a different answer from one that has not.
        get_station_psn(ship, sx, sy, sheading, warship[ship].order);
        move_towards(x, y, heading, sx, sy, sheading, nx, ny, nheading, ship);
        return;
    }
    if (changing_depth(code)) {
        nx = x, ny = y, nheading = heading;
        return;
    }
    simple_effect(x, y, heading, code, nx, ny, nheading);
}

// True when the ship has overrun its station: nearly the same course, the station within one point
// of dead astern and at most 5 away. Waiting then replaces turning back.
int hold_back(int x, int y, int heading, int sx, int sy, int sheading) {
    return course_difference(heading, sheading) <= 1 &&
           course_difference(op_dir(heading), get_facing(x, y, sx, sy)) <= 1 &&
           diagonal_distance(x, y, sx, sy) <= 5;
}

void move_towards(int x, int y, int heading, int sx, int sy, int sheading, int& nx,
                  int& ny, int& nheading, int ship) {
    if (hold_back(x, y, heading, sx, sy, sheading) || (x == sx && y == sy)) {
        nx = x, ny = y, nheading = heading;
        return;
    }
    const int agility = get_agility(ship);
    if (agility > 0) {
        const u8* order = steam_to[steaming_table[heading & 7][get_facing(x, y, sx, sy)]];
        for (int i = 0; i < 5; ++i) {
            int code = order[i];
            // With agility 1 a two-point turn is cut to one point, so the same manoeuvre may be
            // tried twice.
            if (agility == 1 && code == STARBOARD_TWO) code = STARBOARD_ONE;
            if (agility == 1 && code == PORT_TWO) code = PORT_ONE;
            simple_effect(x, y, heading, code, nx, ny, nheading);
            if (legal(nx, ny) && ok_to_move(ship, nx, ny, nheading)) return;
        }
    }
    // Reached when the ship cannot steer or no manoeuvre fits. The square ahead is handed back
    // untested, and move_ship_one finds out whether it is free.
    simple_effect(x, y, heading, AHEAD, nx, ny, nheading);
}

int get_agility(int ship) {
    const Warship& w = warship[ship];
    // The result is the sharpest turn in points: a sound rudder gives 2 whatever the engines, a
    // damaged one 1, or 0 once engine_level reaches 2.
    if (w.rudder_state == 0) return 2;
    return w.engine_level >= 2 ? 0 : 1;
}

int course_difference(int a, int b) { return sail_direction[(a - b + 8) & 7]; }

int op_dir(int d) { return (d + 4) & 7; }

// A wake entry is one byte: the low four bits hold the direction out of the square, the high four
// the side it was entered from.
void set_wake_out(int ship, int k, int heading) {
    u8& e = warship[ship].wake[k];
    e = static_cast<u8>((e & 0xF0) | (heading & 0x0F));
}

int get_wake_out(int ship, int k) { return warship[ship].wake[k] & 0x0F; }

void set_wake_in(int ship, int k, int side) {
    u8& e = warship[ship].wake[k];
    e = static_cast<u8>((e & 0x0F) | ((side & 0x0F) << 4));
}

int get_wake_in(int ship, int k) { return warship[ship].wake[k] >> 4; }

void move_wake(int ship, int new_heading) {
    Warship& w = warship[ship];
    // The oldest entry is overwritten first, or the shift would copy one entry twice. Turning from
    // heading 2 to 3 stores out 3 and in 6, the byte 0x63.
    w.wake[2] = w.wake[1];
    w.wake[1] = w.wake[0];
    set_wake_out(ship, 0, new_heading);
    set_wake_in(ship, 0, op_dir(w.heading));
}

void init_wake(int ship) {
    const int h = warship[ship].heading;
    for (int k = 0; k < 3; ++k) {
        set_wake_out(ship, k, h);
        set_wake_in(ship, k, op_dir(h));
    }
}

// Takes signed points, not manoeuvre codes: PORT_ONE (21) is no turn here.
int a_turn(int n) { return n == 1 || n == -1 || n == 2 || n == -2; }

int get_course(int x, int y, int heading) {
    // The destination comes from the shared c_dest_x and c_dest_y, which must be set before the
    // call.
    return steaming_table[heading & 7][get_facing(x, y, c_dest_x, c_dest_y)];
}

// Tests the map's edge and the land one square along the new heading; ships standing there do not
// count.
int sensible_facing(int x, int y, int heading, int turn) {
    int nx, ny;
    get_adjacent(x, y, (heading + turn + 8) & 7, nx, ny);
    return legal(nx, ny) && get_terrain(nx, ny) == 0;
}

}  // namespace tarvik
