#include "core/text/savegame.h"

#include <algorithm>
#include <cstdarg>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/damage.h"
#include "combat/deck_ops.h"
#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "command/admiral.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "command/submarine.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/questions.h"
#include "core/weather.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"

namespace tarvik {

namespace {

constexpr int N_WORDS = 23;  // the clock, weather, settings and totals
constexpr std::size_t TRAILER_BYTES = 12;
constexpr int TRAILER_VALUE = 1000;

// ---------------------------------------------------------------------------
// Byte order. Every field goes through one of these two, low byte first, so
// the file is the same whatever the compiler does to the records in memory.

// A field's range: what the game itself can write there. A restore takes
// no value outside it.
using Range = bool (*)(i32);

// The first reason a restore was refused, for standard error.
char refusal[160];
bool refused;

__attribute__((format(printf, 1, 2))) bool refuse(const char* format, ...) {
    if (!refused) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(refusal, sizeof refusal, format, args);
        va_end(args);
        refused = true;
    }
    return false;
}

struct Put {
    static constexpr bool reading = false;
    SaveImage& f;
    const char* record = "";
    int index = -1;
    const char* part = nullptr;
    int part_index = -1;
    void byte(u8 v) {
        if (f.pos < f.size) f.bytes[f.pos] = v;
        ++f.pos;
    }
    template <class T>
    void scalar(const T& v) {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) byte(static_cast<u8>(u >> (8 * i)));
    }
    // Unused bytes of an image are written as 0.
    void spare(int n) {
        for (int i = 0; i < n; ++i) byte(0);
    }
    void check(const char*, int, int, i32, Range) {}
};

struct Get {
    static constexpr bool reading = true;
    SaveImage& f;
    const char* record = "";
    int index = -1;
    const char* part = nullptr;  // a record within the record
    int part_index = -1;
    u8 byte() {
        const u8 v = f.pos < f.size ? f.bytes[f.pos] : 0;
        ++f.pos;
        return v;
    }
    template <class T>
    void scalar(T& v) {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | U(byte()) << (8 * i));
        v = static_cast<T>(u);
    }
    void spare(int n) { f.pos += static_cast<std::size_t>(n); }
    // Names the record and field of the first value out of its range.
    void check(const char* name, int i, int j, i32 v, Range ok) {
        if (refused || ok(v)) return;
        char where[64] = "";
        if (index >= 0) std::snprintf(where, sizeof where, "[%d]", index);
        char inner[48] = "";
        if (part) std::snprintf(inner, sizeof inner, "%s[%d].", part, part_index);
        char element[24] = "";
        if (i >= 0 && j >= 0)
            std::snprintf(element, sizeof element, "[%d][%d]", i, j);
        else if (i >= 0)
            std::snprintf(element, sizeof element, "[%d]", i);
        refuse("%s%s field %s%s%s holds %ld, which the game never writes there", record, where,
               inner, name, element, static_cast<long>(v));
    }
};

// One field, or each element of an array field, with its range.
template <class Io, class T>
    requires std::is_integral_v<T>
void field(Io& io, const char* name, T& v, Range ok) {
    io.scalar(v);
    io.check(name, -1, -1, v, ok);
}

template <class Io, class T, std::size_t N>
    requires std::is_integral_v<T>
void field(Io& io, const char* name, T (&a)[N], Range ok) {
    for (std::size_t i = 0; i < N; ++i) {
        io.scalar(a[i]);
        io.check(name, static_cast<int>(i), -1, a[i], ok);
    }
}

template <class Io, class T, std::size_t N, std::size_t M>
void field(Io& io, const char* name, T (&a)[N][M], Range ok) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j) {
            io.scalar(a[i][j]);
            io.check(name, static_cast<int>(i), static_cast<int>(j), a[i][j], ok);
        }
}

// A name always ends within its field, whatever the file held.
template <class Io, std::size_t N>
void text(Io& io, char (&name)[N]) {
    for (char& c : name) io.scalar(c);
    if constexpr (Io::reading) name[N - 1] = '\0';
}

template <class Io> void code(Io&, SubRequest&);
template <class Io> void code(Io&, KnownSub&);
template <class Io> void code(Io&, Airgroup&);
template <class Io> void code(Io&, Sighting&);

// The records within a record, each with its own fields.
template <class Io, class T, std::size_t N>
void parts(Io& io, const char* name, T (&a)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        io.part = name;
        io.part_index = static_cast<int>(i);
        code(io, a[i]);
    }
    io.part = nullptr;
}

// The field of record r of that name, with its range.
#define F(member, ...) field(io, #member, r.member, __VA_ARGS__)

// ---------------------------------------------------------------------------
// The ranges.

// Only as many records as the scenario made, and never more than the table.
int warships_saved() { return std::clamp<int>(n_warships, 0, MAX_WARSHIPS); }
int sections_made() { return std::clamp<int>(n_sections, 0, MAX_SECTIONS); }

bool index_or_none(int v, int n) { return v == NONE || (v >= 0 && v < n); }

bool any(i32) { return true; }
template <i32 LO, i32 HI>
bool span(i32 v) {
    return v >= LO && v <= HI;
}
template <i32 LO, i32 HI>
bool span_or_none(i32 v) {
    return v == NONE || (v >= LO && v <= HI);
}
template <i32... V>
bool one_of(i32 v) {
    return ((v == V) || ...);
}
template <std::uint32_t MASK>
bool bits(i32 v) {
    return (static_cast<std::uint32_t>(v) & ~MASK) == 0;
}
bool nation(i32 v) { return v == 0 || v == 1; }
bool yes_no(i32 v) { return v == 0 || v == 1; }
bool direction(i32 v) { return v >= 0 && v <= 7; }
bool direction_or_none(i32 v) { return v == NONE || direction(v); }
// Map positions, 5000 off the map.
bool coordinate(i32 v) { return v == OFF_MAP || (v >= 0 && v < MAP_SIZE); }
// A sector, or none; a sector reckoned from a position off the map is 125.
bool sector_or_none(i32 v) { return v == NONE || v == OFF_MAP / 40 || (v >= 0 && v < N_SECTORS); }
// Entry and patrol boxes reach one past the last sector.
bool box_side(i32 v) { return v >= 0 && v <= N_SECTORS; }
bool hour(i32 v) { return v >= 0 && v <= end_of_battle; }
bool minute(i32 v) { return v >= 0 && v < 60; }
bool ship(i32 v) { return v >= 0 && v < warships_saved(); }
bool ship_or_none(i32 v) { return index_or_none(v, warships_saved()); }
bool section_or_none(i32 v) { return index_or_none(v, sections_made()); }
bool tf_or_none(i32 v) { return index_or_none(v, MAX_TASK_FORCES); }
bool raft_or_none(i32 v) { return index_or_none(v, MAX_LIFEBOATS); }
bool report_or_none(i32 v) { return index_or_none(v, MAX_SECTOR_REPORTS); }
// A commander: a warship, CINCPAC, COMSUBPAC or the land.
bool unit_or_none(i32 v) {
    return ship_or_none(v) || v == CINCPAC || v == COMSUBPAC || v == LAND_UNIT;
}
bool ship_class(i32 v) { return v >= 0 && v < n_classes; }
bool air_class_index(i32 v) { return v >= 0 && v < n_air_classes; }
bool flood(i32 tons) { return tons >= 0 && tons <= MAX_FLOOD; }
// Feet, from the sea up to above any ceiling.
bool height(i32 v) { return v >= 0 && v <= 60000; }
bool ship_status(i32 v) { return v >= AFLOAT && v <= WRECK; }
bool ship_role(i32 v) { return v >= CTF && v <= ShB; }
// The ship orders a commander gives, 0 before the first.
bool ship_order(i32 v) {
    return one_of<0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 20, 21, 23>(v);
}
bool special_task(i32 v) { return one_of<0, 54, 79, 80, 98>(v); }
// Manoeuvre codes, 0 where no step was ever planned.
bool manoeuvre(i32 v) { return one_of<0, 11, 14, 21, 22, 31, 32, 50, 51>(v); }
bool tf_phase(i32 v) { return v >= 0 && v <= PHASE_REORGANISE; }
bool tf_request(i32 v) { return one_of<0, 1, 4, 5, 12, 19, 20, 21, 22, NONE>(v); }
// Section status: lost, below deck, on deck, afloat, airborne.
bool section_status(i32 v) { return one_of<ST_LOST, ST_BELOW, ST_DECK, ST_AFLOAT, ST_AIRBORNE>(v); }
bool phaze(i32 v) { return v >= 0 && v < N_PHAZES; }
bool decision(i32 v) {
    return one_of<DECIDE_NOTHING, DECIDE_UNLOAD, DECIDE_RAISE, DECIDE_ARM, DECIDE_FUEL, DECIDE_TAKE_OFF, DECIDE_WAIT,
                  DECIDE_DOGFIGHT, DECIDE_FLEE, DECIDE_ASSEMBLE_WAIT, DECIDE_ASSEMBLE, DECIDE_CIRCLE_NEAR,
                  DECIDE_CIRCLE_FAR, DECIDE_SCOUT_ROUTE, DECIDE_GLIDE_DOWN, DECIDE_ATTACK_RUN, DECIDE_TO_POINT_OPTION,
                  DECIDE_STRIKE_ROUTE, DECIDE_SEARCH_POINT_OPTION, DECIDE_TO_LANDING, DECIDE_LANDING_APPROACH,
                  DECIDE_STRIKE_BELOW, DECIDE_SEARCH_TARGET, DECIDE_EVASION_POINT, DECIDE_AFLOAT, DECIDE_FORMATION,
                  DECIDE_VECTOR, DECIDE_SEARCH_ROUTE>(v);
}
// The orders a section takes, 0 before its first.
bool section_order(i32 v) {
    return one_of<ORDER_NONE, ORDER_STAND_BY, ORDER_RECALL, ORDER_STRIKE, ORDER_ARMED_SEARCH, ORDER_SCOUT, ORDER_EVADE,
                  ORDER_TRANSFER, ORDER_CAP, ORDER_ASP, ORDER_CAP_STAND_BY, ORDER_ASP_STAND_BY>(v);
}
// An air order as a signal carries it.
bool air_order(i32 v) { return v == 0 || section_order(v) || one_of<ORDER_REPORT, ORDER_REBASE, ORDER_VECTOR>(v); }
bool bomb_load(i32 v) { return v >= 0 && v < N_BOMB_LOADS; }
bool depth(i32 v) { return v >= 0 && v <= MAX_DEPTH && v % DEPTH_STEP == 0; }
// Turret byte: any state and barrels, a firing arc of 0 to 11.
bool turret(i32 v) { return (v & 0x0F) <= 11; }
bool raft_nation(i32 v) { return one_of<0, 10, 11>(v); }
bool attacker_kind(i32 v) { return one_of<BY_SHIP, BY_SECTION>(v); }
bool entry_letter(i32 v) { return one_of<0, 'H', 'P', 'S', 'A', 'X'>(v); }
bool capital_status(i32 v) { return one_of<0, 1, 10, 11>(v); }

// ---------------------------------------------------------------------------
// Record images, field by field in file order, each field with its range.

template <class Io>
void code(Io& io, Signal& r) {
    F(state, yes_no);
    F(from, unit_or_none);
    F(to, unit_or_none);
    F(hour, hour);
    F(minute, minute);
    F(code, any);
    F(report, any);
    F(distance, any);
    F(direction, any);
    F(knots, any);
    F(value, any);
    F(sub_orders, span<0, 3>);
    F(air_order, air_order);
    F(airgroup, span_or_none<0, N_AIRGROUPS - 1>);
    F(warning, any);
    F(load, any);
    F(attack, any);
    F(n_sectors, span<0, 2>);
    F(sx, sector_or_none);
    F(sy, sector_or_none);
    F(n_units, span<0, 8>);
    F(unit, any);  // commanders or air sections, by the signal
}

template <class Io>
void code(Io& io, SectorReport& r) {
    F(flags, any);
    F(next, report_or_none);
    F(from, any);  // a warship, a section or a command, by the flags
    F(to, any);
    F(hour, hour);
    F(minute, minute);
    F(sx, sector_or_none);
    F(sy, sector_or_none);
    F(kind, span<SREP_ENEMY_SHIPS, SREP_SOURCE>);
    F(heading, any);
    F(count, any);
    F(own_count, any);
    F(seen, any);
    F(extra, any);
}

template <class Io>
void code(Io& io, RadioBlip& r) {
    F(listener, span_or_none<0, 1>);
    F(blip_sx, sector_or_none);
    F(blip_sy, sector_or_none);
    F(blip_hour, hour);
    F(blip_minute, minute);
}

template <class Io>
void code(Io& io, AirSection& r) {
    F(aircraft, air_class_index);
    F(planes, span<0, 7>);
    F(squadron, any);
    F(status, section_status);
    F(x, coordinate);
    F(y, coordinate);
    F(heading, direction);
    io.spare(1);
    F(height, height);
    F(move_points, any);
    F(next_in_row, section_or_none);
    F(next_on_ship, section_or_none);
    F(spare, any);
    F(decision, decision);
    F(phaze, phaze);
    F(flags, any);
    io.spare(1);
    F(goal_x, any);
    F(goal_y, any);
    F(goal_heading, direction_or_none);
    F(goal_height, height);
    F(leader, section_or_none);
    io.spare(1);
    F(fuel, any);
    F(load, bomb_load);
    F(ammo, any);
    F(order_flags, any);
    F(task_force, tf_or_none);
    F(airgroup_index, span_or_none<0, N_AIRGROUPS - 1>);
    F(order, section_order);
    F(load_choice, any);  // a stand-by order takes the signal's load byte; read modulo 3
    F(target_ship, ship_or_none);
    F(route_points, span<0, 2>);
    F(stage, span<0, 1>);
    F(route_sx, sector_or_none);
    F(route_sy, sector_or_none);
    F(search_row, span_or_none<0, 8>);
    F(evasion_minutes, any);
    F(vector, yes_no);
    F(search_leg, any);
    F(carrier_scan, any);
    F(base_ship, ship);
    F(transfer_ship, ship_or_none);
    F(option_sx, sector_or_none);
    F(option_sy, sector_or_none);
    F(launch_hour, hour);
    F(launch_minute, minute);
    F(enemy_strength, any);
    F(own_strength, any);
    F(nearest_bomber, section_or_none);
    F(nearest_fighter, section_or_none);
    F(ships_seen, span<0, 4>);
    F(seen_ships, ship_or_none);
    F(lost_to_aa, any);
    F(lost_in_combat, any);
}

template <class Io>
void code(Io& io, Warship& r) {
    text(io, r.name);
    F(ship_class, ship_class);
    F(nation, nation);
    io.spare(1);
    F(x, coordinate);
    F(y, coordinate);
    F(heading, direction);
    F(next_in_row, ship_or_none);
    F(reports_due, bits<0x3F>);
    F(special_task, special_task);
    F(task_unit_count, span<0, 8>);
    F(task_units, any);
    io.spare(1);
    F(attacker_kind, attacker_kind);
    F(attacker, any);  // a warship or an air section, by the kind
    F(status, ship_status);
    io.spare(1);
    F(crew, any);
    F(controlled_flood, flood);
    F(uncontrolled_flood, flood);
    F(controlled_fire, any);
    F(uncontrolled_fire, any);
    F(engine_level, span<0, 4>);
    F(engine_lost, span<0, 4>);
    F(system_damage, bits<0x1F>);
    F(rudder_state, span<0, 2>);
    F(lift_damage, span<0, 2>);
    F(deck_damage, any);
    F(deck_ops, any);
    F(lift_ops, any);
    F(hit_kinds, bits<0x07>);
    F(hits_received, any);
    F(deck_light, span<DECK_CLOSED, DECK_LANDING>);
    F(take_off_count, span<0, 6>);
    F(landing_count, span<0, 6>);
    F(take_off_queue, section_or_none);
    F(landing_queue, section_or_none);
    F(tubes, any);
    F(tt_attacks_made, any);
    F(ordered_enemy, ship_or_none);
    F(ordered_target, ship_or_none);
    F(current_target, ship_or_none);
    F(salvoes, span<0, 10>);
    F(points_used, any);
    F(last_points, any);
    F(start_heading, direction);
    F(plan_length, span<0, 10>);
    F(plan, manoeuvre);
    F(wake, any);
    F(under_fire, bits<0x60>);
    io.spare(1);
    F(role, ship_role);
    F(first_section, section_or_none);
    F(sections_aboard, span<0, MAX_SECTIONS>);
    F(order, ship_order);
    F(action, ship_order);
    F(task_force, tf_or_none);
    F(detached, bits<0x01>);
    F(guide, ship_or_none);
    F(guide_distance, any);
    F(guide_bearing, direction_or_none);
    io.spare(1);
    F(asw_x, coordinate);
    F(asw_y, coordinate);
    F(asw_minutes, any);
    F(depth_charges, any);
    F(n_sighted, span<0, 12>);
    F(sighted, ship_or_none);
    io.spare(1);
}

template <class Io>
void code(Io& io, Armament& r) {
    F(n_turrets, span<0, 10>);
    F(turret, turret);
}

template <class Io>
void code(Io& io, SubRequest& r) {
    F(orders, span<0, 3>);
    F(patrol_type, any);
    F(x1, box_side);
    F(x2, box_side);
    F(y1, box_side);
    F(y2, box_side);
}

template <class Io>
void code(Io& io, KnownSub& r) {
    F(ship, ship_or_none);
    F(available, yes_no);
    F(sx, sector_or_none);
    F(sy, sector_or_none);
}

template <class Io>
void code(Io& io, SubmarineCommand& r) {
    F(n_requests, span<0, MAX_SUB_REQUESTS>);
    parts(io, "requests", r.requests);
    F(report_list, report_or_none);
    F(capital_status, capital_status);
    F(n_known, span<0, MAX_KNOWN_SUBS>);
    parts(io, "known", r.known);
}

template <class Io>
void code(Io& io, Airgroup& r) {
    F(target_sx, sector_or_none);
    F(target_sy, sector_or_none);
    F(attack_kind, any);
    F(return_hour, any);  // the clock hour plus a journey, past the end too
    F(count, span<0, AIRGROUP_SIZE>);
    F(sections, section_or_none);
}

template <class Io>
void code(Io& io, Sighting& r) {
    F(ship, ship_or_none);
    F(status, any);
    F(x, any);  // reckoned on from the last report, it may run off the map
    F(y, any);
    F(heading, direction_or_none);
    F(knots, any);
    F(hour, hour);
    F(minute, minute);
}

template <class Io>
void code(Io& io, TaskForce& r) {
    F(nation, nation);
    F(sx, sector_or_none);
    F(sy, sector_or_none);
    F(n_ships, span<0, MAX_TF_SHIPS>);
    F(ships, ship_or_none);
    F(anchor, ship_or_none);
    F(entry_status, entry_letter);
    F(entry_x1, box_side);
    F(entry_y1, box_side);
    F(entry_x2, box_side);
    F(entry_y2, box_side);
    F(entry_hour, any);
    F(entry_chance, span<0, 20>);
    parts(io, "airgroups", r.airgroups);
    F(heading, direction);
    F(dest_sx, sector_or_none);
    F(dest_sy, sector_or_none);
    F(retire_sx, sector_or_none);
    F(retire_sy, sector_or_none);
    F(patrol_sx, sector_or_none);
    F(patrol_sy, sector_or_none);
    F(formation, span<0, 1>);
    F(formation_dir, direction);
    F(knots, span<0, 50>);  // a speed the player names may reach any class's top speed
    F(superior, tf_or_none);
    F(n_subordinates, span<0, 5>);
    F(subordinates, tf_or_none);
    F(n_boat_bearings, span<0, 2>);
    F(boat_bearings, any);
    F(cap_wanted, any);
    F(asp_wanted, any);
    F(cap_shortfall, any);
    F(asp_shortfall, any);
    F(n_air_warnings, span<0, 6>);
    F(n_ship_warnings, span<0, 4>);
    F(air_warnings, sector_or_none);
    F(ship_warnings, sector_or_none);
    F(flags, bits<0x3F>);
    F(phase, tf_phase);
    F(resume_phase, tf_phase);
    F(request, tf_request);
    F(request_sx, sector_or_none);
    F(request_sy, sector_or_none);
    F(request_ship, ship_or_none);
    io.spare(1);
    F(request_distance, any);
    F(request_bearing, any);
    io.spare(1);
    F(report_requester, unit_or_none);
    F(search_dir, any);
    F(srep_list, report_or_none);
    F(n_sightings, span<0, 12>);
    parts(io, "sightings", r.sightings);
}

template <class Io>
void code(Io& io, SubmarineState& r) {
    F(flags, bits<SUB_OUTSIDE_CENTRE | SUB_REPORT_DUE>);
    F(capital_target, any);
    F(orders, span<0, CAPITAL_AND_RESCUE>);
    io.spare(1);
    F(mode, span<0, SUB_DAMAGED>);
    F(action, span<0, SUB_TO_PERISCOPE>);
    F(depth, depth);
    F(torpedoes, any);
    F(located_hour, hour);
    F(located_minute, minute);
    F(patrol_point, span<0, 1>);
    F(patrol_type, any);
    F(patrol_x1, box_side);
    F(patrol_x2, box_side);
    F(patrol_y1, box_side);
    F(patrol_y2, box_side);
    F(entry_status, any);  // any letter but A, P and X: never placed
    F(entry_x1, box_side);
    F(entry_y1, box_side);
    F(entry_x2, box_side);
    F(entry_y2, box_side);
    F(entry_hour, any);
    F(entry_chance, span<0, 20>);
    F(liferaft, raft_or_none);
    F(target, ship_or_none);
    F(srep_list, report_or_none);
}

template <class Io>
void code(Io& io, Liferaft& r) {
    F(nation, raft_nation);
    io.spare(1);
    F(men, any);
    F(x, coordinate);
    F(y, coordinate);
    F(source_kind, attacker_kind);
    F(source, any);  // a warship or an air section, by the kind
    F(next_in_row, raft_or_none);
    io.spare(1);
}

#undef F

// ---------------------------------------------------------------------------
// The tables a saved game holds: the world's own when saving, scratch copies
// when restoring.

struct Tables {
    u16* words;  // N_WORDS
    u8* y_ships;
    u8* y_lifeboats;
    u8* y_planes;
    i16* c_signal;
    Signal* cs;
    i16* c_srep;
    SectorReport* srep;
    RadioBlip* radio_blip;
    AirSection* section;
    Warship* warship;
    Armament* armament;
    SubmarineCommand* comsubpac;
    TaskForce* tf;
    SubmarineState* sub;
    Liferaft* lifeboat;
};

// Block 1 gathers globals of two kinds; a word is one or the other.
struct WordRef {
    const char* name;
    i16* s;
    u16* u;
    Range ok;
};

bool before_the_end(i32 v) { return v >= 0 && v < end_of_battle; }
bool round_minute(i32 v) { return v >= 0 && v < 60 && v % 6 == 0; }
bool this_scene(i32 v) { return v == scene; }
// Every plane of a side lost, and no more.
bool planes_lost(i32 v) { return v >= 0 && v <= MAX_SECTIONS * 7; }
// The casualty count stops at the top of its field.
bool men_lost(i32 v) { return v >= 0 && v <= INT16_MAX; }

const WordRef word_refs[N_WORDS] = {
    {"clock_hours", &clock_hours, nullptr, before_the_end},
    {"clock_mins", &clock_mins, nullptr, round_minute},
    {"wind_direction", &wind_direction, nullptr, direction},
    {"wind_strength", &wind_strength, nullptr, span<0, 10>},
    {"visibility", &visibility, nullptr, span<0, 25>},
    {"last_visible", &last_visible, nullptr, span<0, 2>},
    {"human[0]", nullptr, &human[0], ship_or_none},
    {"human[1]", nullptr, &human[1], ship_or_none},
    {"auto_save", &auto_save, nullptr, yes_no},
    {"viewpoint", &viewpoint, nullptr, ship_or_none},
    {"scene", &scene, nullptr, this_scene},
    {"total_planes_lost[0]", &total_planes_lost[0], nullptr, planes_lost},
    {"total_planes_lost[1]", &total_planes_lost[1], nullptr, planes_lost},
    {"total_casualties[0][0]", &total_casualties[0][0], nullptr, men_lost},
    {"total_casualties[1][0]", &total_casualties[1][0], nullptr, men_lost},
    {"total_casualties[0][1]", &total_casualties[0][1], nullptr, men_lost},
    {"total_casualties[1][1]", &total_casualties[1][1], nullptr, men_lost},
    {"total_casualties[0][2]", &total_casualties[0][2], nullptr, men_lost},
    {"total_casualties[1][2]", &total_casualties[1][2], nullptr, men_lost},
    {"total_casualties[0][3]", &total_casualties[0][3], nullptr, men_lost},
    {"total_casualties[1][3]", &total_casualties[1][3], nullptr, men_lost},
    {"total_casualties[0][4]", &total_casualties[0][4], nullptr, men_lost},
    {"total_casualties[1][4]", &total_casualties[1][4], nullptr, men_lost},
};

u16 live_words[N_WORDS];

Tables live_tables() {
    for (int i = 0; i < N_WORDS; ++i)
        live_words[i] = word_refs[i].s ? static_cast<u16>(*word_refs[i].s) : *word_refs[i].u;
    return {live_words, y_ships, y_lifeboats, y_planes, &c_signal, cs, &c_srep, srep,
            radio_blip, section, warship, armament, comsubpac, tf, sub, lifeboat};
}

struct Scratch {
    u16 words[N_WORDS];
    u8 y_ships[MAP_SIZE];
    u8 y_lifeboats[MAP_SIZE];
    u8 y_planes[MAP_SIZE];
    i16 c_signal;
    Signal cs[MAX_SIGNALS];
    i16 c_srep;
    SectorReport srep[MAX_SECTOR_REPORTS];
    RadioBlip radio_blip[MAX_RADIO_BLIPS];
    AirSection section[MAX_SECTIONS];
    Warship warship[MAX_WARSHIPS];
    Armament armament[MAX_WARSHIPS];
    SubmarineCommand comsubpac[2];
    TaskForce tf[MAX_TASK_FORCES];
    SubmarineState sub[MAX_SUBMARINES];
    Liferaft lifeboat[MAX_LIFEBOATS];
};
Scratch scratch;

Tables scratch_tables() {
    Scratch& s = scratch;
    return {s.words, s.y_ships, s.y_lifeboats, s.y_planes, &s.c_signal,
            s.cs, &s.c_srep, s.srep, s.radio_blip, s.section, s.warship, s.armament,
            s.comsubpac, s.tf, s.sub, s.lifeboat};
}

template <class Io, class T>
void code_all(Io& io, const char* name, T* records, int n) {
    io.record = name;
    for (int i = 0; i < n; ++i) {
        io.index = i;
        code(io, records[i]);
    }
    io.index = -1;
}

// ---------------------------------------------------------------------------
// The blocks.

template <class Io>
void integers_block(Io& io, const Tables& t) {
    io.record = "integers";
    for (int i = 0; i < N_WORDS; ++i) {
        const WordRef& w = word_refs[i];
        io.scalar(t.words[i]);
        io.check(w.name, -1, -1, w.s ? static_cast<i16>(t.words[i]) : t.words[i], w.ok);
    }
}

// Three words a row; the chains are bytes, so only the low byte is theirs.
template <class Io>
void chart_block(Io& io, const Tables& t) {
    io.record = "row chains";
    for (int y = 0; y < MAP_SIZE; ++y) {
        u8* heads[3] = {&t.y_ships[y], &t.y_lifeboats[y], &t.y_planes[y]};
        const char* names[3] = {"y_ships", "y_lifeboats", "y_planes"};
        for (int k = 0; k < 3; ++k) {
            u16 w = *heads[k];
            io.scalar(w);
            io.check(names[k], y, -1, w, span<0, 0xFF>);
            if constexpr (Io::reading) *heads[k] = static_cast<u8>(w);
        }
    }
}

bool signal_cursor(i32 v) { return v >= 0 && v < MAX_SIGNALS; }
bool report_cursor(i32 v) { return v >= 0 && v < MAX_SECTOR_REPORTS; }

template <class Io>
void signals_block(Io& io, const Tables& t) {
    io.record = "signals";
    field(io, "c_signal", *t.c_signal, signal_cursor);
    code_all(io, "cs", t.cs, MAX_SIGNALS);
    io.record = "sector reports";
    field(io, "c_srep", *t.c_srep, report_cursor);
    code_all(io, "srep", t.srep, MAX_SECTOR_REPORTS);
}

template <class Io>
void blips_block(Io& io, const Tables& t) {
    code_all(io, "radio_blip", t.radio_blip, MAX_RADIO_BLIPS);
}

template <class Io>
void aircraft_block(Io& io, const Tables& t) {
    code_all(io, "section", t.section, MAX_SECTIONS);
}

template <class Io>
void warships_block(Io& io, const Tables& t) {
    code_all(io, "warship", t.warship, warships_saved());
    code_all(io, "armament", t.armament, warships_saved());
    code_all(io, "comsubpac", t.comsubpac, 2);
    code_all(io, "tf", t.tf, MAX_TASK_FORCES);
    code_all(io, "sub", t.sub, MAX_SUBMARINES);
}

template <class Io>
void lifeboats_block(Io& io, const Tables& t) {
    code_all(io, "lifeboat", t.lifeboat, MAX_LIFEBOATS);
}

// ---------------------------------------------------------------------------
// Beyond each field's own range, a restored world must not lead any later
// walk outside a table or round a chain for ever: every chain, and every
// list entry within its count, is checked before the world is replaced.

bool on_map(int x, int y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

// A chain from head through next(i) ends, and every link lies within the
// first n records. A chain longer than n records runs round in a circle.
template <class Next>
bool chain_sound(int head, int n, Next next) {
    int steps = 0;
    for (int i = head; i != NONE; i = next(i))
        if (i < 0 || i >= n || ++steps > n) return false;
    return true;
}

// A row's chain: besides ending, each record in it stands on that row and
// is in no other chain (`met` marks those already found in one).
template <class Next, class Row>
bool row_chain_sound(int head, int n, int row, bool* met, Next next, Row row_of) {
    if (!chain_sound(head, n, next)) return false;
    for (int i = head; i != NONE; i = next(i)) {
        if (met[i] || row_of(i) != row) return false;
        met[i] = true;
    }
    return true;
}

bool chains_sound(const Tables& t) {
    bool ships[MAX_WARSHIPS] = {};
    bool rafts[MAX_LIFEBOATS] = {};
    bool planes[MAX_SECTIONS] = {};
    const int ns = sections_made();
    for (int y = 0; y < MAP_SIZE; ++y) {
        if (!row_chain_sound(
                t.y_ships[y], warships_saved(), y, ships, [&](int i) { return t.warship[i].next_in_row; },
                [&](int i) { return t.warship[i].y; }))
            return refuse("the warship chain of row %d is broken", y);
        if (!row_chain_sound(
                t.y_lifeboats[y], MAX_LIFEBOATS, y, rafts, [&](int i) { return t.lifeboat[i].next_in_row; },
                [&](int i) { return t.lifeboat[i].y; }))
            return refuse("the liferaft chain of row %d is broken", y);
        if (!row_chain_sound(
                t.y_planes[y], ns, y, planes, [&](int i) { return t.section[i].next_in_row; },
                [&](int i) { return t.section[i].y; }))
            return refuse("the air section chain of row %d is broken", y);
    }
    // What stands in a row chain has a square on the map.
    for (int i = 0; i < warships_saved(); ++i)
        if (ships[i] && !on_map(t.warship[i].x, t.warship[i].y))
            return refuse("warship[%d] is in a row chain but off the map", i);
    for (int i = 0; i < MAX_LIFEBOATS; ++i)
        if (rafts[i] && !on_map(t.lifeboat[i].x, t.lifeboat[i].y))
            return refuse("lifeboat[%d] is in a row chain but off the map", i);
    for (int i = 0; i < ns; ++i)
        if (planes[i] && !on_map(t.section[i].x, t.section[i].y))
            return refuse("section[%d] is in a row chain but off the map", i);
    // Each ship's chain of sections ends.
    for (int i = 0; i < warships_saved(); ++i)
        if (!chain_sound(t.warship[i].first_section, ns, [&](int s) { return t.section[s].next_on_ship; }))
            return refuse("the air section chain of warship[%d] is broken", i);
    return true;
}

// Every sector-report list ends.
bool report_lists_sound(const Tables& t) {
    const auto next = [&](int r) { return t.srep[r].next; };
    const auto ends = [&](int h) { return chain_sound(h, MAX_SECTOR_REPORTS, next); };
    for (int i = 0; i < MAX_TASK_FORCES; ++i)
        if (!ends(t.tf[i].srep_list)) return refuse("the sector-report list of tf[%d] is broken", i);
    for (int i = 0; i < MAX_SUBMARINES; ++i)
        if (!ends(t.sub[i].srep_list)) return refuse("the sector-report list of sub[%d] is broken", i);
    for (int i = 0; i < 2; ++i)
        if (!ends(t.comsubpac[i].report_list))
            return refuse("the sector-report list of comsubpac[%d] is broken", i);
    return true;
}

// The entries of a list within its count name a record, never none.
bool lists_sound(const Tables& t) {
    const int n = warships_saved();
    for (int i = 0; i < MAX_TASK_FORCES; ++i) {
        const TaskForce& f = t.tf[i];
        for (int k = 0; k < f.n_ships; ++k)
            if (f.ships[k] >= n) return refuse("tf[%d] field ships[%d] names no warship", i, k);
        for (int g = 0; g < N_AIRGROUPS; ++g)
            for (int k = 0; k < f.airgroups[g].count; ++k)
                if (f.airgroups[g].sections[k] >= sections_made())
                    return refuse("tf[%d] field airgroups[%d].sections[%d] names no section", i, g, k);
    }
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < t.comsubpac[i].n_known; ++k)
            if (t.comsubpac[i].known[k].ship >= n)
                return refuse("comsubpac[%d] field known[%d].ship names no warship", i, k);
    return true;
}

bool world_sound(const Tables& t) {
    return !refused && chains_sound(t) && report_lists_sound(t) && lists_sound(t);
}

// The scratch tables become the world.
void commit_scratch() {
    const Scratch& s = scratch;
    for (int i = 0; i < N_WORDS; ++i) {
        if (word_refs[i].s)
            *word_refs[i].s = static_cast<i16>(s.words[i]);
        else
            *word_refs[i].u = s.words[i];
    }
    std::copy(std::begin(s.y_ships), std::end(s.y_ships), y_ships);
    std::copy(std::begin(s.y_lifeboats), std::end(s.y_lifeboats), y_lifeboats);
    std::copy(std::begin(s.y_planes), std::end(s.y_planes), y_planes);
    c_signal = s.c_signal;
    std::copy(std::begin(s.cs), std::end(s.cs), cs);
    c_srep = s.c_srep;
    std::copy(std::begin(s.srep), std::end(s.srep), srep);
    std::copy(std::begin(s.radio_blip), std::end(s.radio_blip), radio_blip);
    std::copy(std::begin(s.section), std::end(s.section), section);
    std::copy(s.warship, s.warship + warships_saved(), warship);
    std::copy(s.armament, s.armament + warships_saved(), armament);
    std::copy(std::begin(s.comsubpac), std::end(s.comsubpac), comsubpac);
    std::copy(std::begin(s.tf), std::end(s.tf), tf);
    std::copy(std::begin(s.sub), std::end(s.sub), sub);
    std::copy(std::begin(s.lifeboat), std::end(s.lifeboat), lifeboat);
}

// ---------------------------------------------------------------------------
// The file.

u8 image[SAVE_MAX_BYTES + 1];  // one more, to tell a file too long

void temp_file_name(char (&name)[13]) {
    save_file_name(name);
    std::memcpy(name + 9, "TMP", 3);
}

// The whole image is written to a new file, which replaces the saved game
// only when every byte has reached it: a failed save keeps the last one.
int write_saved_game() {
    const std::size_t size = saved_game_size(warships_saved());
    SaveImage f{image, size, 0};
    save_integers(f);
    save_chart(f);
    save_signals(f);
    save_blips(f);
    save_aircraft(f);
    save_warships(f);
    save_lifeboats(f);
    char trailer[TRAILER_BYTES + 1];
    std::snprintf(trailer, sizeof trailer, "\n** %4d **\n", TRAILER_VALUE);
    std::memcpy(image + size - TRAILER_BYTES, trailer, TRAILER_BYTES);

    char name[13], temp[13];
    save_file_name(name);
    temp_file_name(temp);
    // The player is told why a save failed on standard error; the game's
    // own question only asks whether to try again.
    std::FILE* out = std::fopen(temp, "wb");
    if (!out) {
        std::fprintf(stderr, "tarvik: cannot write %s: %s\n", temp, std::strerror(errno));
        return 0;
    }
    const bool written = std::fwrite(image, 1, size, out) == size;
    const int write_error = errno;
    const bool closed = std::fclose(out) == 0;
    const int close_error = errno;
    std::error_code e;
    if (written && closed) std::filesystem::rename(temp, name, e);
    if (!written || !closed || e) {
        const std::string why = e ? e.message() : std::strerror(!written ? write_error : close_error);
        std::fprintf(stderr, "tarvik: cannot write %s: %s\n", !written || !closed ? temp : name, why.c_str());
        std::remove(temp);
        return 0;
    }
    return 1;
}

// The trailer's number: the characters before its digits are skipped.
int trailer_number(const u8* t, std::size_t n) {
    std::size_t i = 0;
    while (i < n && (t[i] < '0' || t[i] > '9')) ++i;
    if (i == n) return -1;
    int v = 0;
    for (; i < n && t[i] >= '0' && t[i] <= '9' && v < 100000; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

// The saved game, read and checked: 1 when it may become the world.
bool check_saved_game(const char* name) {
    // Anything but a plain file (a folder, a pipe that would block for ever)
    // is no saved game.
    std::error_code e;
    const auto kind = std::filesystem::status(name, e).type();
    if (kind == std::filesystem::file_type::not_found) return refuse("there is no saved game");
    if (kind != std::filesystem::file_type::regular) return refuse("it is not a plain file");
    std::FILE* in = std::fopen(name, "rb");
    if (!in) return refuse("%s", std::strerror(errno));
    const std::size_t got = std::fread(image, 1, sizeof image, in);
    std::fclose(in);
    // A file of any other length is cut short, or was written for another
    // number of warships.
    const std::size_t size = saved_game_size(warships_saved());
    if (got != size)
        return refuse("it holds %zu%s bytes where a saved game of this scenario holds %zu", got,
                      got == sizeof image ? " or more" : "", size);
    if (trailer_number(image + size - TRAILER_BYTES, TRAILER_BYTES) != TRAILER_VALUE)
        return refuse("it does not end in the trailer of a complete saved game");
    SaveImage f{image, size - TRAILER_BYTES, 0};
    rest_integers(f);
    rest_chart(f);
    rest_signals(f);
    rest_blips(f);
    rest_aircraft(f);
    rest_warships(f);
    rest_lifeboats(f);
    return world_sound(scratch_tables());
}

// Reads the saved game into the scratch tables; when it is refused, says why
// on standard error and leaves the world as it was.
int read_saved_game() {
    char name[13];
    save_file_name(name);
    refused = false;
    if (!check_saved_game(name)) {
        std::fprintf(stderr, "tarvik: cannot restore %s: %s\n", name, refusal);
        return 0;
    }
    commit_scratch();
    return 1;
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(refusal), TARVIK_STATE(refused), TARVIK_STATE(live_words),
                                     TARVIK_STATE(scratch), TARVIK_STATE(image)};
extern constinit const StateList savegame_state = state_list("savegame", state_items);

void save_file_name(char (&name)[13]) {
    std::memcpy(name, "TVKGAMEN.SGM", 13);
    name[7] = static_cast<char>(scene);
}

void save_integers(SaveImage& f) {
    Put io{f};
    integers_block(io, live_tables());
}
void save_chart(SaveImage& f) {
    Put io{f};
    chart_block(io, live_tables());
}
void save_signals(SaveImage& f) {
    Put io{f};
    signals_block(io, live_tables());
}
void save_blips(SaveImage& f) {
    Put io{f};
    blips_block(io, live_tables());
}
void save_aircraft(SaveImage& f) {
    Put io{f};
    aircraft_block(io, live_tables());
}
void save_warships(SaveImage& f) {
    Put io{f};
    warships_block(io, live_tables());
}
void save_lifeboats(SaveImage& f) {
    Put io{f};
    lifeboats_block(io, live_tables());
}
void rest_integers(SaveImage& f) {
    Get io{f};
    integers_block(io, scratch_tables());
}
void rest_chart(SaveImage& f) {
    Get io{f};
    chart_block(io, scratch_tables());
}
void rest_signals(SaveImage& f) {
    Get io{f};
    signals_block(io, scratch_tables());
}
void rest_blips(SaveImage& f) {
    Get io{f};
    blips_block(io, scratch_tables());
}
void rest_aircraft(SaveImage& f) {
    Get io{f};
    aircraft_block(io, scratch_tables());
}
void rest_warships(SaveImage& f) {
    Get io{f};
    warships_block(io, scratch_tables());
}
void rest_lifeboats(SaveImage& f) {
    Get io{f};
    lifeboats_block(io, scratch_tables());
}

void save_game() {
    for (;;) {
        if (auto_save == 0 &&
            set_question("Press S to save (or X to cancel):", 1, 2, 'S', 'X') == 'X')
            return;
        if (write_saved_game()) {
            show_analysis(NOTICE_SAVED, 0, 0);
            return;
        }
        if (set_question("Save failed - try again (Y/N):", 1, 2, 'Y', 'N') == 'N') return;
    }
}

int rest_game() {
    for (;;) {
        if (set_question("Press R to restore (or X to cancel):", 1, 2, 'R', 'X') == 'X') return 0;
        if (read_saved_game()) {
            show_analysis(NOTICE_RESTORED, 0, 0);
            return 1;
        }
        if (set_question("Restore failed - try again (Y/N):", 1, 2, 'Y', 'N') == 'N') return 0;
    }
}

}  // namespace tarvik
