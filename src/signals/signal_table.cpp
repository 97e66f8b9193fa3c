/*
 * Keeps the fixed table of signals that carry orders and reports between commanders. new_signal
 * finds a slot through get_signal and fills the opening fields through default_signal; the sender
 * then adds the rest. None of these functions marks a slot as taken, so the caller must change its
 * state before asking again, or it gets the same slot back.
 */
#include "signals/signal_table.h"

#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/state_list.h"
#include "signals/srep_table.h"

namespace tarvik {

Signal cs[MAX_SIGNALS];
i16 c_signal;
i16 free_signal = NONE;
i16 human_ws = NONE;

constexpr StateItem state_items[] = {TARVIK_STATE(cs), TARVIK_STATE(c_signal), TARVIK_STATE(free_signal),
                                     TARVIK_STATE(human_ws)};
extern constinit const StateList signal_table_state = state_list("signal_table", state_items);

void init_signals() {
    for (Signal& s : cs) s.state = SIGNAL_FREE;
    c_signal = 0;
    for (SectorReport& r : srep) {
        r.flags = 0;
        r.next = NONE;
    }
}

i16 get_signal() {
    if (c_signal < 0 || c_signal >= MAX_SIGNALS) c_signal = 0;  // a damaged save
    int i = c_signal;
    // The starting slot is tested first and the search wraps once round the table: from 98 it
    // tries 98, 99, 0 and so on up to 97 before giving up.
    do {
        if (cs[i].state == SIGNAL_FREE) {
            c_signal = static_cast<i16>(i);
            return c_signal;
        }
        i = (i + 1) % MAX_SIGNALS;
    } while (i != c_signal);
    return NONE;
}

void default_signal(int from, int s) {
    Signal& g = cs[s];
    g.from = static_cast<u8>(from);
    // The signal is addressed to its own sender until new_signal or the caller puts in the real
    // recipient.
    g.to = static_cast<u8>(from);
    g.hour = static_cast<u8>(clock_hours);
    g.minute = static_cast<u8>(clock_mins);
    g.n_units = 0;
    g.unit[0] = NONE;
    g.n_sectors = 0;
    // CINCPAC and COMSUBPAC have no position: they fill the sector themselves.
    if (from >= 0 && from < MAX_WARSHIPS) {
        g.sx[0] = static_cast<u8>(get_sx(warship[from].x));
        g.sy[0] = static_cast<u8>(get_sy(warship[from].y));
    }
    g.direction = NONE;
    g.knots = 0;
}

i16 new_signal(int from, int to) {
    const i16 s = get_signal();
    if (s == NONE) return NONE;
    default_signal(from, s);
    cs[s].to = static_cast<u8>(to);
    return s;
}

void add_unit_to_signal(int s, int unit) {
    Signal& g = cs[s];
    if (g.n_units >= 8) return;
    for (int i = 0; i < g.n_units; ++i)
        if (g.unit[i] == unit) return;
    g.unit[g.n_units++] = static_cast<u8>(unit);
}

int signal_time_out(int s) {
    const i32 now = 60 * static_cast<i32>(clock_hours) + clock_mins;
    // Both times are compared as minutes of the day: a signal from 10:55 is minute 655 and times
    // out at 667, which is 11:07.
    return now >= 60 * static_cast<i32>(cs[s].hour) + cs[s].minute + 12 ? 1 : 0;
}

}  // namespace tarvik
