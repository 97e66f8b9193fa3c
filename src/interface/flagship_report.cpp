/*
 * Builds one message about the flagship and its task force, then shows it. The text is gathered
 * piece by piece between start_overlay and show_message, so the order of the calls is the order of
 * the words. One warning at most is given.
 */
#include "interface/flagship_report.h"

#include "command/air_plans.h"
#include "command/captain.h"
#include "core/game_clock.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/text/message.h"
#include "interface/plots.h"
#include "interface/sound.h"

namespace tarvik {

namespace {

constexpr int RAID = 4;  // more enemy planes than this are a raid

void alarm_sound(int effect) { play_sound(effect, 320, 0, 1, 0, 0); }

void waiting(int n, const char* what) {
    // Nothing is added for zero, so callers need not test their counts; 1 gives "1 section is", 3
    // gives "3 sections are".
    if (n == 0) return;
    out_number(static_cast<i16>(n));
    up_in_text(n == 1 ? "section is" : "sections are");
    up_in_text(what);
}

}  // namespace

void report_flagship_details(int ship, int alarm) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    const Warship& w = warship[ship];
    // A ship outside any valid task force gets NONE, which must be tested before tf is indexed;
    // its fleet speed is then reported as 0.
    const int t = w.task_force < MAX_TASK_FORCES ? w.task_force : NONE;
    start_overlay();
    p_time(clock_hours, clock_mins);
    end_sentence();
    up_in_text("Flagship");
    up_in_text(w.name);
    up_in_text("heading");
    up_in_text(directions[w.heading & 7]);
    if (w.last_points != 0) {
        up_in_text("at");
        out_number(w.last_points);
        up_in_text("knots.");
    } else {
        up_in_text("but not moving.");
    }
    up_in_text("Fleet speed is");
    out_number(t != NONE ? tf[t].knots : 0);
    up_in_text("knots.");
    up_in_text("Air operations");
    up_in_text(t != NONE && test_carrier_turns(t) && flying_time() ? "allowed." : "prohibited.");
    // The chain runs from most to least pressing: a crippled flagship goes unmentioned while enemy
    // planes are about, and waiting sections appear only when there is no warning.
    if (n_nme_air > RAID) {
        up_in_text("AIR RAID WARNING.");
        if (alarm) {
            alarm_sound(KLAXON2);
            time_delay(2);
            alarm_sound(KLAXON2);
        }
    } else if (n_nme_air > 0) {
        up_in_text("Enemy aircraft detected.");
        if (alarm) alarm_sound(KLAXON1);
    } else if (ship_crippled(ship)) {
        up_in_text(w.name);
        up_in_text("is crippled, advise ABANDONING SHIP.");
        if (alarm) alarm_sound(KLAXON1);
    } else {
        waiting(w.take_off_count, "waiting to take off.");
        waiting(w.landing_count, "waiting to land.");
    }
    show_message();
}

}  // namespace tarvik
