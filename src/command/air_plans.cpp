/*
 * Plans a task force's flying and puts it into signals: scouting fans, strikes and recalls.
 * Nothing takes off directly from here; the functions write orders into signal slots, store the
 * numbers of CAP and ASP patrols wanted, and note an hour of return for an airgroup sent out. That
 * hour links the calls, since airgroup_on_deck() stays false until the clock reaches it. Ranges
 * and times are worked out from the first section of an airgroup, which speaks for the rest.
 */
#include "command/air_plans.h"

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "command/comsubpac.h"
#include "command/tf_course.h"
#include "command/intelligence.h"
#include "command/reorganise.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/squares.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"

namespace tarvik {

// A force on the island holder's side searches away from it, out to sea:
// Japan's to the East, America's to the West; any other towards the island.
int get_air_search_dir(int t) {
    const int nation = tf[t].nation & 1;
    if (Tarvik_nation(nation)) return nation == 1 ? DIR_E : DIR_W;
    return get_facing(tf[t].sx, tf[t].sy, 26, 26);
}

void allow_carrier_turns(int t) { tf[t].flags |= TF_CARRIER_TURNS; }
void set_attack_permission(int t) { tf[t].flags |= TF_ATTACK_PERMISSION; }

void disallow_carrier_turns(int t) { tf[t].flags &= static_cast<u8>(~TF_CARRIER_TURNS); }
int test_carrier_turns(int t) { return t_flag(tf[t].flags, TF_CARRIER_TURNS); }
// A refused attack also ends the request for it.
void clear_attack_permission(int t) {
    tf[t].flags &= static_cast<u8>(~TF_ATTACK_PERMISSION);
    if (tf[t].request == REQUEST_ATTACK) clear_request(t);
}

namespace {

constexpr int ISLAND_SX = 26, ISLAND_SY = 26;

int valid_airgroup(int g) { return g >= 0 && g < N_AIRGROUPS; }
int valid_section_index(int s) { return s >= 0 && s < MAX_SECTIONS && s < n_sections; }

// The first section of an airgroup, 255 when it has none.
int first_section(int t, int g) {
    if (!valid_airgroup(g) || tf[t].airgroups[g].count == 0) return NONE;
    const int s = tf[t].airgroups[g].sections[0];
    return valid_section_index(s) ? s : NONE;
}

int airgroup_size(const Airgroup& g) { return g.count < 24 ? g.count : 24; }

// An air order for one section, through its base ship; 255 when no slot
// is free, and then the order is dropped.
int section_order_signal(int flagship, int s, int air_order) {
    const int d = new_signal(flagship, section[s].base_ship);
    if (d == NONE) return NONE;
    cs[d].code = SIGNAL_SECTION_AIR_ORDER;
    cs[d].air_order = static_cast<u8>(air_order);
    cs[d].n_units = 0;
    add_unit_to_signal(d, s);
    // The signal is already waiting when the caller gets it, so send_scout() must fill in the
    // sectors directly afterwards, before signals are next handled.
    cs[d].state = SIGNAL_WAITING;
    return d;
}

void send_recall(int flagship, int s) { section_order_signal(flagship, s, ORDER_RECALL); }

}  // namespace

// Scout fans: the number of scouts, then the points of their legs as sector
// offsets. Even rows are centred on West, odd rows on North-West.
const signed char fan_table[14][35] = {
    {4, -1, -5, -4, -3, -5, 0, -4, 3, -1, 5},
    {4, -4, -3, -5, 0, -4, 3, -1, 5, 2, 5},
    {6, -1, -7, -4, -6, -7, -3, -7, 0, -7, 3, -4, 6, -1, 7},
    {6, -6, -4, -7, -1, -7, 2, -5, 5, -2, 7, 1, 7, 4, 6},
    {8, -2, -10, -5, -9, -8, -6, -9, -3, -10, 0, -9, 3, -8, 6, -5, 9, -2, 10},
    {8, -9, -5, -10, -2, -10, 1, -9, 4, -7, 7, -4, 9, -1, 10, 2, 10, 5, 9},
    {10, -3, -12, -6, -11, -9, -9, -11, -6, -12, -3, -12, 0, -12, 3, -11, 6, -9, 9, -6, 11, -3, 13},
    {10, -11, -6, -12, -3, -12, 0, -12, 3, -11, 6, -9, 9, -6, 11, -3, 12, 0, 12, 3, 12, 6, 11},
    {12, -2, -15, -6, -14, -9, -12, -12, -9, -14, -6, -15, -3, -15, 0, -15, 3, -14, 6, -12, 9, -9, 12, -6, 14, -2, 15},
    {12, -13, -8, -14, -5, -15, -2, -15, 1, -14, 4, -13, 7, -11, 10, -8, 13, -5, 14, -2, 15, 1, 15, 4, 14, 7, 13},
    {12, -4, -20, -8, -18, -12, -16, -16, -12, -18, -8, -20, -4, -20, 0, -20, 4, -18, 8, -16, 12, -12, 16, -8, 18, -4, 20},
    {12, -17, -10, -19, -6, -20, -2, -20, 2, -19, 6, -17, 10, -14, 13, -10, 17, -6, 19, -2, 20, 1, 20, 5, 19, 9, 15},
    {16, -3, -25, -7, -24, -11, -22, -15, -20, -19, -16, -22, -12, -24, -8, -25, -4, -25, 0,
     -25, 4, -24, 8, -22, 12, -19, 16, -15, 20, -11, 22, -7, 24, -3, 25},
    {16, -21, -14, -23, -10, -24, -6, -25, -2, -25, 2, -24, 6, -23, 10, -21, 14, -18, 18,
     -14, 21, -10, 23, -6, 24, -2, 25, 1, 25, 5, 24, 9, 23, 13, 20},
};

int fan_row(int d, int miles) {
    // A row can reach farther than the depth that picks it: 350 miles takes row 10, whose points
    // lie up to 20 sectors, or 400 miles, out along an axis. The 50 miles that
    // get_fan_search_miles() takes off the radius make up for this. The low bit of d then picks
    // the odd row for a diagonal direction.
    const int row = miles >= 450 ? 12 : miles >= 350 ? 10 : miles >= 275 ? 8 : miles >= 225 ? 6
                  : miles >= 175 ? 4 : miles >= 125 ? 2 : 0;
    return row + (d & 1);
}

// The j-th leg flown: from the middle of the fan outwards.
int fan_leg(int n, int j) {
    // Four scouts take legs 2, 1, 3 and 0, so when fewer can go the gaps are at the edges of the
    // fan.
    const int step = (j + 1) / 2;
    return n / 2 + (j % 2 ? -step : step);
}

// Turns a point drawn for West or North-West to direction d; those two fall to default unchanged.
// y grows northwards: the West point (-5, 0) becomes (0, 5) for North. The old values are kept in
// px and py because North and South swap the axes.
void turn_point(int d, int& x, int& y) {
    const int px = x, py = y;
    switch (d & 7) {
    case DIR_N: x = py; y = -px; break;
    case DIR_NE: case DIR_E: x = -px; break;
    case DIR_SE: x = -px; y = -py; break;
    case DIR_S: x = -py; y = px; break;
    case DIR_SW: y = -py; break;
    default: break;
    }
}

void send_scout(int flagship, int s, int x1, int y1, int x2, int y2) {
    // Tested as int before the points are stored as u8, where a negative sector would wrap into a
    // large one. A leg off the map takes up no signal slot.
    if (!legal_sector(x1, y1) || !legal_sector(x2, y2)) return;
    const int d = section_order_signal(flagship, s, ORDER_SCOUT);
    if (d == NONE) return;
    cs[d].n_sectors = 2;
    cs[d].sx[0] = static_cast<u8>(x1);
    cs[d].sy[0] = static_cast<u8>(y1);
    cs[d].sx[1] = static_cast<u8>(x2);
    cs[d].sy[1] = static_cast<u8>(y2);
}

int get_cruising_radius(int s) {
    if (!valid_section_index(s) || section[s].aircraft >= MAX_AIR_CLASSES) return 0;
    const int range = air_class[section[s].aircraft].cruising_range;
    // 100 miles are kept in hand and the rest halved for out and back: a range of 900 gives a
    // radius of 400.
    return range > 100 ? (range - 100) / 2 : 0;
}

// A strike goes no farther than its sections can fly on a full tank, after
// half an hour circling while the airgroup assembles (fifty movement steps at
// cruising speed), and still arrive a sector short of being low on fuel, so
// that they attack before they turn home. Each sector out costs 200 points (40
// squares at 5) and raises what they keep for the way home by 400; 400 more
// are kept beyond that.
int get_strike_radius(int s) {
    if (!valid_section_index(s) || section[s].aircraft >= MAX_AIR_CLASSES) return 0;
    const int assembly = 50 * ((air_class[section[s].aircraft].cruising_speed + 5) / 10);
    const int spare = full_tank(s) - assembly - 400;
    // A speed of 120 makes 50 * 12 = 600 points for assembly. A full tank of 4600 then leaves 4600
    // - 600 - 400 = 3600, and at 600 a sector 3600 / 600 - 1 = 5 sectors, or 100 miles. Under 1200
    // not even one sector is left.
    const int miles = spare < 1200 ? 0 : 20 * (spare / 600 - 1);
    const int radius = get_cruising_radius(s);
    return miles < radius ? miles : radius;
}

int get_journey_time(int s, int miles) {
    if (!valid_section_index(s) || section[s].aircraft >= MAX_AIR_CLASSES) return 1;
    const unsigned speed = air_class[section[s].aircraft].cruising_speed;
    // Whole hours, with one added for the part lost in the division: 500 miles at 150 give 3 + 1 =
    // 4. An exact division gets the extra hour too.
    return speed == 0 ? 1 : static_cast<int>(static_cast<unsigned>(miles) / speed + 1);
}

int get_fan_search_miles(int t, int& hours) {
    const int s = first_section(t, SCOUT);
    int depth = get_cruising_radius(s) - 50;
    if (depth > 500) depth = 500;
    if (depth < 0) depth = 0;
    // The 50 miles go back on for the journey time: a depth of 400 means 900 miles there and back,
    // which at a speed of 150 gives 7 hours.
    hours = get_journey_time(s, (depth + 50) * 2);
    return depth;
}

void order_fan_search(int t, int flagship, int sx, int sy, int d, int miles) {
    const signed char* fan = fan_table[fan_row(d, miles)];
    const int n = fan[0];
    const Airgroup& g = tf[t].airgroups[SCOUT];
    int sent = 0;
    for (int k = 0; k < airgroup_size(g) && sent < n; ++k) {
        const int s = g.sections[k];
        // Sections that cannot fly or act on an order of their own are passed over without using
        // up a leg.
        if (!valid_section_index(s) || !section_operational(s) || on_section_order(s)) continue;
        const int leg = fan_leg(n, sent++);  // a leg off the map is used all the same
        // n legs share n + 1 points, so a leg ends where the next begins. The largest rows have 16
        // legs and 17 points, 1 + 34 = 35 numbers, which is the table's full width.
        int x1 = fan[1 + 2 * leg], y1 = fan[2 + 2 * leg];
        int x2 = fan[3 + 2 * leg], y2 = fan[4 + 2 * leg];
        turn_point(d, x1, y1);
        turn_point(d, x2, y2);
        send_scout(flagship, s, sx + x1, sy + y1, sx + x2, sy + y2);
    }
}

void directed_search(int t, int flagship, int sx, int sy) {
    TaskForce& f = tf[t];
    if (f.airgroups[SCOUT].count != 0 && airgroup_on_deck(t, SCOUT)) {
        // A subordinate force, or one with no target known, keeps the search direction it already
        // had.
        int tx = 0, ty = 0;
        if (!subordinate_force(t) && select_best_target(tx, ty))
            f.search_dir = static_cast<u8>(get_facing(sx, sy, tx, ty));
        int hours = 0;
        const int depth = get_fan_search_miles(t, hours);
        // Until this hour airgroup_on_deck() is false, so repeated calls in the meantime send no
        // second fan.
        f.airgroups[SCOUT].return_hour = static_cast<u8>(clock_hours + hours);
        order_fan_search(t, flagship, sx, sy, f.search_dir, depth);
        warn_asp(t, sx, sy);
    }
    if (surface_force(t)) direct_asw(t, flagship);
}

int target_in_aircraft_range(int t, int airgroup, int sx, int sy, int tx, int ty) {
    const int s = first_section(t, airgroup);
    if (s == NONE) return 0;
    return get_cruising_radius(s) >= 20 * diagonal_distance(sx, sy, tx, ty);
}

int target_in_strike_range(int t, int airgroup, int sx, int sy, int tx, int ty) {
    const int s = first_section(t, airgroup);
    if (s == NONE) return 0;
    return get_strike_radius(s) >= 20 * diagonal_distance(sx, sy, tx, ty);
}

void maintain_cap(int t, int cap, int asp) {
    // Only the numbers wanted are stored; no patrol is launched or recalled here.
    tf[t].cap_wanted = static_cast<u8>(cap);
    tf[t].asp_wanted = static_cast<u8>(asp);
}

void terminate_cap_and_search(int t, int flagship) {
    maintain_cap(t, 0, 0);
    recall_airgroup(t, flagship, SCOUT);
}

void set_maximum_cap(int t) { tf[t].cap_wanted = tf[t].airgroups[CAP].count; }
void set_maximum_asp(int t) { tf[t].asp_wanted = tf[t].airgroups[ASP].count; }

int attack_permission(int t) { return t_flag(tf[t].flags, TF_ATTACK_PERMISSION); }


int select_best_target(int& tx, int& ty) {
    int f = NONE;
    if (ipic.n_fleets == 0) return 0;
    // A main target at 3 or nearer comes before the carrier target; farther off it is only the
    // second choice. With no target tx and ty are left as they were.
    if (ipic.main_target < MAX_FLEETS && ipic.main_distance <= 3)
        f = ipic.main_target;
    else if (ipic.carrier_target < MAX_FLEETS)
        f = ipic.carrier_target;
    else if (ipic.main_target < MAX_FLEETS)
        f = ipic.main_target;
    if (f == NONE) return 0;
    tx = ipic.fleet_sx[f];
    ty = ipic.fleet_sy[f];
    return 1;
}

int target_in_range(int t, int sx, int sy, int& tx, int& ty) {
    if (!select_best_target(tx, ty)) return 0;
    const int flagship = tf_flagship(t);
    if (flagship >= MAX_WARSHIPS) return 0;
    // One airgroup answers for the force: a surface force without a section in group 4 has nothing
    // in range, whatever its other groups could reach.
    if (surface_force(t)) return target_in_strike_range(t, 4, sx, sy, tx, ty);
    if (warship[flagship].role == Air) return target_in_strike_range(t, 5, sx, sy, tx, ty);
    return 0;
}


int select_target_sector(int t, int airgroup, int sx, int sy, int& tx, int& ty, int& kind, int& heading) {
    if (ipic.n_fleets == 0) return 0;
    auto aim = [&](int fleet) {
        tx = ipic.fleet_sx[fleet];
        ty = ipic.fleet_sy[fleet];
        heading = ipic.fleet_heading[fleet];
        return target_in_strike_range(t, airgroup, sx, sy, tx, ty);
    };
    // Bombs for the land: over the island's sector, or over a sector where
    // only shore units were seen (a report from the air places them in the
    // sector the plane flew over, often beside the island's own).
    auto land_target = [&] {
        return (tx == ISLAND_SX && ty == ISLAND_SY) || reported_shore_units_only(t, tx, ty);
    };
    if (ipic.main_target < MAX_FLEETS && ipic.main_distance <= 3) {
        // A first choice out of range ends the selection; no other fleet is tried in its place,
        // though tx, ty and heading have already been changed.
        if (!aim(ipic.main_target)) return 0;
        kind = land_target() ? 9 : 3;
        return 1;
    }
    if (ipic.carrier_target < MAX_FLEETS) {
        if (!aim(ipic.carrier_target)) return 0;
        kind = 0;
        return 1;
    }
    if (ipic.main_target >= MAX_FLEETS || !aim(ipic.main_target)) return 0;
    kind = land_target() ? 2 : 0;
    return 1;
}

void direct_airstrike(int t, int flagship, int airgroup, int sx, int sy, int tx, int ty, int kind, int heading) {
    if (!valid_airgroup(airgroup)) return;
    Airgroup& g = tf[t].airgroups[airgroup];
    g.target_sx = static_cast<u8>(tx);
    g.target_sy = static_cast<u8>(ty);
    g.attack_kind = static_cast<u8>(kind);
    // The journey time out to the target: 200 miles at 150 give 1 + 1 = 2 hours, during which
    // airgroup_on_deck() is false.
    g.return_hour = static_cast<u8>(clock_hours + get_journey_time(first_section(t, airgroup), 20 * diagonal_distance(sx, sy, tx, ty)));
    const int d = new_signal(flagship, flagship);
    if (d == NONE) return;  // no slot: the strike waits, its target kept
    cs[d].code = SIGNAL_TF_AIR_ORDER;
    cs[d].air_order = ORDER_STRIKE;
    cs[d].airgroup = static_cast<u8>(airgroup);
    cs[d].n_sectors = 1;
    cs[d].sx[0] = static_cast<u8>(tx);
    cs[d].sy[0] = static_cast<u8>(ty);
    cs[d].attack = static_cast<u8>(kind);
    cs[d].direction = static_cast<u8>(heading);
    cs[d].state = SIGNAL_WAITING;
}

int airgroup_on_deck(int t, int airgroup) {
    // Goes by the clock alone; where the sections are is not looked at.
    return valid_airgroup(airgroup) && clock_hours >= tf[t].airgroups[airgroup].return_hour;
}

int change_of_target(int t, int airgroup, int tx, int ty) {
    if (!valid_airgroup(airgroup)) return 0;
    const Airgroup& g = tf[t].airgroups[airgroup];
    return g.target_sx != tx || g.target_sy != ty;
}

int time_to_redirect(int t, int airgroup) {
    const int s = first_section(t, airgroup);
    // A first section with nothing loaded has no strike left to turn to another sector.
    return s != NONE && section[s].load != 0;
}


void recall_airgroup(int t, int flagship, int airgroup) {
    if (!valid_airgroup(airgroup)) return;
    const Airgroup& g = tf[t].airgroups[airgroup];
    for (int k = 0; k < airgroup_size(g); ++k) {
        const int s = g.sections[k];
        // Sections already ordered home get no second signal. One whose recall found no free slot
        // still has its old order, so a later call tries it again.
        if (!valid_section_index(s) || !section_airborne(s) || section[s].order == ORDER_RECALL) continue;
        send_recall(flagship, s);
    }
}

void recall_bombers(int t, int flagship) {
    for (int g = 3; g <= 5; ++g) recall_airgroup(t, flagship, g);
}

void recall_evaders(int t, int flagship) {
    for (int g = 2; g <= 5; ++g) {
        // The first section's order decides for the whole airgroup; recall_airgroup() then calls
        // back its airborne sections, evading or not.
        const int s = first_section(t, g);
        if (s != NONE && section[s].order == ORDER_EVADE) recall_airgroup(t, flagship, g);
    }
}

}  // namespace tarvik
