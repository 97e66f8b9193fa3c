/*
 * Answers questions about the map grid and what stands on it: distances, tracks, ship classes and
 * who may share a square. Warships are found through one chain per map row: y_ships holds the
 * first ship's number and next_in_row links to the following one. place_ship tests the stacking
 * rule, unlinks the ship from its old row and links it into the new one. A ship's y must therefore
 * agree with the chain it is in, so change both through place_ship.
 */
#include "core/squares.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "command/submarine.h"
#include "core/chains.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/state_list.h"

namespace tarvik {

u8 y_ships[MAP_SIZE];
u8 y_lifeboats[MAP_SIZE];
u8 y_planes[MAP_SIZE];

constexpr StateItem state_items[] = {TARVIK_STATE(y_ships), TARVIK_STATE(y_lifeboats), TARVIK_STATE(y_planes)};
extern constinit const StateList squares_state = state_list("squares", state_items);

const u8 diagonal_table[8][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},
    {1, 1, 2, 3, 4, 5, 6, 7},
    {2, 2, 3, 4, 4, 5, 6, 7},
    {3, 3, 4, 4, 5, 6, 7, 8},
    {4, 4, 4, 5, 6, 6, 7, 8},
    {5, 5, 5, 6, 6, 7, 8, 9},
    {6, 6, 6, 7, 7, 8, 8, 9},
    {7, 7, 7, 8, 8, 9, 9, 10},
};

int legal(int x, int y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

// Offsets up to 7 are looked up, so 3 and 4 give 5. Beyond that the longer offset plus half the
// shorter is used, which can read high: 8 and 6 give 11, where the true distance is 10.
int diagonal_distance(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    if (dx < 8 && dy < 8) return diagonal_table[dx][dy];
    return dx > dy ? dx + dy / 2 : dy + dx / 2;
}

int straight_distance(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    return dx > dy ? dx : dy;
}

int get_range(int a, int b) {
    return diagonal_distance(warship[a].x, warship[a].y, warship[b].x, warship[b].y);
}

void get_adjacent(int x, int y, int dir, int& nx, int& ny) {
    int d = ((dir % 8) + 8) % 8;
    nx = x + adj_tab[d][0];
    ny = y + adj_tab[d][1];
}

// Steps one square at a time along the longer axis and rounds the other, leaving out the start.
// From (0, 0) to (5, 2), m is 5 and h is 2, which gives (1, 0), (2, 1), (3, 1), (4, 2), (5, 2). An
// n above m runs on past the target; xs and ys need room for n entries.
void get_track(int x1, int y1, int x2, int y2, int n, int& count, int* xs, int* ys) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int m = dx > dy ? dx : dy;
    // A point has no direction to itself: no track rather than a division by zero.
    if (m == 0 || n <= 0) {
        count = 0;
        return;
    }
    int h = m / 2;
    int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    for (int k = 1; k <= n; k++) {
        xs[k - 1] = x1 + sx * ((k * dx + h) / m);
        ys[k - 1] = y1 + sy * ((k * dy + h) / m);
    }
    count = n;
}

// The starting square is not tested. For a target further off than MAX_TRACK, a 1 means that the
// first MAX_TRACK squares are clear, not the whole way.
int sea_track(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return 1;
    int n = straight_distance(x1, y1, x2, y2);
    if (n > MAX_TRACK) n = MAX_TRACK;
    int xs[MAX_TRACK], ys[MAX_TRACK], count;
    get_track(x1, y1, x2, y2, n, count, xs, ys);
    for (int k = 0; k < count; k++)
        if (!legal(xs[k], ys[k]) || get_terrain(xs[k], ys[k]) != 0) return 0;
    return 1;
}

// Stops at 0 instead of wrapping: 5 less 7 gives 0, not 254.
void reduce_uchar(u8* counter, int n) {
    *counter = *counter <= n ? 0 : static_cast<u8>(*counter - n);
}

// Folds opposite headings together: 1 and 5 both give 1.
int simple_dir(int dir) { return ((dir % 4) + 4) % 4; }

int get_type(int ship) { return class_[warship[ship].ship_class].type; }

int small_ship(int ship) {
    int type = get_type(ship);
    return type == Destroyer || type == Submarine;
}

int medium_ship(int ship) { return get_type(ship) == Light_Cruiser; }

int capable(int ship) { return warship[ship].status == AFLOAT && warship[ship].crew[0] != 0; }

// Rests on the order of the status values: SINKING and all below it count as afloat.
int still_afloat(int ship) { return warship[ship].status <= SINKING; }

int same_nation(int a, int b) { return warship[a].nation == warship[b].nation; }

i32 get_displacement(int ship) { return class_[warship[ship].ship_class].displacement; }

int get_disp_category(int ship) {
    i32 tons = get_displacement(ship);
    if (tons < 1000) return 0;
    if (tons < 10000) return 1;
    return 2;
}

int get_formation(int ship) {
    int t = warship[ship].task_force;
    return t < MAX_TASK_FORCES ? tf[t].formation : 0;
}

// The ships on (x, y) in chain order, those under water or not as asked,
// appended to list from position n up to the square's limit.
static int list_square(int x, int y, u8* list, int n, int submerged) {
    if (!legal(x, y)) return n;
    for_each_ship_in_row(y, [&](int ship) {
        if (warship[ship].x == x && (submerged_sub(ship) != 0) == (submerged != 0))
            list[n++] = static_cast<u8>(ship);
        return n < MAX_ON_SQUARE;
    });
    return n;
}

int get_surface_warships(int x, int y, u8* list) { return list_square(x, y, list, 0, 0); }

// Surface ships go in first, so list[0] is one of them whenever there is one; ok_to_move relies on
// this. The second pass is skipped on a full list because list_square stores a ship before it
// tests the limit.
int get_all_warships(int x, int y, u8* list) {
    int n = list_square(x, y, list, 0, 0);
    return n < MAX_ON_SQUARE ? list_square(x, y, list, n, 1) : n;
}

int get_first_ship(int x, int y) {
    u8 list[MAX_ON_SQUARE];
    return get_surface_warships(x, y, list) ? list[0] : NONE;
}

// The result counts submerged submarines but large and small do not, so it can exceed their sum.
int get_num_warships(int x, int y, u8* list, int& large, int& small) {
    int n = get_all_warships(x, y, list);
    large = small = 0;
    for (int i = 0; i < n; i++) {
        if (submerged_sub(list[i])) continue;
        if (small_ship(list[i]))
            small++;
        else
            large++;
    }
    return n;
}

int ships_near(int x, int y, int reach, u8* list, int not_of_side) {
    // Marked, then read out by number: the rows' links run in no useful order.
    constexpr int WORDS = (MAX_WARSHIPS + 63) / 64;
    std::uint64_t marked[WORDS] = {};
    const int top = y - reach < 0 ? 0 : y - reach;
    const int bottom = y + reach >= MAP_SIZE ? MAP_SIZE - 1 : y + reach;
    for_each_ship_in_rows(top, bottom, [&](int ship) {
        // A side is 0 or 1, so the default of -1 matches no ship and filters nothing out.
        if ((warship[ship].nation & 1) == not_of_side) return;
        if (diagonal_distance(x, y, warship[ship].x, warship[ship].y) <= reach)
            marked[ship >> 6] |= std::uint64_t{1} << (ship & 63);
    });
    int n = 0;
    for (int w = 0; w < WORDS; ++w)
        for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1)
            list[n++] = static_cast<u8>(64 * w + std::countr_zero(bits));
    return n;
}

// Unlinks ship from the chain of row y; 1 when it was there.
static int unlink_from_row(int ship, int y) {
    // The link is either the row's head or the next_in_row of the ship before, so the first ship
    // needs no case of its own.
    u8* link = link_to(y_ships[y], MAX_WARSHIPS, ship, ship_row_link);
    if (!link) return 0;
    *link = warship[ship].next_in_row;
    return 1;
}

void remove_ship(int ship) {
    int y = warship[ship].y;
    if (y >= 0 && y < MAP_SIZE) {
        unlink_from_row(ship, y);
        return;
    }
    // Taken off the map before it was unlinked: find the row it was left in,
    // so that no chain keeps a ship that stands nowhere.
    for (int row = 0; row < MAP_SIZE; row++)
        if (unlink_from_row(ship, row)) return;
}

void place_ship(int ship, int x, int y, int dir) {
    if (!legal(x, y)) return;
    if (!shore_unit(ship) && !ok_to_move(ship, x, y, dir)) return;
    // A ship stands in one chain only; a second link would loop the chains.
    remove_ship(ship);
    Warship& w = warship[ship];
    // The old y was needed to find the old chain, so it is overwritten after the unlinking. The
    // ship becomes the head of its new row and comes first in chain order.
    w.x = static_cast<i16>(x);
    w.y = static_cast<i16>(y);
    w.heading = static_cast<u8>(dir);
    w.next_in_row = y_ships[y];
    y_ships[y] = static_cast<u8>(ship);
}

int ok_to_move(int ship, int x, int y, int dir) {
    if (!legal(x, y)) return 0;
    if (get_terrain(x, y) != 0 && warship[ship].status != AGROUND) return 0;
    u8 list[MAX_ON_SQUARE];
    int large, small;
    int n = get_num_warships(x, y, list, large, small);
    if (n == 0) return 1;
    if (n >= MAX_ON_SQUARE) return 0;
    if (submerged_sub(ship)) return 1;
    if (large + small == 0) return 1;
    int first = list[0];
    if (warship[first].nation != warship[ship].nation) return 0;
    if (large >= 2) return 0;
    // Small ships may fill a square up to the limit as long as no large ship is on the surface
    // there.
    if (small_ship(ship) && large == 0) return 1;
    // Once a large ship is involved, two surface ships are the most allowed, and they must lie
    // parallel: headings 1 and 5 agree, 1 and 2 do not.
    if (large + small != 1) return 0;
    return simple_dir(dir) == simple_dir(warship[first].heading);
}

int ok_to_turn(int x, int y) {
    u8 list[MAX_ON_SQUARE];
    int large, small;
    get_num_warships(x, y, list, large, small);
    return !(large >= 2 || (large == 1 && small >= 1));
}

}  // namespace tarvik
