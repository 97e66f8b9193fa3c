/*
 * Builds small game worlds straight in the game's global tables and takes over its dice, so that a
 * rule test can state its rolls beforehand. reset_world() comes first: it empties the tables,
 * restarts the counters and points die_hook at scripted_roll(). Functions such as add_class() and
 * add_ship() then fill the next slot and return its index, which later calls take as an argument,
 * so the order of the calls decides the numbers. Dice are queued or seeded after the reset,
 * because it discards both. A fixture that goes wrong, say by filling a table, shows up as a test
 * failure.
 */
#include "support/world.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "command/comsubpac.h"
#include "view/broadside.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/weather.h"

namespace tarvik::test {

namespace {

constexpr int MAX_QUEUE = 4096;
int queue[MAX_QUEUE];
// Rolls waiting are those from queue_head up to queue_tail. The indices don't wrap round, so
// MAX_QUEUE limits the rolls queued between two resets, taken or not.
int queue_head, queue_tail, rolled;
std::uint32_t rng_state = 1;
bool seeded;  // seed_dice() was asked for: rolls past the queue are fine
u16 land_codes_used;
int blocks_used;

// Installed as die_hook; gives 1 to n. A queued roll outside that range is reported but still
// returned, and a die past the queue is reported but still gets a generated number, so the code
// under test runs on to its end.
int scripted_roll(int n) {
    rolled++;
    if (queue_head < queue_tail) {
        int r = queue[queue_head++];
        if (r < 1 || r > n) ADD_FAILURE() << "scripted roll " << r << " for a die of " << n;
        return r;
    }
    // A die of one side is no chance.
    if (!seeded && n > 1) {
        ADD_FAILURE() << "a die of " << n << " was rolled past the scripted ones";
        where_rolled();
    }
    // PCG-style step: good enough and the same on every library.
    rng_state = rng_state * 747796405u + 2891336453u;
    std::uint32_t word = ((rng_state >> ((rng_state >> 28u) + 4u)) ^ rng_state) * 277803737u;
    word = (word >> 22u) ^ word;
    // The remainder is 0 to n - 1, hence the 1 added: a word of 10 on a six-sided die leaves 4 and
    // rolls 5.
    return static_cast<int>(word % static_cast<std::uint32_t>(n)) + 1;
}

}  // namespace

void link_flying_sections() {
    // Row heads are emptied before anything is linked, so sections that have since landed or moved
    // are not reached through an old head.
    for (u8& head : y_planes) head = NONE;
    for (int s = 0; s < n_sections && s < MAX_SECTIONS; ++s)
        if (section[s].status == ST_AIRBORNE)
            place_section(s, section[s].x, section[s].y, section[s].heading, section[s].height);
}

void reset_world() {
    std::memset(warship, 0, sizeof warship);
    std::memset(class_, 0, sizeof class_);
    std::memset(tf, 0, sizeof tf);
    std::memset(sub, 0, sizeof sub);
    std::memset(section, 0, sizeof section);
    std::memset(armament, 0, sizeof armament);
    air_count[0] = air_count[1] = 0;  // nothing in the air until an air movement lists it
    std::memset(air_class, 0, sizeof air_class);
    std::memset(land_block, 0, sizeof land_block);
    std::memset(land_code, 0, sizeof land_code);
    std::memset(land_bits, 0, sizeof land_bits);
    // Zero is a real sector number, so after the memset each force would seem to stand in sector
    // (0, 0); NONE marks it as off the map.
    for (auto& t : tf) t.sx = t.sy = NONE;
    n_warships = n_submarines = n_classes = 0;
    n_sections = n_air_classes = 0;
    human[0] = human[1] = NONE;
    init_comsubpac();
    init_sea();
    n_broadsides = 0;  // no ship drawn: effects draw nothing and take no dice
    forget_builds_and_dice();
    die_hook = scripted_roll;
}

// Setting both indices to 0 is enough to drop waiting rolls, since nothing at or past queue_tail
// is read. The land counters must go back together with the land tables, or new blocks would start
// behind the cleared ones.
void forget_builds_and_dice() {
    land_codes_used = 0;
    blocks_used = 0;
    queue_head = queue_tail = rolled = 0;
    rng_state = 1;
    seeded = false;
}

// The next free entry of a table; a full table fails the test and hands back
// its last entry, so the caller never writes past the table.
template <class Count>
int next_entry(Count& used, int size, const char* table) {
    if (used >= size) {
        ADD_FAILURE() << table << " table full";
        return size - 1;
    }
    // Hands back the index before counting it: with 3 entries used the caller gets slot 3 and the
    // count becomes 4.
    return used++;
}

int add_air_class(const char* name, u8 role, u8 nation) {
    const int c = next_entry(n_air_classes, MAX_AIR_CLASSES, "aircraft type");
    AirClass& a = air_class[c];
    std::snprintf(a.name, sizeof a.name, "%s", name);
    a.role = role;
    a.nation = nation;
    a.crew = 2;
    a.cruising_range = 100;
    return c;
}

// Crew and speed are plain defaults; a test that needs others writes them into class_[c]
// afterwards. Fields not set here keep what the table held, which is zero after reset_world().
int add_class(u8 type, i32 displacement, u8 nation) {
    const int c = next_entry(n_classes, MAX_CLASSES, "ship class");
    ShipClass& k = class_[c];
    std::snprintf(k.name, sizeof k.name, "Class%d", c);
    k.type = type;
    k.displacement = displacement;
    k.nation = nation;
    k.crew = 500;
    k.max_speed = 30;
    return c;
}

// The class must exist already, as the crew is copied from it. The nation is the ship's own and
// need not match that of its class.
int add_ship(int c, u8 nation, int t, u8 role) {
    int s = n_warships++;
    Warship& w = warship[s];
    std::snprintf(w.name, sizeof w.name, "Ship%d", s);
    w.ship_class = static_cast<u8>(c);
    w.nation = nation;
    w.x = w.y = OFF_MAP;
    // Index 0 is a real ship, so an empty link has to be NONE; a zero would chain this ship to
    // warship 0.
    w.next_in_row = NONE;
    w.first_section = NONE;  // no aircraft aboard
    w.crew[0] = class_[c].crew;
    w.task_force = static_cast<u8>(t);
    w.guide = NONE;
    w.role = role;
    if (t != NONE) {
        TaskForce& f = tf[t];
        if (f.n_ships < MAX_TF_SHIPS) f.ships[f.n_ships++] = static_cast<u8>(s);
    }
    return s;
}

// Takes the lowest free slot and returns its number. The status must not be 0, or the next call
// would find the slot still free and hand it out again.
int add_task_force(u8 nation, u8 status, int x1, int y1, int x2, int y2) {
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        // A slot counts as used once it has a status, even before its ships.
        if (tf[t].n_ships != 0 || tf[t].entry_status != 0) continue;
        TaskForce& f = tf[t];
        f.nation = nation;
        f.entry_status = status;
        f.entry_x1 = static_cast<u8>(x1);
        f.entry_y1 = static_cast<u8>(y1);
        f.entry_x2 = static_cast<u8>(x2);
        f.entry_y2 = static_cast<u8>(y2);
        f.sx = f.sy = NONE;
        f.superior = NONE;
        f.request = NONE;
        f.srep_list = NONE;
        f.knots = 20;
        return t;
    }
    ADD_FAILURE() << "no free task force slot";
    return NONE;
}

void add_land_block(int sx, int sy, int base_x, int base_y, int len_x, int len_y, u8 code) {
    // Both limits are checked before anything is written, so a block that doesn't fit leaves the
    // tables and counters as they were.
    if (blocks_used >= MAX_LAND_BLOCKS || land_codes_used + len_x * len_y > MAX_LAND_CODES) {
        ADD_FAILURE() << "land block does not fit";
        return;
    }
    LandBlock& b = land_block[blocks_used++];
    b.sx = static_cast<u8>(sx);
    b.sy = static_cast<u8>(sy);
    std::snprintf(b.name, sizeof b.name, "Land%d", blocks_used);
    b.base_x = static_cast<u8>(base_x);
    b.base_y = static_cast<u8>(base_y);
    b.len_x = static_cast<u8>(len_x);
    b.len_y = static_cast<u8>(len_y);
    // The block's codes lie in one run of len_x * len_y entries from here; a block of 20 by 20
    // takes 400, and the next block starts behind them.
    b.first_code = land_codes_used;
    for (int i = 0; i < len_x * len_y; i++) land_code[land_codes_used++] = code;
    // One bit for each sector, eight sectors of x to a byte, the lowest x in the top bit. For
    // sector (26, 26) the byte is 3 * N_SECTORS + 26 and the bit 128 >> 2, which is 32.
    land_bits[(sx / 8) * N_SECTORS + sy] |= static_cast<u8>(128 >> (sx % 8));
}

void force_place(int ship, int x, int y, int dir) {
    // Hide the row from the rule, place the ship on what looks like an empty
    // square, then hang the rest of the row back behind it. A ship already
    // in that row comes off it first, or it would be hung behind itself.
    remove_ship(ship);
    // The head must be read after remove_ship(), which may change it. If the row holds ships 7 and
    // 3 and ship 9 is placed, the chain ends up as 9, 7, 3.
    u8 head = y_ships[y];
    y_ships[y] = NONE;
    place_ship(ship, x, y, dir);
    if (warship[ship].x != x || warship[ship].y != y) ADD_FAILURE() << "force_place needs a sea square";
    warship[ship].next_in_row = head;
}

int add_ship_at(int c, u8 nation, int x, int y, int dir, int t) {
    int s = add_ship(c, nation, t);
    place_ship(s, x, y, dir);
    // add_ship() leaves the ship at OFF_MAP, so comparing the co-ordinates shows whether
    // place_ship() accepted the square.
    if (warship[s].x != x || warship[s].y != y) ADD_FAILURE() << "square refused for ship " << s;
    init_wake(s);
    return s;
}

void read_shipped(const char* name, void (*reader)(DataFile&)) {
    const std::string path = std::string(TARVIK_SOURCE_DIR) + "/data/" + name;
    DataFile fp;
    // A failed ASSERT leaves this function alone: the reader isn't run, but the calling test goes
    // on.
    ASSERT_EQ(open_data_file(fp, path.c_str()), 1) << path;
    set_open_file(name);
    reader(fp);
}

void load_scenario(char n) {
    reset_world();
    // The readers roll for the ships' first state; a test of a scenario
    // checks what holds whatever they roll.
    seed_dice(1);
    init_land();
    init_sea();
    read_naval_guns();
    read_aircraft();
    read_all_classes();
    // read_warships() takes no argument; the scenario is chosen through this global, so it is set
    // first. An n of 'A' gives TARVIK-A.DAT.
    std::snprintf(data_file_name, sizeof data_file_name, "TARVIK-%c.DAT", n);
    read_warships();
    init_warship_records();
    // Both sides to the computer, as the start-up questions leave them when
    // nobody plays: a human side would wait for its clicks when placed.
    human[0] = human[1] = NONE;
}

void expect_square_rule_kept(int ship) {
    const Warship& w = warship[ship];
    // Fatal on purpose: off the map there is no square whose terrain or ships could be looked up
    // below.
    ASSERT_TRUE(legal(w.x, w.y)) << w.name << " off the map";
    EXPECT_EQ(get_terrain(w.x, w.y), 0) << w.name << " on land";
    u8 list[MAX_ON_SQUARE];
    int large = 0, small = 0;
    const int n = get_num_warships(w.x, w.y, list, large, small);
    bool here = false;
    for (int i = 0; i < n; ++i) {
        here |= list[i] == ship;
        // Units on shore are left out of the nation check, so they may belong to the other side.
        if (!shore_unit(list[i])) {
            EXPECT_EQ(warship[list[i]].nation, w.nation) << w.name << " shares with an enemy";
        }
    }
    EXPECT_TRUE(here) << w.name << " missing from its row chain";
    // Two large ships allow no small one, and one large ship allows a single small one. Without a
    // large ship the number of small ones is not checked.
    EXPECT_LE(large, 2) << w.name;
    if (large == 2) { EXPECT_EQ(small, 0) << w.name; }
    if (large == 1) { EXPECT_LE(small, 1) << w.name; }
}

Classes add_standard_classes() {
    Classes c;
    c.carrier = add_class(Fleet_Carrier, 20000);
    c.battleship = add_class(Battleship, 35000);
    c.cruiser = add_class(Heavy_Cruiser, 10000);
    c.light_cruiser = add_class(Light_Cruiser, 7000);
    c.destroyer = add_class(Destroyer, 1600);
    c.transport = add_class(Transport, 8000);
    c.submarine = add_class(Submarine, 1500);
    c.airbase = add_class(Airbase, 0);
    return c;
}

// Ships join the force's list in this order, the carrier first.
void add_carrier_group(const Classes& c, int force) {
    add_ship(c.carrier, 0, force, CTF);
    add_ship(c.cruiser, 0, force, HvE);
    add_ship(c.destroyer, 0, force, Scn);
    add_ship(c.destroyer, 0, force, Scn);
}

// Resets the world itself, so a test queues its dice after this call. In the fresh table the
// American force gets slot 0 and the Japanese slot 1.
TwoFleets build_two_fleets() {
    reset_world();
    TwoFleets f;
    f.c = add_standard_classes();
    f.us = add_task_force(0, 'P', 10, 10, 10, 10);
    f.jp = add_task_force(1, 'P', 12, 12, 12, 12);
    return f;
}

World build_world() {
    reset_world();
    World w;
    w.c = add_standard_classes();
    // Must be the first ship added: sub is indexed with the warship number, and n_submarines = 1
    // covers index 0. The airbase then becomes warship 1, the carrier group 2 to 5 and the
    // Japanese ships 6 to 9.
    w.boat = add_ship(w.c.submarine, 1, NONE, Sub);
    n_submarines = 1;
    sub[w.boat].entry_status = 'A';
    // The island: land in the centre sector, its airbase on it.
    add_land_block(26, 26, 10, 10, 20, 20);
    w.island_tf = add_task_force(0, 'S', 26, 26, 26, 26);
    w.airbase = add_ship(w.c.airbase, 0, w.island_tf, Air);
    tf[w.island_tf].sx = tf[w.island_tf].sy = 26;
    place_ship(w.airbase, 1060, 1060, 0);
    w.us_tf = add_task_force(0, 'P', 40, 20, 44, 30);
    add_carrier_group(w.c, w.us_tf);
    w.jp_tf = add_task_force(1, 'P', 5, 20, 10, 30);
    add_ship(w.c.battleship, 1, w.jp_tf, Bat);
    add_ship(w.c.battleship, 1, w.jp_tf, Bat);
    add_ship(w.c.light_cruiser, 1, w.jp_tf, HvE);
    add_ship(w.c.destroyer, 1, w.jp_tf, Scn);
    return w;
}

// Touches just the clock, the daylight table, the end of the battle and the visibility, so it can
// follow any builder.
void noon(int sight) {
    const u8 hours[4] = {5, 6, 18, 19};
    for (int i = 0; i < 4; ++i) {
        daylight_hours[i] = hours[i];
        daylight_mins[i] = 0;
    }
    clock_hours = 12;
    clock_mins = 0;
    end_of_battle = 20;
    visibility = static_cast<i16>(sight);
}

// Appends, so several calls add up to one sequence. When the queue is full the remaining rolls are
// dropped and the test fails.
void queue_dice(std::initializer_list<int> rolls) {
    for (int r : rolls) {
        if (queue_tail >= MAX_QUEUE) {
            ADD_FAILURE() << "dice queue full";
            return;
        }
        queue[queue_tail++] = r;
    }
}

// Rolls already queued still come first. The same seed gives the same numbers again, which lets a
// test repeat a run.
void seed_dice(std::uint32_t seed) {
    rng_state = seed;
    seeded = true;
}

// Zero at the end of a test shows that the code took all the rolls scripted for it.
int dice_left() { return queue_tail - queue_head; }

// Counts queued and generated rolls alike since the last reset, one-sided dice included.
int dice_rolled() { return rolled; }

}  // namespace tarvik::test
