// A headless screen on the virtual clock, cleared and with the program's
// palette, and no input pending.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/screen/screen.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/raster.h"

namespace tarvik::test {

class HeadlessScreen : public ::testing::Test {
protected:
    void SetUp() override {
        platform::options = {};
        platform::options.headless = true;
        platform::use_virtual_clock(true);
        platform::clear_input();
        platform::set_mouse_present(true);
        init_graphics();
        init_colours();
        clear_xor();
    }
    // Device pixel at program point (x, y).
    static int at(int x, int y) { return platform::frame.pixels[convert_y(y)][x]; }

    // What a drawing left on a frame cleared to the background colour: the
    // box it covers, in program points, and the colours it used.
    struct Drawn {
        int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
        std::set<int> colours;
        bool empty() const { return colours.empty(); }
    };
    static Drawn drawn_on(int background, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
        Drawn d;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const int c = at(x, y);
                if (c == background) continue;
                d.colours.insert(c);
                d.x1 = std::min(d.x1, x), d.x2 = std::max(d.x2, x);
                d.y1 = std::min(d.y1, y), d.y2 = std::max(d.y2, y);
            }
        return d;
    }
};

}  // namespace tarvik::test
