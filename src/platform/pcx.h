// PCX pictures: 8 bits a pixel in one plane, run-length coded, with the
// 256-colour palette at the end (marker 12 and 768 bytes).
#pragma once
#include <cstdint>

namespace tarvik::platform {

// Reads a picture into the frame buffer with its top left at (x, y)
// (clipped), and its palette into `palette` when not null. False, with the
// frame untouched, when the file is missing or not such a picture.
bool read_pcx(const char* path, int x, int y, std::uint8_t palette[256][3]);

// Writes the frame buffer area (x1, y1)-(x2, y2), corners included, with the
// frame's palette.
bool write_pcx(const char* path, int x1, int y1, int x2, int y2);

// The same over any buffer of palette indices (the picture tool).
bool write_pcx_buffer(const char* path, const std::uint8_t* pixels, int width, int height,
                      const std::uint8_t palette[256][3]);

}  // namespace tarvik::platform
