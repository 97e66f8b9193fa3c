/*
 * Runs each nation's submarine command: boats' reports go out to the forces at sea, and the
 * forces' requests and target changes go back to the boats. Reports are passed on at every
 * comsubpac_decision call, but orders leave only at the two set times, so requests and status
 * changes wait in comsubpac until then. Outgoing orders travel as signals, and the receive
 * functions unpack them into the boat's entry in sub. Senders and receivers must agree on which
 * signal field carries what.
 */
#include "command/comsubpac.h"

#include "command/reorganise.h"
#include "command/submarine.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"

namespace tarvik {

SubmarineCommand comsubpac[2];

constexpr StateItem state_items[] = {TARVIK_STATE(comsubpac)};
extern constinit const StateList comsubpac_state = state_list("comsubpac", state_items);

static constexpr u8 PENDING = 10;  // added to a capital status that waits to be sent

void init_comsubpac() {
    for (SubmarineCommand& c : comsubpac) {
        c.n_requests = 0;
        c.report_list = NONE;
        for (int t = 0; t < 11; ++t) c.capital_status[t] = default_capital_status[t];
        c.n_known = 0;
    }
}

// True only in the first minute of hours 4 and 21, so a decision call that misses that minute
// leaves the orders waiting for the next one.
int sub_order_time() {
    const int h = the_hour();
    return clock_mins == 0 && (h == 4 || h == 21);
}

// Finds the boat's entry or appends one, then stores its latest sector. When the table is full a
// new boat is ignored, while known boats still update. The nation must be 0 or 1, as it is not
// checked here.
void update_sub_info(int nation, int boat, int sx, int sy) {
    SubmarineCommand& c = comsubpac[nation];
    int i = 0;
    while (i < c.n_known && i < MAX_KNOWN_SUBS && c.known[i].ship != boat) ++i;
    if (i >= MAX_KNOWN_SUBS) return;
    if (i == c.n_known) {
        c.known[i].ship = static_cast<u8>(boat);
        // A new boat cannot be picked until comsubpac_decision refreshes availability at order
        // time.
        c.known[i].available = 0;
        ++c.n_known;
    }
    c.known[i].sx = static_cast<u8>(sx);
    c.known[i].sy = static_cast<u8>(sy);
}

// A boat that went down can take no orders.
static int boat_in_service(int boat) {
    return boat < MAX_SUBMARINES && boat < n_submarines && warship_on_map(boat) &&
           warship[boat].status < SUNK;
}

// Hands the submarines' reports on to every force of the nation at sea.
static void pass_on_sub_reports(int nation) {
    SubmarineCommand& c = comsubpac[nation];
    int first = 1;
    // The count n caps the walk at the table's size, even if the links are damaged.
    for (int r = c.report_list, n = 0; r < MAX_SECTOR_REPORTS && n < MAX_SECTOR_REPORTS; ++n) {
        // A freed slot ends the list: what it points to is not a report.
        if (get_srep_active(r) != SREP_HELD) break;
        // The link is read now because the slot is cleared below.
        const int next = srep[r].next;
        if (srep[r].from < MAX_SUBMARINES)
            update_sub_info(nation, srep[r].from, srep[r].sx, srep[r].sy);
        for (int t = 0; t < MAX_TASK_FORCES; ++t) {
            if (!active_tf(t) || !tf_on_map(t) || tf[t].nation != nation) continue;
            const int flagship = tf_flagship(t);
            if (first) send_a_report(COMSUBPAC, flagship, REPORT_SECTOR);
            send_duplicate(r, SREP_COMSUBPAC, 0, flagship);
        }
        // Cleared only after the loop over forces, so each flagship gets the heading once, ahead
        // of its first report.
        first = 0;
        srep[r].flags = 0;
        srep[r].next = NONE;
        r = next;
    }
    c.report_list = NONE;
}

void comsubpac_decision(int nation) {
    if (nation < 0 || nation > 1) return;
    SubmarineCommand& c = comsubpac[nation];
    // Reports come first so that the choice of boats below uses the newest positions.
    pass_on_sub_reports(nation);
    if (!sub_order_time()) return;
    const int n_known = c.n_known < MAX_KNOWN_SUBS ? c.n_known : MAX_KNOWN_SUBS;
    for (int type = 0; type < 11; ++type) {
        // Entries under 10 have not changed since they were last sent. A stored 11 becomes 1 here,
        // and 1 is what the boats receive.
        if (c.capital_status[type] < PENDING) continue;
        c.capital_status[type] = static_cast<u8>(c.capital_status[type] - PENDING);
        for (int i = 0; i < n_known; ++i)
            if (boat_in_service(c.known[i].ship))
                send_status_change(c.known[i].ship, type, c.capital_status[type]);
    }
    // Availability starts afresh at each order time, so a boat given orders last time can be
    // chosen again.
    for (int i = 0; i < n_known; ++i) c.known[i].available = boat_in_service(c.known[i].ship);
    const int n_requests = c.n_requests < MAX_SUB_REQUESTS ? c.n_requests : MAX_SUB_REQUESTS;
    // Requests are served in order of arrival, each taking the nearest boat still free to its
    // first patrol point. An early request can thus take the boat that a later one lies closer to.
    // On equal distances the boat listed first wins.
    for (int q = 0; q < n_requests; ++q) {
        const SubRequest& r = c.requests[q];
        int best = NONE, best_distance = MAP_SIZE;
        for (int i = 0; i < n_known; ++i) {
            if (!c.known[i].available) continue;
            const int d = diagonal_distance(c.known[i].sx, c.known[i].sy, r.x1, r.y1);
            if (d < best_distance) {
                best_distance = d;
                best = i;
            }
        }
        if (best == NONE) continue;
        send_sub_order(c.known[best].ship, r.orders, r.patrol_type, r.x1, r.y1, r.x2, r.y2);
        // A boat gets at most one order per session; a second would overwrite the first on
        // receipt.
        c.known[best].available = 0;
    }
    // Requests that found no boat are dropped too, not held for the next order time.
    c.n_requests = 0;
}

// Copies the request out of signal s, so the signal need not last until order time. Once the list
// is full, further requests are ignored.
void comsubpac_request(int s, int nation) {
    if (nation < 0 || nation > 1) return;
    SubmarineCommand& c = comsubpac[nation];
    if (c.n_requests >= MAX_SUB_REQUESTS) return;
    const Signal& g = cs[s];
    SubRequest& r = c.requests[c.n_requests++];
    r.orders = g.sub_orders;
    r.patrol_type = g.n_sectors;  // the patrol type travels in the sector count
    r.x1 = g.sx[0];
    r.x2 = g.sx[1];
    r.y1 = g.sy[0];
    r.y2 = g.sy[1];
}

void comsubpac_status(int s, int nation) {
    if (nation < 0 || nation > 1) return;
    const Signal& g = cs[s];
    if (g.attack > 10) return;  // no such ship type
    const u8 status = g.value == 1 ? 1 : 0;
    u8& entry = comsubpac[nation].capital_status[g.attack];
    // Adding 10 marks the change as unsent: entry 0 with a new status of 1 becomes 11. If the
    // status is switched back before order time, 0 differs from 11 and the entry becomes 10, so
    // the boats are sent 0.
    if (status != entry) entry = static_cast<u8>(status + PENDING);
}

// A signal from COMSUBPAC to a boat, or 255 when no slot is free.
static int from_comsubpac(int boat, u8 code) {
    const int s = new_signal(COMSUBPAC, boat);
    if (s == NONE) return NONE;
    cs[s].code = code;
    return s;
}

// Packs the order in the layout receive_sub_order reads, with the patrol type in n_sectors.
// Without a free signal slot nothing is sent.
void send_sub_order(int boat, int orders, int patrol_type, int x1, int y1, int x2, int y2) {
    const int s = from_comsubpac(boat, SIGNAL_SUB_ORDERS);
    if (s == NONE) return;
    Signal& g = cs[s];
    g.sub_orders = static_cast<u8>(orders);
    g.n_sectors = static_cast<u8>(patrol_type);
    g.sx[0] = static_cast<u8>(x1);
    g.sy[0] = static_cast<u8>(y1);
    g.sx[1] = static_cast<u8>(x2);
    g.sy[1] = static_cast<u8>(y2);
    // Marked as waiting only after all the fields are filled in.
    g.state = SIGNAL_WAITING;
}

void receive_sub_order(int boat, int s) {
    if (boat < 0 || boat >= MAX_SUBMARINES) return;
    const Signal& g = cs[s];
    SubmarineState& b = sub[boat];
    b.orders = g.sub_orders;
    b.patrol_type = g.n_sectors;
    b.patrol_x1 = g.sx[0];
    b.patrol_y1 = g.sy[0];
    b.patrol_x2 = g.sx[1];
    b.patrol_y2 = g.sy[1];
    // The patrol index starts over, since the old one belonged to the previous patrol.
    b.patrol_point = 0;
}

// The ship type travels in attack and the new status in value, as receive_sub_status_change
// expects.
void send_status_change(int boat, int ship_type, int status) {
    const int s = from_comsubpac(boat, SIGNAL_SUB_STATUS_CHANGE);
    if (s == NONE) return;
    cs[s].attack = static_cast<u8>(ship_type);
    cs[s].value = static_cast<u8>(status);
    cs[s].state = SIGNAL_WAITING;
}

void receive_sub_status_change(int boat, int s) {
    if (boat < 0 || boat >= MAX_SUBMARINES) return;
    const Signal& g = cs[s];
    // The type indexes capital_target, so values past 10 are refused before the write.
    if (g.attack > 10) return;
    sub[boat].capital_target[g.attack] = g.value;
}

// A force holds two bearings at most; more are ignored until direct_asw empties the list.
void add_sub_bearing(int t, int reporter, int direction) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    TaskForce& f = tf[t];
    if (f.n_boat_bearings >= 2) return;
    f.boat_bearings[f.n_boat_bearings][0] = static_cast<u8>(reporter);
    f.boat_bearings[f.n_boat_bearings][1] = static_cast<u8>(direction);
    ++f.n_boat_bearings;
}

void send_sub_search(int flagship, int destroyer, int ship, int direction, int minutes) {
    const int s = new_signal(flagship, destroyer);
    if (s == NONE) return;
    Signal& g = cs[s];
    g.code = SIGNAL_HUNT_SUBMARINE;
    add_unit_to_signal(s, ship);
    g.direction = static_cast<u8>(direction);
    g.value = static_cast<u8>(minutes);
    g.state = SIGNAL_WAITING;
}

// Sends one destroyer after each bearing, taking them from the end of the list. With three fit
// destroyers and two bearings, list[2] takes the first, n falls to 2 and the second goes
// unanswered.
void direct_asw(int t, int flagship) {
    TaskForce& f = tf[t];
    if (f.n_boat_bearings == 0) return;
    u8 list[MAX_TF_SHIPS];
    int n = get_ok_destroyers(t, list);
    // Two destroyers always stay with the force.
    for (int b = 0; b < f.n_boat_bearings && b < 2; ++b) {
        if (n <= 2) break;
        send_sub_search(flagship, list[n - 1], f.boat_bearings[b][0], f.boat_bearings[b][1], 60);
        --n;
    }
    // Bearings are cleared whether or not a destroyer was sent, which makes room for new ones.
    f.n_boat_bearings = 0;
}

}  // namespace tarvik
