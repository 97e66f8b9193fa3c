// What happens in a battle, drawn over the look view: the flashes and smoke
// of a salvo, the splashes of its misses, the bursts and water columns of
// hits, the smoke of burning ships, bow waves and wakes, and the start of the
// aircraft animations. Each effect finds its ship in the registry of the
// current view; a ship not drawn there gets no effect. Flashes, splashes and
// bursts put back the pixels they covered, so the view is as it was after.
#pragma once
#include "core/records.h"

namespace tarvik {

// Per graphics mode (the 640 x 480 modes use the last entry).
extern const i16 max_flash[3];
extern const i16 fire_colour[3];
extern const i16 gun_colour[3];
extern const i16 max_splosh_height[3];
extern const i16 max_burst[3];
extern const i16 r_one[3];
extern const u16 washes[4];
// Sideways drift of a smoke column per row of puffs, by look direction and
// wind direction.
extern const std::int8_t smoke_stack[8][8];

// Set by each salvo and read by its splashes and hits: 1 while the salvo is
// aimed at the look ship (a whistle heralds it); the x where the whistle's
// pan starts.
extern i16 incoming_fire;
extern i16 avx;

// A salvo of count mounts (turret numbers) of one gun class.
void fire_broadside(int ship, int gun_class, int count, const i16* mounts, int target, int tx,
                    int ty);
// Splashes for the misses of a salvo or bomb drop: roll and chance are the
// hit roll and the hit chance, so a near miss lands nearer the ship.
void draw_sploshes(int target, int shots, int weight, int hits, int roll, int chance);
// What a hit shows: a shell or bomb bursts, a torpedo raises a water column.
enum : int { SHOW_STARBURST = 1, SHOW_WATER_COLUMN = 2 };
// One hit of the given damage code.
void show_hit(int ship, int code, int turret, int weight, int kind);
// The smoke column of a burning ship, drawn with the ship.
void draw_any_fires(int ship, int record);
// Bow-wave and wake lines between two edges of a ship's strip.
void draw_wash(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, int wide);
// A section leaving or reaching its ship's deck, or attacking its target.
void draw_take_off(int ship, int s);
void draw_landing(int ship, int s);
void draw_attack(int s);
// The picture under the first n planes put back after a landing was shown.
void clear_landed_planes(int n);
// The registered ship nearest a click, within a character height: its map
// square.
int focus_telescope(int x, int y, int& map_x, int& map_y);
int get_bang_height(int range, int weight, int scale);
void draw_starburst(int x, int y, int height, int range, int weight);
// 1 when the ship's island hides part of its deck seen at that heading.
int get_obscured(int ship, int heading);

// Saved patches, at most four of (w + 1) x (h + 1) pixels, w and h below 80.
inline constexpr int N_PATCHES = 4;
inline constexpr int PATCH_SIZE = 80;
void save_screen(int slot, int x, int y, int w, int h);
// Puts patches back row by row (direction 1 from the bottom up, -1 from the
// top down) in 1, 2 or 5 passes.
void restore_patch(int count, const int* xs, const int* ys, int w, int h, int direction,
                   int passes);
// Puts a starburst's square back ring by ring from its centre.
void restore_space(int x, int y, int g);
// A random bit for the flash smoke, from a generator with a fixed start so
// the pattern repeats from run to run.
int single_random();
void reset_single_random();

}  // namespace tarvik
