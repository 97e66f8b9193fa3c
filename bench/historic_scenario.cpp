/*
 * Fills the game's global tables from its data files, with land, guns, aircraft and classes read
 * ahead of the scenario's warships.
 */
#include "historic_scenario.h"

#include <unistd.h>

#include <cstdio>

#include "core/class_file.h"
#include "core/game.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/records.h"
#include "core/scenario.h"
#include "core/weather.h"

namespace tarvik {

namespace {
int quiet_data_error(const char (*)[DATA_ERROR_LINE]) { return ' '; }
}  // namespace

bool read_historic_scenario() {
    data_error_show = quiet_data_error;
    // The working directory stays changed for the whole process, also after the return.
    if (chdir(TARVIK_DEFAULT_DIR) != 0) return false;
    init_land();
    init_sea();
    read_naval_guns();
    read_aircraft();
    read_all_classes();
    scene = '1';
    // Gives the relative name TARVIK-1.DAT, set before the warships are read.
    std::snprintf(data_file_name, sizeof data_file_name, "TARVIK-%c.DAT", '1');
    read_warships();
    init_warship_records();
    init_weather();
    // Both sides are the computer's, so placement asks nobody.
    human[0] = human[1] = NONE;
    viewpoint = NONE;
    // True proves only that the folder was entered; callers test n_warships for ships.
    return true;
}

}  // namespace tarvik
