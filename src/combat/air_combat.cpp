/*
 * Works out what sections and ships see of each other, fights the dogfights, starts attack runs on
 * ships and writes the reports. The sighting updates store nearest enemies, strengths and seen
 * ships in the section's record; select_air_opponent turns the nearest enemies into the leader
 * field, and air_combat reads that field, so the three must run in that order. Losses travel two
 * ways: a dogfight reports at once through the winner, while counters kept in the section wait for
 * send_air_loss_reports.
 */
#include "combat/air_combat.h"

#include "combat/air_movement.h"
#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/section_orders.h"
#include "command/captain.h"
#include "command/submarine.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "view/battle_effects.h"

namespace tarvik {

const unsigned char air_damage_table[6][7] = {
    {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 2, 2},
    {0, 1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2, 3}, {1, 1, 2, 2, 2, 3, 3},
};

namespace {

constexpr int AIRBORNE = 10;
constexpr u8 NO_TYPE = 255;

int valid_section(int s) { return s >= 0 && s < MAX_SECTIONS; }
int valid_ship(int ship) { return ship >= 0 && ship < MAX_WARSHIPS; }
int section_count() { return n_sections < MAX_SECTIONS ? n_sections : MAX_SECTIONS; }
int ship_count() { return n_warships < MAX_WARSHIPS ? n_warships : MAX_WARSHIPS; }

int ship_to_section_squares(int ship, int s) {
    return diagonal_distance(warship[ship].x, warship[ship].y, section[s].x, section[s].y);
}

const AirClass& type_of(int s) { return air_class[section[s].aircraft < MAX_AIR_CLASSES ? section[s].aircraft : 0]; }

// Sums of sections in sight could pass a byte; they stop at its top.
u8 add_saturated(u8 sum, int n) {
    const int total = sum + n;
    return static_cast<u8>(total > 255 ? 255 : total);
}

// The leader, and every patrol, tells its flagship what it sees.
int reporting_section(int s) { return airgroup_leader(s) == s || any_cap_order(section[s].order); }

// A single plane fights at half its type's rating, rounding up.
int fighting_rating(int s, int rating) { return section[s].planes < 2 ? (rating + 1) / 2 : rating; }

// A winner with rounds left spends one and hits the loser; the planes lost.
int win_dogfight(int winner, int loser, int margin) {
    if (section[winner].ammo == 0) return 0;
    --section[winner].ammo;
    return aircraft_hit(loser, margin);
}

}  // namespace

int visible_air_to_air(int a, int b) {
    if (!section_airborne(a) || !section_airborne(b)) return 0;
    // The limit itself counts as seen here, while the ship tests below stop short of theirs: with
    // a visible range of 5, sections see each other at 5 squares, a ship sees a section at 4 and
    // is seen from the air at 9.
    return diagonal_distance(section[a].x, section[a].y, section[b].x, section[b].y) <= visible_range();
}

int ship_visible_from_air(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return 0;
    if (submerged_sub(ship) || !still_afloat(ship)) return 0;
    return ship_to_section_squares(ship, s) < 2 * visible_range();
}

int section_visible_from_sea(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return 0;
    return ship_to_section_squares(ship, s) < visible_range();
}

int section_visible_on_radar(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return 0;
    return ship_to_section_squares(ship, s) < radar_range();
}

// Height counts as distance: 4 squares apart at heights 5040 and 19200 gives 4 + 14160 / 2000 =
// 11. A bad index gives 0, which reads as the closest range, so test for NONE before calling.
int section_range(int s1, int s2) {
    if (!valid_section(s1) || !valid_section(s2)) return 0;
    const AirSection& a = section[s1];
    const AirSection& b = section[s2];
    const int dh = a.height > b.height ? a.height - b.height : b.height - a.height;
    return diagonal_distance(a.x, a.y, b.x, b.y) + dh / 2000;
}

void update_air_air_sightings(int s) {
    if (!valid_section(s)) return;
    AirSection& a = section[s];
    a.enemy_strength = 0;
    a.own_strength = 0;
    a.nearest_bomber = NONE;
    a.nearest_fighter = NONE;
    if (!section_airborne(s)) return;
    const int nation = get_sv_nation(s) & 1;
    int fighter_range = 0, bomber_range = 0;
    // The sums and the nearest are kept here and stored once: no test below
    // reads them.
    u8 own = 0, enemy = 0, nearest_fighter = NONE, nearest_bomber = NONE;
    // Only what flies near enough can be seen from the air: the rows in sight
    // hold every candidate, and a candidate whose status says it flies is
    // seen. The sums stop at their top whatever the order they are made in,
    // and of equally near enemies the first in the table is taken, so the
    // rows are read in the order they hold the sections.
    const int sections = section_count();
    visit_sections_near(a.x, a.y, visible_range(), [&](int i) {
        if (i >= sections || section[i].status != AIRBORNE || !section_operational(i)) return;
        if ((get_sv_nation(i) & 1) == nation) {
            own = add_saturated(own, armed_fighter(i) ? 2 : 1);
            return;
        }
        const int r = section_range(s, i);
        if (threatening_fighter(i)) {
            if (nearest_fighter == NONE || r < fighter_range || (r == fighter_range && i < nearest_fighter)) {
                nearest_fighter = static_cast<u8>(i);
                fighter_range = r;
            }
            enemy = add_saturated(enemy, 2);
        } else {
            // Any enemy that is not a threatening fighter comes here, whatever its role, so
            // nearest_bomber means no more than that.
            if (nearest_bomber == NONE || r < bomber_range || (r == bomber_range && i < nearest_bomber)) {
                nearest_bomber = static_cast<u8>(i);
                bomber_range = r;
            }
            enemy = add_saturated(enemy, 1);
        }
    });
    a.own_strength = own;
    a.enemy_strength = enemy;
    a.nearest_fighter = nearest_fighter;
    a.nearest_bomber = nearest_bomber;
    if ((a.nearest_fighter != NONE || a.nearest_bomber != NONE) && reporting_section(s)) set_report_flag(s);
}

int ship_value(int ship) {
    static constexpr u8 ship_value_tab[11] = {10, 9, 7, 7, 6, 5, 4, 7, 6, 8, 4};
    if (!valid_ship(ship)) return 0;
    const int type = get_type(ship);
    const int value = type >= 0 && type < 11 ? ship_value_tab[type] : 0;
    // Halving rounds down, so a crippled ship of value 7 counts 3. A crippled one of value 10
    // counts 5 and no longer passes the value test for a fresh report in update_air_sea_sightings.
    return ship_crippled(ship) ? value / 2 : value;
}

// Finds the first of the least valuable held ships and gives its slot, not its ship number. Held
// values 7, 4, 6, 4 with a newcomer of 5 give slot 1; a newcomer of 4 gives NONE, since equal
// worth replaces nothing.
int priority_ship(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return NONE;
    const AirSection& a = section[s];
    const int n = a.ships_seen < 4 ? a.ships_seen : 4;
    int slot = NONE, least = 0;
    for (int i = 0; i < n; ++i) {
        const int v = ship_value(a.seen_ships[i]);
        if (slot == NONE || v < least) {
            slot = i;
            least = v;
        }
    }
    return slot != NONE && ship_value(ship) > least ? slot : NONE;
}

void update_air_sea_sightings(int s) {
    if (!valid_section(s)) return;
    AirSection& a = section[s];
    if (a.ships_seen > 4) a.ships_seen = 4;
    // The count from before this pass, so every ship added now counts as an early find if fewer
    // than two were held at the start.
    const int k = a.ships_seen;
    const int nation = get_sv_nation(s) & 1;  // asked once, not for every ship
    // Only the ships in the rows in sight can be seen.
    u8 near[MAX_WARSHIPS];
    const int count = ships_near(a.x, a.y, 2 * visible_range(), near, nation);
    for (int c = 0; c < count; ++c) {
        const int ship = near[c];
        if (ship >= ship_count() || (warship[ship].nation & 1) == nation || !warship_on_map(ship) || !ship_visible_from_air(ship, s)) continue;
        int held = 0;
        // A ship already held is skipped, which keeps the four slots free of duplicates and stops
        // a known ship from raising the report flag again.
        for (int i = 0; i < a.ships_seen; ++i) held |= a.seen_ships[i] == ship;
        if (held) continue;
        if (a.ships_seen < 4) {
            a.seen_ships[a.ships_seen++] = static_cast<u8>(ship);
        } else {
            const int slot = priority_ship(ship, s);
            if (slot == NONE) continue;
            a.seen_ships[slot] = static_cast<u8>(ship);
        }
        if (!reporting_section(s)) continue;
        set_report_flag(s);
        // A carrier, or the first ships found, are worth a fresh report at once.
        if (ship_value(ship) == 10 || k < 2) reset_report_sent_flag(s);
    }
}

void select_air_opponent(int s) {
    if (!valid_section(s)) return;
    AirSection& a = section[s];
    // A fighter within 4 wins over a nearer bomber, but one at 6 gives way to a bomber at 9. With
    // no enemy at all the leader becomes NONE.
    if (a.nearest_fighter != NONE && section_range(s, a.nearest_fighter) <= 4)
        a.leader = a.nearest_fighter;
    else if (a.nearest_bomber != NONE)
        a.leader = a.nearest_bomber;
    else
        a.leader = a.nearest_fighter;
}

void air_combat(int s, int round) {
    if (round != 0 || !valid_section(s) || section[s].decision != DECIDE_DOGFIGHT) return;
    const int o = section[s].leader;
    if (o == s || !section_airborne(o) || !section_operational(o)) return;
    const AirSection& a = section[s];
    const AirSection& b = section[o];
    const int dh = a.height > b.height ? a.height - b.height : b.height - a.height;
    // Only s must have chosen to dogfight; its opponent is drawn in whatever its own decision is.
    if (a.x == b.x && a.y == b.y && dh <= 120) sections_dogfight(s, o);
}

void sections_dogfight(int a, int b) {
    if (!valid_section(a) || !valid_section(b)) return;
    // An attack of 6 with a roll of 3 against a defend of 4 with a roll of 2 gives 9 to 6, so b is
    // hit with margin 3. Either side can lose, and a tie costs neither planes nor ammunition.
    const int attack = fighting_rating(a, type_of(a).attack) + die_roll(8);
    const int defend = fighting_rating(b, type_of(b).defend) + die_roll(8);
    int lost_a = 0, lost_b = 0;
    if (attack > defend)
        lost_b = win_dogfight(a, b, attack - defend);
    else if (defend > attack)
        lost_a = win_dogfight(b, a, defend - attack);
    if (lost_b > 0 && section_operational(a)) send_air_action_report(a, lost_b, b, 1);
    if (lost_a > 0 && section_operational(b)) send_air_action_report(b, lost_a, a, 1);
}

int aircraft_hit(int s, int margin) {
    if (!section_operational(s)) return 0;
    if (margin < 1) margin = 1;
    if (margin > 7) margin = 7;
    // A roll of 4 with margin 5 reads row 3, column 4, and puts 2 planes at risk. The clamp above
    // keeps the column inside the table.
    const int n = air_damage_table[die_roll(6) - 1][margin - 1];
    const int armour = type_of(s).armour;
    int downed = 0;
    for (int i = 0; i < n && section_operational(s); ++i) {
        if (die_roll(6) <= armour) continue;  // the armour saved it
        down_plane(s);
        ++downed;
        // The plane that empties the section counts in downed, but the break comes before
        // lost_in_combat is raised.
        if (section[s].planes == 0) {
            destroy_section(s);
            break;
        }
        section[s].lost_in_combat = add_saturated(section[s].lost_in_combat, 1);
    }
    return downed;
}

void test_attack_ship(int s) {
    if (!valid_section(s) || section[s].decision != DECIDE_ATTACK_RUN) return;
    AirSection& a = section[s];
    draw_attack(s);
    const int target = a.target_ship;
    if (!valid_ship(target)) return;
    // Guns are used only when nothing is loaded. A pass with neither load nor ammunition is drawn
    // and does no more.
    if (a.load != 0) {
        drop_bombs(s, target);
    } else if (a.ammo != 0) {
        strafe_ship(s, target);
        --a.ammo;
        set_strafe_flag(s);
    }
}

void send_air_action_report(int s, int count, int other, int kind) {
    if (!valid_section(s) || section[s].task_force >= MAX_TASK_FORCES) return;
    const int flagship = tf_flagship(section[s].task_force);
    if (!valid_ship(flagship)) return;  // a force with no flagship hears nothing
    const int d = new_signal(flagship, flagship);
    if (d == NONE) return;
    Signal& g = cs[d];
    g.code = SIGNAL_REPORT;
    g.report = REPORT_AIR_ACTION;
    g.unit[0] = static_cast<u8>(s);
    g.value = static_cast<u8>(count > 255 ? 255 : count);
    // The knots field carries the kind in this report, and unit[1] below an aircraft type rather
    // than a section number. Callers reporting a section's own losses pass s as other, which
    // stores NO_TYPE.
    g.knots = static_cast<u8>(kind);
    g.unit[1] = other == s || !valid_section(other) ? NO_TYPE : section[other].aircraft;
    g.sx[0] = static_cast<u8>(get_sx(section[s].x));
    g.sy[0] = static_cast<u8>(get_sy(section[s].y));
    g.state = SIGNAL_WAITING;
}

// A section can send two reports, one for each cause. The counters are left standing, so a second
// call before they are cleared sends the same losses again.
void send_air_loss_reports() {
    for (int s = 0; s < section_count(); ++s) {
        if (section[s].status != AIRBORNE || !section_operational(s)) continue;
        if (section[s].lost_to_aa != 0) send_air_action_report(s, section[s].lost_to_aa, s, 0);
        if (section[s].lost_in_combat != 0) send_air_action_report(s, section[s].lost_in_combat, s, 1);
    }
}

}  // namespace tarvik
