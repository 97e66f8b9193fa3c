#include "interface/sound.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/screen/timer.h"
#include "core/state_list.h"
#include "core/text/questions.h"
#include "interface/menu_file.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/options.h"
#include "platform/store.h"

namespace tarvik {

namespace pf = platform;

i16 sound_flag;
int pwrD[N_SOUND_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const u8 sound_falloff[51] = {40, 34, 28, 24, 21, 20, 18, 17, 16, 15, 14, 14, 13, 13, 12, 12, 11,
                              11, 11, 10, 10, 10, 10, 10, 9,  9,  9,  9,  9,  8,  8,  8,  8,  8,
                              8,  8,  8,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  6,  6,  6};

namespace {

static_assert(sizeof menu_system == SOUND_BUFFER_SIZE, "the menu table is the sound buffer");

u8* buffer() { return reinterpret_cast<u8*>(menu_system); }

// Who holds the buffer: the menu table is there until it is first parked
// and again from restore_menu to save_menu. Sounds neither load nor play
// over it, so the menus survive even when the heaps could not be made.
bool menu_in_buffer = true;
u16 sound_length[N_SOUND_SLOTS];  // 0: nothing stored

// Our drivers carry no code, so a small block each is plenty; a bigger file
// finds no room and is refused as a driver that will not load.
constexpr std::size_t DRIVER_BLOCK_SIZE = 4096;
struct DriverBlock {
    u8 bytes[DRIVER_BLOCK_SIZE];
    std::size_t length;
    bool used;
};
DriverBlock driver_block[2];
const u8* voice_drv = nullptr;
const u8* CTAuxDrv = nullptr;

// The voice driver's last errors.
enum : int { DRV_OK = 0, DRV_VERSION = 1, DRV_BAD_VOICE = 4 };
int ctvd_drv_error = DRV_OK;
int ctvd_ext_error = 0;

DriverBlock* block_of(const u8* driver) {
    for (auto& b : driver_block)
        if (b.used && b.bytes == driver) return &b;
    return nullptr;
}

void free_drivers() {
    for (auto& b : driver_block) b.used = false;
    voice_drv = CTAuxDrv = nullptr;
}

bool has_signature(const u8* driver, const char* signature) {
    const DriverBlock* b = block_of(driver);
    const std::size_t n = std::strlen(signature);
    return b && b->length >= n && std::memcmp(b->bytes, signature, n) == 0;
}

int ctvm_init() {
    ctvd_drv_error = has_signature(voice_drv, VOICE_DRIVER_SIGNATURE) ? DRV_OK : DRV_VERSION;
    return ctvd_drv_error;
}

// The card answers when the audio device opens. Headless no device is
// opened and the silent voice stands in, keeping the sounds' timing.
bool ct_card_here() {
    pf::audio_close();
    return pf::audio_open(!pf::options.headless) || pf::options.headless;
}

// Nothing stays parked: whatever the buffer holds is the menu table.
void quit_pwr() {
    menu_in_buffer = true;
    for (int& h : pwrD) {
        pf::store_free(h);
        h = -1;
    }
    std::fill(std::begin(sound_length), std::end(sound_length), 0);
}

long file_length(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long n = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return n;
}

// Parses one "X<number>" setting of "BLASTER".
bool has_setting(const char* env, char key, int base) {
    for (const char* p = env; *p; ++p) {
        const bool starts = p == env || *(p - 1) == ' ' || *(p - 1) == '\t';
        if (!starts || std::toupper(static_cast<unsigned char>(*p)) != key) continue;
        char* end = nullptr;
        std::strtol(p + 1, &end, base);
        if (end != p + 1) return true;
    }
    return false;
}

}  // namespace

int initSTOR() {
    // Kept in memory: no swap file, whatever memory the machine has.
    quit_pwr();
    for (int& h : pwrD) {
        h = pf::store_new(SOUND_BUFFER_SIZE);
        if (h < 0) {
            quit_pwr();
            return 0;
        }
    }
    return 1;
}

int save_menu() {
    if (!menu_in_buffer) return 1;  // parked already; the buffer holds a sound
    if (!pf::store_put(pwrD[MENU_HEAP], 0, buffer(), SOUND_BUFFER_SIZE)) return 0;
    menu_in_buffer = false;
    return 1;
}

void wait_for_no_sound() {
    while (pf::audio_playing()) pf::delay_ms(10);
}

void restore_menu() {
    wait_for_no_sound();
    if (menu_in_buffer) return;  // never parked: the table is still there
    if (pf::store_get(pwrD[MENU_HEAP], 0, buffer(), SOUND_BUFFER_SIZE)) menu_in_buffer = true;
}

int sound_driver_path(const char* sound, const char* name, char* out, int size) {
    if (!sound || !*sound || !name || size <= 0) return 0;
    if (sound[0] == '/' || sound[0] == '\\' || std::strchr(sound, ':')) return 0;
    std::size_t n = std::strlen(sound);
    while (n > 0 && (sound[n - 1] == '/' || sound[n - 1] == '\\')) --n;
    if (n == 0 || n > 64) return 0;
    // Each part of the folder: no "..", nothing unprintable.
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && sound[j] != '/' && sound[j] != '\\') {
            if (!std::isprint(static_cast<unsigned char>(sound[j]))) return 0;
            ++j;
        }
        if (j - i == 2 && sound[i] == '.' && sound[i + 1] == '.') return 0;
        i = j + 1;
    }
    char folder[65];
    for (std::size_t i = 0; i < n; ++i) folder[i] = sound[i] == '\\' ? '/' : sound[i];
    folder[n] = '\0';
    const int written = std::snprintf(out, static_cast<std::size_t>(size), "%s/DRV/%s", folder, name);
    return written > 0 && written < size ? 1 : 0;
}

const u8* LoadDriver(const char* name) {
    std::FILE* f = nullptr;
    char path[160];
    if (sound_driver_path(std::getenv("SOUND"), name, path, sizeof path))
        f = std::fopen(path, "rb");
    if (!f) f = std::fopen(name, "rb");
    if (!f) return nullptr;
    const long length = file_length(f);
    DriverBlock* block = nullptr;
    for (auto& b : driver_block)
        if (!b.used) {
            block = &b;
            break;
        }
    const std::size_t paragraphs = length < 0 ? 0 : (static_cast<std::size_t>(length) + 15) / 16;
    if (length < 0 || !block || paragraphs * 16 > DRIVER_BLOCK_SIZE) {
        std::fclose(f);
        show_analysis(NOTICE_SOUND_ERROR, SOUND_NO_DRIVER_ROOM, 0);
        return nullptr;
    }
    const bool read = std::fread(block->bytes, 1, static_cast<std::size_t>(length), f) ==
                      static_cast<std::size_t>(length);
    std::fclose(f);
    if (!read) return nullptr;
    block->length = static_cast<std::size_t>(length);
    block->used = true;
    return block->bytes;
}

int GetEnvSetting() {
    const char* env = std::getenv("BLASTER");
    // Unset (or set to nothing): the audio device is the card, with settings
    // of its own.
    if (!env || *env == '\0') return 0;
    if (!has_setting(env, 'A', 16)) return 2;
    if (!has_setting(env, 'I', 10)) return 3;
    if (!has_setting(env, 'D', 10)) return 4;
    return 0;
}

void store_a_sound(int slot, const char* file) {
    if (slot < 0 || slot >= N_SOUND_SLOTS || menu_in_buffer) return;
    std::FILE* f = std::fopen(file, "rb");
    if (!f) return;
    // A file too big for the buffer is left out rather than overrun it.
    const long length = file_length(f);
    if (length > 0 && length <= SOUND_BUFFER_SIZE &&
        std::fread(buffer(), 1, static_cast<std::size_t>(length), f) == static_cast<std::size_t>(length) &&
        pf::store_put(pwrD[slot], 0, buffer(), static_cast<std::size_t>(length)))
        sound_length[slot] = static_cast<u16>(length);
    std::fclose(f);
}

void init_sound() {
    int kind = NO_SOUND_CARD;
    free_drivers();  // set up afresh: a second set-up needs no more room
    if (const int setting = GetEnvSetting(); setting != 0) {
        show_analysis(NOTICE_SOUND_ERROR, SOUND_SETTING_MISSING, static_cast<i16>(setting));
    } else if (!ct_card_here()) {
        show_analysis(NOTICE_SOUND_ERROR, SOUND_CARD_FAILURE, 0);
    } else if (!(voice_drv = LoadDriver(VOICE_DRIVER_FILE))) {  // no interrupt or DMA to test
        show_analysis(NOTICE_SOUND_ERROR, SOUND_NO_VOICE_DRIVER, 0);
    } else if (ctvm_init() != 0) {
        show_analysis(NOTICE_SOUND_ERROR, SOUND_DRIVER_FAILURE, static_cast<i16>(ctvd_drv_error));
    } else {
        kind = SOUND_BLASTER;
        if (sound_flag == SOUND_BLASTER_PRO) {
            if ((CTAuxDrv = LoadDriver(MIXER_DRIVER_FILE)))
                kind = SOUND_BLASTER_PRO;
            else
                show_analysis(NOTICE_SOUND_ERROR, SOUND_NO_MIXER_DRIVER, 0);
        }
        for (const SoundEffect& e : sound_effect) store_a_sound(e.slot, e.file);
        pf::audio_set_gains(255, 255);
    }
    if (kind == NO_SOUND_CARD) {
        pf::audio_close();
        free_drivers();
    }
    sound_flag = static_cast<i16>(kind);
    show_analysis(NOTICE_SOUND_CARD, static_cast<i16>(kind), 0);
    if (kind == NO_SOUND_CARD) return;
    const int x[3] = {1, 320, 639}, distance[3] = {0, 3, 6};
    for (int i = 0; i < 3; ++i) {
        play_sound(16, x[i], distance[i], 8, 500, 0);
        time_delay(2);
    }
}

void sound_gains(int x, int distance, int strength, int size, int& left, int& right) {
    const i32 v = 5 * std::min(strength, 8) + 4 * sound_falloff[std::clamp(distance, 0, 50)] + size / 42;
    const i32 p = std::clamp(x, 0, 640) * 100 / 640;
    const i32 middle = 50 - std::abs(50 - p);
    left = std::clamp<i32>((p < 100 ? (100 - p) * v / 100 : 0) + middle, 0, 255);
    right = std::clamp<i32>((p > 0 ? p * v / 100 : 0) + middle, 0, 255);
}

void set_gun_volume(int x, int distance, int strength, int size) {
    if (sound_flag != SOUND_BLASTER_PRO) return;  // the plain card has no mixer
    int left = 0, right = 0;
    sound_gains(x, distance, strength, size, left, right);
    pf::audio_set_gains(left, right);
}

void pan_whistle(int x, int distance, int strength, int size, int pan_start) {
    set_gun_volume(pan_start, distance, strength, size);
    if (sound_flag != SOUND_BLASTER_PRO) return;
    // The pan moves the sound from pan_start to x: the gains glide to those
    // of a sound at x, over the 850 ms the mixer took.
    int left = 0, right = 0;
    sound_gains(x, distance, strength, size, left, right);
    pf::audio_glide_gains(left, right, 850);
}

int OutVoice(int slot) {
    if (slot < 0 || slot >= N_SOUND_SLOTS || menu_in_buffer || sound_length[slot] == 0) return 0;
    if (!pf::store_get(pwrD[slot], 0, buffer(), SOUND_BUFFER_SIZE)) return 0;
    // The header's offset of the first block must lie inside the sound.
    const u8* b = buffer();
    const unsigned offset = b[20] | b[21] << 8;
    if (offset < 26 || offset >= sound_length[slot] || !pf::audio_play(b, sound_length[slot])) {
        ctvd_drv_error = DRV_BAD_VOICE;
        ctvd_ext_error = 0;
        ShowError();
        return 0;
    }
    return 1;
}

void sps() { pf::audio_stop(); }

void ShowError() {
    std::printf("Driver error = %2d\n", ctvd_drv_error);
    if (ctvd_ext_error != 0) std::printf("DOS error = %2d\n", ctvd_ext_error);
    std::fflush(stdout);
}

void (*sound_hook)(int, int, int, int, int, int) = nullptr;

constexpr StateItem state_items[] = {TARVIK_STATE(sound_flag), TARVIK_STATE(sound_hook), TARVIK_STATE(menu_in_buffer),
                                     TARVIK_STATE(sound_length), TARVIK_STATE(driver_block), TARVIK_STATE(voice_drv),
                                     TARVIK_STATE(CTAuxDrv), TARVIK_STATE(ctvd_drv_error), TARVIK_STATE(ctvd_ext_error),
                                     TARVIK_STATE(pwrD)};
extern constinit const StateList sound_state = state_list("sound", state_items);

void play_sound(int effect, int x, int distance, int strength, int size, int pan_start) {
    if (sound_flag == NO_SOUND_CARD) return;
    if (sound_hook) sound_hook(effect, x, distance, strength, size, pan_start);
    sps();
    if (effect == 0) {
        if (sound_flag == SOUND_BLASTER_PRO) {
            OutVoice(size < 120 ? 4 : 0);
            set_gun_volume(x, distance, 2 * strength, size);
        } else {
            OutVoice(size < 120 || distance > 5 ? 4 : 0);
        }
    } else if (effect == 1) {
        OutVoice(1);
        pan_whistle(x, distance, strength, size, pan_start);
    } else {
        OutVoice(effect);
        set_gun_volume(x, distance, strength, size);
    }
    start_sound_timer();
}

int active_sound() { return pf::audio_playing() && !sound_time_elapsed(1000) ? 1 : 0; }

void close_sounds() {
    // The speaker, the mixer and the voice all end with the audio device.
    if (sound_flag != NO_SOUND_CARD) pf::audio_close();
    free_drivers();
    quit_pwr();
}

}  // namespace tarvik
