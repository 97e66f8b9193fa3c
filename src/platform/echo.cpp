/*
 * Mirrors shown text to standard output in headless runs.
 */
#include "platform/echo.h"

#include <cstdio>

#include "platform/options.h"

namespace tarvik::platform {

void echo_line(std::string_view line) {
    if (!options.headless) return;
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    std::fwrite(line.data(), 1, line.size(), stdout);
    // A line of blanks alone still prints as an empty one.
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace tarvik::platform
