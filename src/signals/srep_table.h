// The sector-report table and lists.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SECTOR_REPORTS = 200;

// What one unit has seen in one sector.
struct SectorReport {
    u8 flags;  // bits 7-6 report state, 5-3 from-type, 2-0 to-type
    u8 next;   // next report of the list that holds this one; 255 ends
    u8 from;
    u8 to;
    u8 hour;  // time of the observation
    u8 minute;
    u8 sx, sy;
    u8 kind;
    u8 heading;
    u8 count;
    u8 own_count;
    u8 seen[11];
    u8 extra[11];  // two nibble lists, or whole bytes for aircraft

    bool operator==(const SectorReport&) const = default;
};

extern SectorReport srep[MAX_SECTOR_REPORTS];
extern i16 c_srep;          // the slot last taken
extern i16 discard_notice;  // 1 lets the full-table notice show once a round

// Report states.
enum : int { SREP_FREE = 0, SREP_TRANSMIT = 1, SREP_HELD = 2, SREP_DELETE = 3 };
// Report unit types (from-type and to-type).
enum : int { SREP_SHIP = 0, SREP_SECTION = 3, SREP_COMSUBPAC = 4, SREP_RADIO = 5 };
// Report kinds.
enum : u8 { SREP_ENEMY_SHIPS = 0, SREP_OWN_SHIPS = 1, SREP_AIRCRAFT = 2, SREP_SOURCE = 3 };

// Accessors of the packed first byte and the two nibble lists of `extra`
// (list 2 low nibble, list 3 high nibble). Setters touch only their bits.
void set_srep_active(int r, int state);
int get_srep_active(int r);
void set_srep_from_type(int r, int t);
int get_srep_from_type(int r);
void set_srep_to_type(int r, int t);
int get_srep_to_type(int r);
void set_srep_list2(int r, int i, int v);
int get_srep_list2(int r, int i);
void inc_srep_list2(int r, int i);
void set_srep_list3(int r, int i, int v);
int get_srep_list3(int r, int i);
void inc_srep_list3(int r, int i);

// A free slot, or 255 when the table is full.
int get_srep();
int init_sector_report(int from_type, int from, int sx, int sy, int to_type, int to);
void send_duplicate(int r, int from_type, int from, int to);

// List pushes, newest first.
void add_report_to_list(int t, int r);
void receive_srep(int ship, int from, int r);
void add_report_to_sub(int s, int r);
void comsubpac_receives_srep(int r, int sub);

int srep_time_out(int r);
void delete_own_report(int t, int ship);

}  // namespace tarvik
