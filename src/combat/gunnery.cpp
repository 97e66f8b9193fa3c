/*
 * Resolves gunfire between ships, from loading through choice of target to damage, and picks
 * targets for torpedoes. load_all_guns() makes turrets ready, select_targets() stores a target for
 * each of three fire slots, and aim_to_fire() checks sight and range again before fire() shoots.
 * That order matters, because unloaded turrets give no hit chance and a slot without a target does
 * not fire. Choosing and firing share get_hit_chances(), which adds up terms scaled to the range
 * band. The warship records carry current targets, salvo counts and under-fire bits from one call
 * to the next.
 */
#include "combat/gunnery.h"

#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "combat/permissions.h"
#include "combat/torpedoes.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "interface/player_turn.h"
#include "signals/reports.h"
#include "signals/show_reports.h"
#include "view/battle_effects.h"
#include "view/look_view.h"

namespace tarvik {

// Percent chance by range band, 0 nearest and 4 beyond range. The b_ tables below are 20, 15, 10
// and 5 percent of it, rounded, so a modifier weighs in proportion: at band 1, b_20 is 8, a fifth
// of 40. Change them together.
const u8 basic_chances[6] = {80, 40, 20, 10, 4, 0};
const u8 b_20[6] = {16, 8, 4, 2, 1, 0};
const u8 b_15[6] = {12, 6, 3, 2, 1, 0};
const u8 b_10[6] = {8, 4, 2, 1, 1, 0};
const u8 b_5[6] = {4, 2, 1, 1, 0, 0};
// Chance of a second hit, indexed by the hit chance in tens: 30 percent gives index 3 and 9, the
// square of 0.3 in percent. three_hits follows the cube in the same way, here 3.
const u8 two_hits[12] = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 0};
const u8 three_hits[12] = {0, 0, 1, 3, 6, 12, 21, 34, 51, 72, 100, 0};

// Each arc lists how many bearings it covers and which, in eighths of a circle from the ship's
// heading, with 0 dead ahead. The last arc covers none, so a turret given it never bears.
const FiringArc firing_arc[12] = {
    {7, {0, 1, 2, 3, 5, 6, 7}},     // F
    {8, {0, 1, 2, 3, 4, 5, 6, 7}},  // M
    {6, {1, 2, 3, 5, 6, 7}},        // C
    {3, {5, 6, 7}},                 // P
    {4, {2, 5, 6, 7}},              // O
    {3, {1, 2, 3}},                 // S
    {4, {1, 2, 3, 6}},              // T
    {7, {1, 2, 3, 4, 5, 6, 7}},     // A
    {6, {1, 2, 3, 5, 6, 7}},        // B
    {7, {0, 1, 2, 3, 5, 6, 7}},     // V
    {7, {1, 2, 3, 4, 5, 6, 7}},     // Y
    {0, {}},                        // X
};

// Heaviest plating pierced, by armour code and range band. Row 10 at band 2 holds 12: plating of
// 12 is pierced, 13 is not.
const u8 Krupps[15][4] = {
    {0, 0, 0, 0},     {2, 1, 0, 0},     {3, 2, 1, 0},     {4, 3, 2, 1},     {5, 4, 3, 2},
    {6, 5, 4, 3},     {9, 7, 5, 3},     {12, 10, 8, 6},   {14, 12, 10, 8},  {15, 13, 11, 9},
    {16, 14, 12, 10}, {17, 15, 13, 11}, {18, 16, 14, 12}, {20, 18, 16, 14}, {21, 19, 17, 15},
};

// Part struck, by a ten-sided roll and range band. Part 2 comes up on one roll in ten at band 0
// and on five in ten at band 3. Halved, the values 0, 2 and 4 pick the first three columns of
// damage_table.
const u8 section_hit[10][4] = {
    {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 0, 0}, {4, 4, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 2}, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 2, 2},
};

// Each entry pairs a damage code with the armour slot the shell must pierce first; NONE means no
// plating stands in the way.
const DamageEntry damage_table[20][4] = {
    {{1, 4}, {32, NONE}, {0, NONE}, {1, 4}},
    {{2, NONE}, {32, NONE}, {0, NONE}, {2, NONE}},
    {{3, 4}, {12, 6}, {0, NONE}, {3, 4}},
    {{4, NONE}, {13, 6}, {26, 0}, {35, NONE}},
    {{11, 3}, {14, 6}, {12, 0}, {11, 3}},
    {{7, 1}, {15, 6}, {12, 0}, {7, 1}},
    {{7, 1}, {16, 6}, {13, 0}, {7, 1}},
    {{7, 1}, {19, 6}, {7, 1}, {35, NONE}},
    {{12, NONE}, {23, 6}, {23, 0}, {0, NONE}},
    {{13, NONE}, {17, 6}, {23, 0}, {0, NONE}},
    {{15, NONE}, {7, 1}, {22, 0}, {15, NONE}},
    {{11, 3}, {26, 6}, {24, 0}, {11, 3}},
    {{7, 1}, {23, 6}, {24, 0}, {7, 1}},
    {{7, 1}, {7, 1}, {25, 0}, {7, 1}},
    {{7, 1}, {11, 3}, {11, 3}, {0, NONE}},
    {{34, NONE}, {11, 3}, {16, 0}, {34, NONE}},
    {{14, NONE}, {7, 1}, {20, 0}, {0, NONE}},
    {{5, NONE}, {16, 6}, {34, NONE}, {0, NONE}},
    {{6, NONE}, {34, NONE}, {18, 0}, {35, NONE}},
    {{31, NONE}, {28, 6}, {29, 0}, {31, NONE}},
};

const u8 schrapnel_damage[11][6] = {
    {0, 0, 1, 1, 2, 2}, {0, 1, 1, 2, 2, 3}, {0, 1, 2, 2, 3, 3}, {0, 0, 0, 1, 1, 2},
    {0, 0, 1, 1, 1, 2}, {0, 0, 1, 1, 2, 2}, {0, 1, 2, 3, 4, 4}, {0, 1, 2, 3, 4, 4},
    {0, 1, 2, 3, 4, 4}, {0, 1, 2, 3, 4, 4}, {0, 0, 1, 2, 2, 3},
};

const u8 directors_fitted[11] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
// A shell must weigh more than this, by type of target, for the target to be marked as under fire.
const u16 notice_shells[11] = {50, 20, 10, 500, 100, 80, 40, 1, 1, 1, 1};
// Indexed by the target's heading less its bearing to the firing ship. Entry 0, with the target
// pointing at the firer, gives 2; entry 4, pointing away, gives 3; the entries between give 0 or 1
// for the two sides.
const u8 orient_table[8] = {2, 0, 0, 0, 3, 1, 1, 1};

// Any gun class other than 0 and 1 means the anti-aircraft gun. Null comes back for a bad ship,
// class or gun number, and the getters below turn that into 0.
const NavalGun* gun_of(int ship, int gun_class) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return nullptr;
    const u8 c = warship[ship].ship_class;
    if (c >= MAX_CLASSES) return nullptr;
    const ShipClass& k = class_[c];
    const int gun = gun_class == 0 ? k.main_gun : gun_class == 1 ? k.secondary_gun : k.aa_gun;
    return gun < MAX_NAVAL_GUNS ? &naval_gun[gun] : nullptr;
}

namespace {

int type_of(int ship) {
    const int t = get_type(ship);
    return t >= 0 && t <= Battery ? t : Battery;
}

int mounts_of(int ship, int gun_class) {
    const int n = armament[ship].n_turrets[gun_class];
    return n < MAX_MOUNTS ? n : MAX_MOUNTS;
}

// Slot 0 is the main battery, slots 1 and 2 the secondary guns of sides 0 and 1. These slots index
// current_target, ordered_target and salvoes, so the three mappings must agree.
int slot_of(int gun_class, int side) { return gun_class == 0 ? 0 : side + 1; }
int class_of_slot(int slot) { return slot == 0 ? 0 : 1; }
int side_of_slot(int slot) { return slot == 0 ? 0 : slot - 1; }

// Speed and turning terms, shared by shells and bombs.
int speed_term(int v, int band) {
    if (v == 0) return b_20[band];
    if (v <= 10) return b_10[band];
    int c = 0;
    if (v >= 20) c -= b_5[band];
    if (v >= 25) c -= b_5[band];
    if (v >= 30) c -= b_10[band];
    if (v >= 35) c -= b_5[band];
    return c;
}

int turn_term(int turns, int band) {
    if (turns >= 3) return -b_10[band];
    if (turns >= 1) return -b_5[band];
    return 0;
}

// The penalty shrinks as salvoes accumulate: at band 0 it goes -40, -32, -24, -16 and then 0 from
// the seventh on. s may be negative, when a missing director has taken 2 off.
int ranging_term(int s, int band) {
    if (s <= 1) return -5 * b_10[band];
    if (s == 2) return -2 * b_20[band];
    if (s <= 4) return -3 * b_10[band];
    if (s <= 6) return -b_20[band];
    return 0;
}

// Keeps at least one chance in a hundred, and the ceiling of 100 keeps the index into two_hits and
// three_hits at 10 or less.
int clamp_chance(int c) { return c < 1 ? 1 : c > 100 ? 100 : c; }

// Long enough for a straight line across the whole map.
constexpr int MAX_LINE = MAP_SIZE * 3 / 2;
// Scratch for ship_in_sight(), overwritten whenever it traces a line, so nothing in them lasts
// beyond the next trace.
int line_x[MAX_LINE], line_y[MAX_LINE];

int target_size_term(int length, int band) {
    if (length >= 700) return b_15[band];
    if (length >= 600) return b_10[band];
    if (length >= 500) return b_5[band];
    // Must precede the test for 400, or the shortest ships would take the smaller penalty.
    if (length <= 350) return -2 * b_20[band];
    if (length <= 400) return -b_20[band];
    return 0;
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(line_x), TARVIK_STATE(line_y)};
extern constinit const StateList gunnery_state = state_list("gunnery", state_items);

// A destroyer's penalty comes on top of the one for its length: at band 0, 300 long and at speed
// 32, it gives -32, -32 and -16, in all -80.
int target_chance_terms(int target, int band) {
    int c = target_size_term(get_length(target), band);
    if (get_type(target) == Destroyer) c -= 2 * b_20[band];
    return c + speed_term(warship[target].last_points, band);
}

int get_shell_weight(int ship, int gun_class) {
    const NavalGun* g = gun_of(ship, gun_class);
    return g ? g->shell_weight : 0;
}

// Hundreds of weight, rounded up from a remainder of 75: 874 gives 8 and 875 gives 9.
int get_shell_factor(int ship, int gun_class) {
    return (get_shell_weight(ship, gun_class) + 25) / 100;
}

// Thousands, rounded up from a remainder of 550, to compare with map distances. A missing gun
// gives 0, which puts any target on another square out of range.
int get_max_range(int ship, int gun_class) {
    const NavalGun* g = gun_of(ship, gun_class);
    return g ? (g->range + 450) / 1000 : 0;
}

int get_rate_of_fire(int ship, int gun_class) {
    const NavalGun* g = gun_of(ship, gun_class);
    return g ? g->rate_of_fire : 0;
}

int get_length(int ship) { return class_[warship[ship].ship_class].length; }

// Integer division sets the limits: for a maximum of 30 the bands end at 7, 15, 22 and 30. Band 4
// means out of range.
int get_q_range(int distance, int max_range) {
    if (distance <= max_range / 4) return 0;
    if (distance <= max_range / 2) return 1;
    if (distance <= 3 * max_range / 4) return 2;
    if (distance <= max_range) return 3;
    return 4;
}

// Compares only the starting and present headings, so turns that cancel out are not seen.
int get_turns(int ship) {
    return course_difference(warship[ship].start_heading, warship[ship].heading);
}

// Salvoes count only against the slot's current target; for any other ship the guns would have to
// find the range afresh.
int get_shots_at_target(int ship, int gun_class, int side, int target) {
    const int k = slot_of(gun_class, side);
    return warship[ship].current_target[k] == target ? warship[ship].salvoes[k] : 0;
}

int ship_under_fire(int ship) { return (warship[ship].under_fire & 0x60) != 0; }

int director_firing(int ship, int gun_class) {
    return directors_fitted[type_of(ship)] == 1 && gun_class == 0 &&
           (warship[ship].system_damage & 4) == 0;
}

// Only secondary guns belong to a side. Side 0 excludes arc 5 and side 1 excludes arc 3; a turret
// with another arc may serve either side, whichever fires it first.
int right_side(int ship, int gun_class, int side, int turret) {
    if (gun_class != 1) return 1;
    const int arc = get_turret_arc(ship, gun_class, turret);
    return !((side == 0 && arc == 5) || (side == 1 && arc == 3));
}

int within_firing_arc(int ship, int heading, int gun_class, int turret, int bearing,
                      int& relative) {
    const int arc = get_turret_arc(ship, gun_class, turret);
    if (arc < 0 || arc >= 12) return 0;
    const FiringArc& a = firing_arc[arc];
    for (int i = 0; i < a.count; ++i) {
        // The mask wraps round the compass: heading 6 plus relative bearing 3 is 9, which is
        // direction 1. relative is set only on a match.
        if (((heading + a.bearings[i]) & 7) == (bearing & 7)) {
            relative = a.bearings[i];
            return 1;
        }
    }
    return 0;
}

// Counts only turrets in state 3, that is, loaded. It returns barrels, while count and list give
// the turrets themselves; list needs room for MAX_MOUNTS entries.
int num_guns_facing_target(int ship, int x, int y, int heading, int gun_class, int side,
                           int tx, int ty, int& count, i16* list) {
    const int d = get_facing(x, y, tx, ty);
    int barrels = 0;
    count = 0;
    for (int t = 0; t < mounts_of(ship, gun_class); ++t) {
        int relative;
        if (get_turret_state(ship, gun_class, t) == 3 && right_side(ship, gun_class, side, t) &&
            within_firing_arc(ship, heading, gun_class, t, d, relative)) {
            barrels += get_turret_barrels(ship, gun_class, t);
            list[count++] = static_cast<i16>(t);
        }
    }
    return barrels;
}

void get_basics(int ship, int& x, int& y, int& heading) {
    x = warship[ship].x;
    y = warship[ship].y;
    heading = warship[ship].heading;
}

// Runs both ships straight ahead, one square a step, and stops as soon as they are within range. A
// ship with 30 last points gets 8 steps; the slower one halts when its own are used up.
int closing_fast(int ship, int x, int y, int heading, int target, int tx, int ty,
                 int theading, int range) {
    const int n = warship[ship].last_points / 5 + 2;
    const int tn = warship[target].last_points / 5 + 2;
    const int steps = n > tn ? n : tn;
    for (int i = 0; i < steps; ++i) {
        if (i < n) {
            x += adj_tab[heading & 7][0];
            y += adj_tab[heading & 7][1];
        }
        if (i < tn) {
            tx += adj_tab[theading & 7][0];
            ty += adj_tab[theading & 7][1];
        }
        if (diagonal_distance(x, y, tx, ty) <= range) return 1;
    }
    return 0;
}

// Gives the percent chance that a salvo hits, or 0 when out of range or no loaded turret bears.
// distance and band are filled in even then, and barrels is 0, which callers can test. With
// allow_closing at 1, a target about to come into range is still valued, at band 4.
int get_hit_chances(int ship, int x, int y, int heading, int gun_class, int side, int target,
                    int tx, int ty, int theading, int salvoes, int& distance, int& band,
                    int& barrels, int& count, i16* list, int allow_closing) {
    const int range = get_max_range(ship, gun_class);
    distance = diagonal_distance(x, y, tx, ty);
    band = get_q_range(distance, range);
    barrels = 0;
    count = 0;
    if (distance > range &&
        !(allow_closing == 1 && closing_fast(ship, x, y, heading, target, tx, ty, theading, range)))
        return 0;
    barrels = num_guns_facing_target(ship, x, y, heading, gun_class, side, tx, ty, count, list);
    if (barrels == 0) return 0;
    const int b = band;
    int c = basic_chances[b];
    const int f = get_shell_factor(ship, gun_class) / 2;
    // Heavier shells and more barrels raise the chance: at band 1 a 1400 shell adds 7 times 2 and
    // eight barrels add 7 times 2, lifting 40 to 68.
    if (f > 0) c += f * b_5[b];
    if (shore_unit(ship))
        c += barrels * b_10[b];
    else if (barrels > 1)
        c += (barrels - 1) * b_5[b];
    c += target_chance_terms(target, b);
    c += turn_term(get_turns(target), b);
    c += turn_term(get_turns(ship), b);
    if (!shore_unit(ship)) {
        const int w = wind_strength;
        // Rough weather hurts secondary guns sooner and harder: at wind 7 they lose twice b_20,
        // the main guns once b_10.
        if (gun_class != 0 && w >= 6) c -= (w - 5) * b_20[b];
        if (gun_class == 0 && w >= 7) c -= (w - 6) * b_10[b];
    }
    if (night_time()) c -= 3 * b_10[b];
    int s = salvoes;
    // Without a director the guns need two more salvoes to reach the same accuracy.
    if (!director_firing(ship, gun_class)) s -= 2;
    c += ranging_term(s, b);
    // Halves the whole sum, so it must come after the other terms and before the clamp.
    if (ship_under_fire(ship)) c /= 2;
    return clamp_chance(c);
}

int armour_pierced(int ship, int gun_class, int distance, int target, int slot) {
    // A slot outside the armour table has no plating, so it counts as pierced.
    if (slot < 0 || slot >= 7) return 1;
    const int plating = class_[warship[target].ship_class].armour[slot];
    int band = get_q_range(distance, get_max_range(ship, gun_class));
    // The table stops at band 3 and code 14: beyond range a shell pierces
    // what it pierces at long range, and the highest codes share a row.
    if (band > 3) band = 3;
    const NavalGun* g = gun_of(ship, gun_class);
    int code = g ? g->armour_class : 0;
    if (code > 14) code = 14;
    return Krupps[code][band] >= plating;
}

int get_schrapnel_hits(int ship, int target, int gun_class) {
    int step = get_shell_weight(ship, gun_class) / 400;
    if (step > 5) step = 5;
    return schrapnel_damage[type_of(target)][step];
}

// Worked out from the target's side, because the result tells which part of its own outline faces
// the firer.
int target_orientation(int ship, int target) {
    const Warship& t = warship[target];
    const int d = get_facing(t.x, t.y, warship[ship].x, warship[ship].y);
    return orient_table[(t.heading - d) & 7];
}

// Ranges from 1 upwards, with a point for each of three armour slots the gun can pierce. Main guns
// prefer ships of their own type, secondary guns small ships.
int target_value(int ship, int gun_class, int distance, int target) {
    int v = 1;
    for (int slot : {6, 3, 1}) v += armour_pierced(ship, gun_class, distance, target, slot);
    if (gun_class == 0 && get_type(ship) == get_type(target)) v += 2;
    if (gun_class == 1 && small_ship(target)) v += 3;
    return v;
}

// kind 1 asks for guns; any other kind uses torpedo range, and kind 2 is also stopped by land and
// ships on the way. A nonzero any_range drops the range limit and the test for ships between, but
// the target must be visible in any case.
int ship_in_sight(int observer, int target, int gun_class, int kind, int any_range) {
    int range;
    int observer_size = 0, target_size = 0;
    if (kind == 1) {
        range = get_max_range(observer, gun_class);
        observer_size = get_disp_category(observer);
        target_size = get_disp_category(target);
    } else {
        range = get_torpedo_range(observer);
    }
    const int d = get_range(observer, target);
    if (!visible(observer, target)) return 0;
    if (any_range == 0 && range < d) return 0;
    // Guns fire over land, and at any range nothing else stands in the way.
    if (kind == 1 && any_range == 1) return 1;
    const Warship& o = warship[observer];
    const Warship& t = warship[target];
    int n = 0;
    get_track(o.x, o.y, t.x, t.y, d < MAX_LINE ? d : MAX_LINE, n, line_x, line_y);
    for (int i = 0; i < n; ++i) {
        const int x = line_x[i], y = line_y[i];
        if (x == t.x && y == t.y) break;
        if (get_terrain(x, y) != 0) {
            if (kind == 2) return 0;
            continue;
        }
        if (any_range != 0) continue;
        u8 list[MAX_ON_SQUARE];
        const int m = get_surface_warships(x, y, list);
        for (int j = 0; j < m; ++j) {
            if (kind == 2) return 0;
            const int size = get_disp_category(list[j]);
            // A ship between blocks gunfire if it is larger than either the firer or the target;
            // one no larger than both is fired over.
            if (size > observer_size || size > target_size) return 0;
        }
    }
    return 1;
}

// Fires one salvo and returns the number of hits. It returns before using up a salvo or unloading
// anything when no turret bears.
int fire(int ship, int x, int y, int heading, int gun_class, int side, int target, int tx,
         int ty, int theading) {
    const int weight = get_shell_weight(ship, gun_class);
    const int salvoes = get_shots_at_target(ship, gun_class, side, target);
    int distance, band, barrels, count;
    i16 list[MAX_MOUNTS];
    const int c = get_hit_chances(ship, x, y, heading, gun_class, side, target, tx, ty,
                                  theading, salvoes, distance, band, barrels, count, list, 0);
    if (barrels == 0) return 0;
    if (gun_class == 0 && ship == look_ship) look_again(ship, x, y, get_facing(x, y, tx, ty));
    fire_broadside(ship, gun_class, count, list, target, tx, ty);
    // One roll decides all the hits. With a chance of 30, a roll of 10 to 30 gives one hit, 4 to 9
    // two and 3 or less three, if there are barrels enough.
    const int r = die_roll(100);
    int hits = r <= c ? 1 : 0;
    if (barrels > 1 && two_hits[(c + 5) / 10] >= r) ++hits;
    if (barrels > 2 && three_hits[(c + 5) / 10] >= r) ++hits;
    draw_sploshes(target, barrels, weight, hits, r, c);
    Warship& t = warship[target];
    for (int h = 0; h < hits; ++h) {
        const int hit_side = target_orientation(ship, target);
        const int part = shore_unit(target) ? int{PART_SHORE} : section_hit[die_roll(10) - 1][band < 3 ? band : 3];
        const DamageEntry e = damage_table[die_roll(20) - 1][part / 2];
        if (e.code == DAMAGE_NONE) continue;
        // A shell stopped by armour does nothing further: no splinters, and no entry in the
        // target's hit count.
        if (e.slot != NONE && !armour_pierced(ship, gun_class, distance, target, e.slot)) continue;
        const int result = enflict_damage(target, e.code, HIT_SHELL, hit_side, 0, part, BY_SHIP, ship);
        show_hit(target, e.code, result, weight, SHOW_STARBURST);
        static const u8 splinters[4] = {DAMAGE_FIRE_3, DAMAGE_MAIN_TURRET, DAMAGE_TUBES, DAMAGE_WIRELESS};
        const int k = get_schrapnel_hits(ship, target, gun_class);
        // The second bound matches the length of splinters; each further splinter takes the next
        // kind of damage in that fixed order.
        for (int i = 0; i < k && i < 4; ++i)
            enflict_damage(target, splinters[i], HIT_SHELL, hit_side, 0, part, BY_SHIP, ship);
        t.hit_kinds = HIT_KIND_SHELL;
        if (t.hits_received < 255) ++t.hits_received;
    }
    u8& fired = warship[ship].salvoes[slot_of(gun_class, side)];
    // Ten is enough, since the ranging penalty is gone by 7, or by 9 without a director. Raising
    // it after the shot makes the first salvo count as 0.
    if (fired < 10) ++fired;
    if (notice_shells[type_of(target)] < weight) t.under_fire |= 0x20;
    // Spent turrets go to state 0 whether they hit or not, and stay silent until load_all_guns()
    // returns them to state 3.
    for (int i = 0; i < count; ++i) set_turret_state(ship, gun_class, list[i], 0);
    return hits;
}

// A rate of 1 reloads in every phase, while higher numbers reload in fewer. A rate of 0, as for a
// missing gun, never reloads. Turrets in a state other than 0 are left as they are.
void load_all_guns(int ship, int phase) {
    for (int g = 0; g < 3; ++g) {
        const int n = mounts_of(ship, g);
        if (n == 0) continue;
        bool reload;
        switch (get_rate_of_fire(ship, g)) {
            case 1: reload = true; break;
            case 2: reload = phase == 0 || phase == 2 || phase == 7; break;
            case 3: reload = phase == 0 || phase == 3; break;
            case 4:
            case 5: reload = phase == 0; break;
            default: reload = false; break;
        }
        if (!reload) continue;
        for (int t = 0; t < n; ++t)
            if (get_turret_state(ship, g, t) == 0) set_turret_state(ship, g, t, 3);
    }
}

// Scores each visible enemy for every slot, then commits the best ones. Sight is asked at any
// range so that distant ships can be tracked before they can be hit.
void select_targets(int ship) {
    Warship& w = warship[ship];
    int best_value[3] = {0, 0, 0};
    int best_distance[3] = {MAP_SIZE, MAP_SIZE, MAP_SIZE};
    int best[3] = {NONE, NONE, NONE};
    int main_band = 4;
    int x, y, heading;
    get_basics(ship, x, y, heading);
    i16 list[MAX_MOUNTS];
    int barrels, count;
    for (int t = 0; t < n_warships; ++t) {
        if (same_nation(ship, t) || !warship_on_map(t)) continue;
        if (warship[t].status != AFLOAT && warship[t].status != AGROUND) continue;
        if (!ship_in_sight(ship, t, 0, 1, 1)) continue;
        int tx, ty, theading;
        get_basics(t, tx, ty, theading);
        // An enemy already aiming its main guns at this ship becomes a more valuable target for
        // the main battery.
        int threat = 0;
        if (warship[t].current_target[0] == ship) {
            int d, b;
            threat = get_hit_chances(t, tx, ty, theading, 0, 0, ship, x, y, heading,
                                     get_shots_at_target(t, 0, 0, ship), d, b, barrels, count,
                                     list, 1) +
                     target_value(t, 0, d, ship);
        }
        for (int k = 0; k < 3; ++k) {
            const int g = class_of_slot(k), side = side_of_slot(k);
            if (mounts_of(ship, g) == 0) continue;
            int d, b;
            int value = get_hit_chances(ship, x, y, heading, g, side, t, tx, ty, theading,
                                        get_shots_at_target(ship, g, side, t), d, b, barrels,
                                        count, list, 1);
            // An ordered target gets a bonus. On a human flagship it applies at any range,
            // otherwise only within range, so the guns do not wait on a target they cannot reach.
            if (w.ordered_target[k] == t) {
                if (human_flagship(ship))
                    value += 20;
                else if (b <= 3)
                    value += 50;
            }
            // target_value() is at least 1, so the main guns pick a visible enemy even with no
            // chance of hitting it. Secondary slots stay empty unless the chance or an order gives
            // them a value.
            if (k == 0) value += target_value(ship, 0, d, t) + threat;
            // Equal values go to the nearer ship; a value of 0 never wins.
            if (value > best_value[k] ||
                (value == best_value[k] && value > 0 && d < best_distance[k])) {
                best_value[k] = value;
                best_distance[k] = d;
                best[k] = t;
                if (k == 0) main_band = b;
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (best[k] == NONE) {
            w.current_target[k] = NONE;
            w.salvoes[k] = 0;
            continue;
        }
        // Keeping the same target keeps its salvo count, and with it the range already found.
        if (best[k] == w.current_target[k]) continue;
        if (human_flagship(ship) && w.ordered_target[k] != best[k]) {
            // A refusal leaves the old target and its salvo count in place. Consent is stored as
            // the order, so the same target is not asked about again.
            if (!ask_permission(ship, best[k], main_band == 4 ? PERMIT_TRAIN_SIGHTS : PERMIT_OPEN_FIRE, k)) continue;
            w.ordered_target[k] = static_cast<u8>(best[k]);
        }
        w.current_target[k] = static_cast<u8>(best[k]);
        w.salvoes[k] = 0;
    }
    // After a refused change the guns stay on their old target: report that
    // target's range, not the refused one's.
    int distance = best_distance[0];
    if (w.current_target[0] != NONE && w.current_target[0] != best[0]) {
        distance = get_range(ship, w.current_target[0]);
        main_band = get_q_range(distance, get_max_range(ship, 0));
    }
    target_report(ship, distance, main_band);
}

// Targets were chosen at any range, so each must now be in range with a clear line. The bound
// skips slots that hold no valid ship number.
void aim_to_fire(int ship) {
    int x, y, heading;
    get_basics(ship, x, y, heading);
    for (int k = 0; k < 3; ++k) {
        const int t = warship[ship].current_target[k];
        if (t >= MAX_WARSHIPS) continue;
        const int g = class_of_slot(k), side = side_of_slot(k);
        if (!ship_in_sight(ship, t, g, 1, 0)) continue;
        int tx, ty, theading;
        get_basics(t, tx, ty, theading);
        int count;
        i16 list[MAX_MOUNTS];
        // Turrets are counted anew for each slot, because those fired for an earlier slot are no
        // longer loaded.
        if (num_guns_facing_target(ship, x, y, heading, g, side, tx, ty, count, list) > 0)
            fire(ship, x, y, heading, g, side, t, tx, ty, theading);
    }
}

// Takes the enemy with the highest positive value, the first one on a tie, and keeps the aiming
// point that goes with it. A refusal on a human flagship ends the attempt; no second choice is
// offered.
void select_tt_target(int ship) {
    int x, y, heading;
    get_basics(ship, x, y, heading);
    int best_value = 0, target = NONE, aim_x = 0, aim_y = 0;
    for (int t = 0; t < n_warships; ++t) {
        if (same_nation(ship, t) || !warship_on_map(t)) continue;
        if (warship[t].status != AFLOAT && warship[t].status != AGROUND) continue;
        if (!possible_torpedo_target(ship, t)) continue;
        int tx, ty, theading, ax, ay;
        get_basics(t, tx, ty, theading);
        const int v = get_tt_value(ship, x, y, heading, t, tx, ty, theading, ax, ay);
        if (v > best_value) {
            best_value = v;
            target = t;
            aim_x = ax;
            aim_y = ay;
        }
    }
    if (target == NONE) return;
    if (human_flagship(ship) && !ask_permission(ship, target, PERMIT_TORPEDOES, 0)) return;
    // The 2 must agree with the wording in torpedo_report(), which speaks of two torpedoes.
    fire_torpedo(ship, x, y, heading, 2, target, aim_x, aim_y);
    torpedo_report(ship, target);
}

// Silent when the ship is not capable of reading or its main guns have no target. At band 4 it
// adds the excess: a distance of 24 with a maximum of 20 reports 4 beyond range.
void target_report(int ship, int distance, int band) {
    const int target = warship[ship].current_target[0];
    if (!capable_of_reading(ship) || target == NONE) return;
    start_report(ship);
    up_in_text("Range to target,");
    p_name(static_cast<i16>(target));
    comma();
    up_in_text("is");
    p_yards(static_cast<i16>(distance));
    end_sentence();
    if (band == 4) {
        up_in_text("It is");
        p_yards(static_cast<i16>(distance - get_max_range(ship, 0)));
        up_in_text("beyond our maximum range.");
    }
    show_overlay("Gunnery Control Officer ");
}

void torpedo_report(int ship, int target) {
    if (!capable_of_reading(ship)) return;
    start_report(ship);
    up_in_text("Two torpedoes have been fired at");
    p_name(static_cast<i16>(target));
    comma();
    up_in_text("at a range of");
    p_yards(static_cast<i16>(get_range(ship, target)));
    end_sentence();
    show_overlay("Torpedo Officer ");
}

}  // namespace tarvik
