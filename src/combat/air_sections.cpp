#include "combat/air_sections.h"

#include "combat/rescue.h"

namespace tarvik {

AirSection section[MAX_SECTIONS];
i16 n_sections;

void init_sections(int, int, const char*) {}  // TODO: not built yet
void form_airgroups(int) {}                   // TODO: not built yet

// TODO: not built yet
int section_operational(int s) {
    return s >= 0 && s < MAX_SECTIONS && section[s].status != 0 && section[s].planes != 0;
}

// TODO: not built yet
int get_sv_nation(int s) { return air_class[section[s].aircraft % MAX_AIR_CLASSES].nation; }

int section_airborne(int s) { return s >= 0 && s < MAX_SECTIONS && section[s].status == 10; }  // TODO: not built yet
int get_section_role(int s) { return air_class[section[s].aircraft % MAX_AIR_CLASSES].role; }  // TODO: not built yet
int airgroup_leader(int s) { return s; }  // TODO: not built yet

// TODO: not built yet
void destroy_plane(int s) {
    AirSection& a = section[s];
    if (a.planes == 0) return;
    --a.planes;
    const int nation = get_sv_nation(s) & 1;
    const int crew = air_class[a.aircraft % MAX_AIR_CLASSES].crew;
    if ((a.order_flags & 4) && a.base_ship < MAX_WARSHIPS)
        warship[a.base_ship].crew[3] = static_cast<u16>(warship[a.base_ship].crew[3] + crew);
    else
        add_casualties(nation, 3, crew);
    ++total_planes_lost[nation];
    if (a.planes == 0) a.status = 0;
}

void dump_bombs(int s) { section[s].load = 0; }  // TODO: not built yet
void set_report_flag(int s) { section[s].order_flags |= 16; }  // TODO: not built yet

int space_in_airgroup(int t, int ag) { return tf[t].airgroups[ag].count < 24; }  // TODO: not built yet
int remove_section_from_airgroup(int t, int s) { (void)t; (void)s; return 0; }  // TODO: not built yet
void add_section_to_airgroup(int t, int ag, int s) { (void)t; (void)ag; (void)s; }  // TODO: not built yet

void add_planes_to_airgroups(int, int) { }  // TODO: not built yet

}  // namespace tarvik
