// The lists threaded through the record tables by index: the ships and the
// air sections of a map row, the lifeboats of a row, the sections a ship
// carries and the sector reports a force holds. Every walk stops at the first
// link outside its table and after as many steps as the table has entries, so
// a chain damaged into a loop (a bad saved game) still ends.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "combat/air_sections.h"
#include "combat/rescue.h"
#include "core/records.h"
#include "core/squares.h"
#include "signals/srep_table.h"

namespace tarvik {

// Visits the chain from first in order. The link after an entry is read
// before the entry is visited, so a visit may take that entry out. A visit
// that returns bool ends the walk by returning false.
template <class Next, class Visit>
void walk_chain(int first, int size, Next next_of, Visit visit) {
    int i = first;
    for (int steps = 0; i >= 0 && i < size && steps < size; ++steps) {
        const int next = next_of(i);
        if constexpr (std::is_same_v<decltype(visit(i)), bool>) {
            if (!visit(i)) return;
        } else {
            visit(i);
        }
        i = next;
    }
}

// The link that holds item in the chain from head (head itself or an
// entry's link field), or nullptr when the item is not on it.
template <class Link>
u8* link_to(u8& head, int size, int item, Link link_of) {
    u8* link = &head;
    for (int steps = 0; *link < size && steps < size; ++steps) {
        if (*link == item) return link;
        link = &link_of(*link);
    }
    return nullptr;
}

// Takes out of the chain from head every entry for which drop(i) holds, in
// chain order, and leaves each one taken out linked to nothing.
template <class Link, class Drop>
void unlink_where(u8& head, int size, Link link_of, Drop drop) {
    u8* link = &head;
    for (int steps = 0; *link < size && steps < size; ++steps) {
        const int i = *link;
        if (drop(i)) {
            *link = link_of(i);
            link_of(i) = NONE;
        } else {
            link = &link_of(i);
        }
    }
}

inline u8& section_link(int s) { return section[s].next_on_ship; }
inline u8& report_link(int r) { return srep[r].next; }
inline u8& ship_row_link(int ship) { return warship[ship].next_in_row; }
inline u8& plane_row_link(int s) { return section[s].next_in_row; }
inline u8& lifeboat_row_link(int r) { return lifeboat[r].next_in_row; }

// The ships, air sections and lifeboats of map row y (0 <= y < MAP_SIZE), in
// the row's own order.
template <class Visit>
void for_each_ship_in_row(int y, Visit visit) {
    walk_chain(y_ships[y], MAX_WARSHIPS, ship_row_link, visit);
}
template <class Visit>
void for_each_section_in_row(int y, Visit visit) {
    walk_chain(y_planes[y], MAX_SECTIONS, plane_row_link, visit);
}
template <class Visit>
void for_each_lifeboat_in_row(int y, Visit visit) {
    walk_chain(y_lifeboats[y], MAX_LIFEBOATS, lifeboat_row_link, visit);
}

// The first row from row to last whose chain, by its head in heads, is not
// empty; last + 1 when there is none. Most rows of the sea are empty: they are
// passed over eight at a time.
inline int next_row_in_use(const u8* heads, int row, int last) {
    static_assert(NONE == 0xFF, "an empty row's head has every bit set");
    static_assert(std::endian::native == std::endian::little, "the first row is the lowest byte");
    for (; row + 8 <= last + 1; row += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, heads + row, sizeof eight);
        if (~eight != 0) return row + std::countr_zero(~eight) / 8;
    }
    for (; row <= last; ++row)
        if (heads[row] != NONE) return row;
    return last + 1;
}

// The ships, and the air sections, of rows top..bottom (within the map),
// row by row and in each row's own order.
template <class Visit>
void for_each_ship_in_rows(int top, int bottom, Visit visit) {
    for (int row = next_row_in_use(y_ships, top, bottom); row <= bottom;
         row = next_row_in_use(y_ships, row + 1, bottom))
        for_each_ship_in_row(row, visit);
}
template <class Visit>
void for_each_section_in_rows(int top, int bottom, Visit visit) {
    for (int row = next_row_in_use(y_planes, top, bottom); row <= bottom;
         row = next_row_in_use(y_planes, row + 1, bottom))
        for_each_section_in_row(row, visit);
}

// The sections a ship carries, in the order they were added.
template <class Visit>
void for_each_on_ship(int ship, Visit visit) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    walk_chain(warship[ship].first_section, MAX_SECTIONS, section_link, visit);
}

// The sections of every ship of a force, ship by ship in the force's order.
template <class Visit>
void for_each_in_tf(int t, Visit visit) {
    const TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    for (int i = 0; i < n; ++i) for_each_on_ship(f.ships[i], visit);
}

// The sector reports from r on along a force's list.
template <class Visit>
void for_each_report_from(int r, Visit visit) {
    walk_chain(r, MAX_SECTOR_REPORTS, report_link, visit);
}

// The sector reports a force holds, newest first.
template <class Visit>
void for_each_report(int t, Visit visit) {
    for_each_report_from(tf[t].srep_list, visit);
}

}  // namespace tarvik
