// The SDL window, run on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/input.h"

namespace pf = tarvik::platform;

namespace {

// The quit handler is a plain function with no argument, so its count has to live outside the
// fixture.
int quits = 0;
void count_quit() { ++quits; }

// Gives each test a real window instead of the headless display, and puts the shared platform
// state back afterwards.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        pf::clear_input();
        // With the mouse marked absent first, a test that finds it present knows that opening the
        // window did it.
        pf::set_mouse_present(false);
        ASSERT_TRUE(pf::display_open(false)) << SDL_GetError();
    }
    void TearDown() override {
        pf::display_close();
        pf::set_quit_handler(nullptr);
        pf::clear_input();
        pf::display_open(true);  // back to headless for the other tests
    }
};

}  // namespace

TEST_F(Window, SdlEventsBecomeKeysClicksAndQuit) {
    EXPECT_FALSE(pf::display_headless());
    EXPECT_FALSE(pf::clock_is_virtual());
    EXPECT_TRUE(pf::mouse_present()) << "the window has a mouse";
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    // SDL copies the event into its queue, so the same variable can be cleared and filled again
    // for the next one.
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "y");
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    // Nothing has pumped the queue explicitly yet: asking for a key is what turns the pushed
    // events into keys and presses.
    ASSERT_TRUE(pf::key_waiting());
    EXPECT_EQ(pf::read_key(), 13);
    EXPECT_EQ(pf::read_key(), 'y');
    // An arrow key takes two reads, a 0 and then its scan code, 72 for Up.
    EXPECT_EQ(pf::read_key(), 0);
    EXPECT_EQ(pf::read_key(), 72);
    int x = 0, y = 0;
    EXPECT_EQ(pf::take_presses(x, y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);

    quits = 0;
    pf::set_quit_handler(count_quit);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    pf::pump_events();
    EXPECT_EQ(quits, 1);
}

TEST_F(Window, TheCursorIsDrawnOverThePictureOnlyWhenShown) {
    pf::clear_frame(3);
    pf::set_mouse_present(true);
    pf::move_mouse(50, 60);
    static std::uint8_t view[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    pf::set_cursor_visible(false);
    pf::compose_view(view);
    // One pixel right of and below the pointer's position lies inside the cursor's shape, so this
    // pixel tells whether the cursor was drawn.
    EXPECT_EQ(view[61][51], 3);
    pf::set_cursor_visible(true);
    pf::compose_view(view);
    pf::present_now();
    EXPECT_NE(view[61][51], 3);
    EXPECT_EQ(pf::frame.pixels[61][51], 3) << "never drawn into the frame";
    pf::set_cursor_visible(false);
}

TEST_F(Window, ADelayKeepsTheWindowAliveAndTakesItsTime) {
    const std::uint32_t start = pf::clock_ms();
    pf::delay_ms(20);
    EXPECT_GE(pf::clock_ms() - start, 20u);
}

TEST_F(Window, AWaitSendsThePictureOnlyWhenSomethingChanged) {
    // Sends whatever is still unsent, so that the count taken next is a steady base for the
    // comparisons below.
    pf::present_now();
    const unsigned long first = pf::present_count();
    pf::delay_ms(200);  // a quiet wait: nothing to send again
    EXPECT_EQ(pf::present_count(), first);
    // Flipping one bit is sure to change the pixel, whatever value an earlier test left there. The
    // same flip at the end restores it.
    pf::frame.pixels[10][10] ^= 1;
    pf::delay_ms(40);
    EXPECT_EQ(pf::present_count(), first + 1);
    // A new palette entry changes no pixel, yet it has to cause a send as well.
    pf::set_palette_entry(7, 1, 2, 3);
    pf::delay_ms(40);
    EXPECT_EQ(pf::present_count(), first + 2);
    pf::set_mouse_present(true);
    pf::set_cursor_visible(true);
    pf::move_mouse(100, 100);
    pf::delay_ms(40);
    EXPECT_EQ(pf::present_count(), first + 3);  // the pointer moved onto the picture
    pf::delay_ms(100);
    EXPECT_EQ(pf::present_count(), first + 3);
    pf::set_cursor_visible(false);
    pf::frame.pixels[10][10] ^= 1;
}

// With no window manager nothing restores the window when full screen ends:
// the window takes back the size it had, and the picture its scale.
TEST_F(Window, AltEnterTwiceGivesBackTheWindowsSizeAndThePicturesScale) {
    // The test has no handle to the window, so it looks it up by SDL's window number. Windows
    // opened by earlier tests use up numbers, hence the search beyond 1.
    SDL_Window* window = SDL_GetWindowFromID(1);
    for (Uint32 id = 2; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 800, 600);
    pf::pump_events();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    pf::pump_events();
    // The desktop full-screen flag is made of more than one bit. This check passes if one of them
    // is set, while the one after the second Alt+Enter needs them all clear.
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_PushEvent(&e);
    pf::pump_events();
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(SDL_GetRenderer(window), &sx, &sy);
    // The frame is 640 by 480, so an 800 by 600 window scales it by 800 / 640 = 600 / 480 = 1.25.
    EXPECT_FLOAT_EQ(sx, 1.25f);
    EXPECT_FLOAT_EQ(sy, 1.25f);
    EXPECT_FALSE(pf::key_waiting()) << "Alt+Enter is no key of the game";
}
