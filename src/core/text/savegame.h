// The saved game: one binary file per scenario holding the state of the
// battle, each table as the little-endian image of its records, and a text
// trailer that marks a complete file.
#pragma once
#include <cstddef>

#include "core/records.h"

namespace tarvik {

// Bytes of a saved game of n warships, the trailer included.
inline constexpr std::size_t SAVE_FIXED_BYTES = 48992;
inline constexpr std::size_t SAVE_BYTES_PER_WARSHIP = 183;
constexpr std::size_t saved_game_size(int n) {
    return SAVE_FIXED_BYTES + SAVE_BYTES_PER_WARSHIP * static_cast<std::size_t>(n);
}
inline constexpr std::size_t SAVE_MAX_BYTES = saved_game_size(MAX_WARSHIPS);

// "TVKGAMEN.SGM" with the N replaced by the scenario digit.
void save_file_name(char (&name)[13]);

void save_game();
// 1 when a game was restored; 0 when the player gave up or no sound saved
// game could be read, and then the world is as the data files set it up.
int rest_game();

// The bytes of a saved game being written or read; a read past the end
// gives zeros and a write past it is dropped, and pos tells how far it got.
struct SaveImage {
    u8* bytes;
    std::size_t size;
    std::size_t pos;
};

// The blocks in file order. The save_ functions write the world's tables;
// the rest_ functions read into scratch tables that become the world only
// when the whole file has been read and found sound.
void save_integers(SaveImage& f);
void save_chart(SaveImage& f);
void save_signals(SaveImage& f);
void save_blips(SaveImage& f);
void save_aircraft(SaveImage& f);
void save_warships(SaveImage& f);
void save_lifeboats(SaveImage& f);
void rest_integers(SaveImage& f);
void rest_chart(SaveImage& f);
void rest_signals(SaveImage& f);
void rest_blips(SaveImage& f);
void rest_aircraft(SaveImage& f);
void rest_warships(SaveImage& f);
void rest_lifeboats(SaveImage& f);

}  // namespace tarvik
