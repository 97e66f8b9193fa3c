/*
 * Draws the land in one square of the look view: coastal rocks as a single sloping piece, and
 * islands, reefs and small features cell by cell from a 6 x 6 pattern. draw_terrain_square picks
 * the route by code; on the pattern route set_terrain must load mini_grid before draw_mini_grid
 * walks it. The walk goes from the far cells to the near ones, so near pieces paint over far ones.
 * Polygons reach the screen through the shared point list pxy, and heights come from h_buildings,
 * which scales them to the width of the square's row n.
 */
#include "view/land_draw.h"

#include <algorithm>
#include <initializer_list>

#include "core/screen/screen.h"
#include "core/state_list.h"

namespace tarvik {

// A pattern is 36 bytes read as [6 * i + j], where i counts cells from west to east and j from
// south to north. A line of six here is thus one strip running south to north, the westernmost
// strip first, and not a picture with north at the top. A 0 leaves its cell undrawn. Patterns are
// found by position alone, so one inserted in the middle would shift the codes of those after it.
const u8 p_table[N_LAND_PATTERNS * 36] = {
    // 0
      0,   0,   0,   0,   0,   0,
      0, 106, 107, 107, 108,   0,
      0, 113, 114, 114, 109,   0,
      0, 113, 114, 114, 109,   0,
      0, 112, 111, 111, 110,   0,
      0,   0,   0,   0,   0,   0,
    // 1
      0,   0,   0,   0,   0,   0,
      0,   0, 115,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0, 115,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 2
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0, 102, 103,   0,   0,
      0,   0, 101, 100,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 3
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 4
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 5
      0,   0,   0,   0,   0,   0,
    124,   0,   0,   0,   0,   0,
    120, 120, 120, 120, 124,   0,
    120, 120, 129, 120, 120,   0,
    120, 120, 129, 120, 120, 124,
    120, 120, 129, 120, 120, 120,
    // 6
    120, 120, 129, 120, 126, 120,
    120, 120, 129, 120, 120, 120,
    122, 120, 131, 130, 132, 120,
      0, 120, 120, 120, 129, 120,
      0, 122, 120, 120, 129, 120,
      0,   0,   0, 122, 131, 130,
    // 7
    124,   0,   0,   0, 123, 124,
    120, 120, 120, 120, 120, 121,
    120, 120, 120, 120, 120,   0,
    120, 125, 125, 120, 120, 124,
    120, 125, 125, 126, 125, 120,
    132, 120, 120, 120, 129, 120,
    // 8
      0,   0,   0,   0, 120, 120,
      0,   0,   0,   0, 122, 120,
      0,   0,   0,   0,   0, 122,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 9
    129, 120, 126, 120, 129, 125,
    129, 126, 129, 126, 129, 125,
    131, 132, 129, 120, 129, 120,
    122, 131, 133, 130, 133, 121,
      0, 122, 126, 126, 129,   0,
      0,   0, 122, 120, 129,   0,
    // 10
      0,   0,   0,   0, 135,   0,
      0,   0,   0,   0, 135,   0,
      0,   0,   0,   0, 135,   0,
      0,   0,   0,   0, 135,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 11
      0,   0, 123, 124,   0,   0,
      0,   0, 120, 120,   0,   0,
      0,   0, 120, 120,   0,   0,
      0,   0, 120, 120, 124,   0,
      0,   0, 120, 120, 120,   0,
      0, 123, 127, 128, 120,   0,
    // 12
      0, 120, 127, 128, 120, 124,
      0, 120, 127, 128, 120, 120,
      0, 120, 127, 128, 126, 120,
      0, 120, 127, 128, 126, 120,
      0, 125, 127, 128, 120, 120,
      0, 125, 127, 128, 120, 120,
    // 13
      0, 125, 127, 128, 120, 120,
      0, 125, 125, 120, 120, 120,
      0, 120, 120, 125, 120, 120,
      0, 122, 120, 125, 126, 120,
      0,   0, 120, 125, 120, 120,
      0,   0, 122, 125, 120, 120,
    // 14
    124,   0,   0,   0,   0,   0,
    120, 124,   0,   0,   0,   0,
    125, 120, 120, 124,   0,   0,
    125, 125, 125, 120, 124,   0,
    120, 120, 120, 120, 120, 124,
    120, 121,   0,   0,   0,   0,
    // 15
      0,   0,   0,   0,   0,   0,
    104, 104, 104, 104, 104, 104,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 16
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
    // 17
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    104, 104, 104, 104, 104, 104,
      0,   0,   0,   0,   0,   0,
    // 18
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
    // 19
      0,   0,   0,   0,   0,   0,
    103,   0,   0,   0,   0,   0,
    101, 103,   0,   0,   0,   0,
      0, 101, 103,   0,   0,   0,
      0,   0, 101, 103,   0,   0,
      0,   0,   0, 101, 103,   0,
    // 20
      0,   0,   0, 102, 100,   0,
      0,   0, 102, 100,   0,   0,
      0, 102, 100,   0,   0,   0,
    102, 100,   0,   0,   0,   0,
    100,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 21
      0, 101, 103,   0,   0,   0,
      0,   0, 101, 103,   0,   0,
      0,   0,   0, 101, 103,   0,
      0,   0,   0,   0, 101, 103,
      0,   0,   0,   0,   0, 101,
      0,   0,   0,   0,   0,   0,
    // 22
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0, 102,
      0,   0,   0,   0, 102, 100,
      0,   0,   0, 102, 100,   0,
      0,   0, 102, 100,   0,   0,
      0, 102, 100,   0,   0,   0,
    // 23
      0,   0,   0,   0, 101, 103,
      0,   0,   0,   0,   0, 101,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 24
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0, 102,
      0,   0,   0,   0, 102, 100,
    // 25
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    103,   0,   0,   0,   0,   0,
    101, 103,   0,   0,   0,   0,
    // 26
    102, 100,   0,   0,   0,   0,
    100,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 27
      0,   0,   0, 102, 100,   0,
      0,   0, 102, 100,   0,   0,
      0,   0, 105,   0,   0,   0,
      0, 102, 100,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
    // 28
      0, 105,   0,   0,   0,   0,
    102, 100,   0,   0,   0,   0,
    100,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 29
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0, 102,
      0,   0,   0,   0, 102, 100,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
    // 30
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    103,   0,   0,   0,   0,   0,
    101, 103,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
      0, 105,   0,   0,   0,   0,
    // 31
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 101, 103,
      0,   0,   0,   0,   0, 101,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 32
      0,   0, 101, 103,   0,   0,
      0,   0,   0, 101, 104, 104,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 33
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    104, 103,   0,   0,   0,   0,
      0, 101, 103,   0,   0,   0,
    // 34
      0, 105,   0,   0,   0,   0,
      0, 101, 103,   0,   0,   0,
      0,   0, 101, 103,   0,   0,
      0,   0,   0, 101, 103,   0,
      0,   0,   0,   0, 105,   0,
      0,   0,   0,   0, 105,   0,
    // 35
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0, 102, 104,
      0,   0,   0, 102, 100,   0,
      0,   0, 102, 100,   0,   0,
    104, 104, 100,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
    // 36
      0,   0,   0,   0,   0,   0,
    104, 104, 103,   0,   0,   0,
      0,   0, 101, 103,   0,   0,
      0,   0,   0, 101, 103,   0,
      0,   0,   0,   0, 101, 104,
      0,   0,   0,   0,   0,   0,
    // 37
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0, 102, 104, 104,
      0,   0, 102, 100,   0,   0,
    // 38
      0, 102, 100,   0,   0,   0,
    104, 100,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,
};

// Working copy of the pattern of the square being drawn. set_terrain overwrites it whole, so no
// cell of the previous square survives.
u8 mini_grid[36];

namespace {

// Corners of a square or of a mini-grid cell, in map order.
enum Corner { SW = 0, NW = 1, NE = 2, SE = 3 };

// The value a/b of the way from p to q. It gives p exactly at a = 0 and q exactly at a = b; in
// between, the division cuts the offset toward zero, so the result leans toward p. One third from
// 10 to 0 is 10 - 3 = 7, yet two thirds from 0 to 10 is 6, so it matters which end a fraction is
// measured from.
int cx_ratio(int a, int b, int p, int q) { return p + (q - p) * a / b; }
// Gives the same result whichever end comes first, so an edge walked in opposite directions keeps
// one midpoint.
int mid_point(int a, int b) { return (a + b) / 2; }

ViewPoint part_way(int a, int b, ViewPoint p, ViewPoint q) {
    return {cx_ratio(a, b, p.x, q.x), cx_ratio(a, b, p.y, q.y)};
}
ViewPoint middle(ViewPoint p, ViewPoint q) { return {mid_point(p.x, q.x), mid_point(p.y, q.y)}; }
// Height is added to the screen y of a point already projected, so the raised point stands
// straight above its foot.
ViewPoint raised(ViewPoint p, int h) { return {p.x, p.y + h}; }

// Point list of draw_array.
ViewPoint pxy[6];

// Polygons of 3 to 6 points from pxy: a triangle, a quadrilateral, a
// quadrilateral with the triangle 0-3-4 on it, or the two quadrilaterals
// 0-1-2-3 and 0-3-4-5.
void draw_array(int kind, int colour) {
    const ViewPoint* p = pxy;
    switch (kind) {
    case 3: draw_triangle(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, colour); break;
    case 4: draw_box(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour); break;
    case 5:
        draw_box(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour);
        draw_triangle(p[0].x, p[0].y, p[3].x, p[3].y, p[4].x, p[4].y, colour);
        break;
    case 6:
        draw_box(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour);
        draw_box(p[0].x, p[0].y, p[3].x, p[3].y, p[4].x, p[4].y, p[5].x, p[5].y, colour);
        break;
    default: break;
    }
}

// The number of points doubles as the kind for draw_array, so a list must hold 3 to 6 of them, 6
// being the size of pxy. The call overwrites pxy; points needed again afterwards have to be kept
// elsewhere.
void polygon(int colour, std::initializer_list<ViewPoint> points) {
    int k = 0;
    for (const ViewPoint& p : points) pxy[k++] = p;
    draw_array(k, colour);
}

// One point k/3 of the way from one corner of a cell to another.
struct Third {
    u8 k, from, to;
};
ViewPoint third(const ViewPoint* c, Third t) { return part_way(t.k, 3, c[t.from], c[t.to]); }
void band(const ViewPoint* c, const Third (&q)[4], int colour) {
    polygon(colour, {third(c, q[0]), third(c, q[1]), third(c, q[2]), third(c, q[3])});
}

// Which way a face of a pinnacle or a piece of a house looks.
enum Side { WEST, NORTH, EAST, SOUTH };
// When a face is seen: always, or only from the left or the right half of a
// straight look (a house's side pieces are also seen from the centre).
enum When : u8 { ALWAYS, LEFT, RIGHT };
struct Face {
    u8 side, when;
};
// count says how many of the three places are in use: straight looks fill three, diagonal ones
// two.
struct FaceList {
    u8 count;
    Face face[3];
};

// pv_half is read here and not passed in, so it must already describe the square being drawn. With
// from_centre_too a centre square shows both its LEFT and its RIGHT face; without it, neither.
bool face_shown(u8 when, bool from_centre_too) {
    switch (when) {
    case LEFT: return pv_half == LEFT_HALF || (from_centre_too && pv_half == CENTRE_SQUARE);
    case RIGHT: return pv_half == RIGHT_HALF || (from_centre_too && pv_half == CENTRE_SQUARE);
    default: return true;
    }
}

// The faces turned toward the viewer, farthest first, by direction of view:
// of a pinnacle, and the walls (west, east) and gable ends (south, north) of
// a house.
const FaceList seen_faces[8] = {
    {3, {{NORTH, LEFT}, {EAST, ALWAYS}, {SOUTH, RIGHT}}},
    {2, {{EAST, ALWAYS}, {SOUTH, ALWAYS}}},
    {3, {{EAST, LEFT}, {SOUTH, ALWAYS}, {WEST, RIGHT}}},
    {2, {{SOUTH, ALWAYS}, {WEST, ALWAYS}}},
    {3, {{SOUTH, LEFT}, {WEST, ALWAYS}, {NORTH, RIGHT}}},
    {2, {{WEST, ALWAYS}, {NORTH, ALWAYS}}},
    {3, {{WEST, LEFT}, {NORTH, ALWAYS}, {EAST, RIGHT}}},
    {2, {{NORTH, ALWAYS}, {EAST, ALWAYS}}},
};
// Roof planes seen: 1 west, 2 east, 3 west then east.
const u8 house_roofs[8] = {3, 2, 3, 1, 3, 1, 3, 2};

// The cell corners at the two ends of an edge, running clockwise.
void edge_ends(const ViewPoint* c, int side, ViewPoint& a, ViewPoint& b) {
    // Rows are indexed by Side and hold values of Corner, so this table depends on the order of
    // both enums. EAST gives NE, then SE.
    static const u8 ends[4][2] = {{SW, NW}, {NW, NE}, {NE, SE}, {SE, SW}};
    a = c[ends[side][0]];
    b = c[ends[side][1]];
}

// Order in which the cells of the mini grid are visited: farthest row first
// and, within a row, the outermost cell first.
const signed char inc_row[8][2] = {{1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}};
const signed char inc_col[8][2] = {{0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}};
// First cells of a walk from the right. start_left holds the other end of the same far row, so a
// walk from there takes inc_col negated: looking north, the right start is {5, 5} and the left one
// {0, 5}.
const signed char start_right[8][2] = {{0, 5}, {0, 5}, {5, 5}, {5, 5}, {5, 0}, {5, 0}, {0, 0}, {0, 0}};
const signed char start_left[8][2] = {{0, 0}, {0, 0}, {0, 5}, {0, 5}, {5, 5}, {5, 5}, {5, 0}, {5, 0}};

// Walls and the top of a raised block; every wall rises toward
// the block's inside.
void draw_wall_piece(const ViewPoint* c, int code, int h) {
    const ViewPoint sw = c[SW], nw = c[NW], ne = c[NE], se = c[SE];
    switch (code) {
    // The four corner walls stand on a diagonal of the cell and lift just the inner corner.
    // WALL_SW rises from nw and se at ground level to ne, leaving the south-west half of the cell
    // as it was painted before.
    case WALL_SW: polygon(7, {nw, raised(ne, h), se}); break;
    case WALL_WEST: polygon(7, {sw, nw, raised(ne, h), raised(se, h)}); break;
    case WALL_NW: polygon(7, {sw, ne, raised(se, h)}); break;
    case WALL_NORTH: polygon(7, {raised(sw, h), nw, ne, raised(se, h)}); break;
    case WALL_NE: polygon(7, {raised(sw, h), nw, se}); break;
    case WALL_EAST: polygon(7, {raised(sw, h), raised(nw, h), ne, se}); break;
    case WALL_SE: polygon(7, {sw, raised(nw, h), ne}); break;
    case WALL_SOUTH: polygon(7, {sw, raised(nw, h), raised(ne, h), se}); break;
    // Raised by the same h as the walls, so that its edges meet their upper edges.
    case BLOCK_TOP: polygon(15, {raised(sw, h), raised(nw, h), raised(ne, h), raised(se, h)}); break;
    default: break;
    }
}

// A pinnacle on the cell's south-west quarter: four faces up to an apex
// above the middle of the quarter, only those turned toward the viewer.
void draw_pinnacle(const ViewPoint* c, int n) {
    const ViewPoint centre = middle(c[SW], c[NE]);
    // The base runs clockwise: its west, north, east and south edges.
    const ViewPoint base[4] = {c[SW], middle(c[SW], c[NW]), centre, middle(c[SW], c[SE])};
    const ViewPoint apex = raised(middle(c[SW], centre), h_buildings(n, HEIGHT_PINNACLE));
    static const u8 colour[4] = {11, 7, 7, 5};
    const FaceList& faces = seen_faces[look_dir & 7];
    for (int k = 0; k < faces.count; ++k) {
        const Face f = faces.face[k];
        // A face stands on base[side] and the next corner round; for SOUTH the index wraps to 0,
        // from the south midpoint back to the south-west corner. This works because base runs in
        // the order of Side.
        if (face_shown(f.when, false)) polygon(colour[f.side], {base[f.side], base[(f.side + 1) % 4], apex});
    }
}

void draw_island(const ViewPoint* c, int code, int n) {
    if (code == PINNACLE)
        draw_pinnacle(c, n);
    else
        draw_wall_piece(c, code, h_buildings(n, HEIGHT_WALL));
}

// A coral chunk of height h on the band k1-k2-k3-k4: its two sides rising
// from the edges k1-k2 and k4-k3, then its top.
void draw_chunk(ViewPoint k1, ViewPoint k2, ViewPoint k3, ViewPoint k4, int h) {
    // The top takes the middle third of the band. If k2 to k3 spans x from 0 to 9, q1 lies at 3
    // and q2 at 6, and the outer thirds are left for the slopes. The ends k2-k3 and k1-k4 get no
    // face: they lie on the cell's edges, where the reef can run on into the next cell.
    const ViewPoint q1 = raised(part_way(1, 3, k2, k3), h), q2 = raised(part_way(2, 3, k2, k3), h);
    const ViewPoint q3 = raised(part_way(1, 3, k1, k4), h), q4 = raised(part_way(2, 3, k1, k4), h);
    polygon(7, {k1, k2, q1, q3});
    polygon(7, {k4, k3, q2, q4});
    polygon(5, {q3, q1, q2, q4});
}

const Third coral_band[6][4] = {
    {{1, SW, SE}, {1, SW, NW}, {2, SW, NW}, {2, SW, SE}},  // across the south-west corner
    {{1, NW, SW}, {1, NW, NE}, {2, NW, NE}, {2, NW, SW}},  // across the north-west corner
    {{1, NE, NW}, {1, NE, SE}, {2, NE, SE}, {2, NE, NW}},  // across the north-east corner
    {{1, SE, NE}, {1, SE, SW}, {2, SE, SW}, {2, SE, NE}},  // across the south-east corner
    {{1, SW, SE}, {1, NW, NE}, {2, NW, NE}, {2, SW, SE}},  // south to north over the middle
    {{2, SW, NW}, {2, SE, NE}, {1, SE, NE}, {1, SW, NW}},  // west to east over the middle
};

void draw_coral(const ViewPoint* c, int code, int n) {
    // The bands must stand in the order of the codes from CORAL_SW to CORAL_WEST_EAST.
    // draw_mini_grid lets only that range through, which keeps the index inside the table.
    const Third(&b)[4] = coral_band[code - CORAL_SW];
    // h_buildings returns at least 1, so a chunk stands 1 to 3 high however wide the square is.
    draw_chunk(third(c, b[0]), third(c, b[1]), third(c, b[2]), third(c, b[3]), std::min(h_buildings(n, HEIGHT_HOUSE), 3));
}

void draw_tree(int x, int y, int n) {
    // With e = 12 the lower branches start 6 out at height 3 and meet the trunk at 6, and the
    // upper ones start 4 out at height 6 and meet it at the top. With e = 1 the fractions come to
    // 0 and just the short trunk is left.
    const int e = h_buildings(n, HEIGHT_HOUSE);
    draw_line(x, y, x, y + e, 15);
    draw_line(x - e / 2, y + e / 4, x, y + e / 2, 15);
    draw_line(x + e / 2, y + e / 4, x, y + e / 2, 15);
    draw_line(x - e / 3, y + e / 2, x, y + e, 15);
    draw_line(x + e / 3, y + e / 2, x, y + e, 15);
}

// A side wall of a house: a box up from the edge a-b, its top dashed.
void draw_wall(ViewPoint a, ViewPoint b, int g) {
    polygon(7, {a, b, raised(b, g), raised(a, g)});
    draw_xline(a.x, a.y + g, b.x, b.y + g, 5);
}

// A gable end on the edge a-b, its two roof edges lined in black.
void draw_hend(ViewPoint a, ViewPoint b, int g) {
    // The tip is half as high again as the eaves: g = 8 puts it at 12. The ridge in draw_house
    // uses the same formula, and the two must stay equal or the roof would part from the gable.
    const ViewPoint top = raised(middle(a, b), 3 * g / 2);
    // The order suits draw_array: the first four points make the wall, and its triangle 0-3-4 then
    // joins the two eaves to the tip.
    polygon(7, {raised(a, g), a, b, raised(b, g), top});
    draw_line(a.x, a.y + g, top.x, top.y, 0);
    draw_line(b.x, b.y + g, top.x, top.y, 0);
}

// A gabled house on the whole cell, its ridge running south to north.
void draw_house(const ViewPoint* c, int g, int n) {
    (void)n;
    const FaceList& pieces = seen_faces[look_dir & 7];
    for (int k = 0; k < pieces.count; ++k) {
        const Face f = pieces.face[k];
        if (!face_shown(f.when, true)) continue;
        ViewPoint a, b;
        edge_ends(c, f.side, a, b);
        if (f.side == WEST || f.side == EAST)
            draw_wall(a, b, g);
        else
            draw_hend(a, b, g);
    }
    // The roof is painted after the walls, so it covers whatever part of them it hides.
    const ViewPoint ridge_s = raised(middle(c[SW], c[SE]), 3 * g / 2);
    const ViewPoint ridge_n = raised(middle(c[NW], c[NE]), 3 * g / 2);
    // Used as a bit mask, 1 for the west plane and 2 for the east. Straight looks have both;
    // looking north-west (1), the viewer stands to the south-east and gets the east plane alone.
    const u8 roofs = house_roofs[look_dir & 7];
    if (roofs & 1) polygon(0, {raised(c[SW], g), raised(c[NW], g), ridge_n, ridge_s});
    if (roofs & 2) polygon(11, {raised(c[SE], g), raised(c[NE], g), ridge_n, ridge_s});
}

// Roads cross a cell's edge between its third points, so pieces in adjoining cells meet. The two
// bends, road_wn and road_se, are single slanted quadrilaterals from one edge to the next.
const Third road_we[4] = {{1, SW, NW}, {2, SW, NW}, {2, SE, NE}, {1, SE, NE}};
const Third road_sn[4] = {{1, SW, SE}, {1, NW, NE}, {2, NW, NE}, {2, SW, SE}};
const Third road_wn[4] = {{2, SW, NW}, {1, NW, NE}, {2, NW, NE}, {1, SW, NW}};
const Third road_se[4] = {{1, SW, SE}, {1, NE, SE}, {2, NE, SE}, {2, SW, SE}};

// The island's installations: ground, then what stands on it.
void draw_Tarvik(const ViewPoint* c, int code, int n) {
    const ViewPoint sw = c[SW], nw = c[NW], ne = c[NE], se = c[SE];
    switch (code) {
    // Edge cells get ground on the half around the named corner: EDGE_SW fills se, sw and nw and
    // leaves the north-east half as it was painted before.
    case EDGE_SW: polygon(12, {se, sw, nw}); break;
    case EDGE_NW: polygon(12, {sw, nw, ne}); break;
    case EDGE_NE: polygon(12, {nw, ne, se}); break;
    case EDGE_SE: polygon(12, {ne, se, sw}); break;
    // No ground is laid for these: a runway paints the whole cell itself, and the dark strip lies
    // on whatever is already there.
    case RUNWAY_WEST:
    case RUNWAY_EAST:
    case DARK_STRIP: break;
    default: polygon(12, {sw, nw, ne, se}); break;
    }
    switch (code) {
    case TREES: {
        const ViewPoint centre = middle(sw, ne), west = middle(sw, nw);
        draw_tree(centre.x, centre.y, n);
        draw_tree(west.x, west.y, n);
        draw_tree(ne.x, ne.y, n);
        break;
    }
    case HOUSE: draw_house(c, h_buildings(n, HEIGHT_HOUSE), n); break;
    case RUNWAY_WEST:
    case RUNWAY_EAST: {
        polygon(6, {sw, nw, ne, se});
        const ViewPoint west = middle(sw, nw), east = middle(se, ne);
        draw_xline(west.x, west.y, east.x, east.y, 5);
        break;
    }
    case ROAD_WEST_EAST: band(c, road_we, 6); break;
    case ROAD_SOUTH_NORTH: band(c, road_sn, 6); break;
    case ROAD_WEST_NORTH: band(c, road_wn, 6); break;
    case ROAD_SOUTH_EAST: band(c, road_se, 6); break;
    case CROSSROADS:
        // Both bands have one colour, so their order does not show where they cross.
        band(c, road_sn, 6);
        band(c, road_we, 6);
        break;
    case DARK_STRIP: band(c, road_we, 0); break;
    default: break;
    }
}

// A coastal rock: the square's corners raised, its edge midpoints at sea
// level. Points 0..3 are the raised corners, 4..7 the west, north, east and
// south midpoints.
enum { WM = 4, NM = 5, EM = 6, SM = 7 };
// A piece with count 3 leaves point[3] at 0, which would read as SW, so the loop over points must
// stop at count. An unset top also has zeros after its first entry, so top[0] alone tells whether
// there is one.
struct RockPiece {
    u8 colour, count, point[4];
    u8 top[3];  // a colour-12 triangle of raised corners, when top[0] is not 255
};
// Rows must follow the codes from ROCK_WEST_HALF to ROCK_SW_CORNER. Rows with a top have three
// corners on land: the four points slope from the raised diagonal down to two midpoints, and the
// triangle covers the other side. In the first such row the slope falls from SW-NE to EM and SM,
// and the top is SW, NW, NE.
const RockPiece rock_pieces[12] = {
    {7, 4, {SW, NW, NM, SM}, {NONE}},                 // west half
    {7, 4, {WM, NW, NE, EM}, {NONE}},                 // north half
    {7, 4, {NM, NE, SE, SM}, {NONE}},                 // east half
    {11, 4, {SW, WM, EM, SE}, {NONE}},                // south half
    {7, 4, {SW, NE, EM, SM}, {SW, NW, NE}},           // all but the south-east
    {7, 4, {WM, NW, SE, SM}, {NW, NE, SE}},           // all but the south-west
    {11, 4, {WM, NM, NE, SW}, {SW, NE, SE}},          // all but the north-west
    {11, 4, {NW, NM, EM, SE}, {SW, NW, SE}},          // all but the north-east
    {7, 3, {WM, NW, NM}, {NONE}},                     // north-west corner
    {7, 3, {NM, NE, EM}, {NONE}},                     // north-east corner
    {11, 3, {EM, SE, SM}, {NONE}},                    // south-east corner
    {11, 3, {SM, SW, WM}, {NONE}},                    // south-west corner
};

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(mini_grid), TARVIK_STATE(pxy)};
extern constinit const StateList land_draw_state = state_list("land_draw", state_items);

// These four tests include both ends of their range. draw_coastline relies on this one to keep its
// index within rock_pieces.
int any_rocks(int code) { return code >= ROCK_WEST_HALF && code <= ROCK_SW_CORNER ? 1 : 0; }
int any_Tarvik(int code) { return code >= FIRST_ISLAND && code <= LAST_ISLAND ? 1 : 0; }
int any_coral(int code) { return code >= FIRST_REEF && code <= LAST_REEF ? 1 : 0; }
int small_feature(int code) { return code >= FIRST_FEATURE && code <= LAST_FEATURE ? 1 : 0; }

// Height in screen units of a thing of this kind in row n, in proportion to the width of a square
// there. For a straight look, a square ten times as wide as row 35 gives ratios of 10, 20 and 30,
// so a house is 5 high, a wall 10 and a pinnacle 15. Multiplying by f before dividing keeps
// fractions that would otherwise be lost.
int h_buildings(int n, int kind) {
    const i32 f = kind == HEIGHT_WALL ? 2 : kind == HEIGHT_PINNACLE ? 3 : 1;
    i32 h;
    // Straight and diagonal looks have separate width tables with their own reference rows. A row
    // number outside the table takes the nearest end.
    if (look_dir % 2 == 0)
        h = square_width[std::clamp(n, 0, N_STRAIGHT_ROWS - 1)] * f / square_width[35];
    else
        h = square_xwidth[std::clamp(n, 0, N_DIAGONAL_ROWS - 1)] * f / square_xwidth[48];
    // The floor of 1 keeps things visible where the halved ratio comes to 0, as for a house in the
    // reference row itself.
    return std::max<i32>(1, h / 2);
}

// Small features and islands share one numbering from FIRST_FEATURE, while reefs are moved to
// begin at FIRST_REEF_PATTERN: FIRST_REEF + 2 takes pattern FIRST_REEF_PATTERN + 2. Adding a code
// therefore means adding its pattern at the matching place in p_table.
void set_terrain(int code) {
    int pattern = NONE;
    if (small_feature(code) || any_Tarvik(code))
        pattern = code - FIRST_FEATURE;
    else if (any_coral(code))
        pattern = code - FIRST_REEF + FIRST_REEF_PATTERN;
    // Other codes clear the grid, so a later draw_mini_grid shows nothing instead of repeating the
    // last pattern.
    if (pattern == NONE)
        std::fill(mini_grid, mini_grid + 36, u8{0});
    else
        std::copy(p_table + 36 * pattern, p_table + 36 * pattern + 36, mini_grid);
}

// Draws the pattern now in mini_grid onto the square. corners must come in the order of Corner.
// dir and half settle the order of the cells, but the pieces choose faces and heights from
// look_dir and pv_half, so the caller has to keep the two pairs in agreement.
void draw_mini_grid(const ViewPoint corners[4], int n, int dir, int half) {
    dir &= 7;
    // The 7 x 7 lattice of cell corners, point [i][j] from south-west.
    ViewPoint lattice[7][7];
    // Points are spaced evenly along the south and north edges, then between them. Adjoining cells
    // use the same lattice points, so rounding opens no seams between them.
    for (int i = 0; i <= 6; ++i) {
        const ViewPoint a = part_way(i, 6, corners[SW], corners[SE]);
        const ViewPoint b = part_way(i, 6, corners[NW], corners[NE]);
        for (int j = 0; j <= 6; ++j) lattice[i][j] = part_way(j, 6, a, b);
    }
    int i0, j0, di, dj;
    // In the left half of a straight look the outermost cell is on the left, so the rows are
    // walked from that end with the column step reversed. The right half, the centre and the
    // diagonal looks start from the right table. Looking north, i runs from 0 to 5 in the left
    // half and from 5 to 0 otherwise, while j falls from 5 to 0 in both.
    if (half == LEFT_HALF && dir % 2 == 0) {
        i0 = start_left[dir][0], j0 = start_left[dir][1];
        di = -inc_col[dir][0], dj = -inc_col[dir][1];
    } else {
        i0 = start_right[dir][0], j0 = start_right[dir][1];
        di = inc_col[dir][0], dj = inc_col[dir][1];
    }
    for (int row = 0; row < 6; ++row) {
        int i = i0 + row * inc_row[dir][0], j = j0 + row * inc_row[dir][1];
        for (int k = 0; k < 6; ++k, i += di, j += dj) {
            const int code = mini_grid[6 * i + j];
            if (code == 0) continue;
            // The order is that of Corner, by which the drawing functions index the cell.
            const ViewPoint cell[4] = {lattice[i][j], lattice[i][j + 1], lattice[i + 1][j + 1], lattice[i + 1][j]};
            // The code's range picks the function, and those functions index tables by code, so
            // the ranges must stay apart. A code in none of them is passed over.
            if (code >= WALL_SW && code <= PINNACLE)
                draw_island(cell, code, n);
            else if (code >= CORAL_SW && code <= CORAL_WEST_EAST)
                draw_coral(cell, code, n);
            else if (code >= GROUND && code <= DARK_STRIP)
                draw_Tarvik(cell, code, n);
        }
    }
}

// sx, sy and dir have no effect on the result. A rock is one slope with at most one flat top, so
// it needs no walk from far to near.
void draw_coastline(int code, const ViewPoint corners[4], int sx, int sy, int dir, int n) {
    (void)sx, (void)sy, (void)dir;
    if (!any_rocks(code)) return;
    const int h = h_buildings(n, HEIGHT_WALL);
    ViewPoint p[8];
    for (int k = 0; k < 4; ++k) {
        p[k] = raised(corners[k], h);
        // The edge after corner k supplies midpoint 4 + k, which is what WM to SM count on. At k =
        // 3 the index wraps, and the middle of SE and SW becomes point 7, SM.
        p[4 + k] = middle(corners[k], corners[(k + 1) % 4]);
    }
    const RockPiece& r = rock_pieces[code - ROCK_WEST_HALF];
    for (int k = 0; k < r.count; ++k) pxy[k] = p[r.point[k]];
    // The count serves as the kind here, as it does in polygon.
    draw_array(r.count, r.colour);
    // These points come from p and not from pxy, which polygon is about to overwrite.
    if (r.top[0] != NONE) polygon(12, {p[r.top[0]], p[r.top[1]], p[r.top[2]]});
}

// Entry point for one square. The pattern has to be loaded just before it is drawn, because
// mini_grid holds one pattern at a time. A code in none of the four ranges draws nothing.
void draw_terrain_square(int sx, int sy, int code, const ViewPoint corners[4], int n, int dir, int half) {
    if (any_rocks(code)) {
        draw_coastline(code, corners, sx, sy, dir, n);
    } else if (any_Tarvik(code) || small_feature(code) || any_coral(code)) {
        set_terrain(code);
        draw_mini_grid(corners, n, dir, half);
    }
}

}  // namespace tarvik
