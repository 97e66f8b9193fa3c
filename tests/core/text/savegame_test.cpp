/*
 * Checks that a battle written by save_game comes back unchanged through rest_game, that the file
 * has a fixed byte layout, and that a damaged file is refused with the world left alone.
 * populate() fills the global tables from a seed, take_snapshot() copies them, and
 * expect_same_world() compares two copies. The damage tests save once, alter bytes at offsets
 * worked out from the block constants, and restore with queued key presses. Each test works in its
 * own folder, and the counts and the end hour must be set before populate() runs, because it draws
 * its values from them.
 */
#include "core/text/savegame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/rescue.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "support/folder.h"
#include "support/world.h"

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<u8>;

// Where the blocks begin, for a scenario of n warships.
constexpr std::size_t CHART = 46;
// The chart has 2120 rows of three two-byte words: the first ship at +0, the first liferaft at +2
// and the first section at +4. So SIGNALS is 46 + 12720 = 12766.
constexpr std::size_t SIGNALS = CHART + 2120 * 6;  // c_signal, then the signals
// Each of these two tables starts with its two-byte cursor, followed by 100 signals of 31 bytes or
// 200 reports of 34 bytes.
constexpr std::size_t REPORTS = SIGNALS + 2 + 3100;
constexpr std::size_t BLIPS = REPORTS + 2 + 6800;
// Twenty blips of 5 bytes lie before this block, and 253 sections of 74 bytes fill it, whatever
// number of sections the scenario uses.
constexpr std::size_t SECTIONS = BLIPS + 100;
constexpr std::size_t WARSHIPS = SECTIONS + 18722;
// From here on the offsets depend on n, since only the scenario's own warships are written: n
// records of 150 bytes, then n armaments of 33 bytes. That makes 183 bytes a ship before the
// blocks of fixed size resume.
std::size_t armament_at(int n) { return WARSHIPS + 150 * static_cast<std::size_t>(n); }
std::size_t comsubpac_at(int n) { return WARSHIPS + 183 * static_cast<std::size_t>(n); }
std::size_t task_forces_at(int n) { return comsubpac_at(n) + 308; }
std::size_t submarines_at(int n) { return task_forces_at(n) + 6060; }
// The liferafts take 20 times 20 bytes and are followed by the 12-byte trailer. With no warships
// that adds up to 41492 + 308 + 6060 + 720 + 400 + 12 = 48992 bytes.
std::size_t lifeboats_at(int n) { return submarines_at(n) + 720; }

// A small generator, the same on every library.
struct Rng {
    std::uint32_t s;
    // The state wraps at 32 bits. The lowest bits of such a generator repeat after very few steps,
    // so they are shifted out and 24 bits are returned.
    std::uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    // 0 for an empty range: there is nothing to pick from.
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n));
    }
    // Overwrites every byte of the record, links and indices included, so a caller must afterwards
    // set each field that has a limited range. Fields it does not set keep the noise and show that
    // any value survives a save.
    template <class T>
    void scramble(T& rec) {
        auto* p = reinterpret_cast<unsigned char*>(&rec);
        for (std::size_t i = 0; i < sizeof rec; ++i) p[i] = static_cast<unsigned char>(next());
    }
};

// One more than the highest class a record may name: classes 0 to 4 are drawn for ships, and the
// damage test writes 5 to get a refusal. SetUp copies both limits into the game's own counts.
constexpr int N_CLASSES = 5;
constexpr int N_AIR_CLASSES = 4;

// Links record i in front of a row's chain. From an empty row, pushing 4 and then 7 leaves the
// head at 7, with 7 leading to 4 and 4 to NONE. The head must hold NONE before the first push, or
// the chain would end in a stray index.
template <class T>
void push(u8& head, T* records, int i) {
    records[i].next_in_row = head;
    head = static_cast<u8>(i);
}

// The same front insertion for sector reports, which are linked by next instead of next_in_row.
// The head belongs to a task force, a submarine or a submarine command.
void push_report(u8& head, int r) {
    srep[r].next = head;
    head = static_cast<u8>(r);
}

// Values a field of a range may hold, picked at random.
struct Pick {
    Rng& rng;
    int n;  // warships
    int of(std::initializer_list<int> values) {
        return values.begin()[rng.below(static_cast<int>(values.size()))];
    }
    // Gives NONE about once in six draws, so that empty references are saved as well as real ones.
    int or_none(int v) { return rng.below(6) == 0 ? NONE : v; }
    // Without warships there is no index to name. below(0) would give 0, which is a ship's index,
    // so NONE is returned first.
    int ship() { return n == 0 ? NONE : or_none(rng.below(n)); }
    int section() { return or_none(rng.below(n_sections)); }
    int sector() { return or_none(of({0, 1, 26, 52, 125})); }
    int box() { return rng.below(54); }
    int direction() { return rng.below(8); }
    // The end hour itself can be drawn, unlike for the battle clock, which must stay below it.
    int hour() { return rng.below(end_of_battle + 1); }
    int minute() { return rng.below(60); }
    // About a quarter of the coordinates are off the map; the others run from 0 to MAP_SIZE - 1.
    int coordinate() { return rng.below(4) == 0 ? OFF_MAP : rng.below(MAP_SIZE); }
    template <class T, std::size_t N>
    void each(T (&a)[N], auto pick) {
        for (T& x : a) x = static_cast<T>(pick());
    }
    template <class T, std::size_t N, std::size_t M>
    void each(T (&a)[N][M], auto pick) {
        for (auto& row : a) each(row, pick);
    }
};

// Converts to the field's own type, which spares a cast in each line below for fields of many
// widths. The field is evaluated only once, as decltype does not run its operand.
#define SET(v, value) (v) = static_cast<std::remove_reference_t<decltype(v)>>(value)

// Every saved table filled with values of its own: noise where any value
// may stand, else values of each field's range, with each index and count
// within its table and every chain sound.
void populate(std::uint32_t seed) {
    Rng rng{seed};
    const int n = n_warships;
    Pick pick{rng, n};
    const auto ship = [&] { return pick.ship(); };
    const auto sector = [&] { return pick.sector(); };
    const auto a_section = [&] { return pick.section(); };
    const auto direction = [&] { return pick.direction(); };
    const auto box = [&] { return pick.box(); };
    // Hours 8 to 19 lie below the end hour of 40 set by the fixture, and the minutes are multiples
    // of 6 up to 54. A restore refuses a clock at the end hour or between those steps.
    clock_hours = static_cast<i16>(8 + rng.below(12));
    clock_mins = static_cast<i16>(6 * rng.below(10));
    wind_direction = static_cast<i16>(rng.below(8));
    wind_strength = static_cast<i16>(rng.below(11));
    visibility = static_cast<i16>(2 + rng.below(24));
    last_visible = static_cast<i16>(rng.below(3));
    human[0] = n == 0 ? NONE : static_cast<u16>(rng.below(n));
    human[1] = NONE;
    auto_save = 1;
    viewpoint = n == 0 || rng.below(2) ? NONE : static_cast<i16>(rng.below(n));
    for (int k = 0; k < 2; ++k) {
        total_planes_lost[k] = static_cast<i16>(rng.below(400));
        for (i16& c : total_casualties[k]) c = static_cast<i16>(rng.below(30000));
    }

    // Clears all three heads of each row, including rows that get nothing, since the whole chart
    // is saved.
    for (int y = 0; y < MAP_SIZE; ++y) y_ships[y] = y_lifeboats[y] = y_planes[y] = NONE;
    // So few rows make many records share one, which gives chains of real length. The first and
    // last rows of the map are among them.
    const int rows[] = {0, 1, 777, 1500, 2119};

    for (Signal& s : cs) {
        rng.scramble(s);
        SET(s.state, rng.below(2));
        // Both ends of the warship range are drawn along with the special senders. The same list
        // is used for the receiver and for a task force's report_requester.
        SET(s.from, pick.of({0, n - 1, CINCPAC, COMSUBPAC, LAND_UNIT, NONE}));
        SET(s.to, pick.of({0, n - 1, CINCPAC, COMSUBPAC, LAND_UNIT, NONE}));
        SET(s.hour, pick.hour());
        SET(s.minute, pick.minute());
        SET(s.sub_orders, rng.below(4));
        SET(s.air_order, pick.of({0, 3, 5, 9, 18, 22, 27, 34}));
        SET(s.airgroup, pick.or_none(rng.below(6)));
        SET(s.n_units, rng.below(9));
        SET(s.n_sectors, rng.below(3));
        pick.each(s.sx, sector);
        pick.each(s.sy, sector);
    }
    c_signal = static_cast<i16>(rng.below(MAX_SIGNALS));
    // The noise in each report's next link stays only until the reports are dealt out to lists
    // further down.
    for (SectorReport& r : srep) {
        rng.scramble(r);
        SET(r.hour, pick.hour());
        SET(r.minute, pick.minute());
        SET(r.sx, pick.sector());
        SET(r.sy, pick.sector());
        SET(r.kind, rng.below(4));
    }
    c_srep = static_cast<i16>(rng.below(MAX_SECTOR_REPORTS));
    // All five bytes of a blip have a limited range, so each is set and no noise is laid first.
    for (RadioBlip& b : radio_blip) {
        SET(b.listener, pick.or_none(rng.below(2)));
        SET(b.blip_sx, pick.sector());
        SET(b.blip_sy, pick.sector());
        SET(b.blip_hour, pick.hour());
        SET(b.blip_minute, pick.minute());
    }

    for (int i = 0; i < n; ++i) {
        Warship& w = warship[i];
        rng.scramble(w);
        // The noise is wiped so that only zeros follow the name. The remainders below keep the
        // longest name, such as Ship 141-999, well within the field.
        std::memset(w.name, 0, sizeof w.name);
        std::snprintf(w.name, sizeof w.name, "Ship %u-%u", static_cast<unsigned>(i) % 1000u, seed % 1000);
        SET(w.ship_class, rng.below(N_CLASSES));
        SET(w.nation, i & 1);
        SET(w.heading, direction());
        SET(w.reports_due, rng.below(64));
        SET(w.special_task, pick.of({0, 54, 79, 80, 98}));
        SET(w.task_unit_count, rng.below(9));
        SET(w.attacker_kind, pick.of({0, 3}));
        SET(w.status, rng.below(5));
        // Both flood values may reach MAX_FLOOD itself; the range test shows that one more is
        // refused.
        SET(w.controlled_flood, rng.below(MAX_FLOOD + 1));
        SET(w.uncontrolled_flood, rng.below(MAX_FLOOD + 1));
        SET(w.engine_level, rng.below(5));
        SET(w.engine_lost, rng.below(5));
        SET(w.system_damage, rng.below(32));
        SET(w.rudder_state, rng.below(3));
        pick.each(w.lift_damage, [&] { return rng.below(3); });
        SET(w.hit_kinds, rng.below(8));
        SET(w.deck_light, rng.below(3));
        SET(w.take_off_count, rng.below(7));
        SET(w.landing_count, rng.below(7));
        pick.each(w.take_off_queue, a_section);
        pick.each(w.landing_queue, a_section);
        SET(w.ordered_enemy, ship());
        pick.each(w.ordered_target, ship);
        pick.each(w.current_target, ship);
        pick.each(w.salvoes, [&] { return rng.below(11); });
        SET(w.start_heading, direction());
        SET(w.plan_length, rng.below(11));
        pick.each(w.plan, [&] { return pick.of({0, 11, 14, 21, 22, 31, 32, 50, 51}); });
        // The four combinations of two bits, with the other bits of the byte clear.
        SET(w.under_fire, pick.of({0, 0x20, 0x40, 0x60}));
        SET(w.role, rng.below(11));
        SET(w.sections_aboard, rng.below(30));
        SET(w.order, pick.of({0, 1, 3, 4, 6, 10, 12, 15, 18, 20, 21, 23}));
        SET(w.action, pick.of({0, 1, 7, 8, 9, 11, 13, 14}));
        SET(w.task_force, pick.or_none(rng.below(MAX_TASK_FORCES)));
        SET(w.detached, rng.below(2));
        SET(w.guide, ship());
        SET(w.guide_bearing, pick.or_none(direction()));
        SET(w.asw_x, pick.coordinate());
        SET(w.asw_y, pick.coordinate());
        SET(w.n_sighted, rng.below(13));
        pick.each(w.sighted, ship);
        // Has to replace the noise here, because the section loop below links each section in
        // front of this head.
        w.first_section = NONE;
        // Ships 2, 5, 8 and so on stay off the map. Test cases rely on this: warship 2 has a y
        // that no row chain depends on, while warship 3 is on the map.
        if (i % 3 == 2) {
            w.x = w.y = OFF_MAP;  // not yet arrived, in no chain
        } else {
            const int row = rows[rng.below(5)];
            w.x = static_cast<i16>(rng.below(MAP_SIZE));
            w.y = static_cast<i16>(row);
            push(y_ships[row], warship, i);
        }
        // An off-map ship still has noise in its link, so it gets NONE; the others keep the link
        // that push() wrote.
        w.next_in_row = i % 3 == 2 ? NONE : w.next_in_row;
        Armament& a = armament[i];
        rng.scramble(a);
        pick.each(a.n_turrets, [&] { return rng.below(11); });
        // Two values in one byte: the high half runs from 0 to 15 and the low half from 0 to 11.
        // The largest is 16 * 15 + 11 = 251, or 0xFB, which the range test takes as the last good
        // value, while 0x0C has a low half of 12 and is refused.
        pick.each(a.turret, [&] { return 16 * rng.below(16) + rng.below(12); });
    }

    std::memset(section, 0, sizeof section);  // the scenario made no more
    // Slots past n_sections stay zero, yet they are written and compared as well, because the
    // section block has a fixed size.
    for (int s = 0; s < n_sections; ++s) {
        AirSection& a = section[s];
        rng.scramble(a);
        SET(a.aircraft, rng.below(N_AIR_CLASSES));
        SET(a.planes, rng.below(8));
        SET(a.status, pick.of({0, 1, 2, 3, 10}));
        SET(a.x, pick.coordinate());
        SET(a.y, pick.coordinate());
        SET(a.heading, direction());
        SET(a.height, rng.below(30000));
        SET(a.decision, pick.of({0, 1, 2, 4, 11, 17, 26, 30, 32, 34}));
        SET(a.phaze, rng.below(18));
        pick.each(a.goal_heading, [&] { return pick.or_none(direction()); });
        pick.each(a.goal_height, [&] { return rng.below(30000); });
        SET(a.leader, a_section());
        SET(a.load, rng.below(15));
        // With no warships this would give 0 and link the section to a ship outside the scenario,
        // which is why a world without ships is made without sections.
        SET(a.base_ship, rng.below(n));
        SET(a.task_force, rng.below(MAX_TASK_FORCES));
        SET(a.airgroup_index, pick.or_none(rng.below(6)));
        SET(a.order, pick.of({0, 3, 5, 18, 19, 20, 21, 23, 24, 25, 26, 27}));
        SET(a.load_choice, rng.below(3));
        SET(a.target_ship, ship());
        SET(a.route_points, rng.below(3));
        SET(a.stage, rng.below(2));
        pick.each(a.route_sx, sector);
        pick.each(a.route_sy, sector);
        SET(a.search_row, pick.or_none(rng.below(9)));
        SET(a.vector, rng.below(2));
        SET(a.transfer_ship, ship());
        SET(a.option_sx, sector());
        SET(a.option_sy, sector());
        SET(a.launch_hour, pick.hour());
        SET(a.launch_minute, pick.minute());
        SET(a.nearest_bomber, a_section());
        SET(a.nearest_fighter, a_section());
        SET(a.ships_seen, rng.below(5));
        pick.each(a.seen_ships, ship);
        // Front insertion into the ship's own chain. It is separate from the row chain, so a
        // section can stand in both at once.
        a.next_on_ship = warship[a.base_ship].first_section;
        warship[a.base_ship].first_section = static_cast<u8>(s);
        a.next_in_row = NONE;
        // About half the sections enter a row chain, and they get a real position to match it. The
        // rest keep the coordinates drawn above and an empty link.
        if (rng.below(2)) {
            const int row = rows[rng.below(5)];
            a.x = static_cast<i16>(rng.below(MAP_SIZE));
            a.y = static_cast<i16>(row);
            push(y_planes[row], section, s);
        }
    }

    for (SubmarineCommand& c : comsubpac) {
        rng.scramble(c);
        SET(c.n_requests, rng.below(11));
        for (SubRequest& r : c.requests) {
            SET(r.orders, rng.below(4));
            SET(r.x1, box());
            SET(r.x2, box());
            SET(r.y1, box());
            SET(r.y2, box());
        }
        pick.each(c.capital_status, [&] { return pick.of({0, 1, 10, 11}); });
        SET(c.n_known, rng.below(21));
        for (KnownSub& k : c.known) {
            SET(k.ship, rng.below(n));
            SET(k.available, rng.below(2));
            SET(k.sx, sector());
            SET(k.sy, sector());
        }
        // Clears the noise so that the list ends properly once reports are pushed onto it. The
        // task forces and submarines below get the same treatment.
        c.report_list = NONE;
    }
    for (TaskForce& f : tf) {
        rng.scramble(f);
        SET(f.nation, rng.below(2));
        SET(f.sx, sector());
        SET(f.sy, sector());
        SET(f.n_ships, rng.below(MAX_TF_SHIPS + 1));
        pick.each(f.ships, [&] { return rng.below(n); });
        pick.each(f.anchor, ship);
        SET(f.entry_status, pick.of({0, 'H', 'P', 'S', 'A', 'X'}));
        SET(f.entry_x1, box());
        SET(f.entry_y1, box());
        SET(f.entry_x2, box());
        SET(f.entry_y2, box());
        SET(f.entry_chance, rng.below(21));
        for (Airgroup& g : f.airgroups) {
            SET(g.target_sx, sector());
            SET(g.target_sy, sector());
            // A count of 24 fills all the places in sections. Every place gets an index within the
            // table, including those beyond the count.
            SET(g.count, rng.below(25));
            pick.each(g.sections, [&] { return rng.below(n_sections); });
        }
        SET(f.heading, direction());
        SET(f.dest_sx, sector());
        SET(f.dest_sy, sector());
        SET(f.retire_sx, sector());
        SET(f.retire_sy, sector());
        SET(f.patrol_sx, sector());
        SET(f.patrol_sy, sector());
        SET(f.formation, rng.below(2));
        SET(f.formation_dir, direction());
        SET(f.knots, rng.below(41));
        SET(f.superior, pick.or_none(rng.below(MAX_TASK_FORCES)));
        SET(f.n_subordinates, rng.below(6));
        pick.each(f.subordinates, [&] { return pick.or_none(rng.below(MAX_TASK_FORCES)); });
        SET(f.n_boat_bearings, rng.below(3));
        SET(f.n_air_warnings, rng.below(7));
        SET(f.n_ship_warnings, rng.below(5));
        pick.each(f.air_warnings, sector);
        pick.each(f.ship_warnings, sector);
        SET(f.flags, rng.below(64));
        SET(f.phase, rng.below(10));
        SET(f.resume_phase, rng.below(10));
        SET(f.request, pick.of({0, 1, 4, 5, 12, 19, 20, 21, 22, NONE}));
        SET(f.request_sx, sector());
        SET(f.request_sy, sector());
        SET(f.request_ship, ship());
        SET(f.report_requester, pick.of({0, n - 1, CINCPAC, COMSUBPAC, LAND_UNIT, NONE}));
        SET(f.n_sightings, rng.below(13));
        for (Sighting& g : f.sightings) {
            SET(g.ship, ship());
            SET(g.heading, pick.or_none(direction()));
            SET(g.hour, pick.hour());
            SET(g.minute, pick.minute());
        }
        f.srep_list = NONE;
    }
    for (SubmarineState& s : sub) {
        rng.scramble(s);
        // Combinations of the bits 1 and 4 only.
        SET(s.flags, pick.of({0, 1, 4, 5}));
        SET(s.orders, rng.below(4));
        SET(s.mode, rng.below(4));
        SET(s.action, rng.below(18));
        // Depths go from 0 to 200 in steps of 20; 210 is the refused value in the range test.
        SET(s.depth, 20 * rng.below(11));
        SET(s.located_hour, pick.hour());
        SET(s.located_minute, pick.minute());
        SET(s.patrol_point, rng.below(2));
        SET(s.patrol_x1, box());
        SET(s.patrol_x2, box());
        SET(s.patrol_y1, box());
        SET(s.patrol_y2, box());
        SET(s.entry_x1, box());
        SET(s.entry_y1, box());
        SET(s.entry_x2, box());
        SET(s.entry_y2, box());
        SET(s.entry_chance, rng.below(21));
        SET(s.liferaft, pick.or_none(rng.below(MAX_LIFEBOATS)));
        SET(s.target, ship());
        s.srep_list = NONE;
    }
    // Every sector report in one of the lists.
    for (int r = 0; r < MAX_SECTOR_REPORTS; ++r) {
        switch (r % 3) {
        case 0: push_report(tf[rng.below(MAX_TASK_FORCES)].srep_list, r); break;
        case 1: push_report(sub[rng.below(MAX_SUBMARINES)].srep_list, r); break;
        default: push_report(comsubpac[rng.below(2)].report_list, r); break;
        }
    }
    for (int i = 0; i < MAX_LIFEBOATS; ++i) {
        Liferaft& r = lifeboat[i];
        rng.scramble(r);
        r.nation = 0;
        r.next_in_row = NONE;
        SET(r.source_kind, pick.of({0, 3}));
        r.x = r.y = OFF_MAP;
        // Rafts 3, 7, 11 and so on are left unused, with nation 0 and off the map. The others
        // carry 10 or 11 and are linked into a row; a raft with nation 1 is refused in the damage
        // test.
        if (i % 4 != 3) {
            const int row = rows[rng.below(5)];
            r.nation = static_cast<u8>(10 + rng.below(2));
            r.x = static_cast<i16>(rng.below(MAP_SIZE));
            r.y = static_cast<i16>(row);
            push(y_lifeboats[row], lifeboat, i);
        }
    }
}

// A copy of everything the saved game holds, and more: the warships past
// n_warships and the counts, which a restore must leave alone.
struct Snapshot {
    i16 words[21];
    u16 humans[2];
    i16 casualties[2][5];
    u8 ys[MAP_SIZE], yl[MAP_SIZE], yp[MAP_SIZE];
    i16 cursors[2];
    Signal signals[MAX_SIGNALS];
    SectorReport reports[MAX_SECTOR_REPORTS];
    RadioBlip blips[MAX_RADIO_BLIPS];
    AirSection sections[MAX_SECTIONS];
    Warship ships[MAX_WARSHIPS];
    Armament arms[MAX_WARSHIPS];
    SubmarineCommand commands[2];
    TaskForce forces[MAX_TASK_FORCES];
    SubmarineState subs[MAX_SUBMARINES];
    Liferaft rafts[MAX_LIFEBOATS];
};

Snapshot take_snapshot() {
    // The braces set everything to zero, which the comparison relies on: words has 21 places and
    // only 16 are filled below, so the other five must be equal in any two snapshots.
    Snapshot s{};
    const i16 words[] = {clock_hours, clock_mins, wind_direction, wind_strength, visibility,
                         last_visible, auto_save, viewpoint, scene, total_planes_lost[0],
                         total_planes_lost[1], n_warships, n_sections, n_classes,
                         n_air_classes, end_of_battle};
    std::copy(std::begin(words), std::end(words), s.words);
    s.humans[0] = human[0];
    s.humans[1] = human[1];
    // A table of two dimensions, whose rows are arrays and cannot be assigned one by one as
    // std::copy does with the flat tables.
    std::memcpy(s.casualties, total_casualties, sizeof s.casualties);
    std::copy(std::begin(y_ships), std::end(y_ships), s.ys);
    std::copy(std::begin(y_lifeboats), std::end(y_lifeboats), s.yl);
    std::copy(std::begin(y_planes), std::end(y_planes), s.yp);
    s.cursors[0] = c_signal;
    s.cursors[1] = c_srep;
    std::copy(std::begin(cs), std::end(cs), s.signals);
    std::copy(std::begin(srep), std::end(srep), s.reports);
    std::copy(std::begin(radio_blip), std::end(radio_blip), s.blips);
    std::copy(std::begin(section), std::end(section), s.sections);
    std::copy(std::begin(warship), std::end(warship), s.ships);
    std::copy(std::begin(armament), std::end(armament), s.arms);
    std::copy(std::begin(comsubpac), std::end(comsubpac), s.commands);
    std::copy(std::begin(tf), std::end(tf), s.forces);
    std::copy(std::begin(sub), std::end(sub), s.subs);
    std::copy(std::begin(lifeboat), std::end(lifeboat), s.rafts);
    return s;
}

// The first record that differs in each table, so a failure names it.
template <class T, std::size_t N>
void expect_table(const char* name, const T (&a)[N], const T (&b)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i])) {
            ADD_FAILURE() << name << "[" << i << "] differs";
            return;
        }
}

// A difference in one table does not end the comparison, so a single run names each table that was
// not brought back.
void expect_same_world(const Snapshot& a, const Snapshot& b) {
    expect_table("integers", a.words, b.words);
    expect_table("human", a.humans, b.humans);
    expect_table("total_casualties[0]", a.casualties[0], b.casualties[0]);
    expect_table("total_casualties[1]", a.casualties[1], b.casualties[1]);
    expect_table("y_ships", a.ys, b.ys);
    expect_table("y_lifeboats", a.yl, b.yl);
    expect_table("y_planes", a.yp, b.yp);
    expect_table("cursors", a.cursors, b.cursors);
    expect_table("cs", a.signals, b.signals);
    expect_table("srep", a.reports, b.reports);
    expect_table("radio_blip", a.blips, b.blips);
    expect_table("section", a.sections, b.sections);
    expect_table("warship", a.ships, b.ships);
    expect_table("armament", a.arms, b.arms);
    expect_table("comsubpac", a.commands, b.commands);
    expect_table("tf", a.forces, b.forces);
    expect_table("sub", a.subs, b.subs);
    expect_table("lifeboat", a.rafts, b.rafts);
}

// A file that cannot be opened gives an empty result, so callers check its size or compare its
// contents.
Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so a shortened image leaves no tail of the longer file. The stream is closed on
// return, before the restore opens the file.
void write_file(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Queues the whole dialogue in advance, after dropping keys left over from earlier steps. Tests
// look at key_waiting afterwards to see whether each one was used.
void keys(const std::string& ks) {
    platform::clear_input();
    for (char k : ks) platform::push_key(static_cast<unsigned char>(k));
}

std::string text() { return std::string(in_text, in_length); }

// Gives each test an empty folder and a full world with the largest counts. The saved games have
// relative names, so they land in that folder while the InFolder is held.
struct SaveGameTest : testing::Test {
    // A folder of its own for each test: the tests may run side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("tarvik_savegame_" + std::to_string(::getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::optional<test::InFolder> in;

    void SetUp() override {
        platform::use_virtual_clock(true);  // the notices' pauses cost nothing
        fs::remove_all(dir);
        fs::create_directories(dir);
        in.emplace(dir);
        test::reset_world();
        scene = '1';
        // Needed before use_world below, because populate() draws its hours up to this value.
        end_of_battle = 40;
        n_classes = N_CLASSES;
        n_air_classes = N_AIR_CLASSES;
        use_world(MAX_WARSHIPS, MAX_SECTIONS);
    }
    void TearDown() override {
        // Drops the InFolder before the directory it refers to is deleted.
        in.reset();
        fs::remove_all(dir);
    }
    // Sets the counts first, since populate() sizes its loops and indices by them. A test calls it
    // again to get a smaller scenario or a different battle.
    void use_world(int ships, int sections, std::uint32_t seed = 1) {
        n_warships = static_cast<i16>(ships);
        n_sections = static_cast<i16>(sections);
        populate(seed);
    }
    // The name that belongs to scene 1, which the fixture sets; scene 3 is saved as TVKGAME3.SGM.
    static fs::path saved() { return "TVKGAME1.SGM"; }
    // Saves with auto-save on, which asks nothing.
    static void save() {
        auto_save = 1;
        save_game();
    }
    // Plays the answers to the restore dialogue and passes on the result: 1 when the world was
    // replaced, 0 after a cancel or a refusal. R starts the restore, and after a failure Y or N
    // says whether to ask again.
    static int restore(const char* answers) {
        keys(answers);
        return rest_game();
    }
};

}  // namespace

TEST_F(SaveGameTest, ARestoredWorldIsTheSavedOneInEveryTable) {
    struct Case {
        int ships, sections;
    };
    for (const Case c : {Case{MAX_WARSHIPS, MAX_SECTIONS}, Case{7, 30}}) {
        SCOPED_TRACE(c.ships);
        use_world(c.ships, c.sections, 11);
        const Snapshot before = take_snapshot();
        save();
        ASSERT_TRUE(fs::exists(saved()));
        // The counts stay the same because a restore does not bring them back, and the snapshots
        // compare them too. Only the contents differ, so a table that the restore missed would
        // still hold values of seed 22.
        use_world(c.ships, c.sections, 22);  // another battle altogether
        ASSERT_EQ(restore("R"), 1);
        EXPECT_TRUE(!platform::key_waiting());
        EXPECT_NE(text().find("Game data restored OK"), std::string::npos) << text();
        expect_same_world(before, take_snapshot());
    }
}

TEST_F(SaveGameTest, TheWarshipsPastTheScenarioAreNeitherSavedNorRestored) {
    // Warship 10 is the first one outside the scenario. It is changed after the save, so a restore
    // that reached past the count would undo the 1234.
    use_world(10, 40, 3);
    save();
    const Warship spare_ship = warship[10];
    warship[10].x = 1234;
    ASSERT_EQ(restore("R"), 1);
    EXPECT_EQ(warship[10].x, 1234);
    warship[10] = spare_ship;
}

TEST_F(SaveGameTest, FieldsLieAtTheirOffsetsLowByteFirst) {
    const int n = MAX_WARSHIPS;
    // Ties a field in memory to its place in the file: the value is stored through the pointer
    // with the given width, and the bytes at the offset are compared with it.
    struct Case {
        const char* field;
        void* at;
        int width;
        std::uint32_t value;
        std::size_t offset;
    };
    // Offsets are built as block, records before, then place in the record. For
    // tf[3].airgroups[5].sections[23] that is 3 * 404 + 220, where 220 = 47 + 5 * 29 + 5 + 23. The
    // casualties are stored with the nation changing fastest: [0][0] is at 26, [1][0] at 28 and
    // [1][4] at 26 + 4 * 4 + 2 = 44.
    const Case cases[] = {
        {"clock_hours", &clock_hours, 2, 0x0017, 0},
        {"clock_mins", &clock_mins, 2, 0x0030, 2},
        {"last_visible", &last_visible, 2, 2, 10},
        {"human[1]", &human[1], 2, 0x0042, 14},
        {"viewpoint", &viewpoint, 2, 0x00FF, 18},
        {"scene", &scene, 2, '1', 20},
        {"total_planes_lost[1]", &total_planes_lost[1], 2, 0x0123, 24},
        {"total_casualties[0][0]", &total_casualties[0][0], 2, 0x1234, 26},
        {"total_casualties[1][0]", &total_casualties[1][0], 2, 0x0456, 28},
        {"total_casualties[1][4]", &total_casualties[1][4], 2, 0x7ABC, 44},
        {"y_ships[0]", &y_ships[0], 1, 7, CHART},
        {"y_planes[2119]", &y_planes[2119], 1, 200, CHART + 2119 * 6 + 4},
        {"c_signal", &c_signal, 2, 99, SIGNALS},
        {"cs[1].unit[7]", &cs[1].unit[7], 1, 0xA7, SIGNALS + 2 + 31 + 30},
        {"c_srep", &c_srep, 2, 199, REPORTS},
        {"srep[199].extra[10]", &srep[199].extra[10], 1, 0x5C, REPORTS + 2 + 199 * 34 + 33},
        {"radio_blip[19].blip_minute", &radio_blip[19].blip_minute, 1, 42, BLIPS + 99},
        {"section[0].goal_height[1]", &section[0].goal_height[1], 2, 0x2EE0, SECTIONS + 0x20},
        {"section[1].fuel", &section[1].fuel, 2, 0xBEEF, SECTIONS + 74 + 0x24},
        {"section[252].lost_in_combat", &section[252].lost_in_combat, 1, 3,
         SECTIONS + 252 * 74 + 0x49},
        {"warship[0].name[13]", &warship[0].name[13], 1, 'z', WARSHIPS + 13},
        {"warship[2].x", &warship[2].x, 2, 0x0847, WARSHIPS + 300 + 18},
        {"warship[2].controlled_flood", &warship[2].controlled_flood, 4, 0xFFFFF00Du,
         WARSHIPS + 300 + 50},
        {"warship[2].uncontrolled_flood", &warship[2].uncontrolled_flood, 4, 0x00012345,
         WARSHIPS + 300 + 54},
        {"warship[3].under_fire", &warship[3].under_fire, 1, 0x60, WARSHIPS + 450 + 117},
        {"warship[3].role", &warship[3].role, 1, 9, WARSHIPS + 450 + 119},
        {"warship[141].asw_y", &warship[141].asw_y, 2, 0x0734, WARSHIPS + 141 * 150 + 132},
        {"warship[141].sighted[11]", &warship[141].sighted[11], 1, 88,
         WARSHIPS + 141 * 150 + 148},
        {"armament[1].turret[2][9]", &armament[1].turret[2][9], 1, 0xC5,
         armament_at(n) + 33 + 3 + 29},
        {"comsubpac[0].report_list", &comsubpac[0].report_list, 1, NONE, comsubpac_at(n) + 61},
        {"comsubpac[1].known[19].sy", &comsubpac[1].known[19].sy, 1, 31,
         comsubpac_at(n) + 154 + 74 + 79},
        {"tf[0].airgroups[0].target_sx", &tf[0].airgroups[0].target_sx, 1, 12,
         task_forces_at(n) + 47},
        {"tf[3].airgroups[5].sections[23]", &tf[3].airgroups[5].sections[23], 1, 17,
         task_forces_at(n) + 3 * 404 + 220},
        {"tf[3].heading", &tf[3].heading, 1, 6, task_forces_at(n) + 3 * 404 + 221},
        {"tf[4].request_distance", &tf[4].request_distance, 1, 0x21,
         task_forces_at(n) + 4 * 404 + 277},
        {"tf[14].sightings[11].y", &tf[14].sightings[11].y, 2, 0x0801,
         task_forces_at(n) + 14 * 404 + 284 + 110 + 4},
        {"sub[0].mode", &sub[0].mode, 1, 2, submarines_at(n) + 14},
        {"sub[19].srep_list", &sub[19].srep_list, 1, NONE, submarines_at(n) + 19 * 36 + 35},
        {"lifeboat[0].men[4]", &lifeboat[0].men[4], 2, 0x0102, lifeboats_at(n) + 10},
        {"lifeboat[0].y", &lifeboat[0].y, 2, 0x0304, lifeboats_at(n) + 14},
        {"lifeboat[19].next_in_row", &lifeboat[19].next_in_row, 1, NONE,
         lifeboats_at(n) + 19 * 20 + 18},
    };
    for (const Case& c : cases) {
        // Stores the bit pattern without regard to the field's range. Some of these values would
        // be refused on restore, such as the flood 0xFFFFF00D, which is negative, so this file is
        // only read back as bytes.
        if (c.width == 1) *static_cast<u8*>(c.at) = static_cast<u8>(c.value);
        if (c.width == 2) *static_cast<u16*>(c.at) = static_cast<u16>(c.value);
        if (c.width == 4) *static_cast<std::uint32_t*>(c.at) = c.value;
    }
    save();
    const Bytes file = read_file(saved());
    // Has to hold before the loop below indexes into the file, as a short file would be read past
    // its end.
    ASSERT_EQ(file.size(), saved_game_size(n));
    // Byte k must be the value shifted down by 8 * k bits, so 0x0847 has to appear as 47 followed
    // by 08.
    for (const Case& c : cases)
        for (int k = 0; k < c.width; ++k)
            EXPECT_EQ(file[c.offset + k], static_cast<u8>(c.value >> (8 * k)))
                << c.field << " byte " << k;
}

TEST_F(SaveGameTest, UnusedBytesOfTheImagesAreWrittenAsZero) {
    // The records were filled with noise, so only the writer can make these 0.
    const std::size_t warship_spares[] = {17, 35, 39, 118, 129, 149};
    // Offsets within a section's 74-byte record, as the lists above and below are within a
    // warship's 150 and a task force's 404 bytes.
    const std::size_t section_spares[] = {0x09, 0x13, 0x23};
    const std::size_t tf_spares[] = {276, 279};
    save();
    const Bytes file = read_file(saved());
    const int n = MAX_WARSHIPS;
    // Checks the first warship and one far down the table. The smaller tables reuse the number by
    // remainder: 141 gives task force 6 and submarine and liferaft 1.
    for (int i : {0, 141}) {
        for (std::size_t o : warship_spares) EXPECT_EQ(file[WARSHIPS + 150 * i + o], 0) << o;
        for (std::size_t o : tf_spares) EXPECT_EQ(file[task_forces_at(n) + 404 * (i % 15) + o], 0);
        EXPECT_EQ(file[submarines_at(n) + 36 * (i % 20) + 13], 0);
        EXPECT_EQ(file[lifeboats_at(n) + 20 * (i % 20) + 1], 0);
        EXPECT_EQ(file[lifeboats_at(n) + 20 * (i % 20) + 19], 0);
        for (std::size_t o : section_spares) EXPECT_EQ(file[SECTIONS + 74 * i + o], 0) << o;
    }
}

TEST_F(SaveGameTest, TheFileGrowsBy183BytesAWarshipAndEndsInItsTrailer) {
    // A warship adds 150 bytes of its own record and 33 of armament, so 23 ships give 48992 + 4209
    // = 53201 bytes. The empty scenario gets no sections, because each section needs a base ship.
    for (int n : {0, 1, 23, MAX_WARSHIPS}) {
        use_world(n, n == 0 ? 0 : 20);
        save();
        const Bytes file = read_file(saved());
        ASSERT_EQ(file.size(), 48992u + 183u * static_cast<unsigned>(n)) << n;
        EXPECT_EQ(std::string(file.end() - 12, file.end()), "\n** 1000 **\n") << n;
    }
}

TEST_F(SaveGameTest, EachScenarioHasItsOwnSavedGame) {
    scene = '3';
    save();
    EXPECT_TRUE(fs::exists("TVKGAME3.SGM"));
    EXPECT_FALSE(fs::exists(saved()));
    const Snapshot three = take_snapshot();
    scene = '1';
    // Gives scene 1 other contents than scene 3, so restoring the wrong file would show in the
    // comparison. populate() leaves scene alone.
    populate(5);
    save();
    scene = '3';
    ASSERT_EQ(restore("R"), 1);
    expect_same_world(three, take_snapshot());
}

TEST_F(SaveGameTest, AutoSaveAsksNothingAndTheNoticeSaysSaved) {
    // The key must still be waiting after the save, which proves that no question read it.
    keys("S");  // would be taken by a question
    save();
    EXPECT_TRUE(platform::key_waiting());
    EXPECT_TRUE(fs::exists(saved()));
    EXPECT_NE(text().find("Game data saved OK"), std::string::npos) << text();
}

TEST_F(SaveGameTest, WithoutAutoSaveThePlayerSavesWithSOrCancelsWithX) {
    // The fixture's populate() turned auto-save on. The tests call save_game directly here,
    // because the save() helper would turn it on again.
    auto_save = 0;
    keys("X");
    save_game();
    EXPECT_FALSE(fs::exists(saved()));
    EXPECT_NE(text().find("Press S to save (or X to cancel):"), std::string::npos) << text();
    keys("qs");  // lower case counts; other keys are no answer
    save_game();
    EXPECT_TRUE(!platform::key_waiting());
    EXPECT_TRUE(fs::exists(saved()));
}

TEST_F(SaveGameTest, AFailedSaveIsReportedAndKeepsTheLastSavedGame) {
    save();
    const Snapshot first = take_snapshot();
    const Bytes good = read_file(saved());
    // Makes the world differ from the file, so a save that overwrote it in part would change its
    // bytes.
    populate(9);
    // Nothing can be created where the new file would be written first.
    fs::create_directory("TVKGAME1.TMP");
    // The failure asks its question even though auto-save is on. Y makes a second attempt, which
    // fails in the same way, and N ends the dialogue.
    keys("YN");  // try again once, then give up
    testing::internal::CaptureStderr();
    save_game();
    const std::string why = testing::internal::GetCapturedStderr();
    // Each failure gives the system's reason.
    EXPECT_NE(why.find("cannot write TVKGAME1.TMP: Is a directory"), std::string::npos) << why;
    EXPECT_TRUE(!platform::key_waiting());
    EXPECT_NE(text().find("Save failed - try again (Y/N):"), std::string::npos) << text();
    EXPECT_EQ(read_file(saved()), good);
    fs::remove("TVKGAME1.TMP");
    ASSERT_EQ(restore("R"), 1);
    expect_same_world(first, take_snapshot());
}

TEST_F(SaveGameTest, XAtTheRestoreQuestionRestoresNothing) {
    save();
    // The world now differs from the saved one, so anything taken from the file would be noticed.
    populate(4);
    const Snapshot now = take_snapshot();
    EXPECT_EQ(restore("X"), 0);
    EXPECT_TRUE(!platform::key_waiting());
    expect_same_world(now, take_snapshot());
}

TEST_F(SaveGameTest, AfterAFailedRestoreYAsksTheRestoreQuestionAgain) {
    save();
    const Bytes good = read_file(saved());
    write_file(saved(), Bytes(good.begin(), good.end() - 1));
    const Snapshot before = take_snapshot();
    // R fails, Y brings the question back, R fails again, Y brings it back once more and X leaves.
    // The file is one byte short on both attempts.
    EXPECT_EQ(restore("RYRYX"), 0);  // fails twice, then the player cancels
    EXPECT_TRUE(!platform::key_waiting());
    EXPECT_NE(text().find("Press R to restore (or X to cancel):"), std::string::npos) << text();
    expect_same_world(before, take_snapshot());
}

// A damaged saved game: the restore fails, the player is asked whether to
// try again, and the world stays exactly as it was before the attempt.
TEST_F(SaveGameTest, ADamagedSavedGameIsRefusedAndTheWorldIsUntouched) {
    const int n = MAX_WARSHIPS;
    const std::size_t size = saved_game_size(n);
    // Writes the low byte first, as the file has it. Negative values work too: -1 becomes FF FF
    // and -32768 becomes 00 80.
    auto set_word = [](Bytes& f, std::size_t at, int v) {
        f[at] = static_cast<u8>(v);
        f[at + 1] = static_cast<u8>(v >> 8);
    };
    // Splits the value into two words with the low one first, so 0x7FFFFFFF is stored as FF FF FF
    // 7F.
    auto set_long = [&](Bytes& f, std::size_t at, i32 v) {
        set_word(f, at, v & 0xFFFF);
        set_word(f, at + 2, (v >> 16) & 0xFFFF);
    };
    // The first row whose ship chain is not empty.
    auto first_ship_row = [](const Bytes& f) {
        // Looks only at the low byte of each head, since the high byte is 0 in a good file.
        for (int y = 0; y < MAP_SIZE; ++y)
            if (f[CHART + 6 * y] != NONE) return y;
        ADD_FAILURE() << "no ship on a row";
        return 0;
    };
    // Each damage function gets a fresh copy of the good file, so the cases are independent of one
    // another.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // The first cases break the length or the trailer, the later ones a single value or link while
    // the length stays right. Removing bytes 100 to 282 takes away exactly 183, which leaves the
    // correct length for a game with one ship fewer. Changing the byte at size - 5 turns the
    // trailer's number from 1000 into 1001.
    const Case cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"cut by one byte", [&](Bytes& f) { f.resize(size - 1); }},
        {"cut in the warships", [&](Bytes& f) { f.resize(WARSHIPS + 1000); }},
        {"cut before the trailer", [&](Bytes& f) { f.resize(size - 12); }},
        {"one byte too many", [](Bytes& f) { f.push_back('\n'); }},
        {"written with one warship fewer",
         [&](Bytes& f) { f.erase(f.begin() + 100, f.begin() + 283); }},
        {"trailer number", [&](Bytes& f) { f[size - 5] = '1'; }},
        {"trailer without a number", [&](Bytes& f) { std::fill(f.end() - 12, f.end(), '*'); }},
        {"another scenario", [&](Bytes& f) { set_word(f, 20, '2'); }},
        {"clock at the end hour", [&](Bytes& f) { set_word(f, 0, 40); }},
        {"human flagship past the warships", [&](Bytes& f) { set_word(f, 12, n); }},
        {"row chain word above a byte", [&](Bytes& f) { f[CHART + 1] = 1; }},
        {"row chain head past the warships", [&](Bytes& f) { set_word(f, CHART + 6 * 5, n); }},
        {"warship chain loops",
         [&](Bytes& f) {
             // The head of row 0 points at itself.
             const int head = f[CHART];
             // Byte 23 of a warship is its row link. If row 0 happens to be empty there is nothing
             // to loop, so its head is pointed past the warships and the file is still a bad one.
             if (head != NONE) f[WARSHIPS + 150 * head + 23] = static_cast<u8>(head);
             else set_word(f, CHART, n);
         }},
        {"liferaft chain past the table", [&](Bytes& f) { set_word(f, CHART + 2, 20); }},
        {"signal cursor", [&](Bytes& f) { set_word(f, SIGNALS, 100); }},
        {"signal with nine units",
         [&](Bytes& f) {
             // Byte 0 is the state and byte 22 the number of units, which may be 8 at most.
             // Setting the state as well keeps the case independent of what was drawn for signal
             // 4.
             f[SIGNALS + 2 + 4 * 31] = 1;
             f[SIGNALS + 2 + 4 * 31 + 22] = 9;
         }},
        {"sector report loops", [&](Bytes& f) { f[REPORTS + 2 + 7 * 34 + 1] = 7; }},
        {"section chain loops",
         [&](Bytes& f) {
             // The first section aboard warship 1 is the next one after itself.
             const int first = f[WARSHIPS + 150 + 120];
             // Byte 0x0e is the link to the next section on the same ship. A ship without sections
             // gets a head outside the table instead, so the case does damage with any seed.
             if (first != NONE) f[SECTIONS + 74 * first + 0x0e] = static_cast<u8>(first);
             else f[WARSHIPS + 150 + 120] = MAX_SECTIONS;
         }},
        {"ship of no class", [&](Bytes& f) { f[WARSHIPS + 450 + 15] = N_CLASSES; }},
        {"ship beside the map", [&](Bytes& f) { set_word(f, WARSHIPS + 450 + 18, 2120); }},
        {"task force of 33 ships", [&](Bytes& f) { f[task_forces_at(n) + 2 * 404 + 3] = 33; }},
        {"airgroup of 25", [&](Bytes& f) { f[task_forces_at(n) + 47 + 4] = 25; }},
        {"eleven turrets", [&](Bytes& f) { f[armament_at(n) + 33 + 2] = 11; }},
        {"eleven requests", [&](Bytes& f) { f[comsubpac_at(n)] = 11; }},
        {"liferaft of no nation", [&](Bytes& f) { f[lifeboats_at(n) + 3 * 20] = 1; }},
        {"clock minute not a multiple of 6", [&](Bytes& f) { set_word(f, 2, 7); }},
        {"planes lost below zero", [&](Bytes& f) { set_word(f, 22, -1); }},
        {"casualties below zero", [&](Bytes& f) { set_word(f, 44, -32768); }},
        {"controlled flood below zero", [&](Bytes& f) { set_long(f, WARSHIPS + 450 + 50, -1); }},
        {"uncontrolled flood past the bound",
         [&](Bytes& f) { set_long(f, WARSHIPS + 450 + 54, MAX_FLOOD + 1); }},
        {"uncontrolled flood that overflows a percentage",
         [&](Bytes& f) { set_long(f, WARSHIPS + 450 + 54, 0x7FFFFFFF); }},
        {"ship on another row than its chain's",
         [&](Bytes& f) {
             // Moves the ship's own y to a neighbouring row and leaves the chain alone. The new
             // row is still on the map, so only the disagreement between the two is wrong.
             const int row = first_ship_row(f);
             const int ship = f[CHART + 6 * row];
             set_word(f, WARSHIPS + 150 * ship + 20, row == 0 ? 1 : row - 1);
         }},
        {"ship in two chains",
         [&](Bytes& f) {
             // Another row's chain is made to start with the same ship.
             const int row = first_ship_row(f);
             // The second row had no ships before: populate() never uses row 2, and row 0 is empty
             // if the first occupied row is a later one. So no chain is cut off, and the ship is
             // merely listed twice.
             const int other = row == 0 ? 2 : 0;
             set_word(f, CHART + 6 * other, f[CHART + 6 * row]);
         }},
        {"section on another row than its chain's",
         [&](Bytes& f) {
             // Finds the first row with a section and moves that section's y, at offset 6 of its
             // record, by one row. The chart still lists it under the old row.
             for (int y = 0; y < MAP_SIZE; ++y) {
                 const int s = f[CHART + 6 * y + 4];
                 if (s == NONE) continue;
                 set_word(f, SECTIONS + 74 * s + 6, y == 0 ? 1 : y - 1);
                 return;
             }
             ADD_FAILURE() << "no section on a row";
         }},
    };
    save();
    const Bytes good = read_file(saved());
    ASSERT_EQ(good.size(), size);
    // The world in memory now differs from the file in all its tables, so a restore that copied
    // some of them before finding the damage would be caught.
    populate(4);  // the new game the data files set up
    const Snapshot before = take_snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        c.damage(bad);
        write_file(saved(), bad);
        // R attempts the restore and N declines another try. Both keys must be used up, which
        // shows that the failure question was really asked.
        EXPECT_EQ(restore("RN"), 0);
        EXPECT_TRUE(!platform::key_waiting());
        EXPECT_NE(text().find("Restore failed - try again (Y/N):"), std::string::npos) << text();
        expect_same_world(before, take_snapshot());
    }
    fs::remove(saved());
    EXPECT_EQ(restore("RN"), 0);  // no saved game at all
    expect_same_world(before, take_snapshot());
}

// Only a plain file is read: a pipe of that name would block the restore for
// ever, and a folder is no saved game either.
TEST_F(SaveGameTest, OnlyAPlainFileIsTakenForTheSavedGame) {
    save();
    fs::remove(saved());
    // Nobody writes to this pipe, so opening it for an ordinary read would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(saved().c_str(), 0600), 0);
    const Snapshot before = take_snapshot();
    EXPECT_EQ(restore("RN"), 0);
    expect_same_world(before, take_snapshot());
    fs::remove(saved());
    // The same name is used again for a folder, which is why the pipe has to be removed first.
    fs::create_directory(saved());
    EXPECT_EQ(restore("RN"), 0);
    expect_same_world(before, take_snapshot());
    fs::remove(saved());
}

TEST_F(SaveGameTest, ANameThatFillsItsFieldIsEndedOnRestore) {
    save();
    Bytes f = read_file(saved());
    // Fills all 15 bytes of the name and leaves no room for an ending zero; the class in the next
    // byte is not touched. The restore has to put a zero in the last place, which leaves 14
    // letters.
    std::fill(f.begin() + WARSHIPS, f.begin() + WARSHIPS + 15, 'A');
    write_file(saved(), f);
    ASSERT_EQ(restore("R"), 1);
    EXPECT_STREQ(warship[0].name, "AAAAAAAAAAAAAA");
}

// Each kind of range a field has: the value just outside it is refused, and
// standard error names the record and the field; its last good value is
// taken.
TEST_F(SaveGameTest, AFieldOutOfItsRangeIsRefusedAndItsLastGoodValueTaken) {
    const int n = MAX_WARSHIPS;
    // Starts of the records that the cases refer to repeatedly. Adding a field's place within its
    // record gives the byte to change, so warship 3's heading is at ship3 + 22.
    const std::size_t ship3 = WARSHIPS + 3 * 150, section5 = SECTIONS + 5 * 74;
    const std::size_t tf2 = task_forces_at(n) + 2 * 404, signal4 = SIGNALS + 2 + 4 * 31;
    // Holds a value to be refused and one to be accepted for the same bytes. The field text is
    // part of the expected error message, so it must match the wording of the restore exactly.
    struct Case {
        const char* field;  // as standard error names it
        std::size_t offset;
        int width;
        int bad, good;
    };
    // Not every bad value is simply one too high. The minutes go in steps of 6, so 55 fails and 54
    // passes; a sender may be a ship or one of the special codes, so n fails while COMSUBPAC
    // passes. Planes lost may reach seven for each section slot. Warship 2 serves for y because it
    // is off the map, where no row chain has to agree with it.
    const Case cases[] = {
        // a heading, a direction
        {"warship[3] field heading", ship3 + 22, 1, 8, 7},
        {"integers field wind_direction", 4, 2, 8, 7},
        // a status, an order, a role, a phase, a phaze, a request, a load
        {"warship[3] field status", ship3 + 38, 1, 5, 4},
        {"warship[3] field order", ship3 + 122, 1, 24, 23},
        {"warship[3] field action", ship3 + 123, 1, 16, 15},
        {"warship[3] field role", ship3 + 119, 1, 11, 10},
        {"warship[3] field special_task", ship3 + 25, 1, 99, 98},
        {"warship[3] field plan[0]", ship3 + 104, 1, 52, 51},
        {"tf[2] field phase", tf2 + 270, 1, 10, 9},
        {"tf[2] field request", tf2 + 272, 1, 254, NONE},
        {"section[5] field status", section5 + 3, 1, 11, 10},
        {"section[5] field phaze", section5 + 17, 1, 18, 17},
        {"section[5] field decision", section5 + 16, 1, 35, 34},
        {"section[5] field order", section5 + 43, 1, 28, 27},
        {"section[5] field load", section5 + 38, 1, 15, 14},
        {"sub[1] field depth", submarines_at(n) + 36 + 16, 1, 210, 200},
        {"sub[1] field mode", submarines_at(n) + 36 + 14, 1, 4, 3},
        // an index to a warship, section, task force, raft, report or signal
        {"warship[3] field guide", ship3 + 126, 1, n, n - 1},
        {"warship[3] field current_target[0]", ship3 + 94, 1, 254, NONE},
        {"warship[3] field take_off_queue[0]", ship3 + 76, 1, MAX_SECTIONS, MAX_SECTIONS - 1},
        {"tf[2] field superior", tf2 + 231, 1, MAX_TASK_FORCES, MAX_TASK_FORCES - 1},
        {"tf[2] field airgroups[1].sections[0]", tf2 + 47 + 29 + 5, 1, MAX_SECTIONS, MAX_SECTIONS - 1},
        {"sub[1] field liferaft", submarines_at(n) + 36 + 33, 1, MAX_LIFEBOATS, MAX_LIFEBOATS - 1},
        {"tf[2] field srep_list", tf2 + 282, 1, MAX_SECTOR_REPORTS, MAX_SECTOR_REPORTS - 1},
        {"signals field c_signal", SIGNALS, 2, MAX_SIGNALS, MAX_SIGNALS - 1},
        {"cs[4] field from", signal4 + 1, 1, n, COMSUBPAC},
        {"cs[4] field to", signal4 + 2, 1, 200, n - 1},
        // a position, a sector, bits
        {"warship[3] field x", ship3 + 18, 2, MAP_SIZE, MAP_SIZE - 1},
        {"warship[2] field y", WARSHIPS + 2 * 150 + 20, 2, OFF_MAP + 1, OFF_MAP},  // off the map
        {"tf[2] field dest_sx", tf2 + 222, 1, N_SECTORS, N_SECTORS - 1},
        {"tf[2] field flags", tf2 + 269, 1, 0x40, 0x3F},
        {"armament[0] field turret[0][0]", armament_at(n) + 3, 1, 0x0C, 0xFB},
        {"lifeboat[3] field nation", lifeboats_at(n) + 3 * 20, 1, 12, 11},
        // a count, a total, the visibility, the clock
        {"warship[3] field take_off_count", ship3 + 74, 1, 7, 6},
        {"tf[2] field n_sightings", tf2 + 283, 1, 13, 12},
        {"integers field visibility", 8, 2, 26, 25},
        {"integers field total_planes_lost[0]", 22, 2, MAX_SECTIONS * 7 + 1, MAX_SECTIONS * 7},
        {"integers field total_casualties[1][4]", 44, 2, -1, 32767},
        {"integers field clock_mins", 2, 2, 55, 54},
        {"warship[3] field uncontrolled_flood", ship3 + 54, 4, MAX_FLOOD + 1, MAX_FLOOD},
    };
    save();
    const Bytes good = read_file(saved());
    // Writes the low byte first over the field's width. The conversion to unsigned makes the
    // shifts of -1 give FF in every byte.
    const auto set = [](Bytes& f, std::size_t at, int width, int v) {
        for (int k = 0; k < width; ++k) f[at + k] = static_cast<u8>(static_cast<std::uint32_t>(v) >> (8 * k));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The good value is later written over the bad one in this same copy, so the accepted file
        // differs from the saved one in this field alone.
        Bytes f = good;
        set(f, c.offset, c.width, c.bad);
        write_file(saved(), f);
        testing::internal::CaptureStderr();
        EXPECT_EQ(restore("RN"), 0);
        const std::string why = testing::internal::GetCapturedStderr();
        // The message must also quote the refused number as the field's own type reads it, so the
        // casualties bytes FF FF have to appear as -1.
        EXPECT_NE(why.find(std::string("cannot restore TVKGAME1.SGM: ") + c.field + " holds " +
                           std::to_string(c.bad)),
                  std::string::npos)
            << why;
        set(f, c.offset, c.width, c.good);
        write_file(saved(), f);
        testing::internal::CaptureStderr();
        // The N is there only in case the restore is refused, so that the failure question finds
        // an answer. After a success it stays in the queue, and it is cleared at the end of the
        // loop.
        const int restored = restore("RN");
        const std::string refused = testing::internal::GetCapturedStderr();
        EXPECT_EQ(restored, 1) << refused;
        platform::clear_input();
    }
}
