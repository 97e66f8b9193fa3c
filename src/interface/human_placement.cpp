/*
 * Lets a player choose the starting sector of a task force by clicking on the plot inside a marked
 * box. place_human_force draws the box, then repeats prompt, click and checks until a sector is
 * accepted. The click reaches it through the shared tactical_sx and tactical_sy, not through a
 * return value.
 */
#include "interface/human_placement.h"

#include "core/land.h"
#include "core/placement.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "interface/tactical_map.h"

namespace tarvik {

namespace {

int lo(int a, int b) { return a < b ? a : b; }
int hi(int a, int b) { return a < b ? b : a; }

}  // namespace

void draw_entry_box(int t) {
    const TaskForce& f = tf[t];
    const int x1 = PLOT_BASE_X + PS_SIZE * lo(f.entry_x1, f.entry_x2);
    const int y1 = PLOT_BASE_Y + PS_SIZE * lo(f.entry_y1, f.entry_y2);
    // The far edge lies one sector beyond the last: sectors 3 to 5 span 3 to 6 times PS_SIZE. The
    // entry corners may be given in either order, hence lo and hi.
    const int x2 = PLOT_BASE_X + PS_SIZE * (hi(f.entry_x1, f.entry_x2) + 1);
    const int y2 = PLOT_BASE_Y + PS_SIZE * (hi(f.entry_y1, f.entry_y2) + 1);
    set_xor();
    // The sides stop short of the corners, so no pixel is turned twice.
    draw_line(x1, y1, x2, y1, 10);
    draw_line(x1, y2, x2, y2, 10);
    if (y2 - y1 > 1) {
        draw_line(x1, y1 + 1, x1, y2 - 1, 10);
        draw_line(x2, y1 + 1, x2, y2 - 1, 10);
    }
    clear_xor();
}

int in_entry_box(int t) {
    const TaskForce& f = tf[t];
    return (tactical_sx >= lo(f.entry_x1, f.entry_x2) && tactical_sx <= hi(f.entry_x1, f.entry_x2) &&
            tactical_sy >= lo(f.entry_y1, f.entry_y2) && tactical_sy <= hi(f.entry_y1, f.entry_y2))
               ? 1
               : 0;
}

// place_human_force has no way out except an accepted sector, so a box where this gives 0 would
// hold the player there.
int free_sea_in_box(int t) {
    const TaskForce& f = tf[t];
    for (int sx = lo(f.entry_x1, f.entry_x2); sx <= hi(f.entry_x1, f.entry_x2) && sx < N_SECTORS; ++sx)
        for (int sy = lo(f.entry_y1, f.entry_y2); sy <= hi(f.entry_y1, f.entry_y2) && sy < N_SECTORS; ++sy)
            if (!sector_taken(sx, sy) && !land_sector(sx, sy)) return 1;
    return 0;
}

void read_plot_click() {
    for (;;) {
        int x = 0, y = 0;
        mouse_move(x, y);
        if (test_click_on_plot(x, y)) {
            // The fourth argument is 0 while the pointer merely hovers and 1 for a press.
            click_on_plot(x, y, 0, NONE);
        } else if (last_sx != NONE) {
            // Resetting last_sx makes this clearing happen once as the pointer leaves the plot,
            // not on every pass.
            clear_text(18, 4, 59);
            last_sx = last_sy = NONE;
        }
        int count = 0, px = 0, py = 0;
        mouse_press(0, count, px, py);
        if (count > 0) {
            // The place of the press is used, as the pointer may have moved since. A press off the
            // plot also ends the wait, so the caller must check the sector itself.
            if (test_click_on_plot(px, py)) click_on_plot(px, py, 1, NONE);
            clear_mouse();
            return;
        }
    }
}

void place_human_force(int t, int ship) {
    draw_plot(ship);
    draw_entry_box(t);
    show_hand();
    for (;;) {
        start_overlay();
        p_admiral(tf[t].nation);
        comma();
        up_in_text("position the task force based around");
        p_name(static_cast<i16>(ship));
        up_in_text("anywhere in the marked box.");
        show_message();
        read_plot_click();
        // A sector outside the box brings the prompt back without a notice.
        if (!in_entry_box(t)) continue;
        if (sector_taken(tactical_sx, tactical_sy)) {
            show_analysis(NOTICE_SECTOR_OCCUPIED, 0, 0);
        } else if (land_sector(tactical_sx, tactical_sy)) {
            show_analysis(NOTICE_AWAY_FROM_LAND, 0, 0);
        } else if (set_question("Are you satisfied with this sector (Y/N):", 1, 2, 'Y', 'N') == 'Y') {
            break;
        }
    }
    hide_hand();
    // Stored only after the player's Y, so refused sectors never reach the task force.
    tf[t].sx = static_cast<u8>(tactical_sx);
    tf[t].sy = static_cast<u8>(tactical_sy);
}

}  // namespace tarvik
