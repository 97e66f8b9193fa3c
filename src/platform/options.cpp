#include "platform/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef TARVIK_DEFAULT_DIR
#define TARVIK_DEFAULT_DIR "game"
#endif

namespace tarvik::platform {

Options options;

namespace {

const char* const usage =
    "usage: tarvik [--dir DIR] [--headless] [--script FILE] [--seed N] [--16-colours]\n";

bool read_seed(const char* text, std::uint32_t& seed) {
    if (*text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(text, &end, 10);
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
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--16-colours") {
            out.colours_16 = true;
        } else if (arg == "--dir" || arg == "--script" || arg == "--seed") {
            if (i + 1 >= argc) {
                error = arg + " wants a value";
                return false;
            }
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
    if (out.headless && out.script.empty()) out.script = "-";
    return true;
}

// TODO: not built yet — opening the script and entering the folder.
void parse_options(int argc, char** argv) {
    std::string error;
    if (!read_options(argc, argv, options, error)) {
        std::fprintf(stderr, "tarvik: %s\n%s", error.c_str(), usage);
        std::exit(2);
    }
}

}  // namespace tarvik::platform
