/*
 * Answers yes/no and lookup questions straight from the global record tables, keeping no state of
 * its own. The checks on forces, ships and classes go through three range tests, so 255 or another
 * index outside its table comes back as NONE or "no" before a table is read. What kind a force is
 * follows from the role of the ship in its slot 0, and what kind a ship is from its class's type.
 * Two setters mark a force or a ship as off the map, and the sector and facing arithmetic needs no
 * records at all.
 */
#include "core/predicates.h"

namespace tarvik {

const i16 adj_tab[8][2] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                           {1, 0},  {1, -1}, {0, -1}, {-1, -1}};

static bool valid_tf(int t) { return t >= 0 && t < MAX_TASK_FORCES; }
static bool valid_ship(int s) { return s >= 0 && s < MAX_WARSHIPS; }
static bool valid_class(int c) { return c >= 0 && c < MAX_CLASSES; }

// NONE is 255, above every ship type, so tests such as t <= Light_Cruiser also fail for an invalid
// class.
static int class_type(int c) { return valid_class(c) ? class_[c].type : NONE; }
static int ship_type(int ship) {
    return valid_ship(ship) ? class_type(warship[ship].ship_class) : NONE;
}
// The flagship's role is the force's role.
static int force_role(int t) {
    int f = tf_flagship(t);
    return valid_ship(f) ? warship[f].role : NONE;
}

// Slot 0 is read whatever n_ships says, so the order of ships[] decides who leads.
int tf_flagship(int t) { return valid_tf(t) ? tf[t].ships[0] : NONE; }
int active_tf(int t) { return valid_tf(t) && tf[t].n_ships != 0; }
int tf_on_map(int t) { return valid_tf(t) && tf[t].sx != NONE; }

void distant_task_force(int t) {
    if (!valid_tf(t)) return;
    tf[t].sx = NONE;
    tf[t].sy = NONE;
}

int carrier_force(int t) { return force_role(t) == CTF; }
int battle_force(int t) { return force_role(t) == Bat; }
int invasion_force(int t) { return force_role(t) == Inv; }
int airbase(int t) { return force_role(t) == Air; }
int surface_force(int t) { return carrier_force(t) || battle_force(t) || invasion_force(t); }

int a_flagship(int ship) {
    return valid_ship(ship) && tf_flagship(warship[ship].task_force) == ship;
}
int warship_on_map(int ship) { return valid_ship(ship) && warship[ship].x != OFF_MAP; }

void distant_warship(int ship) {
    if (!valid_ship(ship)) return;
    warship[ship].x = OFF_MAP;
    warship[ship].y = OFF_MAP;
}

int shore_unit(int ship) {
    int t = ship_type(ship);
    return t == Airbase || t == Battery;
}
int an_airbase(int ship) { return ship_type(ship) == Airbase; }
int submarine_class(int c) { return class_type(c) == Submarine; }
int carrier_class(int c) { return class_type(c) <= Seaplane_Carrier; }
int small_class(int c) {
    int t = class_type(c);
    return t == Destroyer || t == Submarine;
}
int aircraft_capability(int c) {
    int t = class_type(c);
    return t <= Light_Cruiser || t == Airbase;
}

// Sectors are 40 points wide: x 1060 gives sector 26, whose centre is 40 * 26 + 20 = 1060. OFF_MAP
// (5000) gives 125, which legal_sector refuses.
int get_sx(int x) { return x / 40; }
int get_sy(int y) { return y / 40; }
int centre_sx(int s) { return 40 * s + 20; }
int centre_sy(int s) { return 40 * s + 20; }
int legal_sector(int sx, int sy) { return sx >= 0 && sx <= 52 && sy >= 0 && sy <= 52; }

// Each direction covers the wedge between the 2:1 slopes on either side of
// it; the diagonals take the boundaries, and a point seen from itself is
// Northwest.
int get_facing(int ax, int ay, int bx, int by) {
    // With a at the origin, b at (-5, 2) is West since -5 < -4, while (-4, 2) lies on the 2:1 line
    // and falls to Northwest.
    int dx = bx - ax;
    int dy = by - ay;
    if (dx < -2 * dy && dx < 2 * dy) return 0;
    if (-2 * dy <= dx && 2 * dx <= -dy) return 1;
    if (-dy < 2 * dx && 2 * dx < dy) return 2;
    if (dy <= 2 * dx && dx <= 2 * dy) return 3;
    if (dx > -2 * dy && dx > 2 * dy) return 4;
    if (dx <= -2 * dy && -dy <= 2 * dx) return 5;
    if (2 * dx < -dy && dy < 2 * dx) return 6;
    if (2 * dx <= dy && 2 * dy <= dx) return 7;
    return 0;
}

int get_ship_facing(int a, int b) {
    if (!valid_ship(a) || !valid_ship(b)) return 0;
    return get_facing(warship[a].x, warship[a].y, warship[b].x, warship[b].y);
}

int even(int n) { return (n + 1) % 2; }

void s_flag(u8* byte, u8 mask) { *byte = static_cast<u8>(*byte | mask); }
void r_flag(u8* byte, u8 mask) { *byte = static_cast<u8>(*byte & ~mask); }
int t_flag(u8 value, u8 mask) { return (value & mask) != 0; }

// Gives the first match when the value occurs twice, and NONE when n is 0.
int char_search(const u8* list, int n, u8 value) {
    for (int i = 0; i < n; ++i)
        if (list[i] == value) return i;
    return NONE;
}

}  // namespace tarvik
