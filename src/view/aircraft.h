// Aircraft flying across the look view: take-offs, landings and attack
// runs, up to seven small planes along paths of up to six straight legs,
// drawn frame by frame over the picture and taken off it again, hidden by
// cloud and smoke, with their engine sounds. Also the planes parked on a
// carrier's deck. Planes are decoration: nothing in the battle depends on
// them.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int N_ANIMATED = 7;
inline constexpr int N_LEGS = 6;
inline constexpr int N_PICTURES = 11;
inline constexpr int PIX_SLOTS = 104;  // 52 kept from the last frame, 52 new

struct FlightLeg {
    u16 x, y;         // the leg's end point (view co-ordinates)
    u8 picture;       // 0..10
    std::int8_t mirror;  // +1 or -1
    u8 size;          // 4, 8 or 12
    u8 steps;         // 1..250
    u8 kind;          // LEG_WHOLE or LEG_OVER_DECK
};
// How a leg is drawn: whole, or only over deck and sea colours (a deck the
// island partly hides).
enum : u8 { LEG_WHOLE = 1, LEG_OVER_DECK = 2 };
// What a plane does after its last leg.
enum : u8 { END_VANISH = 0, END_EXPLODE = 1, END_STAY = 2 };

struct AnimatedPlane {
    u8 nation;
    u8 delay;  // frames, counted every other frame, before it starts
    u8 step;   // frames done on the current leg
    u8 leg;
    u8 end;    // after the last leg
    u8 legs;
    i16 start_x, start_y;
    FlightLeg route[N_LEGS];
};

// A plane picture at one size: the pixels it covers, as offsets from the
// plane's point (x grows toward the nose when the mirror is +1).
struct PlanePicture {
    u8 count;
    std::int8_t dx[52], dy[52];
};
extern PlanePicture S4_pix[N_PICTURES], S8_pix[N_PICTURES], S12_pix[N_PICTURES];
// The lines each picture is drawn from (x0, y0, x1, y1 offsets); its pixel
// list is made from them, so drawing and restoring cover the same pixels.
struct PlaneLines {
    u8 count;
    std::int8_t seg[6][4];
};
extern const PlaneLines S12_lines[N_PICTURES];
extern PlaneLines S8_lines[N_PICTURES], S4_lines[N_PICTURES];  // made by init_plane_pictures

// Kinds of flying shown: the attack runs, a dive close by, and the deck
// operations; each is also its operation row of pic_ref_table.
enum : int {
    FLY_DIVE = 0,
    FLY_LEVEL = 1,
    FLY_TORPEDO = 2,
    FLY_CLOSE_DIVE = 3,  // dive bombing and strafing seen from near
    FLY_TAKE_OFF = 4,
    FLY_LANDING = 5,
    FLY_STRAFE = 6,      // an attack run without a load
};
// Rows of sounds_table (sound_list).
enum : i16 {
    SOUNDS_DIVE_FAR = 0,
    SOUNDS_LEVEL = 1,
    SOUNDS_TORPEDO = 2,
    SOUNDS_DIVE_NEAR = 3,
    SOUNDS_TAKE_OFF = 4,
    SOUNDS_LANDING = 5,
    SOUNDS_STRAFE_FAR = 6,
    SOUNDS_STRAFE_NEAR = 7,
};

extern AnimatedPlane flist[N_ANIMATED];
extern i16 sound_list;

// Path tables, by apparent facing (heading - look_dir + 2) mod 8.
extern const u8 plane_size_table[3][8];
extern const u8 deck_mid_size_table[3][8];
extern const u8 deck_end_size_table[3][8];
extern const u8 pic_ref_table[6][8];
extern const u8 pic_table[15][6];
extern const i16 enter_exit[8][8];
extern const i16 torp_enter_exit[8][4];
extern const i16 attack_height_table[3][3];
extern const i16 level_bombing_height[3];
extern const i16 escape_height[3];
extern const u8 sounds_table[8][7];
extern const u8 opx_dir[8];

// kind FLY_TAKE_OFF or FLY_LANDING; n planes running from (x1, y1) toward (x2, y2);
// obscured draws the deck leg only over deck and sea colours.
void draw_deck_operation(int kind, int n, int nation, int heading, int range, int x1, int y1,
                         int x2, int y2, int obscured);
// An attack run on the ship at (x, y) of kind FLY_DIVE, FLY_LEVEL,
// FLY_TORPEDO or FLY_STRAFE; the given number of planes blow up on the way.
void display_attack(int n, int nation, int heading, int range, int kind, int exploding, int x,
                    int y);
// A new picture was drawn: planes left on a deck are part of the old one.
void forget_landed_planes();

// Planes parked on a carrier's deck while its superstructure is drawn.
int get_n_parked_planes(int ship, int n);
int plane_on_park(int ship, int cls, int r, int c, int code, int& parked);
void draw_plane_on_park(int ship, int cls, int plane, const int xs[4], const int ys[4]);
int safe_ss_code(int code);

// Internal steps, open to tests.
void init_plane_pictures();
void animate_planes(int n);
void init_flights(int n, int nation, int sx, int sy, int legs, int d, int end);
void init_movement(int plane, int leg, int x, int y, int picture, int mirror, int size, int steps);
// One frame of a plane at (x, y), mirror +1 or -1, over what its last frame
// left; the pixels it no longer covers are put back.
void draw_aeroplane(int plane, int picture, int mirror, int size, int x, int y, int kind);
void clear_plane(int plane);
int clear_to_draw(int size, int x, int y);
int ok_deck_colour(int colour);
int legal_3d(int x, int y);
int cx_long_ratio(int a, int b, int c, int e);

}  // namespace tarvik
