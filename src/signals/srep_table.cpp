/*
 * Stores sector reports in one fixed table and threads them by slot number into lists held by task
 * forces, submarines and the submarine commands. init_sector_report and send_duplicate take a slot
 * from get_srep and fill it, and a push then makes a report the head of a list. Each report has a
 * single next byte, so it can be on one list at a time. init_sector_report leaves the state at
 * SREP_FREE, so its caller must set another state before the next slot is requested.
 */
#include "signals/srep_table.h"

#include "command/comsubpac.h"
#include "core/chains.h"
#include "core/fields.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/state_list.h"
#include "core/text/questions.h"
#include "interface/tactical_map.h"

namespace tarvik {

SectorReport srep[MAX_SECTOR_REPORTS];
i16 c_srep;
i16 discard_notice = 1;

constexpr StateItem state_items[] = {TARVIK_STATE(srep), TARVIK_STATE(c_srep), TARVIK_STATE(discard_notice)};
extern constinit const StateList srep_table_state = state_list("srep_table", state_items);

namespace {

// Replaces one field and keeps the other bits: with flags 5, shift 6, width 2 and v 2 the mask is
// 192 and the result 133. A value too wide for the field loses its upper bits.
void set_bits(u8& byte, int shift, int width, int v) {
    const int mask = ((1 << width) - 1) << shift;
    byte = static_cast<u8>((byte & ~mask) | ((v << shift) & mask));
}

// A count held in four bits stops at 15 rather than spill into its neighbour.
int nibble(int v) { return v < 0 ? 0 : v > 15 ? 15 : v; }

}  // namespace

void set_srep_active(int r, int state) { set_bits(srep[r].flags, 6, 2, state); }
// flags is an unsigned byte, so the shift alone leaves 0..3 and no mask is needed.
int get_srep_active(int r) { return srep[r].flags >> 6; }
void set_srep_from_type(int r, int t) { set_bits(srep[r].flags, 3, 3, t); }
int get_srep_from_type(int r) { return (srep[r].flags >> 3) & 7; }
void set_srep_to_type(int r, int t) { set_bits(srep[r].flags, 0, 3, t); }
int get_srep_to_type(int r) { return srep[r].flags & 7; }

void set_srep_list2(int r, int i, int v) { set_bits(srep[r].extra[i], 0, 4, nibble(v)); }
int get_srep_list2(int r, int i) { return srep[r].extra[i] & 15; }
void inc_srep_list2(int r, int i) { set_srep_list2(r, i, get_srep_list2(r, i) + 1); }
void set_srep_list3(int r, int i, int v) { set_bits(srep[r].extra[i], 4, 4, nibble(v)); }
int get_srep_list3(int r, int i) { return srep[r].extra[i] >> 4; }
void inc_srep_list3(int r, int i) { set_srep_list3(r, i, get_srep_list3(r, i) + 1); }

int get_srep() {
    // A saved cursor out of the table starts the search at the first slot.
    if (c_srep < 0 || c_srep >= MAX_SECTOR_REPORTS) c_srep = 0;
    int i = c_srep;
    do {
        if (get_srep_active(i) == SREP_FREE) {
            c_srep = static_cast<i16>(i);
            return i;
        }
        i = (i + 1) % MAX_SECTOR_REPORTS;
    } while (i != c_srep);
    // Only a human admiral can discard reports: a battle between two
    // computer sides is not told.
    if (discard_notice == 1 && (human[0] != NONE || human[1] != NONE)) {
        show_analysis(NOTICE_DISCARD_REPORTS, 0, 0);
        // Clearing the flag keeps further failed requests from repeating the notice until it is
        // set to 1 again.
        discard_notice = 0;
    }
    return NONE;
}

int init_sector_report(int from_type, int from, int sx, int sy, int to_type, int to) {
    const int r = get_srep();
    if (r == NONE) return NONE;
    SectorReport& s = srep[r];
    s = SectorReport{};
    // The cleared record has next at 0, which is a real slot, so the end mark must be written
    // explicitly.
    s.next = NONE;
    set_srep_from_type(r, from_type);
    set_srep_to_type(r, to_type);
    store(s.from, from);
    store(s.to, to);
    store(s.hour, clock_hours);
    store(s.minute, clock_mins);
    store(s.sx, sx);
    store(s.sy, sy);
    s.heading = NONE;
    return r;
}

// Copies what was seen and when, but under a new sender and recipient, and marks the copy ready
// for transmission. With a full table no copy is made.
void send_duplicate(int r, int from_type, int from, int to) {
    const int n = get_srep();
    if (n == NONE) return;
    srep[n] = srep[r];
    // The copied flags and next belong to the original. A next left in place would tie the copy to
    // the rest of the original's list.
    srep[n].flags = 0;
    srep[n].next = NONE;
    set_srep_from_type(n, from_type);
    set_srep_to_type(n, SREP_SHIP);
    store(srep[n].from, from);
    store(srep[n].to, to);
    set_srep_active(n, SREP_TRANSMIT);
}

namespace {

// With head 7 and r 12, slot 12 points to 7 and the head becomes 12. The 200 slot numbers fit in a
// byte and leave 255 free as the end mark. Pushing a report that is already on a list would
// overwrite its link there.
void push(u8& head, int r) {
    srep[r].next = head;
    head = static_cast<u8>(r);
}

}  // namespace

void add_report_to_list(int t, int r) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    push(tf[t].srep_list, r);
}

void receive_srep(int ship, int from, int r) {
    (void)from;
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    // The report goes to the ship's whole task force, not to the ship alone.
    add_report_to_list(warship[ship].task_force, r);
}

void add_report_to_sub(int s, int r) {
    if (s < 0 || s >= MAX_SUBMARINES) return;
    push(sub[s].srep_list, r);
}

void comsubpac_receives_srep(int r, int sub_ship) {
    if (sub_ship < 0 || sub_ship >= MAX_WARSHIPS) return;
    if (!submarine_class(warship[sub_ship].ship_class)) return;
    // The low bit of the boat's nation chooses between the two commands.
    push(comsubpac[warship[sub_ship].nation & 1].report_list, r);
}

int srep_time_out(int r) {
    return 60 * clock_hours + clock_mins >= 60 * srep[r].hour + srep[r].minute + 12;
}

// Removes the reports of own ships that this ship made and addressed to itself, leaving those it
// sent to others.
void delete_own_report(int t, int ship) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    // Both walks are bounded by the table's size: a damaged saved game may
    // hold a list that runs in a circle.
    for (int deleted = 0; deleted < MAX_SECTOR_REPORTS; ++deleted) {
        int found = NONE;
        for_each_report(t, [&](int r) {
            if (get_srep_from_type(r) == SREP_SHIP && srep[r].kind == SREP_OWN_SHIPS &&
                srep[r].from == ship && srep[r].to == ship)
                found = r;
            return found == NONE;
        });
        if (found == NONE) return;
        // The deletion waits until the walk is over, so the list does not change under it. The
        // next pass then starts again from the head.
        delete_sector_report(t, found);
    }
}

}  // namespace tarvik
