// The damage model: every harm done to a warship goes through enflict_damage
// with a damage code (DamageCode). Fire is counted in fire points, flooding in tons
// of water; crossing thresholds of either does further damage and in the end
// sinks the ship (damage control finishes the job).
#pragma once
#include "core/records.h"

namespace tarvik {

// Damage codes: what one hit does to a warship. Codes 8, 9, 10 and 27 do nothing.
enum DamageCode : u8 {
    DAMAGE_NONE = 0,
    DAMAGE_BRIDGE = 1,
    DAMAGE_WIRELESS = 2,
    DAMAGE_DIRECTOR = 3,
    DAMAGE_TUBES = 4,
    DAMAGE_TUBES_OR_FIRE = 5,        // tubes on a small ship or light cruiser, else fire
    DAMAGE_SMALL_TUBES_OR_FIRE = 6,  // tubes on a small ship, else fire
    DAMAGE_MAIN_TURRET = 7,          // and perhaps an AA mount
    DAMAGE_SECONDARY_MOUNT = 11,     // and perhaps an AA mount
    DAMAGE_FIRE_1 = 12,              // fire points
    DAMAGE_FIRE_2 = 13,
    DAMAGE_FIRE_3 = 14,
    DAMAGE_DC_OFFICERS = 15,  // fire, and the damage-control officers injured
    DAMAGE_ENGINES_1 = 16,    // engine levels
    DAMAGE_ENGINES_2 = 17,
    DAMAGE_ENGINES_3 = 18,
    DAMAGE_ENGINES_FIRE = 19,   // level 1 and fire
    DAMAGE_ENGINES_FLOOD = 20,  // level 2 and flooding as DAMAGE_FLOOD_3
    DAMAGE_FLOOD_1 = 21,        // flooding, lightest first
    DAMAGE_FLOOD_2 = 22,
    DAMAGE_FLOOD_3 = 23,
    DAMAGE_FLOOD_4 = 24,
    DAMAGE_FLOOD_5 = 25,
    DAMAGE_RUDDER = 26,
    DAMAGE_CARGO = 28,  // a Transport's magazine goes up; others burn and lose a main turret
    DAMAGE_MAGAZINE = 29,
    DAMAGE_ENGINES_4 = 30,  // no power
    DAMAGE_RADAR = 31,
    DAMAGE_ELEVATOR = 32,  // or a catapult
    DAMAGE_FIRE_4 = 33,
    DAMAGE_AA_MOUNT = 34,  // and perhaps another
    DAMAGE_PLANES_ABOARD = 35,
};

// Hit sources (hit_from): what did the damage being applied.
enum : i16 { HIT_COLLISION = 0, HIT_SHELL = 1, HIT_TORPEDO = 2, HIT_DEPTH_CHARGE = 8 };
// Hit sides: which way the turrets are damaged.
enum : u8 { SIDE_PORT = 0, SIDE_STARBOARD = 1, SIDE_FORWARD = 2, SIDE_AFT = 3 };
// Hit parts: where the hit landed.
enum : u8 { PART_SUPERSTRUCTURE = 0, PART_DECK = 2, PART_HULL = 4, PART_SHORE = 6 };
// Attacker kinds.
enum : u8 { BY_SHIP = 0, BY_SECTION = 3 };
// Warship::system_damage flags.
enum : u8 {
    BRIDGE_DAMAGED = 1,
    WIRELESS_DAMAGED = 2,
    DIRECTOR_DAMAGED = 4,
    DC_OFFICERS_INJURED = 8,
    RADAR_DAMAGED = 16
};
// Mount states of a turret byte.
enum : u8 { MOUNT_EMPTY = 0, MOUNT_DAMAGED = 1, MOUNT_DESTROYED = 2, MOUNT_LOADED = 3 };

// Fire points and flooding percentages that matter.
inline constexpr int FIRE_NOT_OPERATIONAL = 25;
inline constexpr int FIRE_EXPLODES = 33;
inline constexpr int FLOOD_SINKING = 100;
inline constexpr int FLOOD_SUNK = 125;
// Tons of water no flood grows past: far beyond the sinking point of the
// largest ship, so it only stops the flood of a shore unit, which never sinks.
inline constexpr i32 MAX_FLOOD = 1000000;

// The source of the damage being applied; it stays until the next hit.
extern i16 hit_from;

// The order turrets are damaged in, by hit side.
extern const u8 gun_damage_order[4][10];

// One damage code. Returns the mount damaged for the turret and mount codes
// (the first of the two possible), else 255.
int enflict_damage(int ship, int code, int source, int side, int warhead, int part,
                   int attacker_kind, int attacker);

// The mount damaged, or 255.
int destroy_turret(int ship, int side, int repairable, int gun_class);

void fire_damage(int ship, int points);
void accum_fire_damage(int ship, int before, int after);
void magazine_explosion(int ship);
int liable_to_explode(int ship);

void flood_damage(int ship, int source, int numerator, int denominator, int tons,
                  int multiplier, int warhead);
void accum_flood_damage(int ship, int before, int after);
void test_short_circuit(int ship);

int total_fire(int ship);
i32 total_flood(int ship);
// Flooding as a percentage of the displacement; 0 for a unit with none.
int get_pflood(int ship);
i32 long_percentage(i32 a, i32 b);
i16 short_percentage(i16 a, i16 b);

void engine_damage(int ship, int level, int repairable);
void rudder_damage(int ship, int repairable);
void destroy_tt(int ship);
void blow_away(int ship, int flag, int report_type);

void flight_deck_damage(int ship, int points);
int get_n_elevators(int ship);
void destroy_elevator(int ship, int repairable);
// A fleet or escort carrier, with a flight deck.
int decked_carrier(int ship);
// A seaplane carrier, battleship or cruiser, with catapults.
int catapult_carrier(int ship);

// Of every crew category, men * a / b die and are counted as casualties.
void kill_crew(int ship, int a, int b);

// Afloat or aground, manned, and not too badly on fire to fight.
int ship_operational(int ship);

}  // namespace tarvik
