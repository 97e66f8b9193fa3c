#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>

#include "platform/clock.h"

namespace tarvik::platform {

namespace {

bool device = false;
Mix_Chunk* chunk = nullptr;
std::uint32_t started = 0, length = 0;
bool playing = false;

// The gains, possibly gliding from one pair to another (a pan).
struct Glide {
    int from_left = 255, from_right = 255, to_left = 255, to_right = 255;
    std::uint32_t start = 0, ms = 0;
};
Glide glide;

int along(int from, int to, std::uint32_t done, std::uint32_t total) {
    if (total == 0 || done >= total) return to;
    return from + static_cast<int>((to - from) * static_cast<std::int64_t>(done) / total);
}

int clamp_gain(int g) { return g < 0 ? 0 : g > 255 ? 255 : g; }

// The device applies the gains itself, sample by sample, so that a glide is
// smooth without the game having to poll. The audio callback only reads
// these; a new sequence number restarts its count of frames.
int device_rate = 22050;
bool device_stereo16 = false;
std::atomic<int> fx_from_left{255}, fx_from_right{255}, fx_to_left{255}, fx_to_right{255};
std::atomic<std::uint32_t> fx_frames{0}, fx_seq{0};

void gain_effect(int, void* stream, int len, void*) {
    static std::uint32_t seen = ~0u, at = 0;
    const std::uint32_t seq = fx_seq.load();
    if (seq != seen) {
        seen = seq;
        at = 0;
    }
    const int fl = fx_from_left, fr = fx_from_right, tl = fx_to_left, tr = fx_to_right;
    const std::uint32_t frames = fx_frames;
    auto* s = static_cast<Sint16*>(stream);
    for (int i = 0; i + 1 < len / 2; i += 2, ++at) {
        s[i] = static_cast<Sint16>(s[i] * along(fl, tl, at, frames) / 255);
        s[i + 1] = static_cast<Sint16>(s[i + 1] * along(fr, tr, at, frames) / 255);
    }
}

void apply_gains() {
    if (!chunk) return;
    if (!device_stereo16) {
        Mix_SetPanning(0, static_cast<Uint8>(glide.to_left), static_cast<Uint8>(glide.to_right));
        return;
    }
    fx_from_left = glide.from_left;
    fx_from_right = glide.from_right;
    fx_to_left = glide.to_left;
    fx_to_right = glide.to_right;
    fx_frames = static_cast<std::uint32_t>(static_cast<std::uint64_t>(glide.ms) * device_rate / 1000);
    ++fx_seq;
}

void free_chunk() {
    if (!chunk) return;
    Mix_HaltChannel(0);
    Mix_FreeChunk(chunk);
    chunk = nullptr;
}

}  // namespace

std::uint32_t voc_duration_ms(const std::uint8_t* voc, std::size_t size) {
    static const char magic[] = "Creative Voice File\x1A";
    if (size < 26 || std::memcmp(voc, magic, 20) != 0) return 0;
    std::size_t at = voc[20] | voc[21] << 8;
    double seconds = 0;
    double rate = 0;  // from the last sound block, for silences
    while (at + 4 <= size && voc[at] != 0) {
        const int type = voc[at];
        const std::size_t len = voc[at + 1] | voc[at + 2] << 8 | static_cast<std::size_t>(voc[at + 3]) << 16;
        const std::uint8_t* b = voc + at + 4;
        if (at + 4 + len > size) break;
        if (type == 1 && len >= 2) {
            rate = 1000000.0 / (256 - b[0]);
            seconds += (len - 2) / rate;
        } else if (type == 2 && rate > 0) {
            seconds += len / rate;
        } else if (type == 3 && len >= 3) {
            seconds += ((b[0] | b[1] << 8) + 1) / (1000000.0 / (256 - b[2]));
        } else if (type == 9 && len >= 12) {
            const double r = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
            const int bits = b[4], channels = b[5] ? b[5] : 1;
            if (r > 0 && bits > 0) {
                rate = r;
                seconds += (len - 12) / (r * channels * (bits / 8.0));
            }
        }
        at += 4 + len;
    }
    return static_cast<std::uint32_t>(seconds * 1000 + 0.5);
}

bool audio_open(bool allow_device) {
    device = false;
    if (!allow_device) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    device_rate = frequency > 0 ? frequency : 22050;
    device_stereo16 = format == AUDIO_S16SYS && channels == 2;
    device = true;
    return true;
}

void audio_close() {
    audio_stop();
    if (device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    device = false;
}

bool audio_silent() { return !device; }

bool audio_play(const std::uint8_t* voc, std::size_t size) {
    audio_stop();
    length = voc_duration_ms(voc, size);
    if (length == 0) return false;
    if (device) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(voc, static_cast<int>(size)), 1);
        if (chunk && Mix_PlayChannel(0, chunk, 0) == 0) {
            if (device_stereo16) Mix_RegisterEffect(0, gain_effect, nullptr, nullptr);
        } else {
            free_chunk();  // then it plays silently
        }
    }
    // A glide belongs to the sound it panned: this one starts where it ended.
    int left = 0, right = 0;
    audio_gains(left, right);
    glide = Glide{left, right, left, right, clock_ms(), 0};
    apply_gains();
    started = clock_ms();
    playing = true;
    return true;
}

void audio_stop() {
    free_chunk();
    playing = false;
}

bool audio_playing() {
    if (!playing) return false;
    if (chunk) {
        if (Mix_Playing(0)) return true;
    } else if (clock_ms() - started < length) {
        return true;
    }
    audio_stop();
    return false;
}

void audio_set_gains(int left, int right) {
    left = clamp_gain(left);
    right = clamp_gain(right);
    glide = Glide{left, right, left, right, clock_ms(), 0};
    apply_gains();
}

void audio_glide_gains(int left, int right, std::uint32_t ms) {
    int from_left = 0, from_right = 0;
    audio_gains(from_left, from_right);
    glide = Glide{from_left, from_right, clamp_gain(left), clamp_gain(right), clock_ms(), ms};
    apply_gains();
}

void audio_gains(int& left, int& right) {
    const std::uint32_t done = clock_ms() - glide.start;
    left = along(glide.from_left, glide.to_left, done, glide.ms);
    right = along(glide.from_right, glide.to_right, done, glide.ms);
}

}  // namespace tarvik::platform
