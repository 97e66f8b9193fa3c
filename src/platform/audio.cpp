#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/clock.h"

namespace tarvik::platform {

namespace {

bool device = false;
Mix_Chunk* chunk = nullptr;
std::uint32_t started = 0, length = 0;
bool playing = false;
int gain_left = 255, gain_right = 255;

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
        if (chunk && Mix_PlayChannel(0, chunk, 0) == 0)
            Mix_SetPanning(0, static_cast<Uint8>(gain_left), static_cast<Uint8>(gain_right));
        else
            free_chunk();  // then it plays silently
    }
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
    gain_left = left < 0 ? 0 : left > 255 ? 255 : left;
    gain_right = right < 0 ? 0 : right > 255 ? 255 : right;
    if (chunk) Mix_SetPanning(0, static_cast<Uint8>(gain_left), static_cast<Uint8>(gain_right));
}

}  // namespace tarvik::platform
