/*
 * Writes a buffer of palette indices to a file through libpng. write_png owns the file and
 * write_rows makes the libpng calls in between, so a failure at either level ends in the same
 * place, where the partial file is removed.
 */
#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace tarvik::platform {

namespace {

// libpng reports a failure by a long jump back to the setjmp below; the
// file and the write structures are cleaned up there.
bool write_rows(std::FILE* out, const std::uint8_t* pixels, int width, int height,
                const std::uint8_t palette[256][3]) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The jump target must be set before the calls below, which may fail. Neither pointer changes
    // between here and a jump, so both can still be used for the clean-up; a null info takes the
    // same way out.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i][0], palette[i][1], palette[i][2]};
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const char* path, const std::uint8_t* pixels, int width, int height,
               const std::uint8_t palette[256][3]) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = write_rows(out, pixels, width, height, palette);
    // The file is closed before any removal, and a failed close counts as a failed write because
    // buffered data may be lost there.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) std::remove(path);
    return written && closed;
}

}  // namespace tarvik::platform
