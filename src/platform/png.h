// Writes a picture of palette indices as an 8-bit indexed PNG.
#pragma once
#include <cstdint>

namespace tarvik::platform {

bool write_png(const char* path, const std::uint8_t* pixels, int width, int height,
               const std::uint8_t palette[256][3]);

}  // namespace tarvik::platform
