/*
 * Acts on what the player has just sent. check_human_signal first looks at the global command
 * flags and carries out the first one set; otherwise it treats slot s of cs as a signal. Radio
 * silence is applied at once, while other orders go through check_order and leave the slot either
 * waiting to be sent or free. The error code it returns can be given to show_error, which gets its
 * words from error_text.
 */
#include "signals/checking.h"

#include <cstdio>
#include <initializer_list>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/permissions.h"
#include "combat/scoring.h"
#include "combat/section_orders.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "core/weather.h"
#include "signals/coding.h"
#include "signals/delivery.h"
#include "signals/interpret.h"
#include "signals/signal_table.h"
#include "view/look_view.h"

namespace tarvik {

i16 animation_level = 1;

constexpr StateItem state_items[] = {TARVIK_STATE(animation_level)};
extern constinit const StateList checking_state = state_list("checking", state_items);

namespace {

constexpr int RADIO_RANGE = 50;  // beyond this an order must go by radio
constexpr int MAX_ANIMATION_LEVEL = 10;
constexpr int N_BATTERIES = 3;
constexpr int N_ERRORS = 200;

// Guards the indexing of warship; the tests below call it first because a signal's bytes may hold
// any number.
int valid_ship(int n) { return n >= 0 && n < n_warships; }
int valid_section(int n) { return n >= 0 && n < n_sections; }
int is_code(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code) return 1;
    return 0;
}

// The first section of one of the force's airgroups; 255 when it is empty
// or the airgroup byte is not one of the six.
int first_section(int t, int ag) {
    // A task force number at or past MAX_TASK_FORCES has no record in tf, so it is turned away
    // before the lookup.
    if (t >= MAX_TASK_FORCES || ag < 0 || ag >= N_AIRGROUPS) return NONE;
    const Airgroup& g = tf[t].airgroups[ag];
    return g.count > 0 ? g.sections[0] : NONE;
}

int look(int f) {
    look_ship = static_cast<i16>(f);
    look_ship_dir = warship[f].heading;
    // With no direction given, the look is at a ship: it must be visible from f, and its bearing
    // becomes the direction. A given direction skips both tests.
    if (new_look_dir == NONE) {
        if (!valid_ship(new_look_ship) || !visible(f, new_look_ship)) return ERR_POSITION_UNKNOWN;
        new_look_dir = static_cast<i16>(get_ship_facing(f, new_look_ship));
    }
    take_a_look(new_look_x, new_look_y, new_look_dir, 0);
    return 0;
}

// Planes for another deck must be able to land on it: floatplanes need
// catapults, the rest a flight deck.
int wrong_carrier(const Signal& g, int t) {
    // A section order names its section in unit[0]; a force order names an airgroup, whose first
    // section stands for all of it.
    const int sec = g.code == SIGNAL_SECTION_AIR_ORDER ? g.unit[0] : first_section(t, g.airgroup);
    // Without a usable section or ship there is nothing to compare, so no objection is raised
    // here.
    if (!valid_section(sec) || !valid_ship(g.value)) return 0;
    return float_plane(sec) ? !catapult_carrier(g.value) : !decked_carrier(g.value);
}

// The tests of an order, in turn; a later failure replaces an earlier one.
int check_order(int s, int t) {
    const Signal& g = cs[s];
    // Because later tests win, a battle order with a bad addressee and no sightings is reported as
    // ERR_NO_ENEMY, not ERR_INCOMPLETE.
    int e = ERR_NONE;
    // A byte left from the slot's last signal may name no airgroup, battery or
    // addressee: such an order is incomplete. These come first, so that any
    // fault the tests below find is still the one the player reads.
    if (is_code(g.code, {SIGNAL_MOVE_SECTIONS, SIGNAL_TF_AIR_ORDER, SIGNAL_TF_ARM_AIRGROUP}) &&
        g.airgroup >= N_AIRGROUPS)
        e = ERR_INCOMPLETE;
    if (g.code == SIGNAL_BATTERY_TARGET && g.value >= N_BATTERIES) e = ERR_INCOMPLETE;
    // COMSUBPAC is accepted as an addressee without having to be a valid ship number.
    if (g.to != COMSUBPAC && !valid_ship(g.to)) e = ERR_INCOMPLETE;
    if (g.code == SIGNAL_DETACH_KEEP_STATION && !check_unit_sense(s)) e = ERR_SHIP_NAMES;
    // The range test on t must come first, as it protects the tf lookup after it.
    if (any_battle_order(g.code) && (t >= MAX_TASK_FORCES || tf[t].n_sightings == 0)) e = ERR_NO_ENEMY;
    if (any_flight_order(g.code, g.air_order) && !flying_time()) e = ERR_TOO_DARK;
    // The airgroup is tested again because the check above only records an error and doesn't stop
    // the function.
    if (is_code(g.code, {SIGNAL_TF_AIR_ORDER, SIGNAL_TF_ARM_AIRGROUP}) && g.airgroup < N_AIRGROUPS &&
        t < MAX_TASK_FORCES && tf[t].airgroups[g.airgroup].count == 0)
        e = ERR_AIRGROUP_EMPTY;
    if (is_code(g.code, {SIGNAL_SECTION_AIR_ORDER, SIGNAL_TF_AIR_ORDER}) && g.air_order == ORDER_TRANSFER &&
        wrong_carrier(g, t))
        e = ERR_WRONG_CARRIER;
    if (g.code == SIGNAL_JOIN_SHIP && valid_ship(g.unit[0]) && shore_unit(g.unit[0]))
        e = ERR_NOT_SURFACE;
    // For these orders unit[0] is the other ship, and it can't be the one addressed.
    if (is_code(g.code, {SIGNAL_JOIN_SHIP, SIGNAL_OWN_STATION_ABSOLUTE, SIGNAL_OWN_STATION_RELATIVE,
                         SIGNAL_TRANSFER_FLAG}) &&
        g.unit[0] == g.to)
        e = ERR_SHIP_NAMES;
    if (g.code == SIGNAL_HUNT_SUBMARINE && valid_ship(g.to) && warship[g.to].depth_charges == 0)
        e = ERR_NO_DEPTH_CHARGES;
    return e;
}

}  // namespace

// The order of the flag tests matters: one command is handled per call and the rest are passed
// over. Each of these returns before the slot is touched. Even a plain command needs a valid s and
// human_ws, or nothing happens.
int check_human_signal(int s) {
    const int f = human_ws;
    if (s < 0 || s >= MAX_SIGNALS || !valid_ship(f)) return 0;
    const int t = warship[f].task_force;
    if (new_look) return look(f);
    if (quit_flag) {
        quit_game();
        return 0;
    }
    if (save_data) {
        check_save();
        return 0;
    }
    if (faster_animation) {
        // The limits keep the level from 1 to 10; as a divisor it must not reach 0.
        if (animation_level < MAX_ANIMATION_LEVEL) ++animation_level;
        return 0;
    }
    if (slower_animation) {
        if (animation_level > 1) --animation_level;
        return 0;
    }
    if (cycle_flag) {
        // The low bit of the nation picks one of two entries, so each side keeps its own cycle
        // time.
        human_cycle[warship[f].nation & 1] = static_cast<u16>(cycle_time);
        return 0;
    }

    Signal& g = cs[s];
    if (g.code == SIGNAL_RADIO_SILENCE) {
        // Radio silence is the flagship's own business: nothing is sent.
        if (t < MAX_TASK_FORCES) {
            if (g.value == 1)
                set_radio_silence(t);
            else
                reset_radio_silence(t);
        }
        // The order has been carried out already, so the slot is released instead of being queued.
        g.state = SIGNAL_FREE;
        return 0;
    }
    const int e = check_order(s, t);
    int leave = 1;
    // Only a force under radio silence has to ask, and only when the message must go by radio: to
    // COMSUBPAC, or to a ship farther than RADIO_RANGE. At a range of 50 nothing is asked; at 51
    // it is.
    if (t < MAX_TASK_FORCES && test_radio_silence(t) &&
        (g.to == COMSUBPAC || (valid_ship(g.to) && get_range(f, g.to) > RADIO_RANGE)))
        leave = ask_permission(f, 0, PERMIT_BREAK_SILENCE, 0);
    // A refusal to break silence frees the slot but isn't an error: with e at 0 the caller gets 0,
    // just as for a signal that will be sent.
    g.state = e == 0 && leave ? SIGNAL_WAITING : SIGNAL_FREE;
    return e;
}

namespace {

struct ErrorText {
    SignalError error;
    const char* text;
};

constexpr ErrorText error_texts[] = {
    {ERR_INCOMPLETE, "Incomplete order"},
    {ERR_ONE_OF_THEIRS, "That's one of theirs"},
    {ERR_ONE_OF_OURS, "That's one of ours"},
    {ERR_SHIP_NAMES, "Some confusion with ship names"},
    {ERR_MUST_JOIN, "Must join a squadron"},
    {ERR_A_LEADER, "That ship is a leader"},
    {ERR_POSITION_UNKNOWN, "Position of ship unknown"},
    {ERR_SHIP_LOST, "That ship has been lost"},
    {ERR_TOO_DANGEROUS, "Too dangerous to cross"},
    {ERR_SHIP_DISABLED, "That ship is disabled"},
    {ERR_BOATS_WRECKED, "Our boats are wrecks"},
    {ERR_SHORE_BATTERY, "That's a shore battery"},
    {ERR_TOO_MANY_FORCES, "Too many task forces"},
    {ERR_NO_ENEMY, "No enemy ships located"},
    {ERR_TOO_DARK, "Too dark for air operations"},
    {ERR_NOT_SURFACE, "Not a surface force"},
    {ERR_NO_DEPTH_CHARGES, "That ship has no depth charges"},
    {ERR_WRONG_CARRIER, "Not an appropriate carrier"},
    {ERR_AIRGROUP_EMPTY, "Airgroup is empty"},
};

}  // namespace

// Searches by code, so the table may be in any order and the codes may have gaps.
const char* error_text(int error) {
    for (const ErrorText& e : error_texts)
        if (e.error == error) return e.text;
    return "I feel seasick";
}

// Codes outside 0 to 199 are ignored. Code 0 passes that test and would show the fallback text, so
// call this only after a real error.
void show_error(int error) {
    if (error < 0 || error >= N_ERRORS) return;
    char line[64];
    std::snprintf(line, sizeof line, "   Error - %s!  <k>", error_text(error));
    note_bar(line, 4, 10);
    any_key(0, 0);
    note_bar("", 4, 10);
}

// Returns 1 when the units make sense. The addressee must not be its force's flagship, and neither
// ship may be among the units listed. An empty list passes.
int check_unit_sense(int s) {
    if (s < 0 || s >= MAX_SIGNALS) return 0;
    const Signal& g = cs[s];
    if (!valid_ship(g.to)) return 0;
    const int leader = tf_flagship(warship[g.to].task_force);
    if (leader == g.to) return 0;
    // Caps the count so that a bad n_units can't carry the loop beyond eight entries.
    const int n = g.n_units < 8 ? g.n_units : 8;
    for (int i = 0; i < n; ++i)
        if (g.unit[i] == leader || g.unit[i] == g.to) return 0;
    return 1;
}

int any_battle_order(int code) {
    return is_code(code, {SIGNAL_ENGAGE, SIGNAL_BREAK_AWAY, SIGNAL_BATTERY_TARGET, SIGNAL_BATTLE_EVEN,
                          SIGNAL_BATTLE_LOSING, SIGNAL_TORPEDO_ATTACK});
}

// For section and force air orders the answer depends on air_order, so one outside this list isn't
// held back by darkness in check_order. The patrol and search signals count whatever air_order
// holds.
int any_flight_order(int code, int air_order) {
    if (code == SIGNAL_SECTION_AIR_ORDER || code == SIGNAL_TF_AIR_ORDER)
        return is_code(air_order,
                       {ORDER_STRIKE, ORDER_ARMED_SEARCH, ORDER_SCOUT, ORDER_EVADE, ORDER_TRANSFER});
    return code == SIGNAL_KEEP_PATROL || code == SIGNAL_FAN_SEARCH;
}

// ok_to_end only chooses the message; the player may quit either way. A yes sets battle_over and
// doesn't end the program here.
void quit_game() {
    start_overlay();
    up_in_text(ok_to_end() ? "Results will be given." : "Illegal end - no results.");
    if (set_question("Quit (Y/N):", 0, 2, 'Y', 'N') == 'Y') battle_over = 1;
}

// Only raises save_flag; nothing is written at this point.
void check_save() {
    if (set_question("Save game at end of this round (Y/N):", 1, 2, 'Y', 'N') == 'Y') save_flag = 1;
}

}  // namespace tarvik
