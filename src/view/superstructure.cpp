#include "view/superstructure.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "combat/damage.h"
#include "command/tf_course.h"
#include "core/class_file.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/state_list.h"
#include "view/broadside.h"
#include "view/look_view.h"

namespace tarvik {

i16 deck_port_x0, deck_port_y0, deck_port_x3, deck_port_y3;
i16 deck_star_x1, deck_star_y1, deck_star_x2, deck_star_y2;

constexpr StateItem state_items[] = {TARVIK_STATE(deck_port_x0), TARVIK_STATE(deck_port_y0), TARVIK_STATE(deck_port_x3),
                                     TARVIK_STATE(deck_port_y3), TARVIK_STATE(deck_star_x1), TARVIK_STATE(deck_star_y1),
                                     TARVIK_STATE(deck_star_x2), TARVIK_STATE(deck_star_y2)};
extern constinit const StateList superstructure_state = state_list("superstructure", state_items);

int get_apparent_facing(int dir) { return ((dir - look_dir + 2) % 8 + 8) % 8; }

namespace {

// A section quad or a part of it: points 0 and 1 on the bow-side edge,
// 3 and 2 on the stern-side edge; "along" runs from edge 0-1 to edge 3-2,
// "across" from edge 0-3 to edge 1-2.
struct Quad {
    int x[4], y[4];
};
struct Pt {
    int x, y;
};

int cx_ratio(int a, int b, int p, int q) { return p + (q - p) * a / b; }
int mid_point(int a, int b) { return (a + b) / 2; }
int add_ratio(int a, int b, int p, int q) { return a * (q - p) / b; }

Pt corner(const Quad& q, int i) { return {q.x[i & 3], q.y[i & 3]}; }
Pt lifted(Pt p, int h) { return {p.x, p.y + h}; }
Pt between(int a, int b, Pt p, Pt q) { return {cx_ratio(a, b, p.x, q.x), cx_ratio(a, b, p.y, q.y)}; }
Pt middle(Pt p, Pt q) { return {mid_point(p.x, q.x), mid_point(p.y, q.y)}; }

// The point a/b along and c/d across the quad.
Pt get_cx_psn(const Quad& q, int a, int b, int c, int d) {
    return between(c, d, between(a, b, corner(q, 0), corner(q, 3)), between(a, b, corner(q, 1), corner(q, 2)));
}

// The part of the quad from a0/den to a1/den along and c0/den to c1/den
// across, in the quad's own order.
Quad part_of(const Quad& q, int a0, int a1, int c0, int c1, int den) {
    const Pt p[4] = {get_cx_psn(q, a0, den, c0, den), get_cx_psn(q, a0, den, c1, den),
                     get_cx_psn(q, a1, den, c1, den), get_cx_psn(q, a1, den, c0, den)};
    Quad s;
    for (int i = 0; i < 4; ++i) s.x[i] = p[i].x, s.y[i] = p[i].y;
    return s;
}

void raise(Quad& q, int h) {
    for (int& y : q.y) y += h;
}

// One quarter turn: new point i is old point i + 1.
void rotate_1(Quad& q) {
    const int x0 = q.x[0], y0 = q.y[0];
    for (int i = 0; i < 3; ++i) q.x[i] = q.x[i + 1], q.y[i] = q.y[i + 1];
    q.x[3] = x0, q.y[3] = y0;
}

void box(Pt a, Pt b, Pt c, Pt d, int colour) { draw_box(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, colour); }
void line(Pt a, Pt b, int colour) { draw_line(a.x, a.y, b.x, b.y, colour); }
void dashed(Pt a, Pt b, int colour) { draw_xline(a.x, a.y, b.x, b.y, colour); }
void quad_box(const Quad& q, int colour) { box(corner(q, 0), corner(q, 1), corner(q, 2), corner(q, 3), colour); }

void hit_point(int kind, Pt p) { fill_hit_info(c_broadside, kind, p.x, p.y); }

// The letter at place k of a code, 0 past its end.
char letter(const char* code, int k) { return static_cast<int>(std::strlen(code)) > k ? code[k] : 0; }

int ship_facing(int ship) { return get_apparent_facing(warship[ship].heading); }

// ---- Shapes ----

// Order in which the side faces are painted, far ones first, by apparent
// facing.
const u8 face_4_order[8][8] = {{1, 0, 2, 3}, {0, 1, 3, 2}, {0, 3, 1, 2}, {3, 0, 2, 1},
                               {3, 2, 0, 1}, {2, 3, 1, 0}, {2, 1, 3, 0}, {1, 2, 0, 3}};
const u8 face_6_order[8][12] = {{1, 2, 0, 3, 5, 4}, {0, 1, 5, 2, 4, 3}, {5, 0, 4, 1, 3, 2}, {4, 5, 3, 0, 2, 1},
                                {4, 5, 3, 0, 2, 1}, {3, 4, 2, 5, 1, 0}, {2, 3, 1, 4, 0, 5}, {2, 3, 1, 4, 0, 5}};
const u8 face_8_order[8][8] = {{2, 1, 3, 0, 4, 7, 5, 6}, {1, 0, 2, 7, 3, 6, 4, 5}, {0, 7, 1, 6, 2, 5, 3, 4},
                               {7, 6, 0, 5, 1, 4, 2, 3}, {6, 5, 7, 4, 0, 3, 1, 2}, {5, 4, 6, 3, 7, 2, 0, 1},
                               {4, 3, 5, 2, 6, 1, 7, 0}, {3, 2, 4, 1, 5, 0, 6, 7}};

// Colours of a house: its four sides by quad edge, then its roof.
const u8 colour_table[4][5] = {{15, 7, 15, 7, 11}, {3, 7, 15, 7, 0}, {7, 7, 15, 7, 8}, {8, 3, 8, 3, 11}};

// Base points of the octagonal stacks (barbette, funnels, bridge towers),
// each a/b along and c/d across.
struct Fraction4 {
    u8 a, b, c, d;
};
const Fraction4 conical_shape[10][8] = {
    {{1, 4, 3, 8}, {1, 4, 5, 8}, {7, 16, 3, 4}, {11, 16, 3, 4}, {13, 16, 5, 8}, {13, 16, 3, 8}, {11, 16, 1, 4}, {7, 16, 1, 4}},
    {{3, 8, 7, 16}, {3, 8, 9, 16}, {1, 2, 11, 16}, {5, 8, 11, 16}, {3, 4, 9, 16}, {3, 4, 7, 16}, {5, 8, 5, 16}, {1, 2, 5, 16}},
    {{1, 4, 7, 16}, {1, 4, 9, 16}, {7, 16, 3, 4}, {11, 16, 3, 4}, {7, 8, 9, 16}, {7, 8, 7, 16}, {11, 16, 1, 4}, {7, 16, 1, 4}},
    {{1, 16, 3, 8}, {1, 16, 5, 8}, {5, 16, 3, 4}, {11, 16, 3, 4}, {15, 16, 5, 8}, {15, 16, 3, 8}, {11, 16, 1, 4}, {5, 16, 1, 4}},
    {{5, 8, 7, 16}, {5, 8, 9, 16}, {3, 4, 11, 16}, {7, 8, 11, 16}, {1, 1, 9, 16}, {1, 1, 7, 16}, {7, 8, 5, 16}, {3, 4, 5, 16}},
    {{1, 2, 6, 8}, {1, 2, 7, 8}, {3, 4, 15, 16}, {1, 1, 15, 16}, {1, 1, 7, 8}, {1, 1, 6, 8}, {1, 1, 11, 16}, {3, 4, 11, 16}},
    {{0, 1, 11, 16}, {0, 1, 15, 16}, {1, 4, 15, 16}, {1, 2, 15, 16}, {1, 1, 15, 16}, {1, 1, 11, 16}, {1, 2, 11, 16}, {1, 4, 11, 16}},
    {{0, 1, 6, 8}, {0, 1, 7, 8}, {0, 1, 15, 16}, {1, 4, 15, 16}, {1, 2, 7, 8}, {1, 2, 6, 8}, {1, 4, 11, 16}, {0, 1, 11, 16}},
    {{1, 8, 7, 16}, {1, 8, 9, 16}, {3, 8, 5, 8}, {1, 1, 5, 8}, {1, 1, 9, 16}, {1, 1, 7, 16}, {1, 1, 3, 8}, {3, 8, 3, 8}},
    {{0, 1, 3, 8}, {0, 1, 7, 16}, {0, 1, 9, 16}, {0, 1, 5, 8}, {3, 8, 5, 8}, {5, 8, 9, 16}, {5, 8, 7, 16}, {3, 8, 3, 8}},
};

// A house of the given height on the quad: the sides turned toward the
// viewer, far first, each with a dashed line two thirds up; and its roof.
void draw_structure(int ship, const Quad& q, int height, int roof, int colour_set) {
    const int f = ship_facing(ship);
    const int band = 2 * (height + 1) / 3;
    for (int i = f % 2 == 0 ? 1 : 2; i <= 3; ++i) {
        const int k = face_4_order[f][i];
        const Pt a = corner(q, k), b = corner(q, k + 1);
        box(a, b, lifted(b, height), lifted(a, height), colour_table[colour_set][k]);
        dashed(lifted(a, band), lifted(b, band), 0);
    }
    if (roof) {
        Quad top = q;
        raise(top, height);
        quad_box(top, colour_table[colour_set][4]);
    }
}

// One level of a deckhouse, 2/3 of the freeboard high, and the caller's quad
// raised onto it, so that successive levels stack. whole: the whole quad
// (part 2 only its rear half); else the middle half across the beam, full
// length (part 1) or from mid-length on (part 2).
void draw_length_ss(int ship, Quad& q, int freeboard, int roof, int part, int whole) {
    const int h = 2 * freeboard / 3;
    const int a0 = part == 2 ? 2 : 0;
    const Quad s = whole ? part_of(q, a0, 4, 0, 4, 4) : part_of(q, a0, 4, 1, 3, 4);
    draw_structure(ship, s, h, roof, 0);
    raise(q, h);
}

// An octagonal stack: its eight sides, far first, then its top.
void draw_conical(int shape, const Quad& q, int facing, int height, int side_colour, int top_colour) {
    Pt base[8];
    for (int k = 0; k < 8; ++k) {
        const Fraction4& f = conical_shape[shape][k];
        base[k] = get_cx_psn(q, f.a, f.b, f.c, f.d);
    }
    for (int i = 0; i < 8; ++i) {
        const int k = face_8_order[facing & 7][i];
        const Pt a = base[k], b = base[(k + 1) % 8];
        box(a, b, lifted(b, height), lifted(a, height), side_colour);
    }
    int points[16];
    for (int k = 0; k < 8; ++k) points[2 * k] = base[k].x, points[2 * k + 1] = convert_y(base[k].y + height);
    draw_octagon(points, top_colour);
}

// ---- Gun mounts ----

// A point of a mount: along and across in 64ths of the quad (along may run
// ahead of edge 0-1, below 0), lifted by lift half-heights.
struct TurretRule {
    int along, across, lift;
};
using TurretShape = std::array<TurretRule, 22>;

constexpr TurretRule sixteenths(int along, int across, int lift) { return {4 * along, 4 * across, lift}; }

// The same point of a mount turned an eighth of a turn toward point 1,
// about the middle of the quad.
constexpr int rounded(int v) { return v >= 0 ? (v + 128) / 256 : -((-v + 128) / 256); }
constexpr TurretRule turned(TurretRule r) {
    const int a = r.along - 32, c = r.across - 32;
    return {32 + rounded((a + c) * 181), 32 + rounded((c - a) * 181), r.lift};  // 181/256 = 1/sqrt 2
}
constexpr TurretShape turned(const TurretShape& s) {
    TurretShape t{};
    for (int i = 0; i < 22; ++i) t[i] = turned(s[i]);
    return t;
}

// Barrel starts (12..16) and ends (17..21) across at 1/2, 5/16, 11/16, 7/16
// and 9/16.
constexpr TurretShape with_barrels(TurretShape s, int start, int start_lift, int end, int end_lift) {
    const int across[5] = {8, 5, 11, 7, 9};
    for (int k = 0; k < 5; ++k) {
        s[12 + k] = sixteenths(start, across[k], start_lift);
        s[17 + k] = sixteenths(end, across[k], end_lift);
    }
    return s;
}

// Six-sided turret (T): lower ring 0..5, upper ring 6..11.
constexpr TurretShape turret_t = with_barrels(
    {sixteenths(0, 4, 0), sixteenths(0, 12, 0), sixteenths(4, 14, 0), sixteenths(14, 11, 0), sixteenths(14, 5, 0),
     sixteenths(4, 2, 0), sixteenths(2, 5, 2), sixteenths(2, 11, 2), sixteenths(8, 13, 2), sixteenths(14, 11, 2),
     sixteenths(14, 5, 2), sixteenths(8, 3, 2)},
    1, 1, -12, 2);
// Four-sided mounts: lower ring 0..3 (bow-side pair first), upper ring 4..7.
// S: a shielded gun house.
constexpr TurretShape turret_s = with_barrels(
    {sixteenths(2, 4, 0), sixteenths(2, 12, 0), sixteenths(14, 12, 0), sixteenths(14, 4, 0), sixteenths(3, 5, 2),
     sixteenths(3, 11, 2), sixteenths(14, 11, 2), sixteenths(14, 5, 2)},
    3, 1, -8, 1);
// U: a small open mount behind a low shield.
constexpr TurretShape turret_u = with_barrels(
    {sixteenths(6, 6, 0), sixteenths(6, 10, 0), sixteenths(10, 10, 0), sixteenths(10, 6, 0), sixteenths(6, 6, 1),
     sixteenths(6, 10, 1), sixteenths(10, 10, 1), sixteenths(10, 6, 1)},
    6, 1, -2, 1);
// A: an anti-aircraft mount, its barrels raised.
constexpr TurretShape turret_a = with_barrels(
    {sixteenths(4, 5, 0), sixteenths(4, 11, 0), sixteenths(12, 11, 0), sixteenths(12, 5, 0), sixteenths(5, 6, 1),
     sixteenths(5, 10, 1), sixteenths(12, 10, 1), sixteenths(12, 6, 1)},
    5, 1, -4, 2);

// Variant 2 x shape + (facing odd).
constexpr TurretShape turret_shape[8] = {turret_t, turned(turret_t), turret_s, turned(turret_s),
                                         turret_u, turned(turret_u), turret_a, turned(turret_a)};

const u8 n_turret_faces[4] = {6, 4, 4, 4};
struct TurretFace {
    u8 point[4];
    u8 colour;
};
// Per shape: the side faces, then the top face(s).
const TurretFace turret_faces[4][8] = {
    {{{0, 1, 7, 6}, 7}, {{1, 2, 8, 7}, 8}, {{2, 3, 9, 8}, 8}, {{3, 4, 10, 9}, 15}, {{4, 5, 11, 10}, 8},
     {{5, 0, 6, 11}, 8}, {{11, 6, 7, 8}, 3}, {{8, 9, 10, 11}, 3}},
    {{{0, 1, 5, 4}, 7}, {{1, 2, 6, 5}, 8}, {{2, 3, 7, 6}, 15}, {{3, 0, 4, 7}, 8}, {{4, 5, 6, 7}, 3}},
    {{{0, 1, 5, 4}, 7}, {{1, 2, 6, 5}, 0}, {{2, 3, 7, 6}, 0}, {{3, 0, 4, 7}, 0}, {{4, 5, 6, 7}, 0}},
    {{{0, 1, 5, 4}, 7}, {{1, 2, 6, 5}, 8}, {{2, 3, 7, 6}, 15}, {{3, 0, 4, 7}, 8}, {{4, 5, 6, 7}, 0}},
};

const u8 rotations[8] = {0, 0, 1, 1, 2, 2, 3, 3};

struct Barrel {
    u8 start, end;
};
const Barrel turret_barrels[5][4] = {
    {}, {{12, 17}}, {{13, 18}, {14, 19}}, {{13, 18}, {12, 17}, {14, 19}}, {{13, 18}, {14, 19}, {15, 20}, {16, 21}}};

struct Fraction {
    u8 num, den;
};
const Fraction casemate_barrels[5][4] = {
    {}, {{1, 4}}, {{1, 4}, {1, 2}}, {{0, 1}, {1, 4}, {1, 2}}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}}};

// The aim point of a casemate by the gun's bearing on the ship: the middle
// of two quad points (a point itself when they are the same), from ahead
// round by point 1's side.
struct CasemateAim {
    u8 from, to;
};
const CasemateAim casemate_facing[8] = {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 0}, {0, 0}};

Pt get_turret_point(int variant, int point, const Quad& q, int t) {
    const TurretRule& r = turret_shape[variant][point];
    return lifted(get_cx_psn(q, r.along, 64, r.across, 64), (t * r.lift + 1) / 2);
}

// Side shift of a mount off the deck edge, by kind: 1 an eighth of edge 0-1
// toward point 1, 2 an eighth toward point 0, 3 a third toward point 1.
void shift_points(Quad& q, int kind) {
    static const signed char part[4][2] = {{0, 1}, {1, 8}, {-1, 8}, {1, 3}};
    if (kind <= 0 || kind > 3) return;
    const int dx = add_ratio(part[kind][0], part[kind][1], q.x[0], q.x[1]);
    const int dy = add_ratio(part[kind][0], part[kind][1], q.y[0], q.y[1]);
    for (int i = 0; i < 4; ++i) q.x[i] += dx, q.y[i] += dy;
}

void register_barrel(int gun_class, int turret, int k, Pt a, Pt b) {
    line(a, b, 0);
    fill_barrel_info(c_broadside, gun_class, turret, k, a.x, a.y, b.x, b.y);
}

void draw_bridge_tower(int ship, const Quad& q, int freeboard) {
    draw_conical(9, q, ship_facing(ship), 2 * freeboard, 0, 11);
}

// What a mount stands on: its base letter B, R or T.
enum MountBase { ON_DECK, ON_BARBETTE, ON_HOUSE, ON_TOWER };

void draw_turret(int ship, int gun_class, int turret, int shape, int base, int barrels, int freeboard, Quad q) {
    const int t = (freeboard + 1) / 2;
    switch (base) {
    case ON_BARBETTE:
        draw_conical(0, q, 0, 3 * t / 2, 11, 7);
        raise(q, 3 * t / 2);
        break;
    case ON_HOUSE: draw_length_ss(ship, q, freeboard, 1, 1, 0); break;
    case ON_TOWER:
        draw_bridge_tower(ship, q, freeboard);
        raise(q, 2 * freeboard);
        break;
    default: break;
    }
    const int f = get_turret_facing(ship, gun_class, turret) & 7;
    const int a = get_apparent_facing(warship[ship].heading + f);
    for (int i = 0; i < rotations[f]; ++i) rotate_1(q);
    const int variant = 2 * shape + (f & 1);
    if (shape == 2) {
        const Pt centre = get_cx_psn(q, 1, 2, 1, 2);
        line(centre, lifted(centre, t), 0);
        raise(q, t);
    }
    const int n = n_turret_faces[shape];
    Pt p[12];
    for (int i = 0; i < 2 * n; ++i) p[i] = get_turret_point(variant, i, q, t);
    for (int i = 0; i < n; ++i) {
        const TurretFace& face = turret_faces[shape][n == 6 ? face_6_order[a][i] : face_4_order[a][i]];
        box(p[face.point[0]], p[face.point[1]], p[face.point[2]], p[face.point[3]], face.colour);
    }
    for (int i = n; i < (n == 6 ? 8 : 5); ++i) {
        const TurretFace& face = turret_faces[shape][i];
        box(p[face.point[0]], p[face.point[1]], p[face.point[2]], p[face.point[3]], face.colour);
    }
    if (get_turret_state(ship, gun_class, turret) == MOUNT_DESTROYED) return;
    fill_turret_info(c_broadside, gun_class, turret, barrels, q.x[0]);
    for (int k = 0; k < barrels; ++k) {
        const Barrel& b = turret_barrels[barrels][k];
        register_barrel(gun_class, turret, k, get_turret_point(variant, b.start, q, t),
                        get_turret_point(variant, b.end, q, t));
    }
}

void draw_casemate(int ship, int gun_class, int turret, char side, char position, int barrels, const Quad& q,
                   int freeboard) {
    Pt from, to;
    int e = std::abs(freeboard) / 4;
    if (position == 'D' && side == 'P') {
        from = {deck_port_x0, deck_port_y0}, to = {deck_port_x3, deck_port_y3}, e = 0;
    } else if (position == 'D' && side == 'S') {
        from = {deck_star_x1, deck_star_y1}, to = {deck_star_x2, deck_star_y2}, e = 0;
    } else if (position == 'F') {
        from = middle(corner(q, 0), corner(q, 1)), to = middle(corner(q, 3), corner(q, 2));
    } else if (position == 'H' && (side == 'P' || side == 'S')) {
        const int across = side == 'P' ? 3 : 1;
        from = between(across, 4, corner(q, 0), corner(q, 1)), to = between(across, 4, corner(q, 3), corner(q, 2));
    } else {
        return;  // no such casemate
    }
    if (get_turret_state(ship, gun_class, turret) == MOUNT_DESTROYED) return;
    const CasemateAim& c = casemate_facing[get_turret_facing(ship, gun_class, turret) & 7];
    const Pt aim = middle(corner(q, c.from), corner(q, c.to));
    const Pt centre = get_cx_psn(q, 1, 2, 1, 2);
    fill_turret_info(c_broadside, gun_class, turret, barrels, q.x[0]);
    for (int k = 0; k < barrels; ++k) {
        const Fraction& along = casemate_barrels[barrels][k];
        const Pt start = lifted(between(along.num, along.den, from, to), e);
        const Pt end = {start.x + (aim.x - centre.x) / 2, start.y + (aim.y - centre.y) / 2};
        register_barrel(gun_class, turret, k, start, end);
    }
}

void draw_gun(int ship, int cls, int turret, int freeboard, Quad q, const char* code) {
    const int gun_class = code[0] == 'G' ? 0 : code[0] == 'Q' ? 1 : 2;
    const char side = letter(code, 1), mount = letter(code, 2), base_letter = letter(code, 3);
    const int base = base_letter == 'B'   ? ON_BARBETTE
                     : base_letter == 'R' ? ON_HOUSE
                     : base_letter == 'T' ? ON_TOWER
                                          : ON_DECK;
    const int barrels = barrel_digit(code);
    if (mount != 'T' && class_[cls].type != Battleship) {
        if (carrier_class(cls) && (mount == 'A' || mount == 'S'))
            shift_points(q, 3);
        else if (side == 'P')
            shift_points(q, 1);
        else if (side == 'S')
            shift_points(q, 2);
    }
    const char* shapes = "TSUA";
    if (mount == 'C') {
        if (base_letter != 'Z') draw_casemate(ship, gun_class, turret, side, base_letter, barrels, q, freeboard);
    } else if (mount != 0 && std::strchr(shapes, mount)) {
        draw_turret(ship, gun_class, turret, static_cast<int>(std::strchr(shapes, mount) - shapes), base, barrels,
                    freeboard, q);
    }
}

// ---- Masts, funnels, houses ----

// A signal mast of kind O, P, S or T standing at place C (on the quad), P or
// S (the middle of the port or starboard deck edge), its foot `base` above
// the deck.
void draw_comms_mast(int ship, int freeboard, const Quad& q, char kind, char place, int base) {
    int height, wide = 0, narrow = 0;  // yard heights, 0 for none
    switch (kind) {
    case 'O': height = 9 * freeboard, wide = 4 * freeboard, narrow = 7 * freeboard; break;
    case 'P': height = 4 * freeboard; break;
    case 'S': height = 4 * freeboard, narrow = 3 * freeboard; break;
    case 'T': height = 9 * freeboard, narrow = 7 * freeboard; break;
    default: return;
    }
    Pt foot;
    switch (place) {
    case 'C': foot = get_cx_psn(q, 3, 4, 1, 2); break;
    case 'P': foot = middle({deck_port_x0, deck_port_y0}, {deck_port_x3, deck_port_y3}); break;
    case 'S': foot = middle({deck_star_x1, deck_star_y1}, {deck_star_x2, deck_star_y2}); break;
    default: return;
    }
    // A mast on the deck edge is struck while the carrier turns into the wind.
    if (place != 'C' && warship[ship].action == SHIP_INTO_WIND) return;
    foot = lifted(foot, base);
    line(foot, lifted(foot, height), 0);
    hit_point(2, lifted(foot, height));
    if (place != 'C') return;
    if (wide) line(lifted(get_cx_psn(q, 3, 4, 1, 8), base + wide), lifted(get_cx_psn(q, 3, 4, 7, 8), base + wide), 0);
    if (narrow)
        line(lifted(get_cx_psn(q, 3, 4, 1, 4), base + narrow), lifted(get_cx_psn(q, 3, 4, 3, 4), base + narrow), 0);
}

void draw_tripod_mast(int ship, int freeboard, const Quad& q) {
    const int h = 4 * freeboard;
    const Pt centre = get_cx_psn(q, 1, 2, 1, 2);
    line(centre, lifted(centre, h), 15);
    line(get_cx_psn(q, 7, 8, 1, 8), lifted(get_cx_psn(q, 3, 4, 3, 8), h), 7);
    line(get_cx_psn(q, 7, 8, 7, 8), lifted(get_cx_psn(q, 3, 4, 5, 8), h), 7);
    Quad platform = part_of(q, 4, 6, 3, 5, 8);
    raise(platform, h);
    draw_structure(ship, platform, freeboard, 1, 2);
    hit_point(3, corner(platform, 0));
    draw_comms_mast(ship, freeboard, q, 'S', 'C', 5 * freeboard);
}

void draw_mast(int ship, int freeboard, const Quad& q, const char* code) {
    switch (letter(code, 1)) {
    case 'T': draw_tripod_mast(ship, freeboard, q); break;
    case 'C': draw_comms_mast(ship, freeboard, q, letter(code, 2), letter(code, 3), 0); break;
    case 'O': draw_comms_mast(ship, freeboard, q, 'O', 'C', 0); break;
    default: break;
    }
}

// A funnel (octagonal stack `shape`), on a house when base is H or F.
void draw_stack(int ship, int freeboard, Quad q, int shape, int height, char base) {
    if (base == 'H') draw_length_ss(ship, q, freeboard, 1, 1, 0);
    if (base == 'F') draw_length_ss(ship, q, freeboard, 1, 1, 1);
    draw_conical(shape, q, ship_facing(ship), height, 7, 11);
    hit_point(0, middle(corner(q, 0), corner(q, 2)));
}

void draw_funnel(int ship, int freeboard, const Quad& q, const char* code) {
    const char* shapes = "NMFBXYZ";
    const char shape = letter(code, 1);
    if (shape == 0 || !std::strchr(shapes, shape)) return;
    int height;
    switch (letter(code, 2)) {
    case 'T': height = 7 * freeboard / 2; break;
    case 'B':
    case 'M': height = 3 * freeboard; break;
    case 'S': height = 5 * freeboard / 2; break;
    default: return;
    }
    draw_stack(ship, freeboard, q, static_cast<int>(std::strchr(shapes, shape) - shapes) + 1, height, letter(code, 3));
}

void draw_crane(int freeboard, const Quad& q, bool post_at_bow) {
    const Pt post = get_cx_psn(q, post_at_bow ? 1 : 7, 8, 1, 2);
    const Pt jib_end = lifted(get_cx_psn(q, post_at_bow ? 7 : 1, 8, 1, 2), 3 * freeboard);
    const Pt top = lifted(post, 2 * freeboard);
    line(post, top, 15);
    line(post, jib_end, 5);
    line(top, jib_end, 15);
}

void draw_ss(int ship, int freeboard, Quad q, const char* code) {
    const char kind = letter(code, 1);
    if (kind == 'C') {
        draw_crane(freeboard, q, letter(code, 2) == 'A');
        return;
    }
    if (kind != 'F' && kind != 'H') return;
    draw_length_ss(ship, q, freeboard, 1, kind == 'F' ? 1 : 2, letter(code, 2) == 'F');
    for (int k = 3; k <= 4; ++k) {
        if (letter(code, k) == 'R') draw_length_ss(ship, q, freeboard, 1, 2, 0);
        if (letter(code, k) == 'M') draw_comms_mast(ship, freeboard, q, 'S', 'C', 0);
    }
}

void draw_torpedo_tubes(const Quad& q, const char* code) {
    Quad s;
    for (int i = 0; i < 4; ++i) {
        const Pt p = between(1, 5, corner(q, i), corner(q, i + 2));
        s.x[i] = p.x, s.y[i] = p.y;
    }
    quad_box(s, 6);
    const char c = letter(code, 2);
    const int n = c >= '1' && c <= '9' ? c - '0' : 0;
    for (int k = 0; k < n; ++k)
        line(get_cx_psn(s, k + 1, n + 1, 0, 1), get_cx_psn(s, k + 1, n + 1, 1, 1), 0);
    hit_point(5, get_cx_psn(s, 1, 2, 1, 2));
}

// ---- Bridges ----

void draw_conning(int ship, const Quad& base, const Quad& top) {
    const int f = ship_facing(ship);
    for (int i = f % 2 == 0 ? 1 : 2; i <= 3; ++i) {
        const int k = face_4_order[f][i];
        const Pt a = corner(base, k), b = corner(base, k + 1), c = corner(top, k + 1), d = corner(top, k);
        box(a, b, c, d, colour_table[1][k]);
        dashed(between(2, 3, a, d), between(2, 3, b, c), 0);
    }
}

void draw_battleship_bridge(int ship, int freeboard, Quad& q) {
    draw_length_ss(ship, q, freeboard, 1, 1, 1);
    draw_length_ss(ship, q, freeboard, 0, 2, 1);
    Quad top = part_of(q, 1, 4, 0, 4, 4);
    raise(top, freeboard);
    const Quad base = part_of(q, 2, 4, 0, 4, 4);
    draw_conning(ship, base, top);
    draw_length_ss(ship, top, (freeboard + 1) / 2, 1, 1, 1);
    hit_point(1, middle(corner(top, 0), corner(top, 1)));
}

void draw_extras(int ship, int freeboard, const Quad& q, char extra, char type) {
    switch (extra) {
    case 'T': draw_tripod_mast(ship, freeboard, q); break;
    case 'F': draw_stack(ship, freeboard, q, 4, 3 * freeboard, 0); break;
    case 'M': draw_comms_mast(ship, freeboard, q, type == 'O' ? 'O' : 'T', 'C', 0); break;
    default: break;
    }
}

void draw_bridge(int ship, int rstep, int freeboard, const Quad& q, const char* code) {
    const char part = letter(code, 1), type = letter(code, 2), extra = letter(code, 3);
    Quad s;
    switch (part) {
    case 'F': s = part_of(q, 0, 1, 0, 2, 2); break;
    case 'P': s = part_of(q, 0, 2, 0, 1, 2); break;
    case 'S': s = part_of(q, 0, 2, 1, 2, 2); break;
    case 'O': s = part_of(q, 0, 1, 0, 1, 2); break;
    case 'T': s = part_of(q, 0, 1, 1, 2, 2); break;
    default: s = q; break;
    }
    if (rstep < 0) draw_extras(ship, freeboard, q, extra, type);
    bool levels = true;
    switch (type) {
    case 'A':
        draw_length_ss(ship, s, freeboard, 0, 1, 1);
        draw_length_ss(ship, s, freeboard, 1, 1, 1);
        draw_length_ss(ship, s, freeboard, 1, 2, 1);
        draw_comms_mast(ship, freeboard, s, 'S', 'C', 0);
        break;
    case 'B':
        draw_battleship_bridge(ship, freeboard, s);
        levels = false;
        break;
    case 'C':
    case 'O':
        draw_length_ss(ship, s, freeboard, 0, 1, 0);
        draw_length_ss(ship, s, freeboard, 0, 1, 0);
        draw_length_ss(ship, s, freeboard, 1, 1, 1);
        break;
    case 'D':
        draw_length_ss(ship, s, freeboard, 0, 1, 0);
        draw_length_ss(ship, s, freeboard, 1, 1, 0);
        break;
    case 'S':
        draw_conical(8, s, ship_facing(ship), 2 * freeboard, 0, 11);
        draw_comms_mast(ship, freeboard, s, 'P', 'C', 2 * freeboard);
        levels = false;
        break;
    case 'T':
        draw_bridge_tower(ship, s, freeboard);
        levels = false;
        break;
    default: levels = false; break;
    }
    if (levels) hit_point(1, middle(corner(s, 0), corner(s, 1)));
    if (rstep >= 0) draw_extras(ship, freeboard, q, extra, type);
}

// The port and starboard deck edges of the section, half_beam/20 of the way
// from the centre line to the grid's outer points. Worked out from this
// section's quad whatever its column, so a middle-column element never
// reads the edges of another section or ship.
void set_deck_edges(const Quad& q, int half_beam, int column) {
    Pt centre[2], port[2], star[2];  // at row r and row r + 1
    for (int e = 0; e < 2; ++e) {
        const Pt a = corner(q, e == 0 ? 0 : 3), b = corner(q, e == 0 ? 1 : 2);
        switch (column) {
        case 0: centre[e] = b, port[e] = a, star[e] = {2 * b.x - a.x, 2 * b.y - a.y}; break;
        case 2: centre[e] = a, star[e] = b, port[e] = {2 * a.x - b.x, 2 * a.y - b.y}; break;
        default:
            centre[e] = middle(a, b);
            port[e] = {2 * a.x - centre[e].x, 2 * a.y - centre[e].y};
            star[e] = {2 * b.x - centre[e].x, 2 * b.y - centre[e].y};
            break;
        }
        port[e] = between(half_beam, 20, centre[e], port[e]);
        star[e] = between(half_beam, 20, centre[e], star[e]);
    }
    deck_port_x0 = static_cast<i16>(port[0].x), deck_port_y0 = static_cast<i16>(port[0].y);
    deck_port_x3 = static_cast<i16>(port[1].x), deck_port_y3 = static_cast<i16>(port[1].y);
    deck_star_x1 = static_cast<i16>(star[0].x), deck_star_y1 = static_cast<i16>(star[0].y);
    deck_star_x2 = static_cast<i16>(star[1].x), deck_star_y2 = static_cast<i16>(star[1].y);
}

}  // namespace

void draw_superstructure(int ship, int cls, int rstep, int cstep, int code, int turret, int freeboard,
                         const int xs[4], const int ys[4], int half_beam, int column) {
    (void)cstep;
    if (ship < 0 || ship >= MAX_WARSHIPS || cls < 0 || cls >= MAX_CLASSES) return;
    if (code < 0 || code >= n_section_types || code >= MAX_SECTION_TYPES) return;
    for (int i = 0; i < 4; ++i)
        if (!valid_cords(xs[i], ys[i])) return;
    Quad q;
    for (int i = 0; i < 4; ++i) q.x[i] = xs[i], q.y[i] = ys[i];
    set_deck_edges(q, half_beam, column);
    const char* name = section_name[code];
    switch (name[0]) {
    case 'G':
    case 'Q':
    case 'A': draw_gun(ship, cls, turret, freeboard, q, name); break;
    case 'B': draw_bridge(ship, rstep, freeboard, q, name); break;
    case 'F': draw_funnel(ship, freeboard, q, name); break;
    case 'M': draw_mast(ship, freeboard, q, name); break;
    case 'S': draw_ss(ship, freeboard, q, name); break;
    case 'T': draw_torpedo_tubes(q, name); break;
    default: break;
    }
}

}  // namespace tarvik
