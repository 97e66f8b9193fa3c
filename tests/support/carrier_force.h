// A fresh world of the standard classes with one force of side 0 led by a
// carrier, on a clean screen: where the map and placement tests start.
#pragma once
#include <gtest/gtest.h>

#include "interface/screen_text.h"
#include "support/world.h"

namespace tarvik::test {

class CarrierForce : public ::testing::Test {
protected:
    Classes c{};
    int us = NONE, flag = NONE;

    // The force with its entry kind and its entry box, in sectors.
    void start(char entry, int sx1, int sy1, int sx2, int sy2) {
        reset_world();
        c = add_standard_classes();
        fresh_screen();
        us = add_task_force(0, entry, sx1, sy1, sx2, sy2);
        flag = add_ship(c.carrier, 0, us, CTF);
    }
};

}  // namespace tarvik::test
