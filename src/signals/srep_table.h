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

void delete_own_report(int t, int ship);

}  // namespace tarvik
