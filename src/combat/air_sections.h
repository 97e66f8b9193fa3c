// Air sections and the airgroups of the task forces.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SECTIONS = 253;
inline constexpr int N_AIRGROUPS = 6;
inline constexpr int AIRGROUP_SIZE = 24;

// Aircraft roles.
enum : u8 { VF = 0, VB = 1, VS = 2, VT = 3, VP = 4, VSO = 5, VH = 6 };
// The six airgroups of a task force.
enum : u8 { CAP = 0, ASP = 1, SCOUT = 2, T_BOMBER = 3, D_BOMBER = 4, R_BOMBER = 5 };
extern const char* const airgroup_name[N_AIRGROUPS];
// For each role, the airgroups a section joins first.
extern const u8 prefered_airgroup[7][N_AIRGROUPS];

// Where a section is (AirSection::status).
enum SectionStatus : u8 { ST_LOST = 0, ST_BELOW = 1, ST_DECK = 2, ST_AFLOAT = 3, ST_AIRBORNE = 10 };

// Bits of AirSection::order_flags.
enum OrderFlag : u8 {
    NEW_ORDER_BIT = 1,   // an order came in the air, for its next decision
    CREW_SAVED_BIT = 4,  // planes lost aboard keep their crews
    OWN_ORDER_BIT = 8,   // on an order of its own, outside its airgroup
    REPORT_DUE_BIT = 16,
    REPORT_SENT_BIT = 32,
    STRAFED_BIT = 128,
};
// Bits of AirSection::flags.
enum SectionFlag : u8 { PASS_SQUARE_BIT = 2, TAKE_OFF_REQUESTED = 8, LANDING_REQUESTED = 16, MOVING_TARGET_BIT = 64 };

// One to seven planes of one type that fly and fight together.
struct AirSection {
    u8 aircraft;  // index into air_class
    u8 planes;    // 0 once all are lost
    u8 squadron;
    u8 status;  // SectionStatus
    i16 x, y;
    u8 heading;
    i16 height;  // feet
    u8 move_points;
    u8 next_in_row;   // row chain y_planes
    u8 next_on_ship;  // the base ship's chain
    u8 spare;         // 255 from creation
    u8 decision;
    u8 phaze;
    u8 flags;
    i16 goal_x[2];  // pass square, destination
    i16 goal_y[2];
    u8 goal_heading[2];
    i16 goal_height[2];
    u8 leader;
    u16 fuel;  // movement points
    u8 load;
    u8 ammo;
    u8 order_flags;
    u8 task_force;
    u8 airgroup_index;  // 255 not in an airgroup
    u8 order;
    u8 load_choice;
    u8 target_ship;
    u8 route_points;
    u8 stage;
    u8 route_sx[2];
    u8 route_sy[2];
    u8 search_row;
    u8 evasion_minutes;
    u8 vector;
    u8 search_leg;
    u8 carrier_scan;
    u8 base_ship;
    u8 transfer_ship;
    u8 option_sx, option_sy;
    u8 launch_hour, launch_minute;
    u8 enemy_strength;
    u8 own_strength;
    u8 nearest_bomber;
    u8 nearest_fighter;
    u8 ships_seen;  // 0..4
    u8 seen_ships[4];
    u8 lost_to_aa;
    u8 lost_in_combat;

    bool operator==(const AirSection&) const = default;
};

extern AirSection section[MAX_SECTIONS];
extern i16 n_sections;

// The first aircraft type of that name, ignoring case; 255 when none.
int find_air_class(const char* name);
// The sections of one aircraft line of a warship in the scenario file.
void init_sections(int ship, int planes, const char* type_name);
// Sorts the force's sections into its six airgroups.
void form_airgroups(int t);

void add_section_to_airgroup(int t, int ag, int s);
// 1 when the section was found in its airgroup of the force and removed.
int remove_section_from_airgroup(int t, int s);
// 1 when the airgroup has room for another section.
int space_in_airgroup(int t, int ag);
void clear_sections(int t);
int count_tf_fighters(int t);
int offensive_airgroups(int t);
// The first airgroup of the section's role with room; 255 none.
int select_new_airgroup(int t, int s);
// The sections of a ship joining the force go into its airgroups.
void add_planes_to_airgroups(int t, int ship);
// The section whose lead s follows, and how many stand before s.
int airgroup_leader(int s);
int airgroup_number(int s);

void add_section_to_warship(int ship, int s);
void remove_section_from_warship(int ship, int s);
// The last section of the ship's chain (255 none); its length to count.
int get_last_sv(int ship, int& count);
void change_base_carrier(int s, int ship);
int another_carrier(int s, int& ship);
int appropriate_carrier(int ship, int s);
int get_base_carrier(int s);

int section_operational(int s);
int section_airborne(int s);
int get_section_role(int s);
int get_sv_nation(int s);
int float_plane(int s);
int full_tank(int s);
int section_fueled(int s);
int out_of_fuel(int s);
// The section's load is gone (dropped or jettisoned).
void dump_bombs(int s);
int get_bomb_type(int s);
// Single bits of a section's order_flags and flags; nothing else changes.
void set_order_bit(int s, u8 bit);
void clear_order_bit(int s, u8 bit);
int test_order_bit(int s, u8 bit);
void set_flag_bit(int s, u8 bit);
void clear_flag_bit(int s, u8 bit);
int test_flag_bit(int s, u8 bit);
// The section is due to report.
void set_report_flag(int s);
void reset_report_flag(int s);
int test_report_flag(int s);
void set_report_sent_flag(int s);
void reset_report_sent_flag(int s);
int test_report_sent_flag(int s);
void set_strafe_flag(int s);
void reset_strafe_flag(int s);
int test_strafe_flag(int s);
void set_active_pass_square(int s);
void reset_pass_square(int s);
int active_pass_square(int s);
void set_moving_target(int s);
void reset_moving_target(int s);
int moving_target(int s);

// One plane of the section lost, its crew counted.
void down_plane(int s);
// One plane of the section lost; the section goes with its last.
void destroy_plane(int s);
// One plane of the section lost whose crew got away (to a liferaft): the
// plane counts as lost, its crew does not.
void lose_plane_crew_saved(int s);
// The section lost; the planes still in it are lost with their crews.
void destroy_section(int s);

}  // namespace tarvik
