/*
 * Chooses one action a round for a ship and holds the odds, damage, rescue and steering tests
 * behind that choice. quick_decision sizes up the fight with evaluate_firepower, then runs a chain
 * of tests and stores the first match in the ship's action. Gun odds and hit odds are worked out
 * apart and merged through odds_table. under_torpedo_attack also leaves the nearest spread in the
 * shared c_enemy_x, c_enemy_y and c_enemy_dir, so those are read only after it has returned 1.
 */
#include "command/captain.h"

#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/rescue.h"
#include "combat/scoring.h"
#include "combat/torpedoes.h"
#include "command/air_plans.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/reports.h"

namespace tarvik {

// Rows are the gun odds and columns the hit odds, both running from overwhelming to winning. Hits
// can outweigh guns: winning guns (row 3) with losing hits (column 1) give 1, a losing battle.
const u8 odds_table[4][4] = {
    {0, 0, 1, 1},
    {0, 1, 1, 1},
    {1, 1, 2, 3},
    {1, 1, 3, 3},
};

// The offsets swing to alternate sides in widening steps and together reach all eight headings.
const std::int8_t variation[8] = {0, 1, -1, 2, -2, 3, -3, 4};

namespace {

constexpr int TRIAL_DISTANCE = 16;  // squares looked ahead along a heading
constexpr int MIN_GUN_POWER = 2;
constexpr int MIN_HIT_VALUE = 33;

int valid_ship(int s) { return s >= 0 && s < MAX_WARSHIPS; }
int slot_class(int slot) { return slot == 0 ? 0 : 1; }
int slot_side(int slot) { return slot == 2 ? 1 : 0; }

// Odds outside 0 to 3 would index past the table, so they count as even.
int battle_odds(int gun_odds, int hit_odds) {
    if (gun_odds < 0 || gun_odds > ODDS_WINNING || hit_odds < 0 || hit_odds > ODDS_WINNING)
        return ODDS_EVEN;
    return odds_table[gun_odds][hit_odds];
}

// Products in 32 bits: whole fleets' gun power runs past 16.
int compare(i32 own, i32 foe) {
    // With own at 10, a foe of 22 is overwhelming (11 > 10), 21 is losing (30 < 42), 14 is even
    // and 7 is winning (30 > 28). This test must come first, because an overwhelming foe passes
    // the losing test too.
    if (foe / 2 > own) return ODDS_OVERWHELMING;
    if (3 * own < 2 * foe) return ODDS_LOSING;
    if (3 * own > 4 * foe) return ODDS_WINNING;
    return ODDS_EVEN;
}

}  // namespace

int ship_crippled(int ship) {
    if (!valid_ship(ship)) return 0;
    return warship[ship].status == SINKING || total_fire(ship) > 25 ? 1 : 0;
}

int ship_damaged(int ship) { return valid_ship(ship) && assess_damage(ship) >= 8 ? 1 : 0; }

// A spread counts when the facing from its first track point to (x, y) equals its running
// direction and spot_torpedo_danger accepts the distance. Nearer spreads overwrite the shared
// position; when none is found the old values stay.
int under_torpedo_attack(int ship, int x, int y) {
    (void)ship;
    int found = 0;
    int nearest = 2120;
    for (const TorpedoSpread& s : torpedo) {
        if (s.strength == 0) continue;
        const int p = s.track_x[0], q = s.track_y[0];
        if (get_facing(p, q, x, y) != s.direction) continue;
        const int d = straight_distance(p, q, x, y);
        if (!spot_torpedo_danger(d)) continue;
        found = 1;
        if (d < nearest) {
            nearest = d;
            c_enemy_x = p;
            c_enemy_y = q;
            c_enemy_dir = s.direction;
        }
    }
    return found;
}

int torpedo_attack_ordered(int ship, int enemies) {
    return warship[ship].order == SHIP_TORPEDO_ATTACK && enemies > 0 && get_tt_attacks(ship) > 0 ? 1 : 0;
}

int good_guns(int ship, int gun_class) {
    if (!valid_ship(ship) || gun_class < 0 || gun_class > 2) return 0;
    const int n = armament[ship].n_turrets[gun_class] < 10 ? armament[ship].n_turrets[gun_class] : 10;
    int barrels = 0;
    for (int t = 0; t < n; ++t) {
        // A mount in a state other than empty or loaded adds no barrels.
        const int state = get_turret_state(ship, gun_class, t);
        if (state == MOUNT_EMPTY || state == MOUNT_LOADED) barrels += get_turret_barrels(ship, gun_class, t);
    }
    return barrels;
}

// Gun power sums every operational ship in view on both sides, while hit values cover only this
// ship's own exchange of fire. Without an enemy in view both odds stay even.
void evaluate_firepower(int ship, int& enemies, int& gun_odds, int& hit_odds) {
    i32 power[2] = {0, 0};
    i32 incoming = 0, outgoing = 0;
    enemies = 0;
    const int own = warship[ship].nation & 1;
    for (int k = 0; k < n_warships; ++k) {
        if (!warship_on_map(k) || !(k == ship || visible(ship, k)) || !ship_operational(k))
            continue;
        const Warship& w = warship[k];
        if ((w.nation & 1) != own) ++enemies;
        for (int slot = 0; slot < 3; ++slot) {
            const int g = slot_class(slot), side = slot_side(slot);
            // Adding 1 keeps a shell factor of 0 from wiping out the barrels it multiplies.
            const i32 f = get_shell_factor(k, g) + 1;
            power[w.nation & 1] += good_guns(k, g) * f;
            const int target = w.current_target[slot];
            if (!valid_ship(target) || target >= n_warships) continue;
            // Fire between two other ships says nothing about this ship's danger, so only its own
            // fire and fire aimed at it go on.
            if (k != ship && target != ship) continue;
            const Warship& t = warship[target];
            const int shots = get_shots_at_target(k, g, side, target) + 2;
            int distance, band, barrels, count;
            i16 list[MAX_MOUNTS];
            const i32 h = get_hit_chances(k, w.x, w.y, w.heading, g, side, target, t.x, t.y,
                                          t.heading, shots, distance, band, barrels, count, list, 2);
            (target == ship ? incoming : outgoing) += h * (f / 2);
        }
    }
    gun_odds = hit_odds = ODDS_EVEN;
    if (enemies == 0) return;
    const i32 mine = power[own], theirs = power[own ^ 1];
    // Tiny totals are left at even. Hit values of 0 outgoing and 20 incoming would compare as
    // overwhelming (10 > 0), but both lie under 33, so they are not compared.
    if (mine >= MIN_GUN_POWER || theirs >= MIN_GUN_POWER) gun_odds = compare(mine, theirs);
    if (incoming >= MIN_HIT_VALUE || outgoing >= MIN_HIT_VALUE) hit_odds = compare(outgoing, incoming);
}

// An order to break away has the same effect as overwhelming odds, but only while an enemy is in
// view.
int overwhelming_surface_threat(int ship, int enemies, int gun_odds, int hit_odds) {
    return enemies > 0 && (warship[ship].order == SHIP_BREAK_AWAY ||
                            battle_odds(gun_odds, hit_odds) == ODDS_OVERWHELMING) ? 1 : 0;
}

// Of the three tests here at most one is true, and none is when the odds are overwhelming.
int winning_battle(int gun_odds, int hit_odds) { return battle_odds(gun_odds, hit_odds) == ODDS_WINNING; }
int even_battle(int gun_odds, int hit_odds) { return battle_odds(gun_odds, hit_odds) == ODDS_EVEN; }
int losing_battle(int gun_odds, int hit_odds) { return battle_odds(gun_odds, hit_odds) == ODDS_LOSING; }

int need_to_launch_recover(int t, int ship) {
    // The range test comes first because t is used as a task force number by test_carrier_turns.
    if (t < 0 || t >= MAX_TASK_FORCES) return 0;
    const Warship& w = warship[ship];
    return test_carrier_turns(t) && (w.take_off_count != 0 || w.landing_count != 0) ? 1 : 0;
}

int range_to_liferaft(int ship, int raft) {
    return diagonal_distance(warship[ship].x, warship[ship].y, lifeboat[raft].x, lifeboat[raft].y);
}

// Only an undamaged destroyer goes, and only to the first raft it sees. Outside a valid task force
// there are no companions to compare, so it goes at once.
int rescue_viable(int t, int ship) {
    if (get_type(ship) != Destroyer || ship_damaged(ship)) return 0;
    const int raft = first_visible_liferaft(ship);
    if (raft < 0 || raft >= MAX_LIFEBOATS) return 0;
    const int range = range_to_liferaft(ship, raft);
    if (t < 0 || t >= MAX_TASK_FORCES) return 1;
    const TaskForce& f = tf[t];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    for (int i = 1; i < n; ++i) {
        const int other = f.ships[i];
        if (other == ship || !valid_ship(other) || get_type(other) != Destroyer ||
            !ship_operational(other))
            continue;
        // Another destroyer must be more than 2 nearer to take over the rescue. At a range of 10,
        // one at 7 keeps this ship away (9 < 10), while one at 8 does not.
        if (range_to_liferaft(other, raft) + 2 < range) return 0;
    }
    return 1;
}

int commander_ok(int t) { return warship_on_map(tf_flagship(t)); }

int fighting_order(int order) {
    return order == SHIP_TORPEDO_ATTACK || order == SHIP_BREAK_AWAY || order == SHIP_BATTLE_WINNING ||
                   order == SHIP_BATTLE_EVEN || order == SHIP_BATTLE_LOSING
               ? 1
               : 0;
}

// The order of the tests is the order of priority: a ship under torpedo attack evades even if it
// has planes to launch, and survivors wait until no overwhelming threat is left. Moving a branch
// changes what captains put first.
void quick_decision(int t, int ship) {
    if (!valid_ship(ship)) return;
    Warship& w = warship[ship];
    int enemies = 0, gun_odds = ODDS_EVEN, hit_odds = ODDS_EVEN;
    if (w.n_sighted != 0) evaluate_firepower(ship, enemies, gun_odds, hit_odds);
    int action;
    if (ship_crippled(ship)) {
        action = SHIP_ABANDON;
    } else if (under_torpedo_attack(ship, w.x, w.y)) {
        action = SHIP_EVADE_TORPEDOES;
        // The report reads the position that under_torpedo_attack has just stored, so it must
        // follow that call.
        send_evasion_report(ship, tf_flagship(t), get_facing(w.x, w.y, c_enemy_x, c_enemy_y),
                            straight_distance(w.x, w.y, c_enemy_x, c_enemy_y));
    } else if (torpedo_attack_ordered(ship, enemies)) {
        action = SHIP_TORPEDO_ATTACK;
    } else if (overwhelming_surface_threat(ship, enemies, gun_odds, hit_odds)) {
        action = SHIP_BREAK_AWAY;
    } else if (need_to_launch_recover(t, ship)) {
        action = SHIP_INTO_WIND;
    } else if (rescue_viable(t, ship)) {
        action = SHIP_RESCUE;
    } else if (!commander_ok(t)) {
        action = SHIP_RETIRE;
    } else if (!fighting_order(w.order)) {
        action = w.order;
    } else if (enemies == 0) {
        // A fighting order has no object once no enemy is in view, so the ship goes to its station
        // instead.
        action = SHIP_STATION;
    } else {
        action = w.order;
    }
    w.action = static_cast<u8>(action);
}

// Tries the wanted heading first, then those beside it, and plans only the first with a clear sea
// track. If all eight are blocked, best_action is not called and no new course is planned.
void compass_course(int t, int ship, int x, int y, int heading, int wanted, int m1, int m2) {
    for (int v : variation) {
        // The second + 8 and % 8 bring negative sums into range: wanted 0 with offset -1 gives -1,
        // then 7.
        const int h = ((wanted + v) % 8 + 8) % 8;
        const int px = x + TRIAL_DISTANCE * adj_tab[h][0];
        const int py = y + TRIAL_DISTANCE * adj_tab[h][1];
        if (!sea_track(x, y, px, py)) continue;
        best_action(t, ship, x, y, heading, SHIP_COURSE, px, py, h, m1, m2);
        return;
    }
}

// Passes 1 for limit_to_tf and 0 for slow. Ships that fit neither case get no course from here.
void launch_and_recover(int t, int ship, int x, int y, int heading) {
    // A carrier turns into the wind whenever asked; a catapult ship only to
    // fly off what is waiting.
    if (decked_carrier(ship) || (catapult_carrier(ship) && warship[ship].take_off_count != 0))
        compass_course(t, ship, x, y, heading, wind_direction, 1, 0);
}

}  // namespace tarvik
