// Shows panels headless on the virtual clock, as a computer-only battle
// watched from one flagship does, and hands back what the player read.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_clock.h"
#include "core/records.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "support/world.h"

namespace tarvik::test {

class Panels : public ::testing::Test {
protected:
    Classes c{};

    void SetUp() override {
        reset_world();
        std::memset(armament, 0, sizeof armament);
        c = add_standard_classes();
        platform::use_virtual_clock(true);
        clock_hours = 6;  // not the end hour: panels only pause
        end_of_battle = 12;
        viewpoint = -1;
    }

    static void name_ship(int ship, const char* name) {
        std::snprintf(warship[ship].name, sizeof warship[ship].name, "%s", name);
    }

    // The echoed lines of every panel shown while f runs.
    template <class F>
    static std::string shown(F f) {
        platform::options.headless = true;
        testing::internal::CaptureStdout();
        f();
        std::string out = testing::internal::GetCapturedStdout();
        platform::options.headless = false;
        return out;
    }
    // The same, with the panel lines run together into one text.
    template <class F>
    static std::string said(F f) {
        std::string out = shown(f), text;
        for (char ch : out) {
            if (ch == '\n') ch = ' ';
            if (ch == ' ' && !text.empty() && text.back() == ' ') continue;
            text += ch;
        }
        return text;
    }
};

}  // namespace tarvik::test
