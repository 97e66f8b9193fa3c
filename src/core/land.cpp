#include "core/land.h"

#include "core/records.h"
#include "core/squares.h"

namespace tarvik {

static const u8 link_bit[8] = {128, 64, 32, 16, 8, 4, 2, 1};

int land_sector(int sx, int sy) {  // TODO: not built yet
    if (sx < 0 || sx >= N_SECTORS || sy < 0 || sy >= N_SECTORS) return 0;
    return (land_bits[(sx / 8) * N_SECTORS + sy] & link_bit[sx % 8]) != 0;
}

int get_terrain(int x, int y) {  // TODO: not built yet
    int sx = x / 40, sy = y / 40;
    if (!land_sector(sx, sy)) return 0;
    for (const LandBlock& b : land_block) {
        if (b.sx != sx || b.sy != sy) continue;
        int rx = x - 40 * sx - b.base_x, ry = y - 40 * sy - b.base_y;
        if (rx < 0 || rx >= b.len_x || ry < 0 || ry >= b.len_y) return 0;
        int i = b.first_code + rx * b.len_y + ry;
        return i < MAX_LAND_CODES ? land_code[i] : 0;
    }
    return 0;
}

void init_sea() {  // TODO: not built yet
    for (int i = 0; i < MAP_SIZE; i++) y_ships[i] = y_lifeboats[i] = y_planes[i] = NONE;
}

void init_land() {}  // TODO: not built yet

}  // namespace tarvik
