// The registry of ships drawn in the current look view: where each ship's
// parts ended up on the screen, so that the battle effects can draw over a
// ship without working out its geometry again. A ship not registered is not
// in view and gets no effect. Emptied at the start of every look view.
//
// Every y is kept as one byte holding y - 80 (view co-ordinates); x values
// are signed, since a ship's outline may reach past the screen's sides.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_BROADSIDES = 15;
inline constexpr int N_GUN_CLASSES = 3;      // main, secondary, AA
inline constexpr int N_TURRETS = 10;
inline constexpr int N_BARRELS = 4;
inline constexpr int N_HIT_KINDS = 6;
// Kinds of hit point.
enum : int { HIT_FUNNEL = 0, HIT_BRIDGE = 1, HIT_SIGNAL_MAST = 2, HIT_TRIPOD = 3,
             HIT_FUNNEL_2 = 4, HIT_TUBES = 5 };

struct BroadsideTurret {
    u8 barrels;              // 0: turret not drawn
    i16 base_x;
    std::int8_t x0[N_BARRELS];  // barrel start x - base_x
    u8 y0[N_BARRELS];           // y - 80
    std::int8_t x1[N_BARRELS];  // barrel end x - base_x
    u8 y1[N_BARRELS];
};

struct Broadside {
    u8 warship;          // 255: record cleared
    i16 ref_x[2];        // centre of grid row 0 (the bow tip), of row hull_sections - 2
    u8 ref_y[2];
    i16 outline_x[4];    // the ship's quadrilateral
    u8 outline_y[4];
    i16 hit_x[N_HIT_KINDS];
    u8 hit_y[N_HIT_KINDS];  // 0: not set
    BroadsideTurret turrets[N_GUN_CLASSES][N_TURRETS];
    i16 deck_x[2];       // flight deck, bow end and aft end
    u8 deck_y[2];
    u8 heading;
    u8 range;            // from the look ship (or the look square), map units
};

extern Broadside broadside[MAX_BROADSIDES];
extern i16 n_broadsides;
extern i16 c_broadside;  // record of the ship being drawn, 255 for none

// Index of the ship's record, 255 when it is not registered.
int find_broadside(int ship);
// Opens the record of a ship about to be drawn; sets c_broadside (255 when
// the registry is full).
void fill_warship_info(int ship, int ax, int ay, int bx, int by, const int xs[4], const int ys[4],
                       int dx, int dy);
// Filling a record of 255 does nothing.
void fill_turret_info(int rec, int gun_class, int turret, int barrels, int base_x);
void fill_barrel_info(int rec, int gun_class, int turret, int k, int x0, int y0, int x1, int y1);
void fill_hit_info(int rec, int kind, int x, int y);
void flight_deck_info(int rec, int end, int x, int y);
// Every hit slot still empty takes the bridge, the bridge the bow tip.
void complete_warship_info(int rec);
void clear_broadside(int ship);

}  // namespace tarvik
