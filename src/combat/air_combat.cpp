#include "combat/air_combat.h"

#include "combat/air_sections.h"
#include "core/records.h"
#include "core/squares.h"
#include "core/weather.h"

namespace tarvik {

void send_air_loss_reports() {}  // TODO: not built yet

// TODO: not built yet: within the day's visible range, whatever the height.
static int in_sight(int x1, int y1, int x2, int y2) {
    return straight_distance(x1, y1, x2, y2) <= visible_range();
}

int section_visible_from_sea(int ship, int s) {  // TODO: not built yet
    if (ship < 0 || ship >= MAX_WARSHIPS || s < 0 || s >= MAX_SECTIONS) return 0;
    return in_sight(warship[ship].x, warship[ship].y, section[s].x, section[s].y);
}

int visible_air_to_air(int a, int b) {  // TODO: not built yet
    if (a < 0 || a >= MAX_SECTIONS || b < 0 || b >= MAX_SECTIONS) return 0;
    return in_sight(section[a].x, section[a].y, section[b].x, section[b].y);
}

int ship_visible_from_air(int ship, int s) { return section_visible_from_sea(ship, s); }  // TODO: not built yet

void update_air_air_sightings(int s) { (void)s; }  // TODO: not built yet
void update_air_sea_sightings(int s) { (void)s; }  // TODO: not built yet

// TODO: not built yet
int ship_value(int ship) {
    static constexpr u8 ship_value_tab[11] = {10, 9, 7, 7, 6, 5, 4, 7, 6, 8, 4};
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    const int type = class_[warship[ship].ship_class].type;
    return type >= 0 && type < 11 ? ship_value_tab[type] : 0;
}

// TODO: not built yet
int section_range(int s1, int s2) {
    const AirSection& a = section[s1];
    const AirSection& b = section[s2];
    const int dh = a.height > b.height ? a.height - b.height : b.height - a.height;
    return diagonal_distance(a.x, a.y, b.x, b.y) + dh / 2000;
}

void select_air_opponent(int s) { (void)s; }    // TODO: not built yet
void air_combat(int s, int round) { (void)s; (void)round; }  // TODO: not built yet
void test_attack_ship(int s) { (void)s; }       // TODO: not built yet

}  // namespace tarvik
