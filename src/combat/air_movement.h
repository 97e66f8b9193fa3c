// The round's flight list and the movement of the air sections.
#pragma once
#include <bit>
#include <cstdint>

#include "combat/air_sections.h"
#include "core/chains.h"
#include "core/records.h"
#include "core/squares.h"

namespace tarvik {

extern u16 flight_list[253];  // the sections active this round, leaders first
extern i16 active_sections;   // length of the flight list
extern i16 sv_ptr[2];         // one cursor into the flight list per nation
// The sections of each nation in the air, in table order, as of the last air
// movement; one that has since come down or been lost is still listed, so a
// reader checks.
extern u8 air_list[2][253];
extern i16 air_count[2];

// Turns in points and height changes in feet, in the order a move tries them,
// and the climb factor each height change needs.
extern const i16 air_move_dir[8];
extern const i16 air_move_height[10];
extern const u8 climbing_speed[10];

// Operational, and not idle below deck.
int active_section(int s);
// Lists the sections now in the air; the flight list and each air movement do it.
void refresh_air_list();
void form_flight_list();
// Airgroup leaders are moved ahead of their followers.
void sort_by_flying_order();
void move_all_sections();
// One move of an airborne section: the best scored turn and height change.
void airborne_move(int s, int round);
int climb_factor(int type);
// Whether a section of the type may make height change j from height, and
// turn i as its role allows; a move needs both.
int air_height_possible(int type, int j, int height);
int air_turn_possible(int s, int i);
int able_to_make_air_move(int s, int type, int i, int j, int height);
// The worth of a candidate move to (x, y) in direction h at height z toward
// the goal (gx, gy) at height gz with heading gh (255 any): the sum of its
// course term, its height term and, on the goal square at the goal's height,
// its arrival term; -1 off the map.
int air_course_term(int x, int y, int h, int gx, int gy);
int air_height_term(int z, int gz);
int air_arrival_term(int x, int y, int h, int z, int gx, int gy, int gz, int gh);
int evaluate_air_move(int x, int y, int h, int z, int gx, int gy, int gz, int gh);
int capable_of_next_fly(int s, int round);
// The next flight-list section of a nation after its cursor; 0 past the end.
int get_next_section(int& s, i16* cursors, int nation);
// The next section of the other nation than s, else of its own.
int get_alternate_section(int& s, i16* cursors);
int section_on_map(int s);
// Sets the section's square, heading and height and links it at the head of its row.
void place_section(int s, int x, int y, int heading, int height);
// The same sections, each once, handed to visit(section) in the order the
// rows hold them; for a caller to whom the order makes no difference.
template <class Visit>
void visit_sections_near(int x, int y, int reach, Visit&& visit) {
    // A section linked twice is still visited once.
    std::uint64_t seen[(MAX_SECTIONS + 63) / 64] = {};
    const int top = y - reach < 0 ? 0 : y - reach;
    const int bottom = y + reach >= MAP_SIZE ? MAP_SIZE - 1 : y + reach;
    for_each_section_in_rows(top, bottom, [&](int i) {
        const AirSection& a = section[i];
        const std::uint64_t bit = std::uint64_t{1} << (i & 63);
        if (!(seen[i >> 6] & bit) && diagonal_distance(x, y, a.x, a.y) <= reach) {
            seen[i >> 6] |= bit;
            visit(i);
        }
    });
}
// The sections linked in the rows within reach of row y that stand within
// reach of (x, y) and pass keep(section), in table order, into list (room for
// every section); their count. A section in the air stands in its row, so
// this finds every one in sight.
template <class Keep>
int sections_near(int x, int y, int reach, u8* list, Keep&& keep) {
    // Marked, then read out by number: the rows' links run in no useful order.
    std::uint64_t marked[(MAX_SECTIONS + 63) / 64] = {};
    visit_sections_near(x, y, reach, [&](int i) {
        if (keep(i)) marked[i >> 6] |= std::uint64_t{1} << (i & 63);
    });
    int n = 0;
    for (int w = 0; w < (MAX_SECTIONS + 63) / 64; ++w)
        for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1)
            list[n++] = static_cast<u8>(64 * w + std::countr_zero(bits));
    return n;
}
inline int sections_near(int x, int y, int reach, u8* list) {
    return sections_near(x, y, reach, list, [](int) { return true; });
}
// Takes the section off its map row; nothing when it is on none.
void remove_section(int s);

}  // namespace tarvik
