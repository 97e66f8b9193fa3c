// The program's command line:
//   tarvik [--dir DIR] [--headless] [--script FILE] [--seed N] [--16-colours] [--help]
#pragma once
#include <cstdint>
#include <string>

namespace tarvik::platform {

struct Options {
    std::string dir;             // the game folder (default: the one the build laid out)
    bool headless = false;       // no window, no audio device, virtual clock, texts echoed
    std::string script;          // the player's keys and clicks; "-" is standard input
    bool seed_given = false;     // --seed N: repeatable dice
    std::uint32_t seed = 0;
    bool colours_16 = false;     // run the 16-colour display paths
    bool help = false;           // --help or -h: say what the options do, and stop
};

// What the command line asked for; filled by parse_options.
extern Options options;

// Reads the command line into `options` and makes the program ready to run:
// opens the script (headless without --script reads standard input),
// remembers the starting folder (where `shot` pictures go) and changes into
// the game folder, so data files are opened by their plain names.
// A bad command line, a missing folder or an unreadable script (a folder is
// none): the reason and the usage go to standard error and the program exits
// with code 2. --help prints the usage and the options to standard output
// and exits with code 0.
void parse_options(int argc, char** argv);

// The pure part of the above, for tests: false with a reason on a bad line.
bool read_options(int argc, char** argv, Options& out, std::string& error);

}  // namespace tarvik::platform
