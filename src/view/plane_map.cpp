#include "view/plane_map.h"

#include "core/state_list.h"

#include <cstring>

namespace tarvik {

u8 animation_plane[PLANE_MAP_BYTES];

constexpr StateItem state_items[] = {TARVIK_STATE(animation_plane)};
extern constinit const StateList plane_map_state = state_list("plane_map", state_items);

const u8 remove_mask[4] = {0x3F, 0xCF, 0xF3, 0xFC};
const u8 set_mask[4] = {0xC0, 0x30, 0x0C, 0x03};
const u8 shift_mask[4] = {6, 4, 2, 0};

namespace {

constexpr int MAP_BOTTOM = 80;  // the map covers y 80..479 of the view
constexpr int CELL = 8;
constexpr int CELL_ROWS = 50;

bool on_map(int x, int y) { return x >= 0 && x < 640 && y >= MAP_BOTTOM && y < 480; }
int cell_byte(int x, int y) { return (x / CELL / 4) * CELL_ROWS + (y - MAP_BOTTOM) / CELL; }

}  // namespace

void init_animation_planes() { std::memset(animation_plane, 0, sizeof animation_plane); }

void set_plane_level(int x, int y, int level) {
    // Clouds run past the right edge and planes fly below the map: such
    // points have no cell.
    if (!on_map(x, y)) return;
    const int m = (x / CELL) % 4;
    u8& b = animation_plane[cell_byte(x, y)];
    b = static_cast<u8>((b & remove_mask[m]) | ((level << shift_mask[m]) & set_mask[m]));
}

int get_plane_level(int x, int y) {
    if (!on_map(x, y)) return 0;
    const int m = (x / CELL) % 4;
    return (animation_plane[cell_byte(x, y)] & set_mask[m]) >> shift_mask[m];
}

}  // namespace tarvik
