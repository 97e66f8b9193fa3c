/*
 * Lists what the flagship sees by eye or on radar and draws it as the Bridge Plot or the Radar
 * Plot, a square of map around the ship with a paged list of units on either side.
 * create_sighting_lists must run first; draw_chart then sets the scale and origin that drawing and
 * hit tests share, and draw_tracks stores the symbols' centres. A click on a row or a symbol joins
 * the two by an XOR pointer line, and a second click removes it. Units seen by eye come before
 * those found by radar, so the Bridge Plot shows just the first part of a list.
 */
#include "interface/plots.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "combat/air_combat.h"
#include "combat/air_sections.h"
#include "core/land.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/screen/screen.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/weather.h"
#include "interface/colours.h"
#include "interface/flagship_report.h"
#include "interface/player_turn.h"
#include "interface/tactical_map.h"
#include "interface/view_manager.h"
#include "platform/line_walk.h"

namespace tarvik {

// Unit numbers by nation. The number alone is ambiguous: types_list at the same index tells
// whether it is a warship (0) or an air section (1).
u8 sight_list[2][SIGHT_LIST_SIZE];
u8 types_list[2][SIGHT_LIST_SIZE];
// Entries seen by eye, which stand first in the list. total_in_sight counts these and the radar's
// together.
u16 total_in_view[2];
u16 total_in_sight[2];
u16 n_nme_air;

// Pixel positions stored by draw_tracks for the plot on the screen. Pointer lines and clicks on
// symbols use them, so they hold good only after the plot has been drawn.
i16 ship_centre_x[2][SIGHT_LIST_SIZE];
i16 ship_centre_y[2][SIGHT_LIST_SIZE];
// The page each list is turned to, from 0; the first entry shown is this times SHIP_MENU_SLOTS.
u16 active_ship_menu[2];
u16 chart_menu_size[2];
u16 active_next_page[2];
u16 active_last_page[2];
// 1 while the row's pointer line is on the screen. XOR toggles, so a flag that disagreed with the
// screen would draw a line where one should go.
u8 active_lines[2][SHIP_MENU_SLOTS];
// Pixels per map square, squares shown on each side of the flagship, and the plot's lower left
// corner. draw_chart sets all four together, since one without the others would move symbols off
// their squares.
i16 csq_size = 5, total_view = 35, chart_base_x = 142, chart_base_y = 92;

const char* const radar_type[11] = {"Large Carrier", "Small Carrier", "Small Carrier", "Battleship",
                                    "Cruiser",       "Cruiser",       "Destroyer",     "Transport",
                                    "Submarine",     "Airbase",       "Shore battery"};

namespace {

constexpr int LAND = 11;
constexpr int RADAR_LAND_REACH = 40;
constexpr int SURFACE_RADAR = 40;
constexpr int NEAREST = 10;  // pixels a click may miss a symbol by

// Pixel offsets from the lower left corner of a square. They are signed because some shapes reach
// outside the 5-pixel square, such as an aircraft's trail from -5 to 9.
struct Segment {
    std::int8_t x1, y1, x2, y2;
};

// Ship symbols by heading: segments 1-3 in the first colour, the rest in the
// second (two for an odd heading, four for an even one).
const Segment chart_track[8][7] = {
    {{0, 2, 4, 2}, {1, 1, 3, 1}, {1, 3, 3, 3}, {1, 0, 4, 0}, {1, 4, 4, 4}, {4, 1, 5, 1}, {4, 3, 5, 3}},
    {{0, 4, 4, 0}, {0, 3, 3, 0}, {1, 4, 4, 1}, {0, 2, 3, -1}, {2, 4, 5, 1}, {}, {}},
    {{2, 4, 2, 0}, {1, 1, 1, 3}, {3, 1, 3, 3}, {0, 0, 0, 3}, {4, 0, 4, 3}, {1, 0, 1, -1}, {3, 0, 3, -1}},
    {{4, 4, 0, 0}, {1, 0, 4, 3}, {0, 1, 3, 4}, {1, -1, 4, 2}, {-1, 1, 2, 4}, {}, {}},
    {{4, 2, 0, 2}, {1, 1, 3, 1}, {1, 3, 3, 3}, {0, 0, 3, 0}, {0, 4, 3, 4}, {-1, 1, 0, 1}, {-1, 3, 0, 3}},
    {{4, 0, 0, 4}, {0, 3, 3, 0}, {1, 4, 4, 1}, {2, 0, -1, 3}, {4, 2, 1, 5}, {}, {}},
    {{2, 0, 2, 4}, {1, 1, 1, 3}, {3, 1, 3, 3}, {0, 1, 0, 4}, {4, 1, 4, 4}, {1, 4, 1, 5}, {3, 4, 3, 5}},
    {{0, 0, 4, 4}, {1, 0, 4, 3}, {0, 1, 3, 4}, {0, 2, 3, 5}, {2, 0, 5, 3}, {}, {}}};

// Aircraft by heading: three segments in colour 0, the trail in colour 5.
const Segment plane_shape[8][4] = {
    {{1, 0, 1, 4}, {3, 1, 3, 3}, {0, 2, 3, 2}, {5, 2, 9, 2}},
    {{0, 1, 3, 4}, {2, 0, 4, 2}, {1, 3, 3, 1}, {5, -1, 9, -5}},
    {{0, 3, 4, 3}, {1, 1, 3, 1}, {2, 4, 2, 1}, {2, -1, 2, -5}},
    {{1, 4, 4, 1}, {0, 2, 2, 0}, {3, 3, 1, 1}, {-1, -1, -5, -5}},
    {{3, 4, 3, 0}, {1, 1, 1, 3}, {4, 2, 1, 2}, {-1, 2, -5, 2}},
    {{1, 0, 4, 3}, {0, 2, 2, 4}, {3, 1, 1, 3}, {-1, 5, -5, 9}},
    {{0, 1, 4, 1}, {1, 3, 3, 3}, {2, 0, 2, 3}, {2, 5, 2, 9}},
    {{0, 3, 3, 0}, {2, 4, 4, 2}, {1, 1, 3, 3}, {5, 5, 9, 9}}};

// The shore's course through a 5-pixel square, by piece number; draw_chart_land derives the number
// from the terrain code.
const Segment coast_table[24] = {
    {1, 0, 1, 4}, {0, 3, 4, 3}, {3, 0, 3, 4}, {0, 1, 4, 1}, {1, 0, 4, 3}, {0, 3, 3, 0},
    {0, 1, 3, 4}, {1, 4, 4, 1}, {0, 3, 1, 4}, {3, 4, 4, 3}, {3, 0, 4, 1}, {0, 1, 1, 0},
    {0, 3, 4, 1}, {0, 1, 2, 0}, {2, 4, 4, 3}, {2, 0, 4, 1}, {0, 3, 2, 4}, {0, 2, 1, 4},
    {3, 0, 4, 2}, {0, 1, 4, 3}, {1, 4, 3, 0}, {1, 0, 3, 4}, {3, 4, 4, 2}, {0, 2, 1, 0}};

int radar_shown = 0;  // which plot the centres belong to

// The flagship's own square adds the 1: (2 * 35 + 1) * 5 = 355 pixels for the Bridge Plot and (2 *
// 87 + 1) * 2 = 350 for the Radar Plot, so both take about the same room.
int chart_top() { return chart_base_y + (2 * total_view + 1) * csq_size; }
int chart_right() { return chart_base_x + (2 * total_view + 1) * csq_size; }

int inside_square(int x, int y) {
    return x >= chart_base_x && x <= chart_right() && y >= chart_base_y && y <= chart_top();
}

// A map point's pixel: the lower left corner of its square.
void map_pixel(int ox, int oy, int mx, int my, int& px, int& py) {
    // A unit two squares east of the ship lies 2 * 5 = 10 pixels right of the centre on the Bridge
    // Plot and 4 on the Radar Plot.
    px = (mx - ox) * csq_size + CHART_CENTRE_X;
    py = (my - oy) * csq_size + CHART_CENTRE_Y;
}

void segment(int px, int py, const Segment& s, int colour) {
    draw_line(px + s.x1, py + s.y1, px + s.x2, py + s.y2, colour);
}

// A circle of the plot, only where it lies on the plot square.
void plot_circle(int cx, int cy, int r, int colour) {
    clipped_circle(cx, cy, r, 1, colour, chart_base_x, chart_base_y, chart_right(), chart_top());
}

// A pointer line in XOR, kept inside the plot's frame: drawn twice it is gone.
void pointer_line(int x1, int y1, int x2, int y2) {
    set_xor();
    // Testing point by point cuts the line at the frame without changing its slope, and the same
    // ends give the same points again when it is to be removed.
    platform::walk_line(x1, y1, x2, y2, [](int x, int y, int) {
        if (x > 4 && x < 636 && y > 84 && y < 468) draw_point(x, y, 12);
    });
    clear_xor();
}

void append(int nation, int unit, int kind, int by_eye) {
    // A full list drops further units, and a nation other than 0 or 1 has no list.
    if (nation < 0 || nation > 1 || total_in_sight[nation] >= SIGHT_LIST_SIZE) return;
    const int i = total_in_sight[nation]++;
    sight_list[nation][i] = static_cast<u8>(unit);
    types_list[nation][i] = static_cast<u8>(kind);
    // Counting by eye works as a prefix length only if callers append everything seen by eye
    // before the first radar contact.
    if (by_eye) ++total_in_view[nation];
}

int shown_entries(int side) { return radar_shown ? total_in_sight[side] : total_in_view[side]; }

// The position is read from the unit itself, not kept from the time of sighting.
void unit_position(int side, int e, int& x, int& y, int& heading) {
    const int u = sight_list[side][e];
    if (types_list[side][e] == 0) {
        x = warship[u].x;
        y = warship[u].y;
        heading = warship[u].heading & 7;
    } else {
        x = section[u].x;
        y = section[u].y;
        heading = section[u].heading & 7;
    }
}

// text must hold 17 characters, 16 and the NUL. An air section seen by eye shows its class name;
// one found only by radar is just "Aircraft".
void list_text(int side, int e, char* text) {
    const int u = sight_list[side][e];
    const bool by_eye = e < total_in_view[side];
    if (types_list[side][e] == 0) {
        if (by_eye) {
            std::snprintf(text, 17, "%s", warship[u].name);
        } else {
            const int c = warship[u].ship_class;
            const int type = c < MAX_CLASSES ? class_[c].type : 0;
            std::snprintf(text, 17, "%s", radar_type[type < 11 ? type : 0]);
        }
    } else {
        const int a = section[u].aircraft;
        std::snprintf(text, 17, "%s", by_eye && a < MAX_AIR_CLASSES ? air_class[a].name : "Aircraft");
    }
}

// Follows the ship's track back over three squares. out is the direction in which the ship left a
// square, so the opposite direction leads back to it.
void draw_wakes(int ship, int ox, int oy) {
    int wx = warship[ship].x, wy = warship[ship].y;
    for (int k = 0; k < 3; ++k) {
        const int out = get_wake_out(ship, k) & 7;
        int nx = 0, ny = 0;
        get_adjacent(wx, wy, op_dir(out), nx, ny);
        wx = nx;
        wy = ny;
        // A wake may run back off the map; nothing is read there.
        if (wx < 0 || wx >= MAP_SIZE || wy < 0 || wy >= MAP_SIZE) return;
        // A square with a ship on it shows no wake, but the walk goes on from there because wx and
        // wy have already moved.
        if (get_first_ship(wx, wy) != NONE) continue;
        int px = 0, py = 0;
        map_pixel(ox, oy, wx, wy, px, py);
        if (inside_square(px, py)) draw_a_wake(px, py, out, get_wake_in(ship, k) & 7);
    }
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(sight_list), TARVIK_STATE(types_list), TARVIK_STATE(ship_centre_x),
                                     TARVIK_STATE(ship_centre_y), TARVIK_STATE(total_in_view),
                                     TARVIK_STATE(total_in_sight), TARVIK_STATE(chart_menu_size),
                                     TARVIK_STATE(active_last_page), TARVIK_STATE(active_next_page),
                                     TARVIK_STATE(active_ship_menu), TARVIK_STATE(active_lines),
                                     TARVIK_STATE(n_nme_air), TARVIK_STATE(csq_size), TARVIK_STATE(total_view),
                                     TARVIK_STATE(chart_base_x), TARVIK_STATE(chart_base_y), TARVIK_STATE(radar_shown)};
extern constinit const StateList plots_state = state_list("plots", state_items);

// Sectors are 40 squares wide: square 39 is in sector 0 and square 40 in sector 1. Coordinates
// must not be negative, as -1 would also give sector 0.
void get_sector(int x, int y, int& sx, int& sy) {
    sx = x / 40;
    sy = y / 40;
}

// Sector 26 is "North 0" and 25 is "South 1", so the zero row counts as north. text must hold 20
// characters.
void name_ns(int sy, char* text) {
    if (sy > 25)
        std::snprintf(text, 20, "North %d", sy - 26);
    else
        std::snprintf(text, 20, "South %d", 26 - sy);
}

// Here the zero belongs to the west: sector 26 is "West 0" and 27 is "East 1".
void name_ew(int sx, char* text) {
    if (sx > 26)
        std::snprintf(text, 20, "East %d", sx - 26);
    else
        std::snprintf(text, 20, "West %d", 26 - sx);
}

// Four rectangles are laid inside each other, each inset by a further eighth. At 355 pixels wide
// the step is 44, so the last one is 355 - 2 * 132 = 91 wide; colour 62 with step -1 runs down to
// 59.
void draw_shaded_box(int x1, int y1, int x2, int y2, int colour, int step, int outline) {
    const int w = (x2 - x1) / 8, h = (y2 - y1) / 8;
    for (int i = 0; i < 4; ++i) draw_rectangle(x1 + i * w, y1 + i * h, x2 - i * w, y2 - i * h, colour + i * step);
    draw_rect_outline(x1, y1, x2, y2, outline);
}

// Fills both lists in the order the plots depend on: ships in view, air sections in view, then the
// sections only radar finds. The totals are cleared before the range test, so a bad ship leaves
// empty lists.
void create_sighting_lists(int ship) {
    n_nme_air = 0;
    radar_working = static_cast<i16>(active_radar(ship));
    draw_all_tops(1, 1, 1, 1);
    high_bar = NONE;
    total_in_view[0] = total_in_view[1] = 0;
    total_in_sight[0] = total_in_sight[1] = 0;
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    const int own = warship[ship].nation;
    for (int w = 0; w < MAX_WARSHIPS; ++w)
        if (warship_on_map(w) && visible(ship, w)) append(warship[w].nation, w, 0, 1);
    for (int s = 0; s < MAX_SECTIONS; ++s) {
        if (!section_airborne(s) || !section_visible_from_sea(ship, s)) continue;
        const int n = get_sv_nation(s);
        // The planes are added before append, so they count even when the list is full.
        if (n != own) n_nme_air = static_cast<u16>(n_nme_air + section[s].planes);
        append(n, s, 1, 1);
    }
    if (!radar_working) return;
    for (int s = 0; s < MAX_SECTIONS; ++s) {
        // Sections in view were listed by the first pass; leaving them out here keeps them from
        // being listed and counted twice.
        if (!section_airborne(s) || section_visible_from_sea(ship, s) || !section_visible_on_radar(ship, s))
            continue;
        const int n = get_sv_nation(s);
        if (n != own) n_nme_air = static_cast<u16>(n_nme_air + section[s].planes);
        append(n, s, 1, 0);
    }
}

// Both plots share this code and differ in scale, colours and rings. Scale and origin are set
// before anything is placed on the plot, because the drawing reads them from the shared fields.
void draw_chart(int ship, int radar) {
    draw_box_outline(4, 84, 636, 468, 6, 0);
    draw_box_outline(6, 446, 138, 466, PAPER, 0);
    draw_box_outline(502, 446, 634, 466, PAPER, 0);
    draw_box_outline(254, 446, 386, 466, PAPER, 0);
    set_all_invisible();
    radar_shown = radar ? 1 : 0;
    for (int side = 0; side < 2; ++side) {
        active_ship_menu[side] = 0;
        chart_menu_size[side] = 0;
        active_next_page[side] = active_last_page[side] = 0;
        draw_chart_page_flips(side, 0, 0);
    }
    if (!radar) {
        draw_text("Bridge  Plot", 2, 35, BRIGHT);
        csq_size = 5;
        total_view = 35;
        chart_table_flag = SHOWN;
        under_layer = UNDER_BRIDGE;
        report_flagship_details(ship, 0);
    } else {
        draw_text("Radar  Plot ", 2, 35, BRIGHT);
        csq_size = 2;
        total_view = 87;
        radar_plot_flag = SHOWN;
        under_layer = UNDER_RADAR;
    }
    chart_base_x = static_cast<i16>(CHART_CENTRE_X - total_view * csq_size);
    chart_base_y = static_cast<i16>(CHART_CENTRE_Y - total_view * csq_size);
    const int right = chart_right(), top = chart_top();
    if (n_colours == 16 || radar) {
        draw_box_outline(chart_base_x, chart_base_y, right, top, !radar ? 7 : n_colours == 16 ? 11 : 67, 0);
        if (radar && n_colours != 16)
            for (int r = radar_range() * 2 + 2, i = 0; r >= 30 && i < 7; r -= 30, ++i)
                draw_circle(3, RING_CENTRE_X, RING_CENTRE_Y, r, 67 + i);
    } else {
        draw_shaded_box(chart_base_x, chart_base_y, right, top, 62, -1, 0);
    }
    draw_text(navy[0], 2, 3, BRIGHT);
    draw_text(navy[1], 2, 65, BRIGHT);
    // A fresh plot carries no pointer lines. Flags left from the last one would make
    // clear_active_lines draw lines instead of removing them.
    std::memset(active_lines, 0, sizeof active_lines);
    activate_ship_menu(0);
    activate_ship_menu(1);
    draw_tracks(ship, radar);
    // The range becomes pixels at the plot's scale, plus 2: 10 squares give a radius of 52 on the
    // Bridge Plot and 22 on the Radar Plot.
    plot_circle(RING_CENTRE_X, RING_CENTRE_Y, visible_range() * csq_size + 2, 3);
    if (radar) {
        plot_circle(RING_CENTRE_X, RING_CENTRE_Y, SURFACE_RADAR * 2 + 2, 5);
        plot_circle(RING_CENTRE_X, RING_CENTRE_Y, radar_range() * 2 + 2, 5);
    }
}

// Land and sector lines are drawn first so that the units' symbols lie on top of them.
void draw_tracks(int ship, int radar) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    const int x = warship[ship].x, y = warship[ship].y;
    draw_chart_land(x, y, radar);
    draw_chart_sectors(x, y);
    for (int side = 0; side < 2; ++side) {
        const int n = radar ? total_in_sight[side] : total_in_view[side];
        for (int e = 0; e < n && e < SIGHT_LIST_SIZE; ++e) {
            int ux = 0, uy = 0, heading = 0;
            unit_position(side, e, ux, uy, heading);
            int px = 0, py = 0;
            map_pixel(x, y, ux, uy, px, py);
            const int u = sight_list[side][e];
            const bool plane = types_list[side][e] == 1;
            // The middle of a 5-pixel square is 2 in from its corner. The centre is stored before
            // the edge test, so a listed unit off the plot still gets a pointer line, cut at the
            // frame.
            ship_centre_x[side][e] = static_cast<i16>(radar ? px : px + 2);
            ship_centre_y[side][e] = static_cast<i16>(radar ? py : py + 2);
            // What the eye reaches past the plot's edge has no symbol.
            if (!inside_square(px, py)) continue;
            if (radar) {
                if (plane)
                    draw_tiny_blip(px, py, heading);
                else
                    draw_blip(px, py, heading);
            } else if (plane) {
                draw_a_plane(px - 2, py - 2, heading);
            } else if (shore_unit(u)) {
                draw_a_track(px, py, heading, 4, 4);
            } else {
                draw_a_track(px, py, heading, 0, 5);
                if (warship[u].last_points != 0) draw_wakes(u, x, y);
            }
        }
    }
}

// Visits each square of the plot, 71 * 71 = 5,041 on the Bridge Plot and 175 * 175 = 30,625 on the
// Radar Plot. Terrain without a case draws nothing and leaves the background.
void draw_chart_land(int x, int y, int radar) {
    const int s = csq_size;
    for (int i = -total_view; i <= total_view; ++i)
        for (int j = -total_view; j <= total_view; ++j) {
            const int mx = x + j, my = y + i;
            int px = 0, py = 0;
            map_pixel(x, y, mx, my, px, py);
            if (mx < 0 || mx >= MAP_SIZE || my < 0 || my >= MAP_SIZE) {
                // Only the squares directly beside the map draw its border, one piece for each of
                // the four sides. The continue keeps get_terrain from being asked about squares
                // off the map.
                if (mx == -1 && my >= 0 && my < MAP_SIZE) draw_coast_line(0, px, py, radar, 5);
                if (mx == MAP_SIZE && my >= 0 && my < MAP_SIZE) draw_coast_line(2, px, py, radar, 5);
                if (my == -1 && mx >= 0 && mx < MAP_SIZE) draw_coast_line(3, px, py, radar, 5);
                if (my == MAP_SIZE && mx >= 0 && mx < MAP_SIZE) draw_coast_line(1, px, py, radar, 5);
                continue;
            }
            // The Radar Plot reaches 87 squares each way, but land appears on it only within 40.
            if (radar && diagonal_distance(x, y, mx, my) > RADAR_LAND_REACH) continue;
            const int code = get_terrain(mx, my);
            switch (code) {
            case 10: case 11: case 12:
                draw_circle(3, px + s / 2, py + s / 2, s / 3, LAND);
                break;
            case 13: case 16: case 17: case 19: case 22: case 23:
                draw_rectangle(px, py, px + s - 1, py + s - 1, LAND);
                break;
            case 15:
                draw_triangle(px + s / 2, py, px + s - 1, py + s - 1, px + s - 1, py, LAND);
                break;
            case 18:
                draw_triangle(px, py, px, py + s - 1, px + s - 1, py + s - 1, LAND);
                break;
            case 21:
                draw_triangle(px, py + s / 2, px + s - 1, py + s - 1, px + s - 1, py, LAND);
                break;
            case 24:
                draw_triangle(px, py, px + s / 2, py + s - 1, px + s - 1, py, LAND);
                break;
            case 20:
                draw_coast_line(1, px, py, radar, LAND);
                break;
            default:
                // Codes 185 to 208 are pieces 0 to 23, and 115 to 126 repeat pieces 0 to 11: code
                // 190 and code 120 both draw piece 5.
                if (code >= 185 && code <= 208) draw_coast_line(code - 185, px, py, radar, LAND);
                if (code >= 115 && code <= 126) draw_coast_line(code - 115, px, py, radar, LAND);
                break;
            }
        }
}

// Draws the sector borders and writes each sector's name beside its western or southern border.
void draw_chart_sectors(int x, int y) {
    const int right = chart_right(), top = chart_top();
    char text[20];
    set_small_chars();
    int first = x - total_view;
    if (first < 0) first = 0;
    // Rounds up to the next multiple of 40. With the ship at x = 100, first is 65 and the lines
    // fall at 80 and 120.
    for (int mx = (first + 39) / 40 * 40; mx < x + total_view; mx += 40) {
        const int px = (mx - x) * csq_size + CHART_CENTRE_X;
        draw_line(px, chart_base_y + 1, px, top - 1, 13);
        name_ew(mx / 40, text);
        // The name stands right of its line, but is pushed back inside when the line is close to
        // either side of the plot.
        int tx = px + 2 > chart_base_x + 1 ? px + 2 : chart_base_x + 1;
        const int width = char_width[gmode] * static_cast<int>(std::strlen(text));
        if (tx + width > right) tx = right - width;
        draw_gtext(text, tx, chart_base_y + 11, 4);
    }
    first = y - total_view;
    if (first < 0) first = 0;
    for (int my = (first + 39) / 40 * 40; my < y + total_view; my += 40) {
        const int py = (my - y) * csq_size + CHART_CENTRE_Y;
        draw_line(chart_base_x + 1, py, right - 1, py, 13);
        name_ns(my / 40, text);
        int ty = py + 11;
        // The column names stand 11 pixels above the bottom; starting at 22 keeps a row's name off
        // them.
        if (ty < chart_base_y + 22) ty = chart_base_y + 22;
        if (ty > top - 11) ty = top - 11;
        draw_gtext(text, chart_base_x + 1, ty, 4);
    }
    set_large_chars();
}

void draw_coast_line(int piece, int px, int py, int radar, int colour) {
    if (piece < 0 || piece >= 24) return;
    Segment s = coast_table[piece];
    if (radar) {
        // A radar square is 2 pixels wide, so offsets 0 to 2 become 0 and 3 or 4 become 1: piece
        // 0, from (1, 0) to (1, 4), shrinks to (0, 0) to (0, 1).
        auto scale = [](std::int8_t v) { return static_cast<std::int8_t>(v >= 3 ? 1 : 0); };
        s = {scale(s.x1), scale(s.y1), scale(s.x2), scale(s.y2)};
    }
    segment(px, py, s, colour);
}

void draw_blip(int px, int py, int heading) {
    draw_line(px, py, px + adj_tab[heading & 7][0], py + adj_tab[heading & 7][1], 5);
}

// Two points in different colours, where a ship's blip is a line in one colour, tell aircraft from
// ships and still show the heading.
void draw_tiny_blip(int px, int py, int heading) {
    draw_point(px, py, 7);
    draw_point(px + adj_tab[heading & 7][0], py + adj_tab[heading & 7][1], 5);
}

void draw_a_track(int px, int py, int heading, int colour1, int colour2) {
    const auto& t = chart_track[heading & 7];
    // Odd headings have five segments. The empty ones that fill up the table would otherwise leave
    // a dot at the corner.
    const int n = (heading & 1) ? 5 : 7;
    for (int k = 0; k < n; ++k) segment(px, py, t[k], k < 3 ? colour1 : colour2);
}

void draw_a_plane(int px, int py, int heading) {
    const auto& p = plane_shape[heading & 7];
    for (int k = 0; k < 4; ++k) segment(px, py, p[k], k < 3 ? 0 : 5);
}

// Two arms run from the middle of the square, one towards the side the ship left by and one
// towards the side it came in by, so neighbouring wakes join into a track.
void draw_a_wake(int px, int py, int exit, int entry) {
    const int cx = px + 2, cy = py + 2;
    draw_line(cx, cy, cx + 2 * adj_tab[exit & 7][0], cy + 2 * adj_tab[exit & 7][1], 5);
    draw_line(cx, cy, cx + 2 * adj_tab[entry & 7][0], cy + 2 * adj_tab[entry & 7][1], 5);
}

// The buttons stand around text row 24, where chart_bar looks for them. A dimmed button does not
// answer, as both go by the same flags when activate_ship_menu draws them.
void draw_chart_page_flips(int side, int next, int previous) {
    const int x1 = side ? 502 : 6, x2 = side ? 634 : 138, divider = side ? 568 : 72;
    draw_box_outline(x1, 94, x2, 114, PAPER, 0);
    draw_line(divider, 94, divider, 114, 0);
    draw_text("Page ->", 24, side ? 64 : 2, next ? BRIGHT : DIMMED);
    draw_text("<- Page", 24, side ? 73 : 11, previous ? BRIGHT : DIMMED);
}

// Redraws one list at its current page and sets the row count and flip flags that chart_bar and
// the click handlers test. Laying the paper first removes the rows of the page before.
void activate_ship_menu(int side) {
    const int x1 = side ? 502 : 6, x2 = side ? 634 : 138;
    draw_box_outline(x1, 126, x2, 434, PAPER, 0);
    chart_menu_size[side] = 0;
    active_next_page[side] = active_last_page[side] = 0;
    if (total_in_sight[side] != 0) {
        const int n = shown_entries(side);
        const int first = active_ship_menu[side] * SHIP_MENU_SLOTS;
        int rows = 0;
        for (int e = first; e < n && rows < SHIP_MENU_SLOTS; ++e, ++rows) {
            char text[17];
            list_text(side, e, text);
            char line[17];
            // The left list is set flush right, so its names end next to the plot, where the
            // pointer lines start.
            if (side == 0 && std::strlen(text) <= 15)
                std::snprintf(line, sizeof line, "%16s", text);
            else
                std::snprintf(line, sizeof line, "%.16s", text);
            draw_text(line, 4 + rows, side ? 64 : 2, BRIGHT);
        }
        chart_menu_size[side] = static_cast<u16>(rows);
        // There is a next page when entries remain after the last row shown; a page that ends
        // exactly with the list has none.
        active_next_page[side] = first + rows < n;
        active_last_page[side] = active_ship_menu[side] > 0;
    }
    draw_chart_page_flips(side, active_next_page[side], active_last_page[side]);
}

// Switches the row's pointer line on or off. Bars start at 2, so the row is bar - 2; anything
// outside the rows shown is ignored.
void click_on_chart_ship(int side, int bar) {
    const int row = bar - 2;
    if (side < 0 || side > 1 || row < 0 || row >= chart_menu_size[side]) return;
    const int e = active_ship_menu[side] * SHIP_MENU_SLOTS + row;
    if (e >= SIGHT_LIST_SIZE) return;
    // The line starts at the middle of the row: bar 2 is text row 4, y 416 to 431, and 480 - 32 -
    // 24 = 424.
    pointer_line(side ? 504 : 136, 480 - 16 * bar - 24, ship_centre_x[side][e], ship_centre_y[side][e]);
    active_lines[side][row] ^= 1;
}

// Repeats the click on each row whose line is up, which removes the line and clears its flag. It
// must run before a page changes, while the rows still stand for the units the lines were drawn
// to.
void clear_active_lines() {
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < SHIP_MENU_SLOTS; ++row)
            if (active_lines[side][row]) click_on_chart_ship(side, row + 2);
}

void click_on_chart_scan(int side, int flip) {
    if (side < 0 || side > 1) return;
    if (flip == 0 && active_next_page[side]) {
        clear_active_lines();
        ++active_ship_menu[side];
    } else if (flip == 1 && active_last_page[side]) {
        clear_active_lines();
        --active_ship_menu[side];
    } else {
        return;
    }
    activate_ship_menu(side);
}

// The frame itself does not count as part of the plot.
int test_click_on_chart(int x, int y) {
    return (x > chart_base_x && x < chart_right() && y > chart_base_y && y < chart_top()) ? 1 : 0;
}

// Picks the listed unit whose symbol is nearest, turns its list to the right page if needed and
// switches its pointer line as a click on the row would.
void click_on_chart(int x, int y) {
    int best_side = -1, best_e = -1, best = NEAREST;
    for (int side = 0; side < 2; ++side)
        for (int e = 0; e < shown_entries(side) && e < SIGHT_LIST_SIZE; ++e) {
            const int d = diagonal_distance(x, y, ship_centre_x[side][e], ship_centre_y[side][e]);
            // The distance must be below 10, so 9 still hits and 10 misses. Of two units equally
            // near, the first found is kept, the left list before the right.
            if (d < best) {
                best = d;
                best_side = side;
                best_e = e;
            }
        }
    if (best_side < 0) return;
    const int page = best_e / SHIP_MENU_SLOTS;
    if (page != active_ship_menu[best_side]) {
        // The lines of both lists go before the page turns; afterwards the same rows would point
        // to other units and the old lines could not be removed.
        clear_active_lines();
        active_ship_menu[best_side] = static_cast<u16>(page);
        activate_ship_menu(best_side);
    }
    click_on_chart_ship(best_side, best_e % SHIP_MENU_SLOTS + 2);
}

}  // namespace tarvik
