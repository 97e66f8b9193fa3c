#include "interface/tactical_map.h"

#include <cstdio>

#include "signals/srep_table.h"

namespace tarvik {

// TODO: not built yet
void get_section_name(char* text, int section) { std::snprintf(text, 20, "Section%d", section); }

// TODO: not built yet
void delete_sector_report(int t, int r) {
    if (t < 0 || t >= MAX_TASK_FORCES || r < 0 || r >= MAX_SECTOR_REPORTS) return;
    u8* link = &tf[t].srep_list;
    for (int guard = 0; *link != NONE && *link < MAX_SECTOR_REPORTS && guard < MAX_SECTOR_REPORTS; ++guard) {
        if (*link == r) {
            *link = srep[r].next;
            break;
        }
        link = &srep[*link].next;
    }
    srep[r].next = NONE;
    set_srep_active(r, SREP_FREE);
}

void name_sector(int sx, int sy, char* text) { std::snprintf(text, 20, "%d,%d", sx, sy); }

}  // namespace tarvik
