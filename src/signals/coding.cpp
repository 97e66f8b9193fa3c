#include "signals/coding.h"

#include "combat/air_sections.h"
#include "command/tf_course.h"
#include "core/manoeuvre.h"
#include "core/state_list.h"
#include "interface/reference_pages.h"
#include "signals/signal_table.h"

namespace tarvik {

i16 new_look = 0;
i16 new_look_x = 0;
i16 new_look_y = 0;
i16 new_look_dir = 255;
i16 new_look_ship = 0;
i16 quit_flag = 0;
i16 save_data = 0;
i16 faster_animation = 0;
i16 slower_animation = 0;
i16 cycle_flag = 0;
i16 cycle_time = 0;

i16 csf_ship = 0;
i16 csf_enemy = 0;
i16 csf_tf = 0;
i16 csf_n = 0;
i16 csf_base = 0;
i16 csn_NS = 0;
i16 csn_EW = 0;

constexpr StateItem state_items[] = {TARVIK_STATE(cycle_flag), TARVIK_STATE(cycle_time), TARVIK_STATE(new_look),
                                     TARVIK_STATE(new_look_x), TARVIK_STATE(new_look_y), TARVIK_STATE(new_look_dir),
                                     TARVIK_STATE(new_look_ship), TARVIK_STATE(faster_animation),
                                     TARVIK_STATE(slower_animation), TARVIK_STATE(csf_n), TARVIK_STATE(csf_tf),
                                     TARVIK_STATE(csn_EW), TARVIK_STATE(csn_NS), TARVIK_STATE(csf_base),
                                     TARVIK_STATE(csf_ship), TARVIK_STATE(csf_enemy), TARVIK_STATE(quit_flag),
                                     TARVIK_STATE(save_data)};
extern constinit const StateList coding_state = state_list("coding", state_items);

const i16 named_sx[N_NAMED_PLACES] = {26, 24, 29, 31, 37, 43, 47, 22, 50};
const i16 named_sy[N_NAMED_PLACES] = {26, 27, 26, 25, 20, 19, 18, 20, 17};

namespace {

constexpr int MAX_SECTORS_GIVEN = 2;  // the signal has room for two points
constexpr int MID_SECTOR = 26;        // counts are taken from the middle row and column

u8 byte(int v) { return static_cast<u8>(v); }

// The middle row or column moved by a count of at most 26 either way.
u8 sector_count(int count, int positive) {
    const int n = count < MID_SECTOR ? count : MID_SECTOR;
    return byte(positive ? MID_SECTOR + n : MID_SECTOR - n);
}

int three_quarters(int knots) { return 3 * knots / 4; }

void set_knots(Signal& g, int a, int flagship) {
    const int t = warship[flagship].task_force;
    const int tf_speed = t < MAX_TASK_FORCES ? get_max_tf_speed(t) : 0;
    if (a < 50)
        g.knots = byte(a);
    else if (a == 250)
        g.knots = byte(get_max_knots(flagship));
    else if (a == 249)
        g.knots = byte(three_quarters(get_max_knots(flagship)));
    else if (a == 248 && t < MAX_TASK_FORCES)
        g.knots = byte(tf_speed);
    else if (a == 247 && t < MAX_TASK_FORCES)
        g.knots = byte(three_quarters(tf_speed));
}

// A number picked from a list, by what the line before it asked for. A
// third point would run over the fields after the sector lists.
void pick_number(Signal& g, int a) {
    switch (csf_n) {
    case 9: g.value = byte(a); break;
    case 11:
        if (g.n_sectors < MAX_SECTORS_GIVEN) g.sy[g.n_sectors] = sector_count(a, csn_NS != 0);
        break;
    case 12:
        if (g.n_sectors < MAX_SECTORS_GIVEN) {
            g.sx[g.n_sectors] = sector_count(a, csn_EW != 0);
            ++g.n_sectors;
        }
        break;
    default: break;
    }
}

void pick_named_place(Signal& g, int a) {
    if (a < 0 || a >= N_NAMED_PLACES || g.n_sectors >= MAX_SECTORS_GIVEN) return;
    g.sx[g.n_sectors] = byte(named_sx[a]);
    g.sy[g.n_sectors] = byte(named_sy[a]);
    ++g.n_sectors;
}

void pick_own_ship(int s, int a) {
    Signal& g = cs[s];
    switch (csf_ship) {
    case 1: new_look_ship = static_cast<i16>(a); break;
    case 2: g.to = byte(a); break;
    case 3: add_unit_to_signal(s, a); break;
    case 9: g.value = byte(a); break;
    default: break;
    }
}

void pick_task_force(int s, int a) {
    Signal& g = cs[s];
    switch (csf_tf) {
    case 2: g.to = byte(a); break;
    case 3: add_unit_to_signal(s, a); break;
    case 9: g.value = byte(a); break;
    default: break;
    }
}

void pick_enemy(int s, int a) {
    switch (csf_enemy) {
    case 1: new_look_ship = static_cast<i16>(a); break;
    case 3: add_unit_to_signal(s, a); break;
    default: break;
    }
}

void pick_section(int s, int a) {
    add_unit_to_signal(s, a);
    if (csf_base && a >= 0 && a < n_sections) cs[s].to = section[a].base_ship;
}

void look_from_flagship(int flagship) {
    new_look = 1;
    new_look_x = warship[flagship].x;
    new_look_y = warship[flagship].y;
}

}  // namespace

void default_flags() {
    new_look_dir = 255;
    new_look = 0;
    quit_flag = 0;
    save_data = 0;
    csf_base = 0;
    faster_animation = 0;
    slower_animation = 0;
    cycle_flag = 0;
}

void code_signal(int menu_code, int argument) {
    const int s = free_signal;
    const int f = human_ws;
    if (s < 0 || s >= MAX_SIGNALS || f < 0 || f >= n_warships) return;
    Signal& g = cs[s];
    const int a = argument;
    switch (menu_code) {
    case 1:
        g.code = 110;
        g.to = byte(f);
        break;
    case 2:
        look_from_flagship(f);
        new_look_dir = static_cast<i16>(a);
        break;
    case 3:
        look_from_flagship(f);
        csf_ship = 1;
        csf_enemy = 1;
        break;
    case 4: quit_flag = 1; break;
    case 5: save_data = 1; break;
    case 6:
        g.code = 76;
        g.value = byte(a);
        break;
    case 7: g.to = COMSUBPAC; break;
    case 8:
    case 15: csf_tf = 2; break;
    case 9:
        g.code = 54;
        g.unit[0] = byte(f);
        break;
    case 10: g.code = 53; break;
    case 11: g.code = 51; break;
    case 12:
        g.code = 52;
        g.value = byte(a);
        break;
    case 13: g.code = 91; break;
    case 14: g.code = 55; break;
    case 16: g.code = 60; break;
    case 17: g.code = 61; break;
    case 18: g.code = 62; break;
    case 19: g.code = 66; break;
    case 20: g.code = 63; break;
    case 21: g.code = 64; break;
    case 22: g.code = 65; break;
    case 23:
        // The retire point lies on the side's own edge of the map.
        g.code = 90;
        g.sx[0] = warship[f].nation == 0 ? 52 : 0;
        break;
    case 24: g.code = 71; break;
    case 25: g.code = 72; break;
    case 26: g.code = 73; break;
    case 27: g.code = 74; break;
    case 28: g.code = 75; break;
    case 29: csf_ship = 2; break;
    case 30:
    case 45:
    case 55:
    case 94: g.value = byte(a); break;
    case 31: g.code = 77; break;
    case 32:
        g.code = 79;
        csf_ship = 3;
        break;
    case 33:
        g.code = 81;
        csf_enemy = 3;
        break;
    case 34: g.code = 82; break;
    case 35:
        g.code = 83;
        csf_enemy = 3;
        break;
    case 36: g.code = 84; break;
    case 37: g.code = 85; break;
    case 38: g.to = byte(f); break;
    case 39: g.code = 68; break;
    case 40:
        g.code = 88;
        csf_enemy = 3;
        break;
    case 41:
        g.code = 89;
        g.report = byte(a);
        break;
    case 42: g.distance = byte(a); break;
    case 43:
        g.direction = byte(a);
        csf_ship = 3;
        break;
    case 44:
        // The variant of the order before: keep station 66 becomes 67, and so on.
        g.code = byte(g.code + 1);
        g.direction = byte(a);
        csf_ship = 3;
        break;
    case 46:
        g.sx[0] = g.sy[0] = MID_SECTOR;  // the island
        g.attack = byte(a);
        break;
    case 47: faster_animation = 1; break;
    case 48: slower_animation = 1; break;
    case 49:
        cycle_flag = 1;
        cycle_time = static_cast<i16>(a);
        break;
    case 50: g.code = 100; break;
    case 51: g.code = 101; break;
    case 52:
    case 53: g.sub_orders = byte(a); break;
    case 56: g.code = 94; break;
    case 57:
        g.code = 96;
        csf_ship = 3;
        break;
    case 58:
        g.code = 54;
        csf_tf = 3;
        break;
    case 60: g.code = 29; break;
    case 61:
        g.code = 2;
        csf_base = 1;
        break;
    case 62:
        g.code = 32;
        g.air_order = 3;
        break;
    case 63:
        g.code = 4;
        g.air_order = 3;
        csf_base = 1;
        break;
    case 64: g.air_order = 5; break;
    case 69: g.air_order = 9; break;
    case 70: g.code = 28; break;
    case 71: g.code = 12; break;
    case 72: g.code = 13; break;
    case 73: g.code = 14; break;
    case 74: g.code = 15; break;
    case 75: g.code = 16; break;
    case 76: g.code = 17; break;
    case 78: g.load = byte(a); break;
    case 79: csf_n = 9; break;
    case 80:
        g.warning = byte(a);
        g.airgroup = a == 3 ? CAP : ASP;
        break;
    case 81: g.air_order = 18; break;
    case 82: g.air_order = 19; break;
    case 83: g.air_order = 20; break;
    case 84: g.air_order = 21; break;
    case 85:
        g.air_order = 23;
        csf_tf = 9;
        break;
    case 86:
        g.air_order = 22;
        csf_tf = 9;
        break;
    case 87:
    case 101: g.attack = byte(a); break;
    case 88:
        g.air_order = 23;
        csf_ship = 9;
        break;
    case 89:
        g.air_order = 22;
        csf_ship = 9;
        break;
    case 91: set_knots(g, a, f); break;
    case 93: g.code = 98; break;
    case 95:
        g.code = 111;
        csf_ship = 3;
        break;
    case 96: g.code = 87; break;
    case 100: g.direction = byte(a); break;
    case 102:
        csn_NS = static_cast<i16>(a);
        csf_n = 11;
        break;
    case 103: pick_named_place(g, a); break;
    case 104:
        csn_EW = static_cast<i16>(a);
        csf_n = 12;
        break;
    case 105: pick_number(g, a); break;
    case 106: g.airgroup = byte(a); break;
    case 107: pick_own_ship(s, a); break;
    case 108: pick_section(s, a); break;
    case 109: pick_task_force(s, a); break;
    case 110: pick_enemy(s, a); break;
    case 150: build_ship_info(a); break;
    case 151: build_air_info(a); break;
    case 152: build_weapon_info(a); break;
    default: break;  // header lines and codes with no effect
    }
}

}  // namespace tarvik
