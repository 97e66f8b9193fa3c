/*
 * Builds the reports that ships, flagships and CINCPAC send as signals. Each sender takes a slot
 * through new_report, fills in the bytes its kind uses and only then marks it waiting; when no
 * slot is free the report is dropped without notice. The same Signal fields carry different things
 * for different kinds, so packing here and unpacking in interpret_report must change together.
 * send_reports pays off what SIGNAL_ASK_REPORTS and SIGNAL_REQUEST_REPORT have asked for.
 */
#include "signals/reports.h"

#include "combat/permissions.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/interpret.h"
#include "signals/sector_reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"

namespace tarvik {

namespace {

// A report slot from the sender to the addressee, filled but not yet
// waiting; 255 when the table is full and the report is lost.
int new_report(int from, int to, int kind) {
    const int s = new_signal(from, to);
    if (s == NONE) return NONE;
    cs[s].code = SIGNAL_REPORT;
    cs[s].report = static_cast<u8>(kind);
    return s;
}

void make_waiting(int s) { cs[s].state = SIGNAL_WAITING; }

// Out-of-range values stick at the ends: 300 becomes 255, where a plain cast would give 44.
u8 clamp_byte(int n) { return static_cast<u8>(n < 0 ? 0 : n > 255 ? 255 : n); }

// The signal only announces the report; its contents travel apart, in the sector report slots that
// make_general_report fills.
void sector_report_to(int ship, int to) {
    send_a_report(ship, to, REPORT_SECTOR);
    make_general_report(SREP_SHIP, ship, get_sx(warship[ship].x), get_sy(warship[ship].y), to);
}

}  // namespace

void send_a_report(int from, int to, int kind) {
    const int s = new_report(from, to, kind);
    if (s != NONE) make_waiting(s);
}

void send_a_sighting(int from, int to, int ship) {
    const int s = new_report(from, to, REPORT_ONE_SIGHTING);
    if (s == NONE) return;
    const Warship& w = warship[ship];
    Signal& g = cs[s];
    g.unit[0] = static_cast<u8>(ship);
    g.unit[1] = w.status;
    // Going through u16 keeps the sign through the split: -2 is 0xFFFE and goes as bytes 254 and
    // 255, from which interpret_report rebuilds -2.
    const u16 x = static_cast<u16>(w.x), y = static_cast<u16>(w.y);
    g.unit[2] = static_cast<u8>(x & 0xff);
    g.unit[3] = static_cast<u8>(x >> 8);
    g.unit[4] = static_cast<u8>(y & 0xff);
    g.unit[5] = static_cast<u8>(y >> 8);
    g.unit[6] = w.heading;
    g.unit[7] = w.last_points;
    g.distance = clamp_byte(get_range(from, ship));
    g.direction = static_cast<u8>(get_ship_facing(from, ship));
    make_waiting(s);
}

void send_evasion_report(int from, int to, int direction, int distance) {
    const int s = new_report(from, to, REPORT_TORPEDO_EVADED);
    if (s == NONE) return;
    cs[s].direction = static_cast<u8>(direction);
    cs[s].distance = clamp_byte(distance);
    make_waiting(s);
}

void send_emergency_report(int from, int to, int kind, int unit, int direction, int value) {
    const int s = new_report(from, to, kind);
    if (s == NONE) return;
    cs[s].unit[0] = static_cast<u8>(unit);
    cs[s].direction = static_cast<u8>(direction);
    cs[s].value = static_cast<u8>(value);
    make_waiting(s);
}

void send_source_report(int from, int to) { send_a_report(from, to, REPORT_RADIO_SOURCES); }

void send_one_sunk(int from, int to, int ship) {
    const int s = new_report(from, to, REPORT_SHIP_SUNK);
    if (s == NONE) return;
    cs[s].unit[0] = static_cast<u8>(ship);
    make_waiting(s);
}

void report_hits_received(int ship, int flagship) {
    const int s = new_report(ship, flagship, REPORT_HITS_RECEIVED);
    if (s == NONE) return;
    cs[s].value = warship[ship].hits_received;
    // The knots field carries the HIT_KIND bits here, since this kind of report has no speed to
    // tell.
    cs[s].knots = warship[ship].hit_kinds;
    make_waiting(s);
}

void Cincpac_informs(int t, int arrived) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    const int nation = tf[t].nation & 1;
    if (human[nation] == NONE) return;
    const int s = new_report(CINCPAC, human[nation], REPORT_STRATEGIC);
    if (s == NONE) return;
    cs[s].value = static_cast<u8>(arrived);
    cs[s].unit[0] = static_cast<u8>(tf_flagship(t));
    cs[s].sx[0] = tf[t].sx;
    cs[s].sy[0] = tf[t].sy;
    make_waiting(s);
}

void send_sunk_sightings(int ship) {
    int distance = 0;
    const int own = warship[ship].nation & 1;
    const int witness[2] = {nearest_ship(ship, distance, own), nearest_ship(ship, distance, own ^ 1)};
    for (int a : witness) {
        // Only the nearest ship of each side is tried: if it cannot see the loss, its side sends
        // nothing, even if a ship farther off could.
        if (a == NONE || !visible(ship, a)) continue;
        // A submarine's force number means nothing: it may name the other
        // side's force. Only a witness in a live force of its own reports.
        const int t = warship[a].task_force;
        if (!active_tf(t) || tf[t].nation != warship[a].nation) continue;
        const int flagship = tf_flagship(t);
        if (flagship == NONE) continue;
        send_one_sunk(a, flagship, ship);
    }
}

void send_reports(int t, int ship) {
    const int flagship = tf_flagship(t);
    if (flagship == NONE) return;
    u8& due = warship[ship].reports_due;
    int sent = 0;
    if (t_flag(due, REPORT_DAMAGE)) {
        send_a_report(ship, flagship, REPORT_DAMAGE);
        r_flag(&due, REPORT_DAMAGE);
        sent = 1;
    }
    if (t_flag(due, REPORT_SIGHTINGS)) {
        send_a_report(ship, flagship, REPORT_SIGHTINGS);
        r_flag(&due, REPORT_SIGHTINGS);
        sent = 1;
    }
    // A position report goes out only when no damage or sightings report left in this call, but
    // the debt is cleared either way: due 5 sends damage alone, due 1 sends the position.
    if (t_flag(due, REPORT_POSITION)) {
        r_flag(&due, REPORT_POSITION);
        if (!sent) send_a_report(ship, flagship, REPORT_POSITION);
    }
    if (t_flag(due, REPORT_SECTOR)) {
        sector_report_to(ship, flagship);
        r_flag(&due, REPORT_SECTOR);
    }
    // Answered on the flagship's own turn, to the requester last stored; clearing the flag makes
    // one request yield one answer.
    if (ship == flagship && test_report_requested(t)) {
        sector_report_to(ship, tf[t].report_requester);
        clear_report_requested(t);
    }
}

}  // namespace tarvik
