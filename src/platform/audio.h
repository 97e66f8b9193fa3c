// One voice with left and right gains and a status that can be polled.
// Plays VOC sound files (held in memory) through SDL2_mixer; where no device
// opens, it stays silent but keeps the same timing, so a sound still
// "plays" for as long as it lasts.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tarvik::platform {

bool audio_open(bool allow_device);  // false: silent from now on
void audio_close();
bool audio_silent();

// Starts the sound (stopping any other); false when it is no VOC sound.
bool audio_play(const std::uint8_t* voc, std::size_t size);
void audio_stop();
bool audio_playing();
void audio_set_gains(int left, int right);  // 0..255 each
// Moves the gains from where they are to these over ms milliseconds (a pan
// across the screen); the sound that plays next starts at the new gains.
void audio_glide_gains(int left, int right, std::uint32_t ms);
// The gains at this moment, part way along a glide.
void audio_gains(int& left, int& right);

// How long a VOC sound lasts, in milliseconds (0 when it is none).
std::uint32_t voc_duration_ms(const std::uint8_t* voc, std::size_t size);

}  // namespace tarvik::platform
