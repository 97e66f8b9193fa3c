/*
 * Fills the global battle state from the scenario text, gives the ships their starting condition,
 * and packs their turrets into single bytes. The reader takes the words strictly in file order:
 * date and weather, then submarines, then task forces with their ships. Entries beyond a table's
 * size go into spare records. Submarines occupy the first warship indices and the ships of the
 * task forces follow. init_warship_records has to run after the reader, because it covers the
 * n_warships entries counted there, and after the class table is loaded, because it takes crew,
 * tubes and gun mounts from it.
 */
#include "core/scenario.h"

#include <cstring>
#include <utility>

#include "combat/air_sections.h"
#include "combat/deck_ops.h"
#include "combat/gunnery.h"
#include "command/air_plans.h"
#include "command/membership.h"
#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"

namespace tarvik {

// read_direction returns the index of the matching word, so the order fixes the heading numbers: 2
// is North and 6 is South. Ten characters hold the longest names, nine letters and the terminator.
const char directions[8][10] = {"West", "Northwest", "North", "Northeast",
                                "East", "Southeast", "South", "Southwest"};

// The columns follow the letter order in layout_code. An arc letter S is column 5, so a main
// turret rests at 0 and a secondary or AA turret at 1.
const u8 default_alignment[3][12] = {
    {0, 0, 4, 4, 4, 0, 0, 4, 0, 0, 4, 0},
    {0, 0, 4, 7, 7, 1, 1, 4, 0, 0, 4, 0},
    {0, 0, 4, 7, 7, 1, 1, 4, 0, 0, 4, 0},
};

// ---- Turret bytes and the turret plan ----

static u8* turret_byte(int ship, int g, int t) {
    // The bit accessors come through this check: with an index out of range a read yields 0 and a
    // write is dropped.
    if (ship < 0 || ship >= MAX_WARSHIPS || g < 0 || g > 2 || t < 0 || t > 9) return nullptr;
    return &armament[ship].turret[g][t];
}

static int get_bits(int ship, int g, int t, int shift, int mask) {
    const u8* b = turret_byte(ship, g, t);
    return b ? (*b >> shift) & mask : 0;
}

// Clears the field, then inserts the masked value, so an oversized value cannot spill into its
// neighbours. State 0, three barrels and arc 5 make 0x25: barrels are stored as 2 in bits 5-4.
static void set_bits(int ship, int g, int t, int shift, int mask, int value) {
    u8* b = turret_byte(ship, g, t);
    if (b) *b = static_cast<u8>((*b & ~(mask << shift)) | ((value & mask) << shift));
}

int get_turret_state(int ship, int g, int t) { return get_bits(ship, g, t, 6, 3); }
void set_turret_state(int ship, int g, int t, int state) { set_bits(ship, g, t, 6, 3, state); }
// Storing one less lets two bits cover 1 to 4 barrels. An index out of range therefore reads as 1
// barrel, not 0.
int get_turret_barrels(int ship, int g, int t) { return get_bits(ship, g, t, 4, 3) + 1; }
// Needs 1 to 4: a 0 would be stored as 3 and read back as 4 barrels.
void set_turret_barrels(int ship, int g, int t, int barrels) {
    set_bits(ship, g, t, 4, 3, barrels - 1);
}
int get_turret_arc(int ship, int g, int t) { return get_bits(ship, g, t, 0, 15); }
void set_turret_arc(int ship, int g, int t, int arc) { set_bits(ship, g, t, 0, 15, arc); }

// Two hull sections share a byte, so 22 sections take 11 bytes a row; section 7 lies in byte 3, in
// the low nibble.
static u8* plan_byte(int c, int row, int hull_section) {
    if (c < 0 || c >= MAX_CLASSES || row < 0 || row > 2 || hull_section < 0 || hull_section >= 22)
        return nullptr;
    return &class_[c].turret_plan[row][hull_section / 2];
}

int get_turret_plan(int c, int row, int hull_section) {
    const u8* b = plan_byte(c, row, hull_section);
    if (!b) return 0;
    return hull_section % 2 == 0 ? *b >> 4 : *b & 15;
}

// Rewrites one nibble and keeps the other: storing number 3 for section 7 leaves the number of
// section 6 alone. Numbers above 15 lose their high bits.
void set_turret_plan(int c, int row, int hull_section, int number) {
    u8* b = plan_byte(c, row, hull_section);
    if (!b) return;
    if (hull_section % 2 == 0)
        *b = static_cast<u8>((*b & 0x0F) | ((number & 15) << 4));
    else
        *b = static_cast<u8>((*b & 0xF0) | (number & 15));
}

// The code is the letter's position in the string, so the order must agree with the columns of
// default_alignment. An unknown letter is reported and then treated like F.
int layout_code(int ch) {
    static const char arcs[] = "FMCPOSTABVYX";
    for (int i = 0; i < 12; ++i)
        if (arcs[i] == ch) return i;
    data_error(1, static_cast<unsigned char>(ch), 0, 0, "firing arc", "");
    return 0;
}

// The first letter of a section code tells whether it is a gun; -1 makes set_gun_alignment pass
// over the section.
static int gun_class_of(const char* code) {
    switch (code[0]) {
    case 'G': return 0;
    case 'Q': return 1;
    case 'A': return 2;
    default: return -1;
    }
}

// Numbers the turrets of each gun class in the order met: section 0 upwards, and within a section
// row 2, then 1, then 0. The order depends on the class alone, so a second ship of the class
// writes the same numbers into the shared turret plan again.
void set_gun_alignment(int ship, int c) {
    if (ship < 0 || ship >= MAX_WARSHIPS || c < 0 || c >= MAX_CLASSES) return;
    // Wipes the turret states together with arcs and barrels, so a later call would also put
    // damaged or changed turrets back to state 0.
    std::memset(&armament[ship], 0, sizeof armament[ship]);
    const ShipClass& k = class_[c];
    int mounts[3] = {0, 0, 0};
    static const int all_rows[] = {2, 1, 0};
    static const int centre_row[] = {1};
    // A small class is scanned in its centre row only; whatever stands in rows 0 and 2 of its plan
    // yields no turrets.
    const int* rows = small_class(c) ? centre_row : all_rows;
    int n_rows = small_class(c) ? 1 : 3;
    for (int s = 0; s < k.hull_sections && s < 22; ++s) {
        for (int r = 0; r < n_rows; ++r) {
            int row = rows[r];
            int index = k.plan[row][s];
            if (index >= n_section_types) continue;
            const char* code = section_name[index];
            int g = gun_class_of(code);
            if (g < 0) continue;
            // The count runs on past ten so that the report below can give the full number.
            // Surplus mounts get neither a turret byte nor a plan entry.
            int t = mounts[g]++;
            if (t >= 10) continue;  // the turret byte table holds 10 a class
            // A barrel digit outside 1..4 does not fit the byte: one barrel.
            int barrels = barrel_digit(code);
            armament[ship].turret[g][t] = 0;
            set_turret_arc(ship, g, t, layout_code(static_cast<unsigned char>(code[1])));
            set_turret_barrels(ship, g, t, barrels > 0 ? barrels : 1);
            set_turret_plan(c, row, s, t);
        }
    }
    static const int too_many[3] = {15, 16, 40};
    for (int g = 0; g < 3; ++g) {
        // With 12 mounts of a class the ship gets 10 turrets, and the error names 12 against the
        // limit of 10.
        armament[ship].n_turrets[g] = static_cast<u8>(mounts[g] > 10 ? 10 : mounts[g]);
        if (mounts[g] > 10) data_error(too_many[g], mounts[g], 0, 10, "", k.name);
    }
}

// Tries the bearing of the current target first and takes the relative bearing that
// within_firing_arc fills in. Without a target, or with one outside the arc, the turret goes to
// its rest position.
int get_turret_facing(int ship, int g, int t) {
    if (ship < 0 || ship >= MAX_WARSHIPS || g < 0 || g > 2) return 0;
    const Warship& w = warship[ship];
    if (w.current_target[g] != NONE) {
        int bearing = get_ship_facing(ship, w.current_target[g]);
        int relative = 0;
        if (within_firing_arc(ship, w.heading, g, t, bearing, relative)) return relative;
    }
    int arc = get_turret_arc(ship, g, t);
    // The arc field has four bits and can hold up to 15, but the table has 12 columns; codes 12 to
    // 15 use column 0.
    return default_alignment[g][arc < 12 ? arc : 0];
}

int get_radar_type(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    int c = warship[ship].ship_class;
    return c < MAX_CLASSES ? class_[c].radar : 0;
}

// ---- The scenario file ----

int read_direction(DataFile& fp, const char* label) {
    char word[11];
    read_data_word(fp, word, 10);
    for (int d = 0; d < 8; ++d)
        if (same_text(word, directions[d])) return d;
    data_error(17, 0, 0, 0, word, label);
    return 0;
}

namespace {

// Entry boxes may name sector 53 and come in either order; placement needs
// sectors on the map with x1 <= x2 and y1 <= y2.
void fit_box(u8& x1, u8& y1, u8& x2, u8& y2) {
    auto on_map = [](u8& v) {
        if (v > N_SECTORS - 1) v = N_SECTORS - 1;
    };
    on_map(x1);
    on_map(y1);
    on_map(x2);
    on_map(y2);
    // Each axis is ordered on its own, which keeps the same area: x from 40 to 12 becomes 12 to
    // 40.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
}

// The limits passed by the callers end at 250, so a value within them fits the byte.
u8 read_u8(DataFile& fp, u16 lo, u16 hi, const char* label) {
    return static_cast<u8>(read_range(fp, lo, hi, label));
}

// Reports once per reading that a table is full; the surplus entries are
// read and dropped so that what follows stays in step.
void table_full(bool& told, int count, int size, const char* what) {
    // The caller owns the flag and clears it before the next table, so a long list gives one
    // message and not one for each surplus entry.
    if (told) return;
    told = true;
    data_error(DE_TABLE_FULL, count, 0, size, what, "");
}

// The first character of a short word (the nation and status words).
char first_of_word(DataFile& fp) {
    char word[3];
    read_data_word(fp, word, 2);
    return word[0];
}

// The class name between two unused words; an unknown class leaves the
// field as it was.
void read_class_name(DataFile& fp, u8* ship_class) {
    char word[15];
    read_data_word(fp, word, 3);
    read_data_word(fp, word, 14);
    // Looked up before word is used again for the third field, which would overwrite the name.
    int c = find_warship_class(word);
    if (c == NONE)
        data_error(43, 0, 0, 0, word, "");
    else
        *ship_class = static_cast<u8>(c);
    // Read after an unknown class too, or this word would be taken for the next field.
    read_data_word(fp, word, 9);
}

// Reads one boat into w and s. A boat of NONE marks a dropped entry: the same words are consumed,
// but it is not placed by place_submarine. Status A is followed by a box, hours and chances,
// status P by two numbers, other statuses by nothing.
void read_submarine(DataFile& fp, Warship& w, SubmarineState& s, int boat) {
    w.nation = first_of_word(fp) == 'U' ? 0 : 1;
    read_data_word(fp, w.name, 14);
    read_class_name(fp, &w.ship_class);
    s.entry_status = static_cast<u8>(first_of_word(fp));
    w.role = Sub;
    w.next_in_row = NONE;  // before the boat is placed: placing links it into its row
    // A boat carries no aircraft: its chain must not start at section 0.
    w.first_section = NONE;
    w.sections_aboard = 0;
    if (s.entry_status == 'A') {
        s.entry_x1 = read_u8(fp, 0, 53, "entry x1");
        s.entry_y1 = read_u8(fp, 0, 53, "entry y1");
        s.entry_x2 = read_u8(fp, 0, 53, "entry x2");
        s.entry_y2 = read_u8(fp, 0, 53, "entry y2");
        fit_box(s.entry_x1, s.entry_y1, s.entry_x2, s.entry_y2);
        s.entry_hour = read_u8(fp, 0, 250, "entry hours");
        s.entry_chance = read_u8(fp, 0, 20, "entry chances");
        distant_warship(boat);
    } else if (s.entry_status == 'P') {
        // Checked as a square but used as the start sector.
        int sx = read_range(fp, 0, MAP_SIZE, "sub x");
        int sy = read_range(fp, 0, MAP_SIZE, "sub y");
        s.entry_x1 = static_cast<u8>(sx > N_SECTORS - 1 ? N_SECTORS - 1 : sx);
        s.entry_y1 = static_cast<u8>(sy > N_SECTORS - 1 ? N_SECTORS - 1 : sy);
        if (boat != NONE) place_submarine(boat, 1);
    } else {
        // Neither arriving nor present: kept off the map for good.
        distant_warship(boat);
    }
}

// Statuses A, P and H have a box of four numbers in the file, others a single sector. Only A adds
// hours and chances, so the status must be known before the numbers are read.
void read_task_force_head(DataFile& fp, TaskForce& f) {
    f.nation = first_of_word(fp) == 'U' ? 0 : 1;
    f.entry_status = static_cast<u8>(first_of_word(fp));
    f.entry_x1 = read_u8(fp, 0, 53, "entry x1");
    f.entry_y1 = read_u8(fp, 0, 53, "entry y1");
    int st = f.entry_status;
    if (st == 'A' || st == 'P' || st == 'H') {
        f.entry_x2 = read_u8(fp, 0, 53, "entry x2");
        f.entry_y2 = read_u8(fp, 0, 53, "entry y2");
    } else {
        // A single sector becomes a box of one sector, so later code can treat both forms alike.
        f.entry_x2 = f.entry_x1;
        f.entry_y2 = f.entry_y1;
    }
    fit_box(f.entry_x1, f.entry_y1, f.entry_x2, f.entry_y2);
    if (st == 'A') {
        f.entry_hour = read_u8(fp, 0, 250, "entry hours");
        f.entry_chance = read_u8(fp, 0, 20, "entry chances");
    }
}

// Has to run between the head and the ships: it needs the nation from the head for the retirement
// sector, and it zeroes n_ships before add_ship_to_tf is called.
void set_up_task_force(int k) {
    TaskForce& f = tf[k];
    distant_task_force(k);
    f.n_ships = 0;
    f.n_sightings = 0;
    f.knots = 20;
    f.heading = 0;
    f.superior = NONE;
    f.n_subordinates = 0;
    f.n_boat_bearings = 0;
    f.retire_sx = static_cast<u8>(home_sx[f.nation]);
    f.retire_sy = static_cast<u8>(home_sy[f.nation]);
    f.srep_list = NONE;
    f.request = NONE;
    f.flags = 0;
    allow_carrier_turns(k);
    set_attack_permission(k);
}

// One ship of task force k (or of a dropped force when k is 255) into w;
// n is its warship index, 255 when it is dropped.
void read_ship(DataFile& fp, const TaskForce& f, int k, Warship& w, int n) {
    read_class_name(fp, &w.ship_class);
    char word[4];
    read_data_word(fp, word, 3);
    set_text_ref(&w.role, word, ship_role_words, N_SHIP_ROLES, 42, w.name);
    char flag = first_of_word(fp);
    bool real = n != NONE;
    // The index is kept per nation, so if several ships of a side bear the H, the last one read
    // counts.
    if (real && flag == 'H') human[f.nation] = static_cast<u16>(n);
    w.first_section = NONE;
    w.sections_aboard = 0;
    w.nation = f.nation;
    // Reset before she is placed; done afterwards, it would cut a link into her row.
    w.next_in_row = NONE;
    w.x = w.y = OFF_MAP;
    if (real) add_ship_to_tf(k, n);
    if (f.entry_status == 'S') {
        int ux = read_range(fp, 0, 39, "land unit x");
        int uy = read_range(fp, 0, 39, "land unit y");
        // A sector is 40 squares wide and the file gives the offset inside it: sector 3 with
        // offset 5 is square 125.
        if (real) place_ship(n, 40 * f.entry_x1 + ux, 40 * f.entry_y1 + uy, 0);
    }
    // The class decides whether an aircraft list is expected in the file. It is read for a dropped
    // ship as well, but only a real one gets sections.
    if (aircraft_capability(w.ship_class)) {
        int types = read_range(fp, 0, 10, "aircraft types");
        for (int i = 0; i < types && !fp.ended; ++i) {
            int planes = read_range(fp, 1, 50, "warplanes");
            char type_name[14];
            read_data_word(fp, type_name, 13);
            if (real) init_sections(n, planes, type_name);
        }
    }
}

}  // namespace

// Opens the scenario file and hands over the overload below as the reader.
void read_warships() { read_data_file(data_file_name, read_warships); }

void read_warships(DataFile& fp) {
    // The home sectors are set before any task force is read, because set_up_task_force copies
    // them as the place to retire to.
    home_sx[0] = 52;
    home_sy[0] = 26;
    home_sx[1] = 0;
    home_sy[1] = 26;
    // The counts are zeroed before the search for START, so a file without that word leaves no
    // ships from an earlier battle.
    n_sections = 0;
    n_submarines = 0;
    n_warships = 0;
    if (!skip_to_word(fp, "START")) return;
    b_year = static_cast<i16>(read_range(fp, 1800, 2000, "year"));
    b_month = static_cast<i16>(read_range(fp, 1, 12, "month"));
    b_day = static_cast<i16>(read_range(fp, 1, 31, "day"));
    start_battle = static_cast<i16>(read_range(fp, 0, 24, "start hour"));
    start_mins = static_cast<i16>(read_range(fp, 0, 54, "start mins"));
    // The start hour is the lower limit, so the battle cannot end before the hour it starts. Hours
    // run on past midnight: from 6 to 30 is 24 hours.
    end_of_battle = static_cast<i16>(read_range(fp, static_cast<u16>(start_battle), 250, "end hour"));
    for (int i = 0; i < 4; ++i) {
        daylight_hours[i] = read_u8(fp, 0, 24, "Lighting hours");
        daylight_mins[i] = read_u8(fp, 0, 59, "Lighting mins");
    }
    read_colon(fp);
    prevailing_wind = static_cast<i16>(read_direction(fp, "prevailing wind"));
    normal_strength = static_cast<i16>(read_range(fp, 0, 10, "wind strength"));
    normal_visibility = static_cast<i16>(read_range(fp, 2, 25, "visibility"));
    read_c_word(fp, admiral[0], 14);
    read_data_word(fp, navy[0], 14);
    read_data_word(fp, admiral[1], 14);
    read_data_word(fp, navy[1], 14);
    int subs_in_file = read_range(fp, 0, 50, "submarines");
    int forces_in_file = read_range(fp, 2, 24, "task forces");

    bool told = false;
    for (int j = 0; j < subs_in_file && !fp.ended; ++j) {
        // Boat j uses both warship[j] and sub[j], so one index serves for the two tables.
        if (j < MAX_SUBMARINES) {
            n_submarines = static_cast<i16>(j + 1);
            read_submarine(fp, warship[j], sub[j], j);
        } else {
            table_full(told, subs_in_file, MAX_SUBMARINES, "submarines");
            Warship spare{};
            SubmarineState spare_sub{};
            read_submarine(fp, spare, spare_sub, NONE);
        }
    }
    // The ships of the task forces are numbered on from the last boat.
    n_warships = n_submarines;

    told = false;
    bool ships_told = false;
    for (int k = 0; k < forces_in_file && !fp.ended; ++k) {
        bool real = k < MAX_TASK_FORCES;
        TaskForce spare_tf{};
        TaskForce& f = real ? tf[k] : spare_tf;
        if (!real) table_full(told, forces_in_file, MAX_TASK_FORCES, "task forces");
        read_task_force_head(fp, f);
        // A surplus force has no tf entry to set up; its head and ships are still read, into the
        // spare.
        if (real) set_up_task_force(k);
        for (;;) {
            // The name is read apart: the end marker must not land in a
            // warship entry, nor past a full table. The whole field is
            // copied and saved: what lies past the name must be nothing.
            char name[15] = {};
            read_data_word(fp, name, 14);
            if (same_text(name, "-End-") || fp.ended) break;
            int n = n_warships;
            // A ship needs a real force, a free warship entry and a free place in the force;
            // otherwise she is read into the spare and the count stays.
            bool room = real && n < MAX_WARSHIPS && f.n_ships < MAX_TF_SHIPS;
            if (real && !room) table_full(ships_told, n, MAX_WARSHIPS, name);
            Warship spare{};
            Warship& w = room ? warship[n] : spare;
            std::memcpy(w.name, name, sizeof name);
            read_ship(fp, f, room ? k : NONE, w, room ? n : NONE);
            if (room) ++n_warships;
        }
        // Waits until the last ship of the force is read, since the aircraft sections arrive with
        // the ships.
        if (real) form_airgroups(k);
    }
}

void init_warship_records() {
    for (int i = 0; i < n_warships && i < MAX_WARSHIPS; ++i) {
        Warship& w = warship[i];
        // A class number beyond the table falls back to class 0, so the lookups below stay inside
        // it.
        int c = w.ship_class < MAX_CLASSES ? w.ship_class : 0;
        const ShipClass& k = class_[c];
        w.status = AFLOAT;
        w.crew[0] = k.crew;
        for (int j = 1; j < 5; ++j) w.crew[j] = 0;
        w.controlled_flood = w.uncontrolled_flood = 0;
        w.controlled_fire = w.uncontrolled_fire = 0;
        w.engine_level = w.engine_lost = w.system_damage = w.rudder_state = 0;
        // Nobody has hit her yet: a ship lost without a hit is scored as lost
        // to unknown causes, not to warship 0.
        w.attacker_kind = 0;
        w.attacker = NONE;
        set_gun_alignment(i, c);
        w.tubes = k.tubes;
        w.tt_attacks_made = 0;
        for (int g = 0; g < 3; ++g) {
            // With no current target, get_turret_facing gives the rest position of the turrets.
            w.ordered_target[g] = NONE;
            w.current_target[g] = NONE;
            w.salvoes[g] = 0;
        }
        w.under_fire = 0;
        w.detached = 0;
        w.guide = NONE;
        w.points_used = 10;  // so that the first round's speed is 10 knots
        int t = w.task_force;
        // The range check comes first, so that a force number of NONE is not used as an index.
        // Only the flagship of an active force gets the opening course, to sector 26, 26, halfway
        // between the homes at x 0 and 52.
        if (t < MAX_TASK_FORCES && tf_flagship(t) == i && active_tf(t)) {
            w.order = SHIP_COURSE;
            tf[t].dest_sx = 26;
            tf[t].dest_sy = 26;
        }
        w.reports_due = 0;
        w.special_task = NO_TASK;
        w.depth_charges = k.depth_charges;
        w.deck_damage = 0;
        for (u8& l : w.lift_damage) l = 0;
        w.take_off_count = w.landing_count = 0;
        w.deck_light = DECK_CLOSED;
        w.n_sighted = 0;
    }
}

}  // namespace tarvik
