/*
 * Runs the game from option parsing to shut-down. start_game checks the shipped files, asks for
 * the scenario, loads the data and either places the forces or restores a saved battle. game_main
 * then repeats play_round until battle_over is set, a flag it tests only between rounds, and
 * finishes with end_game. Each round plans every active force on the map, optionally draws the
 * view, moves and repairs, and turns the clock last. The steps talk through shared tables such as
 * warship and tf and through the clock, so their order matters.
 */
#include "core/game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "combat/damage.h"
#include "combat/damage_control.h"
#include "combat/gunnery.h"
#include "combat/permissions.h"
#include "combat/rescue.h"
#include "combat/scoring.h"
#include "combat/torpedoes.h"
#include "command/admiral.h"
#include "command/captain.h"
#include "command/cincpac.h"
#include "command/comsubpac.h"
#include "command/reorganise.h"
#include "command/sightings.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/file_sum.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/movement.h"
#include "core/placement.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/state_list.h"
#include "core/text/questions.h"
#include "core/text/savegame.h"
#include "core/weather.h"
#include "data_sums.h"
#include "interface/menu_file.h"
#include "interface/player_turn.h"
#include "interface/plots.h"
#include "interface/reference_pages.h"
#include "interface/sound.h"
#include "interface/view_manager.h"
#include "platform/options.h"
#include "signals/delivery.h"
#include "signals/reports.h"
#include "signals/sector_reports.h"
#include "signals/signal_table.h"
#include "signals/srep_table.h"
#include "view/look_view.h"

namespace tarvik {

i16 scene = '1';
// Twelve characters and the terminator fill the array exactly. Index 7 is the N that init_scene
// replaces with the scenario character.
char data_file_name[13] = "TARVIK-N.DAT";
i16 look_ship = NONE;
i16 look_ship_dir;
i16 auto_save;
i16 save_flag;

constexpr StateItem state_items[] = {TARVIK_STATE(scene), TARVIK_STATE(data_file_name), TARVIK_STATE(look_ship),
                                     TARVIK_STATE(look_ship_dir), TARVIK_STATE(auto_save), TARVIK_STATE(save_flag)};
// A const at namespace scope is private to its file by default; extern makes the list visible to
// others. constinit demands a value fixed at compile time, so the list does not depend on the
// order of static initialisation.
extern constinit const StateList game_state = state_list("game", state_items);

int security_check(const char* path, i32 expected_sum, i32 expected_count) {
    // The check only reads, so the file is opened read-only: an install
    // without write access must still start.
    std::FILE* f = std::fopen(path, "rb");
    // A file that cannot be opened gives the same 0 as one with a wrong sum; checked_file tells
    // the two apart afterwards.
    if (!f) return 0;
    const FileSum s = file_sum(f);
    std::fclose(f);
    return (s.sum == expected_sum && s.count == expected_count) ? 1 : 0;
}

// A checked file that fails stops the start-up with its fatal error; the
// player is also told which file it was and what is wrong with it.
static void checked_file(const char* path, i32 expected_sum, i32 expected_count, int code) {
    if (security_check(path, expected_sum, expected_count)) return;
    // The second open only finds out which message fits: a file that opens here failed on its
    // contents.
    if (std::FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        std::fprintf(stderr, "tarvik: %s in the game folder is damaged\n", path);
    } else {
        // errno still belongs to the fopen just above; put no other library call between them.
        std::fprintf(stderr, "tarvik: %s in the game folder cannot be read: %s\n", path, std::strerror(errno));
    }
    fatal_error(code);
}

// Asks until the chosen scenario's file can be opened, so on return scene and data_file_name agree
// and the file was there. Answering N and then 3 gives scene '3' and "TARVIK-3.DAT".
void init_scene() {
    std::strcpy(data_file_name, "TARVIK-N.DAT");
    for (;;) {
        if (set_question("Are you playing the historic scenario (Y/N):", 1, 2, 'Y', 'N') == 'N')
            scene = set_question("Enter the Tarvik scenario number (2,3,4,5):", 1, 4, '2', '3',
                                 '4', '5');
        else
            scene = '1';
        data_file_name[7] = static_cast<char>(scene);
        // Opened only to see that it exists; nothing is read from it here.
        if (std::FILE* f = std::fopen(data_file_name, "r")) {
            std::fclose(f);
            return;
        }
        // After the notice the loop starts again at the first question, so the player may also
        // switch back to the historic scenario.
        show_analysis(NOTICE_DATA_NOT_FOUND, 0, 0);
    }
}

void init_data() {
    show_analysis(NOTICE_LOADING, 0, 0);
    init_randoms();
    init_torpedo_slots();
    init_lifeboats();
    init_task_forces();
    init_comsubpac();
    read_menu_file();
    // Land and empty row chains before the scenario, which places units.
    init_land();
    init_sea();
    // Guns before classes, classes and aircraft before the scenario, the
    // scenario before the warship records.
    read_naval_guns();
    read_aircraft();
    read_all_classes();
    read_warships();
    init_warship_records();
    init_weather();
    init_perspective();
    clock_hours = start_battle;
    // The clock turns the hour only on whole rounds: a start minute off the
    // six-minute grid would never meet the half hours or the decision cycles.
    clock_mins = static_cast<i16>(start_mins < 0 ? 0 : start_mins - start_mins % 6);
    transfer_flagship[0] = NONE;
    transfer_flagship[1] = NONE;
    init_radio_blips();
    init_signals();
    build_fixed_menus();
    initSTOR();
    save_menu();
    sound_question();
    if (sound_flag != NO_SOUND_CARD) init_sound();
}

// A cycle of zero or less gives a turn every round. Otherwise the test uses the minute within the
// hour, so a cycle of 30 gives turns at 0 and 30, and one of 60 or more only on the hour.
int human_turn_due(int ship) {
    const int cycle = human_cycle[warship[ship].nation & 1];
    return cycle <= 0 || clock_mins % cycle == 0;
}

// Plans one force, ship by ship in slot order. The change of flagship is tested first because the
// loop treats the flagship differently: it decides for the force, while the other ships take a
// quick decision of their own.
static void plan_task_force(int t) {
    test_change_flagship(t);
    // The count is read again at each step: ships may join or leave meanwhile.
    for (int k = 0; k < tf[t].n_ships && k < MAX_TF_SHIPS; ++k) {
        const int ship = tf[t].ships[k];
        // The range test stands first so that an index past the table never reaches the lookups
        // behind it.
        if (ship >= MAX_WARSHIPS || !warship_on_map(ship) || !capable_of_decision(ship)) continue;
        if (ship == tf_flagship(t)) {
            update_tf_sightings(t, ship);
            if (human_flagship(ship)) {
                // Off its cycle a human flagship makes no decision at all; it does not fall
                // through to task_force_decision.
                if (human_turn_due(ship)) human_decision(t, ship, 8);
            } else {
                task_force_decision(t, ship);
            }
            delete_own_report(t, ship);
            make_general_report(0, ship, get_sx(warship[ship].x), get_sy(warship[ship].y), ship);
        } else {
            update_sightings(t, ship);
            quick_decision(t, ship);
        }
        transmit_signals(1);
        if (human_flagship(ship)) {
            if (ship == tf_flagship(t)) carry_out_player_request(t, ship);
            // Copied in every round, on turn or not, so the last order stays in force between two
            // decision cycles.
            warship[ship].action = warship[ship].order;
        }
        send_reports(t, ship);
        // Shore units skip only the ship's action; their guns are still loaded and their targets
        // chosen.
        if (!shore_unit(ship)) ship_action(t, k, ship);
        load_all_guns(ship, 0);
        select_targets(ship);
    }
}

void plan_the_action() {
    // Signals and sector reports go out before anyone decides, ahead of the submarines, the higher
    // commands and the task forces.
    transmit_signals(0);
    transmit_sector_reports();
    // The loop index is used directly as the ship number, so the submarines must occupy the first
    // n_submarines places of the warship table.
    for (int i = 0; i < n_submarines && i < MAX_SUBMARINES; ++i) {
        if (warship_on_map(i) && capable_of_decision(i)) {
            submarine_decision(i);
            act_on_sub_decision(i);
        }
    }
    cincpac_decision();
    comsubpac_decision(0);
    comsubpac_decision(1);
    // Each force is tested when its turn comes, so what earlier forces did in this loop already
    // counts.
    for (int t = 0; t < MAX_TASK_FORCES; ++t)
        if (active_tf(t) && tf_on_map(t)) plan_task_force(t);
}

static int ship_to_watch(int v) { return v < MAX_WARSHIPS && warship_on_map(v); }

// The look from the watched ship; with_chart also shows the viewpoint's
// Bridge Plot on the half hours.
static void watch_from_bridge(int with_chart) {
    // The first ship on the map wins, in this order: the two human ships, the viewpoint, then the
    // flagship of an active force.
    int v = NONE;
    if (ship_to_watch(human[0]))
        v = human[0];
    else if (ship_to_watch(human[1]))
        v = human[1];
    else if (viewpoint >= 0 && ship_to_watch(viewpoint))
        v = viewpoint;
    // The search starts at force 1 and stops at the first hit, since v is then no longer NONE.
    for (int t = 1; v == NONE && t < MAX_TASK_FORCES; ++t)
        if (active_tf(t) && tf_on_map(t) && ship_to_watch(tf_flagship(t))) v = tf_flagship(t);
    if (v == NONE) return;  // nothing to draw this round

    const Warship& w = warship[v];
    // The look points along the heading unless the force has an operational ship on the map in
    // slot 1 or later; then it turns towards the first such ship.
    int facing = w.heading;
    if (w.task_force < MAX_TASK_FORCES) {
        const TaskForce& force = tf[w.task_force];
        for (int k = 1; k < force.n_ships && k < MAX_TF_SHIPS; ++k) {
            const int other = force.ships[k];
            if (ship_to_watch(other) && ship_operational(other)) {
                facing = get_ship_facing(v, other);
                break;
            }
        }
    }
    look_ship = static_cast<i16>(v);
    // This keeps the ship's heading, not the direction of the look, which may have been turned
    // towards a consort.
    look_ship_dir = w.heading;
    // The chart belongs to viewpoint, which may be another ship than the one watched. It is drawn
    // and held before the look.
    if (with_chart && viewpoint != NONE && clock_mins % 30 == 0 && ship_to_watch(viewpoint)) {
        create_sighting_lists(viewpoint);
        draw_chart(viewpoint, 0);
        time_delay(3);
    }
    take_a_look(w.x, w.y, facing, 1);
}

void watch_the_action() { watch_from_bridge(1); }

void look_after_restore() { watch_from_bridge(0); }

// The view is drawn after planning but before movement, so it shows the positions the decisions
// were made on. The clock comes last: all steps see the same time, and a save made by up_clock
// holds a finished round.
void play_round(int watch) {
    set_weather();
    new_arrivals();
    reset_operations();
    plan_the_action();
    if (watch) watch_the_action();
    transfer_flags();
    special_tasks();
    move_all_forces();
    damage_control();
    all_rescues();
    up_clock();
}

void start_game(int argc, char** argv) {
    platform::parse_options(argc, argv);
    // The checks run before init_graphics, while stderr is still the only place the messages go.
    checked_file("C-TARVIK.DAT", CLASS_FILE_SUM, CLASS_FILE_COUNT, 4);
    checked_file("HAWAII.DAT", LAND_FILE_SUM, LAND_FILE_COUNT, 5);
    checked_file("TVKAIR.DAT", AIRCRAFT_FILE_SUM, AIRCRAFT_FILE_COUNT, 6);
    checked_file("tvk.mnu", MENU_FILE_SUM, MENU_FILE_COUNT, 7);
    init_graphics();
    draw_title("title16.pcx", "title256.pcx");
    init_scene();
    init_data();
    i16 restore = 0;
    init_scenario(&restore, 1);
    int restored = 0;
    if (restore == 1) {
        restored = rest_game();
        // A failed restore falls back to a new battle: the scenario is set up again, this time
        // with 0, and the forces are placed below.
        if (!restored) init_scenario(&restore, 0);
    }
    init_colours();
    init_telescope();
    init_tops();
    // Placement and first reports belong to a new battle only; after a restore they would disturb
    // the positions just loaded.
    if (!restored) {
        place_forces();
        make_initial_reports();
    } else {
        look_after_restore();
    }
    // Cleared last, whatever the set-up or restore left in it, so the loop in game_main plays at
    // least one round.
    battle_over = 0;
}

void end_game() {
    assess_result();
    close_stuff();
}

int game_main(int argc, char** argv) {
    start_game(argc, argv);
    while (!battle_over) play_round(1);
    end_game();
    return 1;
}

}  // namespace tarvik
