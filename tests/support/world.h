// A small world for rule tests: classes, warships, task forces and land
// blocks made to order, and dice that roll what the test scripts.
//
// How to use it:
// - Every test starts from the world the program starts with (tables,
//   counters, clock, weather, settings, the player's keys): a listener puts
//   it back before each test, so a test need not undo what it changed in the
//   game's globals. A new global of the game goes in its module's state
//   list (core/state_list.h); the state_census test names one left out.
//   Things outside the game (the current folder, files, environment
//   variables) a test still puts back itself.
// - Dice: a test that rolls none needs nothing. One that does calls
//   reset_world() (or a builder that calls it) and then queue_dice({...})
//   with every roll its result depends on, in order. A die rolled past the
//   queue fails the test, unless the test asked for the seeded generator
//   with seed_dice(n) (for rules tried over many rolls). Without
//   reset_world() every die fails the test. TARVIK_DICE_TRACE=1 in the
//   environment prints where such a die was rolled (sanitizer builds).
#pragma once
#include <cstdint>
#include <initializer_list>

#include "core/lexer.h"
#include "core/records.h"

namespace tarvik::test {

// Empties every table and chain, clears the land and the scripted dice.
void reset_world();

// Links every section in the air into the row it stands on, afresh, as the
// game keeps them; a fixture that sets squares by hand calls it.
void link_flying_sections();

// A class of the given type; the displacement picks its sighting category.
int add_class(u8 type, i32 displacement, u8 nation = 0);
// An aircraft type (roles: 0 VF, 1 VB, 2 VS, 3 VT, 4 VP, 5 VSO, 6 VH).
int add_air_class(const char* name, u8 role, u8 nation = 0);

// A warship of class c, off the map. With a task force t (not 255) it is
// appended to the force's list and takes the given role.
int add_ship(int c, u8 nation, int t = NONE, u8 role = Scn);

// A task force slot of a nation with its entry box, off the map.
int add_task_force(u8 nation, u8 status, int x1, int y1, int x2, int y2);

// A land block of len_x × len_y squares at (base_x, base_y) inside sector
// (sx, sy), every square of it the given terrain code. Blocks must be added
// in ascending sector x, as the land file keeps them.
void add_land_block(int sx, int sy, int base_x, int base_y, int len_x, int len_y, u8 code = 2);

// Puts a ship on a sea square and links it into its row, whatever stands
// there: for building squares the stacking rule would never allow.
void force_place(int ship, int x, int y, int dir);

// A new warship of class c standing on (x, y) with a heading and a straight
// wake; the stacking rule must allow the square.
int add_ship_at(int c, u8 nation, int x, int y, int dir, int t = NONE);

// Expects a ship on the map to stand on sea, in its row's chain, sharing its
// square only with its own nation and only as the stacking rule allows.
void expect_square_rule_kept(int ship);

// Directions by name.
enum : u8 { W = 0, NW = 1, N = 2, NE = 3, E = 4, SE = 5, S = 6, SW = 7 };

// Standard classes of the small world.
struct Classes {
    int carrier, battleship, cruiser, light_cruiser, destroyer, transport, submarine, airbase;
};
Classes add_standard_classes();

// An American carrier with a cruiser and two destroyers screening it, added
// to the force.
void add_carrier_group(const Classes& c, int force);

// The small world: a submarine (warship 0), the island's force 0 with its
// airbase, an American carrier force and a Japanese battle force, and a land
// block in the island's sector. Nothing but the airbase is on the map.
struct World {
    Classes c;
    int boat;
    int island_tf, us_tf, jp_tf;
    int airbase;
};
World build_world();

// Two fleets in open sea: an American force in sector (10, 10) and a
// Japanese one in sector (12, 12), with the standard classes; no ship yet.
struct TwoFleets {
    Classes c{};
    int us = NONE, jp = NONE;
};
TwoFleets build_two_fleets();

// A shipped scenario read by the real readers from the current folder (see
// support/folder.h), nothing placed yet; n_warships stays 0 when the scenario
// cannot be read. The readers' rolls come from the seeded generator. Both
// sides are the computer's.
void load_scenario(char n);

// Reads one file of the repository's data/ folder with its reader, naming
// it as the game does.
void read_shipped(const char* name, void (*reader)(DataFile&));

// Noon of a day lit from 05:00 (twilight to 06:00) to 19:00 (twilight from
// 18:00), the battle ending at 20:00, with the given visibility.
void noon(int visibility);

// Puts back the world the program starts with and makes every die an error
// (done before each test by itself).
void fresh_world();
// The builder's own counters and the scripted dice as before any test.
void forget_builds_and_dice();
// Prints the calls that led here when TARVIK_DICE_TRACE is set.
void where_rolled();

// Scripted dice: queued rolls come first, in order; after them, only when
// seed_dice() was called, a seeded generator. Every roll asked is counted.
void queue_dice(std::initializer_list<int> rolls);
void seed_dice(std::uint32_t seed);
int dice_left();
int dice_rolled();

}  // namespace tarvik::test
