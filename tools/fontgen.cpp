// Turns two console fonts (PSF, 8 pixels wide, 16 and 8 rows) into the
// glyph tables of the printable ASCII characters that the game draws with.
//   fontgen FONT16.psf FONT8.psf OUT.inc
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Psf {
    int height = 0;
    int count = 0;
    std::vector<std::uint8_t> glyphs;  // count * height bytes
    std::vector<int> glyph_of;         // by code point 0..127, -1 none
};

bool fail(const std::string& why) {
    std::fprintf(stderr, "fontgen: %s\n", why.c_str());
    return false;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool read_psf(const char* path, int height, Psf& font) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return fail(std::string("cannot read ") + path);
    font.glyph_of.assign(128, -1);
    std::size_t table = 0;
    bool has_table = false, two = false;
    int bytes_per_glyph = 0;
    std::size_t start = 0;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        font.count = (b[2] & 1) ? 512 : 256;
        has_table = (b[2] & 2) != 0;
        font.height = b[3];
        bytes_per_glyph = font.height;
        start = 4;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864ab572u) {
        two = true;
        start = le32(b, 8);
        has_table = (le32(b, 12) & 1) != 0;
        font.count = static_cast<int>(le32(b, 16));
        bytes_per_glyph = static_cast<int>(le32(b, 20));
        font.height = static_cast<int>(le32(b, 24));
        if (le32(b, 28) != 8) return fail(std::string(path) + ": not 8 pixels wide");
    } else {
        return fail(std::string(path) + ": not a PSF font");
    }
    if (font.height != height || bytes_per_glyph != height)
        return fail(std::string(path) + ": wrong glyph height");
    table = start + static_cast<std::size_t>(font.count) * bytes_per_glyph;
    if (table > b.size()) return fail(std::string(path) + ": truncated");
    font.glyphs.assign(b.begin() + start, b.begin() + table);
    if (!has_table) {
        for (int c = 0; c < 128 && c < font.count; ++c) font.glyph_of[c] = c;
        return true;
    }
    // Unicode table: per glyph a list of code points, then an end mark;
    // sequences (after a start mark) name composed characters and are skipped.
    std::size_t p = table;
    for (int g = 0; g < font.count && p < b.size(); ++g) {
        bool in_sequence = false;
        while (p < b.size()) {
            std::uint32_t u;
            if (!two) {
                if (p + 1 >= b.size()) break;
                u = b[p] | b[p + 1] << 8;
                p += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) {
                    in_sequence = true;
                    continue;
                }
            } else {
                const std::uint8_t c = b[p++];
                if (c == 0xFF) break;
                if (c == 0xFE) {
                    in_sequence = true;
                    continue;
                }
                // UTF-8
                int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                u = extra ? (c & (0x3F >> extra)) : c;
                while (extra-- > 0 && p < b.size()) u = u << 6 | (b[p++] & 0x3F);
            }
            if (!in_sequence && u < 128 && font.glyph_of[u] < 0) font.glyph_of[u] = g;
        }
    }
    return true;
}

bool write_table(std::FILE* out, const char* name, const Psf& font) {
    std::fprintf(out, "const std::uint8_t %s[95][%d] = {\n", name, font.height);
    for (int c = 32; c < 127; ++c) {
        const int g = font.glyph_of[c];
        if (g < 0) return fail("no glyph for '" + std::string(1, static_cast<char>(c)) + "'");
        std::fprintf(out, "    {");
        for (int r = 0; r < font.height; ++r)
            std::fprintf(out, "0x%02X%s", font.glyphs[static_cast<std::size_t>(g) * font.height + r],
                         r + 1 < font.height ? ", " : "");
        std::fprintf(out, "},  // %d\n", c);
    }
    std::fprintf(out, "};\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen FONT16.psf FONT8.psf OUT.inc\n");
        return 2;
    }
    Psf large, small;
    if (!read_psf(argv[1], 16, large) || !read_psf(argv[2], 8, small)) return 1;
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) return fail(std::string("cannot write ") + argv[3]), 1;
    std::fprintf(out, "// Made by fontgen from the system's console fonts; do not edit.\n");
    const bool ok = write_table(out, "font_8x16", large) && write_table(out, "font_8x8", small);
    if (std::fclose(out) != 0 || !ok) {
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
