/*
 * Turns the command line into the shared options and prepares the process to run by them. Parsing
 * proper touches only its arguments, so it can run without side effects on the process; the
 * wrapper around it prints, exits, opens the script and changes folder. Those last steps depend on
 * their order, because relative paths change meaning once the game folder is entered.
 */
#include "platform/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/input.h"

#ifndef TARVIK_DEFAULT_DIR
#define TARVIK_DEFAULT_DIR "game"
#endif

namespace tarvik::platform {

Options options;

namespace {

const char* const usage =
    "usage: tarvik [--dir DIR] [--headless] [--script FILE] [--seed N] [--16-colours] [--help]\n";

const char* const option_help =
    "  --dir DIR       the game folder: data files are read and games saved there\n"
    "                  (default: " TARVIK_DEFAULT_DIR ")\n"
    "  --headless      no window and no sound; the texts shown go to standard output\n"
    "                  and pauses cost no time\n"
    "  --script FILE   the player's keys and clicks, one a line (- for standard\n"
    "                  input, which is also what --headless reads without it)\n"
    "  --seed N        roll the same dice on every run\n"
    "  --16-colours    use the 16-colour display and its pictures\n"
    "  -h, --help      print this and stop\n"
    "Exit codes: 1 the game ended, 2 a bad command line or script line, or no\n"
    "display, 3 the script was used up.\n";

bool read_seed(const char* text, std::uint32_t& seed) {
    // strtoull would itself take leading blanks and a sign, and turn "-1" into a huge number, so
    // the first character must be a digit.
    if (*text < '0' || *text > '9') return false;
    // strtoull reports overflow through errno but does not reset it on success; a stale value
    // would refuse a good seed.
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(text, &end, 10);
    // The end test refuses "12x", and the limit refuses 4294967296, which would become 0 in 32
    // bits.
    if (errno != 0 || *end != '\0' || n > 0xFFFFFFFFull) return false;
    seed = static_cast<std::uint32_t>(n);
    return true;
}

}  // namespace

bool read_options(int argc, char** argv, Options& out, std::string& error) {
    out = Options{};
    out.dir = TARVIK_DEFAULT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--16-colours") {
            out.colours_16 = true;
        } else if (arg == "--dir" || arg == "--script" || arg == "--seed") {
            if (i + 1 >= argc) {
                error = arg + " wants a value";
                return false;
            }
            // The next word is taken whatever it looks like: "--dir --headless" names a folder
            // "--headless".
            const char* value = argv[++i];
            if (arg == "--dir") {
                out.dir = value;
            } else if (arg == "--script") {
                out.script = value;
            } else if (read_seed(value, out.seed)) {
                out.seed_given = true;
            } else {
                error = std::string("--seed wants a whole number from 0 to 4294967295, not ") + value;
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (out.dir.empty()) {
        error = "--dir wants a folder";
        return false;
    }
    // Done after the loop, so --headless and --script may come in either order.
    if (out.headless && out.script.empty()) out.script.assign(1, '-');  // standard input; assigning the literal trips a false GCC warning
    return true;
}

[[noreturn]] static void refuse(const std::string& why) {
    std::fprintf(stderr, "tarvik: %s\n%s", why.c_str(), usage);
    std::exit(2);
}

void parse_options(int argc, char** argv) {
    std::string error;
    if (!read_options(argc, argv, options, error)) refuse(error);
    // Help is acted on only once the whole line has parsed, so "--help" with an unknown option
    // still exits with 2.
    if (options.help) {
        std::fputs(usage, stdout);
        std::fputs(option_help, stdout);
        std::exit(0);
    }
    // Shots and a relative script name belong to where the program was
    // started, not to the game folder.
    char here[4096];
    const std::string start = getcwd(here, sizeof here) ? here : ".";
    std::FILE* script = nullptr;
    // With an error code is_directory does not throw; a missing path gives false and falls through
    // to fopen, whose errno supplies the reason. Folders are tested first because fopen can
    // succeed on one for reading.
    std::error_code e;
    if (options.script == "-")
        script = stdin;
    else if (!options.script.empty() && std::filesystem::is_directory(options.script, e))
        refuse("cannot read the script " + options.script + ": " + std::strerror(EISDIR));
    else if (!options.script.empty() && !(script = std::fopen(options.script.c_str(), "r")))
        refuse("cannot read the script " + options.script + ": " + std::strerror(errno));
    // Must follow getcwd and fopen, which both need the starting folder.
    if (chdir(options.dir.c_str()) != 0)
        refuse("cannot enter the game folder " + options.dir + ": " + std::strerror(errno));
    input_use_script(script, start);
}

}  // namespace tarvik::platform
