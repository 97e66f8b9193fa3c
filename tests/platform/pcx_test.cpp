/*
 * Writes a patterned frame to PCX and PNG files in the temporary directory and checks what comes
 * back. The PCX tests use the platform's own reader, with damaged files as well as a good one,
 * while the PNG test reads its file through libpng and then looks at the raw chunks.
 * fill_pattern() sets up the shared frame and palette that the files are made from.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/pcx.h"
#include "platform/png.h"

namespace pf = tarvik::platform;
namespace fs = std::filesystem;

namespace {

std::string temp(const char* name) { return (fs::temp_directory_path() / name).string(); }

void fill_pattern() {
    // Long runs, runs longer than a code holds, and bytes that look like run codes.
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x)
            pf::frame.pixels[y][x] = static_cast<std::uint8_t>(x < 200 ? y : x < 400 ? 0xC1 + (x & 3) : x * y);
    // No two entries are alike, so a shifted or swapped palette shows: entry 200 is 200, 55, 100.
    for (int i = 0; i < 256; ++i) pf::set_palette_entry(i, i, 255 - i, i / 2);
}

}  // namespace

TEST(Pcx, AWrittenAreaReadsBackExactlyWithItsPalette) {
    pf::set_sixteen_colours(false);
    fill_pattern();
    const std::string path = temp("tarvik_pcx_round.pcx");
    // Both corners belong to the area: columns 13 to 333 make 321 pixels and rows 7 to 250 make
    // 244.
    ASSERT_TRUE(pf::write_pcx(path.c_str(), 13, 7, 333, 250));  // an odd width
    static std::uint8_t before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    pf::clear_frame(0);
    std::uint8_t palette[256][3] = {};
    ASSERT_TRUE(pf::read_pcx(path.c_str(), 13, 7, palette));
    for (int y = 7; y <= 250; ++y)
        for (int x = 13; x <= 333; ++x) ASSERT_EQ(pf::frame.pixels[y][x], before[y][x]) << x << "," << y;
    // The row just above the area and the column just right of it keep the cleared value, so
    // padding after an odd row must not reach the frame.
    EXPECT_EQ(pf::frame.pixels[6][13], 0);
    EXPECT_EQ(pf::frame.pixels[7][334], 0);
    EXPECT_EQ(std::memcmp(palette, pf::frame.palette, sizeof palette), 0);
    fs::remove(path);
}

TEST(Pcx, ADamagedOrMissingFileIsRefusedAndTheFrameKept) {
    pf::set_sixteen_colours(false);
    fill_pattern();
    const std::string path = temp("tarvik_pcx_cut.pcx");
    ASSERT_TRUE(pf::write_pcx(path.c_str(), 0, 0, 639, 479));
    // The first half still holds good rows. The reader must find the damage without leaving any of
    // them in the frame, where pixel 0,0 would turn from 9 to 0.
    fs::resize_file(path, fs::file_size(path) / 2);
    pf::clear_frame(9);
    EXPECT_FALSE(pf::read_pcx(path.c_str(), 0, 0, nullptr));
    EXPECT_FALSE(pf::read_pcx(temp("tarvik_no_such.pcx").c_str(), 0, 0, nullptr));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the read.
    std::ofstream(path, std::ios::binary) << std::string(2000, 'x');
    EXPECT_FALSE(pf::read_pcx(path.c_str(), 0, 0, nullptr));
    EXPECT_EQ(pf::frame.pixels[0][0], 9);
    EXPECT_EQ(pf::frame.pixels[479][639], 9);
    fs::remove(path);
}

TEST(Png, WritesAnIndexedPictureWithItsPalette) {
    fill_pattern();
    const std::string path = temp("tarvik_png.png");
    ASSERT_TRUE(pf::write_png(path.c_str(), &pf::frame.pixels[0][0], 640, 480, pf::frame.palette));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compressed: the pattern's long runs take well under a byte a pixel.
    EXPECT_LT(bytes.size(), 640u * 480u / 2);
    // Read back, every pixel has its palette colour.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    // The format has to be set before the buffer is sized, because PNG_IMAGE_SIZE works from it:
    // 640 * 480 * 3 bytes for RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int k = 0; k < 3; ++k)
                wrong += rgb[(y * 640 + x) * 3 + k] != pf::frame.palette[pf::frame.pixels[y][x]][k];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // An 8-byte signature and a 4-byte chunk length come before the type. Width and height fill
    // bytes 16 to 23, which puts the depth at 24 and the colour type at 25.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 8);  // bit depth
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 3);  // indexed
    EXPECT_NE(bytes.find("PLTE"), std::string::npos);
    // The last chunk is empty: 4 bytes of length, 4 of type and 4 of checksum, so its type starts
    // 8 bytes from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
    fs::remove(path);
}
