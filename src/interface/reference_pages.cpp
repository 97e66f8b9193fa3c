/*
 * Fills the menu tables with lines of text that each carry a next page, a routine and a parameter.
 * Pages are appended through running counters: the start-up lists advance msc, each turn's lists
 * start again from there with xmsc, and the reference page goes behind whichever is further. So
 * build_fixed_menus has to come first, then build_variable_menus, and a reference page can be
 * built at any time after that. The list builders share one paging helper, which moves on to the
 * next menu number when a page is full. A full table or a bad index drops lines or shows empty
 * text instead of stopping the build.
 */
#include "interface/reference_pages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "combat/section_orders.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/state_list.h"
#include "interface/menu_file.h"
#include "signals/coding.h"

namespace tarvik {

// The same type number indexes this table and type_name, so both must keep one order.
const char* const short_type_name[11] = {"CV", "CVE", "CVS", "BB", "CA", "CL",
                                         "DD", "AK",  "Sub", "Air", "Bat"};
const char* const type_name[11] = {"Fleet Carrier", "Escort Carrier", "Seaplane Carrier",
                                   "Battleship",    "Heavy Cruiser",  "Light Cruiser",
                                   "Destroyer",     "Transport",      "Submarine",
                                   "Airbase",       "Gun Emplacement"};
const char* const armour_name[16] = {"A_g", "A_f", "A_e", "A_d", "A_c", "A_b", "A_1", "A_2",
                                     "A_3", "A_4", "A_5", "A_6", "A_7", "A_8", "A_9", "A_A"};
const char* const aa_rating_name[5] = {"useless", "poor", "mediocre", "fair", "good"};

namespace {

constexpr const char* EXIT_TEXT = "[ Exit reference ]";
constexpr const char* NO_OPTIONS_TEXT = "[Erase: no options]";
// The first menu numbers in the header are spaced by these counts: 47 + 12 = 59 and 59 + 12 = 71
// for ships, then steps of 2 for aircraft and guns. Raising a count without moving those numbers
// lets one list run into the next.
constexpr int REF_SHIP_PAGES = 12;
constexpr int REF_LIST_PAGES = 2;
constexpr int MENU_OVERFLOW = 48;

template <std::size_t N>
const char* name_of(const char* const (&names)[N], int i) {
    // The array size comes from the argument's type, so the bound follows the table. An index
    // outside it gives an empty string, which is still valid for %s.
    return i >= 0 && i < static_cast<int>(N) ? names[i] : "";
}

// A line's text, formatted within its 20 characters.
__attribute__((format(printf, 1, 2))) const char* text_of(const char* format, ...) {
    // One buffer serves every call, so a result lasts only until the next call. Callers hand it
    // straight to add_line, which copies it; two results can't be used in one expression.
    static char text[MENU_TEXT + 1];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Writes a line at the counter; a full table takes no more.
void add_line(int m, i16& counter, const char* text, int special, int next, int routine,
              int parameter) {
    if (counter < 0 || counter >= MAX_MENU_ENTRIES) return;
    std::snprintf(menu_system[counter].text, sizeof menu_system[counter].text, "%s", text);
    // Must follow the text copy, because this call moves the counter on to the next free slot.
    add_menu_parameters(m, counter, special, next, routine, parameter);
}

void add_exit_line(int m, i16& counter) { add_line(m, counter, EXIT_TEXT, 0, MENU_BACK, MC_NONE, 0); }

// A list over consecutive pages. Before a line is added to a full page the
// page gets its next-page bit and the list goes on at the next number; past
// its last number the list is cut.
struct List {
    // The page being filled; last is the highest number it may reach, inclusive. counter points at
    // msc or xmsc itself, so whatever is built next carries on behind this list. Once cut is set,
    // it stays set and all further lines are refused.
    int menu;
    int last;
    i16* counter;
    bool exit_on_every_page;
    bool cut;
};

List start_list(int first, int pages, i16& counter, bool exit_line, bool exit_on_every_page) {
    // The first page gets no mark for a page before it; only the pages opened by room_for_line do.
    // With first 47 and 12 pages, last is 58.
    start_new_menu(first, counter, 0, 0);
    if (exit_line) add_exit_line(first, counter);
    return List{first, first + pages - 1, &counter, exit_on_every_page, false};
}

bool room_for_line(List& l) {
    if (l.cut) return false;
    // An exit line counts as an entry, so it takes one place from the list on each page that has
    // one.
    if (get_menu_entries(l.menu) < MAX_PAGE_LINES) return true;
    if (l.menu >= l.last) {
        l.cut = true;
        return false;
    }
    // The mark belongs on the page just filled, so it is set before the number goes up.
    set_next_page(l.menu);
    ++l.menu;
    start_new_menu(l.menu, *l.counter, 1, 0);
    if (l.exit_on_every_page) add_exit_line(l.menu, *l.counter);
    return true;
}

void list_line(List& l, const char* text, int special, int next, int routine, int parameter) {
    if (room_for_line(l)) add_line(l.menu, *l.counter, text, special, next, routine, parameter);
}

// A reference line opens page 100 and comes back to the list page it stands on.
void reference_line(List& l, const char* text, int routine, int parameter) {
    // l.menu is read only after room_for_line, which may have opened a new page, so the line is
    // added to, and returns to, the page it really lands on.
    if (room_for_line(l)) add_line(l.menu, *l.counter, text, REFERENCE_PAGE, l.menu, routine, parameter);
}

void no_options_if_empty(int m, i16& counter) {
    // Works only for lists without an exit line, which would count as an entry. Testing the first
    // page is enough, since a later page opens only when the one before is full.
    if (get_menu_entries(m) == 0) add_error_entry(m, counter);
}

char air_order_letter(int order) {
    switch (order) {
    case ORDER_STAND_BY: case ORDER_CAP_STAND_BY: case ORDER_ASP_STAND_BY: return 'W';
    case ORDER_RECALL: return 'R';
    case 11: return 'D';
    case ORDER_STRIKE: return 'A';
    case ORDER_ARMED_SEARCH: return 'P';
    case ORDER_SCOUT: return 'S';
    case ORDER_EVADE: return 'E';
    case ORDER_TRANSFER: return 'T';
    case ORDER_CAP: case ORDER_ASP: return 'C';
    // A blank rather than nothing, so the section line keeps its width.
    default: return ' ';
    }
}

const char* warship_name(int ship) { return ship >= 0 && ship < MAX_WARSHIPS ? warship[ship].name : ""; }

// The reference page: its exit line, then lines that only show it again.
i16 page_counter;
void start_reference_page() {
    // xmsc isn't moved on afterwards, so each reference page overwrites the one before and the
    // table doesn't grow.
    page_counter = xmsc < msc ? msc : xmsc;
    start_new_menu(REFERENCE_PAGE, page_counter, 0, 0);
    add_exit_line(REFERENCE_PAGE, page_counter);
}
void page_line(const char* text) {
    add_line(REFERENCE_PAGE, page_counter, text, 0, REFERENCE_PAGE, MC_NONE, 0);
}

}  // namespace

constexpr StateItem state_items[] = {TARVIK_STATE(page_counter)};
// A const object at namespace scope is private to its file by default; extern makes it visible to
// others, and constinit insists that it is initialised at compile time.
extern constinit const StateList reference_pages_state = state_list("reference_pages", state_items);

// Resets only the page's header; old lines stay in menu_system until they are overwritten. A menu
// number out of range is ignored.
void start_new_menu(int m, int first, int previous, int next) {
    if (m < 0 || m >= N_MENU_PAGES) return;
    menu_data[m].entries = 0;
    menu_data[m].first_entry = static_cast<u16>(first);
    if (previous == 1) set_last_page(m);
    if (next == 1) set_next_page(m);
}

void add_menu_parameters(int m, i16& counter, int special, int next, int routine, int parameter) {
    // With the table full, neither the page's entry count nor the counter changes, so the two stay
    // in step.
    if (counter < 0 || counter >= MAX_MENU_ENTRIES) return;
    MenuEntry& e = menu_system[counter];
    e.special_menu = static_cast<u8>(special);
    e.next_menu = static_cast<u8>(next);
    e.routine = static_cast<u8>(routine);
    e.parameter = static_cast<u8>(parameter);
    // A page records its first slot and a count, so its lines must be consecutive: finish one page
    // before starting another on the same counter.
    inc_menu_entries(m);
    ++counter;
}

void add_error_entry(int m, i16& counter) { add_line(m, counter, NO_OPTIONS_TEXT, 0, m, MC_NONE, 0); }

void build_ship_classes(int nation, int first_menu) {
    // Indices are sorted, not the ships, because task forces and sections refer to ships by their
    // place in the table.
    u8 order[MAX_WARSHIPS];
    int n = 0;
    for (int i = 0; i < n_warships && i < MAX_WARSHIPS; ++i)
        if (warship[i].nation == nation) order[n++] = static_cast<u8>(i);
    // By first letter only; ships of the same letter keep their table order.
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // The cast fixes the order whether or not plain char is signed; a byte of 128 or more
            // sorts ahead of the letters. Initials S, A, N become A, S, N and then A, N, S in the
            // first pass; the second swaps nothing and ends the sort.
            if (static_cast<signed char>(warship[order[i + 1]].name[0]) <
                static_cast<signed char>(warship[order[i]].name[0])) {
                const u8 t = order[i];
                order[i] = order[i + 1];
                order[i + 1] = t;
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    List l = start_list(first_menu, REF_SHIP_PAGES, msc, true, true);
    for (int i = 0; i < n; ++i) {
        const Warship& w = warship[order[i]];
        // A class number out of range falls back to class 0, so the lookups below stay inside
        // class_.
        const int c = w.ship_class < MAX_CLASSES ? w.ship_class : 0;
        // Short names are padded to three characters so ship names line up; the prefix takes 6 of
        // the 20 characters and leaves 14. The parameter is the class, so sister ships open the
        // same page.
        reference_line(l, text_of("* %-3s %s", name_of(short_type_name, class_[c].type), w.name),
                       MC_SHIP_INFO, c);
    }
    mc = static_cast<i16>(l.menu);
}

// One line a record of the nation, by name, each opening the record's page.
template <class Record>
static void build_name_list(const Record* table, int n, int nation, int first_menu, bool exit_on_every_page,
                            int routine) {
    List l = start_list(first_menu, REF_LIST_PAGES, msc, true, exit_on_every_page);
    // The parameter is the record's index in the whole table, not its place in the list, since the
    // info page looks it up there.
    for (int i = 0; i < n; ++i)
        if (table[i].nation == nation) reference_line(l, text_of("* %s", table[i].name), routine, i);
    mc = static_cast<i16>(l.menu);
}

void build_air_classes(int nation, int first_menu) {
    // The count is clipped to the table's size. Aircraft lists have an exit line on the first page
    // only, gun lists on every page.
    build_name_list(air_class, n_air_classes < MAX_AIR_CLASSES ? n_air_classes : MAX_AIR_CLASSES, nation,
                    first_menu, false, MC_AIR_INFO);
}

void build_weapons(int nation, int first_menu) {
    build_name_list(naval_gun, n_naval_guns < MAX_NAVAL_GUNS ? n_naval_guns : MAX_NAVAL_GUNS, nation,
                    first_menu, true, MC_WEAPON_INFO);
}

void build_fixed_menus() {
    const i16 before = msc;
    for (int nation = 0; nation < 2; ++nation) build_ship_classes(nation, REF_SHIPS_MENU[nation]);
    for (int nation = 0; nation < 2; ++nation) build_air_classes(nation, REF_AIR_MENU[nation]);
    for (int nation = 0; nation < 2; ++nation) build_weapons(nation, REF_GUNS_MENU[nation]);
    // The counter stops at the limit, so a table filled exactly is reported too. Testing the value
    // from before keeps a table that was already full from being reported again.
    if (msc >= MAX_MENU_ENTRIES && before < MAX_MENU_ENTRIES)
        data_error(MENU_OVERFLOW, static_cast<unsigned>(msc), 0, 0, nullptr, nullptr);
    // The turn's menus and the reference page go behind these, even before
    // the first turn has built its lists.
    xmsc = msc;
}

void build_variable_menus(int t, int ship) {
    (void)ship;
    // Drops the previous turn's lists by going back to the end of the fixed ones, so repeated
    // calls don't use up the table.
    xmsc = msc;
    if (t < 0 || t >= MAX_TASK_FORCES) return;
    const TaskForce& f = tf[t];

    xmc = OTHER_TF_MENU;
    List l = start_list(OTHER_TF_MENU, 1, xmsc, false, false);
    // Lists only the nation's other task forces that have no superior, are active and are on the
    // map; the line shows the flagship's name and passes its number. The list has a single page,
    // so lines past a full page are cut.
    for (int k = 0; k < MAX_TASK_FORCES; ++k)
        if (k != t && tf[k].nation == f.nation && tf[k].superior == NONE && active_tf(k) && tf_on_map(k))
            list_line(l, text_of("%s", warship_name(tf_flagship(k))), 0, MENU_BACK, MC_TASK_FORCE,
                      tf_flagship(k));
    no_options_if_empty(OTHER_TF_MENU, xmsc);

    xmc = SUB_TF_MENU;
    l = start_list(SUB_TF_MENU, 1, xmsc, false, false);
    for (int i = 0; i < f.n_subordinates && i < 5; ++i) {
        const int k = f.subordinates[i];
        if (k < MAX_TASK_FORCES && tf_on_map(k) && active_tf(k))
            list_line(l, text_of("%s", warship_name(tf_flagship(k))), 0, MENU_BACK, MC_TASK_FORCE,
                      tf_flagship(k));
    }
    no_options_if_empty(SUB_TF_MENU, xmsc);

    // The page count is the distance to the next list's first number, here 86 - 82 = 4, so the
    // list can't run into the pages after it.
    l = start_list(OWN_SHIPS_MENU, SECTIONS_MENU - OWN_SHIPS_MENU, xmsc, false, false);
    for (int i = 0; i < f.n_ships && i < MAX_TF_SHIPS; ++i) {
        const int s = f.ships[i];
        if (s < MAX_WARSHIPS && warship_on_map(s))
            list_line(l, text_of("%s", warship[s].name), 0, MENU_BACK, MC_OWN_SHIP, s);
    }
    xmc = static_cast<i16>(l.menu);

    l = start_list(SECTIONS_MENU, ENEMY_MENU - SECTIONS_MENU, xmsc, false, false);
    for (int g = 0; g < N_AIRGROUPS; ++g) {
        const Airgroup& ag = f.airgroups[g];
        if (ag.count == 0) continue;
        // A heading leads back to the page it stands on. It needs its own check for room because
        // l.menu must be read after a possible page change.
        if (room_for_line(l))
            add_line(l.menu, xmsc, text_of("[%s]", airgroup_name[g]), 0, l.menu, MC_NONE, 0);
        for (int i = 0; i < ag.count && i < 24; ++i) {
            const int s = ag.sections[i];
            if (s >= MAX_SECTIONS) continue;
            const AirSection& a = section[s];
            const char* type = a.aircraft < MAX_AIR_CLASSES ? air_class[a.aircraft].name : "";
            // A section with no planes left shows '|', 'X' and a blank in place of its order mark,
            // plane count and order letter.
            const bool planes = a.planes != 0;
            const char own = planes && on_section_order(s) ? '*' : '|';
            const char count = planes ? static_cast<char>('0' + (a.planes > 9 ? 9 : a.planes)) : 'X';
            const char order = planes ? air_order_letter(a.order) : ' ';
            // The clipped names keep the line within 20 characters: 4 + 1 + 8 + 2 + 3 is 18
            // without the squadron number, so two digits just fit and a third would push the order
            // letter off the end.
            list_line(l, text_of("%.4s_%.8s_V%d%c%c%c", warship_name(a.base_ship), type, a.squadron,
                                 own, count, order),
                      0, MENU_BACK, MC_SECTION, s);
        }
    }
    // Airgroup headings count as entries, so this line appears only when no airgroup has any
    // sections.
    no_options_if_empty(SECTIONS_MENU, xmsc);
    xmc = static_cast<i16>(l.menu);

    l = start_list(ENEMY_MENU, REFERENCE_PAGE - ENEMY_MENU, xmsc, false, false);
    for (int i = 0; i < f.n_sightings && i < 12; ++i)
        list_line(l, text_of("%s", warship_name(f.sightings[i].ship)), 0, MENU_BACK, MC_ENEMY_SHIP,
                  f.sightings[i].ship);
    no_options_if_empty(ENEMY_MENU, xmsc);
    xmc = static_cast<i16>(l.menu);

    if (xmsc >= MAX_MENU_ENTRIES)
        data_error(MENU_OVERFLOW, static_cast<unsigned>(xmsc), 0, 0, nullptr, nullptr);
}

void build_ship_info(int c) {
    // Leaves before the page is restarted, so a bad number keeps the page shown before.
    if (c < 0 || c >= MAX_CLASSES) return;
    const ShipClass& k = class_[c];
    start_reference_page();
    page_line(text_of("* %s", k.name));
    page_line(text_of("* %s", name_of(type_name, k.type)));
    if (k.type != Airbase && k.type != Battery) {
        // The cast matches %ld whatever integer type the field has.
        page_line(text_of("* Disp:   %ld t", static_cast<long>(k.displacement)));
        page_line(text_of("* Length: %d ft", k.length));
        page_line(text_of("* Max:    %d knots", k.max_speed));
    }
    if (k.type == Submarine) page_line(text_of("* Sub:    %d knots", k.submerged_speed));
    // Each row pairs a label with its barrels and gun, so one loop prints all three; a battery
    // without barrels gets no line.
    const struct {
        const char* kind;
        int barrels, gun;
    } batteries[3] = {{"MB", k.main_barrels, k.main_gun},
                      {"SB", k.secondary_barrels, k.secondary_gun},
                      {"AA", k.aa_barrels, k.aa_gun}};
    for (const auto& b : batteries) {
        if (b.barrels == 0) continue;
        const char* gun = b.gun < MAX_NAVAL_GUNS ? naval_gun[b.gun].name : "";
        page_line(text_of("* %s: %d x %s", b.kind, b.barrels, gun));
    }
    if (k.aircraft != 0) page_line(text_of("* Aircraft: %d", k.aircraft));
    if (k.tubes != 0) {
        // For a submarine, tubes holds the bow tubes alone and the stern tubes are counted
        // separately.
        if (k.type == Submarine) {
            page_line(text_of("* Bow TT: %d", k.tubes));
            page_line(text_of("* Stern TT: %d", k.stern_tubes));
        } else {
            page_line(text_of("* TT: %d", k.tubes));
        }
    }
    if (k.type == Destroyer) page_line(text_of("* Depth charges: %d", k.depth_charges));
    page_line(text_of("* Comp: %d men", k.crew));
}

void build_air_info(int type) {
    if (type < 0 || type >= MAX_AIR_CLASSES) return;
    const AirClass& a = air_class[type];
    start_reference_page();
    page_line(text_of("* %s", a.name));
    page_line(text_of("* %s", a.ref_text1));
    page_line(text_of("* %s", a.ref_text2));
    page_line(text_of("* Crew: %d", a.crew));
    page_line(text_of("* Max speed: %d", a.max_speed));
    page_line(text_of("* Cruising : %d", a.cruising_speed));
    page_line(text_of("* Max range: %d", a.cruising_range));
    page_line(text_of("* Climb:   %d ft/m", a.climbing));
    page_line(text_of("* Ceiling: %u ft", a.ceiling));
    // The order must match that of the loads array, which the loop reads with the same index.
    const char* const against[3] = {"A-ship", "A-sub ", "A-land"};
    for (int k = 0; k < 3; ++k) {
        const char* load = a.loads[k] < N_BOMB_LOADS ? bomb_table[a.loads[k]].keyword : "";
        page_line(text_of("* %s: %s", against[k], load));
    }
}

void build_weapon_info(int gun) {
    if (gun < 0 || gun >= MAX_NAVAL_GUNS) return;
    const NavalGun& g = naval_gun[gun];
    start_reference_page();
    page_line(text_of("* %s", g.name));
    page_line(text_of("* Shell: %d lb", g.shell_weight));
    page_line(text_of("* Armour: %s", name_of(armour_name, g.armour_class)));
    page_line(text_of("* Range: %u yards", g.range));
    // A ceiling of 0 marks a gun without anti-aircraft figures, so both lines are left out.
    if (g.ceiling != 0) {
        page_line(text_of("* Ceiling: %u ft", g.ceiling));
        page_line(text_of("* AA rating: %s", name_of(aa_rating_name, g.aa_rating)));
    }
}

}  // namespace tarvik
