/*
 * Resolves one ship's fire at aircraft. conduct_AA_fire lists the enemy sections in sight once,
 * then goes through three gun classes and their mounts, and each mount in state 3 chooses a target
 * from that list by range and firing arc and rolls to down a plane. Mounts that fire pass through
 * the shared queue AA_tlist, drawn four at a time and emptied at the end of each class, since a
 * drawing call takes one ship and one class for the whole queue.
 */
#include "combat/aa_fire.h"

#include "combat/air_combat.h"
#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/gunnery.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"
#include "view/battle_effects.h"

namespace tarvik {

i16 AA_tlist[4];
i16 AA_tcnt;

constexpr StateItem state_items[] = {TARVIK_STATE(AA_tlist), TARVIK_STATE(AA_tcnt)};
extern constinit const StateList aa_fire_state = state_list("aa_fire", state_items);

namespace {

// The quarter of the reach the range falls in, with each bound rounded down: for a reach of 6 the
// bounds are 1, 3 and 4, so range 0 gives 0, range 2 gives 1, range 3 gives 2 and range 4 gives 3.
int aa_band(int range, int reach) {
    if (range < reach / 4) return 0;
    if (range < reach / 2) return 1;
    if (range < 3 * reach / 4) return 2;
    return 3;
}

// The queue is drawn with no ship as the target: 255, not warship 0.
void draw_queue(int ship, int gun_class) {
    fire_broadside(ship, gun_class, AA_tcnt, AA_tlist, NONE, 0, 0);
    AA_tcnt = 0;
}

}  // namespace

int near_enemy_aircraft(int ship, u8* list) {
    int n = 0;
    // Only the other nation's sections in the air within sight, in table
    // order: the rows in sight hold every one.
    const int enemy = (warship[ship].nation & 1) ? 0 : 1;
    const int sections = n_sections < MAX_SECTIONS ? n_sections : MAX_SECTIONS;
    u8 near[MAX_SECTIONS];
    const int count = sections_near(warship[ship].x, warship[ship].y, visible_range(), near, [&](int s) {
        return s < sections && (get_sv_nation(s) ? 1 : 0) == enemy && section_operational(s) && section_airborne(s);
    });
    for (int k = 0; k < count && n < MAX_AIR_TARGETS; ++k) {
        const int s = near[k];
        if (!section_visible_from_sea(ship, s)) continue;
        list[n++] = static_cast<u8>(s);
    }
    return n;
}

int ship_to_section_range(int ship, int s) {
    const AirSection& a = section[s];
    const int height = a.height > 0 ? a.height : 0;
    return diagonal_distance(warship[ship].x, warship[ship].y, a.x, a.y) + height / 2000;
}

// Reach in the same units as ship_to_section_range, so the two compare directly: a ceiling of
// 19050 gives 10, and one of 1049 or less gives 0, which keeps the class from firing.
int get_AA_arc(int ship, int gun_class) {
    const NavalGun* g = gun_of(ship, gun_class);
    if (!g || g->ceiling == 0) return 0;
    return static_cast<int>((static_cast<i32>(g->ceiling) + 950) / 2000);
}

int get_AA_rating(int ship, int gun_class) {
    const NavalGun* g = gun_of(ship, gun_class);
    return g ? g->aa_rating : 0;
}

int get_air_target(int ship, int x, int y, int heading, int gun_class, int mount, int reach,
                   int& range, int& direction, int count, const u8* list) {
    int best = MAP_SIZE;
    int chosen = NONE;
    for (int i = 0; i < count; ++i) {
        const int s = list[i];
        const int r = ship_to_section_range(ship, s);
        if (r > reach) continue;
        const int d = get_facing(x, y, section[s].x, section[s].y);
        int relative;
        if (!within_firing_arc(ship, heading, gun_class, mount, d, relative)) continue;
        // The die is rolled only for a tie, and a later equal takes the place on 4 to 6; range and
        // direction change only with the choice.
        if (r < best || (r == best && die_roll(6) >= 4)) {
            best = r;
            chosen = s;
            range = r;
            direction = d;
        }
    }
    return chosen;
}

void AA_fire(int ship, int gun_class, int mount, int s, int range, int /*direction*/,
             int reach) {
    show_AA_fire(ship, gun_class, mount);
    // k is the chance in a hundred: rating 5 in band 2 with three barrels and role 0 gives 5 - 2 +
    // 1 = 4, and at zero or below nothing can hit.
    int k = get_AA_rating(ship, gun_class) - aa_band(range, reach);
    if (get_section_role(s) != 0) ++k;
    if (get_turret_barrels(ship, gun_class, mount) >= 3) ++k;
    // A target that is no section is missed, with no die and no write past the table.
    if (s >= 0 && s < MAX_SECTIONS && die_roll(100) <= k && section[s].planes > 0) {
        destroy_plane(s);
        if (section[s].lost_to_aa < 255) ++section[s].lost_to_aa;
        set_report_flag(s);
    }
    // Only mounts in state 3 are fired, so this spends the mount whether it hit or not.
    set_turret_state(ship, gun_class, mount, 0);
}

void show_AA_fire(int ship, int gun_class, int mount) {
    // Emptied before the write, so a fifth mount draws the first four and the write stays inside
    // the array.
    if (AA_tcnt >= 4) draw_queue(ship, gun_class);
    AA_tlist[AA_tcnt++] = static_cast<i16>(mount);
}

void show_last_AA_fire(int ship, int gun_class) {
    if (AA_tcnt > 0) draw_queue(ship, gun_class);
}

void conduct_AA_fire(int ship) {
    int x, y, heading;
    get_basics(ship, x, y, heading);
    u8 list[MAX_AIR_TARGETS];
    const int count = near_enemy_aircraft(ship, list);
    if (count == 0) return;
    AA_tcnt = 0;
    for (int g = 0; g < 3; ++g) {
        const int reach = get_AA_arc(ship, g);
        // Class 0 holds its fire here while current_target[0] is set.
        if (!(g == 0 && warship[ship].current_target[0] != NONE) && reach > 0) {
            int mounts = armament[ship].n_turrets[g];
            if (mounts > MAX_MOUNTS) mounts = MAX_MOUNTS;
            for (int t = 0; t < mounts; ++t) {
                if (get_turret_state(ship, g, t) != 3) continue;
                int range = 0, direction = 0;
                const int s = get_air_target(ship, x, y, heading, g, t, reach, range, direction,
                                             count, list);
                if (s != NONE) AA_fire(ship, g, t, s, range, direction, reach);
            }
        }
        show_last_AA_fire(ship, g);
    }
}

}  // namespace tarvik
