// Air sections and the airgroups of the task forces.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SECTIONS = 253;

// One to seven planes of one type that fly and fight together.
struct AirSection {
    u8 aircraft;  // index into air_class
    u8 planes;    // 0 once all are lost
    u8 squadron;
    u8 status;  // 0 lost, 1 below deck, 2 on deck, 3 afloat, 10 airborne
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

// The sections of one aircraft line of a warship in the scenario file.
void init_sections(int ship, int planes, const char* type_name);
void form_airgroups(int t);

int section_operational(int s);
int get_sv_nation(int s);
int section_airborne(int s);
int get_section_role(int s);
int airgroup_leader(int s);
// One plane of the section lost; the section goes with its last.
void destroy_plane(int s);
// The section's load is gone (dropped or jettisoned).
void dump_bombs(int s);
// The section is due to report.
void set_report_flag(int s);

// 1 when the airgroup has room for another section.
int space_in_airgroup(int t, int ag);
// 1 when the section was found in one of the force's airgroups and removed.
int remove_section_from_airgroup(int t, int s);
void add_section_to_airgroup(int t, int ag, int s);
// The ship's air sections join the force's airgroups.
void add_planes_to_airgroups(int t, int ship);

}  // namespace tarvik
