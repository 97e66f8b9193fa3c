/*
 * Turns a ship's damage into short spoken panels for the player. report_the_damage checks that the
 * reader may see reports and picks one panel; ship_status_report runs it over the whole of
 * status_report. A panel opens with start_report, gathers its words piece by piece through say and
 * is shown by finish_report, so a panel with nothing to tell must return before it opens. The p_
 * panels do not check reader or index themselves, so a direct caller has to. The code reads the
 * ship, armament and class records and writes to none of them.
 */
#include "combat/damage_reports.h"

#include "combat/damage.h"
#include "combat/deck_ops.h"
#include "combat/torpedoes.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "interface/player_turn.h"
#include "signals/show_reports.h"

namespace tarvik {

// Damage control comes first, then fire and flooding. Type 5 is absent because 10 shows the same
// helm panel; 16 and 18 fall through to the default case.
const u8 status_report[12] = {13, 1, 2, 10, 6, 12, 7, 9, 11, 16, 17, 18};
const char* const turret_name[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

namespace {

const char* const executive = "Executive Officer ";
const char* const gunnery_officer = "Gunnery Control Officer ";

void say(const char* words) { up_in_text(words); }

// The cast limits this to values that fit 16 bits. Tonnages can be larger and go through
// out_long_number.
void say_number(int n) { out_number(static_cast<i16>(n)); }

// A share under control, rounded down to ten percent as the officers give it.
void say_under_control(i32 controlled, i32 total, const char* what) {
    // Adding 5 before cutting to tens gives the nearest ten: 2 of 3 points is 66, then 71, spoken
    // as 70, while 44 becomes 49 and is spoken as 40. The total must not be 0; both callers return
    // early in that case.
    const i32 q = controlled * 100 / total + 5;
    out_long_number(q / 10 * 10);
    say("percent of the");
    say(what);
    say("is under control.");
}

// The cap of 10 matches the mount arrays in gun_class_panel and the letters in turret_name.
// Raising it means enlarging all of them.
int mounts_of(int ship, int gun_class) {
    const int n = armament[ship].n_turrets[gun_class];
    return n < 10 ? n : 10;
}

// "elevator is", "catapults are" and so on.
void say_lifts(int ship, int n) {
    // Zero takes the plural, as in "0 elevators are".
    const bool deck = decked_carrier(ship);
    if (n == 1) say(deck ? "elevator is" : "catapult is");
    else say(deck ? "elevators are" : "catapults are");
}

// Sorts the mounts of one class into damaged, destroyed and working, then names them by letter.
// Empty and loaded mounts both count as working.
void gun_class_panel(int s, int r, int gun_class) {
    const int n = mounts_of(s, gun_class);
    u8 damaged[10], destroyed[10], working[10];
    int nd = 0, nx = 0, no = 0;
    for (int t = 0; t < n; ++t) {
        const int state = get_turret_state(s, gun_class, t);
        if (state == MOUNT_DAMAGED) damaged[nd++] = static_cast<u8>(t);
        else if (state == MOUNT_DESTROYED) destroyed[nx++] = static_cast<u8>(t);
        else working[no++] = static_cast<u8>(t);
    }
    start_report(s);
    const auto list = [&](int count, const u8* mounts, const char* how) {
        p_turret_list(gun_class, NONE, count, mounts);
        say(count == 1 ? "is" : "are");
        say(how);
        end_sentence();
    };
    if (nd > 0) list(nd, damaged, "damaged but repairable");
    if (nx > 0) list(nx, destroyed, "damaged beyond repair");
    // Working mounts are named when some are out of action and just one or two are left. With four
    // turrets and two out, the remaining two are listed; with one out, three remain and the text
    // says "The other".
    if (nd + nx > 0 && (no == 1 || no == 2)) {
        list(no, working, "operational");
    } else {
        say(nd + nx == 0 ? "All" : no == 0 ? "No" : "The other");
        static const char* const kind[3] = {"Main", "Secondary", "AA"};
        say(kind[gun_class]);
        say("armaments are operational.");
    }
    finish_report(s, r, gunnery_officer);
}

}  // namespace

// The range test comes first because the index is used right after it. The ship must be afloat,
// have men in crew[0], and be either a human player's flagship or the flagship being viewed.
int capable_of_reading(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    return still_afloat(ship) && warship[ship].crew[0] != 0 &&
           (human_flagship(ship) || view_flagship(static_cast<i16>(ship)));
}

void finish_report(int subject, int reader, const char* title) {
    show_overlay(subject == reader ? title : "");
}

void p_commander(int ship) { say(a_flagship(ship) ? "Admiral," : "Captain,"); }

// A side outside 0 to 3 adds no word.
void p_port_starboard(int side) {
    static const char* const words[4] = {"port", "starboard", "for'ard", "aft"};
    if (side >= 0 && side < 4) say(words[side]);
}

// The side is spoken for secondary guns only. Three mounts read "A, B and C" and two read "A and
// B": the comma is left out before the last pair, where "and" takes its place.
void p_turret_list(int gun_class, int side, int n, const u8* mounts) {
    if (gun_class == 0) {
        say("main turret");
    } else if (gun_class == 1) {
        p_port_starboard(side);
        say("secondary gun");
    } else {
        say("AA gun");
    }
    if (n > 1) p_s();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i == n - 1) say("and");
        say(turret_name[mounts[i] % 10]);
        if (i < n - 2) comma();
    }
}

void p_gun_type(int gun_class, int mount) {
    say(gun_class == 0 ? "main turret" : gun_class == 1 ? "secondary gun" : "AA");
    say(turret_name[mount % 10]);
}

// Any kind other than HIT_REPORT_COLLISION is told as a torpedo hit, and other is read for
// collisions alone.
void hit_report(int ship, int kind, int other, int, int) {
    if (!capable_of_reading(ship)) return;
    start_report(ship);
    say("we have");
    if (kind == HIT_REPORT_COLLISION) {
        say("collided with");
        p_ship_name(static_cast<i16>(other));
        end_sentence();
    } else {
        say("been hit by a torpedo.");
    }
    say("I have sent for damage reports.");
    finish_report(ship, ship, "First Officer ");
}

void thud_report(int ship, int kind) {
    if (!capable_of_reading(ship)) return;
    start_report(ship);
    say(kind == 0 ? "It appears no serious damage was done."
                  : "Our luck is in, the torpedo was a dud.");
    finish_report(ship, ship, "First Officer ");
}

// The right to read is tested on the reader, not on the subject, so a flagship can hear about
// another ship. Fire, flooding, helm, engines and tubes are left out for shore units; the
// remaining panels are open to them.
void report_the_damage(int reader, int subject, int type) {
    if (!capable_of_reading(reader) || subject < 0 || subject >= MAX_WARSHIPS) return;
    const bool ship = !shore_unit(subject);
    switch (type) {
    case REPORT_FIRE: if (ship) p_fire_state(subject, reader); break;
    case REPORT_FLOOD: if (ship) p_flood_state(subject, reader); break;
    case REPORT_HELM:
    case REPORT_BRIDGE: if (ship) p_helm_state(subject, reader); break;
    case REPORT_ENGINES: if (ship) p_engine_state(subject, reader); break;
    case REPORT_TUBES: if (ship) p_torpedo_state(subject, reader); break;
    case REPORT_GUNS: p_gun_state(subject, reader); break;
    case REPORT_COMMS: p_comms_state(subject, reader); break;
    case REPORT_DIRECTOR: p_direct_state(subject, reader); break;
    case REPORT_DAMAGE_CONTROL: p_dam_control(subject, reader); break;
    case REPORT_FLIGHT_DECK: p_fdeck_state(subject, reader); break;
    default: break;
    }
}

// For another ship its position comes first, so the player knows where the damaged ship is. It is
// left out for the reader's own ship and for shore units.
void ship_status_report(int reader, int subject) {
    if (!capable_of_reading(reader) || subject < 0 || subject >= MAX_WARSHIPS) return;
    if (reader != subject && !shore_unit(subject)) report_position(reader, subject);
    for (const u8 type : status_report) report_the_damage(reader, subject, type);
}

// A report on one system of the ship: two lines while it is damaged, one while it works.
static void system_report(int s, int r, u8 damaged_bit, const char* damaged, const char* damaged_more,
                          const char* working, const char* title) {
    start_report(s);
    if (t_flag(warship[s].system_damage, damaged_bit)) {
        say(damaged);
        say(damaged_more);
    } else {
        say(working);
    }
    finish_report(s, r, title);
}

void p_dam_control(int s, int r) {
    system_report(s, r, DC_OFFICERS_INJURED, "The damage control officers have been injured.",
                  "I am currently seeking replacements.", "Damage control parties are organised and ready.",
                  executive);
}

void p_fire_state(int s, int r) {
    const int total = total_fire(s);
    // Returning here avoids an empty panel and also keeps the total above 0 for the division in
    // say_under_control.
    if (total <= 0) return;
    start_report(s);
    say("There is");
    say(total <= 2    ? "a small fire"
        : total <= 4  ? "an awkward fire"
        : total <= 7  ? "a sizable fire"
        : total <= 11 ? "a serious blaze"
        : total <= 15 ? "a dangerous blaze"
        : total <= 19 ? "an inferno"
                      : "an overpowering inferno");
    say("burning within the ship.");
    // From 24 points, one short of FIRE_NOT_OPERATIONAL, the advice to abandon ship replaces the
    // share under control. The reader's own officer suggests it; another ship announces it. Below
    // that, 12 points with 5 controlled is "a dangerous blaze" with 40 percent under control.
    if (total >= 24) {
        say("This will engulf us in minutes.");
        p_commander(r);
        say(s == r ? "I suggest you abandon ship sir." : "I will have to abandon ship sir.");
    } else {
        say_under_control(warship[s].controlled_fire, total, "fire");
    }
    finish_report(s, r, executive);
}

void p_flood_state(int s, int r) {
    const i32 total = total_flood(s);
    if (total <= 0) return;
    start_report(s);
    say("Around");
    // Tons are given to the nearest hundred: 149 reads 100 and 150 reads 200. Anything under 50
    // would round to 0, so 100 is spoken instead.
    i32 tons = (total + 50) / 100 * 100;
    out_long_number(tons != 0 ? tons : 100);
    say("tons of water is flooding the ship.");
    say("This is a");
    // The wording follows the percentage of displacement, not the tons, so the same water sounds
    // worse on a small ship. "Sinking fast" starts at 100 percent, while damage_control sinks the
    // ship at 125.
    const int p = get_pflood(s);
    if (p >= FLOOD_SINKING) {
        say("fatal condition.");
        p_commander(r);
        say("we are sinking fast.");
    } else {
        say(p < 10   ? "small amount."
            : p < 25 ? "containable amount."
            : p < 50 ? "serious problem."
            : p < 75 ? "threat to the ship."
                     : "disasterous amount.");
        say_under_control(warship[s].controlled_flood, total, "flooding");
    }
    finish_report(s, r, executive);
}

// Rudder state 1 is the one damage control can repair; any higher value is told as destroyed. The
// bridge sentence is added whatever the rudder state, which is why REPORT_BRIDGE leads here too.
void p_helm_state(int s, int r) {
    const Warship& w = warship[s];
    start_report(s);
    if (w.rudder_state == 0) {
        say("The steering gear is working fine.");
    } else if (w.rudder_state == 1) {
        say("The rudders are damaged and are not working,");
        say("but I'm told might be repairable.");
    } else {
        say("The rudders have been destroyed.");
        // Steering by engines is offered up to engine level 2; beyond that the ship has neither
        // rudder nor enough power.
        say(w.engine_level > 2 ? "I have no means of steering the ship."
                               : "We can now only steer with the engines.");
    }
    if (t_flag(w.system_damage, BRIDGE_DAMAGED)) {
        say("The Conning Tower has been badly damaged and");
        say("I am working from the Emergency Conning Position.");
    }
    finish_report(s, r, "Quartermaster ");
}

void p_engine_state(int s, int r) {
    const Warship& w = warship[s];
    const int level = w.engine_level;
    start_report(s);
    switch (level) {
    case 0: say("The engines are working fine."); break;
    case 1: say("The boilers are losing some pressure."); break;
    case 2: say("The boilers are losing considerable pressure."); break;
    case 3:
        say("Most boilers and turbines are badly damaged,");
        say("but some are still working slowly.");
        break;
    default:
        say("The machinery is severly mangled.");
        say("All boiler pressure has been lost.");
        break;
    }
    if (level > 0) {
        // The same limit as in repairs_needed: levels above engine_lost can be mended. Level 3
        // with 1 lost leaves 2, so "Some"; with 0 lost it is "All".
        const int repairable = level - w.engine_lost;
        say(repairable == level ? "All" : repairable <= 0 ? "None" : "Some");
        say("of the damage should be repairable.");
        // Both conditions are needed: at level 4 with something still repairable, the speed is
        // given instead.
        if (level >= 4 && repairable <= 0) {
            say("We are dead in the water.");
        } else {
            say("Our maximum speed is now");
            say_number(get_max_knots(s));
            say("knots.");
        }
    }
    finish_report(s, r, "Chief Engineer ");
}

// One panel for each gun class that has mounts, so a unit with no guns shows nothing.
void p_gun_state(int s, int r) {
    for (int c = 0; c < 3; ++c)
        if (mounts_of(s, c) > 0) gun_class_panel(s, r, c);
}

void p_torpedo_state(int s, int r) {
    const Warship& w = warship[s];
    const int fitted = class_[w.ship_class].tubes;
    if (fitted == 0) return;
    start_report(s);
    // w.tubes counts the tubes still working, so the loss is the difference from the number the
    // class was built with. A class without tubes has already returned.
    const int lost = fitted - w.tubes;
    if (lost <= 0) say("No");
    else say_number(lost);
    say("torpedo tubes have been damaged.");
    if (lost > 0) {
        say_number(w.tubes);
        say("remain operational.");
    }
    // With no working tube left, the torpedo supply no longer matters and is not mentioned.
    if (w.tubes != 0) {
        const int attacks = get_tt_attacks(s);
        if (attacks == 0) {
            say("However, we do not have any torpedoes left.");
        } else {
            say("We have enough torpedoes for");
            say_number(attacks);
            say("more attacks.");
        }
    }
    finish_report(s, r, "Torpedo Officer ");
}

void p_comms_state(int s, int r) {
    const u8 flags = warship[s].system_damage;
    start_report(s);
    if (t_flag(flags, WIRELESS_DAMAGED)) {
        say("The wireless mast is disabled,");
        say("I can only signal with lamps or flags.");
    } else {
        say("The wireless is working as well as it ever does.");
    }
    // Ships without radar hear nothing of it. Damaged radar is told as destroyed because damage
    // control has no repair type for it, while the wireless mast can be repaired.
    if (get_radar_type(s) != 0)
        say(t_flag(flags, RADAR_DAMAGED) ? "The radar has been destroyed."
                                         : "The radar is operational.");
    finish_report(s, r, "Communications Officer ");
}

void p_direct_state(int s, int r) {
    // Relies on the order of the ship types: every type numbered above Destroyer is skipped.
    if (get_type(s) > Destroyer) return;  // no director fitted
    system_report(s, r, DIRECTOR_DAMAGED, "The main director is damaged,",
                  "gunnery officers are using local range finders.",
                  "The main director is fully operational.", gunnery_officer);
}

// Shown for any class that carries aircraft. The lifts are called elevators or catapults by kind
// of ship, and the flight deck part is for decked carriers alone.
void p_fdeck_state(int s, int r) {
    const Warship& w = warship[s];
    if (class_[w.ship_class].aircraft == 0) return;
    int count[3] = {0, 0, 0};  // working, damaged, destroyed
    const int n = get_n_elevators(s);
    // Any state above 1 is counted as destroyed, which also keeps the index inside count.
    for (int i = 0; i < n; ++i) ++count[w.lift_damage[i] < 3 ? w.lift_damage[i] : 2];
    start_report(s);
    if (count[2] > 0) {
        say_number(count[2]);
        say_lifts(s, count[2]);
        say("damaged beyond repair.");
    }
    if (count[1] > 0) {
        say_number(count[1]);
        say_lifts(s, count[1]);
        say("damaged but repairable.");
    }
    say_number(count[0]);
    say_lifts(s, count[0]);
    say("operational.");
    if (decked_carrier(s)) {
        say("The flight deck is");
        // flight_deck_operational decides whether the deck can be used; deck_damage merely grades
        // the wording. On a deck out of use, 9 points read "damaged" and 10 read "seriously
        // damaged".
        if (flight_deck_operational(s))
            say(w.deck_damage == 0 ? "fully operational." : "slightly damaged but operational.");
        else
            say(w.deck_damage < 10 ? "damaged and not operational."
                                   : "seriously damaged and not operational.");
    }
    const int planes = n_planes_on_deck(s);
    say_number(planes);
    say(planes == 1 ? "plane is" : "planes are");
    say("available.");
    finish_report(s, r, executive);
}

}  // namespace tarvik
