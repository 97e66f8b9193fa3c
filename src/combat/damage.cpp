/*
 * Turns a damage code into lasting effects on a warship: lost mounts, fire, flooding, engine and
 * rudder trouble, and damaged decks and lifts. enflict_damage is the entry point for a hit; it
 * records the source and attacker, then hands the code to the routines below. Fire and flooding
 * are totalled before and after each increase, and the two totals show which limits were passed,
 * which can set off further damage. The source stays in hit_from, and the routines consult it to
 * decide whether to report.
 */
#include "combat/damage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "combat/damage_reports.h"
#include "combat/rescue.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"

namespace tarvik {

// Set by enflict_damage and not reset afterwards, so a damage routine called directly reports
// according to the source of the last hit.
i16 hit_from = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(hit_from)};
extern constinit const StateList damage_state = state_list("damage", state_items);

// The order in which mounts are tried, one row for each side. Each row holds all of 0 to 9, so no
// mount is out of reach; with three mounts row 1 tries 1, 0, 2 and skips the rest.
const u8 gun_damage_order[4][10] = {
    {0, 2, 4, 6, 8, 1, 3, 5, 7, 9},
    {1, 3, 5, 7, 9, 0, 2, 4, 6, 8},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
};

namespace {

// The effects of shells, bombs and strafing reach the player through the
// gunnery and air reports instead.
void damage_report(int ship, int type) {
    if (hit_from != HIT_SHELL) report_the_damage(ship, ship, type);
}

int mount_count(int ship, int gun_class) {
    // Ten is the length of a gun_damage_order row; a higher count would name mounts the search
    // cannot reach.
    const int n = armament[ship].n_turrets[gun_class];
    return n < 10 ? n : 10;
}

void add_fire(int ship, int points) {
    // The sum is formed as an int and capped before it goes back into a byte. A fire that
    // magazine_explosion left above the cap comes down to it here.
    const int fire = warship[ship].uncontrolled_fire + points;
    warship[ship].uncontrolled_fire = static_cast<u8>(fire < FIRE_EXPLODES ? fire : FIRE_EXPLODES);
}

struct FloodAmount {
    u8 numerator, denominator;  // of the displacement, for a collision
    u8 tons;                    // a shell, bomb or depth charge
    u8 multiplier;              // of the warhead, for a torpedo
};
// The flooding codes, lightest first.
constexpr FloodAmount flood_amount[5] = {
    {1, 8, 50, 1}, {1, 4, 50, 1}, {1, 4, 100, 2}, {1, 2, 150, 3}, {3, 4, 200, 4},
};

void flood_by_code(int ship, int code, int source, int warhead) {
    // The five flooding codes must stay consecutive, as the code is used as an index.
    // DAMAGE_FLOOD_4 gives half the displacement in a collision, 3 * 600 = 1800 tons for a torpedo
    // with a warhead of 600, and 150 tons otherwise.
    const FloodAmount& f = flood_amount[code - DAMAGE_FLOOD_1];
    flood_damage(ship, source, f.numerator, f.denominator, f.tons, f.multiplier, warhead);
}

// A turret of the class, and on a fresh d6 of 4 or more an AA mount as well.
int turret_and_aa(int ship, int side, int repairable, int gun_class) {
    const int hit = destroy_turret(ship, side, repairable, gun_class);
    if (die_roll(6) >= 4) destroy_turret(ship, side, repairable, 2);
    // Only the mount of the requested class is handed back; the extra AA mount is left out.
    return hit;
}

}  // namespace

// Returns the index of the mount that was hit for the turret and AA mount codes, and NONE for the
// others. An unknown code still records the attacker and can still harm a flight deck.
int enflict_damage(int ship, int code, int source, int side, int warhead, int part,
                   int attacker_kind, int attacker) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return NONE;
    Warship& w = warship[ship];
    hit_from = static_cast<i16>(source);
    w.attacker_kind = static_cast<u8>(attacker_kind);
    w.attacker = static_cast<u8>(attacker);
    if (side < 0 || side > 3) side = SIDE_PORT;
    // Rolled once, so all effects of one hit that can be either repairable or permanent go the
    // same way.
    const int repairable = die_roll(6) <= 3 ? 1 : 0;
    // Comes on top of the damage code: a carrier's deck suffers from a hit on these parts even
    // when the code itself does nothing.
    if ((part == PART_SUPERSTRUCTURE || part == PART_DECK) && decked_carrier(ship))
        flight_deck_damage(ship, 1);

    int result = NONE;
    switch (code) {
    case DAMAGE_BRIDGE: blow_away(ship, BRIDGE_DAMAGED, REPORT_BRIDGE); break;
    case DAMAGE_WIRELESS: blow_away(ship, WIRELESS_DAMAGED, REPORT_COMMS); break;
    case DAMAGE_DIRECTOR: blow_away(ship, DIRECTOR_DAMAGED, REPORT_DIRECTOR); break;
    case DAMAGE_TUBES: destroy_tt(ship); break;
    case DAMAGE_TUBES_OR_FIRE:
        if (small_ship(ship) || medium_ship(ship)) destroy_tt(ship);
        else fire_damage(ship, 1);
        break;
    case DAMAGE_SMALL_TUBES_OR_FIRE:
        if (small_ship(ship)) destroy_tt(ship);
        else fire_damage(ship, 1);
        break;
    case DAMAGE_MAIN_TURRET: result = turret_and_aa(ship, side, repairable, 0); break;
    case DAMAGE_SECONDARY_MOUNT: result = turret_and_aa(ship, side, repairable, 1); break;
    case DAMAGE_FIRE_1: fire_damage(ship, 1); break;
    case DAMAGE_FIRE_2: fire_damage(ship, 2); break;
    case DAMAGE_FIRE_3: fire_damage(ship, 3); break;
    case DAMAGE_DC_OFFICERS:
        if (!shore_unit(ship)) fire_damage(ship, 1);
        blow_away(ship, DC_OFFICERS_INJURED, REPORT_DAMAGE_CONTROL);
        break;
    case DAMAGE_ENGINES_1: engine_damage(ship, 1, repairable); break;
    case DAMAGE_ENGINES_2: engine_damage(ship, 2, repairable); break;
    case DAMAGE_ENGINES_3: engine_damage(ship, 3, repairable); break;
    case DAMAGE_ENGINES_FIRE:
        engine_damage(ship, 1, repairable);
        fire_damage(ship, 1);
        break;
    case DAMAGE_ENGINES_FLOOD:
        engine_damage(ship, 2, repairable);
        flood_by_code(ship, DAMAGE_FLOOD_3, source, warhead);
        break;
    case DAMAGE_FLOOD_1:
    case DAMAGE_FLOOD_2:
    case DAMAGE_FLOOD_3:
    case DAMAGE_FLOOD_4:
    case DAMAGE_FLOOD_5:
        flood_by_code(ship, code, source, warhead);
        break;
    case DAMAGE_RUDDER: rudder_damage(ship, repairable); break;
    case DAMAGE_CARGO:
        // A transport goes up at once; other ships take a heavy fire and lose a main mount.
        if (liable_to_explode(ship)) {
            magazine_explosion(ship);
        } else {
            fire_damage(ship, 4);
            destroy_turret(ship, side, repairable, 0);
        }
        break;
    case DAMAGE_MAGAZINE: magazine_explosion(ship); break;
    case DAMAGE_ENGINES_4: engine_damage(ship, 4, repairable); break;
    case DAMAGE_RADAR: blow_away(ship, RADAR_DAMAGED, REPORT_RADAR); break;
    case DAMAGE_ELEVATOR: destroy_elevator(ship, repairable); break;
    case DAMAGE_FIRE_4: fire_damage(ship, 4); break;
    case DAMAGE_AA_MOUNT: result = turret_and_aa(ship, side, repairable, 2); break;
    case DAMAGE_PLANES_ABOARD: destroy_carrier_planes(ship, 1, 1); break;
    default: break;  // the codes that do nothing, and unknown ones
    }
    return result;
}

int destroy_turret(int ship, int side, int repairable, int gun_class) {
    const int n = mount_count(ship, gun_class);
    if (n == 0) return NONE;
    if (side < 0 || side > 3) side = SIDE_PORT;
    const u8* order = gun_damage_order[side];
    int hit = NONE;
    // Intact mounts go first. Damaged ones are finished off only when this pass finds none, so
    // with three mounts, side 1 and mount 1 already damaged, the hit falls on mount 0.
    for (int i = 0; i < 10 && hit == NONE; ++i) {
        const int t = order[i];
        if (t >= n) continue;
        const int state = get_turret_state(ship, gun_class, t);
        if (state == MOUNT_EMPTY || state == MOUNT_LOADED) {
            set_turret_state(ship, gun_class, t, repairable ? MOUNT_DAMAGED : MOUNT_DESTROYED);
            hit = t;
        }
    }
    for (int i = 0; i < 10 && hit == NONE; ++i) {
        const int t = order[i];
        if (t < n && get_turret_state(ship, gun_class, t) == MOUNT_DAMAGED) {
            set_turret_state(ship, gun_class, t, MOUNT_DESTROYED);
            hit = t;
        }
    }
    if (hit != NONE) damage_report(ship, REPORT_GUNS);
    return hit;
}

void fire_damage(int ship, int points) {
    // The totals include the controlled fire. They have to be taken on both sides of add_fire,
    // because accum_fire_damage compares them to find a limit that was crossed.
    const int before = total_fire(ship);
    add_fire(ship, points);
    const int after = total_fire(ship);
    damage_report(ship, REPORT_FIRE);
    accum_fire_damage(ship, before, after);
}

void accum_fire_damage(int ship, int before, int after) {
    Warship& w = warship[ship];
    // Strikes once, on the way up: a fire going from 7 to 11 sets it off, one from 11 to 14 does
    // not. A jump from 7 to 18 sets off this step and the next.
    if (before <= 8 && after > 8) {
        engine_damage(ship, 1, 1);
        destroy_carrier_planes(ship, 1, 0);
        flight_deck_damage(ship, 2);
    }
    if (before <= 16 && after > 16) {
        engine_damage(ship, 2, 1);
        const int d = die_roll(6);
        // A roll of 1 or 2 costs a main mount, 3 or 4 a secondary one, 5 or 6 none.
        if (d <= 2) destroy_turret(ship, SIDE_STARBOARD, 1, 0);
        else if (d <= 4) destroy_turret(ship, SIDE_STARBOARD, 1, 1);
        destroy_carrier_planes(ship, 3, 0);
        flight_deck_damage(ship, 4);
    }
    // These two strike again at every call while the fire stays that high.
    if (after > FIRE_NOT_OPERATIONAL) {
        engine_damage(ship, 4, 1);
        w.tubes = 0;
        for (int c = 0; c < 3; ++c)
            for (int t = 0; t < mount_count(ship, c); ++t)
                set_turret_state(ship, c, t, MOUNT_DESTROYED);
        destroy_carrier_planes(ship, 20, 0);
        flight_deck_damage(ship, 10);
    }
    if (after >= FIRE_EXPLODES) magazine_explosion(ship);
}

// Adds 16 points of fire without calling accum_fire_damage, which itself calls this function at
// the top limit and would otherwise be entered again.
void magazine_explosion(int ship) {
    // Beyond the usual cap; a byte that would overflow stays at its top.
    const int fire = warship[ship].uncontrolled_fire + 16;
    warship[ship].uncontrolled_fire = static_cast<u8>(fire < 255 ? fire : 255);
}

int liable_to_explode(int ship) { return get_type(ship) == Transport ? 1 : 0; }

void flood_damage(int ship, int source, int numerator, int denominator, int tons,
                  int multiplier, int warhead) {
    // The fixed tonnage holds for every source except collision and torpedo. A ship of 8000 tons
    // rammed with DAMAGE_FLOOD_1 takes in 8000 * 1 / 8 = 1000 tons, which adds about 12 percent.
    i32 amount = tons;
    if (source == HIT_COLLISION)
        amount = denominator > 0 ? get_displacement(ship) * numerator / denominator : 0;
    else if (source == HIT_TORPEDO)
        amount = static_cast<i32>(multiplier) * warhead;
    const int before = get_pflood(ship);
    warship[ship].uncontrolled_flood += amount;
    const int after = get_pflood(ship);
    if (source == HIT_COLLISION || source == HIT_TORPEDO) report_the_damage(ship, ship, REPORT_FLOOD);
    accum_flood_damage(ship, before, after);
}

void accum_flood_damage(int ship, int before, int after) {
    // One call has one outcome. Crossing a mark tests for a short circuit, once even if 20 to 60
    // passes two marks; the sinking limit is looked at only when no mark was crossed.
    const bool crossed = (before < 25 && after >= 25) || (before < 50 && after >= 50) ||
                         (before < 75 && after >= 75);
    if (crossed) test_short_circuit(ship);
    else if (after >= FLOOD_SINKING) warship[ship].status = SINKING;
}

void test_short_circuit(int ship) {
    const int d = die_roll(6);
    // A roll of 1 to 3 picks gun class 0 to 2, and the mount stays repairable unless it was
    // already damaged; 4 to 6 does nothing.
    if (d <= 3) destroy_turret(ship, SIDE_STARBOARD, 1, d - 1);
}

int total_fire(int ship) {
    return warship[ship].controlled_fire + warship[ship].uncontrolled_fire;
}

i32 total_flood(int ship) {
    return warship[ship].controlled_flood + warship[ship].uncontrolled_flood;
}

int get_pflood(int ship) {
    // Held as 16 bits; a flood that would not fit is past every limit anyway.
    const i32 p = long_percentage(total_flood(ship), get_displacement(ship));
    return static_cast<i16>(p < 32767 ? (p > -32768 ? p : -32768) : 32767);
}

// A unit without displacement (the shore units) floods by nothing.
// Formed in 64 bits: a flood of a few hundred thousand tons times 100 does
// not fit in 32.
i32 long_percentage(i32 a, i32 b) {
    if (b == 0) return 0;
    const std::int64_t p = static_cast<std::int64_t>(a) * 100 / b;
    return static_cast<i32>(std::clamp<std::int64_t>(p, INT32_MIN, INT32_MAX));
}

// The product is formed as an int, so 400 * 100 = 40000 does not overflow although it is too large
// for an i16. A zero base gives 0.
i16 short_percentage(i16 a, i16 b) { return b != 0 ? static_cast<i16>(a * 100 / b) : 0; }

void engine_damage(int ship, int level, int repairable) {
    Warship& w = warship[ship];
    // Levels do not add up: a level 1 hit on engines at level 2 changes nothing, and a level 3 hit
    // brings them to 3, not 5.
    if (w.engine_level >= level) return;
    // A permanent hit raises engine_lost by one, not to the level of the hit, so a first permanent
    // hit of level 3 leaves it at 1. It never passes 3 here.
    if (!repairable && w.engine_lost < level && w.engine_lost < 3) ++w.engine_lost;
    w.engine_level = static_cast<u8>(level);
    damage_report(ship, REPORT_ENGINES);
}

void rudder_damage(int ship, int repairable) {
    Warship& w = warship[ship];
    // State 1 can be repaired, 2 cannot. Once the rudder is beyond repair, further hits go to the
    // engines instead.
    if (w.rudder_state == 2) {
        engine_damage(ship, 1, repairable);
        return;
    }
    w.rudder_state = repairable ? 1 : 2;
    damage_report(ship, REPORT_HELM);
}

void destroy_tt(int ship) {
    Warship& w = warship[ship];
    if (w.tubes == 0) return;
    reduce_uchar(&w.tubes, 2);
    damage_report(ship, REPORT_TUBES);
}

void blow_away(int ship, int flag, int report_type) {
    Warship& w = warship[ship];
    // A system already out is neither damaged nor reported twice.
    if (t_flag(w.system_damage, static_cast<u8>(flag))) return;
    s_flag(&w.system_damage, static_cast<u8>(flag));
    damage_report(ship, report_type);
}

void flight_deck_damage(int ship, int points) {
    Warship& w = warship[ship];
    // Read before any planes are destroyed, since the same number counts as deck damage, planes
    // lost and fire. With damage 30, 2 points and 4 planes the deck goes to 36; on a 4 or more the
    // 4 planes burn and add 4 points of fire.
    const int ranged = w.take_off_count;
    if (w.deck_damage >= 33) return;
    const int damage = w.deck_damage + points + ranged;
    w.deck_damage = static_cast<u8>(damage < 255 ? damage : 255);
    if (ranged > 0 && die_roll(6) >= 4) {
        destroy_carrier_planes(ship, ranged, 1);
        // Uses add_fire rather than fire_damage, because accum_fire_damage calls this function and
        // would be entered again.
        add_fire(ship, ranged);
    }
}

int get_n_elevators(int ship) {
    const int n = class_[warship[ship].ship_class].lifts;
    // The cap keeps the loops in destroy_elevator within the first four entries of lift_damage.
    return n < 4 ? n : 4;
}

void destroy_elevator(int ship, int repairable) {
    Warship& w = warship[ship];
    const int n = get_n_elevators(ship);
    // Works like destroy_turret: an intact lift is hit first, and only when none is left does a
    // repairable one (1) become a total loss (2). With all lifts at 2 nothing happens.
    for (int i = 0; i < n; ++i) {
        if (w.lift_damage[i] == 0) {
            w.lift_damage[i] = repairable ? 1 : 2;
            return;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (w.lift_damage[i] == 1) {
            w.lift_damage[i] = 2;
            return;
        }
    }
}

int decked_carrier(int ship) {
    const int t = get_type(ship);
    return t == Fleet_Carrier || t == Escort_Carrier ? 1 : 0;
}

int catapult_carrier(int ship) {
    const int t = get_type(ship);
    // Relies on the order of the ship types: a type inserted between these two would count as a
    // catapult carrier.
    return t >= Seaplane_Carrier && t <= Light_Cruiser ? 1 : 0;
}

void kill_crew(int ship, int a, int b) {
    if (b <= 0 || a <= 0) return;
    Warship& w = warship[ship];
    for (int c = 0; c < 5; ++c) {
        // Kills a / b of each crew group, rounded down, so 1 / 10 of five men is nobody. A
        // fraction above one is cut to the whole group, which keeps the unsigned count from
        // wrapping.
        i32 killed = static_cast<i32>(w.crew[c]) * a / b;
        if (killed > w.crew[c]) killed = w.crew[c];
        add_casualties(w.nation, c, killed);
        w.crew[c] = static_cast<u16>(w.crew[c] - killed);
    }
}

int ship_operational(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    const Warship& w = warship[ship];
    // The first crew group must have men left. The fire limit is stricter than in
    // accum_fire_damage: at exactly FIRE_NOT_OPERATIONAL the ship is already out of action, but
    // its guns are wrecked only above that.
    return (w.status == AFLOAT || w.status == AGROUND) && w.crew[0] != 0 &&
           total_fire(ship) < FIRE_NOT_OPERATIONAL;
}

}  // namespace tarvik
