/*
 * Puts the game into a known state for combat tests, feeds it keys and collects the text it
 * prints. Call reset_combat_world first and press afterwards, because the reset empties the key
 * queue. begin_capture and end_capture belong in pairs around the code whose output is wanted.
 */
#include "support/combat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "combat/air_sections.h"
#include "combat/permissions.h"
#include "combat/rescue.h"
#include "combat/torpedoes.h"
#include "core/game_clock.h"
#include "core/weather.h"
#include "interface/sound.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/options.h"
#include "support/world.h"

namespace tarvik::test {

void set_daylight(int phase) {
    daylight_hours[0] = 4;
    daylight_hours[1] = 5;
    daylight_hours[2] = 19;
    daylight_hours[3] = 20;
    for (u8& m : daylight_mins) m = 0;
    clock_mins = 0;
    // Twilight runs from 4:00 to 5:00, so phase 1 is set to its middle, 4:30. Phase 0 gives 2:00,
    // and any other value noon.
    clock_hours = phase == 0 ? 2 : (phase == 1 ? 4 : 12);
    if (phase == 1) clock_mins = 30;
}

void reset_combat_world() {
    reset_world();
    std::memset(armament, 0, sizeof armament);
    std::memset(section, 0, sizeof section);
    n_sections = 0;
    init_lifeboats();
    init_torpedo_slots();
    transfer_flagship[0] = transfer_flagship[1] = NONE;
    set_daylight(2);
    end_of_battle = 60;
    visibility = 25;
    wind_strength = 3;
    sound_flag = NO_SOUND_CARD;
    viewpoint = NONE;
    std::snprintf(admiral[0], sizeof admiral[0], "Fletcher");
    std::snprintf(admiral[1], sizeof admiral[1], "Nagumo");
    std::snprintf(navy[0], sizeof navy[0], "American");
    std::snprintf(navy[1], sizeof navy[1], "Japanese");
    platform::use_virtual_clock(true);
    platform::clear_input();
}

void press(const std::string& keys) {
    // The cast keeps characters above 127 from becoming negative key codes.
    for (char k : keys) platform::push_key(static_cast<unsigned char>(k));
}

void begin_capture() {
    platform::options.headless = true;
    // GoogleTest allows one capture of standard output at a time, so captures cannot be nested.
    testing::internal::CaptureStdout();
}

std::string end_capture() {
    std::string out = testing::internal::GetCapturedStdout();
    platform::options.headless = false;
    return out;
}

// Runs of blanks (the padding that lays a panel out in lines) as one.
static std::string squeezed(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '\n') c = ' ';
        // Drops a blank at the start or after another blank, so "  A \n B " becomes "A B " here
        // and loses its last blank below.
        if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
        s += c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string joined(const std::string& out) { return squeezed(out); }

}  // namespace tarvik::test
