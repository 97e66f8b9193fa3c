#include "platform/input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"

namespace tarvik::platform {

namespace {

constexpr int QUEUE_SIZE = 64;
int keys[QUEUE_SIZE];
int key_head = 0, key_count = 0;

bool has_mouse = false;
int mouse_x = 0, mouse_y = 0;
int presses = 0, press_x = 0, press_y = 0;
// A press the window counts as the second (or later) click of a quick
// series follows one already counted: it is part of that click, never a new
// one. `fresh` says a pending press starts a click of its own.
bool fresh = false;
std::uint32_t taken_time = 0;  // when the last press taken came
std::uint32_t press_time = 0;  // when the newest press counted came

std::FILE* script = nullptr;
std::string shots;
int script_line = 0;

enum class Kind { none, key, click, shot, effect_shot };
// Shots armed by "shot-effect", each taken at the next held moment of an
// effect of its kind.
constexpr const char* effect_kinds[] = {"flash", "splash", "burst", "planes"};
constexpr int N_EFFECT_KINDS = 4;
std::string effect_shot_name[N_EFFECT_KINDS];

int effect_kind(const char* word) {
    for (int k = 0; k < N_EFFECT_KINDS; ++k)
        if (std::strcmp(word, effect_kinds[k]) == 0) return k;
    return -1;
}
struct Event {
    Kind kind = Kind::none;
    int a = 0, b = 0;
    std::string name;
};
Event ahead;  // read but not yet handed over

[[noreturn]] void script_fault(const std::string& why) {
    std::fprintf(stderr, "script line %d: %s\n", script_line, why.c_str());
    std::exit(2);
}

bool safe_picture_name(const std::string& name) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

Event parse(std::string line) {
    Event e;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.erase(i);
            break;
        }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
    line.erase(0, first);
    if (line.empty()) return e;
    if (line.size() == 1) {
        e.kind = Kind::key;
        e.a = static_cast<unsigned char>(line[0]);
        return e;
    }
    static const struct { const char* name; int code; } names[] = {
        {"Enter", 13}, {"Esc", 27}, {"Space", 32}, {"Backspace", 8}};
    for (const auto& n : names)
        if (strcasecmp(line.c_str(), n.name) == 0) {
            e.kind = Kind::key;
            e.a = n.code;
            return e;
        }
    char word[16] = {};
    char rest[256] = {};
    int x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(line.c_str(), "click %d %d %c", &x, &y, &tail) == 2 && line.rfind("click ", 0) == 0) {
        if (x < 0 || x >= FRAME_WIDTH || y < 0 || y >= FRAME_HEIGHT) script_fault("click outside the screen: " + line);
        e.kind = Kind::click;
        e.a = x;
        e.b = y;
        return e;
    }
    if (std::sscanf(line.c_str(), "%15s %255s %c", word, rest, &tail) == 2 && std::strcmp(word, "shot") == 0) {
        e.name = rest;
        if (!safe_picture_name(e.name))
            script_fault("a shot wants a plain file name ending in .png: " + e.name);
        e.kind = Kind::shot;
        return e;
    }
    char what[16] = {};
    if (std::sscanf(line.c_str(), "%15s %255s %15s %c", word, rest, what, &tail) == 3 &&
        std::strcmp(word, "shot-effect") == 0) {
        e.name = rest;
        if (!safe_picture_name(e.name))
            script_fault("a shot wants a plain file name ending in .png: " + e.name);
        e.a = effect_kind(what);
        if (e.a < 0) script_fault("shot-effect takes flash, splash, burst or planes: " + line);
        e.kind = Kind::effect_shot;
        return e;
    }
    script_fault("cannot read \"" + line + "\"");
}

// The next line that means something, or none at the end.
Event next_line() {
    char buf[512];
    while (script && std::fgets(buf, sizeof buf, script)) {
        ++script_line;
        Event e = parse(buf);
        if (e.kind != Kind::none) return e;
    }
    return {};
}

void take_shot(const std::string& name) {
    const std::string path = shots.empty() ? name : shots + "/" + name;
    if (!save_screenshot(path.c_str())) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Reads ahead over shots (carrying them out) to the next key or click.
void look_ahead() {
    while (ahead.kind == Kind::none || ahead.kind == Kind::shot || ahead.kind == Kind::effect_shot) {
        if (ahead.kind == Kind::shot) take_shot(ahead.name);
        if (ahead.kind == Kind::effect_shot) effect_shot_name[ahead.a] = ahead.name;
        ahead = next_line();
        if (ahead.kind == Kind::none) return;
    }
}

// The program waits for the player: the script gives its next key or click.
void feed() {
    look_ahead();
    if (ahead.kind == Kind::none) {
        display_close();
        std::fputs("script ended\n", stderr);
        std::fflush(stdout);
        std::exit(3);
    }
    if (ahead.kind == Kind::key)
        push_key(ahead.a);
    else
        push_click(ahead.a, ahead.b);
    ahead = Event{};
}

bool nothing_pending() { return key_count == 0 && presses == 0; }

void drop_keys() { key_head = key_count = 0; }

// Follow-ups of a click already taken (or discarded) are dropped with it.
int hand_over_presses(int& x, int& y) {
    const int n = fresh ? presses : 0;
    if (n > 0) taken_time = press_time;
    presses = 0;
    fresh = false;
    x = press_x;
    y = press_y;
    return n;
}

// An idle poll: keep the window alive, let the script speak, do not spin.
void idle() {
    pump_events();
    if (!nothing_pending()) return;
    if (script)
        feed();
    else
        wait_a_moment();
}

}  // namespace

void input_use_script(std::FILE* file, const std::string& shot_folder) {
    script = file;
    shots = shot_folder;
    script_line = 0;
    ahead = Event{};
    if (file) has_mouse = true;
}

bool script_in_use() { return script != nullptr; }

void effect_moment(const char* kind) {
    const int k = effect_kind(kind);
    if (k < 0 || effect_shot_name[k].empty()) return;
    take_shot(effect_shot_name[k]);
    effect_shot_name[k].clear();
}

bool key_waiting() {
    if (key_count == 0) idle();
    return key_count > 0;
}

int read_key() {
    while (key_count == 0) {
        pump_events();
        if (key_count > 0) break;
        if (script)
            feed();
        else
            wait_a_moment();
    }
    const int k = keys[key_head];
    key_head = (key_head + 1) % QUEUE_SIZE;
    --key_count;
    return k;
}

bool mouse_present() { return has_mouse; }
void set_mouse_present(bool on) { has_mouse = on; }

void mouse_position(int& x, int& y) {
    x = mouse_x;
    y = mouse_y;
}

int take_presses(int& x, int& y) {
    if (presses == 0) idle();
    return hand_over_presses(x, y);
}

int take_clicks(int& x, int& y) {
    pump_events();
    drop_keys();
    if (presses == 0) {
        // Waiting: the script speaks (its key line is dropped below), or
        // the window sleeps until something happens.
        if (script)
            feed();
        else
            wait_a_moment();
        pump_events();
        drop_keys();
    }
    return hand_over_presses(x, y);
}

void discard_presses() {
    presses = 0;
    fresh = false;
}

int take_double_click(int& x, int& y) {
    if (script) return 0;
    for (;;) {
        pump_events();
        if (fresh) return 0;  // a new click, left for the next poll
        if (presses > 0) {
            fresh = true;
            return hand_over_presses(x, y);
        }
        if (clock_ms() - taken_time >= double_click_ms()) return 0;
        wait_a_moment();
    }
}

bool script_exhausted() {
    if (!script) return false;
    look_ahead();
    return ahead.kind == Kind::none;
}

void push_key(int code) {
    if (key_count == QUEUE_SIZE) return;  // a full queue drops the key
    keys[(key_head + key_count) % QUEUE_SIZE] = code;
    ++key_count;
}

void push_click(int x, int y) { push_press(x, y, 1); }

void push_press(int x, int y, int clicks) {
    move_mouse(x, y);
    ++presses;
    press_x = mouse_x;
    press_y = mouse_y;
    if (clicks <= 1) fresh = true;
    press_time = clock_ms();
}

void move_mouse(int x, int y) {
    mouse_x = std::clamp(x, 0, FRAME_WIDTH - 1);
    mouse_y = std::clamp(y, 0, FRAME_HEIGHT - 1);
}

void clear_input() {
    key_head = key_count = 0;
    presses = 0;
    fresh = false;
    taken_time = press_time = 0;
    script = nullptr;
    ahead = Event{};
    for (auto& name : effect_shot_name) name.clear();
}

}  // namespace tarvik::platform
