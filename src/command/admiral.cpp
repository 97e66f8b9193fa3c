/*
 * Runs a task force through a machine of nine phases. task_force_decision() first works through
 * the sector reports and then evaluates the phase in hand: a phase function gives orders for
 * course, formation and aircraft, and returns either the next phase, which is evaluated in turn,
 * or 0 to end the decision. Phases 1 to 5 are the force's own business; battle, raid and
 * reorganisation break in on them, and resume_phase remembers where to go back to. The rules draw
 * on the shared picture in ipic and on the clock.
 */
#include "command/admiral.h"

#include "combat/air_sections.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "command/intelligence.h"
#include "command/reorganise.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "signals/interpret.h"
#include "signals/sector_reports.h"

namespace tarvik {

namespace {

constexpr int ISLAND_SX = 26, ISLAND_SY = 26;
// The island in squares: the middle of its sector, 26 * 40 + 20 = 1060.
constexpr int ISLAND_X = 1060, ISLAND_Y = 1060;
constexpr int MAX_EVALUATIONS = 6;

constexpr int NO_CHANGE = 0;  // the rule ended the decision

int valid_tf_index(int t) { return t >= 0 && t < MAX_TASK_FORCES; }
int valid_flagship(int ship) { return ship >= 0 && ship < n_warships && ship < MAX_WARSHIPS; }

int clamp_sector(int s) { return s < 0 ? 0 : s >= N_SECTORS ? N_SECTORS - 1 : s; }

int role_of(int flagship) { return warship[flagship].role; }
int carrier_tf(int flagship) { return role_of(flagship) == CTF; }
int invasion_tf(int flagship) { return role_of(flagship) == Inv; }
int air_base_tf(int flagship) { return role_of(flagship) == Air; }

void order(int t, int flagship, int o, int sx, int sy, int speed) {
    task_force_course(t, flagship, o, sx, sy, speed);
}
void order_here(int t, int flagship, int o, int speed) { order(t, flagship, o, 0, 0, speed); }

// cap and asp are the numbers of patrols wanted; outside flying time both drop to 0 and the scouts
// are called in.
void fly_search_or_stand_down(int t, int flagship, int sx, int sy, int cap, int asp) {
    if (flying_time()) {
        maintain_cap(t, cap, asp);
        directed_search(t, flagship, sx, sy);
    } else {
        terminate_cap_and_search(t, flagship);
    }
}

// Requests first, then the patrol: the common close of phases 2 and 3.
void patrol(int t, int flagship, int sx, int sy, int patrol_speed) {
    // A request outranks the patrol area. With none, the force heads for the middle of the area
    // until it is within one sector of it, and only then turns into the wind.
    if (active_request(t))
        process_request(t, flagship);
    else if (in_patrol_area(t, sx, sy))
        order_here(t, flagship, SHIP_INTO_WIND, patrol_speed);
    else
        order(t, flagship, SHIP_COURSE, tf[t].patrol_sx, tf[t].patrol_sy, SPEED_THREE_QUARTERS);
}

// Without a main target both functions give 0, so the callers use them only after enemy_tempting()
// has held.
int main_target_sx() { return ipic.main_target < MAX_FLEETS ? ipic.fleet_sx[ipic.main_target] : 0; }
int main_target_sy() { return ipic.main_target < MAX_FLEETS ? ipic.fleet_sy[ipic.main_target] : 0; }

// The interrupted phase; a force that never had one starts afresh.
int resume(int t, int sx, int sy) {
    const int p = tf[t].resume_phase;
    return p >= PHASE_INVASION && p <= PHASE_REORGANISE ? p : get_first_tf_phaze(t, sx, sy);
}

// Guards of phases 1 to 5, then their withdraw tests; 0 when none holds.
int interruption(int t, int withdraw_on_threat, int withdraw = 1) {
    // The phase is saved before a battle, raid or reorganisation takes over, so that resume() can
    // return to it. A withdrawal saves nothing here, since withdraw_phase() chooses a first phase
    // afresh when it ends.
    const int phase = tf[t].phase;
    int next = 0;
    if (surface_battle_imminent(t))
        next = PHASE_SURFACE_BATTLE;
    else if (ipic.n_raids != 0)
        next = PHASE_AIR_RAID;
    else if (reorganisation_needed(t))
        next = PHASE_REORGANISE;
    if (next != 0) {
        tf[t].resume_phase = static_cast<u8>(phase);
        return next;
    }
    // The search, target and strike phases pass surface_force() as withdraw, so a force for which
    // it is 0 does not withdraw from them.
    if (!withdraw) return 0;
    if ((withdraw_on_threat && enemy_threatening()) || force_ineffective(t) || retirement_suggested(t))
        return PHASE_WITHDRAW;
    return 0;
}

int invasion_phase(int t, int flagship, int sx, int sy) {
    // Phases are numbered from 1, so a phase returned counts as true and 0 lets the function go
    // on.
    if (const int next = interruption(t, 1)) return next;
    if (!at_invasion_sector(sx, sy)) {
        fly_search_or_stand_down(t, flagship, sx, sy, 1, 1);
        order(t, flagship, SHIP_COURSE, ISLAND_SX, ISLAND_SY, SPEED_THREE_QUARTERS);
    } else if (shore_batteries_silenced(0)) {
        Tarvik_captured();
        order(t, flagship, SHIP_HOLD, sx, sy, SPEED_STOP);
    } else {
        const Warship& w = warship[flagship];
        change_formation(t, FORMATION_LINE_OF_BEARING, get_facing(w.x, w.y, ISLAND_X, ISLAND_Y));
        order(t, flagship, SHIP_BOMBARD, sx, sy, SPEED_FULL);
    }
    return NO_CHANGE;
}

int battle_force_phase(int t, int flagship, int sx, int sy) {
    // The 0 keeps a threat from leading to the withdraw phase: the force makes for its retire
    // point below and stays in this phase.
    if (const int next = interruption(t, 0)) return next;
    if (at_interception_point(t)) clear_request(t);
    if (enemy_threatening()) {
        terminate_cap_and_search(t, flagship);
        order(t, flagship, SHIP_COURSE, tf[t].retire_sx, tf[t].retire_sy, SPEED_FULL);
    } else if (enemy_tempting()) {
        terminate_cap_and_search(t, flagship);
        order(t, flagship, SHIP_COURSE, main_target_sx(), main_target_sy(), SPEED_FULL);
    } else {
        fly_search_or_stand_down(t, flagship, sx, sy, 1, 1);
        patrol(t, flagship, sx, sy, SPEED_14_KNOTS);
    }
    return NO_CHANGE;
}

int search_phase(int t, int flagship, int sx, int sy) {
    if (const int next = interruption(t, surface_force(t), surface_force(t))) return next;
    if (attack_permission(t) && main_target_located()) return PHASE_TARGET_LOCATED;
    if (attack_requested(t)) return PHASE_TARGET_LOCATED;
    if (attack_permission(t) && airgroup_on_deck(t, SCOUT) && secondary_target_located())
        return PHASE_TARGET_LOCATED;
    // From here on only carriers are given a course. An air base sends out its search whatever the
    // hour but wants CAP and ASP only in flying time; other forces are left as they are.
    if (!carrier_tf(flagship)) {
        if (air_base_tf(flagship)) {
            directed_search(t, flagship, sx, sy);
            if (flying_time())
                maintain_cap(t, 2, 1);
            else
                maintain_cap(t, 0, 0);
        }
        return NO_CHANGE;
    }
    if (flying_time()) {
        maintain_cap(t, 2, 1);
        directed_search(t, flagship, sx, sy);
        patrol(t, flagship, sx, sy, SPEED_THREE_QUARTERS);
        return NO_CHANGE;
    }
    terminate_cap_and_search(t, flagship);
    // Outside flying time, with enemy fleets known and no request in hand, the carriers draw off
    // towards the retire point instead of keeping to the patrol area.
    if (!active_request(t) && ipic.n_fleets != 0)
        order(t, flagship, SHIP_COURSE, tf[t].retire_sx, tf[t].retire_sy, SPEED_THREE_QUARTERS);
    else
        patrol(t, flagship, sx, sy, SPEED_14_KNOTS);
    return NO_CHANGE;
}

// Nothing left to strike, or no leave to: the bombers come home.
int attack_called_off(int t, int flagship) {
    if (!no_targets() && attack_permission(t)) return 0;
    recall_bombers(t, flagship);
    return 1;
}

int target_located_phase(int t, int flagship, int sx, int sy) {
    if (const int next = interruption(t, surface_force(t), surface_force(t))) return next;
    if (attack_called_off(t, flagship)) return PHASE_SEARCH;
    int tx = 0, ty = 0;
    // When a target is known, tx and ty are filled in even if it is out of range, which gives the
    // carriers a course to close it.
    const int in_range = target_in_range(t, sx, sy, tx, ty);
    if (flying_time()) {
        if (in_range) return PHASE_STRIKE;
        maintain_cap(t, 0, 1);
        if (carrier_tf(flagship)) order(t, flagship, SHIP_COURSE, tx, ty, SPEED_FULL);
        directed_search(t, flagship, sx, sy);
    } else if (carrier_tf(flagship)) {
        terminate_cap_and_search(t, flagship);
        order(t, flagship, SHIP_COURSE, tx, ty, in_range ? SPEED_14_KNOTS : SPEED_THREE_QUARTERS);
    } else {
        maintain_cap(t, 0, 0);
    }
    return NO_CHANGE;
}

int strike_phase(int t, int flagship, int sx, int sy) {
    if (const int next = interruption(t, surface_force(t), surface_force(t))) return next;
    if (attack_called_off(t, flagship)) return PHASE_SEARCH;
    int tx = 0, ty = 0;
    // Losing the range or the flying time sends the force back one phase with its bombers
    // recalled; target_located_phase() returns here once both hold again.
    if (!target_in_range(t, sx, sy, tx, ty) || !flying_time()) {
        recall_bombers(t, flagship);
        return PHASE_TARGET_LOCATED;
    }
    maintain_cap(t, 3, 1);
    for (const int g : {T_BOMBER, D_BOMBER, R_BOMBER}) {
        int kind = 0, heading = 0;
        // Each airgroup is measured by its own strike radius; one that cannot reach the target is
        // passed over while the others may still fly.
        if (!select_target_sector(t, g, sx, sy, tx, ty, kind, heading)) continue;
        // A group is sent once its return hour has come, or earlier if the target sector has
        // changed and its first section still carries its load.
        if (airgroup_on_deck(t, g) || (change_of_target(t, g, tx, ty) && time_to_redirect(t, g)))
            direct_airstrike(t, flagship, g, sx, sy, tx, ty, kind, heading);
    }
    if (carrier_tf(flagship)) order_here(t, flagship, SHIP_INTO_WIND, SPEED_THREE_QUARTERS);
    directed_search(t, flagship, sx, sy);
    return NO_CHANGE;
}

int surface_battle_phase(int t, int flagship, int sx, int sy) {
    // The way out undoes the phase's work: evaders are called back, carrier turns allowed and the
    // cruising formation restored before the saved phase goes on.
    if (!surface_battle_imminent(t)) {
        recall_evaders(t, flagship);
        allow_carrier_turns(t);
        change_formation(t, FORMATION_CRUISING, 0);
        return resume(t, sx, sy);
    }
    const int d = get_battle_facing(t, flagship, sx, sy);
    const int breaks_away = carrier_tf(flagship) || invasion_tf(flagship);
    if (surface_battle(t, flagship)) {
        disallow_carrier_turns(t);
        int enemies = 0, gun_odds = 0, hit_odds = 0;
        evaluate_firepower(flagship, enemies, gun_odds, hit_odds);
        change_formation(t, FORMATION_LINE_OF_BEARING, d);
        // This stands for carrier and invasion forces, and for the others when none of the three
        // odds tests holds.
        int o = SHIP_BREAK_AWAY;
        if (!breaks_away) {
            if (winning_battle(gun_odds, hit_odds))
                o = SHIP_BATTLE_WINNING;
            else if (even_battle(gun_odds, hit_odds))
                o = SHIP_BATTLE_EVEN;
            else if (losing_battle(gun_odds, hit_odds))
                o = SHIP_BATTLE_LOSING;
        }
        order_here(t, flagship, o, SPEED_FULL);
        return NO_CHANGE;
    }
    // Battle is near but not joined: carriers may still turn, and only a force that need not break
    // away closes a tempting enemy. The rest run for the retire point.
    allow_carrier_turns(t);
    change_formation(t, FORMATION_LINE_OF_BEARING, d);
    if (breaks_away || !enemy_tempting())
        order(t, flagship, SHIP_COURSE, tf[t].retire_sx, tf[t].retire_sy, SPEED_FULL);
    else
        order(t, flagship, SHIP_COURSE, main_target_sx(), main_target_sy(), SPEED_FULL);
    if (flying_time()) {
        warn_asp(t, sx, sy);
        set_maximum_asp(t);
    } else {
        disarm_tf_planes(t, flagship);
    }
    return NO_CHANGE;
}

int air_raid_phase(int t, int flagship, int sx, int sy) {
    // resume_phase is left alone on the way to a battle, so the phase stored by the first
    // interruption survives a chain: strike, reorganise, raid and battle lead back to strike.
    if (surface_battle_imminent(t)) return PHASE_SURFACE_BATTLE;
    if (ipic.n_raids == 0) {
        recall_evaders(t, flagship);
        allow_carrier_turns(t);
        return resume(t, sx, sy);
    }
    const int surface = surface_force(t);
    if (surface) change_formation(t, FORMATION_CRUISING, 0);
    if (!flying_time()) {
        disarm_tf_planes(t, flagship);
        return NO_CHANGE;
    }
    warn_cap(t);
    set_maximum_cap(t);
    if (closest_air_raid() != 0) {
        allow_carrier_turns(t);
        if (surface) order_here(t, flagship, SHIP_INTO_WIND, SPEED_FULL);
    } else {
        disallow_carrier_turns(t);
        if (surface) order(t, flagship, SHIP_COURSE, tf[t].retire_sx, tf[t].retire_sy, SPEED_FULL);
        disarm_tf_planes(t, flagship);
    }
    return NO_CHANGE;
}

int withdraw_phase(int t, int flagship, int sx, int sy) {
    if (surface_battle_imminent(t)) return PHASE_SURFACE_BATTLE;
    if (ipic.n_raids != 0) {
        // Saved by hand, as this phase does not go through interruption(); after the raid the
        // force takes up its withdrawal again.
        tf[t].resume_phase = PHASE_WITHDRAW;
        return PHASE_AIR_RAID;
    }
    if (retirement_suggested(t) || force_ineffective(t) || enemy_threatening()) {
        if (surface_force(t) && at_retire_point(t, sx, sy)) {
            retire_task_force(t);
            return NO_CHANGE;
        }
        recall_bombers(t, flagship);
        recall_airgroup(t, flagship, SCOUT);
        if (!flying_time() || near_retire_point(t, sx, sy)) maintain_cap(t, 0, 0);
        order(t, flagship, SHIP_COURSE, tf[t].retire_sx, tf[t].retire_sy, SPEED_THREE_QUARTERS);
        return NO_CHANGE;
    }
    // The causes have passed, so a first phase is chosen anew, and a patrol area may be laid with
    // it.
    return get_first_tf_phaze(t, sx, sy);
}

int reorganise_phase(int t, int flagship, int sx, int sy) {
    if (surface_battle_imminent(t)) return PHASE_SURFACE_BATTLE;
    if (ipic.n_raids != 0) return PHASE_AIR_RAID;
    if (reorganisation_needed(t)) {
        // form_cripple_force() is called only at minutes 0, 12, 24, 36 and 48; in between the
        // force waits in this phase.
        if (clock_mins % 12 == 0) form_cripple_force(t, flagship);
        return NO_CHANGE;
    }
    return resume(t, sx, sy);
}

// One evaluation of the current phase: the next phase, or 0 when it ends
// the decision.
int evaluate_phase(int t, int flagship, int sx, int sy) {
    switch (tf[t].phase) {
    case PHASE_INVASION: return invasion_phase(t, flagship, sx, sy);
    case PHASE_BATTLE_FORCE: return battle_force_phase(t, flagship, sx, sy);
    case PHASE_SEARCH: return search_phase(t, flagship, sx, sy);
    case PHASE_TARGET_LOCATED: return target_located_phase(t, flagship, sx, sy);
    case PHASE_STRIKE: return strike_phase(t, flagship, sx, sy);
    case PHASE_SURFACE_BATTLE: return surface_battle_phase(t, flagship, sx, sy);
    case PHASE_AIR_RAID: return air_raid_phase(t, flagship, sx, sy);
    case PHASE_WITHDRAW: return withdraw_phase(t, flagship, sx, sy);
    case PHASE_REORGANISE: return reorganise_phase(t, flagship, sx, sy);
    default: return NO_CHANGE;
    }
}

}  // namespace

int in_patrol_area(int t, int sx, int sy) {
    return diagonal_distance(sx, sy, tf[t].patrol_sx, tf[t].patrol_sy) <= 1;
}

void task_force_decision(int t, int flagship) {
    if (!valid_tf_index(t) || !valid_flagship(flagship) || !warship_on_map(flagship)) return;
    Warship& w = warship[flagship];
    // A role without rules here is changed to battle force for good, in the ship's record and not
    // just for this decision.
    if (w.role != CTF && w.role != Bat && w.role != Inv && w.role != Air) w.role = Bat;
    const int sx = get_sx(w.x), sy = get_sy(w.y);

    mark_old_reports(t);
    discard_deletions(t);
    scan_sector_reports(t, flagship, sx, sy);
    if (attack_requested(t) && attack_permission(t)) add_requested_target(t, sx, sy);
    discard_deletions(t);
    pass_on_intelligence(t, flagship);

    // The cap ends any cycle between phases; the last evaluation's change
    // is dropped.
    for (int k = 1; k <= MAX_EVALUATIONS; ++k) {
        const int next = evaluate_phase(t, flagship, sx, sy);
        // At most five changes are stored in one call. A force going to and fro between two phases
        // is left where the fifth change put it and goes on from there at the next call.
        if (next == NO_CHANGE || k == MAX_EVALUATIONS) break;
        // The force may have left the map or been merged meanwhile.
        if (!active_tf(t)) break;
        tf[t].phase = static_cast<u8>(next);
    }
}

int get_first_tf_phaze(int t, int sx, int sy) {
    if (!valid_tf_index(t)) return PHASE_SEARCH;
    const int flagship = tf_flagship(t);
    // Without a valid flagship the force counts as a carrier force, and so searches unless it
    // ought to retire.
    const int role = valid_flagship(flagship) ? static_cast<int>(warship[flagship].role) : static_cast<int>(CTF);
    int phase = PHASE_SEARCH;
    if (retirement_suggested(t))
        phase = PHASE_WITHDRAW;
    else if (role == Bat)
        phase = PHASE_BATTLE_FORCE;
    else if (role == Inv)
        // The island's own nation has nothing to invade: its invasion
        // force guards it as a battle force would.
        phase = tf[t].nation == Tarvik_nation() ? PHASE_BATTLE_FORCE : PHASE_INVASION;
    if (surface_force(t) && (phase == PHASE_BATTLE_FORCE || phase == PHASE_SEARCH)) {
        // With a die of 1 to 6 this gives 10 to 15 points, which fit the arrays of 16. The last
        // point of a track that long, drawn from the island towards the force's sector, becomes
        // the patrol centre, so the area lies on the force's own side of the island.
        const int n = die_roll(6) + 9;
        int xs[16], ys[16], count = 0;
        get_track(ISLAND_SX, ISLAND_SY, sx, sy, n, count, xs, ys);
        // A force standing in the island's sector has no direction to lay a
        // track along: it keeps its old patrol area.
        if (count == n) {
            // The track can run past the edge of the map, so its end is brought back into 0 to
            // N_SECTORS - 1 before it is stored.
            tf[t].patrol_sx = static_cast<u8>(clamp_sector(xs[n - 1]));
            tf[t].patrol_sy = static_cast<u8>(clamp_sector(ys[n - 1]));
        }
    }
    // Phases 6, 7 and 9 go back to this one when their cause has passed.
    tf[t].resume_phase = static_cast<u8>(phase);
    return phase;
}

int get_new_tf() {
    for (int t = 0; t < MAX_TASK_FORCES; ++t)
        if (!active_tf(t)) return t;
    return NONE;
}

}  // namespace tarvik
