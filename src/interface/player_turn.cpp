/*
 * Runs one player's turn at the bridge: sightings are listed, the view is shown, and orders are
 * taken until the player finishes, the signal slots run out, the battle ends or max_orders is
 * reached. human_decision drives this, and input_command composes one order by waiting on
 * read_click. read_click polls the mouse, lights the bar under it through bar_activated and hands
 * a press to test_mouse_effect, which passes it to the display it fell on. The lit bar is drawn in
 * XOR, so it must come off before the screen beneath it changes.
 */
#include "interface/player_turn.h"

#include <cstdio>
#include <cstdlib>

#include "combat/scoring.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "interface/flagship_report.h"
#include "interface/menu_file.h"
#include "interface/plots.h"
#include "interface/reference_pages.h"
#include "interface/signal_book.h"
#include "interface/sound.h"
#include "interface/tactical_map.h"
#include "interface/view_manager.h"
#include "signals/checking.h"
#include "signals/coding.h"
#include "signals/signal_table.h"
#include "view/look_view.h"
#include "view/telescope.h"

namespace tarvik {

// The stretch from high_x1 to high_x2 has a meaning only while high_bar is not NONE.
i16 high_bar = NONE, high_x1 = 0, high_x2 = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(high_bar), TARVIK_STATE(high_x1), TARVIK_STATE(high_x2)};
extern constinit const StateList player_turn_state = state_list("player_turn", state_items);

namespace {

constexpr int ESCAPE = 27;
constexpr int ORDER_ENDED = '.';
constexpr int PAPER_HEIGHT = 60;

// Bars counted from each display's title row.
constexpr int BOOK_TITLE_ROW = 6;
constexpr int PLOT_TITLE_ROW = 2;
// Each is a text row less its title row: the book's flips are 22 - 6 = 16 and its controls 24 - 6
// = 18, the list flips and map buttons 24 - 2 = 22.
constexpr int BOOK_FLIPS = 16, BOOK_CONTROLS = 18, LIST_FLIPS = 22, MAP_BUTTONS = 22;

// The entry count has six bits and could read 63, while a page shows at most 13 lines. The cap
// keeps the text bars in rows 8 to 20, clear of the flips in row 22.
int page_lines(int m) {
    if (m < 0 || m >= N_MENU_PAGES) return 0;
    const int n = get_menu_entries(m);
    return n < MAX_PAGE_LINES ? n : MAX_PAGE_LINES;
}

// A number outside 0..100 means that no menu is up. Send ends an order only in that state.
int menu_active() { return active_menu >= 0 && active_menu < N_MENU_PAGES; }

// The bar found: highlighted (row is 1-based) when asked, and returned.
int lit(int bar, int hl, int row, int x1, int x2) {
    // With hl 0 highlight returns at once, so a click can use the same hit test without touching
    // the screen.
    highlight(hl, row - 1, x1, x2);
    return bar;
}

// A line in row 8 becomes bar 2, so a caller's bar - 2 is its index on the page. Gaps between the
// buttons, such as x from 86 to 90, give NONE.
int book_bar(int x, int r, int& part, int hl) {
    if (r == BOOK_TITLE_ROW) return lit(0, hl, r, 20, 220);
    if (!menu_active()) {
        if (r != 24) return NONE;
    } else {
        if (r >= 8 && r <= 7 + page_lines(active_menu)) return lit(r - BOOK_TITLE_ROW, hl, r, 20, 220);
        if (r == 22) {
            // A flip answers only while the page has a neighbour in that direction; otherwise the
            // row stays dark and a press does nothing.
            if (x < 118 && get_next_page(active_menu)) {
                part = PAGE_FORWARD;
                return lit(BOOK_FLIPS, hl, r, 26, 118);
            }
            if (x > 122 && get_last_page(active_menu)) {
                part = PAGE_BACK;
                return lit(BOOK_FLIPS, hl, r, 122, 214);
            }
            return NONE;
        }
    }
    if (r != 24) return NONE;
    if (x < 86) {
        part = CONTROL_SEND;
        return lit(BOOK_CONTROLS, hl, r, 26, 86);
    }
    if (x > 90 && x < 150) {
        part = CONTROL_ERASE;
        return lit(BOOK_CONTROLS, hl, r, 90, 150);
    }
    if (x > 154) {
        part = CONTROL_FINISH;
        return lit(BOOK_CONTROLS, hl, r, 154, 214);
    }
    return NONE;
}

// part is the list, 0 left and 1 right; side is the flip, 0 for the next page and 1 for the
// previous, as click_on_chart_scan expects. The first ship stands in row 4 and so is bar 2, as in
// the book.
int chart_bar(int x, int r, int& part, int& side, int hl) {
    if (r == PLOT_TITLE_ROW) return (x >= 258 && x <= 382) ? lit(0, hl, r, 258, 382) : NONE;
    if (x > 8 && x < 136)
        part = 0;
    else if (x > 504 && x < 632)
        part = 1;
    else
        return NONE;
    const int left = part == 0 ? 7 : 503;
    if (r >= 4 && r <= 3 + chart_menu_size[part]) return lit(r - PLOT_TITLE_ROW, hl, r, left, left + 130);
    if (r != 24) return NONE;
    // On the left, x below 70 is the next page and x above 74 the previous one; the right list is
    // the same, 496 pixels further on.
    const int split = part == 0 ? 72 : 568;
    if (x < split - 2 && active_next_page[part]) {
        side = 0;
        return lit(LIST_FLIPS, hl, r, split - 66, split - 2);
    }
    if (x > split + 2 && active_last_page[part]) {
        side = 1;
        return lit(LIST_FLIPS, hl, r, split + 2, split + 66);
    }
    return NONE;
}

int map_bar(int x, int r, int& part, int hl) {
    if (r == PLOT_TITLE_ROW) return (x >= 458 && x <= 566) ? lit(0, hl, r, 458, 566) : NONE;
    if (r != 24 || srep_displayed == NONE) return NONE;
    // With three reports srep_displayed runs from 0 to 2: there is no next one at 2 and no
    // previous one at 0.
    if (x > 402 && x < 474 && srep_displayed < n_sreps - 1) {
        part = PLOT_NEXT;
        return lit(MAP_BUTTONS, hl, r, 402, 474);
    }
    if (x > 478 && x < 554) {
        part = PLOT_DISCARD;
        return lit(MAP_BUTTONS, hl, r, 478, 554);
    }
    if (x > 558 && x < 630 && srep_displayed > 0) {
        part = PLOT_PREVIOUS;
        return lit(MAP_BUTTONS, hl, r, 558, 630);
    }
    return NONE;
}

// A second call with the same numbers restores the picture. On a screen 480 high with 16-pixel
// characters, row 0 covers y 465 to 478.
void xor_bar(int row, int x1, int x2) {
    if (row < 0 || row >= 30) return;
    set_xor();
    for (int y = menu_bar[row][1] - 1; y <= menu_bar[row][0]; ++y) draw_line(x1, y, x2, y, 9);
    clear_xor();
}

// Everything a new order starts from: no text, a fresh signal slot and no
// player command pending.
void start_order(int ship, int slot) {
    clear_in_text();
    show_paper(PAPER_HEIGHT);
    default_signal(ship, slot);
    default_flags();
}

}  // namespace

int human_flagship(int ship) { return (human[0] == ship || human[1] == ship) ? 1 : 0; }

void highlight(int on, int row, int x1, int x2) {
    if (!on) return;
    // read_click asks on every poll, so a bar already lit is left alone; taking it off and putting
    // it back each time would flicker.
    if (row == high_bar && x1 == high_x1 && x2 == high_x2) return;
    // The old bar goes first, while the stored row and stretch still tell where it was drawn.
    clear_highlight();
    xor_bar(row, x1, x2);
    high_bar = static_cast<i16>(row);
    high_x1 = static_cast<i16>(x1);
    high_x2 = static_cast<i16>(x2);
}

// Undrawing works because the stored numbers are exactly those drawn. A repeated call finds NONE
// and does nothing.
void clear_highlight() {
    if (high_bar == NONE) return;
    xor_bar(high_bar, high_x1, high_x2);
    high_bar = NONE;
}

int bar_activated(int x, int y, int& part, int& side, int hl) {
    // y runs up from the bottom: 479 to 464 is row 1, and 15 to 0 is row 30.
    const int r = (479 - y) / 16 + 1;
    // The displays are tried in the same order as in test_mouse_effect, so the bar that lights up
    // is the one a press there acts on.
    if (signal_book_flag == SHOWN && within_book_face(x, y)) return book_bar(x, r, part, hl);
    if ((chart_table_flag == SHOWN || radar_plot_flag == SHOWN) && within_chart(x, y))
        return chart_bar(x, r, part, side, hl);
    if (tactical_map_flag == SHOWN && within_plot(x, y)) return map_bar(x, r, part, hl);
    return NONE;
}

int click_on_menu_controls(int part, int& key) {
    switch (part) {
    case CONTROL_SEND:
        // With a menu still up the order lacks a part: break leads to the error, and the player
        // goes on composing.
        if (menu_active()) break;
        // An order whose every line began with '[' or '*' has no text.
        if (in_length > 0) back_space();
        key = ORDER_ENDED;
        return 1;
    case CONTROL_ERASE:
        // The empty text makes input_command leave without checking the signal.
        in_length = 0;
        key = ORDER_ENDED;
        return 1;
    case CONTROL_FINISH:
        // Finish is refused in the middle of an order; it needs the root menu or an empty text.
        if (active_menu != ROOT_MENU && in_length != 0) break;
        key = ESCAPE;
        return 1;
    default:
        return 0;
    }
    show_error(ERR_INCOMPLETE);
    return 0;
}

// Open displays are tried before the places that open one, so a press on an open display never
// reaches what lies behind it. Each path runs on to show_hand; an early return would leave it out.
int test_mouse_effect(int ship, int x, int y, int presses, int& key) {
    hide_hand();
    int result = 0, part = 0, side = 0;
    if (signal_book_flag == SHOWN && within_book_face(x, y)) {
        const int bar = bar_activated(x, y, part, side, 0);
        if (bar == 0) {
            test_close_signal_book();
        } else if (bar == BOOK_CONTROLS) {
            result = click_on_menu_controls(part, key);
        } else if (menu_active()) {
            if (bar >= 2 && bar <= page_lines(active_menu) + 1)
                click_on_text_bar(bar - 2);
            else if (bar == BOOK_FLIPS)
                click_on_page_flips(part);
        }
    } else if ((chart_table_flag == SHOWN || radar_plot_flag == SHOWN) && within_chart(x, y)) {
        const int bar = bar_activated(x, y, part, side, 0);
        if (bar == NONE) {
            // Off the bars, a press on the plot itself picks the nearest symbol.
            if (test_click_on_chart(x, y)) click_on_chart(x, y);
        } else if (bar == 0) {
            test_close_signal_book();
        } else if (bar == LIST_FLIPS) {
            click_on_chart_scan(part, side);
        } else if (bar >= 2 && bar <= chart_menu_size[part] + 1) {
            click_on_chart_ship(part, bar);
        }
    } else if (tactical_map_flag == SHOWN && within_plot(x, y)) {
        const int bar = bar_activated(x, y, part, side, 0);
        if (bar == NONE) {
            if (test_click_on_plot(x, y)) click_on_plot(x, y, 1, ship);
        } else if (bar == 0) {
            test_close_signal_book();
        } else if (bar == MAP_BUTTONS) {
            click_on_plot_flips(part, ship);
        }
    } else if (signal_book_flag != SHOWN && signal_book_activated(x, y)) {
        // The book opens at the root menu: an order half made is abandoned,
        // its addressee, units and sectors with it.
        if (in_length > 0) {
            start_order(ship, free_signal);
            text_header("");
        }
        draw_book();
        // In these four calls the argument left 0 is that of the display just opened: the first
        // for the book, the second for the map, the third for the radar and the fourth for the
        // chart.
        draw_all_tops(0, 1, 1, 1);
    } else if (chart_table_flag != SHOWN && chart_table_activated(x, y)) {
        draw_chart(ship, 0);
        draw_all_tops(1, 1, 1, 0);
    } else if (radar_plot_flag != SHOWN && active_radar(ship) && radar_activated(x, y)) {
        draw_chart(ship, 1);
        draw_all_tops(1, 1, 0, 1);
    } else if (tactical_map_flag != SHOWN && tactical_map_activated(x, y)) {
        draw_plot(ship);
        draw_all_tops(1, 0, 1, 1);
    } else if (screen_clear() && signal_book_flag != SHOWN) {
        telescope_view(x, y, presses);
    }
    show_hand();
    return result;
}

int read_click(int ship) {
    int key = 0;
    for (;;) {
        int x = 0, y = 0, part = 0, side = 0;
        mouse_move(x, y);
        if (bar_activated(x, y, part, side, 1) == NONE) clear_highlight();
        int presses = 0;
        mouse_press(0, presses, x, y);
        if (presses > 0) {
            // The press may redraw the screen. Undrawing the XOR bar after that would paint it
            // onto the new picture.
            clear_highlight();
            const int done = test_mouse_effect(ship, x, y, presses, key);
            clear_mouse();
            if (done) return key;
        }
    }
}

// An order that check_human_signal refuses is started again from an empty text in the same slot,
// so control leaves here only with an accepted or an empty order.
int input_command(int ship, int slot) {
    if (signal_book_flag == SHOWN) load_menu(ROOT_MENU);
    int result = 0;
    for (;;) {
        start_order(ship, slot);
        show_hand();
        text_header("");
        int key = 0;
        do key = read_click(ship);
        while (key != ORDER_ENDED && key != ESCAPE);
        hide_hand();
        if (key == ESCAPE) result = 1;
        // Erase, or Finish with nothing written, arrives here without text, so there is no signal
        // to check.
        if (in_length == 0) break;
        const int error = check_human_signal(slot);
        if (error == 0) break;
        show_error(error);
        if (signal_book_flag == SHOWN) load_menu(ROOT_MENU);
    }
    return result;
}

void ready_question(int ship) {
    const Warship& w = warship[ship];
    // With a human flagship on both sides, the nation whose turn it is gets called to the bridge
    // before its view is drawn.
    if (human[0] != NONE && human[1] != NONE) {
        start_overlay();
        p_admiral(w.nation);
        set_question("to the bridge (Y):", 0, 1, 'Y');
    }
    look_ship = static_cast<i16>(ship);
    look_ship_dir = static_cast<i16>(w.heading & 7);
    take_a_look(w.x, w.y, look_ship_dir, 0);
    report_flagship_details(ship, 1);
    any_key(0, 1);
}

void human_decision(int t, int ship, int max_orders) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return;
    create_sighting_lists(ship);
    ready_question(ship);
    // The line table's storage is the sound buffer outside the turn, so the table must be back
    // before this turn's menus are appended to it. save_menu parks it again at the end.
    restore_menu();
    build_variable_menus(t, ship);
    free_signal = get_signal();
    human_ws = static_cast<i16>(ship);
    int finished = 0;
    // Each return from input_command counts, so an erased order uses up one of max_orders too.
    for (int n = 0; n < max_orders; ++n) {
        if (free_signal == NONE || finished || battle_over) break;
        finished = input_command(ship, free_signal);
        free_signal = get_signal();
    }
    if (battle_over) {
        if (ok_to_end()) assess_result();
        close_stuff();
        // The process ends here with status 1; neither save_menu nor the caller gets control
        // again.
        std::exit(1);
    }
    save_menu();
}

}  // namespace tarvik
