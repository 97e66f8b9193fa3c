/*
 * Stores the land of the map and answers what terrain a square has. Three tables work together: a
 * bit per sector, a block per land sector and one long array of codes shared by the blocks.
 * read_land fills them in file order, and get_terrain goes through them from the coarse bit to the
 * single code, with sea as the answer wherever a step finds nothing.
 */
#include "core/land.h"

#include <cstring>

#include "core/predicates.h"
#include "core/squares.h"

namespace tarvik {

const u8 link_bit[8] = {128, 64, 32, 16, 8, 4, 2, 1};

void set_land_sector(int sx, int sy) {
    if (!legal_sector(sx, sy)) return;
    // Eight sector columns share a byte: sector 10,3 lies in byte 1 * N_SECTORS + 3 under
    // link_bit[2], which is 32.
    land_bits[(sx / 8) * N_SECTORS + sy] |= link_bit[sx % 8];
}

int land_sector(int sx, int sy) {
    if (!legal_sector(sx, sy)) return 0;
    return (land_bits[(sx / 8) * N_SECTORS + sy] & link_bit[sx % 8]) != 0;
}

int find_land_block(int sx, int sy) {
    for (int b = 0; b < MAX_LAND_BLOCKS; ++b) {
        if (land_block[b].sx == sx && land_block[b].sy == sy) return b;
        if (land_block[b].sx > sx) break;
    }
    return NONE;
}

int get_terrain(int x, int y) {
    int sx = get_sx(x), sy = get_sy(y);
    if (!land_sector(sx, sy)) return 0;
    int b = find_land_block(sx, sy);
    if (b == NONE) return 0;  // a land sector without its block is sea
    const LandBlock& k = land_block[b];
    // Sectors are 40 squares wide, so x = 95 in sector 2 is column 15 of it. The block covers only
    // part of the sector; the rest is sea.
    int rx = x - 40 * sx, ry = y - 40 * sy;
    if (rx < k.base_x || rx >= k.base_x + k.len_x || ry < k.base_y || ry >= k.base_y + k.len_y)
        return 0;
    // Codes of a block that overflowed the table were never stored.
    int i = k.first_code + (rx - k.base_x) * k.len_y + (ry - k.base_y);
    // Codes are stored column by column: with len_y 5, the square 2 columns and 3 rows from the
    // base is 2 * 5 + 3 = 13 places after first_code.
    return i < MAX_LAND_CODES ? land_code[i] : 0;
}

void init_land() { read_data_file("HAWAII.DAT", read_land); }

void read_land(DataFile& fp) {
    std::memset(land_bits, 0, sizeof land_bits);
    std::memset(land_block, 0, sizeof land_block);
    std::memset(land_code, 0, sizeof land_code);
    int n = read_range(fp, 0, MAX_LAND_BLOCKS, "num land blocks");
    // Runs on through all blocks, and also past the end of land_code, so a block that did not fit
    // gets a first_code or an index that get_terrain recognises as too large.
    int next = 0;
    bool overflow_told = false;
    for (int b = 0; b < n && !fp.ended; ++b) {
        LandBlock& k = land_block[b];
        k.sx = static_cast<u8>(read_range(fp, 0, 52, "land sector x"));
        k.sy = static_cast<u8>(read_range(fp, 0, 52, "land sector y"));
        read_data_word(fp, k.name, sizeof k.name - 1);
        k.base_x = static_cast<u8>(read_range(fp, 0, 39, "land base x"));
        k.base_y = static_cast<u8>(read_range(fp, 0, 39, "land base y"));
        k.len_x = static_cast<u8>(read_range(fp, 0, 39, "land len x"));
        k.len_y = static_cast<u8>(read_range(fp, 0, 39, "land len y"));
        k.first_code = static_cast<u16>(next);
        // Codes without room are still read, or the next block's header would be taken from the
        // middle of them.
        for (int i = 0; i < k.len_x * k.len_y && !fp.ended; ++i, ++next) {
            u8 code = static_cast<u8>(read_range(fp, 0, 255, "land code"));
            if (next < MAX_LAND_CODES) {
                land_code[next] = code;
            } else if (!overflow_told) {
                // Told once: a big overflow would otherwise ask for a key per code.
                data_error(51, 0, 0, 0, nullptr, nullptr);
                overflow_told = true;
            }
        }
        set_land_sector(k.sx, k.sy);
    }
}

// Marks every row's three chains as empty. Called once units are placed, it would cut them off
// from their rows.
void init_sea() {
    for (int i = 0; i < MAP_SIZE; i++) y_ships[i] = y_lifeboats[i] = y_planes[i] = NONE;
}

}  // namespace tarvik
