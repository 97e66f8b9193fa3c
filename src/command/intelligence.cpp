/*
 * Turns one force's sector reports into the picture held in ipic, and answers the questions its
 * decision asks of that picture. scan_sector_reports empties the lists and sorts the reports into
 * raids, fleets and sources, while choose_targets_for keeps the two targets current as fleets are
 * added. The target tests, closest_air_raid and the two warn functions read the result, so a scan
 * for the same force has to come first. Reports leave in two stages: the scan and mark_old_reports
 * only mark them, and discard_deletions unlinks what is marked.
 */
#include "command/intelligence.h"

#include "command/air_plans.h"
#include "command/captain.h"
#include "core/chains.h"
#include "core/game_clock.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"
#include "signals/fighter_direction.h"
#include "signals/srep_table.h"

namespace tarvik {

// own_power outlives a scan: it changes only when a ship report from the flagship turns up, so the
// picture is more than scratch space.
IntelligencePicture ipic;

constexpr StateItem state_items[] = {TARVIK_STATE(ipic)};
extern constinit const StateList intelligence_state = state_list("intelligence", state_items);

namespace {

// Undamaged and damaged power of each ship type that fights at sea.
constexpr i16 power_table[8][2] = {
    {-8, -6}, {-4, -4}, {-3, -3}, {8, 4}, {5, 2}, {3, 1}, {2, 1}, {-2, -2},
};

int age_of(int r) { return time_difference(clock_hours, clock_mins, srep[r].hour, srep[r].minute); }

// Distance in sectors from the given sector to the one named in report r.
int distance_to(int sx, int sy, int r) { return diagonal_distance(sx, sy, srep[r].sx, srep[r].sy); }

// The slot of the entry with the greatest value, the first on ties.
int worst(const u8* values, int n, int greatest) {
    int w = 0;
    for (int i = 1; i < n; ++i)
        if (greatest ? values[i] > values[w] : values[i] < values[w]) w = i;
    return w;
}

// The next slot of a list kept by distance, or in a full list the farthest
// entry when the newcomer is nearer; 255 when it is not taken.
int nearer_slot(u8& n, const u8* distances, int max, int distance) {
    // The count grows here, so the caller must fill the slot it gets. In a full list a newcomer at
    // equal distance is refused: with a farthest entry of 6, distance 5 replaces it and 6 does
    // not.
    if (n < max) return n++;
    const int k = worst(distances, max, 1);
    return distance < distances[k] ? k : NONE;
}

// Clamps instead of wrapping, so a distance of 300 is stored as 255 and still ranks as far away
// rather than as 44.
u8 byte(int v) { return static_cast<u8>(v < 0 ? 0 : v > 255 ? 255 : v); }

void choose_targets_for(int k) {
    // A carrier target needs at least two carriers, and a later fleet takes over only with
    // strictly more. Distance plays no part here, so this target may differ from the main one.
    if (ipic.fleet_carriers[k] >= 2 &&
        (ipic.carrier_target == NONE || ipic.fleet_carriers[ipic.carrier_target] < ipic.fleet_carriers[k]))
        ipic.carrier_target = static_cast<u8>(k);
    const int m = ipic.main_target;
    // The nearest fleet is the main target; at equal distance the more powerful one wins.
    // main_distance is compared only once a main target exists, because a scan does not reset it.
    if (m == NONE || ipic.fleet_distance[k] < ipic.main_distance ||
        (ipic.fleet_distance[k] == ipic.main_distance && ipic.fleet_power[m] < ipic.fleet_power[k])) {
        ipic.main_target = static_cast<u8>(k);
        ipic.main_distance = ipic.fleet_distance[k];
    }
}

}  // namespace

int ship_power(int type, int damaged) {
    // Submarines and shore units add nothing to a surface fight.
    if (type < 0 || type > Transport) return 0;
    return power_table[type][damaged ? 1 : 0];
}

void add_air_raid_warning(int distance, int rsx, int rsy, int aircraft) {
    const int k = nearer_slot(ipic.n_raids, ipic.raid_distance, MAX_RAIDS, distance);
    if (k == NONE) return;
    ipic.raid_distance[k] = byte(distance);
    ipic.raid_sx[k] = byte(rsx);
    ipic.raid_sy[k] = byte(rsy);
    ipic.raid_aircraft[k] = byte(aircraft);
}

void add_source_warning(int distance, int ssx, int ssy) {
    const int k = nearer_slot(ipic.n_sources, ipic.source_distance, MAX_SOURCES, distance);
    if (k == NONE) return;
    ipic.source_distance[k] = byte(distance);
    ipic.source_sx[k] = byte(ssx);
    ipic.source_sy[k] = byte(ssy);
}

void add_enemy_fleet(int distance, int heading, int fsx, int fsy, int ships, int carriers, int power) {
    int k = ipic.n_fleets;
    int replaced = 0;
    if (k >= MAX_FLEETS) {
        // A full list gives up the fleet with the fewest carriers, and only to one with more. If
        // the six hold 0, 2, 1, 0, 3 and 1 carriers, a newcomer with one carrier takes the first
        // slot, and one with none is dropped.
        k = worst(ipic.fleet_carriers, MAX_FLEETS, 0);
        if (carriers <= ipic.fleet_carriers[k]) return;
        replaced = 1;
    } else {
        ++ipic.n_fleets;
    }
    ipic.fleet_distance[k] = byte(distance);
    // Cast without clamping, so that 255 stays the mark for an unknown heading.
    ipic.fleet_heading[k] = static_cast<u8>(heading);
    ipic.fleet_sx[k] = byte(fsx);
    ipic.fleet_sy[k] = byte(fsy);
    ipic.fleet_ships[k] = byte(ships);
    ipic.fleet_carriers[k] = byte(carriers);
    ipic.fleet_power[k] = static_cast<i16>(power);
    if (replaced && (ipic.main_target == k || ipic.carrier_target == k)) {
        // The fleet a target pointed at is gone: choose both afresh.
        ipic.main_target = ipic.carrier_target = NONE;
        // Runs over the whole list, since any remaining fleet may now be the best choice.
        // main_distance is set again by the first fleet tried.
        for (int i = 0; i < ipic.n_fleets; ++i) choose_targets_for(i);
    } else {
        choose_targets_for(k);
    }
}

int possible_air_raid(int sx, int sy, int r, int facing, int distance) {
    (void)sx;
    (void)sy;
    // A raid must be within 3 sectors and count at least 8 aircraft. Its heading may be unknown or
    // at most one step off the direct course to the force.
    if (distance > 3 || srep[r].count < 8) return 0;
    const int heading = srep[r].heading;
    // Over the force's own sector every heading is a threat.
    if (distance != 0 && heading != NONE && course_difference(heading, facing) > 1) return 0;
    // The age allowed in minutes grows with distance: 3 in the force's own sector, 9 at two
    // sectors, 12 at three.
    return age_of(r) <= 3 * distance + 3;
}

int get_tf_power(int r) {
    const SectorReport& s = srep[r];
    int power = 0;
    if (s.kind == SREP_ENEMY_SHIPS) {
        for (int t = 0; t < 8; ++t) {
            // Crippled ships count for nothing and damaged ones at the lower value. Of three ships
            // of a type worth 8 and 4, one damaged and one crippled, the sum is 4 + 8 = 12.
            const int damaged = get_srep_list3(r, t);
            const int crippled = get_srep_list2(r, t);
            power += damaged * ship_power(t, 1) + (s.seen[t] - crippled - damaged) * ship_power(t, 0);
        }
    } else if (s.kind == SREP_OWN_SHIPS) {
        // In a report of own ships, seen holds ship numbers rather than counts by type, so each
        // ship's present state is looked up. At most 11 numbers are read.
        const int n = s.count < 11 ? s.count : 11;
        for (int i = 0; i < n; ++i) {
            const int ship = s.seen[i];
            if (ship >= MAX_WARSHIPS || ship_crippled(ship)) continue;
            power += ship_power(get_type(ship), ship_damaged(ship));
        }
        // These three types are also reported as bare counts: places 0 to 2 of the third list give
        // the totals, and 3 to 5 the damaged among them.
        const int groups[3] = {Destroyer, Transport, Light_Cruiser};
        for (int g = 0; g < 3; ++g) {
            const int damaged = get_srep_list3(r, g + 3);
            power += damaged * ship_power(groups[g], 1) + (get_srep_list3(r, g) - damaged) * ship_power(groups[g], 0);
        }
    }
    return power;
}

int reported_shore_units_only(int t, int sx, int sy) {
    if (t < 0 || t >= MAX_TASK_FORCES) return 0;
    int shore = 0, others = 0;
    for_each_report(t, [&](int r) {
        const SectorReport& s = srep[r];
        if (s.kind != SREP_ENEMY_SHIPS || s.sx != sx || s.sy != sy) return;
        // Sums run over all matching reports, so a single ship of another kind in one of them
        // makes the answer 0.
        const int n = s.seen[Airbase] + s.seen[Battery];
        shore += n;
        others += s.count - n;
    });
    return shore > 0 && others <= 0;
}

void mark_for_deletion(int r) { set_srep_active(r, SREP_DELETE); }

void scan_sector_reports(int t, int flagship, int sx, int sy) {
    ipic.carrier_target = ipic.main_target = NONE;
    ipic.n_raids = ipic.n_fleets = ipic.n_sources = 0;
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    for_each_report(t, [&](int r) {
        const SectorReport& s = srep[r];
        const int d = distance_to(sx, sy, r);
        // The course from the reported sector towards the force, which is what a raid's heading is
        // compared with.
        const int facing = get_facing(s.sx, s.sy, sx, sy);
        switch (s.kind) {
            case SREP_ENEMY_SHIPS: {
                const int carriers = s.seen[Fleet_Carrier] + s.seen[Escort_Carrier];
                // Two or more ships, or a lone carrier, make a fleet; any other lone ship goes to
                // the anti-ship patrol as a source.
                if (s.count > 1 || carriers >= 1)
                    add_enemy_fleet(d, s.heading, s.sx, s.sy, s.count, carriers, get_tf_power(r));
                else if (s.count == 1)  // an empty sector is no source to watch
                    add_source_warning(d, s.sx, s.sy);
                break;
            }
            case SREP_OWN_SHIPS:
                // Only the flagship's own ship report sets the force's power; other reports of own
                // ships are marked without being used.
                if (get_srep_from_type(r) == SREP_SHIP && s.from == flagship)
                    ipic.own_power = static_cast<i16>(get_tf_power(r));
                // Marking leaves the list intact, so it can be done in the middle of this walk.
                mark_for_deletion(r);
                break;
            case SREP_AIRCRAFT:
                if (possible_air_raid(sx, sy, r, facing, d))
                    add_air_raid_warning(d, s.sx, s.sy, s.count);
                else
                    mark_for_deletion(r);
                break;
            case SREP_SOURCE:
                add_source_warning(d, s.sx, s.sy);
                mark_for_deletion(r);
                break;
            default: break;
        }
    });
}

int closest_air_raid() {
    int best = NONE;
    for (int i = 0; i < ipic.n_raids && i < MAX_RAIDS; ++i)
        if (ipic.raid_distance[i] < best) best = ipic.raid_distance[i];
    return best;
}

// The fleet count is tested first because main_distance may be left from an earlier scan when
// there are no fleets.
int surface_battle_imminent(int t) { return surface_force(t) && ipic.n_fleets >= 1 && ipic.main_distance <= 1; }

namespace {
int main_power() { return ipic.main_target < MAX_FLEETS ? ipic.fleet_power[ipic.main_target] : 0; }
}  // namespace

// Equal power counts as tempting, so with a fleet within 3 sectors exactly one of this and
// enemy_threatening holds. Both powers can be negative: an own power of -8 is threatened by a
// fleet of 0.
int enemy_tempting() { return ipic.n_fleets >= 1 && ipic.main_distance <= 3 && main_power() <= ipic.own_power; }
int enemy_threatening() { return ipic.n_fleets >= 1 && ipic.main_distance <= 3 && main_power() > ipic.own_power; }
// This test, secondary_target_located and no_targets divide the cases between them: after a scan
// exactly one is true.
int main_target_located() {
    return ipic.n_fleets >= 1 && (ipic.main_distance <= 3 || ipic.carrier_target != NONE);
}
int secondary_target_located() {
    return ipic.n_fleets >= 1 && ipic.carrier_target == NONE && ipic.main_distance > 3;
}
int no_targets() { return ipic.n_fleets == 0; }

int get_battle_facing(int t, int flagship, int sx, int sy) {
    // A fleet in the force's own sector gives no bearing, so the first sighting is tried next, if
    // the flagship can see it. Failing both, the facing depends on the nation: 0 for even, 4 for
    // odd.
    const int m = ipic.main_target;
    if (m < MAX_FLEETS && (ipic.fleet_sx[m] != sx || ipic.fleet_sy[m] != sy))
        return get_facing(sx, sy, ipic.fleet_sx[m], ipic.fleet_sy[m]);
    if (tf[t].n_sightings > 0) {
        const int seen = tf[t].sightings[0].ship;
        if (visible(flagship, seen)) return get_ship_facing(flagship, seen);
    }
    return (tf[t].nation & 1) == 0 ? 0 : 4;
}

int surface_battle(int t, int flagship) {
    const int n = tf[t].n_sightings < 12 ? tf[t].n_sightings : 12;
    for (int i = 0; i < n; ++i) {
        const int s = tf[t].sightings[i].ship;
        if (visible(flagship, s) && capable(s)) return 1;
    }
    return 0;
}

void warn_cap(int t) {
    tf[t].n_air_warnings = 0;
    // Larger raids are entered several times, once plus once for each full six aircraft: 8
    // aircraft give 2 warnings, 20 give 4.
    for (int i = 0; i < ipic.n_raids && i < MAX_RAIDS; ++i)
        for (int k = 0; k < ipic.raid_aircraft[i] / 6 + 1; ++k) add_aircraft_warning(t, ipic.raid_sx[i], ipic.raid_sy[i]);
}

void warn_asp(int t, int sx, int sy) {
    tf[t].n_ship_warnings = 0;
    u8 used[MAX_SOURCES] = {};
    const int n = ipic.n_sources < MAX_SOURCES ? ipic.n_sources : MAX_SOURCES;
    // Each step uses one source, so the loop ends after n steps at most.
    for (int step = 0; step < n && tf[t].n_ship_warnings < 4 && tf[t].n_ship_warnings < n; ++step) {
        // Takes the nearest unused source each time. The first one out of aircraft range ends the
        // search, since those left are no nearer. At most four warnings are made.
        int best = NONE;
        for (int i = 0; i < n; ++i)
            if (!used[i] && ipic.source_distance[i] < N_SECTORS &&
                (best == NONE || ipic.source_distance[i] < ipic.source_distance[best]))
                best = i;
        if (best == NONE || !target_in_aircraft_range(t, 2, sx, sy, ipic.source_sx[best], ipic.source_sy[best])) break;
        add_warship_warning(t, ipic.source_sx[best], ipic.source_sy[best]);
        used[best] = 1;
    }
}

// Carriers are in the count as well, so each is worth 6: six ships with two carriers make 16.
// Meant for enemy ship reports, where seen holds counts by type.
int get_target_value(int r) { return srep[r].count + 5 * (srep[r].seen[Fleet_Carrier] + srep[r].seen[Escort_Carrier]); }

int later_linked_report(int t, int r) {
    (void)t;
    const SectorReport& a = srep[r];
    // The later report may show up to four ships fewer but never under four: 10 ships need 6, and
    // 5 need 4.
    const int need = a.count - 4 > 4 ? a.count - 4 : 4;
    int found = 0;
    // Looks only at reports further down the list, so two reports of the same minute cannot each
    // rule out the other.
    for_each_report_from(a.next, [&](int l) {
        const SectorReport& b = srep[l];
        if (b.kind != SREP_ENEMY_SHIPS) return true;
        const int minutes = time_difference(b.hour, b.minute, a.hour, a.minute);
        if (minutes < 0) return true;
        // The enemy is allowed about one sector an hour, rounded to the nearest: 29 minutes allow
        // 0 sectors, 30 allow 1, 90 allow 2.
        found = diagonal_distance(a.sx, a.sy, b.sx, b.sy) <= (minutes + 30) / 60 && b.count >= need;
        return !found;
    });
    return found;
}

int report_out_of_date(int r) {
    // Limits are in minutes, and a report exactly at its limit is kept. Kinds without a limit do
    // not age out here.
    const int age = age_of(r);
    switch (srep[r].kind) {
        case SREP_ENEMY_SHIPS: return age > 120;
        case SREP_OWN_SHIPS: return age > 30;
        case SREP_AIRCRAFT: return age > 18;
        default: return 0;
    }
}

void mark_old_reports(int t) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    int best = NONE;
    int best_value = 0;
    // The first pass marks enemy reports overtaken by a later one and finds the most valuable of
    // the rest, the first on ties. A report of value 0 cannot be chosen.
    for_each_report(t, [&](int r) {
        if (srep[r].kind != SREP_ENEMY_SHIPS) return;
        if (later_linked_report(t, r)) {
            mark_for_deletion(r);
        } else if (get_target_value(r) > best_value) {
            best_value = get_target_value(r);
            best = r;
        }
    });
    // The best enemy report is spared however old it is, so the force does not lose its last
    // worthwhile target through age alone.
    for_each_report(t, [&](int r) {
        if (r != best && report_out_of_date(r)) mark_for_deletion(r);
    });
}

void discard_deletions(int t) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    // The test also clears the flags of each report it lets go, so it must run just once for each
    // report.
    unlink_where(tf[t].srep_list, MAX_SECTOR_REPORTS, report_link, [](int r) {
        if (get_srep_active(r) != SREP_DELETE) return false;
        srep[r].flags = 0;
        return true;
    });
}

void add_requested_target(int t, int sx, int sy) {
    const TaskForce& f = tf[t];
    // Entered as 20 ships with 4 carriers, enough to qualify as a carrier target, but with power
    // 0. It must follow the scan, which would otherwise wipe it, and a full list takes it only if
    // some fleet has fewer than 4 carriers.
    add_enemy_fleet(diagonal_distance(sx, sy, f.request_sx, f.request_sy), f.request_bearing, f.request_sx,
                    f.request_sy, 20, 4, 0);
}

}  // namespace tarvik
