#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/png.h"

namespace tarvik::platform {

namespace {

bool open = false;
bool headless = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
std::uint32_t last_present = 0;
bool presented_once = false;
unsigned long presents = 0;
// What the window shows now, so an unchanged picture is not sent again.
std::uint8_t shown_view[FRAME_HEIGHT][FRAME_WIDTH];
std::uint8_t shown_palette[256][3];
bool cursor_on = false;
bool missing = false;

// A window nobody sees: SDL's offscreen and dummy drivers, taken only when named.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

void default_quit() { std::exit(1); }
void (*quit_handler)() = default_quit;

// The pointer: an arrow, drawn in white (5) with a black (0) edge.
const char* const arrow[] = {
    "X          ",
    "XX         ",
    "X.X        ",
    "X..X       ",
    "X...X      ",
    "X....X     ",
    "X.....X    ",
    "X......X   ",
    "X.......X  ",
    "X........X ",
    "X.....XXXXX",
    "X..X..X    ",
    "X.X X..X   ",
    "XX  X..X   ",
    "X    X..X  ",
    "     XXXX  ",
};

std::uint8_t view[FRAME_HEIGHT][FRAME_WIDTH];
std::uint32_t argb[FRAME_HEIGHT * FRAME_WIDTH];

// Extended keys come as 0 then a scan code: 72 up, 80 down, 75 left and so on.
int extended_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return 72;
        case SDLK_DOWN: return 80;
        case SDLK_LEFT: return 75;
        case SDLK_RIGHT: return 77;
        case SDLK_HOME: return 71;
        case SDLK_END: return 79;
        case SDLK_PAGEUP: return 73;
        case SDLK_PAGEDOWN: return 81;
        case SDLK_INSERT: return 82;
        case SDLK_DELETE: return 83;
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + static_cast<int>(key - SDLK_F1);
    return -1;
}

int windowed_w = FRAME_WIDTH, windowed_h = FRAME_HEIGHT;  // the window before full screen

void toggle_full_screen() {
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        SDL_GetWindowSize(window, &windowed_w, &windowed_h);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // Without a window manager nothing gives the window its size back.
        SDL_SetWindowSize(window, windowed_w, windowed_h);
    }
    // The picture's scale and place follow the new size at once.
    SDL_RenderSetLogicalSize(renderer, FRAME_WIDTH, FRAME_HEIGHT);
    present_now();
}

void key_down(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT)) {
        toggle_full_screen();
        return;
    }
    if (script_in_use()) return;  // the script is the player
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: push_key(13); return;
        case SDLK_ESCAPE: push_key(27); return;
        case SDLK_BACKSPACE: push_key(8); return;
        case SDLK_TAB: push_key(9); return;
        default: break;
    }
    const int code = extended_code(key);
    if (code >= 0) {
        push_key(0);
        push_key(code);
    }
}

}  // namespace

bool display_open(bool no_window) {
    headless = no_window;
    use_virtual_clock(headless);
    if (headless) {
        open = true;
        return true;
    }
    missing = false;
    // With no display named anywhere there is nothing to look for (and the
    // search would only print the libraries' own complaints).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!asked || !*asked) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        missing = true;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        missing = true;
        return false;
    }
    if (!real_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        missing = true;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window = SDL_CreateWindow("Tarvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FRAME_WIDTH,
                              FRAME_HEIGHT, SDL_WINDOW_RESIZABLE);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) {
        SDL_RenderSetLogicalSize(renderer, FRAME_WIDTH, FRAME_HEIGHT);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    FRAME_WIDTH, FRAME_HEIGHT);
    }
    if (!texture) {
        display_close();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // ours is drawn over the picture instead
    SDL_StartTextInput();
    set_mouse_present(true);
    open = true;
    presented_once = false;
    present_now();
    return true;
}

// Closing a real window unloads the system's graphics driver, which leaves
// memory behind on stacks in a library already gone, that no suppression can
// name. The sanitizer build checks our own memory for leaks here instead,
// before that teardown; the check at exit is then not made again.
static void check_leaks_before_teardown() {
#if defined(__SANITIZE_ADDRESS__)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0)
        __lsan_do_leak_check();
#endif
}

void display_close() {
    if (window) check_leaks_before_teardown();
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    if (window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // frees what SDL keeps besides
    }
    window = nullptr;
    open = false;
}

bool display_is_open() { return open; }
bool display_missing() { return missing; }
bool display_headless() { return headless; }

void set_quit_handler(void (*handler)()) { quit_handler = handler ? handler : default_quit; }

void set_cursor_visible(bool on) { cursor_on = on; }
bool cursor_visible() { return cursor_on; }

void compose_view(std::uint8_t out[][640]) {
    std::memcpy(out, frame.pixels, sizeof frame.pixels);
    if (!cursor_on || !mouse_present()) return;
    int mx = 0, my = 0;
    mouse_position(mx, my);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; arrow[r][c]; ++c) {
            const int x = mx + c, y = my + r;
            if (arrow[r][c] == ' ' || x >= FRAME_WIDTH || y >= FRAME_HEIGHT) continue;
            out[y][x] = display_colour(arrow[r][c] == 'X' ? 0 : 5);
        }
}

namespace {

void send_view() {
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | frame.palette[i][0] << 16 | frame.palette[i][1] << 8 | frame.palette[i][2];
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x) argb[y * FRAME_WIDTH + x] = colours[view[y][x]];
    SDL_UpdateTexture(texture, nullptr, argb, FRAME_WIDTH * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::memcpy(shown_view, view, sizeof view);
    std::memcpy(shown_palette, frame.palette, sizeof shown_palette);
    last_present = clock_ms();
    presented_once = true;
    ++presents;
}

}  // namespace

void present_now() {
    if (!texture) return;
    compose_view(view);
    send_view();
}

// At most about 60 times a second, and only when the picture, the palette
// or the pointer changed: a window waiting for a key costs next to nothing.
void present() {
    if (!texture) return;
    if (presented_once && clock_ms() - last_present < 16) return;
    compose_view(view);
    if (presented_once && std::memcmp(view, shown_view, sizeof view) == 0 &&
        std::memcmp(frame.palette, shown_palette, sizeof shown_palette) == 0) {
        last_present = clock_ms();
        return;
    }
    send_view();
}

unsigned long present_count() { return presents; }

void pump_events() {
    if (!window) return;
    present();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_handler(); break;
            case SDL_KEYDOWN: key_down(e.key); break;
            case SDL_TEXTINPUT:
                if (!script_in_use() && !(SDL_GetModState() & KMOD_ALT))
                    for (const char* p = e.text.text; *p; ++p)
                        if (*p >= 32 && *p < 127) push_key(*p);
                break;
            case SDL_MOUSEMOTION:
                if (!script_in_use()) move_mouse(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (!script_in_use() && e.button.button == SDL_BUTTON_LEFT)
                    push_press(e.button.x, e.button.y, e.button.clicks);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    present_now();
                break;
            default: break;
        }
    }
}

// SDL counts a double-click by the same time, its hint or half a second.
std::uint32_t double_click_ms() {
    const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
    const int ms = hint && *hint ? std::atoi(hint) : 0;
    return ms > 0 ? static_cast<std::uint32_t>(ms) : 500u;
}

// Sleeps until an event comes or a frame would be due.
void wait_a_moment() {
    if (window && !clock_is_virtual()) {
        SDL_WaitEventTimeout(nullptr, 16);
        return;
    }
    sleep_ms(1);
}

void delay_ms(std::uint32_t ms) {
    if (clock_is_virtual()) {
        pump_events();
        sleep_ms(ms);
        return;
    }
    const std::uint32_t start = clock_ms();
    for (;;) {
        pump_events();
        const std::uint32_t gone = clock_ms() - start;
        if (gone >= ms) return;
        sleep_ms(std::min<std::uint32_t>(ms - gone, 4));
    }
}

bool save_screenshot(const char* path) {
    compose_view(view);
    return write_png(path, &view[0][0], FRAME_WIDTH, FRAME_HEIGHT, frame.palette);
}

}  // namespace tarvik::platform
