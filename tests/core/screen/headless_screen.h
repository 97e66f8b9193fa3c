// A headless screen on the virtual clock, cleared and with the program's
// palette, and no input pending.
#pragma once
#include <gtest/gtest.h>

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
};

}  // namespace tarvik::test
