/*
 * Builds sector reports, each one observer's tally of what it sees, and gets them to their
 * addressee. A report takes a slot from init_sector_report, is filled unit by unit by the report_
 * functions, and goes forward only once keep() gives it a kind and a state.
 * transmit_sector_reports then visits the slots in SREP_TRANSMIT: a report is filed when its
 * addressee can be reached, tried again at the next call when not, and freed once it times out.
 * pass_on_intelligence copies fresh, serious reports to the side's other flagships.
 */
#include "signals/sector_reports.h"

#include "combat/air_combat.h"
#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/damage_reports.h"
#include "combat/section_orders.h"
#include "command/captain.h"
#include "command/tf_course.h"
#include "core/chains.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "interface/tactical_map.h"
#include "signals/reports.h"
#include "signals/show_reports.h"
#include "signals/srep_table.h"

namespace tarvik {

// The row is the true type, the column the die roll less 1, and the entry the type reported. The
// first five columns of each row hold the row's own number, so rolls 1 to 5 identify the ship
// correctly; for type 0 a roll of 8 reads column 7 and reports type 2. report_nme_ship relies on
// column 0 being right for ships the section has identified before.
const u8 ship_recognition[11][10] = {
    {0, 0, 0, 0, 0, 1, 1, 2, 7, 7},       {1, 1, 1, 1, 1, 0, 0, 2, 7, 7},
    {2, 2, 2, 2, 2, 1, 4, 7, 5, 5},       {3, 3, 3, 3, 3, 4, 4, 4, 5, 5},
    {4, 4, 4, 4, 4, 3, 3, 5, 5, 7},       {5, 5, 5, 5, 5, 4, 4, 6, 3, 7},
    {6, 6, 6, 6, 6, 5, 5, 7, 7, 8},       {7, 7, 7, 7, 7, 5, 2, 7, 4, 1},
    {8, 8, 8, 8, 8, 6, 6, 6, 7, 5},       {9, 9, 9, 9, 9, 9, 10, 10, 10, 10},
    {10, 10, 10, 10, 10, 10, 10, 9, 9, 9},
};

namespace {

// Counts are bytes: a huge raid stays at 255 instead of wrapping to a few.
void add_to(u8& counter, int n) {
    const int v = counter + n;
    counter = static_cast<u8>(v > 255 ? 255 : v < 0 ? 0 : v);
}

int unit_nation(int type, int unit) {
    return type == SREP_SECTION ? get_sv_nation(unit) : warship[unit].nation;
}

void keep(int r, u8 kind, int state) {
    srep[r].kind = kind;
    set_srep_active(r, state);
}

void free_report(int r) {
    srep[r].flags = 0;
    srep[r].next = NONE;
}

// A flagship's heading overrides any other; without one, the first ship entered sets it and later
// ships leave it alone. With move_sector the report's sector follows the same ship, so an enemy
// report lands where the ships are and not where the observer is. Shore units change nothing.
void set_heading_from_ship(int r, int ship, int move_sector) {
    if (shore_unit(ship)) return;
    if (!a_flagship(ship) && srep[r].heading != NONE) return;
    srep[r].heading = warship[ship].heading;
    if (move_sector) {
        srep[r].sx = static_cast<u8>(get_sx(warship[ship].x));
        srep[r].sy = static_cast<u8>(get_sy(warship[ship].y));
    }
}

}  // namespace

int visible_units(int t1, int u1, int t2, int u2) {
    if (t1 == SREP_SHIP && t2 == SREP_SHIP) return visible(u1, u2);
    if (t1 == SREP_SHIP && t2 == SREP_SECTION) return section_visible_from_sea(u1, u2);
    if (t1 == SREP_SECTION && t2 == SREP_SECTION) return visible_air_to_air(u1, u2);
    if (t1 == SREP_SECTION && t2 == SREP_SHIP) return ship_visible_from_air(u2, u1);
    return 0;
}

int same_nation_units(int t1, int u1, int t2, int u2) {
    return unit_nation(t1, u1) == unit_nation(t2, u2);
}

int same_task_force(int t1, int u1, int ship) {
    return t1 == SREP_SECTION && u1 >= 0 && u1 < MAX_SECTIONS &&
           section[u1].task_force == warship[ship].task_force;
}

void report_nme_ship(int r, int ship, int from_type, int from) {
    int t = get_type(ship);
    if (t < 0 || t > 10) t = 0;
    if (from_type == SREP_SECTION) {
        // The die is always rolled, so the dice run the same whatever the
        // section has identified before.
        int k = die_roll(10) - 1;
        const AirSection& a = section[from];
        const int n = a.ships_seen < 4 ? a.ships_seen : 4;
        if (char_search(a.seen_ships, n, static_cast<u8>(ship)) != NONE) k = 0;
        t = ship_recognition[t][k];
    }
    SectorReport& s = srep[r];
    add_to(s.count, 1);
    add_to(s.seen[t], 1);
    if (ship_crippled(ship))
        inc_srep_list2(r, t);
    else if (ship_damaged(ship))
        inc_srep_list3(r, t);
    set_heading_from_ship(r, ship, 1);
}

// The count here numbers the ships listed by name in seen[], not all ships seen: it is both the
// next free place and the index into the state list. Ships able to handle aircraft, the reporting
// ship itself and shore units are named; the rest, and any of these after the eleventh, are only
// counted by group.
void report_own_ship(int r, int ship, int from_type) {
    SectorReport& s = srep[r];
    const int named_kind = aircraft_capability(warship[ship].ship_class) ||
                           (from_type == SREP_SHIP && s.from == ship) || shore_unit(ship);
    // Only eleven names fit; a twelfth would run into the state list.
    if (s.count < 11 && named_kind) {
        s.seen[s.count] = static_cast<u8>(ship);
        set_srep_list2(r, s.count, ship_crippled(ship) ? 1 : ship_damaged(ship) ? 2 : 0);
        ++s.count;
    } else {
        // Groups are 0 destroyers, 1 transports, 2 all others, with the damaged counted again
        // three places on: a crippled transport adds one to places 1 and 4.
        const int t = get_type(ship);
        const int group = t == Destroyer ? 0 : t == Transport ? 1 : 2;
        inc_srep_list3(r, group);
        if (ship_crippled(ship) || ship_damaged(ship)) inc_srep_list3(r, group + 3);
    }
    set_heading_from_ship(r, ship, 0);
}

void report_nme_aircraft(int r, int s, int from_type) {
    (void)from_type;
    // The number of enemy planes is an estimate, 0 to 2 too high: 9 planes are reported as 9, 10
    // or 11. A role outside 0 to 10 enters the total alone.
    const int n = section[s].planes + die_roll(3) - 1;
    const int role = get_section_role(s);
    add_to(srep[r].count, n);
    if (role >= 0 && role < 11) add_to(srep[r].seen[role], n);
    if (airgroup_leader(s) == s || srep[r].heading == NONE) srep[r].heading = section[s].heading;
}

void report_own_aircraft(int r, int s, int from_type) {
    (void)from_type;
    // Own planes are overstated by at most 1, and go into own_count and extra so that they stay
    // apart from enemy planes in the same slot.
    const int n = section[s].planes + die_roll(2) - 1;
    const int role = get_section_role(s);
    add_to(srep[r].own_count, n);
    if (role >= 0 && role < 11) add_to(srep[r].extra[role], n);
    if (srep[r].heading == NONE) srep[r].heading = section[s].heading;
}

// Enters every warship on the map that the observer sees, of its own side
// (own 1, not of an observing section's own force) or of the enemy's (own 0).
static int report_ships(int r, int from_type, int from, int own) {
    int any = 0;
    for (int ship = 0; ship < n_warships && ship < MAX_WARSHIPS; ++ship) {
        if (!warship_on_map(ship) || !visible_units(from_type, from, SREP_SHIP, ship)) continue;
        if (same_nation_units(from_type, from, SREP_SHIP, ship) != own) continue;
        if (own) {
            if (same_task_force(from_type, from, ship)) continue;
            report_own_ship(r, ship, from_type);
        } else {
            report_nme_ship(r, ship, from_type, from);
        }
        any = 1;
    }
    return any;
}

// Makes up to three reports in a fixed order: aircraft, own ships, enemy ships. The order matters
// because the last one looks at kept to decide whether the observer would otherwise report
// nothing. When no slot is to be had, just the report concerned is skipped.
void make_general_report(int from_type, int from, int sx, int sy, int to) {
    int kept = 0;

    int r = init_sector_report(from_type, from, sx, sy, SREP_SHIP, to);
    if (r != NONE) {
        int enemy = 0;
        for (int s = 0; s < n_sections && s < MAX_SECTIONS; ++s) {
            if (!section_operational(s) || !section_on_map(s) || !section_airborne(s)) continue;
            if (!visible_units(from_type, from, SREP_SECTION, s)) continue;
            if (same_nation_units(from_type, from, SREP_SECTION, s)) {
                report_own_aircraft(r, s, from_type);
            } else {
                report_nme_aircraft(r, s, from_type);
                enemy = 1;
            }
        }
        // Own aircraft by themselves do not make a report; the slot goes without keep() unless an
        // enemy section was seen.
        if (enemy) {
            keep(r, SREP_AIRCRAFT, SREP_TRANSMIT);
            kept = 1;
        }
    }

    r = init_sector_report(from_type, from, sx, sy, SREP_SHIP, to);
    if (r != NONE) {
        if (report_ships(r, from_type, from, 1)) {
            keep(r, SREP_OWN_SHIPS, SREP_TRANSMIT);
            kept = 1;
        }
    }

    r = init_sector_report(from_type, from, sx, sy, SREP_SHIP, to);
    if (r != NONE) {
        const int any = report_ships(r, from_type, from, 0);
        // An observer that saw nothing at all still reports an empty sector.
        if (any || !kept) keep(r, SREP_ENEMY_SHIPS, SREP_TRANSMIT);
    }
}

void make_source_report(int sx, int sy, int hour, int minute, int to) {
    const int r = init_sector_report(SREP_RADIO, 0, sx, sy, SREP_SHIP, to);
    if (r == NONE) return;
    srep[r].hour = static_cast<u8>(hour);
    srep[r].minute = static_cast<u8>(minute);
    keep(r, SREP_SOURCE, SREP_TRANSMIT);
}

void make_initial_reports() {
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        if (!active_tf(t) || !tf_on_map(t)) continue;
        const int nation = tf[t].nation & 1;
        if (human[nation] == NONE) continue;
        const int flagship = tf_flagship(t);
        if (flagship == NONE) continue;
        make_general_report(SREP_SHIP, flagship, get_sx(warship[flagship].x), get_sy(warship[flagship].y),
                            human[nation]);
    }
    transmit_sector_reports();
}

// Returns 0 only when not even the first slot was to be had. The reports are marked held and put
// on the boat's own list at once, so transmit_sector_reports passes over them.
int prepare_sub_report(int boat, int sx, int sy) {
    int r = init_sector_report(SREP_SHIP, boat, sx, sy, SREP_COMSUBPAC, 0);
    if (r == NONE) return 0;
    int any = 0;
    for (int ship = 0; ship < n_warships && ship < MAX_WARSHIPS; ++ship) {
        if (!warship_on_map(ship) || same_nation(boat, ship) || !visible(boat, ship)) continue;
        report_nme_ship(r, ship, SREP_SHIP, boat);
        any = 1;
    }
    if (any) {
        keep(r, SREP_ENEMY_SHIPS, SREP_HELD);
        add_report_to_sub(boat, r);
    }

    r = init_sector_report(SREP_SHIP, boat, sx, sy, SREP_COMSUBPAC, 0);
    if (r == NONE) return 1;
    for (int ship = 0; ship < n_warships && ship < MAX_WARSHIPS; ++ship) {
        if (ship != boat && (!warship_on_map(ship) || !same_nation(boat, ship) || !visible(boat, ship)))
            continue;
        report_own_ship(r, ship, SREP_SHIP);
    }
    keep(r, SREP_OWN_SHIPS, SREP_HELD);
    add_report_to_sub(boat, r);
    return 1;
}

void sector_report_note(int ship, int from, int is_ship) {
    if (!capable_of_reading(ship)) return;
    start_report(ship);
    up_in_text("A sector report has been received from");
    if (is_ship) {
        p_ship_name(static_cast<i16>(from));
    } else {
        char name[20];
        get_section_name(name, from);
        up_in_text(name);
    }
    end_sentence();
    show_overlay("Communications Officer, ");
}

void transmit_sector_reports() {
    for (int r = 0; r < MAX_SECTOR_REPORTS; ++r) {
        if (get_srep_active(r) != SREP_TRANSMIT) continue;
        const SectorReport& s = srep[r];
        if (get_srep_to_type(r) == SREP_COMSUBPAC) {
            const int from = s.from;
            if (from < MAX_WARSHIPS && submarine_class(warship[from].ship_class)) {
                comsubpac_receives_srep(r, from);
                set_srep_active(r, SREP_HELD);
            } else {
                // No list would ever hold it: free the slot rather than lose it.
                free_report(r);
            }
            continue;
        }
        const int to = s.to;
        if (to >= MAX_WARSHIPS || warship[to].task_force >= MAX_TASK_FORCES) {
            // Nobody can file it; keep it only until it times out.
        } else {
            int delivered = 0;
            switch (get_srep_from_type(r)) {
                case SREP_COMSUBPAC:
                case SREP_RADIO: delivered = capable_of_communication(to); break;
                case SREP_SECTION:
                    delivered = s.from < MAX_SECTIONS && ship_to_air_contact(to, s.from);
                    if (delivered) sector_report_note(to, s.from, 0);
                    break;
                case SREP_SHIP: delivered = s.from < MAX_WARSHIPS && in_any_contact(to, s.from); break;
                default: break;
            }
            if (delivered) {
                receive_srep(to, s.from, r);
                set_srep_active(r, SREP_HELD);
            }
        }
        // Tested after delivery, so a report that got through in this call is held by now and
        // cannot time out here.
        if (get_srep_active(r) == SREP_TRANSMIT && srep_time_out(r)) free_report(r);
    }
}

int just_received(int r) {
    // Age counts from the time stamped in the report, not from its arrival, so one long delayed on
    // the way is not passed on.
    return time_difference(clock_hours, clock_mins, srep[r].hour, srep[r].minute) <= 6;
}

// Two enemy ships are enough, or 11 aircraft. Only enemy planes count, since own ones are kept in
// own_count.
int critical_report(int r) {
    return (srep[r].kind == SREP_ENEMY_SHIPS && srep[r].count > 1) ||
           (srep[r].kind == SREP_AIRCRAFT && srep[r].count > 10);
}

int within_tf(int t, int ship) {
    const int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    return char_search(tf[t].ships, n, static_cast<u8>(ship)) != NONE;
}

// A copy relayed by another flagship is sent in that ship's name, and as that ship is not in force
// t, it fails here and is not relayed again.
int received_from_own_tf(int r, int t) {
    const int from_type = get_srep_from_type(r);
    return from_type == SREP_SECTION || (from_type == SREP_SHIP && within_tf(t, srep[r].from));
}

void pass_on_intelligence(int t, int flagship) {
    if (t < 0 || t >= MAX_TASK_FORCES || flagship < 0 || flagship >= MAX_WARSHIPS) return;
    int first = 1;
    for_each_report(t, [&](int r) {
        if (!just_received(r) || !critical_report(r) || !received_from_own_tf(r, t)) return;
        for (int other = 0; other < MAX_TASK_FORCES; ++other) {
            if (other == t || !active_tf(other) || !tf_on_map(other)) continue;
            if (tf[other].nation != warship[flagship].nation) continue;
            const int to = tf_flagship(other);
            if (to == NONE) continue;
            // Each flagship gets one announcing signal, with the first report passed on; later
            // reports are only duplicated. The variable first is cleared after the whole inner
            // loop, so that every force addressed gets the announcement and not just the first.
            if (first) send_a_report(flagship, to, REPORT_SECTOR);
            send_duplicate(r, SREP_SHIP, flagship, to);
        }
        first = 0;
    });
}

}  // namespace tarvik
