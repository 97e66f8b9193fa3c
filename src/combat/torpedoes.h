// Torpedo spreads: how many attacks a ship may make, launching, the run of
// a spread along its track, and what a hit does.
#pragma once
#include <cstdint>

#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_TORPEDOES = 8;
inline constexpr int MAX_TORPEDO_TRACK = 30;

struct TorpedoSpread {
    std::int8_t strength;  // 0 free; 2 from a surface ship, 4 from a submarine; a hit takes 2
    i16 warhead;           // pounds
    u8 length;             // squares of the track
    u8 direction;          // from the firer toward the aim point
    u8 step;               // track square the spread is at
    u8 firer;
    u8 arming;             // hits only at a step beyond this
    i16 track_x[MAX_TORPEDO_TRACK];
    i16 track_y[MAX_TORPEDO_TRACK];
};

extern TorpedoSpread torpedo[MAX_TORPEDOES];

// Attacks allowed in the battle by ship type; 0: half the tubes, rounded up.
extern const std::int8_t tt_attacks[11];
// Hit modifier by |spread direction - target heading|.
extern const std::int8_t tt_hit_angle[8];
// Side hit by (target heading - spread direction) mod 8: 0 port,
// 1 starboard, 2 bow-on, 3 from astern.
extern const u8 torpedo_orientation[8];
// Damage codes of a hit: count, then up to five codes; row 10 x size
// category + roll.
extern const u8 torpedo_hit[30][6];

void init_torpedo_slots();
int get_torpedo_slot();
int get_torpedo_range(int ship);
int get_torpedo_weight(int ship);
int get_tt_attacks(int ship);
int possible_torpedo_target(int ship, int target);
int ok_to_launch_torpedo(int ship, int x, int y, int heading, int tx, int ty);
int friend_in_danger(int ship, int x, int y, int bearing);
// Worth of a target for a launch, 0 when it cannot or must not be fired
// at; the aim point comes back in aim_x, aim_y.
int get_tt_value(int ship, int x, int y, int heading, int target, int tx, int ty,
                 int theading, int& aim_x, int& aim_y);
void fire_torpedo(int ship, int x, int y, int heading, int strength, int target, int tx,
                  int ty);
void move_torpedo(int slot);
// attacker_kind 0 a warship, 3 an air section.
void hit_by_a_torpedo(int target, int theading, int direction, int warhead, int nation,
                      int attacker_kind, int attacker);
int tt_hit_variables(int direction, int target, int theading);
int test_tt_hit(int direction, int target, int theading);
int spot_torpedo_danger(int distance);

}  // namespace tarvik
