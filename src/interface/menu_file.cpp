#include "interface/menu_file.h"

#include <cstring>

#include "core/screen/screen.h"
#include "core/state_list.h"
#include "interface/signal_book.h"

namespace tarvik {

MenuPage menu_data[N_MENU_PAGES];
MenuEntry menu_system[MAX_MENU_ENTRIES];
i16 mc, msc, xmc, xmsc;
i16 menu_bar[30][2];

namespace {

constexpr u8 COUNT_BITS = 0x3F;
constexpr u8 LAST_PAGE_BIT = 0x40;
constexpr u8 NEXT_PAGE_BIT = 0x80;
constexpr u16 FIRST_MENU_NUMBER_MAX = 101;
constexpr u16 SPECIAL_MENU_MAX = 101;

bool valid_page(int m) { return m >= 0 && m < N_MENU_PAGES; }

// A next menu names a page, or goes back, or ends the order; anything else
// would load a page past the table.
u8 read_next_menu(DataFile& fp) {
    const u16 v = read_range(fp, 0, 255, "next menu");
    if (v < N_MENU_PAGES || v == MENU_BACK || v == MENU_DONE) return static_cast<u8>(v);
    data_error(0, v, 0, N_MENU_PAGES - 1, "next menu", "");
    return 0;
}

void clear_menus() {
    std::memset(menu_data, 0, sizeof menu_data);
    mc = msc = xmc = xmsc = 0;
}

}  // namespace

int get_menu_entries(int m) { return valid_page(m) ? menu_data[m].entries & COUNT_BITS : 0; }

void set_menu_entries(int m, int n) {
    if (!valid_page(m)) return;
    menu_data[m].entries =
        static_cast<u8>((menu_data[m].entries & ~COUNT_BITS) | (n & COUNT_BITS));
}

void inc_menu_entries(int m) { set_menu_entries(m, get_menu_entries(m) + 1); }

int get_next_page(int m) { return valid_page(m) && (menu_data[m].entries & NEXT_PAGE_BIT) ? 1 : 0; }
int get_last_page(int m) { return valid_page(m) && (menu_data[m].entries & LAST_PAGE_BIT) ? 1 : 0; }
void set_next_page(int m) {
    if (valid_page(m)) menu_data[m].entries |= NEXT_PAGE_BIT;
}
void set_last_page(int m) {
    if (valid_page(m)) menu_data[m].entries |= LAST_PAGE_BIT;
}

void read_between_quotes(DataFile& fp, char* text) {
    int c;
    do {
        c = get_next_char(fp);
    } while (!fp.ended && c != '"');
    int n = 0;
    while (!fp.ended) {
        c = get_next_char(fp);
        if (fp.ended || c == '"') break;
        // A longer text is cut: the field keeps 20 characters and its NUL.
        if (n < MENU_TEXT) text[n++] = static_cast<char>(c);
    }
    text[n] = '\0';
}

void read_menu_data(DataFile& fp) {
    clear_menus();
    for (;;) {
        // The first number has a narrower range, but 255 ends the file there
        // too, so that a file may hold no menus.
        const bool first = mc == 0;
        const u16 number = read_range(fp, 0, first ? 0xFFFF : 255, "menu number");
        if (fp.ended || number == 255) break;
        if (first && number > FIRST_MENU_NUMBER_MAX)
            data_error(0, number, 0, FIRST_MENU_NUMBER_MAX, "menu number", "");
        if (mc >= MAX_FILE_MENUS) {
            // Menus from 47 up belong to the reference and turn menus.
            data_error(3, 0, 0, 0, nullptr, nullptr);
            break;
        }
        const int m = mc;
        menu_data[m].entries = static_cast<u8>(read_range(fp, 1, MAX_PAGE_LINES, "menu entries"));
        if (read_range(fp, 0, 1, "next page") == 1) set_next_page(m);
        if (read_range(fp, 0, 1, "last page") == 1) set_last_page(m);
        menu_data[m].first_entry = static_cast<u16>(msc);
        const int lines = get_menu_entries(m);
        for (int i = 0; i < lines && !fp.ended; ++i) {
            MenuEntry& e = menu_system[msc];
            read_between_quotes(fp, e.text);
            // A special menu of 101 names no page: the book then closes the menu.
            e.special_menu = static_cast<u8>(read_range(fp, 0, SPECIAL_MENU_MAX, "special menu"));
            e.next_menu = read_next_menu(fp);
            e.routine = static_cast<u8>(read_range(fp, 0, 255, "routine"));
            e.parameter = static_cast<u8>(read_range(fp, 0, 255, "parameter"));
            if (msc + 1 >= MAX_MENU_ENTRIES) {
                // The last record is overwritten by every further line.
                data_error(DE_MENU_LINES, 0, 0, 0, nullptr, nullptr);
            } else {
                ++msc;
            }
        }
        // A page never reaches past the table.
        if (menu_data[m].first_entry + lines > MAX_MENU_ENTRIES)
            set_menu_entries(m, MAX_MENU_ENTRIES - menu_data[m].first_entry);
        ++mc;
        if (fp.ended) break;
    }
    const int fault = menu_nesting_fault();
    if (fault >= 0) {
        data_error(DE_MENU_NESTING, static_cast<unsigned>(fault), 0, 0, nullptr, nullptr);
        clear_menus();
    }
}

void read_menu_file() {
    clear_menus();
    DataFile fp;
    if (open_data_file(fp, "tvk.mnu")) {
        set_open_file("tvk.mnu");
        read_menu_data(fp);
    }
    const int h = screen_height[gmode];
    const int ch = char_height[gmode];
    for (int i = 0; i < 30; ++i) {
        menu_bar[i][0] = static_cast<i16>(h - 2 - ch * i);
        menu_bar[i][1] = static_cast<i16>(h - ch + 2 - ch * i);
    }
    book_stored = 0;
}

// --- the walk of the file's menus ---------------------------------------

namespace {

struct WalkState {
    u8 menu;
    u8 depth;
    u8 stack[MENU_STACK];
};

constexpr int MAX_WALK_STATES = 4096;
WalkState seen[MAX_WALK_STATES];
int n_seen;
WalkState todo[MAX_WALK_STATES];
int n_todo;
int fault_menu;

bool same_state(const WalkState& a, const WalkState& b) {
    if (a.menu != b.menu || a.depth != b.depth) return false;
    for (int i = 0; i < a.depth; ++i)
        if (a.stack[i] != b.stack[i]) return false;
    return true;
}

void visit(const WalkState& s) {
    for (int i = 0; i < n_seen; ++i)
        if (same_state(seen[i], s)) return;
    // A walk too big to follow is left to the book's own guards.
    if (n_seen == MAX_WALK_STATES) return;
    seen[n_seen++] = s;
    todo[n_todo++] = s;
}

bool reference_list(int m) { return m >= MAX_FILE_MENUS && m <= 78; }

void go_back(WalkState s, int from);

// The book loads page m with the stack s: a file page is walked on; a page
// built at run time returns by going back, a reference list after opening
// the reference page as a special menu of its own.
void load(WalkState s, int m, int from) {
    if (m == ROOT_MENU) s.depth = 0;
    if (m >= MAX_FILE_MENUS) {
        if (reference_list(m) && s.depth >= MENU_STACK) {
            fault_menu = from;
            return;
        }
        go_back(s, from);
        return;
    }
    if (m >= mc) return;  // an empty page: the player can only erase
    s.menu = static_cast<u8>(m);
    visit(s);
}

void go_back(WalkState s, int from) {
    for (;;) {
        if (s.depth == 0) {
            fault_menu = from;
            return;
        }
        const u8 kept = s.stack[--s.depth];
        if (kept == MENU_BACK) continue;
        if (kept != MENU_DONE) load(s, kept, from);
        return;
    }
}

void walk_page(const WalkState s) {
    const int m = s.menu;
    const int n = get_menu_entries(m);
    for (int i = 0; i < n && fault_menu < 0; ++i) {
        const MenuEntry& e = menu_system[menu_data[m].first_entry + i];
        WalkState t = s;
        if (e.special_menu != 0) {
            if (t.depth >= MENU_STACK) {
                fault_menu = m;
                return;
            }
            t.stack[t.depth++] = e.next_menu;
            load(t, e.special_menu, m);
        } else if (e.next_menu == MENU_BACK) {
            go_back(t, m);
        } else if (e.next_menu != MENU_DONE) {
            load(t, e.next_menu, m);
        }
    }
    if (get_next_page(m)) load(s, m + 1, m);
    if (get_last_page(m) && m > 0) load(s, m - 1, m);
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(menu_system), TARVIK_STATE(menu_data), TARVIK_STATE(menu_bar),
                                     TARVIK_STATE(mc), TARVIK_STATE(msc), TARVIK_STATE(xmc), TARVIK_STATE(xmsc),
                                     TARVIK_STATE(fault_menu), TARVIK_STATE(seen), TARVIK_STATE(todo),
                                     TARVIK_STATE(n_seen), TARVIK_STATE(n_todo)};
extern constinit const StateList menu_file_state = state_list("menu_file", state_items);

int menu_nesting_fault() {
    n_seen = n_todo = 0;
    fault_menu = -1;
    if (mc == 0) return -1;
    visit(WalkState{0, 0, {0, 0, 0}});
    while (n_todo > 0 && fault_menu < 0) walk_page(todo[--n_todo]);
    return fault_menu;
}

}  // namespace tarvik
