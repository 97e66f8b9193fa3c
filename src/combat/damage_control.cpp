/*
 * Plays one round of damage control for each unit on the map, then lets whatever was neglected get
 * worse. damage_control walks damage_priority, asks repairs_needed about each entry and spends
 * parties through carry_out_repair until none are left. After that it releases unattended fire and
 * flooding, grows them, and sinks ships past the limits. Fire and flooding are each held in two
 * parts: repairs move an amount to the controlled part and shrink it there, neglect moves it back,
 * and growth works on the uncontrolled part. All this state sits in the shared warship records, so
 * each step sees what the one before it changed.
 */
#include "combat/damage_control.h"

#include <algorithm>

#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "combat/rescue.h"
#include "command/membership.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "signals/reports.h"
#include "signals/show_reports.h"

namespace tarvik {

// The order decides what goes without. Held fire and held flooding get one party each first,
// enough to stop them breaking loose. An ALL_PARTIES entry that applies ends the ship's repairs
// for the round, so an uncontrolled flood starves everything below it. The last two entries give
// leftover parties to the fire, or to the pumps if no controlled fire remains.
const DamagePriority damage_priority[13] = {
    {REPAIR_PUT_OUT_FIRE, 1},      {REPAIR_PUMP_OUT, 1},           {REPAIR_CONTROL_FIRE, HALF_PARTIES},
    {REPAIR_CONTROL_FLOOD, ALL_PARTIES}, {REPAIR_RUDDER, 1},       {REPAIR_REFLOAT, ALL_PARTIES},
    {REPAIR_ENGINES, 1},           {REPAIR_FLIGHT_DECK, HALF_PARTIES}, {REPAIR_LIFT, HALF_PARTIES},
    {REPAIR_GUNS, 1},              {REPAIR_WIRELESS, 1},           {REPAIR_PUT_OUT_FIRE, ALL_PARTIES},
    {REPAIR_PUMP_OUT, ALL_PARTIES},
};

const u8 damage_parties[11] = {5, 3, 2, 5, 4, 3, 2, 1, 1, 5, 2};

namespace {

int d10() { return die_roll(10); }

// Stops at 255 instead of wrapping: 250 + 10 gives 255, where a plain byte would hold 4 and the
// fire would seem to be nearly out.
u8 byte_sum(int a, int b) {
    const int s = a + b;
    return static_cast<u8>(s < 255 ? s : 255);
}

// The roll of the first step that the amount is within; 0 beyond the last.
struct RollStep {
    int up_to;
    int roll;
};

// The first match wins, so the steps must be in ascending order of up_to.
int roll_by_steps(int amount, const RollStep (&steps)[4]) {
    for (const RollStep& k : steps)
        if (amount <= k.up_to) return k.roll;
    return 0;
}

// What a party needs on P + d10 to bring fire under control, by how much is
// burning out of control; 0 when it is past saving.
int control_fire_roll(int uncontrolled) {
    // Limits are inclusive: 16 points need a 6, 17 need a 7, and 33 or more give 0.
    static constexpr RollStep steps[4] = {{8, 5}, {16, 6}, {24, 7}, {32, 8}};
    return roll_by_steps(uncontrolled, steps);
}

// Same scheme for flooding, but by percentage of displacement: 50 needs 9, 51 needs 10, and above
// 100 the result is 0, meaning no roll can help.
int control_flood_roll(int percent) {
    static constexpr RollStep steps[4] = {{25, 7}, {50, 9}, {75, 10}, {100, 11}};
    return roll_by_steps(percent, steps);
}

// Sightings go out before the status becomes SUNK. The 1, 1 passed to kill_crew is the whole crew.
void sink_ship(int ship) {
    send_sunk_sightings(ship);
    warship[ship].status = SUNK;
    kill_crew(ship, 1, 1);
    destroy_carrier_planes(ship, 50, 0);
    take_ship_from_tf(warship[ship].task_force, ship, 0);
    remove_ship(ship);
    distant_warship(ship);
}

}  // namespace

void damage_control() {
    for (int i = 0; i < n_warships && i < MAX_WARSHIPS; ++i) {
        if (!warship_on_map(i)) continue;
        Warship& w = warship[i];
        // repairs_needed fills a and b for guns and lifts alone. For other types they may still
        // hold an earlier entry's values, which those repairs do not use.
        int a = 0, b = 0;
        // Just the controlled part can break loose, so these start true where there is some. An
        // uncontrolled fire or flood needs no flag, as it grows below in any case.
        bool fire_unattended = repairs_needed(i, REPAIR_PUT_OUT_FIRE, a, b);
        bool flood_unattended = repairs_needed(i, REPAIR_PUMP_OUT, a, b);

        // Done before parties are handed out, so a ship whose officers return can use its parties
        // in the same round.
        if (ship_operational(i) && t_flag(w.system_damage, DC_OFFICERS_INJURED) && d10() >= 7) {
            r_flag(&w.system_damage, DC_OFFICERS_INJURED);
            report_repair(i, REPAIR_REORGANISED, 0, 0);
        }

        // A ship that fails this test keeps both flags as they are, so whatever it had under
        // control breaks loose below.
        if (capable_of_damage_control(i)) {
            int parties = get_parties(i);
            for (const DamagePriority& e : damage_priority) {
                if (parties <= 0) break;
                // Tested afresh for each entry, so a fire brought under control earlier in this
                // round can be fought by the later REPAIR_PUT_OUT_FIRE entry.
                if (!repairs_needed(i, e.type, a, b)) continue;
                int n = e.parties;
                // The two marker values must become real counts before the subtraction. With 5
                // parties, a held fire and a held flood take 1 each, then an uncontrolled fire
                // takes half of 3, which is 1, leaving 2. Half of a single party still counts as
                // 1.
                if (n == ALL_PARTIES) n = parties;
                else if (n == HALF_PARTIES) n = parties / 2 > 1 ? parties / 2 : 1;
                parties -= n;
                carry_out_repair(i, e.type, n, a, b);
                // Attended is attended, whether the party won or not.
                if (e.type == REPAIR_CONTROL_FIRE || e.type == REPAIR_PUT_OUT_FIRE)
                    fire_unattended = false;
                // A lone party on a ship with both a held fire and a held flood goes to the fire,
                // so this line is not reached and the flood breaks loose.
                if (e.type == REPAIR_CONTROL_FLOOD || e.type == REPAIR_PUMP_OUT)
                    flood_unattended = false;
            }
        }

        // Release comes before growth, so a neglected fire of 10 points breaks loose and becomes
        // 11 in the same round.
        if (fire_unattended) fires_uncontrolled(i);
        if (flood_unattended) flood_uncontrolled(i);
        uncontrolled_damage(i);

        if ((total_fire(i) >= FIRE_EXPLODES || get_pflood(i) >= FLOOD_SUNK) && !shore_unit(i))
            sink_ship(i);
    }
}

int capable_of_damage_control(int ship) {
    return ship_operational(ship) && !t_flag(warship[ship].system_damage, DC_OFFICERS_INJURED);
}

// Quiet ships gain 2 parties; years before 1906 cost 1, and before 1900 another. Type 0 out of
// action in 1898 has 5 + 2 - 2 = 5. Type 7 in action that year would have -1 and gets the minimum
// of 1.
int get_parties(int ship) {
    const int type = get_type(ship);
    int n = type >= 0 && type < 11 ? damage_parties[type] : 1;
    if (!any_action(ship)) n += 2;
    if (b_year < 1906) --n;
    if (b_year < 1900) --n;
    return n > 1 ? n : 1;
}

// In action means that either of two under_fire bits is set or that some target slot is filled.
int any_action(int ship) {
    const Warship& w = warship[ship];
    if (t_flag(w.under_fire, 0x20) || t_flag(w.under_fire, 0x40)) return 1;
    for (const u8 target : w.current_target)
        if (target != NONE) return 1;
    return 0;
}

// Returns nonzero if this repair has something to work on. Callers must ask first, since
// carry_out_repair does not check again.
int repairs_needed(int ship, int type, int& a, int& b) {
    const Warship& w = warship[ship];
    switch (type) {
    case REPAIR_CONTROL_FIRE: return w.uncontrolled_fire > 0;
    case REPAIR_CONTROL_FLOOD: return w.uncontrolled_flood > 0;
    case REPAIR_PUT_OUT_FIRE: return w.controlled_fire > 0;
    case REPAIR_PUMP_OUT: return w.controlled_flood > 0;
    case REPAIR_RUDDER: return w.rudder_state == 1;
    // engine_lost is the floor for repairs: at level 3 with 2 lost, one repair brings the level to
    // 2 and no more are offered.
    case REPAIR_ENGINES: return w.engine_level > 0 && w.engine_lost < w.engine_level;
    case REPAIR_GUNS: return gun_needs_repaired(ship, a, b);
    case REPAIR_WIRELESS: return t_flag(w.system_damage, WIRELESS_DAMAGED);
    case REPAIR_REFLOAT: return w.status == AGROUND;
    case REPAIR_FLIGHT_DECK: return decked_carrier(ship) && w.deck_damage > 0;
    case REPAIR_LIFT: return elevator_needs_repaired(ship, a);
    default: return 0;
    }
}

// Makes the roll, changes the ship on success and reports successes only. The number of parties
// helps where p is added to the roll; rudder, engines, guns and wireless depend on the die alone.
void carry_out_repair(int ship, int type, int parties, int a, int b) {
    Warship& w = warship[ship];
    const int p = parties;
    int n = a, m = b;
    bool done = false;
    switch (type) {
    case REPAIR_CONTROL_FIRE:
        // Two rolls: the parties must first get to the fire, then beat its size. Success takes the
        // whole uncontrolled amount. The test for 0 is needed because any roll would beat a need
        // of 0.
        if (p + d10() >= 11) {
            const int need = control_fire_roll(w.uncontrolled_fire);
            if (need != 0 && d10() >= need) {
                w.controlled_fire = byte_sum(w.controlled_fire, w.uncontrolled_fire);
                w.uncontrolled_fire = 0;
                done = true;
            }
        }
        break;
    case REPAIR_CONTROL_FLOOD: {
        const int need = control_flood_roll(get_pflood(ship));
        if (p + d10() >= need && need != 0) {
            w.controlled_flood += w.uncontrolled_flood;
            w.uncontrolled_flood = 0;
            done = true;
        }
        break;
    }
    case REPAIR_PUT_OUT_FIRE:
        if (p + d10() >= 11) {
            reduce_uchar(&w.controlled_fire, p + 1);
            done = true;
        }
        break;
    case REPAIR_PUMP_OUT:
        if (p + d10() >= 10) {
            // One party pumps 75 tons, four pump 150. n now carries the tons to the report in
            // place of the gun class.
            n = (p + 2) * 25;
            w.controlled_flood = w.controlled_flood > n ? w.controlled_flood - n : 0;
            done = true;
        }
        break;
    case REPAIR_RUDDER:
        if ((done = d10() >= 9)) w.rudder_state = 0;
        break;
    case REPAIR_ENGINES:
        if ((done = d10() >= 8)) --w.engine_level;
        break;
    case REPAIR_GUNS:
        // A repaired mount comes back empty, not loaded.
        if ((done = d10() >= 7)) set_turret_state(ship, a, b, MOUNT_EMPTY);
        break;
    case REPAIR_WIRELESS:
        if ((done = d10() >= 7)) r_flag(&w.system_damage, WIRELESS_DAMAGED);
        break;
    case REPAIR_REFLOAT:
        if ((done = p + d10() >= 11)) w.status = AFLOAT;
        break;
    case REPAIR_FLIGHT_DECK:
        if ((done = p + d10() >= 11)) reduce_uchar(&w.deck_damage, 3);
        break;
    case REPAIR_LIFT:
        if ((done = p + d10() >= 11) && a >= 0 && a < 4) w.lift_damage[a] = 0;
        break;
    default: break;
    }
    if (done) report_repair(ship, type, n, m);
}

// Searches main turrets, then secondary guns, then AA, and takes the first damaged mount.
// Destroyed mounts are passed over, and the outputs stay untouched if none is found.
int gun_needs_repaired(int ship, int& gun_class, int& mount) {
    for (int c = 0; c < 3; ++c) {
        const int n = armament[ship].n_turrets[c] < 10 ? armament[ship].n_turrets[c] : 10;
        for (int t = 0; t < n; ++t) {
            if (get_turret_state(ship, c, t) == MOUNT_DAMAGED) {
                gun_class = c;
                mount = t;
                return 1;
            }
        }
    }
    return 0;
}

int elevator_needs_repaired(int ship, int& index) {
    const int n = get_n_elevators(ship);
    for (int i = 0; i < n; ++i) {
        if (warship[ship].lift_damage[i] == 1) {
            index = i;
            return 1;
        }
    }
    return 0;
}

void fires_uncontrolled(int ship) {
    Warship& w = warship[ship];
    w.uncontrolled_fire = byte_sum(w.uncontrolled_fire, w.controlled_fire);
    w.controlled_fire = 0;
}

void flood_uncontrolled(int ship) {
    Warship& w = warship[ship];
    w.uncontrolled_flood += w.controlled_flood;
    w.controlled_flood = 0;
}

// Growth is a tenth, rounded to the nearest whole: 4 points stay 4, while 5 become 6. Flooding
// does not grow while the ship is aground. The amounts before and after go to the accum functions,
// as percentages for flooding and as uncontrolled points for fire.
void uncontrolled_damage(int ship) {
    Warship& w = warship[ship];
    if (w.uncontrolled_flood > 0 && w.status != AGROUND) {
        const int before = get_pflood(ship);
        w.uncontrolled_flood = std::min(w.uncontrolled_flood + (w.uncontrolled_flood + 5) / 10, MAX_FLOOD);
        accum_flood_damage(ship, before, get_pflood(ship));
    }
    const int e = w.uncontrolled_fire;
    if (e > 0) {
        // A fire nobody can fight (a wrecked shore unit) stops at the top
        // of its byte: still far past every threshold.
        w.uncontrolled_fire = byte_sum(e, (e + 5) / 10);
        accum_fire_damage(ship, e, w.uncontrolled_fire);
    }
}

// n and m depend on the type: tons for pumping, gun class and mount for guns. It must run after
// the repair, since the choice between "some" and "all" reads what is left.
void report_repair(int ship, int type, int n, int m) {
    if (!capable_of_reading(ship)) return;
    const Warship& w = warship[ship];
    start_report(ship);
    up_in_text("Damage Control parties");
    if (type == REPAIR_REORGANISED) {
        up_in_text("have been re-organised and are ready to go.");
    } else {
        up_in_text("have successfully");
        switch (type) {
        case REPAIR_CONTROL_FIRE: up_in_text("controlled the fire."); break;
        case REPAIR_CONTROL_FLOOD: up_in_text("controlled the flood."); break;
        case REPAIR_PUT_OUT_FIRE:
            up_in_text("put out");
            up_in_text(total_fire(ship) > 0 ? "some" : "all");
            up_in_text("of the fire.");
            break;
        case REPAIR_PUMP_OUT:
            up_in_text("pumped out");
            if (die_roll(6) >= 4) up_in_text("about");
            out_number(static_cast<i16>(n));
            up_in_text("tons of water.");
            break;
        case REPAIR_RUDDER: up_in_text("repaired the rudder."); break;
        case REPAIR_ENGINES: up_in_text("repaired some engine machinery."); break;
        case REPAIR_GUNS:
            up_in_text("repaired");
            p_gun_type(n, m);
            end_sentence();
            break;
        case REPAIR_WIRELESS: up_in_text("repaired the wireless mast."); break;
        case REPAIR_REFLOAT: up_in_text("refloated the ship."); break;
        case REPAIR_FLIGHT_DECK:
            up_in_text("repaired");
            up_in_text(w.deck_damage > 0 ? "some" : "all");
            up_in_text("of the flight deck.");
            break;
        case REPAIR_LIFT:
            up_in_text("repaired one");
            up_in_text(decked_carrier(ship) ? "elevator." : "catapult.");
            break;
        default: break;
        }
    }
    finish_report(ship, ship, "Executive Officer ");
}

}  // namespace tarvik
