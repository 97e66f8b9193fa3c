// The program's spine: start-up, the loading of all data, the round loop and
// its two planning and watching phases.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 scene;               // scenario character '1' (historic) to '5'
extern char data_file_name[13]; // "TARVIK-N.DAT" with N = scene
extern i16 look_ship;           // the ship whose view was drawn last
extern i16 look_ship_dir;       // and its heading
extern i16 auto_save;           // 1: save every half hour
extern i16 save_flag;           // save at the end of this round

// Integrity test of one shipped data file: 1 when its bytes up to the
// first 0xFF (or the end) have the expected sum and count.
int security_check(const char* path, i32 expected_sum, i32 expected_count);
void init_scene();
void init_data();
void plan_the_action();
// One round of six minutes; without watch nothing is drawn in the look view.
void play_round(int watch);
// A human flagship's turn comes only on the minutes of its side's decision
// cycle.
int human_turn_due(int ship);
void watch_the_action();
// A restored battle opens on the bridge the rounds are watched from, so the
// first panels are not shown on a blank screen.
void look_after_restore();
// Start-up up to the first round: the questions, the data, the scenario and
// its placement (or the restored game).
void start_game(int argc, char** argv);
// The result and shut-down, after the last round.
void end_game();
// Start-up, the rounds and shut-down; returns the exit code (always 1).
int game_main(int argc, char** argv);

}  // namespace tarvik
