/*
 * Turns clicked menu lines into edits of the signal in slot free_signal, or into raised flags for
 * commands that are not signals. A constant table gives each handled menu code its fixed
 * assignments and, where these are not enough, a routine; code_signal looks the code up and
 * applies the row. Meaning is carried between clicks in the csf_ modes and csn_ directions, so the
 * line that sets one has to come before the pick that reads it. Codes without a row change
 * nothing.
 */
#include "signals/coding.h"

#include <cstddef>
#include <iterator>

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "command/tf_course.h"
#include "core/manoeuvre.h"
#include "core/state_list.h"
#include "interface/reference_pages.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"

namespace tarvik {

// default_flags does not clear new_look_x, new_look_y, new_look_ship or cycle_time. They keep the
// last value given, so read them only together with new_look or cycle_flag.
i16 new_look = 0;
i16 new_look_x = 0;
i16 new_look_y = 0;
i16 new_look_dir = 255;
i16 new_look_ship = 0;
i16 quit_flag = 0;
i16 save_data = 0;
i16 faster_animation = 0;
i16 slower_animation = 0;
i16 cycle_flag = 0;
i16 cycle_time = 0;

// The csf_ modes start at 0, which is none of the PICK_ values, so a ship, force or number picked
// before a line has set its mode falls through the switch without effect.
i16 csf_ship = 0;
i16 csf_enemy = 0;
i16 csf_tf = 0;
i16 csf_n = 0;
i16 csf_base = 0;
i16 csn_NS = 0;
i16 csn_EW = 0;

// Holds every variable defined above; a new one must be added here as well to belong to
// coding_state.
constexpr StateItem state_items[] = {TARVIK_STATE(cycle_flag), TARVIK_STATE(cycle_time), TARVIK_STATE(new_look),
                                     TARVIK_STATE(new_look_x), TARVIK_STATE(new_look_y), TARVIK_STATE(new_look_dir),
                                     TARVIK_STATE(new_look_ship), TARVIK_STATE(faster_animation),
                                     TARVIK_STATE(slower_animation), TARVIK_STATE(csf_n), TARVIK_STATE(csf_tf),
                                     TARVIK_STATE(csn_EW), TARVIK_STATE(csn_NS), TARVIK_STATE(csf_base),
                                     TARVIK_STATE(csf_ship), TARVIK_STATE(csf_enemy), TARVIK_STATE(quit_flag),
                                     TARVIK_STATE(save_data)};
extern constinit const StateList coding_state = state_list("coding", state_items);

// Column and row are paired by index: place 4 is column 37, row 20. Place 0 is (26, 26), the
// sector the_island writes.
const i16 named_sx[N_NAMED_PLACES] = {26, 24, 29, 31, 37, 43, 47, 22, 50};
const i16 named_sy[N_NAMED_PLACES] = {26, 27, 26, 25, 20, 19, 18, 20, 17};

namespace {

constexpr int MAX_SECTORS_GIVEN = 2;  // the signal has room for two points
constexpr int MID_SECTOR = 26;        // counts are taken from the middle row and column
constexpr int MAX_KNOTS_GIVEN = 49;   // arguments above are the KNOTS_ choices

// Keeps the low eight bits: 300 becomes 44 and -1 becomes 255, so range checks belong before the
// call.
u8 byte(int v) { return static_cast<u8>(v); }

// One clicked line: the player's signal, its slot, the flagship and the
// line's argument.
struct Click {
    Signal& g;
    int s;
    // Already checked against n_warships by code_signal, so the routines index warship with it
    // directly.
    int f;
    int a;
};

// The middle row or column moved by a count of at most 26 either way.
u8 sector_count(int count, int positive) {
    // A count of 5 gives 31 or 21; 40 is cut to 26 and gives 52 or 0. Only the upper limit is
    // applied, so the count must not be negative.
    const int n = count < MID_SECTOR ? count : MID_SECTOR;
    return byte(positive ? MID_SECTOR + n : MID_SECTOR - n);
}

// Multiplies before dividing so that less is lost to rounding: 35 knots give 105 / 4 = 26, where
// 35 / 4 * 3 would give 24.
int three_quarters(int knots) { return 3 * knots / 4; }

void set_knots(const Click& c) {
    Signal& g = c.g;
    const int a = c.a;
    const int t = warship[c.f].task_force;
    // The speed is asked for only when the force number is valid. The two force choices below test
    // t again, so that knots keeps its earlier value instead of becoming 0.
    const int tf_speed = t < MAX_TASK_FORCES ? get_max_tf_speed(t) : 0;
    // Up to 49 the argument is the speed itself; 247 to 250 are worked out from the maximum speed
    // of the ship or force. For KNOTS_SHIP_THREE_QUARTERS and a maximum of 33 knots, 99 / 4 gives
    // 24. An argument from 50 to 246 matches no branch and leaves knots alone.
    if (a <= MAX_KNOTS_GIVEN)
        g.knots = byte(a);
    else if (a == KNOTS_SHIP_FULL)
        g.knots = byte(get_max_knots(c.f));
    else if (a == KNOTS_SHIP_THREE_QUARTERS)
        g.knots = byte(three_quarters(get_max_knots(c.f)));
    else if (a == KNOTS_TF_FULL && t < MAX_TASK_FORCES)
        g.knots = byte(tf_speed);
    else if (a == KNOTS_TF_THREE_QUARTERS && t < MAX_TASK_FORCES)
        g.knots = byte(three_quarters(tf_speed));
}

// A number picked from a list, by what the line before it asked for. A
// third point would run over the fields after the sector lists.
void pick_number(const Click& c) {
    Signal& g = c.g;
    switch (csf_n) {
    case PICK_VALUE: g.value = byte(c.a); break;
    case PICK_ROW:
        // The row is stored without advancing n_sectors, so it has to come before the column, and
        // giving it again overwrites it. North 5 then east 3 on an empty list leaves sy[0] = 31,
        // sx[0] = 29 and one point.
        if (g.n_sectors < MAX_SECTORS_GIVEN) g.sy[g.n_sectors] = sector_count(c.a, csn_NS != 0);
        break;
    case PICK_COLUMN:
        if (g.n_sectors < MAX_SECTORS_GIVEN) {
            g.sx[g.n_sectors] = sector_count(c.a, csn_EW != 0);
            ++g.n_sectors;
        }
        break;
    default: break;
    }
}

void pick_named_place(const Click& c) {
    Signal& g = c.g;
    const int a = c.a;
    // The argument indexes the place tables, so it is checked here, and a full list ignores the
    // pick. Unlike a pair of counts, one click completes the point.
    if (a < 0 || a >= N_NAMED_PLACES || g.n_sectors >= MAX_SECTORS_GIVEN) return;
    g.sx[g.n_sectors] = byte(named_sx[a]);
    g.sy[g.n_sectors] = byte(named_sy[a]);
    ++g.n_sectors;
}

void pick_own_ship(const Click& c) {
    // The line that last set csf_ship decides what the click means. A look only needs the ship
    // stored, because look_from_flagship already raised new_look when MC_LOOK_AT_SHIP was clicked.
    switch (csf_ship) {
    case PICK_LOOK: new_look_ship = static_cast<i16>(c.a); break;
    case PICK_ADDRESSEE: c.g.to = byte(c.a); break;
    case PICK_UNIT: add_unit_to_signal(c.s, c.a); break;
    case PICK_VALUE: c.g.value = byte(c.a); break;
    default: break;
    }
}

void pick_task_force(const Click& c) {
    // There is no look case because no table row puts PICK_LOOK into csf_tf.
    switch (csf_tf) {
    case PICK_ADDRESSEE: c.g.to = byte(c.a); break;
    case PICK_UNIT: add_unit_to_signal(c.s, c.a); break;
    case PICK_VALUE: c.g.value = byte(c.a); break;
    default: break;
    }
}

void pick_enemy(const Click& c) {
    switch (csf_enemy) {
    case PICK_LOOK: new_look_ship = static_cast<i16>(c.a); break;
    case PICK_UNIT: add_unit_to_signal(c.s, c.a); break;
    default: break;
    }
}

void pick_section(const Click& c) {
    add_unit_to_signal(c.s, c.a);
    // With csf_base set, the order goes to the ship the section is based on; after several picks
    // the last valid one decides the addressee. The range test guards this lookup only, not the
    // adding of the unit.
    if (csf_base && c.a >= 0 && c.a < n_sections) c.g.to = section[c.a].base_ship;
}

void look_from_flagship(const Click& c) {
    // The position is copied at the click and does not follow the ship afterwards. new_look_dir is
    // left alone: look_in_direction overwrites it next, while a look at a ship relies on the 255
    // from default_flags.
    new_look = 1;
    new_look_x = warship[c.f].x;
    new_look_y = warship[c.f].y;
}

void look_in_direction(const Click& c) {
    look_from_flagship(c);
    new_look_dir = static_cast<i16>(c.a);
}

void to_flagship(const Click& c) { c.g.to = byte(c.f); }
void to_comsubpac(const Click& c) { c.g.to = COMSUBPAC; }
void flagship_first_unit(const Click& c) { c.g.unit[0] = byte(c.f); }

// The retire point lies on the side's own edge of the map.
void own_map_edge(const Click& c) { c.g.sx[0] = warship[c.f].nation == 0 ? 52 : 0; }

// The variant of the order before: keep station 66 becomes 67, and so on.
void other_variant(const Click& c) { c.g.code = byte(c.g.code + 1); }

void the_island(const Click& c) { c.g.sx[0] = c.g.sy[0] = MID_SECTOR; }

// Aircraft are the CAP's to meet, warships the ASP's.
void warning_airgroup(const Click& c) { c.g.airgroup = c.a == WARNING_AIRCRAFT ? CAP : ASP; }

// Only remembers the side. The same table row puts PICK_ROW into csf_n, and the direction takes
// effect when pick_number handles the count that follows.
void north_or_south(const Click& c) { csn_NS = static_cast<i16>(c.a); }
void east_or_west(const Click& c) { csn_EW = static_cast<i16>(c.a); }

// This and the next four routines raise flags and do not act themselves, so default_flags can
// still withdraw the command.
void quit(const Click&) { quit_flag = 1; }
void save(const Click&) { save_data = 1; }
void faster(const Click&) { faster_animation = 1; }
void slower(const Click&) { slower_animation = 1; }
void decision_cycle(const Click& c) {
    cycle_flag = 1;
    cycle_time = static_cast<i16>(c.a);
}

void ship_info(const Click& c) { build_ship_info(c.a); }
void air_info(const Click& c) { build_air_info(c.a); }
void weapon_info(const Click& c) { build_weapon_info(c.a); }

// What one menu code sets: the signal code, the field that takes the
// argument, the air order and the selection modes (0 leaves each as it is),
// then a routine for the rest.
struct MenuEffect {
    u8 menu;
    // 0 means the line only adds to an order begun by an earlier one. other_variant depends on
    // this: its row must leave code at 0, or the earlier code it steps up would be lost.
    u8 code = 0;
    u8 Signal::*argument = nullptr;
    u8 air_order = 0;
    // Since 0 means no change, a row can switch a mode to another meaning but cannot turn it off.
    i16 ship = 0, enemy = 0, force = 0, number = 0, base = 0;
    void (*then)(const Click&) = nullptr;
};

// Menu codes not listed have no effect; nor have header lines.
constexpr MenuEffect menu_effects[] = {
    {.menu = MC_ABANDON_SHIP, .code = SIGNAL_ABANDON_SHIP, .then = to_flagship},
    {.menu = MC_LOOK_DIRECTION, .then = look_in_direction},
    {.menu = MC_LOOK_AT_SHIP, .ship = PICK_LOOK, .enemy = PICK_LOOK, .then = look_from_flagship},
    {.menu = MC_QUIT, .then = quit},
    {.menu = MC_SAVE, .then = save},
    {.menu = MC_RADIO_SILENCE, .code = SIGNAL_RADIO_SILENCE, .argument = &Signal::value},
    {.menu = MC_TO_COMSUBPAC, .then = to_comsubpac},
    {.menu = MC_OTHER_FORCE, .force = PICK_ADDRESSEE},
    {.menu = MC_JOIN_US, .code = SIGNAL_JOIN_SHIP, .then = flagship_first_unit},
    {.menu = MC_SEARCH_DIRECTION, .code = SIGNAL_SEARCH_DIRECTION},
    {.menu = MC_ATTACK_PERMISSION, .code = SIGNAL_ATTACK_PERMISSION},
    {.menu = MC_CARRIER_TURNS, .code = SIGNAL_CARRIER_TURNS, .argument = &Signal::value},
    {.menu = MC_FAN_SEARCH, .code = SIGNAL_FAN_SEARCH},
    {.menu = MC_ATTACK_AT, .code = SIGNAL_ATTACK_AT_SECTOR},
    {.menu = MC_SUB_FORCE, .force = PICK_ADDRESSEE},
    {.menu = MC_RETURN_AIRCRAFT, .code = SIGNAL_RETURN_AIRCRAFT},
    {.menu = MC_GO_TO, .code = SIGNAL_GO_TO_SECTOR},
    {.menu = MC_INTERCEPT_AT, .code = SIGNAL_INTERCEPT_AT_SECTOR},
    {.menu = MC_FORCE_STATION, .code = SIGNAL_STATION_ABSOLUTE},
    {.menu = MC_STEER_COURSE, .code = SIGNAL_STEER_COURSE},
    {.menu = MC_REQUEST_REPORT, .code = SIGNAL_REQUEST_REPORT},
    {.menu = MC_RETIRE_NOW, .code = SIGNAL_RETIRE},
    {.menu = MC_RETIRE_POINT, .code = SIGNAL_RETIRE_POINT, .then = own_map_edge},
    {.menu = MC_CRUISING, .code = SIGNAL_CRUISING_FORMATION},
    {.menu = MC_LINE_OF_BEARING, .code = SIGNAL_LINE_OF_BEARING},
    {.menu = MC_STEER_FOR, .code = SIGNAL_STEER_FOR_SECTOR},
    {.menu = MC_HEADING, .code = SIGNAL_STEER_HEADING},
    {.menu = MC_SPEED, .code = SIGNAL_TF_SPEED},
    {.menu = MC_SHIP, .ship = PICK_ADDRESSEE},
    {.menu = MC_VALUE, .argument = &Signal::value},
    {.menu = MC_OWN_STATION, .code = SIGNAL_OWN_STATION_ABSOLUTE},
    {.menu = MC_DETACH, .code = SIGNAL_DETACH_KEEP_STATION, .ship = PICK_UNIT},
    {.menu = MC_ENGAGE, .code = SIGNAL_ENGAGE, .enemy = PICK_UNIT},
    {.menu = MC_BREAK_AWAY, .code = SIGNAL_BREAK_AWAY},
    {.menu = MC_BATTERY, .code = SIGNAL_BATTERY_TARGET, .enemy = PICK_UNIT},
    {.menu = MC_BATTLE_EVEN, .code = SIGNAL_BATTLE_EVEN},
    {.menu = MC_BATTLE_LOSING, .code = SIGNAL_BATTLE_LOSING},
    {.menu = MC_TO_FLAGSHIP, .then = to_flagship},
    {.menu = MC_CANCEL_REQUEST, .code = SIGNAL_CANCEL_REQUEST},
    {.menu = MC_TORPEDO_ATTACK, .code = SIGNAL_TORPEDO_ATTACK, .enemy = PICK_UNIT},
    {.menu = MC_ASK_REPORTS, .code = SIGNAL_ASK_REPORTS, .argument = &Signal::report},
    {.menu = MC_DISTANCE, .argument = &Signal::distance},
    {.menu = MC_STATION_BEARING, .argument = &Signal::direction, .ship = PICK_UNIT},
    {.menu = MC_OTHER_BEARING, .argument = &Signal::direction, .ship = PICK_UNIT, .then = other_variant},
    {.menu = MC_VALUE_2, .argument = &Signal::value},
    {.menu = MC_THE_ISLAND, .argument = &Signal::attack, .then = the_island},
    {.menu = MC_FASTER, .then = faster},
    {.menu = MC_SLOWER, .then = slower},
    {.menu = MC_DECISION_CYCLE, .then = decision_cycle},
    {.menu = MC_COMSUBPAC_REQUEST, .code = SIGNAL_COMSUBPAC_REQUEST},
    {.menu = MC_COMSUBPAC_STATUS, .code = SIGNAL_COMSUBPAC_STATUS},
    {.menu = MC_SUB_ORDERS, .argument = &Signal::sub_orders},
    {.menu = MC_SUB_ORDERS_2, .argument = &Signal::sub_orders},
    {.menu = MC_VALUE_3, .argument = &Signal::value},
    {.menu = MC_REJOIN_FORMATION, .code = SIGNAL_TF_STATION},
    {.menu = MC_HUNT_SUBMARINE, .code = SIGNAL_HUNT_SUBMARINE, .ship = PICK_UNIT},
    {.menu = MC_JOIN_FORCE, .code = SIGNAL_JOIN_SHIP, .force = PICK_UNIT},
    {.menu = MC_AIRGROUP_ORDER, .code = SIGNAL_TF_AIR_ORDER},
    {.menu = MC_SECTION_ORDER, .code = SIGNAL_SECTION_AIR_ORDER, .base = 1},
    {.menu = MC_ARM_AIRGROUP, .code = SIGNAL_TF_ARM_AIRGROUP, .air_order = ORDER_STAND_BY},
    {.menu = MC_ARM_SECTION, .code = SIGNAL_SECTION_ARM, .air_order = ORDER_STAND_BY, .base = 1},
    {.menu = MC_RECALL, .air_order = ORDER_RECALL},
    {.menu = MC_SEND_REPORT, .air_order = ORDER_REPORT},
    {.menu = MC_STAND_DOWN, .code = SIGNAL_TF_STAND_DOWN},
    {.menu = MC_KEEP_PATROL, .code = SIGNAL_KEEP_PATROL},
    {.menu = MC_PATROL_LEVEL, .code = SIGNAL_PATROL_LEVEL},
    {.menu = MC_STOP_PATROL, .code = SIGNAL_STOP_PATROL},
    {.menu = MC_MOVE_SECTIONS, .code = SIGNAL_MOVE_SECTIONS},
    {.menu = MC_WARN_OF, .code = SIGNAL_ADD_WARNING},
    {.menu = MC_CLEAR_WARNING, .code = SIGNAL_DELETE_WARNING},
    {.menu = MC_LOAD, .argument = &Signal::load},
    {.menu = MC_COUNT, .number = PICK_VALUE},
    {.menu = MC_WARNING_KIND, .argument = &Signal::warning, .then = warning_airgroup},
    {.menu = MC_STRIKE, .air_order = ORDER_STRIKE},
    {.menu = MC_ARMED_SEARCH, .air_order = ORDER_ARMED_SEARCH},
    {.menu = MC_SCOUT, .air_order = ORDER_SCOUT},
    {.menu = MC_EVADE, .air_order = ORDER_EVADE},
    {.menu = MC_TRANSFER_TO_FORCE, .air_order = ORDER_TRANSFER, .force = PICK_VALUE},
    {.menu = MC_REBASE_TO_FORCE, .air_order = ORDER_REBASE, .force = PICK_VALUE},
    {.menu = MC_ATTACK_KIND, .argument = &Signal::attack},
    {.menu = MC_TRANSFER_TO_SHIP, .air_order = ORDER_TRANSFER, .ship = PICK_VALUE},
    {.menu = MC_REBASE_TO_SHIP, .air_order = ORDER_REBASE, .ship = PICK_VALUE},
    {.menu = MC_KNOTS, .then = set_knots},
    {.menu = MC_TAKE_THE_FLAG, .code = SIGNAL_BECOME_FLAGSHIP},
    {.menu = MC_VALUE_4, .argument = &Signal::value},
    {.menu = MC_GIVE_FLAG, .code = SIGNAL_TRANSFER_FLAG, .ship = PICK_UNIT},
    {.menu = MC_TURN_INTO_WIND, .code = SIGNAL_TURN_INTO_WIND},
    {.menu = MC_DIRECTION, .argument = &Signal::direction},
    {.menu = MC_SHIP_TYPE, .argument = &Signal::attack},
    {.menu = MC_NORTH_SOUTH, .number = PICK_ROW, .then = north_or_south},
    {.menu = MC_NAMED_PLACE, .then = pick_named_place},
    {.menu = MC_EAST_WEST, .number = PICK_COLUMN, .then = east_or_west},
    {.menu = MC_NUMBER, .then = pick_number},
    {.menu = MC_AIRGROUP, .argument = &Signal::airgroup},
    {.menu = MC_OWN_SHIP, .then = pick_own_ship},
    {.menu = MC_SECTION, .then = pick_section},
    {.menu = MC_TASK_FORCE, .then = pick_task_force},
    {.menu = MC_ENEMY_SHIP, .then = pick_enemy},
    {.menu = MC_SHIP_INFO, .then = ship_info},
    {.menu = MC_AIR_INFO, .then = air_info},
    {.menu = MC_WEAPON_INFO, .then = weapon_info},
};

// Compares each entry with the one before it. Strictly rising codes rule out duplicates as well as
// disorder, while gaps such as 53 to 55 pass.
constexpr bool each_code_once() {
    for (std::size_t i = 1; i < std::size(menu_effects); ++i)
        if (menu_effects[i - 1].menu >= menu_effects[i].menu) return false;
    return true;
}
// Evaluated by the compiler, so a misplaced or repeated row stops the build.
static_assert(each_code_once(), "the table lists each menu code once, in order");

// Compares as int, so a code above 255 finds nothing instead of wrapping onto a listed one. The
// result points into the constant table and stays valid for the whole run.
const MenuEffect* effect_of(int menu_code) {
    for (const MenuEffect& e : menu_effects)
        if (e.menu == menu_code) return &e;
    return nullptr;
}

void set_mode(i16& mode, i16 value) {
    if (value != 0) mode = value;
}

}  // namespace

// csf_base is the one selection mode cleared here. Table rows can only set it to 1, so without
// this later section picks would go on changing the addressee.
void default_flags() {
    new_look_dir = 255;
    new_look = 0;
    quit_flag = 0;
    save_data = 0;
    csf_base = 0;
    faster_animation = 0;
    slower_animation = 0;
    cycle_flag = 0;
}

// Clicking MC_NORTH_SOUTH with 1 sets csf_n to PICK_ROW and csn_NS to 1; MC_NUMBER with 5 then
// writes 26 + 5 = 31 as the row of the current point.
void code_signal(int menu_code, int argument) {
    const int s = free_signal;
    const int f = human_ws;
    // Both numbers serve as indexes, so the click is dropped before anything has changed if either
    // is out of range.
    if (s < 0 || s >= MAX_SIGNALS || f < 0 || f >= n_warships) return;
    const MenuEffect* e = effect_of(menu_code);
    if (e == nullptr) return;
    Signal& g = cs[s];
    if (e->code != 0) g.code = e->code;
    if (e->argument != nullptr) g.*(e->argument) = byte(argument);
    if (e->air_order != 0) g.air_order = e->air_order;
    set_mode(csf_ship, e->ship);
    set_mode(csf_enemy, e->enemy);
    set_mode(csf_tf, e->force);
    set_mode(csf_n, e->number);
    set_mode(csf_base, e->base);
    // Runs last, so what a routine writes wins over the row's own fields.
    if (e->then != nullptr) e->then(Click{g, s, f, argument});
}

}  // namespace tarvik
