/*
 * Runs a round of movement over the shared ship_list. reset_operations rebuilds the list and
 * carries each ship's spent points over to the next round; move_all_forces then sorts it so that
 * guides come before their followers and goes through the steps. In each step the ships take turns
 * between the two nations, then torpedoes and air sections move. Torpedo targets and damage
 * reports follow after the last step. The reset has to come before the movement, since it fills
 * the list and clears the old plans.
 */
#include "core/movement.h"

#include "combat/aa_fire.h"
#include "combat/air_combat.h"
#include "combat/air_movement.h"
#include "combat/collisions.h"
#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/torpedoes.h"
#include "command/submarine.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/state_list.h"
#include "signals/fighter_direction.h"
#include "signals/reports.h"
#include "signals/srep_table.h"

namespace tarvik {

u8 ship_list[MAX_WARSHIPS];
i16 active_warships = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(ship_list), TARVIK_STATE(active_warships)};
extern constinit const StateList movement_state = state_list("movement", state_items);

static constexpr u8 UNDER_FIRE_NOW = 0x20;
static constexpr u8 UNDER_FIRE_LAST = 0x40;

static int warship_count() { return n_warships < MAX_WARSHIPS ? n_warships : MAX_WARSHIPS; }

void reset_operations() {
    discard_notice = 1;
    active_warships = 0;
    for (int ship = 0; ship < warship_count(); ++ship) {
        if (!warship_on_map(ship)) continue;
        Warship& w = warship[ship];
        ship_list[active_warships++] = static_cast<u8>(ship);
        w.plan_length = 0;
        // Copied before points_used is cleared: get_min_speed and get_top_speed judge this round's
        // speed by it.
        w.last_points = w.points_used;
        w.points_used = 0;
        w.start_heading = w.heading;
        // Last round's fire moves from the first bit to the second, and the first is cleared for
        // the new round. A ship not fired on for a round so loses both.
        if (w.under_fire & UNDER_FIRE_NOW) w.under_fire |= UNDER_FIRE_LAST;
        else w.under_fire &= static_cast<u8>(~UNDER_FIRE_LAST);
        w.under_fire &= static_cast<u8>(~UNDER_FIRE_NOW);
        w.deck_ops = 0;
        w.lift_ops = 0;
        w.hit_kinds = 0;
        w.hits_received = 0;
    }
    form_flight_list();
}

void sort_by_sailing_order() {
    // Each ship's place in the list is kept, so a guide is found at once
    // rather than searched for.
    int place[MAX_WARSHIPS];
    for (int ship = 0; ship < MAX_WARSHIPS; ++ship) place[ship] = -1;
    for (int k = active_warships - 1; k >= 0; --k)
        if (ship_list[k] < MAX_WARSHIPS) place[ship_list[k]] = k;
    bool swapped = true;
    // Bringing one guide forward can put another ship out of order, so passes repeat until nothing
    // is swapped. The limit on passes ends the loop when two ships guide each other and would swap
    // for ever.
    for (int pass = 0; swapped && pass < active_warships; ++pass) {
        swapped = false;
        for (int k = 0; k + 1 < active_warships; ++k) {
            const u8 guide = warship[ship_list[k]].guide;
            if (guide >= MAX_WARSHIPS || (k > 0 && ship_list[k - 1] == guide)) continue;
            // Only a guide further down the list is brought up.
            const int j = place[guide];
            // With A, B, C and C the guide of A, A and C change places to give C, B, A, and place
            // follows both so that later lookups stay right.
            if (j <= k) continue;
            ship_list[j] = ship_list[k];
            ship_list[k] = guide;
            place[ship_list[j]] = j;
            place[guide] = k;
            swapped = true;
        }
    }
}

static int nation_of(int ship) { return warship[ship].nation ? 1 : 0; }

// The cursor steps on before it looks, so from 0 the first entry is skipped; move_all_forces gives
// that ship its turn itself.
int get_next_ship(int& ship, int* cursors, int nation) {
    return next_of_nation(ship_list, active_warships, cursors[nation], nation, nation_of, ship);
}

int get_alternate_ships(int& ship, int* cursors) {
    const int nation = nation_of(ship);
    // The other nation goes first, and the ship's own follows when that one has run out. Nations
    // 0, 0, 1, 1 act as entries 0, 2, 1, 3.
    return get_next_ship(ship, cursors, 1 - nation) || get_next_ship(ship, cursors, nation);
}

int load_time(int step) { return step == 0 || step == 1 || step == 2 || step == 6; }

// One ship's turn in a movement step: its manoeuvre, then, unless something
// stood in its way, its guns and its fighters.
static void ship_turn(int ship, int step) {
    // A ship that left the map after the list was made (it retired) has no turn.
    if (!warship_on_map(ship)) return;
    int blocked = 0, blocker = NONE, cost = 0;
    if (capable_of_next_move(ship, step, cost)) {
        move_ship_one(ship, step, blocked, blocker, cost);
        // A blocker may also be land or NONE, which are no index into the warships, so the number
        // is checked before a collision is tested.
        if (blocked && blocker < n_warships) test_for_collision(ship, blocker);
    } else {
        // One step the ship cannot make ends its plan: with length 0 the later steps fail as well.
        warship[ship].plan_length = 0;
    }
    // Asked after the move, as the step itself may have changed the ship's state.
    if (blocked || !ship_operational(ship)) return;
    aim_to_fire(ship);
    conduct_AA_fire(ship);
    if (load_time(step)) load_all_guns(ship, step + 1);
    if (!a_submarine(ship) && a_flagship(ship)) {
        const int t = warship[ship].task_force;
        fighter_direction(t, ship, 0);
        fighter_direction(t, ship, 1);
    }
}

void move_all_forces() {
    // Followers work out their station from the guide's present square, so guides should move
    // first. Each nation's cursor runs forward through the list and keeps that order.
    sort_by_sailing_order();
    for (int step = 0; step < MOVEMENT_STEPS; ++step) {
        if (active_warships > 0) {
            int ship = ship_list[0];
            int cursors[2] = {0, 0};
            do ship_turn(ship, step);
            while (get_alternate_ships(ship, cursors));
        }
        for (int slot = 0; slot < MAX_TORPEDOES; ++slot) move_torpedo(slot);
        if (active_sections > 0) move_all_sections();
    }
    for (int ship = 0; ship < warship_count(); ++ship) {
        if (!warship_on_map(ship) || !ship_operational(ship) || a_submarine(ship)) continue;
        if (get_tt_attacks(ship) > 0) select_tt_target(ship);
        // A ship of no force has nobody to report to.
        const int flagship = tf_flagship(warship[ship].task_force);
        if (warship[ship].hit_kinds != 0 && flagship != NONE && !a_flagship(ship))
            report_hits_received(ship, flagship);
    }
    send_air_loss_reports();
}

}  // namespace tarvik
