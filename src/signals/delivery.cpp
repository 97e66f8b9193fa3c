/*
 * Moves waiting signals from sender to receiver, one pass over the table cs at a time. A signal to
 * its own sender is acted on directly; others must pass the contact rules in deliverable, and the
 * sender gets a report either way if it can read one. An undelivered signal keeps its slot and is
 * tried again at the next full pass until it times out.
 */
#include "signals/delivery.h"

#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "command/cincpac.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "interface/tactical_map.h"
#include "signals/interpret.h"
#include "signals/show_reports.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

constexpr int RADIO_FIX_RANGE = 50;  // map units beyond which a transmission can be located

int is_warship(int n) { return n >= 0 && n < MAX_WARSHIPS; }

// Whether the signal passes now; the rules are tried in this order.
int deliverable(int from, int to) {
    // Range plays no part here: each message that goes out to COMSUBPAC marks the sender with a
    // blip.
    if (to == COMSUBPAC) {
        if (!capable_of_communication(from)) return 0;
        set_radio_blip(from);
        return 1;
    }
    if (from == COMSUBPAC || from == CINCPAC) return capable_of_communication(to);
    if (!is_warship(from) || !is_warship(to) || !in_contact(from, to)) return 0;
    // A range of exactly 50 leaves no blip, and neither does a signal that failed the contact test
    // above.
    if (get_range(to, from) > RADIO_FIX_RANGE) set_radio_blip(from);
    return 1;
}

}  // namespace

void transmit_signals(int self_only) {
    for (int s = 0; s < MAX_SIGNALS; ++s) {
        Signal& g = cs[s];
        if (g.state != SIGNAL_WAITING) continue;
        const int from = g.from, to = g.to;
        if (from == to) {
            interpret_signal(to, from, s);
            g.state = SIGNAL_FREE;
            continue;
        }
        if (self_only) continue;
        const int delivered = deliverable(from, to);
        if (delivered) interpret_signal(to, from, s);
        // Has to come before the slot is freed, since the report still reads the section from
        // cs[s].
        report_acknowledge(from, to, s, delivered);
        if (delivered || signal_time_out(s)) g.state = SIGNAL_FREE;
    }
}

void report_acknowledge(int from, int to, int s, int delivered) {
    if (from == CINCPAC || from == COMSUBPAC || !capable_of_reading(from)) return;
    start_report(from);
    p_name(static_cast<i16>(to));
    up_in_text("has");
    if (!delivered) up_in_text("not");
    up_in_text("acknowledged the");
    up_in_text("signal");
    if (order_to_a_section(s)) {
        up_in_text("to section");
        char call_sign[32] = "";
        get_section_name(call_sign, cs[s].unit[0]);
        up_in_text(call_sign);
    }
    end_sentence();
    if (!delivered) {
        if (t_flag(warship[from].system_damage, WIRELESS_DAMAGED))
            up_in_text("Note that our radio is still not working.");
        // Uses the same test as transmit_signals, so the wording agrees with whether the slot is
        // freed.
        up_in_text(signal_time_out(s) ? "I have given up trying." : "I will keep trying.");
    }
    show_overlay("Communications Officer, ");
}

int test_radio_silence(int t) { return t_flag(tf[t].flags, TF_RADIO_SILENCE); }
void set_radio_silence(int t) { s_flag(&tf[t].flags, TF_RADIO_SILENCE); }
void reset_radio_silence(int t) { r_flag(&tf[t].flags, TF_RADIO_SILENCE); }

}  // namespace tarvik
