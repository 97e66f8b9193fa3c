/*
 * Moves pictures between PCX files and buffers of palette indices. Reading loads the whole file,
 * checks the header and the palette marker, and decodes into a temporary buffer before the clipped
 * part is copied to the frame. Writing builds the whole file in memory and opens the path only at
 * the end. write_pcx copies its area of the frame into a packed buffer and hands that to
 * write_pcx_buffer.
 */
#include "platform/pcx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/framebuffer.h"

namespace tarvik::platform {

namespace {

constexpr int HEADER = 128;

int le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::vector<std::uint8_t> read_file(const char* path) {
    std::vector<std::uint8_t> data;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return data;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return data;
}

}  // namespace

bool read_pcx(const char* path, int x, int y, std::uint8_t palette[256][3]) {
    const std::vector<std::uint8_t> d = read_file(path);
    // 769 is the marker byte plus 768 palette bytes. The test also makes the header reads below
    // valid and keeps size() - 769 from wrapping round.
    if (d.size() < HEADER + 769) return false;
    if (d[0] != 0x0A || d[2] != 1 || d[3] != 8 || d[65] != 1) return false;
    // The header holds inclusive corners, so columns 0 to 319 give a width of 320.
    const int width = le16(&d[8]) - le16(&d[4]) + 1;
    const int height = le16(&d[10]) - le16(&d[6]) + 1;
    const int line = le16(&d[66]);
    // A stored line may be longer than the picture, its spare bytes being padding. A shorter one
    // would make the copy below run into the next line.
    if (width <= 0 || height <= 0 || line < width) return false;
    const std::size_t pal = d.size() - 769;
    if (d[pal] != 0x0C) return false;
    // Decode everything first, so a damaged file leaves the screen as it was.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(line) * height);
    std::size_t at = HEADER, out = 0;
    while (out < pixels.size()) {
        if (at >= pal) return false;
        std::uint8_t b = d[at++];
        int count = 1;
        // Two top bits set mean a count in the low six bits, with the value in the next byte: 0xC5
        // 0x07 gives five pixels of 7. A count may run on over a line end, since the lines are
        // decoded as one stream.
        if ((b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            if (at >= pal) return false;
            b = d[at++];
        }
        while (count-- > 0 && out < pixels.size()) pixels[out++] = b;
    }
    for (int r = 0; r < height; ++r) {
        const int fy = y + r;
        if (fy < 0 || fy >= FRAME_HEIGHT) continue;
        for (int c = 0; c < width; ++c) {
            const int fx = x + c;
            if (fx >= 0 && fx < FRAME_WIDTH)
                frame.pixels[fy][fx] = display_colour(pixels[static_cast<std::size_t>(r) * line + c]);
        }
    }
    if (palette) std::memcpy(palette, &d[pal + 1], 768);
    return true;
}

bool write_pcx_buffer(const char* path, const std::uint8_t* pixels, int width, int height,
                      const std::uint8_t palette[256][3]) {
    if (width <= 0 || height <= 0) return false;
    const int line = width + (width & 1);  // lines hold an even number of bytes
    std::vector<std::uint8_t> out(HEADER, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The lower corner stays 0, so the upper one is the size less one, matching the + 1 in
    // read_pcx.
    put16(&out[8], width - 1);
    put16(&out[10], height - 1);
    put16(&out[12], 72);
    put16(&out[14], 72);
    out[65] = 1;
    put16(&out[66], line);
    put16(&out[68], 1);
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(r) * width;
        for (int c = 0; c < line;) {
            const std::uint8_t v = c < width ? row[c] : 0;
            int run = 1;
            while (c + run < line && run < 63 && (c + run < width ? row[c + run] : 0) == v) ++run;
            // A single value of 0xC0 or more would be read back as a count, so it goes out as a
            // run of one: 0xC5 becomes 0xC1 0xC5. Runs stop at 63, the most six bits hold, and at
            // the end of the line.
            if (run > 1 || (v & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
            out.push_back(v);
            c += run;
        }
    }
    out.push_back(0x0C);
    out.insert(out.end(), &palette[0][0], &palette[0][0] + 768);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(f) == 0 && ok;
}

bool write_pcx(const char* path, int x1, int y1, int x2, int y2) {
    if (!clip_to_frame(x1, y1, x2, y2)) return false;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    std::vector<std::uint8_t> area(static_cast<std::size_t>(w) * h);
    for (int r = 0; r < h; ++r) std::memcpy(&area[static_cast<std::size_t>(r) * w], &frame.pixels[y1 + r][x1], w);
    return write_pcx_buffer(path, area.data(), w, h, frame.palette);
}

}  // namespace tarvik::platform
