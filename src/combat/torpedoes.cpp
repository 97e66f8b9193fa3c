/*
 * Torpedo attacks are weighed, launched and run here on a small pool of spread slots shared by the
 * ships. get_tt_value() judges a shot, fire_torpedo() lays out the complete track in a free slot,
 * and move_torpedo() takes the spread one square along it per call, testing the ships it meets. A
 * hit goes to hit_by_a_torpedo(), which turns a die roll into a row of damage codes. A slot is in
 * use exactly while its strength is above 0; after that its other fields count for nothing.
 */
#include "combat/torpedoes.h"

#include <cstdlib>

#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "combat/gunnery.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "interface/player_turn.h"
#include "interface/sound.h"
#include "signals/reports.h"
#include "view/battle_effects.h"

namespace tarvik {

TorpedoSpread torpedo[MAX_TORPEDOES];

constexpr StateItem state_items[] = {TARVIK_STATE(torpedo)};
extern constinit const StateList torpedoes_state = state_list("torpedoes", state_items);

// Types 3, 4 and 5 have a fixed quota; the zeros send get_tt_attacks() to the tube count.
const std::int8_t tt_attacks[11] = {0, 0, 0, 10, 6, 4, 0, 0, 0, 0, 0};
const std::int8_t tt_hit_angle[8] = {0, 2, 4, 2, 0, 2, 4, 2};
const u8 torpedo_orientation[8] = {3, 1, 1, 1, 2, 0, 0, 0};

// The roll picks one of ten rows within a size category and must stay in 0..9, or it would read
// the next category's rows. A row of {0} is a hit that does no damage.
const u8 torpedo_hit[30][6] = {
    // under 1000 tons
    {1, 29}, {1, 29}, {1, 29}, {1, 29}, {1, 29},
    {3, 25, 30, 7}, {3, 25, 30, 7}, {4, 23, 26, 30, 33}, {4, 23, 26, 18, 14}, {0},
    // 1000 to 10000 tons
    {1, 29}, {1, 29}, {1, 29}, {5, 25, 7, 11, 30, 33}, {5, 25, 7, 11, 18, 14},
    {5, 25, 7, 11, 17, 13}, {5, 25, 7, 11, 16, 12}, {2, 24, 13}, {2, 24, 13}, {0},
    // 10000 tons and more
    {1, 29}, {3, 25, 7, 30}, {3, 25, 11, 18}, {3, 25, 17, 14}, {3, 25, 16, 13},
    {3, 24, 16, 12}, {2, 24, 16}, {1, 23}, {1, 23}, {0},
};

static constexpr int SCREEN_CENTRE = 320;

void init_torpedo_slots() {
    for (TorpedoSpread& t : torpedo) t.strength = 0;
}

int get_torpedo_slot() {
    for (int s = 0; s < MAX_TORPEDOES; ++s)
        if (torpedo[s].strength <= 0) return s;
    return NONE;
}

static const NavalGun* torpedo_of(int ship) {
    const int g = class_[warship[ship].ship_class].torpedo;
    return g < MAX_NAVAL_GUNS ? &naval_gun[g] : nullptr;
}

int get_torpedo_range(int ship) {
    const NavalGun* g = torpedo_of(ship);
    if (!g) return 0;
    // Rounds to whole squares of 1000, upwards from a remainder of 550: 5500 gives 5 and 5550
    // gives 6. The cap below keeps a track within arrays of MAX_TORPEDO_TRACK.
    const int squares = (g->range + 450) / 1000;
    return squares > MAX_TORPEDO_TRACK ? MAX_TORPEDO_TRACK : squares;
}

int get_torpedo_weight(int ship) {
    const NavalGun* g = torpedo_of(ship);
    return g ? g->shell_weight : 0;
}

int get_tt_attacks(int ship) {
    const Warship& w = warship[ship];
    if (w.tubes == 0) return 0;
    const int type = get_type(ship);
    int allowed = type < 11 ? tt_attacks[type] : 0;
    if (allowed == 0) allowed = (w.tubes + 1) / 2;
    const int left = allowed - w.tt_attacks_made;
    return left > 0 ? left : 0;
}

int possible_torpedo_target(int ship, int target) {
    return get_tt_attacks(ship) > 0 && ship_in_sight(ship, target, 0, 2, 0);
}

int ok_to_launch_torpedo(int /*ship*/, int x, int y, int heading, int tx, int ty) {
    // The tubes bear on the beam.
    const int bearing = get_facing(x, y, tx, ty);
    return bearing != (heading & 7) && bearing != ((heading + 4) & 7);
}

// Looks along the whole bearing, not just as far as the target, since a spread runs on past its
// aim point.
int friend_in_danger(int ship, int x, int y, int bearing) {
    for (int s = 0; s < n_warships; ++s) {
        if (s == ship || !same_nation(ship, s) || !warship_on_map(s)) continue;
        if (!ship_in_sight(ship, s, 0, 1, 1)) continue;
        if (get_facing(x, y, warship[s].x, warship[s].y) == bearing) return 1;
    }
    return 0;
}

int get_tt_value(int ship, int x, int y, int heading, int target, int tx, int ty,
                 int theading, int& aim_x, int& aim_y) {
    aim_x = tx;
    aim_y = ty;
    if (tx == x && ty == y) return 0;
    if (!ok_to_launch_torpedo(ship, x, y, heading, tx, ty)) return 0;
    const int bearing = get_facing(x, y, tx, ty);
    if (friend_in_danger(ship, x, y, bearing)) return 0;
    // A shot with little chance is not worth a spread.
    const int m = tt_hit_variables(bearing, target, theading);
    // With a die of 1 to 10, test_tt_hit() needs 9 or more in all, so -1 still hits on a 10 while
    // -2 cannot hit.
    if (m < -1) return 0;
    // A 550-foot target of size category 1 crossed at right angles has m = 4 + 1 = 5, so the value
    // is 1 + 24 + 6 = 31; three squares of range to spare make it 34, and being the ordered target
    // 42.
    int value = 1 + 4 * (m + 1) + 6 * get_disp_category(target);
    const int spare = get_torpedo_range(ship) - diagonal_distance(x, y, tx, ty);
    if (spare > 0) value += spare;
    if (warship[ship].ordered_target[0] == target) value += 8;
    return value;
}

void fire_torpedo(int ship, int x, int y, int /*heading*/, int strength, int /*target*/, int tx,
                  int ty) {
    const int range = get_torpedo_range(ship);
    const int warhead = get_torpedo_weight(ship);
    // A target on the firer's own square gives no line to run along: no
    // spread, and no attack spent.
    if (range <= 0 || (tx == x && ty == y)) return;
    const int slot = get_torpedo_slot();
    // Each test that can fail comes before the slot is written and the attack counted, so a launch
    // that fails costs nothing.
    if (slot == NONE) return;
    TorpedoSpread& t = torpedo[slot];
    int xs[MAX_TORPEDO_TRACK], ys[MAX_TORPEDO_TRACK], count = 0;
    get_track(x, y, tx, ty, range, count, xs, ys);
    if (count <= 0) return;
    for (int k = 0; k < count; ++k) {
        t.track_x[k] = static_cast<i16>(xs[k]);
        t.track_y[k] = static_cast<i16>(ys[k]);
    }
    t.strength = static_cast<std::int8_t>(strength);
    t.warhead = static_cast<i16>(warhead);
    t.length = static_cast<u8>(count);
    t.direction = static_cast<u8>(get_facing(x, y, tx, ty));
    t.step = 0;
    t.firer = static_cast<u8>(ship);
    // move_torpedo() lets a spread hit only at steps beyond arming: a submarine's from step 1,
    // another ship's from step 1, 2 or 3 by distance. A target 5 squares off gives 5 / 3 = 1, so
    // hits begin at step 2.
    if (get_type(ship) == Submarine) {
        t.arming = 0;
    } else {
        const int a = diagonal_distance(x, y, tx, ty) / 3;
        t.arming = static_cast<u8>(a > 2 ? 2 : a);
    }
    Warship& w = warship[ship];
    if (w.tt_attacks_made < 255) ++w.tt_attacks_made;
    if (human_flagship(ship) && sound_flag != 0) {
        play_sound(0, SCREEN_CENTRE, 0, 1, 50, 0);
        short_delay(40 + die_roll(35));
        play_sound(8, SCREEN_CENTRE, 0, 4, warhead, 0);
        short_delay(70 + die_roll(35));
    }
}

void move_torpedo(int slot) {
    if (slot < 0 || slot >= MAX_TORPEDOES) return;
    TorpedoSpread& t = torpedo[slot];
    if (t.strength <= 0) return;
    if (t.step >= t.length || t.step >= MAX_TORPEDO_TRACK) {
        t.strength = 0;
        return;
    }
    const int x = t.track_x[t.step], y = t.track_y[t.step];
    // The track runs on past the aim point and may leave the map there.
    if (!legal(x, y) || get_terrain(x, y) != 0) {
        t.strength = 0;
        return;
    }
    u8 list[MAX_ON_SQUARE];
    const int n = get_surface_warships(x, y, list);
    // A strength of 4 can hit twice, on one square or on different ones; at 0 the loop stops and
    // the slot is free.
    for (int k = 0; k < n && t.strength > 0; ++k) {
        const int s = list[k];
        if (t.step <= t.arming) break;
        if (!test_tt_hit(t.direction, s, warship[s].heading)) continue;
        hit_by_a_torpedo(s, warship[s].heading, t.direction, t.warhead, warship[t.firer].nation, BY_SHIP,
                         t.firer);
        t.strength = static_cast<std::int8_t>(t.strength - 2);
    }
    ++t.step;
    if (t.step >= t.length) t.strength = 0;
}

void hit_by_a_torpedo(int target, int theading, int direction, int warhead, int nation,
                      int attacker_kind, int attacker) {
    // The mask wraps negative differences: heading 1 and direction 6 give -5, which is 3 modulo 8,
    // a hit to starboard.
    const int angle = torpedo_orientation[(theading - direction) & 7];
    const int roll = (nation & 1) == 0 ? die_roll(5) + 4 : die_roll(10) - 1;
    const u8* row = torpedo_hit[10 * get_disp_category(target) + roll];
    const int n = row[0];
    if (n > 0) show_hit(target, row[1], 0, warhead, SHOW_WATER_COLUMN);
    if (human_flagship(target)) {
        hit_report(target, HIT_REPORT_TORPEDO, angle, 0, 0);
    } else if (attacker_kind != BY_SECTION) {
        // A boat belongs to no task force and has no flagship to tell.
        const int t = warship[target].task_force;
        // The bearing sent is the spread's direction turned about, so it points back to where the
        // spread came from.
        if (get_type(target) != Submarine && t < MAX_TASK_FORCES)
            send_emergency_report(target, tf_flagship(t), REPORT_TORPEDO_HIT, 0, (direction + 4) & 7, n);
    }
    for (int k = 1; k <= n; ++k)
        enflict_damage(target, row[k], HIT_TORPEDO, angle, warhead, PART_HULL, attacker_kind, attacker);
    if (n == 0 && human_flagship(target)) thud_report(target, 2);
}

int tt_hit_variables(int direction, int target, int theading) {
    // The absolute difference need not be taken the shorter way round, because the table is
    // symmetric: 1 and 7 both give 2, 2 and 6 both give 4.
    int m = tt_hit_angle[std::abs(direction - theading) & 7];
    const int feet = get_length(target);
    if (feet < 300)
        m -= 2;
    else if (feet < 400)
        m -= 1;
    else if (feet > 700)
        m += 3;
    else if (feet > 600)
        m += 2;
    else if (feet > 500)
        m += 1;
    return m;
}

int test_tt_hit(int direction, int target, int theading) {
    return die_roll(10) + tt_hit_variables(direction, target, theading) >= 9;
}

// Beyond 5 squares no die is rolled; within them 7, 8 and 9 succeed, one chance in three on a die
// of 1 to 9.
int spot_torpedo_danger(int distance) { return distance <= 5 && die_roll(9) >= 7; }

}  // namespace tarvik
