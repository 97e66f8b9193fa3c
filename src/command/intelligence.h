// The admiral's intelligence picture: the raids coming at the force, the
// enemy fleets with the ones to strike, the single ships and radio sources
// for the anti-ship patrol, and the force's own surface power; the threat
// warnings made from it; and the ageing of the force's sector reports.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_RAIDS = 5;
inline constexpr int MAX_FLEETS = 6;
inline constexpr int MAX_SOURCES = 10;

// Rebuilt for each deciding force and read only during that decision.
// Powers are signed: carriers and transports weigh against a force.
struct IntelligencePicture {
    u8 n_raids;
    u8 raid_distance[MAX_RAIDS];
    u8 raid_sx[MAX_RAIDS], raid_sy[MAX_RAIDS];
    u8 raid_aircraft[MAX_RAIDS];
    i16 own_power;  // left as the last force that set it left it
    u8 n_fleets;
    u8 fleet_distance[MAX_FLEETS];
    u8 fleet_heading[MAX_FLEETS];  // 255 unknown
    u8 fleet_sx[MAX_FLEETS], fleet_sy[MAX_FLEETS];
    u8 fleet_ships[MAX_FLEETS];
    u8 fleet_carriers[MAX_FLEETS];
    i16 fleet_power[MAX_FLEETS];
    u8 carrier_target;  // 255 none
    u8 main_target;     // 255 none
    u8 main_distance;
    u8 n_sources;
    u8 source_distance[MAX_SOURCES];
    u8 source_sx[MAX_SOURCES], source_sy[MAX_SOURCES];
};

extern IntelligencePicture ipic;

int ship_power(int type, int damaged);
void scan_sector_reports(int t, int flagship, int sx, int sy);
void add_air_raid_warning(int distance, int rsx, int rsy, int aircraft);
void add_enemy_fleet(int distance, int heading, int fsx, int fsy, int ships, int carriers, int power);
void add_source_warning(int distance, int ssx, int ssy);
int possible_air_raid(int sx, int sy, int r, int facing, int distance);
int get_tf_power(int r);
// Whether the force holds reports of enemy ships in the sector and every
// ship they count is a shore unit.
int reported_shore_units_only(int t, int sx, int sy);
int closest_air_raid();

int surface_battle_imminent(int t);
int enemy_tempting();
int enemy_threatening();
int main_target_located();
int secondary_target_located();
int no_targets();
int get_battle_facing(int t, int flagship, int sx, int sy);
int surface_battle(int t, int flagship);

void warn_cap(int t);
void warn_asp(int t, int sx, int sy);

void mark_old_reports(int t);
void discard_deletions(int t);
int later_linked_report(int t, int r);
int report_out_of_date(int r);
int get_target_value(int r);
void mark_for_deletion(int r);

void add_requested_target(int t, int sx, int sy);

}  // namespace tarvik
