// The player's keys and clicks for a test, as a script handed over line by
// line only when the program waits (platform/input.h). A script that runs
// out ends the test program, so give every line the code under test asks.
#pragma once
#include <cstdio>
#include <string>

#include "platform/input.h"

namespace tarvik::test {

class ScriptedInput {
public:
    ~ScriptedInput() { stop(); }
    // A click at screen pixels from the top left, as in a screenshot.
    ScriptedInput& click(int x, int y) {
        lines_ += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return *this;
    }
    // A click at the game's co-ordinates (y up from the bottom row).
    ScriptedInput& click_up(int x, int y) { return click(x, 479 - y); }
    ScriptedInput& key(const std::string& k) {
        lines_ += k + "\n";
        return *this;
    }
    void start() {
        close();
        file_ = std::tmpfile();
        std::fputs(lines_.c_str(), file_);
        std::rewind(file_);
        platform::input_use_script(file_, ".");
    }
    bool used_up() const { return platform::script_exhausted(); }
    void stop() {
        close();
        lines_.clear();
    }

private:
    void close() {
        platform::clear_input();
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }
    std::string lines_;
    std::FILE* file_ = nullptr;
};

}  // namespace tarvik::test
