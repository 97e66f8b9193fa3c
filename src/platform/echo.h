// Headless, every text the player would read is also written to standard
// output as it is shown, one screen line per line, so a run can be followed
// and checked without a window.
#pragma once
#include <string_view>

namespace tarvik::platform {

// Writes one shown screen line (trailing blanks dropped) to standard output
// when headless; does nothing with a window. Text layers call it once per
// line they put on the screen: message panels, questions, notices, data
// errors, results. The screen layer itself echoes the note bar.
void echo_line(std::string_view line);

}  // namespace tarvik::platform
