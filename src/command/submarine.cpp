/*
 * Runs submarines and the ships that hunt them. For a boat, submarine_decision applies the rules
 * of its current mode until they yield an action, and act_on_sub_decision then turns that action
 * into depth changes, a course, a torpedo spread or a report. The rules leave the target, liferaft
 * and held reports in the boat's SubmarineState for the action to use, so the decision must come
 * first. For a hunter, calc_sub_position and set_search_time set up a search from a signal, and
 * sub_search carries on one round of it, scanning, closing and dropping depth charges. A boat has
 * the same index in sub and in warship.
 */
#include "command/submarine.h"

#include "combat/air_combat.h"
#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/rescue.h"
#include "combat/torpedoes.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/weather.h"
#include "signals/interpret.h"
#include "signals/reports.h"
#include "signals/sector_reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"

namespace tarvik {

// Indexed by ship type. init_submarine copies it into each boat, and capital_target reads the
// boat's copy, not this table.
const u8 default_capital_status[11] = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};

// Each row holds x and y offsets, starting with the ship's own square, then the three squares at
// distance one, then the five at distance two. sonar_scan stops at the first hit, so this order
// makes it find the nearest boat.
const signed char sonar_table[8][9][2] = {
    {{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}},
    {{0, 0}, {-1, 0}, {-1, 1}, {0, 1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}},
    {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}},
    {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}},
    {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {2, 0}, {2, -1}, {2, -2}, {1, -2}, {0, -2}},
    {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}},
    {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}},
};

static int a_boat(int boat) { return boat >= 0 && boat < MAX_SUBMARINES && boat < n_submarines; }

void init_submarine(int boat, int sx, int sy) {
    if (boat < 0 || boat >= MAX_SUBMARINES) return;
    SubmarineState& s = sub[boat];
    s.flags = 0;
    for (int t = 0; t < 11; ++t) s.capital_target[t] = default_capital_status[t];
    s.orders = ATTACK_ANY;
    s.mode = SUB_PATROL;
    s.action = SUB_PATROL_SURFACED;
    s.depth = 0;
    s.torpedoes = 12;
    s.located_hour = 0;
    s.located_minute = 0;
    s.patrol_type = PATROL_ROUND_POINT;
    s.patrol_point = 0;
    s.patrol_x1 = static_cast<u8>(sx);
    s.patrol_y1 = static_cast<u8>(sy);
    s.liferaft = NONE;
    s.srep_list = NONE;
    // A new boat starts with a report due, so its patrol rules will bring it up to send one when
    // nothing more pressing comes first.
    set_sub_report(boat);
}

int on_surface(int boat) { return sub[boat].depth == 0; }
int submerged(int boat) { return sub[boat].depth != 0; }
int at_periscope_depth(int boat) { return sub[boat].depth == PERISCOPE_DEPTH; }
int out_of_torpedoes(int boat) { return sub[boat].torpedoes == 0; }

// Minutes since the boat was last located; -1 when it never was (both
// fields 0), so that a cleared time never reads as an old one.
static int minutes_since_located(int boat) {
    const SubmarineState& s = sub[boat];
    if (s.located_hour == 0 && s.located_minute == 0) return -1;
    return 60 * clock_hours + clock_mins - (60 * s.located_hour + s.located_minute);
}

// Covers minutes 0 to 59, while located_an_hour_ago covers 60 to 90. Past 90 neither holds, and an
// old location no longer affects the attack rules.
int located_recently(int boat) {
    const int m = minutes_since_located(boat);
    return m >= 0 && m < 60;
}

int located_an_hour_ago(int boat) {
    const int m = minutes_since_located(boat);
    return m >= 60 && m <= 90;
}

int in_centre_zone(int boat) {
    const int sx = get_sx(warship[boat].x), sy = get_sy(warship[boat].y);
    return sx >= 12 && sx <= 40 && sy >= 12 && sy <= 40;
}

int in_combat_zone(int boat) {
    return in_centre_zone(boat) || t_flag(sub[boat].flags, SUB_OUTSIDE_CENTRE);
}

// Sets the flag but never clears it, so a boat that met something outside the centre goes on
// treating its waters as a combat zone after moving on.
void recalculate_combat_zone(int boat) {
    if (!in_centre_zone(boat)) s_flag(&sub[boat].flags, SUB_OUTSIDE_CENTRE);
}

int capital_target(int boat, int ship) {
    const int t = get_type(ship);
    return t >= 0 && t < 11 && sub[boat].capital_target[t] == 1;
}

int a_submarine(int ship) {
    return ship >= 0 && ship < MAX_WARSHIPS && get_type(ship) == Submarine;
}

// The index is checked against MAX_SUBMARINES before sub is read, since a ship number may lie
// beyond the end of that array.
int submerged_sub(int ship) {
    if (ship < 0 || ship >= MAX_SUBMARINES) return 0;
    return a_submarine(ship) && sub[ship].depth != 0;
}

int changing_depth(int code) { return code == DIVE || code == RISE; }

int sub_damaged(int boat) { return get_pflood(boat) >= 16; }
// The bounds differ in kind: flooding of exactly 50 is still only damage, while 51 is bad damage.
// A crippled boat, at 76 or more, also passes both lighter tests, so the heaviest must be tested
// first.
int sub_badly_damaged(int boat) { return get_pflood(boat) > 50; }
int submarine_crippled(int boat) { return get_pflood(boat) >= 76; }

void set_last_located(int boat) {
    sub[boat].located_hour = static_cast<u8>(clock_hours);
    sub[boat].located_minute = static_cast<u8>(clock_mins);
}

void clear_last_located(int boat) {
    sub[boat].located_hour = 0;
    sub[boat].located_minute = 0;
}

// Only a boat with its head above water sees anything.
static int can_look(int boat) { return on_surface(boat) || at_periscope_depth(boat); }

int any_aircraft(int boat) {
    if (!can_look(boat)) return 0;
    for (int s = 0; s < n_sections && s < MAX_SECTIONS; ++s)
        if (section_operational(s) && section_airborne(s) && section_visible_from_sea(boat, s))
            return 1;
    return 0;
}

int anything_in_sight(int boat) {
    if (!can_look(boat)) return 0;
    if (any_aircraft(boat)) return 1;
    for (int i = 0; i < n_warships && i < MAX_WARSHIPS; ++i)
        if (i != boat && warship_on_map(i) && visible(boat, i)) return 1;
    return 0;
}

// Also stores the raft found, or NONE, in the boat's state, where SUB_TO_LIFERAFT later looks for
// its destination.
int any_liferafts(int boat) {
    sub[boat].liferaft = static_cast<u8>(first_visible_liferaft(boat));
    return sub[boat].liferaft != NONE;
}

// Capital targets first, then the nearer.
static int better_target(int boat, int i, int choice) {
    if (choice == NONE) return 1;
    const int ci = capital_target(boat, i), cc = capital_target(boat, choice);
    const int nearer = get_range(boat, i) < get_range(boat, choice);
    // A capital choice gives way only to a nearer capital ship. If the choice is a lesser ship at
    // range 3, a capital ship at range 8 replaces it, and a lesser ship at range 1 cannot then win
    // the place back. Equal ranges within a class keep the earlier ship.
    return (ci && nearer) || (ci && !cc) || (!cc && nearer);
}

// Both outputs are reset before the depth test, so at any other depth the caller gets NONE and 0.
// The count takes in every enemy seen, not just capital targets, and feeds the report test.
int enemy_ships_present(int boat, int& target, int& count) {
    target = NONE;
    count = 0;
    if (!at_periscope_depth(boat)) return 0;
    for (int i = 0; i < n_warships && i < MAX_WARSHIPS; ++i) {
        if (!warship_on_map(i) || same_nation(boat, i) || shore_unit(i) || !visible(boat, i))
            continue;
        ++count;
        if (better_target(boat, i, target)) target = i;
    }
    return count > 0;
}

int in_firing_position(int boat, int target) { return ship_in_sight(boat, target, 0, 2, 0); }

// Shifts whichever patrol point is in use. The references are written only on success, so each try
// starts from the same sector, and after nine failures the point stays where it was.
void change_patrol_sector(int boat) {
    SubmarineState& s = sub[boat];
    u8& px = s.patrol_point == 0 ? s.patrol_x1 : s.patrol_x2;
    u8& py = s.patrol_point == 0 ? s.patrol_y1 : s.patrol_y2;
    for (int tries = 0; tries < 9; ++tries) {
        const int sx = px + die_roll(2), sy = py + die_roll(2);
        if (legal_sector(sx, sy) && !land_sector(sx, sy)) {
            px = static_cast<u8>(sx);
            py = static_cast<u8>(sy);
            return;
        }
    }
}

int test_sub_report(int boat) { return t_flag(sub[boat].flags, SUB_REPORT_DUE); }
void set_sub_report(int boat) { s_flag(&sub[boat].flags, SUB_REPORT_DUE); }
void reset_sub_report(int boat) { r_flag(&sub[boat].flags, SUB_REPORT_DUE); }

// True only in the first minute of hours 3 and 20. submarine_decision turns it into a flag, so the
// report stays due until it is sent.
int sub_report_time() {
    const int h = the_hour();
    return clock_mins == 0 && (h == 3 || h == 20);
}

int total_nme_in_report(int report) {
    int n = 0;
    for (int t = 0; t < 11; ++t) n += srep[report].seen[t];
    return n;
}

// A boat shadowing a force reports it again only when it sees more of it
// than it has already reported: an equal count is old news.
int good_reason_to_report(int boat, int sx, int sy, int count) {
    // The walk ends at the first index outside the table, which is how NONE closes a chain. The
    // second counter stops a chain that loops back on itself. If a held report for this sector
    // totals 3, seeing 3 gives no reason to report, while seeing 4 does.
    for (int r = sub[boat].srep_list, n = 0; r < MAX_SECTOR_REPORTS && n < MAX_SECTOR_REPORTS;
         r = srep[r].next, ++n) {
        const SectorReport& p = srep[r];
        if (p.kind == 0 && p.sx == sx && p.sy == sy && total_nme_in_report(r) >= count) return 0;
    }
    return 1;
}

// Hands the boat's held reports to the transmission pass and empties its list.
static void release_reports(int boat, int state) {
    int r = sub[boat].srep_list;
    for (int n = 0; r < MAX_SECTOR_REPORTS && n < MAX_SECTOR_REPORTS; ++n) {
        // The link must be read before it is overwritten two lines below, or the rest of the chain
        // would be lost.
        const int next = srep[r].next;
        set_srep_active(r, state);
        srep[r].next = NONE;
        r = next;
    }
    sub[boat].srep_list = NONE;
}

void make_sub_reports(int boat) {
    release_reports(boat, 1);
    reset_sub_report(boat);
}

// The rules of one mode: an action (1..17), or a new mode as 100 + mode.
static constexpr int NEW_MODE = 100;

static int patrol_rules(int boat) {
    if (sub_damaged(boat)) return NEW_MODE + SUB_DAMAGED;
    if (anything_in_sight(boat)) {
        // Done before the hand-over, so that a sighting outside the centre makes the boat keep
        // down by day there from now on.
        recalculate_combat_zone(boat);
        return NEW_MODE + SUB_ATTACK;
    }
    const int raft = any_liferafts(boat);
    if (raft && on_surface(boat)) return SUB_TO_LIFERAFT;
    // A boat already on the surface goes to any raft it sees, but a submerged one comes up for it
    // only under the rescue order.
    if (raft && sub[boat].orders == CAPITAL_AND_RESCUE) return SUB_SURFACE;
    // Reports go out only from the surface. The flag stays set while the boat rises, so a later
    // decision finds it surfaced and sends them.
    if (test_sub_report(boat)) return submerged(boat) ? SUB_SURFACE : SUB_SEND_REPORTS;
    // From here the boat is either up, by night or outside the combat zone, or working its way to
    // periscope depth.
    if (night_time() || !in_combat_zone(boat))
        return submerged(boat) ? SUB_SURFACE : SUB_PATROL_SURFACED;
    if (on_surface(boat)) return SUB_DIVE;
    if (at_periscope_depth(boat)) return SUB_PATROL_PERISCOPE;
    return SUB_TO_PERISCOPE;
}

static int attack_rules(int boat) {
    SubmarineState& s = sub[boat];
    if (sub_badly_damaged(boat)) return NEW_MODE + SUB_DAMAGED;
    if (any_aircraft(boat)) {
        // Being seen from the air counts as being located, so the boat stays down for the next
        // hour even after the aircraft have gone.
        set_last_located(boat);
        change_patrol_sector(boat);
        return on_surface(boat) ? SUB_CRASH_DIVE : SUB_DIVE_DEEP;
    }
    if (located_recently(boat)) return on_surface(boat) ? SUB_CRASH_DIVE : SUB_DIVE_DEEP;
    if (located_an_hour_ago(boat)) {
        // Without this the boat would bounce between modes: patrol would see the same ships, hand
        // back to attack, and find the same old location again.
        clear_last_located(boat);
        return at_periscope_depth(boat) ? NEW_MODE + SUB_PATROL : SUB_TO_PERISCOPE;
    }
    if (on_surface(boat)) return SUB_DIVE;
    if (!at_periscope_depth(boat)) return SUB_TO_PERISCOPE;
    int target = NONE, count = 0;
    if (enemy_ships_present(boat, target, count)) {
        s.target = static_cast<u8>(target);
        const int sx = get_sx(warship[boat].x), sy = get_sy(warship[boat].y);
        // The report is only prepared and marked due here. It is sent by the patrol rules once the
        // boat has left the attack and surfaced.
        if (good_reason_to_report(boat, sx, sy, count) && prepare_sub_report(boat, sx, sy))
            set_sub_report(boat);
        // With no torpedoes, or with a lesser ship under restricted orders, the boat only shadows
        // from periscope depth.
        if (out_of_torpedoes(boat) || (!capital_target(boat, target) && s.orders != ATTACK_ANY)) {
            change_patrol_sector(boat);
            return SUB_PATROL_PERISCOPE;
        }
        if (in_firing_position(boat, target)) {
            change_patrol_sector(boat);
            // Firing gives the boat away. At the next decision located_recently holds, and the
            // boat goes deep instead of firing again.
            set_last_located(boat);
            return SUB_FIRE;
        }
        return SUB_CLOSE;
    }
    if (anything_in_sight(boat)) return SUB_PATROL_PERISCOPE;
    return NEW_MODE + SUB_PATROL;
}

static int damaged_rules(int boat) {
    if (submarine_crippled(boat)) return SUB_ABANDON;
    if (sub_badly_damaged(boat)) return on_surface(boat) ? SUB_STAY_SURFACED : SUB_SURFACE;
    // Flooding from 16 to 50 does not keep a boat out of a fight. At 30, patrol hands over to
    // damaged, damaged to attack on a sighting, and the attack rules keep the boat, since they
    // give way only above 50.
    if (anything_in_sight(boat)) return NEW_MODE + SUB_ATTACK;
    if (!sub_damaged(boat)) return NEW_MODE + SUB_PATROL;
    return on_surface(boat) ? SUB_STAY_SURFACED : SUB_SURFACE;
}

void submarine_decision(int boat) {
    if (!a_boat(boat)) return;
    SubmarineState& s = sub[boat];
    // An empty boat loses its general attack order and keeps to CAPITAL_ONLY from then on.
    if (s.orders == ATTACK_ANY && out_of_torpedoes(boat)) s.orders = CAPITAL_ONLY;
    if (sub_report_time()) set_sub_report(boat);
    if (s.mode < SUB_PATROL || s.mode > SUB_DAMAGED) s.mode = SUB_PATROL;
    // The modes hand over to each other. Only the attack rules' clearing of
    // an old location changes what the rules see, so a sound chain passes
    // each mode at most twice (patrol, damaged, attack, patrol, damaged,
    // attack: five hand-overs); the bound only stops a chain that never
    // settles, and then the boat simply waits.
    int action = 0;
    for (int runs = 0; runs < 8; ++runs) {
        const int r = s.mode == SUB_PATROL   ? patrol_rules(boat)
                      : s.mode == SUB_ATTACK ? attack_rules(boat)
                                             : damaged_rules(boat);
        if (r < NEW_MODE) {
            action = r;
            break;
        }
        s.mode = static_cast<u8>(r - NEW_MODE);
    }
    s.action = static_cast<u8>(action);
}

// Appends n depth changes to the boat's plan, which holds at most ten codes.
static void plan_depth_steps(int boat, int n, u8 code) {
    Warship& w = warship[boat];
    for (int i = 0; i < n && w.plan_length < 10; ++i) w.plan[w.plan_length++] = code;
}

// Plans the boat's next moves toward a point, at full speed or slowing to it.
static void steer_boat_to(int boat, int x, int y, int heading, int dest_x, int dest_y, int slow) {
    best_action(0, boat, x, y, heading, SHIP_COURSE, dest_x, dest_y, NONE, 0, slow);
}

void sub_on_patrol(int boat, int x, int y, int heading) {
    SubmarineState& s = sub[boat];
    const int sx = s.patrol_point == 0 ? s.patrol_x1 : s.patrol_x2;
    const int sy = s.patrol_point == 0 ? s.patrol_y1 : s.patrol_y2;
    int gx = centre_sx(sx), gy = centre_sy(sy);
    if (s.patrol_type == PATROL_ROUND_POINT) {
        // Scatters the goal around the centre of the sector. A roll of 1 gives -10 squares, 3
        // gives 0 and 5 gives +10, for each axis separately.
        gx += 5 * die_roll(5) - 15;
        gy += 5 * die_roll(5) - 15;
    } else if (s.patrol_type == PATROL_SWEEP && diagonal_distance(x, y, gx, gy) <= 8) {
        // Within 8 squares of one end of the sweep the boat turns for the other at once, so it
        // never has to hit the exact square.
        s.patrol_point = s.patrol_point == 0 ? 1 : 0;
        gx = centre_sx(s.patrol_point == 0 ? s.patrol_x1 : s.patrol_x2);
        gy = centre_sy(s.patrol_point == 0 ? s.patrol_y1 : s.patrol_y2);
    }
    steer_boat_to(boat, x, y, heading, gx, gy, 0);
}

void act_on_sub_decision(int boat) {
    if (!a_boat(boat)) return;
    SubmarineState& s = sub[boat];
    Warship& w = warship[boat];
    const int x = w.x, y = w.y, heading = w.heading;
    const int depth = s.depth;
    switch (s.action) {
    // At depth 60 this plans three rises. From MAX_DEPTH it takes ten, which is just what an empty
    // plan can hold.
    case SUB_SURFACE: plan_depth_steps(boat, depth / DEPTH_STEP, RISE); break;
    case SUB_PATROL_SURFACED:
    case SUB_PATROL_PERISCOPE: sub_on_patrol(boat, x, y, heading); break;
    case SUB_DIVE:
        if (depth == 0) plan_depth_steps(boat, 1, DIVE);
        break;
    case SUB_DIVE_DEEP: {
        // At depth 20 there is room for nine steps and six are planned; at 160 only two fit, and
        // at MAX_DEPTH none.
        const int n = (MAX_DEPTH - depth) / DEPTH_STEP;
        if (n >= 1) plan_depth_steps(boat, n < 6 ? n : 6, DIVE);
        break;
    }
    case SUB_CRASH_DIVE:
        if (depth == 0) plan_depth_steps(boat, 3, DIVE);
        break;
    case SUB_FIRE: {
        if (s.target >= MAX_WARSHIPS || out_of_torpedoes(boat)) break;
        const Warship& t = warship[s.target];
        // A spread that could not be launched leaves the torpedoes aboard.
        const int before = w.tt_attacks_made;
        fire_torpedo(boat, x, y, heading, 4, s.target, t.x, t.y);
        // A spread uses four torpedoes. A boat with three left ends at 0, because the count is
        // unsigned and must not wrap.
        if (w.tt_attacks_made != before) s.torpedoes = static_cast<u8>(s.torpedoes > 4 ? s.torpedoes - 4 : 0);
        break;
    }
    case SUB_CLOSE:
        if (s.target < MAX_WARSHIPS)
            steer_boat_to(boat, x, y, heading, warship[s.target].x, warship[s.target].y, 0);
        break;
    case SUB_SEND_REPORTS:
        // A report can fall due by the clock with nothing held, so one is prepared on the spot for
        // the present sector.
        if (s.srep_list == NONE) prepare_sub_report(boat, get_sx(x), get_sy(y));
        make_sub_reports(boat);
        break;
    case SUB_TO_LIFERAFT:
        if (s.liferaft < MAX_LIFEBOATS)
            steer_boat_to(boat, x, y, heading, lifeboat[s.liferaft].x, lifeboat[s.liferaft].y, 1);
        break;
    case SUB_ABANDON: man_the_lifeboats(0, boat, x, y); break;
    case SUB_TO_PERISCOPE:
        // Stops at periscope depth: from 100 it plans (100 - 20) / 20 = 4 rises.
        if (depth > PERISCOPE_DEPTH)
            plan_depth_steps(boat, (depth - PERISCOPE_DEPTH) / DEPTH_STEP, RISE);
        break;
    default: break;
    }
}

int test_for_submerged_sub(int x, int y) {
    // y indexes y_ships below, so a square off the map must be turned away first. sonar_scan
    // counts on this near the edges.
    if (!legal(x, y)) return NONE;
    for (int s = y_ships[y], n = 0; s < MAX_WARSHIPS && n < MAX_WARSHIPS;
         s = warship[s].next_in_row, ++n)
        if (warship[s].x == x && submerged_sub(s)) return s;
    return NONE;
}

// On a miss boat becomes NONE, but px and py keep the values the caller gave them.
int sonar_scan(int ship, int x, int y, int direction, int& boat, int& px, int& py) {
    (void)ship;
    const int d = direction & 7;
    for (const auto& step : sonar_table[d]) {
        // A square off the map holds nothing.
        const int sx = x + step[0], sy = y + step[1];
        const int found = test_for_submerged_sub(sx, sy);
        if (found != NONE) {
            boat = found;
            px = sx;
            py = sy;
            return 1;
        }
    }
    boat = NONE;
    return 0;
}

// Drops up to four charges and returns 1 when the hunters believe the boat is sunk, which can be
// so when it is only flooded. With four charges against a shallow boat a die of 3 makes 7 and
// floods it, and 4 or more sinks it. At depth 180 two points come off, so 5 floods and 6 sinks. A
// single charge reaches 7 at best and cannot sink.
int depth_charge_attack(int ship, int x, int y, int boat) {
    (void)x;
    (void)y;
    Warship& w = warship[ship];
    const int n = w.depth_charges < 4 ? w.depth_charges : 4;
    if (n == 0) return 0;
    int roll = die_roll(6) + n;
    if (sub[boat].depth > 100) --roll;
    if (sub[boat].depth > 160) --roll;
    int success = 0;
    if (roll == 7) {
        enflict_damage(boat, DAMAGE_FLOOD_5, HIT_DEPTH_CHARGE, SIDE_PORT, 0, PART_HULL, BY_SHIP, ship);
        // The oil slick convinces the hunters more often than not.
        success = die_roll(6) >= 4;
    } else if (roll >= 8) {
        sink_submarine(boat, ship);
        success = 1;
    }
    w.depth_charges = static_cast<u8>(w.depth_charges - n);
    return success;
}

// remove_ship comes before distant_warship, because the boat must be unlinked from its row while
// it still stands there.
void sink_submarine(int boat, int attacker) {
    kill_crew(boat, 1, 1);
    remove_ship(boat);
    distant_warship(boat);
    Warship& w = warship[boat];
    w.status = SUNK;
    w.attacker_kind = BY_SHIP;
    w.attacker = static_cast<u8>(attacker);
    // Reports still held aboard go down with the boat.
    if (a_boat(boat)) release_reports(boat, 0);
}

// Needed before the casts to u16, where a square of -1 would turn into a very large one.
static int clamp_square(int v) { return v < 0 ? 0 : (v >= MAP_SIZE ? MAP_SIZE - 1 : v); }

void sub_search(int t, int ship, int x, int y, int heading) {
    Warship& w = warship[ship];
    int d = w.guide_bearing & 7;
    // Each round costs 6 minutes, and a contact pays them back. With 30 left, a round without
    // contact leaves 24 and one in contact leaves 30.
    w.asw_minutes = static_cast<u8>(w.asw_minutes > 6 ? w.asw_minutes - 6 : 0);
    int boat = NONE, px = 0, py = 0;
    if (sonar_scan(ship, x, y, d, boat, px, py)) {
        set_last_located(boat);
        w.asw_x = static_cast<u16>(px);
        w.asw_y = static_cast<u16>(py);
        // Rounds in contact do not count against the search.
        w.asw_minutes = static_cast<u8>(w.asw_minutes <= 249 ? w.asw_minutes + 6 : 255);
        if (px == x && py == y) {
            if (depth_charge_attack(ship, x, y, boat)) {
                send_sub_sunk_report(t, ship);
                // Ends the hunt: the test at the bottom sends the ship back to its station.
                w.asw_minutes = 0;
            }
        } else {
            best_action(t, ship, x, y, heading, SHIP_COURSE, px, py, NONE, 0, 1);
            // Turns the next scan toward the contact, since d is saved as the bearing below.
            d = get_facing(x, y, px, py);
        }
    } else {
        // The ship has reached the search point and found nothing, so the point moves two squares
        // on along the same bearing. The clamp holds it at the map edge.
        if (diagonal_distance(x, y, w.asw_x, w.asw_y) <= 1) {
            w.asw_x = static_cast<u16>(clamp_square(w.asw_x + 2 * adj_tab[d][0]));
            w.asw_y = static_cast<u16>(clamp_square(w.asw_y + 2 * adj_tab[d][1]));
        }
        best_action(t, ship, x, y, heading, SHIP_COURSE, w.asw_x, w.asw_y, NONE, 0, 0);
    }
    w.guide_bearing = static_cast<u8>(d);
    // Tested after the attack, so a ship that has just dropped its last charges gives up the
    // search in the same round.
    if (w.depth_charges == 0) {
        w.asw_minutes = 0;
        send_no_depth_charges(t, ship);
    }
    if (w.asw_minutes == 0) {
        w.order = SHIP_STATION;
        set_tf_station(ship);
    }
}

void calc_sub_position(int ship, int signal) {
    const Signal& g = cs[signal];
    const int spotter = g.unit[0];
    // A hunt order must name the ship that took the bearing and a direction.
    if (spotter >= MAX_WARSHIPS || !warship_on_map(spotter) || g.direction > 7)
        return;
    Warship& w = warship[ship];
    // Places the search point five steps from the spotter along the reported direction. A step of
    // (1, 0) from x 100 gives x 105.
    w.asw_x = static_cast<u16>(clamp_square(warship[spotter].x + 5 * adj_tab[g.direction][0]));
    w.asw_y = static_cast<u16>(clamp_square(warship[spotter].y + 5 * adj_tab[g.direction][1]));
    // The same direction aims the first sonar scan.
    w.guide_bearing = g.direction;
}

void set_search_time(int ship, int signal) { warship[ship].asw_minutes = cs[signal].value; }

static void report_to_flagship(int t, int ship, int kind) {
    const int flagship = tf_flagship(t);
    // With no flagship to receive it, the report is dropped.
    if (flagship != NONE) send_a_report(ship, flagship, kind);
}

void send_sub_sunk_report(int t, int ship) { report_to_flagship(t, ship, REPORT_SUB_SUNK); }
void send_no_depth_charges(int t, int ship) { report_to_flagship(t, ship, REPORT_NO_CHARGES); }

}  // namespace tarvik
