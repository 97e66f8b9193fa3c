// Warships in the look view: which of the ships on a square are drawn and
// where inside it, the grid of screen points laid over each ship, and its
// hull strip by strip from the far end to the near end (sides shaded by the
// sun, decks, forecastle step, flight deck, bow wave and wake). The
// superstructure is drawn on the same grid, and each ship is registered for
// the battle effects.
#pragma once
#include "core/records.h"
#include "view/look_view.h"

namespace tarvik {

inline constexpr int GRID_ROWS = 25;  // row 24 is the far guide line
inline constexpr int GRID_POINTS = 5; // across the beam; point 2 on the centre line
inline constexpr int N_HULL_PROFILES = 44;

extern i16 grid_x[GRID_ROWS][GRID_POINTS];
extern i16 grid_y[GRID_ROWS][GRID_POINTS];

extern const u8 hull_divides[11];
extern const u8 hull_heights[11];
extern const u8 hull_table[N_HULL_PROFILES][24];
extern const u8 deck_colours[11];
extern const u8 foredeck_colours[11];
extern const u8 hull_shades[4];
extern const u8 sun_table[9][2];
extern const u8 sun_direction;

// Draws the warships standing on map square (sx, sy) in view row n; corners
// as the look view gives them (in map order when the square is land).
void draw_warships(int sx, int sy, int n, const ViewPoint corners[4]);
// One ship in the quadrilateral (near-left, far-left, far-right, near-right):
// share 1 alone, 2 one of two (offset 0 or 12), 4 a small ship in a quarter.
void calc_ship_grid(int ship, int n, const int xs[4], const int ys[4], int share, int offset);
void draw_hull(int ship, int cls, int r, int c, int rstep, int profile, int freeboard,
               int fc_freeboard, int bow, int focsle, int sections, int heading);
// The planes still to park on the deck are counted down in parked as they
// are placed, section by section.
void draw_super(int ship, int cls, int r, int c, int rstep, int cstep, int profile, int freeboard,
                int fc_freeboard, int focsle, int& parked);

// The corners of view quarter q of a square (the quarter at corner q).
void get_quarter_pt(int q, const int xs[4], const int ys[4], int qx[4], int qy[4]);
// Profile of a class's hull in hull_table.
int hull_profile(int cls);
int get_hull_height(int n, int type);
// The freeboard of the hull and of the forecastle for a hull height h.
void ship_freeboard(int ship, int h, int& freeboard, int& fc_freeboard);
int get_hull_shade(int heading, int row, int sections, int outer);
int get_deck_shade(int cls, int row, int colour, int hull_shade);
int get_wood_shade(int row);
// 1 when hull section r of a carrier lies under its flight deck; height is
// the flight deck's height above the deck.
int a_flight_deck(int cls, int r, int rstep, int freeboard, int& height);

}  // namespace tarvik
