/*
 * Keeps a small table of overheard transmissions and turns each into a report once it is an hour
 * old. set_radio_blip stores a blurred sector for the side opposite the transmitter, using
 * get_radio_blip to find a slot. cincpac_decision later reports it to that side's forces and frees
 * the slot. init_radio_blips must run first, because a zeroed slot would read as a blip heard by
 * nation 0.
 */
#include "command/cincpac.h"

#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/state_list.h"
#include "signals/reports.h"
#include "signals/sector_reports.h"

namespace tarvik {

RadioBlip radio_blip[MAX_RADIO_BLIPS];

constexpr StateItem state_items[] = {TARVIK_STATE(radio_blip)};
// A namespace-scope const is private to its source file unless declared extern, so the keyword is
// what lets other code link to this list.
extern constinit const StateList cincpac_state = state_list("cincpac", state_items);

void init_radio_blips() {
    for (RadioBlip& b : radio_blip) b.listener = NONE;
}

// Returns NONE when the table is full or this listener already has a blip at the sector. The scan
// runs on past a free slot because a match may lie further along.
int get_radio_blip(int sx, int sy, int listener) {
    int free_slot = NONE;
    for (int i = 0; i < MAX_RADIO_BLIPS; ++i) {
        const RadioBlip& b = radio_blip[i];
        if (b.listener == NONE) {
            free_slot = i;
        } else if (b.listener == listener && b.blip_sx == sx && b.blip_sy == sy) {
            return NONE;
        }
    }
    return free_slot;
}

void set_radio_blip(int transmitter) {
    if (transmitter < 0 || transmitter >= MAX_WARSHIPS) return;
    const int b = die_roll(6);
    const Warship& w = warship[transmitter];
    const int sx = get_sx(w.x);
    const int sy = get_sy(w.y);
    const int listener = 1 - (w.nation & 1);
    const int slot = get_radio_blip(sx, sy, listener);
    // With rolls from 1 to 7 and 1 to 5, the fix lands up to 3 sectors off in x and 2 in y.
    const int gx = sx + die_roll(7) - 4;
    const int gy = sy + die_roll(5) - 3;
    if (!legal_sector(gx, gy) || b < 5 || slot == NONE) return;
    RadioBlip& r = radio_blip[slot];
    r.listener = static_cast<u8>(listener);
    r.blip_sx = static_cast<u8>(gx);
    r.blip_sy = static_cast<u8>(gy);
    r.blip_hour = static_cast<u8>(clock_hours);
    r.blip_minute = static_cast<u8>(clock_mins);
}

void cincpac_decision() {
    int header_sent[2] = {0, 0};
    for (RadioBlip& b : radio_blip) {
        if (b.listener == NONE) continue;
        if (time_difference(clock_hours, clock_mins, b.blip_hour, b.blip_minute) < 60) continue;
        for (int t = 0; t < MAX_TASK_FORCES; ++t) {
            if (!active_tf(t) || !tf_on_map(t) || tf[t].nation != b.listener) continue;
            const int flagship = tf_flagship(t);
            if (flagship == NONE) continue;
            // The heading goes out once per nation in a call, to the first flagship reached.
            if (!header_sent[b.listener & 1]) {
                send_source_report(CINCPAC, flagship);
                header_sent[b.listener & 1] = 1;
            }
            make_source_report(b.blip_sx, b.blip_sy, b.blip_hour, b.blip_minute, flagship);
        }
        // The slot is freed even if no force could take the report.
        b.listener = NONE;
    }
}

}  // namespace tarvik
