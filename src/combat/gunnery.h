// Surface gunnery of warships and shore batteries: the battery slots, their
// targets, loading and firing, and the gunnery queries other modules ask
// (ranges, shell weights, firing arcs, guns bearing, hit chances).
//
// Battery slots: 0 the main guns, 1 the port and 2 the starboard secondary
// guns. Gun classes: 0 main, 1 secondary, 2 AA. Mount states: 0 empty,
// 1 damaged, 2 destroyed, 3 loaded.
#pragma once
#include "core/records.h"

namespace tarvik {

// Hit-chance terms by range band 0..4 (entry 5 unused).
extern const u8 basic_chances[6];
extern const u8 b_20[6];
extern const u8 b_15[6];
extern const u8 b_10[6];
extern const u8 b_5[6];
// Chance of a second and a third hit, by (chance + 5) / 10.
extern const u8 two_hits[12];
extern const u8 three_hits[12];

struct FiringArc {
    u8 count;
    u8 bearings[8];  // relative: 0 ahead, clockwise, 4 astern
};
extern const FiringArc firing_arc[12];

// Plating pierced, by armour-piercing code 0..14 and range band 0..3.
extern const u8 Krupps[15][4];
// Part hit (0 superstructure, 2 deck, 4 hull), by d10 and range band 0..3.
extern const u8 section_hit[10][4];

struct DamageEntry {
    u8 code;  // 0: no effect
    u8 slot;  // armour slot, 255 unarmoured
};
// By d20 and column: superstructure, deck, hull, shore unit.
extern const DamageEntry damage_table[20][4];
// Splinter effects of a piercing hit, by target type and shell weight / 400.
extern const u8 schrapnel_damage[11][6];
extern const u8 directors_fitted[11];
extern const u16 notice_shells[11];
extern const u8 orient_table[8];

inline constexpr int MAX_MOUNTS = 10;

// Queries.
// The gun of a class of the ship, or null when the class has none.
const NavalGun* gun_of(int ship, int gun_class);
int get_shell_weight(int ship, int gun_class);
int get_shell_factor(int ship, int gun_class);
int get_max_range(int ship, int gun_class);
int get_rate_of_fire(int ship, int gun_class);
int get_length(int ship);
int get_q_range(int distance, int max_range);
// The terms of a hit chance that the target's length, type and speed give,
// with the entries of one range band; bombing uses them too.
int target_chance_terms(int target, int band);
int get_turns(int ship);
int get_shots_at_target(int ship, int gun_class, int side, int target);
int ship_under_fire(int ship);
int director_firing(int ship, int gun_class);
int right_side(int ship, int gun_class, int side, int turret);
int within_firing_arc(int ship, int heading, int gun_class, int turret, int bearing,
                      int& relative);
int num_guns_facing_target(int ship, int x, int y, int heading, int gun_class, int side,
                           int tx, int ty, int& count, i16* list);
void get_basics(int ship, int& x, int& y, int& heading);
int closing_fast(int ship, int x, int y, int heading, int target, int tx, int ty,
                 int theading, int range);
int get_hit_chances(int ship, int x, int y, int heading, int gun_class, int side, int target,
                    int tx, int ty, int theading, int salvoes, int& distance, int& band,
                    int& barrels, int& count, i16* list, int allow_closing);
int armour_pierced(int ship, int gun_class, int distance, int target, int slot);
int get_schrapnel_hits(int ship, int target, int gun_class);
int target_orientation(int ship, int target);
int target_value(int ship, int gun_class, int distance, int target);
// kind 1 guns, 2 torpedoes; with any_range 1 the range is not asked.
int ship_in_sight(int observer, int target, int gun_class, int kind, int any_range);
int fire(int ship, int x, int y, int heading, int gun_class, int side, int target, int tx,
         int ty, int theading);

// Phases of the round.
void load_all_guns(int ship, int phase);
void select_targets(int ship);
void aim_to_fire(int ship);
void select_tt_target(int ship);

// Panels for the player.
void target_report(int ship, int distance, int band);
void torpedo_report(int ship, int target);

}  // namespace tarvik
