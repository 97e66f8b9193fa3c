/*
 * Turns a stored signal into panels of text for the player. display_report is the way in for a
 * signal: it announces one that came from somebody other than the reader, then picks the routine
 * that words the details by the report code. A panel is built in a fixed order: start_report opens
 * it with a name, the say helpers append words and numbers, and finish_report or show_overlay ends
 * it. Positions and sighting lists are worded from the warship and task force records as they
 * stand now, other reports from the signal's own fields, whose meaning changes with the report
 * code.
 */
#include "signals/show_reports.h"

#include "combat/air_sections.h"
#include "combat/damage_reports.h"
#include "combat/gunnery.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "interface/tactical_map.h"
#include "signals/reports.h"
#include "signals/signal_table.h"

namespace tarvik {

namespace {

const char* const communications_officer = "Communications Officer, ";

void say(const char* words) { up_in_text(words); }
void say_number(int n) { out_number(static_cast<i16>(n)); }

// A direction byte may be 255 (none): it then names nothing.
void say_direction(int d) {
    if (d >= 0 && d < 8) say(directions[d]);
}

void say_sector(int sx, int sy) {
    char text[32] = "";
    name_sector(sx, sy, text);
    say(text);
}

// The phrase is the start of a sentence that announce completes: REPORT_SUB_SUNK gives "A battle"
// and then "report has been received from". A code without a phrase returns null, and announce
// then starts at "report".
const char* announcement(int kind) {
    switch (kind) {
    case REPORT_POSITION: return "A position";
    case REPORT_SIGHTINGS:
    case REPORT_ONE_SIGHTING: return "A target bearing";
    case REPORT_DAMAGE: return "A damage";
    case REPORT_SECTOR: return "A sector";
    case REPORT_TORPEDO_HIT:
    case REPORT_TORPEDO_EVADED:
    case REPORT_HITS_RECEIVED: return "An emergency";
    case REPORT_SHIP_SUNK:
    case REPORT_NO_CHARGES:
    case REPORT_SUB_SUNK: return "A battle";
    case REPORT_STRATEGIC: return "A strategic";
    case REPORT_RADIO_SOURCES: return "An intelligence";
    case REPORT_AIR_ACTION: return "An air action";
    default: return nullptr;
    }
}

// Only a count of exactly 1 takes the singular, so 0 reads as a plural. The kind must equal one of
// the three constants to get a noun.
void say_hit_kind(int kinds, int n) {
    const int one = n == 1;
    switch (kinds) {
    case HIT_KIND_BOMB: say(one ? "bomb" : "bombs"); break;
    case HIT_KIND_SHELL: say(one ? "shell" : "shells"); break;
    case HIT_KIND_TORPEDO: say(one ? "torpedo" : "torpedoes"); break;
    default: break;  // mixed kinds: the number alone
    }
}

// The panel opens with the reader's name because the officer is addressing that ship; the sender
// is named inside the sentence. Evaded torpedoes, hits received and radio sources are told in full
// here, since display_report has no further panel for them.
void announce(int reader, int sender, const Signal& g) {
    start_report(reader);
    if (const char* phrase = announcement(g.report)) say(phrase);
    say("report has been received from");
    p_name(static_cast<i16>(sender));
    end_sentence();
    switch (g.report) {
    case REPORT_TORPEDO_HIT:
        say("It has been hit by a torpedo from the");
        say_direction(g.direction);
        end_sentence();
        // A value of 0 marks a torpedo that did not explode. display_report tests the same field
        // and then leaves out the ship status panel.
        if (g.value == 0) say("Fortunately it was a dud.");
        break;
    case REPORT_TORPEDO_EVADED:
        say("It has evaded a torpedo spotted");
        p_yards(g.distance);
        say_direction(g.direction);
        end_sentence();
        break;
    case REPORT_RADIO_SOURCES: say("Enemy radio sources have been located."); break;
    case REPORT_HITS_RECEIVED:
        say("We have been hit by");
        say_number(g.value);
        // For this report the knots field holds the kind of hit, not a speed, and value holds the
        // number of hits.
        say_hit_kind(g.knots, g.value);
        end_sentence();
        break;
    default: break;
    }
    show_overlay(communications_officer);
}

// Unit numbers come from signal bytes and can be NONE or a headquarters, so they must pass this
// test before they index warship.
int valid_warship(int n) { return n >= 0 && n < n_warships; }

// A panel of two fixed lines from the sender, under no title.
void untitled_panel(int reader, int sender, const char* first, const char* second) {
    if (!capable_of_reading(reader)) return;
    start_report(sender);
    say(first);
    say(second);
    finish_report(sender, reader, "");
}

}  // namespace

// start_overlay has to come first so that the name lands in the new panel. The name is closed as a
// sentence of its own, which lets the caller begin a fresh one.
void start_report(int ship) {
    start_overlay();
    p_name(static_cast<i16>(ship));
    end_sentence();
}

void display_report(int reader, int sender, int s) {
    if (!capable_of_reading(reader)) return;
    // s indexes the table unchecked, so a caller must not pass on the NONE that new_signal returns
    // when the table is full.
    const Signal& g = cs[s];
    // Any sender but the reader itself is announced, COMSUBPAC's too.
    if (sender != reader) announce(reader, sender, g);
    switch (g.report) {
    case REPORT_POSITION: report_position(reader, sender); break;
    case REPORT_SIGHTINGS: report_all_sightings(reader, sender); break;
    case REPORT_DAMAGE: ship_status_report(reader, sender); break;
    case REPORT_TORPEDO_HIT:
        if (g.value != 0) ship_status_report(reader, sender);
        break;
    // The position comes first because the sighting that follows is given as a distance and
    // direction "of us", which the reader can place only by knowing where the sender is.
    case REPORT_ONE_SIGHTING:
        report_position(reader, sender);
        report_a_sighting(reader, sender, s);
        break;
    case REPORT_SHIP_SUNK: report_one_sunk(reader, sender, s); break;
    case REPORT_NO_CHARGES: report_no_charges(reader, sender); break;
    case REPORT_SUB_SUNK: report_sub_sunk(reader, sender, s); break;
    case REPORT_STRATEGIC: receive_Cincpac_message(reader, s); break;
    case REPORT_AIR_ACTION: receive_air_action(reader, sender, s); break;
    // Codes without a case, such as REPORT_HITS_RECEIVED, get no panel beyond the announcement.
    default: break;
    }
}

void p_position(int a, int b) {
    p_dist_dir(static_cast<i16>(get_range(a, b)), static_cast<i16>(get_ship_facing(a, b)));
    say("of");
    p_name(static_cast<i16>(a));
}

void report_position(int reader, int sender) {
    if (!capable_of_reading(reader) || !valid_warship(sender)) return;
    start_report(sender);
    if (reader != sender) {
        say("our position is");
        // The reader is the point of reference, so the sender is placed relative to the ship the
        // player already knows.
        p_position(reader, sender);
    } else {
        say("we are in sector");
        // Reader and sender are the same ship here, so a range between them would say nothing; the
        // sector is worked out from its own coordinates instead.
        say_sector(get_sx(warship[reader].x), get_sy(warship[reader].y));
    }
    end_sentence();
    const Warship& w = warship[sender];
    // last_points serves as the speed in knots. At 0 the heading is left out along with the speed.
    if (w.last_points > 0) {
        say("We are heading");
        say_direction(w.heading);
        say("at");
        say_number(w.last_points);
        say("knots.");
    } else {
        say("We are not moving.");
    }
    finish_report(sender, reader, "Navigator ");
}

// Callers must measure range and bearing from the ship whose name opened the panel, since the text
// says "of us". A heading of NONE is passed over by say_direction.
void report_ship_bearing(int ship, int range, int bearing, int heading, int knots) {
    say("Enemy");
    p_ship_type(static_cast<i16>(ship));
    p_name(static_cast<i16>(ship));
    p_dist_dir(static_cast<i16>(range), static_cast<i16>(bearing));
    say("of us, heading");
    say_direction(heading);
    say("at");
    say_number(knots);
    say("knots.");
}

void report_a_sighting(int reader, int sender, int s) {
    const Signal& g = cs[s];
    if (!capable_of_reading(reader) || !valid_warship(g.unit[0])) return;
    start_report(sender);
    p_time(g.hour, g.minute);
    // In a one-sighting signal unit[0] is the ship seen, while unit[6] and unit[7] hold its
    // heading and knots rather than units. Listing a seventh unit in such a signal would overwrite
    // the heading.
    report_ship_bearing(g.unit[0], g.distance, g.direction, g.unit[6], g.unit[7]);
    finish_report(sender, reader, "");
}

// There are two sources. A reader asking its own ship gets the sightings collected by its task
// force; a report from another ship lists what that sender has in sight itself.
void report_all_sightings(int reader, int sender) {
    if (!capable_of_reading(reader) || !valid_warship(sender)) return;
    if (reader == sender) {
        const int t = warship[reader].task_force;
        // A task force number outside the table counts as no sightings, so tf is not indexed with
        // it. The count is capped at 12: a stored 15 shows 12 entries.
        const int n = t < MAX_TASK_FORCES ? (tf[t].n_sightings < 12 ? tf[t].n_sightings : 12) : 0;
        if (n == 0) {
            start_report(sender);
            say("We have no confirmed reports of enemy ships, sir.");
            finish_report(sender, reader, "Watch Officer ");
            return;
        }
        int x, y, heading;
        get_basics(reader, x, y, heading);
        for (int i = 0; i < n; ++i) {
            const Sighting& k = tf[t].sightings[i];
            if (!valid_warship(k.ship)) continue;
            start_report(sender);
            p_time(k.hour, k.minute);
            // Range and direction run from the reader's present position to the place where the
            // enemy was recorded, with the heading and speed of that moment. The time printed
            // before them tells the player how old they are.
            report_ship_bearing(k.ship, diagonal_distance(x, y, k.x, k.y), get_facing(x, y, k.x, k.y),
                                k.heading, k.knots);
            finish_report(sender, reader, "Watch Officer ");
        }
        return;
    }
    const Warship& w = warship[sender];
    const int n = w.n_sighted < 12 ? w.n_sighted : 12;
    if (n == 0) {
        start_report(sender);
        say("There are no enemy ships in sight, sir.");
        finish_report(sender, reader, "");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int seen = w.sighted[i];
        if (!valid_warship(seen)) continue;
        int x, y, heading;
        get_basics(seen, x, y, heading);
        start_report(sender);
        // These figures are taken from both ships as they are now, so no time is printed.
        // get_basics is called for the heading alone.
        report_ship_bearing(seen, get_range(sender, seen), get_ship_facing(sender, seen), heading,
                            warship[seen].last_points);
        finish_report(sender, reader, "");
    }
}

void report_one_sunk(int reader, int sender, int s) {
    if (!capable_of_reading(reader)) return;
    start_report(sender);
    p_name(cs[s].unit[0]);
    say("has sunk.");
    finish_report(sender, reader, "Watch Officer ");
}

void report_no_charges(int reader, int sender) {
    untitled_panel(reader, sender, "I am abandoning the hunt for the submarine",
                   "as I have no depth charges left.");
}

void report_sub_sunk(int reader, int sender, int s) {
    (void)s;
    untitled_panel(reader, sender, "Pleased to inform you sir that the", "submarine has been sunk.");
}

// The signal's fields have special meanings here: unit[0] is the section, unit[1] the class shot
// down or NONE for the section's own losses, value the number of aircraft, and knots the cause,
// with 1 for a dogfight. With NONE, 2 and 1 the text reads "has lost 2 aircraft in a dogfight".
void receive_air_action(int reader, int sender, int s) {
    if (!capable_of_reading(reader)) return;
    const Signal& g = cs[s];
    start_report(sender);
    say("Section");
    char call_sign[32] = "";
    get_section_name(call_sign, g.unit[0]);
    say(call_sign);
    if (g.unit[1] == NONE) {
        say("has lost");
        say_number(g.value);
        say("aircraft");
    } else {
        say("has shot down");
        say_number(g.value);
        if (g.unit[1] < MAX_AIR_CLASSES) say(air_class[g.unit[1]].name);
        // p_s makes the class name just written plural, so it must follow it directly.
        if (g.value > 1) p_s();
    }
    say(g.knots == 1 ? "in a dogfight" : "to anti-aircraft fire");
    say("at sector");
    say_sector(g.sx[0], g.sy[0]);
    end_sentence();
    finish_report(sender, reader, "Flight Officer ");
}

void receive_Cincpac_message(int reader, int s) {
    if (!capable_of_reading(reader)) return;
    const Signal& g = cs[s];
    start_report(CINCPAC);
    p_time(g.hour, g.minute);
    p_name(g.unit[0]);
    say("task force");
    // A nonzero value means the task force has arrived, and only then are sx[0] and sy[0] read.
    // The panel is always signed by CINCPAC, whatever the signal's from field holds.
    if (g.value != 0) {
        say("has entered the Tarvik area at sector");
        say_sector(g.sx[0], g.sy[0]);
        end_sentence();
    } else {
        say("will not arrive in the Tarvik area in time");
        say("to give you any assistance.");
    }
    finish_report(CINCPAC, reader, "");
}

}  // namespace tarvik
