#include "core/text/savegame.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/rescue.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/squares.h"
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

struct Put {
    static constexpr bool reading = false;
    SaveImage& f;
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
};

struct Get {
    static constexpr bool reading = true;
    SaveImage& f;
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
};

template <class Io, class T>
    requires std::is_integral_v<T>
void code(Io& io, T& v) {
    io.scalar(v);
}

template <class Io, class T, std::size_t N>
void code(Io& io, T (&a)[N]) {
    for (T& x : a) code(io, x);
}

template <class Io, class... T>
void codes(Io& io, T&... v) {
    (code(io, v), ...);
}

// ---------------------------------------------------------------------------
// Record images, field by field in file order.

template <class Io>
void code(Io& io, Signal& s) {
    codes(io, s.state, s.from, s.to, s.hour, s.minute, s.code, s.report, s.distance, s.direction,
          s.knots, s.value, s.sub_orders, s.air_order, s.airgroup, s.warning, s.load, s.attack,
          s.n_sectors, s.sx, s.sy, s.n_units, s.unit);
}

template <class Io>
void code(Io& io, SectorReport& r) {
    codes(io, r.flags, r.next, r.from, r.to, r.hour, r.minute, r.sx, r.sy, r.kind, r.heading,
          r.count, r.own_count, r.seen, r.extra);
}

template <class Io>
void code(Io& io, RadioBlip& b) {
    codes(io, b.listener, b.blip_sx, b.blip_sy, b.blip_hour, b.blip_minute);
}

template <class Io>
void code(Io& io, AirSection& s) {
    codes(io, s.aircraft, s.planes, s.squadron, s.status, s.x, s.y, s.heading);
    io.spare(1);
    codes(io, s.height, s.move_points, s.next_in_row, s.next_on_ship, s.spare, s.decision, s.phaze,
          s.flags);
    io.spare(1);
    codes(io, s.goal_x, s.goal_y, s.goal_heading, s.goal_height, s.leader);
    io.spare(1);
    codes(io, s.fuel, s.load, s.ammo, s.order_flags, s.task_force, s.airgroup_index, s.order,
          s.load_choice, s.target_ship, s.route_points, s.stage, s.route_sx, s.route_sy,
          s.search_row, s.evasion_minutes, s.vector, s.search_leg, s.carrier_scan, s.base_ship,
          s.transfer_ship, s.option_sx, s.option_sy, s.launch_hour, s.launch_minute,
          s.enemy_strength, s.own_strength, s.nearest_bomber, s.nearest_fighter, s.ships_seen,
          s.seen_ships, s.lost_to_aa, s.lost_in_combat);
}

template <class Io>
void code(Io& io, Warship& w) {
    codes(io, w.name, w.ship_class, w.nation);
    io.spare(1);
    codes(io, w.x, w.y, w.heading, w.next_in_row, w.reports_due, w.special_task,
          w.task_unit_count, w.task_units);
    io.spare(1);
    codes(io, w.attacker_kind, w.attacker, w.status);
    io.spare(1);
    codes(io, w.crew, w.controlled_flood, w.uncontrolled_flood, w.controlled_fire,
          w.uncontrolled_fire, w.engine_level, w.engine_lost, w.system_damage, w.rudder_state,
          w.lift_damage, w.deck_damage, w.deck_ops, w.lift_ops, w.hit_kinds, w.hits_received,
          w.deck_light, w.take_off_count, w.landing_count, w.take_off_queue, w.landing_queue,
          w.tubes, w.tt_attacks_made, w.ordered_enemy, w.ordered_target, w.current_target,
          w.salvoes, w.points_used, w.last_points, w.start_heading, w.plan_length, w.plan, w.wake,
          w.under_fire);
    io.spare(1);
    codes(io, w.role, w.first_section, w.sections_aboard, w.order, w.action, w.task_force,
          w.detached, w.guide, w.guide_distance, w.guide_bearing);
    io.spare(1);
    codes(io, w.asw_x, w.asw_y, w.asw_minutes, w.depth_charges, w.n_sighted, w.sighted);
    io.spare(1);
}

template <class Io>
void code(Io& io, Armament& a) {
    codes(io, a.n_turrets, a.turret);
}

template <class Io>
void code(Io& io, SubRequest& r) {
    codes(io, r.orders, r.patrol_type, r.x1, r.x2, r.y1, r.y2);
}

template <class Io>
void code(Io& io, KnownSub& k) {
    codes(io, k.ship, k.available, k.sx, k.sy);
}

template <class Io>
void code(Io& io, SubmarineCommand& c) {
    codes(io, c.n_requests, c.requests, c.report_list, c.capital_status, c.n_known, c.known);
}

template <class Io>
void code(Io& io, Airgroup& g) {
    codes(io, g.target_sx, g.target_sy, g.attack_kind, g.return_hour, g.count, g.sections);
}

template <class Io>
void code(Io& io, Sighting& s) {
    codes(io, s.ship, s.status, s.x, s.y, s.heading, s.knots, s.hour, s.minute);
}

template <class Io>
void code(Io& io, TaskForce& t) {
    codes(io, t.nation, t.sx, t.sy, t.n_ships, t.ships, t.anchor, t.entry_status, t.entry_x1,
          t.entry_y1, t.entry_x2, t.entry_y2, t.entry_hour, t.entry_chance, t.airgroups,
          t.heading, t.dest_sx, t.dest_sy, t.retire_sx, t.retire_sy, t.patrol_sx, t.patrol_sy,
          t.formation, t.formation_dir, t.knots, t.superior, t.n_subordinates, t.subordinates,
          t.n_boat_bearings, t.boat_bearings, t.cap_wanted, t.asp_wanted, t.cap_shortfall,
          t.asp_shortfall, t.n_air_warnings, t.n_ship_warnings, t.air_warnings, t.ship_warnings,
          t.flags, t.phase, t.resume_phase, t.request, t.request_sx, t.request_sy,
          t.request_ship);
    io.spare(1);
    codes(io, t.request_distance, t.request_bearing);
    io.spare(1);
    codes(io, t.report_requester, t.search_dir, t.srep_list, t.n_sightings, t.sightings);
}

template <class Io>
void code(Io& io, SubmarineState& s) {
    codes(io, s.flags, s.capital_target, s.orders);
    io.spare(1);
    codes(io, s.mode, s.action, s.depth, s.torpedoes, s.located_hour, s.located_minute,
          s.patrol_point, s.patrol_type, s.patrol_x1, s.patrol_x2, s.patrol_y1, s.patrol_y2,
          s.entry_status, s.entry_x1, s.entry_y1, s.entry_x2, s.entry_y2, s.entry_hour,
          s.entry_chance, s.liferaft, s.target, s.srep_list);
}

template <class Io>
void code(Io& io, Liferaft& r) {
    code(io, r.nation);
    io.spare(1);
    codes(io, r.men, r.x, r.y, r.source_kind, r.source, r.next_in_row);
    io.spare(1);
}

// ---------------------------------------------------------------------------
// The tables a saved game holds: the world's own when saving, scratch copies
// when restoring.

struct Tables {
    u16* words;  // N_WORDS
    bool* wide_chain_word;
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
    i16* s;
    u16* u;
};
const WordRef word_refs[N_WORDS] = {
    {&clock_hours, nullptr},     {&clock_mins, nullptr},       {&wind_direction, nullptr},
    {&wind_strength, nullptr},   {&visibility, nullptr},       {&last_visible, nullptr},
    {nullptr, &human[0]},        {nullptr, &human[1]},         {&auto_save, nullptr},
    {&viewpoint, nullptr},       {&scene, nullptr},            {&total_planes_lost[0], nullptr},
    {&total_planes_lost[1], nullptr},
    {&total_casualties[0][0], nullptr}, {&total_casualties[1][0], nullptr},
    {&total_casualties[0][1], nullptr}, {&total_casualties[1][1], nullptr},
    {&total_casualties[0][2], nullptr}, {&total_casualties[1][2], nullptr},
    {&total_casualties[0][3], nullptr}, {&total_casualties[1][3], nullptr},
    {&total_casualties[0][4], nullptr}, {&total_casualties[1][4], nullptr},
};
enum Word {
    W_CLOCK_HOURS, W_CLOCK_MINS, W_WIND_DIRECTION, W_WIND_STRENGTH, W_VISIBILITY,
    W_LAST_VISIBLE, W_HUMAN0, W_HUMAN1, W_AUTO_SAVE, W_VIEWPOINT, W_SCENE
};

u16 live_words[N_WORDS];

Tables live_tables() {
    for (int i = 0; i < N_WORDS; ++i)
        live_words[i] = word_refs[i].s ? static_cast<u16>(*word_refs[i].s) : *word_refs[i].u;
    return {live_words, nullptr, y_ships, y_lifeboats, y_planes, &c_signal, cs, &c_srep, srep,
            radio_blip, section, warship, armament, comsubpac, tf, sub, lifeboat};
}

struct Scratch {
    u16 words[N_WORDS];
    bool wide_chain_word;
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
    return {s.words, &s.wide_chain_word, s.y_ships, s.y_lifeboats, s.y_planes, &s.c_signal,
            s.cs, &s.c_srep, s.srep, s.radio_blip, s.section, s.warship, s.armament,
            s.comsubpac, s.tf, s.sub, s.lifeboat};
}

// Only as many records as the scenario made, and never more than the table.
int warships_saved() { return std::clamp<int>(n_warships, 0, MAX_WARSHIPS); }
int sections_made() { return std::clamp<int>(n_sections, 0, MAX_SECTIONS); }

template <class Io, class T>
void code_all(Io& io, T* records, int n) {
    for (int i = 0; i < n; ++i) code(io, records[i]);
}

// ---------------------------------------------------------------------------
// The blocks.

template <class Io>
void integers_block(Io& io, const Tables& t) {
    code_all(io, t.words, N_WORDS);
}

// Three words a row; the chains are bytes, so only the low byte is theirs.
template <class Io>
void chart_block(Io& io, const Tables& t) {
    for (int y = 0; y < MAP_SIZE; ++y) {
        u8* heads[3] = {&t.y_ships[y], &t.y_lifeboats[y], &t.y_planes[y]};
        for (u8* h : heads) {
            u16 w = *h;
            code(io, w);
            if constexpr (Io::reading) {
                *h = static_cast<u8>(w);
                if (w > 0xFF) *t.wide_chain_word = true;  // no chain head is that large
            }
        }
    }
}

template <class Io>
void signals_block(Io& io, const Tables& t) {
    code(io, *t.c_signal);
    code_all(io, t.cs, MAX_SIGNALS);
    code(io, *t.c_srep);
    code_all(io, t.srep, MAX_SECTOR_REPORTS);
}

template <class Io>
void blips_block(Io& io, const Tables& t) {
    code_all(io, t.radio_blip, MAX_RADIO_BLIPS);
}

template <class Io>
void aircraft_block(Io& io, const Tables& t) {
    code_all(io, t.section, MAX_SECTIONS);
}

template <class Io>
void warships_block(Io& io, const Tables& t) {
    code_all(io, t.warship, warships_saved());
    code_all(io, t.armament, warships_saved());
    code_all(io, t.comsubpac, 2);
    code_all(io, t.tf, MAX_TASK_FORCES);
    code_all(io, t.sub, MAX_SUBMARINES);
}

template <class Io>
void lifeboats_block(Io& io, const Tables& t) {
    code_all(io, t.lifeboat, MAX_LIFEBOATS);
}

// ---------------------------------------------------------------------------
// A restored world must not lead any later walk outside a table or round a
// chain for ever: every index, count and chain is checked before the world
// is replaced.

bool index_or_none(int v, int n) { return v == NONE || (v >= 0 && v < n); }

bool on_map(int x, int y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

bool coordinate(int v) { return v == OFF_MAP || (v >= 0 && v < MAP_SIZE); }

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

// The loss totals only ever grow from 0.
bool losses_sound(const u16* w) {
    for (int i = W_SCENE + 1; i < N_WORDS; ++i)
        if (static_cast<i16>(w[i]) < 0) return false;
    return true;
}

bool integers_sound(const u16* w) {
    const auto s = [w](int i) { return static_cast<i16>(w[i]); };
    const int n = warships_saved();
    return s(W_CLOCK_HOURS) >= 0 && s(W_CLOCK_HOURS) < end_of_battle && s(W_CLOCK_MINS) >= 0 &&
           s(W_CLOCK_MINS) < 60 && s(W_CLOCK_MINS) % 6 == 0 && s(W_WIND_DIRECTION) >= 0 && s(W_WIND_DIRECTION) < 8 &&
           s(W_WIND_STRENGTH) >= 0 && s(W_WIND_STRENGTH) <= 10 && s(W_VISIBILITY) >= 0 &&
           s(W_LAST_VISIBLE) >= 0 && s(W_LAST_VISIBLE) <= 2 && index_or_none(w[W_HUMAN0], n) &&
           index_or_none(w[W_HUMAN1], n) && (w[W_AUTO_SAVE] == 0 || w[W_AUTO_SAVE] == 1) &&
           index_or_none(s(W_VIEWPOINT), n) && s(W_SCENE) == scene && losses_sound(w);
}

bool chains_sound(const Tables& t) {
    if (*t.wide_chain_word) return false;
    bool ships[MAX_WARSHIPS] = {};
    bool rafts[MAX_LIFEBOATS] = {};
    bool planes[MAX_SECTIONS] = {};
    const int ns = sections_made();
    for (int y = 0; y < MAP_SIZE; ++y) {
        if (!row_chain_sound(
                t.y_ships[y], warships_saved(), y, ships, [&](int i) { return t.warship[i].next_in_row; },
                [&](int i) { return t.warship[i].y; }) ||
            !row_chain_sound(
                t.y_lifeboats[y], MAX_LIFEBOATS, y, rafts, [&](int i) { return t.lifeboat[i].next_in_row; },
                [&](int i) { return t.lifeboat[i].y; }) ||
            !row_chain_sound(
                t.y_planes[y], ns, y, planes, [&](int i) { return t.section[i].next_in_row; },
                [&](int i) { return t.section[i].y; }))
            return false;
    }
    // What stands in a row chain has a square on the map.
    for (int i = 0; i < warships_saved(); ++i)
        if (ships[i] && !on_map(t.warship[i].x, t.warship[i].y)) return false;
    for (int i = 0; i < MAX_LIFEBOATS; ++i)
        if (rafts[i] && !on_map(t.lifeboat[i].x, t.lifeboat[i].y)) return false;
    for (int i = 0; i < ns; ++i)
        if (planes[i] && !on_map(t.section[i].x, t.section[i].y)) return false;
    return true;
}

bool signals_sound(const Tables& t) {
    if (*t.c_signal < 0 || *t.c_signal >= MAX_SIGNALS) return false;
    if (*t.c_srep < 0 || *t.c_srep >= MAX_SECTOR_REPORTS) return false;
    for (int i = 0; i < MAX_SIGNALS; ++i) {
        const Signal& s = t.cs[i];
        if (s.state > 1 || (s.state == 1 && (s.n_units > 8 || s.n_sectors > 2))) return false;
    }
    for (int i = 0; i < MAX_SECTOR_REPORTS; ++i)
        if (!index_or_none(t.srep[i].next, MAX_SECTOR_REPORTS)) return false;
    for (int i = 0; i < MAX_RADIO_BLIPS; ++i)
        if (t.radio_blip[i].listener > 1 && t.radio_blip[i].listener != NONE) return false;
    return true;
}

// Every sector-report list ends.
bool report_lists_sound(const Tables& t) {
    const auto next = [&](int r) { return t.srep[r].next; };
    const auto ends = [&](int h) { return chain_sound(h, MAX_SECTOR_REPORTS, next); };
    for (int i = 0; i < MAX_TASK_FORCES; ++i)
        if (!ends(t.tf[i].srep_list)) return false;
    for (int i = 0; i < MAX_SUBMARINES; ++i)
        if (!ends(t.sub[i].srep_list)) return false;
    return ends(t.comsubpac[0].report_list) && ends(t.comsubpac[1].report_list);
}

bool sections_sound(const Tables& t) {
    const int ns = sections_made();
    const int n = warships_saved();
    for (int i = 0; i < ns; ++i) {
        const AirSection& s = t.section[i];
        if (s.aircraft >= n_air_classes || s.planes > 7 || s.base_ship >= n ||
            !index_or_none(s.task_force, MAX_TASK_FORCES) || !index_or_none(s.airgroup_index, 6) ||
            s.ships_seen > 4 || s.route_points > 2 || s.stage > 1)
            return false;
    }
    // Each ship's chain of sections ends.
    for (int i = 0; i < n; ++i)
        if (!chain_sound(t.warship[i].first_section, ns, [&](int s) { return t.section[s].next_on_ship; }))
            return false;
    return true;
}

bool flood_sound(i32 tons) { return tons >= 0 && tons <= MAX_FLOOD; }

bool warships_sound(const Tables& t) {
    const int n = warships_saved();
    for (int i = 0; i < n; ++i) {
        const Warship& w = t.warship[i];
        if (w.ship_class >= n_classes || w.nation > 1 || !coordinate(w.x) || !coordinate(w.y) ||
            !index_or_none(w.task_force, MAX_TASK_FORCES) || w.task_unit_count > 8 ||
            w.take_off_count > 6 || w.landing_count > 6 || w.plan_length > 10 ||
            w.n_sighted > 12 || !flood_sound(w.controlled_flood) || !flood_sound(w.uncontrolled_flood))
            return false;
        for (u8 k : t.armament[i].n_turrets)
            if (k > 10) return false;
    }
    for (int i = 0; i < MAX_TASK_FORCES; ++i) {
        const TaskForce& f = t.tf[i];
        if (f.nation > 1 || f.n_ships > MAX_TF_SHIPS || f.n_subordinates > 5 ||
            f.n_boat_bearings > 2 || f.n_air_warnings > 6 || f.n_ship_warnings > 4 ||
            f.n_sightings > 12)
            return false;
        for (int k = 0; k < f.n_ships; ++k)
            if (f.ships[k] >= n) return false;
        for (const Airgroup& g : f.airgroups) {
            if (g.count > 24) return false;
            for (int k = 0; k < g.count; ++k)
                if (g.sections[k] >= sections_made()) return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const SubmarineCommand& c = t.comsubpac[i];
        if (c.n_requests > MAX_SUB_REQUESTS || c.n_known > MAX_KNOWN_SUBS) return false;
        for (int k = 0; k < c.n_known; ++k)
            if (c.known[k].ship >= n) return false;
    }
    for (int i = 0; i < MAX_SUBMARINES; ++i)
        if (!index_or_none(t.sub[i].liferaft, MAX_LIFEBOATS) ||
            !index_or_none(t.sub[i].target, n))
            return false;
    for (int i = 0; i < MAX_LIFEBOATS; ++i) {
        const u8 nation = t.lifeboat[i].nation;
        if (nation != 0 && nation != 10 && nation != 11) return false;
    }
    return true;
}

bool world_sound(const Tables& t) {
    return integers_sound(t.words) && chains_sound(t) && signals_sound(t) &&
           report_lists_sound(t) && sections_sound(t) && warships_sound(t);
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
    // A name always ends within its field.
    for (int i = 0; i < warships_saved(); ++i) warship[i].name[sizeof warship[i].name - 1] = '\0';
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

int read_saved_game() {
    char name[13];
    save_file_name(name);
    // Anything but a plain file (a folder, a pipe that would block for ever)
    // is no saved game.
    std::error_code e;
    if (!std::filesystem::is_regular_file(name, e)) return 0;
    std::FILE* in = std::fopen(name, "rb");
    if (!in) return 0;
    const std::size_t got = std::fread(image, 1, sizeof image, in);
    std::fclose(in);
    // A file of any other length is cut short, or was written for another
    // number of warships.
    const std::size_t size = saved_game_size(warships_saved());
    if (got != size) return 0;
    if (trailer_number(image + size - TRAILER_BYTES, TRAILER_BYTES) != TRAILER_VALUE) return 0;
    SaveImage f{image, size - TRAILER_BYTES, 0};
    scratch.wide_chain_word = false;
    rest_integers(f);
    rest_chart(f);
    rest_signals(f);
    rest_blips(f);
    rest_aircraft(f);
    rest_warships(f);
    rest_lifeboats(f);
    if (f.pos != f.size || !world_sound(scratch_tables())) return 0;
    commit_scratch();
    return 1;
}

}  // namespace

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
            show_analysis(51, 0, 0);
            return;
        }
        if (set_question("Save failed - try again (Y/N):", 1, 2, 'Y', 'N') == 'N') return;
    }
}

int rest_game() {
    for (;;) {
        if (set_question("Press R to restore (or X to cancel):", 1, 2, 'R', 'X') == 'X') return 0;
        if (read_saved_game()) {
            show_analysis(52, 0, 0);
            return 1;
        }
        if (set_question("Restore failed - try again (Y/N):", 1, 2, 'Y', 'N') == 'N') return 0;
    }
}

}  // namespace tarvik
