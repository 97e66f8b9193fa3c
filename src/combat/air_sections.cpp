/*
 * Keeps the table of air sections and the lists that refer to it by number. init_sections cuts a
 * ship's planes of one type into sections and chains them to the ship; form_airgroups then deals a
 * task force's sections out to its airgroups by role. A section's base ship, ship chain, task
 * force and airgroup list have to agree, so change_base_carrier alters them together. Losses are
 * booked plane by plane in down_plane, and destroy_section takes the section off its row and out
 * of the deck queues before marking it lost.
 */
#include "combat/air_sections.h"

#include "combat/air_movement.h"
#include "combat/damage.h"
#include "combat/deck_ops.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "core/chains.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/state_list.h"

namespace tarvik {

AirSection section[MAX_SECTIONS];
i16 n_sections;

constexpr StateItem state_items[] = {TARVIK_STATE(section), TARVIK_STATE(n_sections)};
extern constinit const StateList air_sections_state = state_list("air_sections", state_items);

const char* const airgroup_name[6] = {"CAP", "ASP", "SCOUT", "T_BOMBER", "D_BOMBER", "R_BOMBER"};

// Each row is indexed by role and names every airgroup once, best first; select_new_airgroup takes
// the first with room.
const u8 prefered_airgroup[7][6] = {
    {CAP, T_BOMBER, D_BOMBER, ASP, SCOUT, R_BOMBER},  // VF
    {D_BOMBER, T_BOMBER, ASP, SCOUT, CAP, R_BOMBER},  // VB
    {D_BOMBER, T_BOMBER, ASP, SCOUT, CAP, R_BOMBER},  // VS
    {T_BOMBER, D_BOMBER, R_BOMBER, SCOUT, ASP, CAP},  // VT
    {SCOUT, ASP, D_BOMBER, R_BOMBER, T_BOMBER, CAP},  // VP
    {SCOUT, ASP, D_BOMBER, R_BOMBER, T_BOMBER, CAP},  // VSO
    {R_BOMBER, D_BOMBER, T_BOMBER, SCOUT, ASP, CAP},  // VH
};

namespace {

bool valid_section(int s) { return s >= 0 && s < MAX_SECTIONS; }
bool valid_ship(int ship) { return ship >= 0 && ship < MAX_WARSHIPS; }
bool valid_tf(int t) { return t >= 0 && t < MAX_TASK_FORCES; }
bool valid_group(int g) { return g >= 0 && g < N_AIRGROUPS; }

// A bad type number is taken modulo the table, as it always was; a good one
// is used as it stands, without the division.
const AirClass& type_of(int s) {
    const int type = section[s].aircraft;
    return air_class[type < MAX_AIR_CLASSES ? type : type % MAX_AIR_CLASSES];
}

// Sizes of the first section and of every later one of an aircraft line.
void line_sizes(int planes, int role, bool air_base, int& first, int& standard) {
    // Up to 8 planes of a role up to VT, away from an air base, are cut into ones or twos: 4
    // planes give four sections of 1, 6 give three of 2.
    const bool small_line = !air_base && planes <= 8 && role <= VT;
    if (role == VP || role == VSO) {
        first = standard = 1;
    } else if (role == VH) {
        standard = 6;
        // The first section absorbs part of the remainder so that the later ones can keep the
        // standard size: 7 planes make one section of 7, 10 make 5 and 5.
        static const u8 by_rest[6] = {6, 7, 7, 5, 5, 6};
        first = planes <= 6 ? planes : by_rest[planes % 6];
    } else if (small_line) {
        first = standard = planes <= 4 ? 1 : 2;
    } else if (role == VS) {
        // 7 planes make 4 and 3; 8 planes make 2, 3 and 3.
        static const u8 by_rest[3] = {3, 4, 2};
        standard = 3;
        first = by_rest[planes % 3];
    } else if (role == VF) {
        // 13 planes make 5, 4 and 4; 14 make 3, 4, 4 and 3.
        static const u8 by_rest[4] = {4, 5, 3, 4};
        standard = 4;
        first = by_rest[planes % 4];
    } else {
        // 11 planes make 6 and 5; 13 make 4, 5 and 4.
        static const u8 by_rest[5] = {5, 6, 4, 4, 5};
        standard = 5;
        first = by_rest[planes % 5];
    }
    // The tables look only at the remainder, so a single VF plane at an air base would get a first
    // size of 5; here it is cut to 1.
    if (first > planes) first = planes;
}

constexpr int ANY_ROLE = -1;

// Appends to airgroup g up to n sections of the force not yet in an airgroup,
// operational and of the role; the number taken.
int fill(int t, int g, int n, int role) {
    Airgroup& a = tf[t].airgroups[g];
    int taken = 0;
    if (n <= 0 || a.count >= AIRGROUP_SIZE) return 0;
    for_each_in_tf(t, [&](int s) {
        if (taken >= n || a.count >= AIRGROUP_SIZE) return;
        // A section already in an airgroup is passed over, so the order of the fill calls in
        // form_airgroups sets who gets which sections first.
        if (section[s].airgroup_index != NONE || !section_operational(s)) return;
        if (role != ANY_ROLE && get_section_role(s) != role) return;
        add_section_to_airgroup(t, g, s);
        ++taken;
    });
    return taken;
}

bool aboard(int s) { return section[s].status == ST_BELOW || section[s].status == ST_DECK; }

// The surplus over `keep` planes of each section of airgroup g goes to a
// bomber section of the same type and ship with room. Only planes that
// actually move leave the donor, and only between sections still aboard, so
// a re-forming during play never moves planes in the air.
void thin_out(int t, int g, int keep) {
    Airgroup& a = tf[t].airgroups[g];
    for (int i = 0; i < a.count && i < AIRGROUP_SIZE; ++i) {
        const int s = a.sections[i];
        if (!valid_section(s) || !aboard(s) || section[s].planes <= keep) continue;
        const int d = section[s].planes - keep;
        // The receiver must have room for two planes, or for the one when the surplus is only one,
        // so a larger surplus is not dribbled out singly.
        const int need = d < 2 ? d : 2;
        for (int h = T_BOMBER; h <= R_BOMBER; ++h) {
            const Airgroup& b = tf[t].airgroups[h];
            int r = NONE;
            for (int j = 0; j < b.count && j < AIRGROUP_SIZE && r == NONE; ++j) {
                const int c = b.sections[j];
                if (!valid_section(c) || !aboard(c)) continue;
                // No section is filled beyond 7 planes here, and planes never change type or ship.
                if (section[c].aircraft == section[s].aircraft &&
                    section[c].base_ship == section[s].base_ship && section[c].planes + need <= 7)
                    r = c;
            }
            if (r == NONE) continue;
            const int room = 7 - section[r].planes;
            // Keeping 2 of 5 planes leaves a surplus of 3. A receiver with 5 has room for 2, so 2
            // move and the donor is left with 3.
            const int moved = d < room ? d : room;
            section[r].planes = static_cast<u8>(section[r].planes + moved);
            section[s].planes = static_cast<u8>(section[s].planes - moved);
            // One receiver at most for each donor and call; what is still over waits for another
            // call.
            break;
        }
    }
}

}  // namespace

int find_air_class(const char* name) {
    const int n = n_air_classes < MAX_AIR_CLASSES ? n_air_classes : MAX_AIR_CLASSES;
    for (int i = 0; i < n; ++i)
        if (same_text(air_class[i].name, name)) return i;
    return NONE;
}

// Cuts the planes into a first section of its own size, then standard ones, with the last taking
// what is left. Thirteen VF planes become 5, 4 and 4. When the table fills up, an error is
// reported, the sections already made stay, and the remaining planes are not entered.
void init_sections(int ship, int planes, const char* type_name) {
    const int type = find_air_class(type_name);
    if (type == NONE) {
        data_error(44, 0, 0, 0, type_name, "");
        return;
    }
    if (!valid_ship(ship)) return;
    int first = 0, standard = 0;
    line_sizes(planes, air_class[type].role, an_airbase(ship) != 0, first, standard);
    int size = first;
    while (planes > 0) {
        if (n_sections >= MAX_SECTIONS) {
            data_error(50, ship, 0, 0, type_name, "");
            return;
        }
        if (size > planes) size = planes;
        const int s = n_sections;
        AirSection& a = section[s];
        a = AirSection{};
        a.aircraft = static_cast<u8>(type);
        a.planes = static_cast<u8>(size);
        a.status = ST_BELOW;
        a.height = 60;
        // NONE marks a section on no map row; place_section links it when it is first put on the
        // map.
        a.next_in_row = NONE;
        a.spare = NONE;
        a.base_ship = static_cast<u8>(ship);
        add_section_to_warship(ship, s);
        planes -= size;
        ++n_sections;
        size = standard;
    }
}

// Deals the sections out from scratch in order of priority: a basic CAP and ASP, then SCOUT, then
// the bomber groups with fighter escort, and last the leftovers. A section that finds no room
// anywhere keeps airgroup_index NONE.
void form_airgroups(int t) {
    if (!valid_tf(t)) return;
    TaskForce& f = tf[t];
    // Counts sections, not planes; the shares below are taken from this number even after some
    // fighters have been assigned.
    const int fighters = count_tf_fighters(t);
    for (Airgroup& a : f.airgroups) a.count = a.return_hour = 0;
    // Must precede the fills, which take only sections whose airgroup_index is NONE.
    clear_sections(t);
    f.cap_wanted = f.asp_wanted = 0;
    f.cap_shortfall = f.asp_shortfall = 0;
    f.n_air_warnings = f.n_ship_warnings = 0;

    // Half of the fighter sections, but at least 2 are asked for: 7 give 3, and 3 give 2.
    fill(t, CAP, fighters / 2 > 2 ? fighters / 2 : 2, VF);

    // Three sections are wanted, VS first; each further role is asked only for what is still
    // missing.
    int asp = fill(t, ASP, 3, VS);
    for (int role : {int(VT), int(VB), ANY_ROLE})
        if (asp < 3) asp += fill(t, ASP, 3 - asp, role);

    // VSO and VP may fill the group up to 16, but other roles only bring it up to 4. With 2 VSO
    // sections and no VP, two VS sections are added.
    int scout = fill(t, SCOUT, 16, VSO);
    if (scout < 4) scout += fill(t, SCOUT, 16 - scout, VP);
    for (int role : {int(VS), ANY_ROLE})
        if (scout < 4) scout += fill(t, SCOUT, 4 - scout, role);

    if (offensive_airgroups(t)) {
        // Fighters join only when there are bombers to escort. Of 10 fighter sections, 5 go to
        // CAP, 10 / 3 = 3 to T_BOMBER and the last 2 to D_BOMBER, if both groups have bombers and
        // room.
        if (fill(t, T_BOMBER, 100, VT) > 0) fill(t, T_BOMBER, fighters / 3, VF);
        if (fill(t, D_BOMBER, 100, VB) > 0) fill(t, D_BOMBER, 100, VF);
        fill(t, R_BOMBER, 100, VS);
        fill(t, R_BOMBER, 100, VH);
    }
    // Fighters left over, as in a force without offensive airgroups, strengthen CAP before the
    // catch-all fill could put them in R_BOMBER.
    fill(t, CAP, 100, VF);
    fill(t, R_BOMBER, 100, ANY_ROLE);

    // Called twice because one call gives each section's surplus to a single receiver. A section
    // left with 3 planes by the first call can pass on its last spare one in the second.
    thin_out(t, ASP, 2);
    thin_out(t, ASP, 2);
    thin_out(t, SCOUT, 1);
}

// Does not take the section out of an airgroup it is already in; the caller has to do that first,
// or the section stands in two lists.
void add_section_to_airgroup(int t, int g, int s) {
    if (!valid_tf(t) || !valid_group(g) || !valid_section(s)) return;
    Airgroup& a = tf[t].airgroups[g];
    // The caller checks for room; a full list is never written past.
    if (a.count >= AIRGROUP_SIZE) return;
    section[s].task_force = static_cast<u8>(t);
    section[s].airgroup_index = static_cast<u8>(g);
    a.sections[a.count++] = static_cast<u8>(s);
}

int remove_section_from_airgroup(int t, int s) {
    if (!valid_tf(t) || !valid_section(s)) return 0;
    const int g = section[s].airgroup_index;
    if (!valid_group(g)) return 0;  // 255: in no airgroup
    Airgroup& a = tf[t].airgroups[g];
    const int n = a.count < AIRGROUP_SIZE ? a.count : AIRGROUP_SIZE;
    for (int i = 0; i < n; ++i) {
        if (a.sections[i] != s) continue;
        // Closes the gap without changing the order, because airgroup_leader and airgroup_number
        // both go by position. The section's own airgroup_index is left as it is;
        // change_base_carrier writes a new one right afterwards.
        for (int j = i; j + 1 < n; ++j) a.sections[j] = a.sections[j + 1];
        a.count = static_cast<u8>(n - 1);
        return 1;
    }
    return 0;
}

int space_in_airgroup(int t, int g) {
    if (!valid_tf(t) || !valid_group(g)) return 0;
    return tf[t].airgroups[g].count < AIRGROUP_SIZE;
}

void clear_sections(int t) {
    if (!valid_tf(t)) return;
    for_each_in_tf(t, [](int s) { section[s].airgroup_index = NONE; });
}

// Fighter sections that still have planes and are not lost, counted whether or not they are in an
// airgroup.
int count_tf_fighters(int t) {
    if (!valid_tf(t)) return 0;
    int n = 0;
    for_each_in_tf(t, [&](int s) { n += section_operational(s) && get_section_role(s) == VF; });
    return n;
}

int offensive_airgroups(int t) { return carrier_force(t) || airbase(t); }

int select_new_airgroup(int t, int s) {
    if (!valid_tf(t) || !valid_section(s)) return NONE;
    const u8* order = prefered_airgroup[get_section_role(s) % N_AIRCRAFT_ROLES];
    for (int i = 0; i < N_AIRGROUPS; ++i)
        if (space_in_airgroup(t, order[i])) return order[i];
    return NONE;
}

void add_planes_to_airgroups(int t, int ship) {
    if (!valid_tf(t)) return;
    for_each_on_ship(ship, [&](int s) {
        if (section_airborne(s)) recall_section(ship, s);
        // Chosen afresh for each section, since the one before may have taken the last place in a
        // group.
        const int g = select_new_airgroup(t, s);
        if (g != NONE) add_section_to_airgroup(t, g, s);
    });
}

// The leader is not stored but found anew: the first operational member in list order without an
// order of its own. A section on its own order, or in no airgroup, leads itself. So when a leader
// is lost the next member takes over without any update.
int airgroup_leader(int s) {
    if (!valid_section(s) || on_section_order(s)) return s;
    const int t = section[s].task_force;
    const int g = section[s].airgroup_index;
    if (!valid_tf(t) || !valid_group(g)) return s;
    const Airgroup& a = tf[t].airgroups[g];
    const bool airborne = section_airborne(s);
    for (int i = 0; i < a.count && i < AIRGROUP_SIZE; ++i) {
        const int c = a.sections[i];
        if (!section_operational(c) || on_section_order(c)) continue;
        // A section in the air follows only one that is also in the air, so a leader still on deck
        // is passed over.
        if (airborne && !section_airborne(c)) continue;
        return c;
    }
    return s;
}

// The place in the formation: operational members ahead of s in the list, leaving out those on
// their own orders. If the second of four members is lost, the last one's number drops from 3 to
// 2.
int airgroup_number(int s) {
    if (!valid_section(s)) return 0;
    const int t = section[s].task_force;
    const int g = section[s].airgroup_index;
    if (!valid_tf(t) || !valid_group(g)) return 0;
    const Airgroup& a = tf[t].airgroups[g];
    int n = 0;
    for (int i = 0; i < a.count && i < AIRGROUP_SIZE && a.sections[i] != s; ++i)
        n += section_operational(a.sections[i]) && !on_section_order(a.sections[i]);
    return n;
}

void add_section_to_warship(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return;
    int count = 0;
    // Appending keeps the chain in the order of arrival; get_last_sv also returns the length, from
    // which the squadron number starts at 1.
    const int last = get_last_sv(ship, count);
    if (last == NONE) warship[ship].first_section = static_cast<u8>(s);
    else section[last].next_on_ship = static_cast<u8>(s);
    section[s].squadron = static_cast<u8>(count + 1);
    section[s].next_on_ship = NONE;
    ++warship[ship].sections_aboard;
}

void remove_section_from_warship(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return;
    Warship& w = warship[ship];
    // The head of the chain has no predecessor, so the ship's own link is changed instead.
    if (w.first_section == s) {
        w.first_section = section[s].next_on_ship;
    } else {
        int before = NONE;
        for_each_on_ship(ship, [&](int c) {
            if (section[c].next_on_ship == s) before = c;
        });
        // The section is not in this ship's chain, so neither its links nor the ship's count may
        // be touched.
        if (before == NONE) return;
        section[before].next_on_ship = section[s].next_on_ship;
    }
    section[s].next_on_ship = NONE;
    if (w.sections_aboard > 0) --w.sections_aboard;
}

int get_last_sv(int ship, int& count) {
    count = 0;
    int last = NONE;
    for_each_on_ship(ship, [&](int s) {
        last = s;
        ++count;
    });
    return last;
}

int get_base_carrier(int s) { return valid_section(s) ? section[s].base_ship : NONE; }

int appropriate_carrier(int ship, int s) {
    if (!valid_ship(ship) || !valid_section(s)) return 0;
    if (an_airbase(ship)) return 1;
    // A float plane needs a ship with a catapult, any other plane one with a deck; an air base
    // takes both.
    return float_plane(s) ? catapult_carrier(ship) != 0 : decked_carrier(ship) != 0;
}

// Searches the ships of the section's own force. The place reached is kept in carrier_scan, so a
// later call goes on from there rather than offering ships already turned down.
int another_carrier(int s, int& ship) {
    if (!valid_section(s)) return 0;
    AirSection& a = section[s];
    if (!valid_tf(a.task_force)) return 0;
    const TaskForce& f = tf[a.task_force];
    const int n = f.n_ships < MAX_TF_SHIPS ? f.n_ships : MAX_TF_SHIPS;
    for (; a.carrier_scan < n; ++a.carrier_scan) {
        const int c = f.ships[a.carrier_scan];
        if (c != a.base_ship && appropriate_carrier(c, s)) {
            ship = c;
            // The scan is not moved past the ship found: a repeated call offers it again until it
            // has become the base ship or no longer qualifies.
            return 1;
        }
    }
    return 0;
}

// Moves the section to another ship's chain. Within the same force it keeps its airgroup; in
// another force it needs a new one, and if none has room the base stays as it was and only the
// point option is updated.
void change_base_carrier(int s, int ship) {
    if (!valid_section(s) || !valid_ship(ship)) return;
    AirSection& a = section[s];
    const int t = warship[ship].task_force;
    if (t == a.task_force) {
        reset_landing_request(a.base_ship, s);
        remove_section_from_warship(a.base_ship, s);
    } else {
        // Chosen before anything is undone, so a refusal leaves the old ship chain and airgroup
        // untouched.
        const int g = select_new_airgroup(t, s);
        if (g == NONE) {
            update_point_option(s);
            return;
        }
        // The landing request and both lists are found through the old base ship and task force,
        // so they are cleared before add_section_to_airgroup and the code below overwrite those
        // fields.
        reset_landing_request(a.base_ship, s);
        remove_section_from_airgroup(a.task_force, s);
        remove_section_from_warship(a.base_ship, s);
        add_section_to_airgroup(t, g, s);
    }
    add_section_to_warship(ship, s);
    a.base_ship = static_cast<u8>(ship);
    update_point_option(s);
}

// Any number outside the table gives 0, NONE included, so callers may pass a link or list entry
// without checking it first.
int section_operational(int s) {
    return valid_section(s) && section[s].status != ST_LOST && section[s].planes != 0;
}
int section_airborne(int s) { return valid_section(s) && section[s].status == ST_AIRBORNE; }
int get_section_role(int s) { return valid_section(s) ? type_of(s).role : 0; }
int get_sv_nation(int s) { return valid_section(s) ? type_of(s).nation : 0; }
int float_plane(int s) { return valid_section(s) && type_of(s).floats != 0; }
// In the units airborne_move burns, 5 or 7 a square: a range of 100 gives 1000, enough for 200
// squares on even headings.
int full_tank(int s) { return valid_section(s) ? type_of(s).cruising_range * 10 : 0; }
int section_fueled(int s) { return valid_section(s) && section[s].fuel == full_tank(s); }
int out_of_fuel(int s) { return valid_section(s) && section[s].fuel == 0; }
int get_bomb_type(int s) {
    return valid_section(s) ? type_of(s).loads[section[s].load_choice % 3] : 0;
}
void dump_bombs(int s) {
    if (valid_section(s)) section[s].load = 0;
}

namespace {
// These three helpers take the field as a member pointer, so order_flags and flags share the same
// range check.
void set_bit(int s, u8 AirSection::*field, u8 bit) {
    if (valid_section(s)) section[s].*field |= bit;
}
void clear_bit(int s, u8 AirSection::*field, u8 bit) {
    if (valid_section(s)) section[s].*field &= static_cast<u8>(~bit);
}
// The && turns the masked bit into 0 or 1, so callers never see the bit's own value.
int test_bit(int s, u8 AirSection::*field, u8 bit) {
    return valid_section(s) && (section[s].*field & bit);
}
}  // namespace

void set_order_bit(int s, u8 bit) { set_bit(s, &AirSection::order_flags, bit); }
void clear_order_bit(int s, u8 bit) { clear_bit(s, &AirSection::order_flags, bit); }
int test_order_bit(int s, u8 bit) { return test_bit(s, &AirSection::order_flags, bit); }
void set_flag_bit(int s, u8 bit) { set_bit(s, &AirSection::flags, bit); }
void clear_flag_bit(int s, u8 bit) { clear_bit(s, &AirSection::flags, bit); }
int test_flag_bit(int s, u8 bit) { return test_bit(s, &AirSection::flags, bit); }

void set_report_flag(int s) { set_order_bit(s, REPORT_DUE_BIT); }
void reset_report_flag(int s) { clear_order_bit(s, REPORT_DUE_BIT); }
int test_report_flag(int s) { return test_order_bit(s, REPORT_DUE_BIT); }
void set_report_sent_flag(int s) { set_order_bit(s, REPORT_SENT_BIT); }
void reset_report_sent_flag(int s) { clear_order_bit(s, REPORT_SENT_BIT); }
int test_report_sent_flag(int s) { return test_order_bit(s, REPORT_SENT_BIT); }
void set_strafe_flag(int s) { set_order_bit(s, STRAFED_BIT); }
void reset_strafe_flag(int s) { clear_order_bit(s, STRAFED_BIT); }
int test_strafe_flag(int s) { return test_order_bit(s, STRAFED_BIT); }
void set_active_pass_square(int s) { set_flag_bit(s, PASS_SQUARE_BIT); }
void reset_pass_square(int s) { clear_flag_bit(s, PASS_SQUARE_BIT); }
int active_pass_square(int s) { return test_flag_bit(s, PASS_SQUARE_BIT); }
void set_moving_target(int s) { set_flag_bit(s, MOVING_TARGET_BIT); }
void reset_moving_target(int s) { clear_flag_bit(s, MOVING_TARGET_BIT); }
int moving_target(int s) { return test_flag_bit(s, MOVING_TARGET_BIT); }

// Books one plane as lost along with its crew, which goes back to the base ship when the saved bit
// is set and into the casualties otherwise. The status is left alone even at 0 planes;
// destroy_plane is the call that also ends an emptied section.
void down_plane(int s) {
    if (!valid_section(s)) return;
    AirSection& a = section[s];
    if (a.planes == 0) return;
    --a.planes;
    const int nation = get_sv_nation(s) & 1;
    const int crew = type_of(s).crew;
    if ((a.order_flags & CREW_SAVED_BIT) && valid_ship(a.base_ship))
        warship[a.base_ship].crew[3] = static_cast<u16>(warship[a.base_ship].crew[3] + crew);
    else
        add_casualties(nation, 3, crew);
    ++total_planes_lost[nation];
}

void destroy_plane(int s) {
    if (!valid_section(s) || section[s].planes == 0) return;
    down_plane(s);
    if (section[s].planes == 0) destroy_section(s);
}

// Counts the plane as lost but books no crew anywhere and, unlike destroy_plane, does not end a
// section that reaches 0 planes.
void lose_plane_crew_saved(int s) {
    if (!valid_section(s) || section[s].planes == 0) return;
    --section[s].planes;
    ++total_planes_lost[get_sv_nation(s) & 1];
}

void destroy_section(int s) {
    if (!valid_section(s)) return;
    AirSection& a = section[s];
    // A section ditched, flown off the map or otherwise lost takes its planes
    // with it: each is a plane lost. Those already shot down are not in it.
    while (a.planes != 0) down_plane(s);
    // Only a section that is not aboard can be on a map row. The test reads the status, so ST_LOST
    // must not be set before this line.
    if (!aboard(s)) remove_section(s);
    if (valid_ship(a.base_ship)) {
        // Both queues hold section numbers, so the lost section is taken out of them before its
        // status changes.
        remove_from_take_off_q(a.base_ship, s);
        remove_from_landing_q(a.base_ship, s);
    }
    a.status = ST_LOST;
}

}  // namespace tarvik
