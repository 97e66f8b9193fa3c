#include "interface/signal_book.h"

#include <cstring>

#include "core/screen/screen.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "interface/colours.h"
#include "interface/view_manager.h"
#include "signals/coding.h"
#include "view/look_view.h"

namespace tarvik {

char signal_menu[MAX_PAGE_LINES][BOOK_ROW_WIDTH + 1];
u8 signal_length[MAX_PAGE_LINES];
i16 active_menu = MENU_DONE;
i16 saved_menu[MENU_STACK];
i16 menu_depth;
i16 book_stored;

constexpr StateItem state_items[] = {TARVIK_STATE(menu_depth), TARVIK_STATE(saved_menu), TARVIK_STATE(active_menu),
                                     TARVIK_STATE(book_stored), TARVIK_STATE(signal_menu), TARVIK_STATE(signal_length)};
extern constinit const StateList signal_book_state = state_list("signal_book", state_items);

namespace {

constexpr int BLACK = 0;
constexpr int BOOK_COLOUR = 8;

constexpr int FIRST_ROW = 8;   // text row of the page's first line
constexpr int TEXT_COLUMN = 5;

// Takes the kept menus off the stack until one names a page: 254 passes on
// to the menu kept before it, 255 ends the order. Going back with nothing
// kept starts the order's menus again at the root.
void go_back() {
    for (;;) {
        if (menu_depth <= 0) {
            load_menu(ROOT_MENU);
            return;
        }
        const int kept = saved_menu[--menu_depth];
        if (kept == MENU_BACK) continue;
        if (kept == MENU_DONE)
            deactivate_menu();
        else
            load_menu(kept);
        return;
    }
}

// A page's lines that can be shown and chosen: at most 13, all inside the table.
int shown_lines(int m) {
    const int first = menu_data[m].first_entry;
    int n = get_menu_entries(m);
    if (n > MAX_PAGE_LINES) n = MAX_PAGE_LINES;
    if (first + n > MAX_MENU_ENTRIES) n = first < MAX_MENU_ENTRIES ? MAX_MENU_ENTRIES - first : 0;
    return n;
}

}  // namespace

void draw_shaded_paper(int x1, int y1, int x2, int y2) { draw_box_outline(x1, y1, x2, y2, PAPER, BLACK); }

void save_signal_book(int x1, int y1, int x2, int y2) {
    // The screen keeps the area in device rows, which count down from the top.
    book_stored = static_cast<i16>(save_screen_image(x1, convert_y(y2), x2, convert_y(y1)));
}

void restore_signal_book() {
    if (signal_book_flag != 0 && book_stored == 1 && restore_screen_image(BOOK_X1, convert_y(BOOK_Y2)))
        return;
    take_a_look(look_x, look_y, look_dir, 1);
}

void display_menu(int active) {
    draw_shaded_paper(18, 158, 222, 368);
    for (int i = 0; i < MAX_PAGE_LINES; ++i)
        draw_text(signal_menu[i], FIRST_ROW + i, TEXT_COLUMN, active ? BRIGHT : DIMMED);
}

void draw_page_flips(int next, int previous) {
    draw_text("Page F'wd", 22, 5, next ? BRIGHT : DIMMED);
    draw_text("Page Back", 22, 18, previous ? BRIGHT : DIMMED);
}

void draw_menu_controls(int send, int erase, int finish) {
    draw_text("Send", 24, 6, send);
    draw_text("Erase", 24, 13, erase);
    draw_text("Finish", 24, 21, finish);
}

void draw_book() {
    save_signal_book(BOOK_X1, BOOK_Y1, BOOK_X2, BOOK_Y2);
    draw_box_outline(BOOK_X1, BOOK_Y1, BOOK_X2, BOOK_Y2, BOOK_COLOUR, BLACK);
    draw_shaded_paper(18, 380, 222, 400);
    draw_text("Signal Book", 6, 4, BRIGHT);
    draw_shaded_paper(24, 126, 216, 146);
    draw_line(120, 126, 120, 146, BLACK);
    draw_shaded_paper(24, 94, 216, 114);
    draw_line(88, 94, 88, 114, BLACK);
    draw_line(152, 94, 152, 114, BLACK);
    draw_page_flips(0, 0);
    draw_menu_controls(BRIGHT, BRIGHT, BRIGHT);
    load_menu(ROOT_MENU);
    // under_layer keeps the display the book lies over.
    set_all_invisible();
    signal_book_flag = SHOWN;
}

void load_menu(int m) {
    if (m < 0 || m >= N_MENU_PAGES) {
        deactivate_menu();
        return;
    }
    const int n = shown_lines(m);
    for (int i = 0; i < MAX_PAGE_LINES; ++i) {
        char* row = signal_menu[i];
        int len = 0;
        if (i < n) {
            const char* text = menu_system[menu_data[m].first_entry + i].text;
            while (len < MENU_TEXT && text[len] != '\0') {
                row[len] = text[len];
                ++len;
            }
        }
        signal_length[i] = static_cast<u8>(len);
        std::memset(row + len, ' ', BOOK_ROW_WIDTH - len);
        row[BOOK_ROW_WIDTH] = '\0';
    }
    display_menu(1);
    draw_page_flips(get_next_page(m), get_last_page(m));
    active_menu = static_cast<i16>(m);
    if (m == ROOT_MENU) menu_depth = 0;
}

void deactivate_menu() {
    active_menu = MENU_DONE;
    display_menu(0);
    draw_page_flips(0, 0);
}

void click_on_text_bar(int line) {
    if (active_menu < 0 || active_menu >= N_MENU_PAGES) return;
    if (line < 0 || line >= shown_lines(active_menu)) return;
    // The line's words up to its first '[' or '*' join the typed order.
    char word[MENU_TEXT + 1];
    int n = 0;
    while (n < signal_length[line] && n < MENU_TEXT) {
        const char c = signal_menu[line][n];
        if (c == '\0' || c == '[' || c == '*') break;
        word[n++] = c;
    }
    word[n] = '\0';
    if (n > 0) {
        const i16 former = in_length;
        up_in_text(word);
        cur_psn = static_cast<i16>(in_length - 1);
        // The order reads in the message's own colour, not in whatever
        // colour the last drawing left set.
        fix_text_colour(1);
        display(former);
    }
    const MenuEntry e = menu_system[menu_data[active_menu].first_entry + line];
    code_signal(e.routine, e.parameter);
    if (e.special_menu != 0) {
        // A full stack keeps what it holds: the file is checked against
        // this at load, so only a broken table gets here.
        if (menu_depth < MENU_STACK) saved_menu[menu_depth++] = e.next_menu;
        load_menu(e.special_menu);
    } else if (e.next_menu == MENU_DONE) {
        deactivate_menu();
    } else if (e.next_menu == MENU_BACK) {
        go_back();
    } else {
        load_menu(e.next_menu);
    }
}

void click_on_page_flips(int part) {
    if (active_menu < 0 || active_menu >= N_MENU_PAGES) return;
    if (part == PAGE_FORWARD && get_next_page(active_menu) && active_menu + 1 < N_MENU_PAGES)
        load_menu(active_menu + 1);
    else if (part == PAGE_BACK && get_last_page(active_menu) && active_menu > 0)
        load_menu(active_menu - 1);
}

}  // namespace tarvik
