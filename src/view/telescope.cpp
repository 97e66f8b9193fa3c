/*
 * Turns a click on the look view into a close-up of the ship there, a spoken report on it, and
 * then the ordinary view again. telescope_view saves the viewer's square and direction, finds the
 * clicked target square, and calls tele_look to draw the scene and mask it with a round lens. The
 * words are gathered between start_overlay and show_overlay, while the lens is on screen, and the
 * saved values then bring back the former view.
 */
#include "view/telescope.h"

#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "view/battle_effects.h"
#include "view/look_view.h"

namespace tarvik {

void tele_look(int x, int y) {
    good_look(x, y, look_dir, TELE_RANGE, 0);
    draw_line(0, 84, 639, 84, 4);
    draw_circle(ELLIPSE_OUTLINE, TELE_CENTRE_X, TELE_CENTRE_Y, TELE_INNER, 4);
    draw_circle(ELLIPSE_OUTLINE, TELE_CENTRE_X, TELE_CENTRE_Y, TELE_OUTER, 4);
    // The rim between the circles, then all outside the lens down to the
    // caption band.
    fix_fill(7);
    // Both seeds lie halfway across the 16-pixel rim, at y = 456 and y = 108; a seed outside it
    // would flood the lens or its surroundings.
    flood_fill(TELE_CENTRE_X, TELE_CENTRE_Y + TELE_INNER + 8, 4);
    flood_fill(TELE_CENTRE_X, TELE_CENTRE_Y - TELE_INNER - 8, 4);
    fix_fill(4);
    flood_fill(1, 479, 4);
}

void telescope_view(int mx, int my, int presses) {
    const int kept_x = look_x, kept_y = look_y, kept_dir = look_dir;
    // Only a click between the first row beyond the look square and the
    // horizon can fall on a ship.
    const int near_edge = (look_dir & 1) ? square_xdepth[2] : square_depth[1];
    if (my <= near_edge || my >= horizon_line) return;
    int tx = 0, ty = 0;
    if (!focus_telescope(mx, my, tx, ty)) return;
    if (presses == 1) presses += double_click_presses();
    int vx = tx, vy = ty;
    // One press looks from the square just behind the target, seen from the viewer; two or more
    // look from the target square itself. The step back can leave the map, hence the test that
    // follows.
    if (presses <= 1) get_adjacent(tx, ty, op_dir(look_dir), vx, vy);
    if (!legal(vx, vy)) return;
    tele_look(vx, vy);

    u8 list[4] = {NONE, NONE, NONE, NONE};
    const int n = get_surface_warships(tx, ty, list);
    start_overlay();
    for (int i = 0; i < n && i < 4; ++i) {
        const int ship = list[i];
        if (i > 0) up_in_text("and");
        p_ship_name(static_cast<i16>(ship));
        switch (warship[ship].status) {
            case AFLOAT:
                if (!shore_unit(ship)) {
                    up_in_text("heading");
                    up_in_text(directions[warship[ship].heading & 7]);
                }
                break;
            case AGROUND: up_in_text("is grounded"); break;
            case SINKING: up_in_text("is sinking"); break;
            case WRECK: up_in_text("is wrecked"); break;
            default: break;
        }
    }
    end_sentence();
    if (n > 0) {
        up_in_text("The range is");
        const int first = list[0];
        // The range runs from the viewer's saved square, not from the close-up's viewpoint, and to
        // the first ship listed only.
        p_yards(static_cast<i16>(diagonal_distance(kept_x, kept_y, warship[first].x, warship[first].y)));
        end_sentence();
    }
    show_overlay("It looks like ");
    take_a_look(kept_x, kept_y, kept_dir, 1);
    clear_in_text();
    show_paper(60);
}

}  // namespace tarvik
