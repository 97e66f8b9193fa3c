/*
 * Paints the tactical map and its report panel, and answers clicks on them. draw_plot paints the
 * frame, then draw_plot_board adds land, report symbols and searched areas for the force of the
 * given ship. A click on the board names its sector and passes through show_reports, which gathers
 * that sector's reports into srep_list and shows the first; the page buttons then step
 * srep_displayed through that list. Reports live in srep and are chained by their next fields from
 * each force's srep_list, so srep_list here holds numbers that go stale once a report is deleted
 * and must then be gathered again.
 */
#include "interface/tactical_map.h"

#include <cstdio>
#include <cstring>

#include "combat/air_sections.h"
#include "combat/section_orders.h"
#include "core/chains.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "interface/colours.h"
#include "interface/reference_pages.h"
#include "interface/view_manager.h"
#include "signals/srep_table.h"

namespace tarvik {

// Report numbers for the sector last looked up; the first n_sreps entries count, the rest are
// leftovers.
u8 srep_list[MAX_SREP_PAGES];
i16 n_sreps = 0;
// A position in srep_list, not a report number; NONE while the panel shows no report.
i16 srep_displayed = NONE;
// The sector named in the header, kept so that a second click in it does not redraw the name.
i16 last_sx = NONE, last_sy = NONE;
// click_on_plot changes these when its set argument is 1; other clicks look at a sector without
// choosing it.
i16 tactical_sx = 0, tactical_sy = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(tactical_sx), TARVIK_STATE(tactical_sy), TARVIK_STATE(srep_displayed),
                                     TARVIK_STATE(last_sx), TARVIK_STATE(last_sy), TARVIK_STATE(n_sreps),
                                     TARVIK_STATE(srep_list)};
extern constinit const StateList tactical_map_state = state_list("tactical_map", state_items);

namespace {

constexpr int PLOT_TOP = PLOT_BASE_Y + PLOT_SIZE;    // 458
constexpr int PLOT_RIGHT = PLOT_BASE_X + PLOT_SIZE;  // 390
constexpr int SECTOR_ROW = 4, SECTOR_COLUMN = 59;
// Row 22 carries the course line, so the lists above it must end here.
constexpr int LAST_PANEL_ROW = 21;

// Arrowheads by heading: four points about the symbol's centre, y up; lines
// run from the first to each of the others.
const i16 plot_symbol[8][4][2] = {
    {{-10, 0}, {-4, 0}, {-7, 3}, {-7, -3}}, {{-7, 7}, {-3, 3}, {-7, 4}, {-4, 7}},
    {{0, 10}, {0, 4}, {-3, 7}, {3, 7}},     {{7, 7}, {3, 3}, {7, 4}, {4, 7}},
    {{10, 0}, {4, 0}, {7, 3}, {7, -3}},     {{7, -7}, {3, -3}, {7, -4}, {4, -7}},
    {{0, -10}, {0, -4}, {-3, -7}, {3, -7}}, {{-7, -7}, {-3, -3}, {-7, -4}, {-4, -7}}};

const char* const air_role_name[7] = {"Fighter",      "Dive bomber", "Scout bomber", "Torpedo bomber",
                                      "Patrol plane", "Seaplane",    "High level bomber"};
// In the order of the counts get_srep_list3 gives for own ships; the damaged of kind k are found
// at k + 3.
const char* const general_kind_name[3] = {"Destroyer", "Transport", "Large ship"};
// Indexed from 1 to 4 by the ampm value of get_the_time.
const char* const day_part[5] = {"", "am", "Noon", "pm", "Midnight"};

void clear_report_panel() { draw_box_outline(398, 126, 634, 402, PAPER, 0); }

void text_at(int row, int column, const char* text) { draw_text(text, row, column, BRIGHT); }

// A blank stands in for the missing "s", because the formats that use this take exactly one
// character.
char plural(int n) { return n > 1 ? 's' : ' '; }

// A section counts on the map of a force that is not the island's only when
// it was up before the report that places the flagship was made.
int ok_time_wise(int s, int r) {
    // Both times become minutes of the day: a launch at 9.30 is 570 and a report at 10.05 is 605,
    // so the section counts. Equal times do not.
    return 60 * section[s].launch_hour + section[s].launch_minute < 60 * srep[r].hour + srep[r].minute;
}

// True for the flagship of a force alone; other members of the force give 0.
int from_task_force(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    const int t = warship[ship].task_force;
    return (t < MAX_TASK_FORCES && tf_flagship(t) == ship) ? 1 : 0;
}

// The source of the report picks the symbol first; age and heading matter just for the symbol
// drawn last.
void draw_plot_symbol(int px, int py, int r) {
    const SectorReport& p = srep[r];
    const int from_type = get_srep_from_type(r);
    if (from_type == SREP_COMSUBPAC && p.kind == SREP_OWN_SHIPS) {
        draw_line(px - 3, py - 1, px + 3, py - 1, 0);
        draw_line(px, py, px, py + 1, 0);
        draw_line(px + 1, py, px + 1, py + 2, 0);
        return;
    }
    // Four rings of radius 3, 6, 9 and 12, with no arrow even if the report has a heading.
    if (from_type == SREP_RADIO) {
        for (int radius = 3; radius <= 12; radius += 3) draw_circle(2, px, py, radius, 0);
        return;
    }
    const int age = time_difference(clock_hours, clock_mins, p.hour, p.minute);
    const int colour = age <= 6 ? 12 : 8;
    draw_circle(2, px, py, 3, colour);
    draw_circle(2, px, py, 2, colour);
    // Headings 0 to 7 index the arrow table; from 8 up the course is unknown and the circle stands
    // alone.
    if (p.heading < 8) {
        // Heading 2, for example, runs a shaft from (0, 10) to (0, 4) and barbs to (-3, 7) and (3,
        // 7): an arrow pointing up, its tail just clear of the circle of radius 3.
        const auto& a = plot_symbol[p.heading];
        for (int k = 1; k < 4; ++k) draw_line(px + a[0][0], py + a[0][1], px + a[k][0], py + a[k][1], 0);
    }
}

// Draws the routes of the airgroup's searching sections, starting from the plotted report at px,
// py.
void draw_covered_area(int t, int ag, int px, int py, int r) {
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    const Airgroup& g = tf[t].airgroups[ag];
    for (int i = 0; i < g.count && i < AIRGROUP_SIZE; ++i) {
        const int s = g.sections[i];
        if (s >= MAX_SECTIONS || !section_operational(s)) continue;
        // Sections of force 0 count while still on the ground; those of other forces must be
        // airborne and have left before report r.
        if (t != 0 && !(section_airborne(s) && ok_time_wise(s, r))) continue;
        const AirSection& a = section[s];
        if (a.order != ORDER_SCOUT && a.order != ORDER_ARMED_SEARCH) continue;
        int x1 = 0, y1 = 0;
        get_plot_centre(a.route_sx[0], a.route_sy[0], x1, y1);
        draw_xline(px, py, x1, y1, 14);
        // Two route points close a triangle back to the start. Otherwise the single leg stands for
        // the way out and back.
        if (a.route_points == 2) {
            int x2 = 0, y2 = 0;
            get_plot_centre(a.route_sx[1], a.route_sy[1], x2, y2);
            draw_xline(x1, y1, x2, y2, 14);
            draw_xline(x2, y2, px, py, 14);
        }
    }
}

void set_button(int x1, int x2, int row, int column, const char* text, int bright) {
    draw_box_outline(x1, 94, x2, 114, PAPER, 0);
    draw_text(text, row, column, bright ? BRIGHT : DIMMED);
}

// The reports of the force's list that lie in the sector, in list order.
int collect_reports(int t, int sx, int sy) {
    n_sreps = 0;
    for_each_report(t, [&](int r) {
        // Reports past MAX_SREP_PAGES are left out, which keeps the write inside srep_list. The
        // cast relies on report numbers fitting in a byte.
        if (srep[r].sx == sx && srep[r].sy == sy && n_sreps < MAX_SREP_PAGES) srep_list[n_sreps++] = static_cast<u8>(r);
    });
    return n_sreps;
}

// NONE covers both a ship number outside the table and a ship that belongs to no valid force, so
// callers need one test.
int force_of(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return NONE;
    return warship[ship].task_force < MAX_TASK_FORCES ? warship[ship].task_force : NONE;
}

// For this kind of report seen[t] is the number of ships of type t.
void show_enemy_ships(const SectorReport& p, int r) {
    text_at(8, 59, "Enemy forces");
    char line[32];
    int row = 9, listed = 0, other = 0, other_hurt = 0;
    for (int t = 0; t < 11; ++t) {
        if (p.seen[t] == 0) continue;
        const int crippled = get_srep_list2(r, t), damaged = get_srep_list3(r, t);
        const int lines = 1 + (crippled > 0) + (damaged > 0);
        // A type is listed with all its lines or not at all, and row 21 stays free for the sum. At
        // row 19 a type needing three lines would end on 21, past the limit of 20, so it is
        // summed; a later type needing one line can still take row 19.
        if (row + lines - 1 > LAST_PANEL_ROW - 1) {
            // What does not fit is summed up on the last row, by ships.
            other += p.seen[t];
            // The sum makes no difference between crippled and damaged; both appear as damaged.
            other_hurt += crippled + damaged;
            continue;
        }
        std::snprintf(line, sizeof line, "%2d %s%c", p.seen[t], warship_type[t], plural(p.seen[t]));
        text_at(row++, 51, line);
        if (crippled > 0) {
            std::snprintf(line, sizeof line, "(%d crippled)", crippled);
            text_at(row++, 54, line);
        }
        if (damaged > 0) {
            std::snprintf(line, sizeof line, "(%d damaged)", damaged);
            text_at(row++, 54, line);
        }
        ++listed;
    }
    if (other > 0) {
        std::snprintf(line, sizeof line, "%2d Other ship%c", other, plural(other));
        text_at(LAST_PANEL_ROW, 51, line);
        if (other_hurt > 0) {
            std::snprintf(line, sizeof line, "(%d damaged)", other_hurt);
            text_at(LAST_PANEL_ROW, 65, line);
        }
    }
    if (listed == 0 && other == 0) text_at(12, 56, "No enemy in sight");
}

// Here seen[i] is a ship number, unlike the counts in an enemy report, and get_srep_list2 gives
// that ship's state under the same index i.
void show_own_ships(const SectorReport& p, int r) {
    text_at(8, 56, "Friendly forces");
    char line[32];
    int row = 9;
    // The row advances with i even when a ship number is skipped, which leaves a blank row in its
    // place.
    for (int i = 0; i < p.count && i < 11 && row <= LAST_PANEL_ROW; ++i, ++row) {
        const int ship = p.seen[i];
        if (ship >= MAX_WARSHIPS) continue;
        const int c = warship[ship].ship_class;
        const int type = c < MAX_CLASSES ? class_[c].type : 0;
        text_at(row, 51, short_type_name[type < 11 ? type : 0]);
        text_at(row, 55, warship[ship].name);
        const int state = get_srep_list2(r, i);
        if (state == 1) text_at(row, 68, "(crippled)");
        if (state == 2) text_at(row, 68, "(damaged)");
    }
    // These kinds share the rows left under the named ships. After eleven ships only rows 20 and
    // 21 remain, so if all three kinds are present the large ships are not shown.
    for (int k = 0; k < 3 && row <= LAST_PANEL_ROW; ++k) {
        const int n = get_srep_list3(r, k);
        if (n == 0) continue;
        std::snprintf(line, sizeof line, "%d %s%c", n, general_kind_name[k], plural(n));
        text_at(row, 51, line);
        if (get_srep_list3(r, k + 3) > 0) {
            std::snprintf(line, sizeof line, "(%d damaged)", get_srep_list3(r, k + 3));
            text_at(row, 65, line);
        }
        ++row;
    }
}

// The planes of each role from row `first` down to row `last`; when the
// roles outnumber the rows, the last row sums up the planes of the rest.
void list_roles(const u8* planes, int first, int last) {
    int roles = 0;
    for (int role = 0; role < 7; ++role) roles += planes[role] != 0;
    const int rows = last - first + 1;
    // Rows 9 to 14 make six: six roles are all named, but seven leave five named and the last row
    // for the planes of the other two.
    const int named = roles <= rows ? roles : rows - 1;
    char line[32];
    int row = first, other = 0;
    for (int role = 0; role < 7; ++role) {
        if (planes[role] == 0) continue;
        if (row - first >= named) {
            other += planes[role];
            continue;
        }
        std::snprintf(line, sizeof line, "%2d %s%c", planes[role], air_role_name[role], plural(planes[role]));
        text_at(row++, 51, line);
    }
    if (other == 0) return;
    std::snprintf(line, sizeof line, "%2d Other plane%c", other, plural(other));
    text_at(last, 51, line);
}

// In an aircraft report seen holds enemy planes by role and extra the friendly ones, seven roles
// each.
void show_aircraft(const SectorReport& p) {
    text_at(8, 57, "Enemy aircraft");
    // The friendly heading sits on row 15, so the enemy roles end above it.
    list_roles(p.seen, 9, 14);
    text_at(15, 55, "Friendly aircraft");
    list_roles(p.extra, 16, LAST_PANEL_ROW);
}

}  // namespace

// Sectors count from the lower left corner, so sy grows northward. click_on_plot does the reverse
// by division, and the two must keep the same base and PS_SIZE.
void get_plot_centre(int sx, int sy, int& px, int& py) {
    px = PLOT_BASE_X + 3 + PS_SIZE * sx;
    py = PLOT_BASE_Y + 3 + PS_SIZE * sy;
}

// The border itself does not count, so an accepted click gives offsets above zero and a sector on
// the board.
int test_click_on_plot(int x, int y) {
    return (x > PLOT_BASE_X && x < PLOT_RIGHT && y > PLOT_BASE_Y && y < PLOT_TOP) ? 1 : 0;
}

void draw_plot(int ship) {
    draw_box_outline(16, 84, 638, 468, 6, 0);
    draw_box_outline(454, 446, 570, 466, PAPER, 0);
    draw_text("Tactical Map", 2, 59, BRIGHT);
    draw_box_outline(398, 414, 634, 434, PAPER, 0);
    draw_text("Sector", SECTOR_ROW, 51, BRIGHT);
    draw_box_outline(398, 94, 634, 114, PAPER, 0);
    draw_line(476, 94, 476, 114, 0);
    draw_line(556, 94, 556, 114, 0);
    set_all_invisible();
    tactical_map_flag = SHOWN;
    under_layer = UNDER_MAP;
    draw_plot_board(ship);
    // The header box has just been painted blank; forgetting the last sector makes the next click
    // write its name even if it is the same one.
    last_sx = last_sy = NONE;
    srep_displayed = NONE;
}

// Also used to repaint after a discard. It blanks the panel and dims the buttons but leaves
// srep_displayed and srep_list alone, so the caller has to set those right afterwards.
void draw_plot_board(int ship) {
    clear_report_panel();
    if (n_colours == 16) {
        draw_box_outline(PLOT_BASE_X, PLOT_BASE_Y, PLOT_RIGHT, PLOT_TOP, 3, 0);
    } else {
        // Each rectangle lies an eighth of the board further in than the one before, in colours 50
        // to 53; the last covers the middle quarter of the width and height. They must be drawn
        // from the outside in.
        const int inset = PLOT_SIZE / 8;
        for (int i = 0; i < 4; ++i)
            draw_rectangle(PLOT_BASE_X + i * inset, PLOT_BASE_Y + i * inset, PLOT_RIGHT - i * inset,
                           PLOT_TOP - i * inset, 50 + i);
        draw_rect_outline(PLOT_BASE_X, PLOT_BASE_Y, PLOT_RIGHT, PLOT_TOP, 0);
    }
    // The island's sector column and row.
    draw_line(202, PLOT_BASE_Y, 202, PLOT_TOP, 7);
    draw_line(209, PLOT_BASE_Y, 209, PLOT_TOP, 7);
    draw_line(PLOT_BASE_X, 270, PLOT_RIGHT, 270, 7);
    draw_line(PLOT_BASE_X, 277, PLOT_RIGHT, 277, 7);
    draw_gtext("NW", 27, 451, 0);
    draw_gtext("SW", 27, 109, 0);
    draw_gtext("NE", 362, 451, 0);
    draw_gtext("SE", 362, 109, 0);
    draw_plot_flips(0, 0, 0);
    for (const LandBlock& b : land_block) {
        // An entry without any extent is an empty slot of the table.
        if (b.len_x == 0 && b.len_y == 0) continue;
        int px = 0, py = 0;
        get_plot_centre(b.sx, b.sy, px, py);
        // The dot grows with the block's x length alone: radius 1 up to 6, 2 up to 12, then 3.
        draw_circle(3, px, py, b.len_x <= 6 ? 1 : b.len_x <= 12 ? 2 : 3, 11);
    }
    // Without a force the board still shows land and island lines, but no reports.
    const int t = force_of(ship);
    if (t == NONE) return;
    int own_seen = 0;
    for_each_report(t, [&](int r) {
        int px = 0, py = 0;
        get_plot_centre(srep[r].sx, srep[r].sy, px, py);
        draw_plot_symbol(px, py, r);
        const int from_type = get_srep_from_type(r);
        if (from_type == SREP_SHIP && srep[r].from == ship) {
            // The ship's first report in the list gets the range rings and the searches of all its
            // airgroups; later ones keep just their symbol. The return ends the work on this
            // report, not the walk through the list.
            if (own_seen++ > 0) return;
            draw_concentrix(px, py, NM_100, NM_500, NM_100, 14);
            for (int ag = 0; ag < N_AIRGROUPS; ++ag) draw_covered_area(t, ag, px, py, r);
        } else if (srep[r].kind == SREP_OWN_SHIPS && from_type == SREP_SHIP && from_task_force(srep[r].from)) {
            // For another flagship's report on own ships, just the SCOUT airgroup's searches are
            // drawn.
            draw_covered_area(warship[srep[r].from].task_force, SCOUT, px, py, r);
        }
    });
}

// Steps through an eighth of the circle with integers and mirrors each point eight ways. The sign
// of d tells whether py stays or drops by one: radius 3 gives (0, 3), (1, 3), then (2, 2).
void clipped_circle(int x, int y, int r, int every, int colour, int x1, int y1, int x2, int y2) {
    int px = 0, py = r, d = 3 - 2 * r;
    auto plot8 = [&](int a, int b) {
        // Thins the circle to dots by skipping steps along the eighth; every must not be 0.
        if (a % every != 0) return;
        const int pts[8][2] = {{a, b}, {-a, b}, {a, -b}, {-a, -b}, {b, a}, {-b, a}, {b, -a}, {-b, -a}};
        for (const auto& p : pts) {
            const int qx = x + p[0], qy = y + p[1];
            if (qx >= x1 && qx <= x2 && qy >= y1 && qy <= y2) draw_point(qx, qy, colour);
        }
    };
    while (px < py) {
        plot8(px, py);
        if (d < 0) {
            d += 4 * px + 6;
        } else {
            d += 4 * (px - py) + 10;
            --py;
        }
        ++px;
    }
    // The loop stops before the diagonal, so a point that falls exactly on it is drawn here.
    if (px == py) plot8(px, py);
}

void draw_concentrix(int x, int y, int first, int last, int step, int colour) {
    // A step of zero or less would keep r from ever passing last.
    if (step <= 0) return;
    // k is also the dot spacing: the first ring is solid, the second takes every other step, and
    // so on outward.
    for (int k = 1, r = first; r <= last; ++k, r += step)
        clipped_circle(x, y, r, k, colour, PLOT_BASE_X, PLOT_BASE_Y, PLOT_RIGHT, PLOT_TOP);
}

// The caller's text must hold 20 characters. Named land gives its own name, and other sectors
// their distance from sector (26, 26).
void name_sector(int sx, int sy, char* text) {
    const int b = find_land_block(sx, sy);
    if (b != NONE && b < MAX_LAND_BLOCKS && land_block[b].name[0] != '\0') {
        std::snprintf(text, 20, "%s", land_block[b].name);
        return;
    }
    char ns[20], ew[20];
    // Sector (30, 20) becomes "South 6 East 4". On the centre lines the zero reads "North 0" and
    // "West 0".
    if (sy >= 26)
        std::snprintf(ns, sizeof ns, "North %d", sy - 26);
    else
        std::snprintf(ns, sizeof ns, "South %d", 26 - sy);
    if (sx > 26)
        std::snprintf(ew, sizeof ew, " East %d", sx - 26);
    else
        std::snprintf(ew, sizeof ew, " West %d", 26 - sx);
    // At most 9 and 10 characters, which with the closing null fill the 20 exactly.
    std::snprintf(text, 20, "%.9s%.10s", ns, ew);
}

// Expects a point that test_click_on_plot accepts, since the division is not checked against the
// board's edges.
void click_on_plot(int x, int y, int set, int ship) {
    const int sx = (x - PLOT_BASE_X) / PS_SIZE, sy = (y - PLOT_BASE_Y) / PS_SIZE;
    if (sx != last_sx || sy != last_sy) {
        char name[20];
        name_sector(sx, sy, name);
        clear_text(19, SECTOR_ROW, SECTOR_COLUMN);
        draw_text(name, SECTOR_ROW, SECTOR_COLUMN, 4);
        last_sx = static_cast<i16>(sx);
        last_sy = static_cast<i16>(sy);
    }
    if (set == 1) {
        tactical_sx = static_cast<i16>(sx);
        tactical_sy = static_cast<i16>(sy);
    }
    // Runs even when the sector is unchanged, so a repeated click goes back to its first report.
    if (ship != NONE) show_reports(ship, sx, sy);
}

void show_reports(int ship, int sx, int sy) {
    const int t = force_of(ship);
    if (t == NONE || collect_reports(t, sx, sy) == 0) {
        // With no force collect_reports is not called, so the count of an earlier sector has to be
        // cleared here.
        n_sreps = 0;
        srep_displayed = NONE;
        clear_report_panel();
        draw_plot_flips(0, 0, 0);
        return;
    }
    display_srep(srep_list[0]);
    srep_displayed = 0;
    draw_plot_flips(n_sreps > 1, 1, 0);
}

void show_report_time(int hour, int minute) {
    i16 month = 1, day = 1, ampm = 1, h = 0, m = 0;
    get_the_time(static_cast<i16>(hour), static_cast<i16>(minute), &month, &day, &ampm, &h, &m);
    char text[32];
    // An ampm or month out of range falls back to "am" or the first month rather than index past
    // its table. Hour 9 and minute 5 print as "9.05".
    std::snprintf(text, sizeof text, "%d.%02d %s %s %d", h, m, day_part[ampm < 1 || ampm > 4 ? 1 : ampm],
                  month_table[month < 1 || month > 12 ? 0 : month - 1], day);
    text_at(7, 57, text);
}

void get_section_name(char* text, int s) {
    if (s < 0 || s >= MAX_SECTIONS) {
        text[0] = '\0';
        return;
    }
    const AirSection& a = section[s];
    const char* base = a.base_ship < MAX_WARSHIPS ? warship[a.base_ship].name : "";
    const char* type = a.aircraft < MAX_AIR_CLASSES ? air_class[a.aircraft].name : "";
    // Four letters of the base, eight of the type and the fixed "_", "_V" take up to 15
    // characters, leaving four for the squadron number before it is cut.
    std::snprintf(text, 20, "%.4s_%.8s_V%d", base, type, a.squadron);
}

// Takes a report number, not a page; it just draws, and callers keep srep_displayed and the
// buttons in step.
void display_srep(int r) {
    if (r < 0 || r >= MAX_SECTOR_REPORTS) return;
    const SectorReport& p = srep[r];
    clear_report_panel();
    text_at(6, 51, "Report by:");
    char who[20] = "";
    // The source decides what p.from means: a warship number for a ship, a section number for a
    // section. An unknown source leaves the name empty.
    switch (get_srep_from_type(r)) {
    case SREP_SHIP:
        if (p.from < MAX_WARSHIPS) std::snprintf(who, sizeof who, "%s", warship[p.from].name);
        break;
    case SREP_SECTION:
        get_section_name(who, p.from);
        break;
    case SREP_COMSUBPAC:
        std::snprintf(who, sizeof who, "Comsubpac");
        break;
    case SREP_RADIO:
        std::snprintf(who, sizeof who, "Cincpac");
        break;
    default:
        break;
    }
    text_at(6, 62, who);
    text_at(7, 51, "Time:");
    show_report_time(p.hour, p.minute);
    // The kind must be tested before seen is read, as each kind stores something different there.
    switch (p.kind) {
    case SREP_ENEMY_SHIPS:
        show_enemy_ships(p, r);
        break;
    case SREP_OWN_SHIPS:
        show_own_ships(p, r);
        break;
    case SREP_AIRCRAFT:
        show_aircraft(p);
        break;
    case SREP_SOURCE:
        text_at(13, 54, "~~radio activity~~");
        break;
    default:
        break;
    }
    text_at(22, 51, "Course:");
    text_at(22, 59, p.heading < 8 ? directions[p.heading] : "unknown");
}

// The arguments follow the buttons from left to right, not the order of the pages.
void draw_plot_flips(int next, int discard, int previous) {
    set_button(398, 476, 24, 52, "Page ->", next);
    set_button(476, 556, 24, 62, "Discard", discard);
    set_button(556, 634, 24, 72, "<- Page", previous);
}

void click_on_plot_flips(int part, int ship) {
    if (srep_displayed == NONE || n_sreps == 0) return;
    switch (part) {
    case PLOT_NEXT:
        if (srep_displayed >= n_sreps - 1) return;
        ++srep_displayed;
        display_srep(srep_list[srep_displayed]);
        // With three reports, moving from the first to the second keeps "Page ->" bright (1 < 2);
        // moving to the third dims it.
        draw_plot_flips(srep_displayed < n_sreps - 1, 1, 1);
        break;
    case PLOT_PREVIOUS:
        if (srep_displayed == 0) return;
        --srep_displayed;
        display_srep(srep_list[srep_displayed]);
        // Having stepped back, there is sure to be a later page, so the first button is bright.
        draw_plot_flips(1, 1, srep_displayed > 0);
        break;
    case PLOT_DISCARD: {
        const int t = force_of(ship);
        if (t == NONE) return;
        const int r = srep_list[srep_displayed];
        // Read before the deletion, because the report's slot is free afterwards.
        const int sx = srep[r].sx, sy = srep[r].sy;
        delete_sector_report(t, r);
        // The board must be repainted to take away the report's symbol, and comes first because it
        // blanks the panel that show_reports then fills from a fresh list.
        draw_plot_board(ship);
        show_reports(ship, sx, sy);
        break;
    }
    default:
        break;
    }
}

// Unlinks the report and frees its slot, without touching srep_list or the screen.
void delete_sector_report(int t, int r) {
    if (t < 0 || t >= MAX_TASK_FORCES || r < 0 || r >= MAX_SECTOR_REPORTS) return;
    // This is the link that leads to r, so the head of the list needs no case of its own. A null
    // link leaves everything unchanged.
    u8* link = link_to(tf[t].srep_list, MAX_SECTOR_REPORTS, r, report_link);
    if (!link) return;
    *link = srep[r].next;
    // Cleared after the link has taken over its value; the other way round, the rest of the
    // force's list would be lost.
    srep[r].next = NONE;
    set_srep_active(r, SREP_FREE);
}

}  // namespace tarvik
