/*
 * Keeps two records of enemy ships in sight: a detailed list for each task force, with position,
 * heading and time, and a plain list of ship numbers on each warship. update_tf_sightings
 * refreshes the force's list from what the flagship sees, overwriting an entry already held for
 * the same ship. update_sightings drops lost contacts from a ship's own list, adds new ones and
 * passes at most one of them to the flagship. Both lists have MAX_SIGHTINGS slots, so counts are
 * clamped before use and a full list has a rule for giving up a slot.
 */
#include "command/sightings.h"

#include "core/fields.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/reports.h"

namespace tarvik {

namespace {

int held(const TaskForce& f) { return f.n_sightings < MAX_SIGHTINGS ? f.n_sightings : MAX_SIGHTINGS; }

int ship_type_of(int ship) { return ship < MAX_WARSHIPS ? get_type(ship) : -1; }

// Whether an enemy ship can be put on a list at all.
int enemy_in_sight(int observer, int enemy) {
    return warship_on_map(enemy) && warship[enemy].nation != warship[observer].nation && visible(observer, enemy);
}

}  // namespace

void update_tf_sightings(int t, int flagship) {
    if (t < 0 || t >= MAX_TASK_FORCES || flagship < 0 || flagship >= MAX_WARSHIPS) return;
    for (int ship = 0; ship < n_warships && ship < MAX_WARSHIPS; ++ship) {
        if (!enemy_in_sight(flagship, ship)) continue;
        const Warship& w = warship[ship];
        // last_points goes in as the knots argument, and estimate_move later spends that field as
        // movement points.
        update_enemy_sighting(t, ship, w.status, w.x, w.y, w.heading, w.last_points, clock_hours, clock_mins);
    }
}

int enemy_details_held(int t, int ship) {
    const TaskForce& f = tf[t];
    for (int i = 0; i < held(f); ++i)
        if (f.sightings[i].ship == ship) return i;
    return NONE;
}

// Picks the oldest entry whose type number is higher than the newcomer's. Slot 0 is the answer
// when no entry qualifies, so the caller gets a usable index either way.
int least_valuable_sighting(int t, int ship) {
    const TaskForce& f = tf[t];
    const int type = ship_type_of(ship);
    int best = 0;
    int oldest = 0;
    for (int i = 0; i < held(f); ++i) {
        const Sighting& s = f.sightings[i];
        if (ship_type_of(s.ship) <= type) continue;
        const int age = time_difference(clock_hours, clock_mins, s.hour, s.minute);
        if (age > oldest) {
            oldest = age;
            best = i;
        }
    }
    return best;
}

void update_enemy_sighting(int t, int ship, int status, int x, int y, int heading, int knots, int hour,
                           int minute) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    TaskForce& f = tf[t];
    if (f.n_sightings > MAX_SIGHTINGS) f.n_sightings = MAX_SIGHTINGS;
    int i = enemy_details_held(t, ship);
    if (i == NONE) {
        if (f.n_sightings == MAX_SIGHTINGS) {
            i = least_valuable_sighting(t, ship);
        } else {
            i = f.n_sightings++;
        }
    }
    Sighting& s = f.sightings[i];
    store(s.ship, ship);
    store(s.status, status);
    store(s.x, x);
    store(s.y, y);
    store(s.heading, heading);
    store(s.knots, knots);
    store(s.hour, hour);
    store(s.minute, minute);
}

// Returns 1 only when the enemy was newly written to the list. update_sightings relies on this to
// report a contact once, not on every pass.
int update_ws_sighting(int t, int ship, int enemy) {
    (void)t;
    Warship& w = warship[ship];
    if (w.n_sighted > MAX_SIGHTINGS) w.n_sighted = MAX_SIGHTINGS;
    if (char_search(w.sighted, w.n_sighted, static_cast<u8>(enemy)) != NONE) return 0;
    int i = NONE;
    if (w.n_sighted < MAX_SIGHTINGS) {
        i = w.n_sighted++;
    } else {
        // A full list gives up its smallest ship, and only to a larger one.
        int smallest = 0;
        for (int k = 1; k < MAX_SIGHTINGS; ++k)
            if (get_displacement(w.sighted[k]) < get_displacement(w.sighted[smallest])) smallest = k;
        if (get_displacement(enemy) > get_displacement(w.sighted[smallest])) i = smallest;
    }
    if (i == NONE) return 0;
    w.sighted[i] = static_cast<u8>(enemy);
    return 1;
}

void update_sightings(int t, int ship) {
    if (t < 0 || t >= MAX_TASK_FORCES || ship < 0 || ship >= MAX_WARSHIPS) return;
    Warship& w = warship[ship];
    if (w.n_sighted > MAX_SIGHTINGS) w.n_sighted = MAX_SIGHTINGS;
    int kept = 0;
    // Compacts in place: kept never runs ahead of i, so no unread entry is overwritten.
    for (int i = 0; i < w.n_sighted; ++i)
        if (visible(ship, w.sighted[i])) w.sighted[kept++] = w.sighted[i];
    w.n_sighted = static_cast<u8>(kept);

    const int flagship = tf_flagship(t);
    int candidate = NONE;
    for (int enemy = 0; enemy < n_warships && enemy < MAX_WARSHIPS; ++enemy) {
        if (!enemy_in_sight(ship, enemy)) continue;
        if (!update_ws_sighting(t, ship, enemy)) continue;
        // What the flagship sees itself needs no report. This also stops a flagship from reporting
        // to itself.
        if (flagship != NONE && visible(flagship, enemy)) continue;
        if (candidate == NONE || get_displacement(enemy) > get_displacement(candidate)) candidate = enemy;
    }
    if (candidate != NONE && flagship != NONE) send_a_sighting(ship, flagship, candidate);
}


}  // namespace tarvik
