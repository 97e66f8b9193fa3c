#include "interface/view_manager.h"

#include "core/scenario.h"
#include "core/screen/screen.h"
#include "combat/damage.h"
#include "core/state_list.h"
#include "interface/colours.h"
#include "interface/signal_book.h"
#include "view/look_view.h"

namespace tarvik {

i16 signal_book_flag = 0;
i16 tactical_map_flag = 0;
i16 radar_plot_flag = 0;
i16 chart_table_flag = 0;
i16 under_layer = UNDER_LOOK;
i16 radar_working = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(under_layer), TARVIK_STATE(radar_working),
                                     TARVIK_STATE(radar_plot_flag), TARVIK_STATE(chart_table_flag),
                                     TARVIK_STATE(signal_book_flag), TARVIK_STATE(tactical_map_flag)};
extern constinit const StateList view_manager_state = state_list("view_manager", state_items);

namespace {

constexpr int CAPTION_ROW = 26;

struct Caption {
    int x1, x2;         // the box
    int click1, click2; // the click area, exclusive
    int column;
    const char* text;
};
constexpr Caption book_caption{18, 222, 18, 222, 4, "Signal Book"};
constexpr Caption map_caption{286, 418, 289, 415, 39, "Tactical Map"};
constexpr Caption radar_caption{430, 490, 433, 487, 56, "Radar"};
constexpr Caption plot_caption{502, 634, 505, 631, 66, "Bridge Plot"};

int in_caption(const Caption& c, int x, int y) { return (x > c.click1 && x < c.click2 && y > 64 && y < 80) ? 1 : 0; }

void write_caption(const Caption& c, int bright) {
    // Text is drawn transparent, so the box is painted anew under it.
    draw_box_outline(c.x1, 62, c.x2, 81, 10, 0);
    draw_text(c.text, CAPTION_ROW, c.column, bright ? BRIGHT : DIMMED);
}

}  // namespace

void draw_tops_box() {
    draw_box_outline(0, 60, 639, 83, 8, 0);
    for (const Caption* c : {&book_caption, &map_caption, &radar_caption, &plot_caption})
        draw_box_outline(c->x1, 62, c->x2, 81, 10, 0);
}

void init_tops() {
    draw_tops_box();
    draw_all_tops(1, 1, 1, 1);
    set_all_invisible();
}

void draw_all_tops(int book, int map, int radar, int plot) {
    write_caption(book_caption, book == 1);
    write_caption(map_caption, map == 1);
    write_caption(radar_caption, radar == 1 && radar_working == 1);
    write_caption(plot_caption, plot == 1);
}

void set_all_invisible() { signal_book_flag = tactical_map_flag = radar_plot_flag = chart_table_flag = 0; }

int signal_book_activated(int x, int y) { return in_caption(book_caption, x, y); }
int tactical_map_activated(int x, int y) { return in_caption(map_caption, x, y); }
int radar_activated(int x, int y) { return in_caption(radar_caption, x, y); }
int chart_table_activated(int x, int y) { return in_caption(plot_caption, x, y); }

int within_book_face(int x, int y) { return (x > 16 && x < 224 && y > 84 && y < 402) ? 1 : 0; }
int within_chart(int x, int y) { return (x > 8 && x < 632 && y > 84 && y < 464) ? 1 : 0; }
int within_plot(int x, int y) { return (x > 16 && x < 638 && y > 84 && y < 468) ? 1 : 0; }

int screen_clear() {
    return (chart_table_flag == SHOWN || tactical_map_flag == SHOWN || radar_plot_flag == SHOWN) ? 0 : 1;
}

int active_radar(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    return (get_radar_type(ship) != 0 && (warship[ship].system_damage & RADAR_DAMAGED) == 0) ? 1 : 0;
}

void test_close_signal_book() {
    if (!screen_clear())
        take_a_look(look_x, look_y, look_dir, 1);
    else
        restore_signal_book();
    set_all_invisible();
    draw_all_tops(1, 1, 1, 1);
    switch (under_layer) {
    case UNDER_BRIDGE:
        chart_table_flag = SHOWN;
        draw_all_tops(1, 1, 1, 0);
        break;
    case UNDER_MAP:
        tactical_map_flag = SHOWN;
        draw_all_tops(1, 0, 1, 1);
        break;
    case UNDER_RADAR:
        radar_plot_flag = SHOWN;
        draw_all_tops(1, 1, 0, 1);
        break;
    default:
        break;
    }
}

}  // namespace tarvik
