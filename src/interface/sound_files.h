// The files of the sound effects and of the card's driver files: what the
// sound generator writes into the game folder and what the game loads from
// it.
#pragma once
#include <cstdint>

namespace tarvik {

inline constexpr int N_SOUND_SLOTS = 25;
inline constexpr int SOUND_BUFFER_SIZE = 16250;  // an effect file holds at most this

struct SoundEffect {
    std::uint8_t slot;
    const char* file;
};

// In the order the effects are stored at start-up.
inline constexpr SoundEffect sound_effect[] = {
    {0, "hgun.voc"},    {1, "whistle.voc"}, {2, "impact.voc"},  {3, "splosh.voc"},
    {4, "sgun.voc"},    {8, "torp.voc"},    {9, "startup.voc"}, {10, "liftoff.voc"},
    {11, "airbn1.voc"}, {12, "airbn2.voc"}, {13, "land.voc"},   {14, "runway.voc"},
    {17, "shorn.voc"},  {15, "klaxon1.voc"}, {16, "klaxon2.voc"}, {18, "att1.voc"},
    {19, "att2.voc"},   {20, "att3.voc"},   {21, "dive1.voc"},  {22, "smgun.voc"},
};
inline constexpr int N_SOUND_EFFECTS = sizeof sound_effect / sizeof sound_effect[0];

// Our drivers hold no code: the platform's voice and gains do the work. A
// driver file is this signature; any other file is of the wrong version.
inline constexpr char VOICE_DRIVER_FILE[] = "CT-VOICE.DRV";
inline constexpr char MIXER_DRIVER_FILE[] = "AUXDRV.DRV";
inline constexpr char VOICE_DRIVER_SIGNATURE[] = "Tarvik voice driver 1.0\r\n\x1A";
inline constexpr char MIXER_DRIVER_SIGNATURE[] = "Tarvik mixer driver 1.0\r\n\x1A";

}  // namespace tarvik
