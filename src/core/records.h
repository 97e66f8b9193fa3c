// The world of the battle: fixed global tables of plain records, created at
// start-up and changed in place. Field order and widths are also the saved
// game's layout, so keep them as they are.
#pragma once
#include <cstdint>

namespace tarvik {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using i16 = std::int16_t;
using i32 = std::int32_t;

// Works as "none" in byte fields because the unit tables they index are all shorter than 255
// entries.
inline constexpr u8 NONE = 255;
// Lies well beyond MAP_SIZE, so it cannot be mistaken for a real coordinate. It needs a 16-bit
// field.
inline constexpr i16 OFF_MAP = 5000;

// Must stay below CINCPAC (248), or warship numbers would run into the special unit numbers.
inline constexpr int MAX_WARSHIPS = 142;
inline constexpr int MAX_CLASSES = 58;
inline constexpr int MAX_TASK_FORCES = 15;
inline constexpr int MAX_SUBMARINES = 20;
inline constexpr int MAX_NAVAL_GUNS = 40;
inline constexpr int MAX_AIR_CLASSES = 20;
inline constexpr int MAX_LAND_BLOCKS = 9;
inline constexpr int MAX_LAND_CODES = 1600;
inline constexpr int MAX_TF_SHIPS = 32;
inline constexpr int N_SECTORS = 53;
// Equals N_SECTORS times the 40 points of a sector, 53 * 40. The sector helpers write 40 and 52 as
// plain numbers, so a change of map size has to reach them as well.
inline constexpr int MAP_SIZE = 2120;

// Unit numbers beyond the warship table.
inline constexpr u8 CINCPAC = 248;
inline constexpr u8 COMSUBPAC = 249;
inline constexpr u8 LAND_UNIT = 254;

// One ship's state. Other records refer to a ship by its index in warship[], so entries cannot be
// reordered without renumbering those references.
struct Warship {
    char name[15];  // at most 14 characters
    u8 ship_class;
    u8 nation;
    // Map points, y growing northward. x equal to OFF_MAP means the ship is not on the map, and
    // distant_warship sets both.
    i16 x, y;
    u8 heading;
    u8 next_in_row;
    u8 reports_due;
    u8 special_task;
    u8 task_unit_count;
    u8 task_units[8];
    u8 attacker_kind;
    u8 attacker;
    u8 status;
    u16 crew[5];
    i32 controlled_flood;
    i32 uncontrolled_flood;
    u8 controlled_fire;
    u8 uncontrolled_fire;
    u8 engine_level;
    u8 engine_lost;
    u8 system_damage;
    u8 rudder_state;
    u8 lift_damage[4];
    u8 deck_damage;
    u8 deck_ops;
    u8 lift_ops;
    u8 hit_kinds;
    u8 hits_received;
    u8 deck_light;
    u8 take_off_count;
    u8 landing_count;
    u8 take_off_queue[6];
    u8 landing_queue[6];
    u8 tubes;
    u8 tt_attacks_made;
    // While this enemy is among the force's sightings, the route search steers by it and ignores
    // the weighting of other targets. NONE means no such order.
    u8 ordered_enemy;
    // NONE means no target. In get_enemy_position element 0 divides that enemy's distance by 3,
    // and element 0 of current_target by 2.
    u8 ordered_target[3];
    u8 current_target[3];
    u8 salvoes[3];
    u8 points_used;
    u8 last_points;
    u8 start_heading;
    u8 plan_length;
    // Manoeuvre codes from the route search, of which the first plan_length count. The longest
    // path it stores is SEARCH_DEPTH - 1, so SEARCH_DEPTH may not go above 11.
    u8 plan[10];
    u8 wake[3];
    u8 under_fire;
    u8 role;
    u8 first_section;
    u8 sections_aboard;
    u8 order;
    u8 action;
    // Index into tf[]. A value of MAX_TASK_FORCES or more means no force.
    u8 task_force;
    u8 detached;
    u8 guide;
    u8 guide_distance;
    u8 guide_bearing;
    u16 asw_x, asw_y;
    u8 asw_minutes;
    u8 depth_charges;
    u8 n_sighted;
    u8 sighted[12];

    // Compares member by member, including the bytes of name after its terminator, so two ships
    // whose names read alike can still differ.
    bool operator==(const Warship&) const = default;
};

struct ShipClass {
    char name[14];  // at most 13 characters
    u8 nation;
    // Tested by order as well as by equality, so the sequence of the ship type enumerators
    // matters.
    u8 type;
    i32 displacement;
    u16 length;
    u8 max_speed;
    u8 armour[7];
    u8 main_barrels;
    u8 main_gun;
    u8 secondary_barrels;
    u8 secondary_gun;
    u8 aa_barrels;
    u8 aa_gun;
    u8 radar;
    u8 tubes;
    u8 torpedo;
    u8 depth_charges;
    u16 crew;
    u8 hull_sections;
    u8 focsle;
    u8 bow;
    u8 plan[3][22];
    u8 turret_plan[3][11];
    u8 submerged_speed;
    u8 stern_tubes;
    u8 deck_bow;
    u8 deck_aft;
    u8 deck_height;
    u16 aircraft;  // read as 0..300, so one byte is not enough
    u8 lifts;
};

struct Airgroup {
    u8 target_sx;
    u8 target_sy;
    u8 attack_kind;
    u8 return_hour;
    u8 count;
    u8 sections[24];

    bool operator==(const Airgroup&) const = default;
};

// A reported enemy: its place and heading as stored here, which the route search uses instead of
// the enemy's own Warship record.
struct Sighting {
    u8 ship;
    u8 status;
    i16 x, y;
    u8 heading;
    u8 knots;
    u8 hour;
    u8 minute;

    bool operator==(const Sighting&) const = default;
};

struct TaskForce {
    u8 nation;
    // Map sector, 0..52 each way. An sx of NONE puts the whole force off the map.
    u8 sx, sy;
    u8 n_ships;
    // Slot 0 is the flagship, whose role is taken as the role of the force.
    u8 ships[MAX_TF_SHIPS];
    u8 anchor[4];
    u8 entry_status;
    u8 entry_x1, entry_y1, entry_x2, entry_y2;
    u8 entry_hour;
    u8 entry_chance;
    Airgroup airgroups[6];
    u8 heading;
    u8 dest_sx, dest_sy;
    u8 retire_sx, retire_sy;
    u8 patrol_sx, patrol_sy;
    u8 formation;
    u8 formation_dir;
    // Can cap the movement budget of a ship in the route search. When it is not 0, that budget is
    // raised to at least 11.
    u8 knots;
    u8 superior;
    u8 n_subordinates;
    u8 subordinates[5];
    u8 n_boat_bearings;
    u8 boat_bearings[2][2];
    u8 cap_wanted, asp_wanted;
    u8 cap_shortfall, asp_shortfall;
    u8 n_air_warnings;
    u8 n_ship_warnings;
    u8 air_warnings[6][2];
    u8 ship_warnings[4][2];
    u8 flags;
    u8 phase;
    u8 resume_phase;
    u8 request;
    u8 request_sx, request_sy;
    u8 request_ship;
    u8 request_distance;
    u8 request_bearing;
    u8 report_requester;
    u8 search_dir;
    u8 srep_list;
    // Counts the used entries of sightings[], at most 12.
    u8 n_sightings;
    Sighting sightings[12];

    bool operator==(const TaskForce&) const = default;
};

struct SubmarineState {
    u8 flags;
    u8 capital_target[11];
    u8 orders;
    u8 mode;
    u8 action;
    u8 depth;
    u8 torpedoes;
    u8 located_hour, located_minute;
    u8 patrol_point;
    u8 patrol_type;
    u8 patrol_x1, patrol_x2, patrol_y1, patrol_y2;
    u8 entry_status;
    u8 entry_x1, entry_y1, entry_x2, entry_y2;
    u8 entry_hour;
    u8 entry_chance;
    u8 liferaft;
    u8 target;
    u8 srep_list;

    bool operator==(const SubmarineState&) const = default;
};

struct NavalGun {
    char name[14];  // at most 13 characters
    u8 nation;
    u16 shell_weight;
    u8 rate_of_fire;
    u8 armour_class;
    u16 range;
    u16 ceiling;
    u8 aa_rating;
};

struct AirClass {
    char name[13];       // at most 12 characters
    u8 nation;
    char ref_text1[14];  // at most 13 characters
    char ref_text2[20];  // at most 19 characters
    u8 role;
    u8 floats;
    u8 crew;
    u16 max_speed;
    u16 cruising_speed;
    u16 cruising_range;
    u16 climbing;
    u16 ceiling;
    u8 loads[3];
    u8 armour;
    u8 attack;
    u8 defend;
};

// Runs parallel to warship[], sharing its index. The first subscript 0 is the main battery, and no
// battery has more than 10 turrets.
struct Armament {
    u8 n_turrets[3];
    u8 turret[3][10];

    bool operator==(const Armament&) const = default;
};

struct LandBlock {
    u8 sx, sy;
    char name[20];  // at most 19 characters
    u8 base_x, base_y;
    u8 len_x, len_y;
    u16 first_code;
};

// Ship types (ShipClass::type).
enum : u8 {
    // The order carries meaning: types up to Seaplane_Carrier are carriers, and types up to
    // Light_Cruiser, plus Airbase, can have aircraft. A type inserted in the middle shifts those
    // limits and the values stored in saved games.
    Fleet_Carrier, Escort_Carrier, Seaplane_Carrier, Battleship, Heavy_Cruiser,
    Light_Cruiser, Destroyer, Transport, Submarine, Airbase, Battery
};

// Ship roles in a task force (Warship::role).
enum : u8 { CTF, Bat, Inv, EsC, Trn, AtD, HvE, Scn, Sub, Air, ShB };

// Task-force flags (TaskForce::flags).
enum : u8 {
    // Separate bits of one byte, to be combined and tested with s_flag, r_flag and t_flag.
    TF_ATTACK_PERMISSION = 1, TF_ISLAND_CAPTURED = 2, TF_CARRIER_TURNS = 4, TF_RADIO_SILENCE = 8,
    TF_REPORT_REQUESTED = 16, TF_RETURN_AIRCRAFT = 32
};

// Directions, clockwise from West (headings, bearings, facings).
enum : u8 { DIR_W = 0, DIR_NW = 1, DIR_N = 2, DIR_NE = 3, DIR_E = 4, DIR_SE = 5, DIR_S = 6, DIR_SW = 7 };

// Ship status.
enum : u8 { AFLOAT = 0, AGROUND = 1, SINKING = 2, SUNK = 3, WRECK = 4 };

extern Warship warship[MAX_WARSHIPS];
extern ShipClass class_[MAX_CLASSES];  // "class" is a keyword
extern TaskForce tf[MAX_TASK_FORCES];
extern SubmarineState sub[MAX_SUBMARINES];
extern NavalGun naval_gun[MAX_NAVAL_GUNS];
extern AirClass air_class[MAX_AIR_CLASSES];
extern Armament armament[MAX_WARSHIPS];
extern LandBlock land_block[MAX_LAND_BLOCKS];
extern u8 land_code[MAX_LAND_CODES];
// 7 bytes cover the 53 sectors of a row, for 7 * 53 = 371 bytes. Sector (52, 52) falls in byte 6 *
// 53 + 52 = 370, the last one.
extern u8 land_bits[(N_SECTORS + 7) / 8 * N_SECTORS];  // byte (sx / 8) * 53 + sy

extern i16 n_warships;
extern i16 n_submarines;
extern i16 n_classes;
extern i16 n_naval_guns;
extern i16 n_air_classes;

// Per-nation globals.
extern u16 human[2];        // flagship of a human side, 255 for the computer
extern u16 human_cycle[2];  // decision cycle in minutes of a human side
extern i16 viewpoint;       // flagship watched when no side is human
extern i16 home_sx[2], home_sy[2];
extern char admiral[2][15];  // at most 14 characters
extern char navy[2][15];

}  // namespace tarvik
