#include "view/broadside.h"

#include <cstdlib>
#include <cstring>

#include "core/squares.h"
#include "core/state_list.h"
#include "view/look_view.h"

namespace tarvik {

Broadside broadside[MAX_BROADSIDES];
i16 n_broadsides = 0;
i16 c_broadside = NONE;

constexpr StateItem state_items[] = {TARVIK_STATE(broadside), TARVIK_STATE(n_broadsides), TARVIK_STATE(c_broadside)};
extern constinit const StateList broadside_state = state_list("broadside", state_items);

namespace {

constexpr int Y_OFFSET = 80;

// A y of the view kept in its byte; points beyond the byte's reach are held
// at its ends.
u8 y_byte(int y) {
    const int v = y - Y_OFFSET;
    return static_cast<u8>(v < 0 ? 0 : v > 255 ? 255 : v);
}
std::int8_t x_offset(int x, int base) {
    const int v = x - base;
    return static_cast<std::int8_t>(v < -128 ? -128 : v > 127 ? 127 : v);
}
i16 x_word(int x) { return static_cast<i16>(x < -32768 ? -32768 : x > 32767 ? 32767 : x); }

Broadside* record(int rec) {
    if (rec < 0 || rec >= n_broadsides || rec >= MAX_BROADSIDES) return nullptr;
    return &broadside[rec];
}
BroadsideTurret* turret_entry(int rec, int g, int t) {
    Broadside* b = record(rec);
    if (!b || g < 0 || g >= N_GUN_CLASSES || t < 0 || t >= N_TURRETS) return nullptr;
    return &b->turrets[g][t];
}

// Range of a ship from the bridge the view is seen from; with no look ship,
// from the look square itself.
int view_range(int ship) {
    const int r = look_ship >= 0 && look_ship < MAX_WARSHIPS
                      ? get_range(look_ship, ship)
                      : diagonal_distance(look_x, look_y, warship[ship].x, warship[ship].y);
    return r > 255 ? 255 : r;
}

}  // namespace

int find_broadside(int ship) {
    for (int k = 0; k < n_broadsides && k < MAX_BROADSIDES; ++k)
        if (broadside[k].warship == ship) return k;
    return NONE;
}

void fill_warship_info(int ship, int ax, int ay, int bx, int by, const int xs[4], const int ys[4],
                       int dx, int dy) {
    if (n_broadsides >= MAX_BROADSIDES || ship < 0 || ship >= MAX_WARSHIPS) {
        c_broadside = NONE;
        return;
    }
    const int k = n_broadsides++;
    Broadside& b = broadside[k];
    // Nothing of the ship this record held in an earlier view may survive:
    // the effects read the base and barrel entries of every mount drawn.
    std::memset(&b, 0, sizeof b);
    b.warship = static_cast<u8>(ship);
    b.ref_x[0] = x_word(ax);
    b.ref_y[0] = y_byte(ay);
    b.ref_x[1] = x_word(bx);
    b.ref_y[1] = y_byte(by);
    b.deck_x[0] = x_word(dx);
    b.deck_y[0] = y_byte(dy);
    b.deck_y[1] = 0;
    b.heading = warship[ship].heading;
    b.range = static_cast<u8>(view_range(ship));
    for (int i = 0; i < 4; ++i) {
        b.outline_x[i] = x_word(xs[i]);
        b.outline_y[i] = y_byte(ys[i]);
    }
    c_broadside = static_cast<i16>(k);
}

void fill_turret_info(int rec, int gun_class, int turret, int barrels, int base_x) {
    BroadsideTurret* e = turret_entry(rec, gun_class, turret);
    if (!e) return;
    e->barrels = static_cast<u8>(barrels);
    e->base_x = x_word(base_x);
}

void fill_barrel_info(int rec, int gun_class, int turret, int k, int x0, int y0, int x1, int y1) {
    BroadsideTurret* e = turret_entry(rec, gun_class, turret);
    if (!e || k < 0 || k >= N_BARRELS) return;
    if (x1 == x0 && y1 == y0) {
        y1 += 2;  // a barrel seen end on is still shown as a short line
    } else if (std::abs(x1 - x0) + std::abs(y1 - y0) < 2) {
        x1 = 2 * x1 - x0;
        y1 = 2 * y1 - y0;
    }
    e->x0[k] = x_offset(x0, e->base_x);
    e->y0[k] = y_byte(y0);
    e->x1[k] = x_offset(x1, e->base_x);
    e->y1[k] = y_byte(y1);
}

void fill_hit_info(int rec, int kind, int x, int y) {
    Broadside* b = record(rec);
    if (!b || kind < 0 || kind >= N_HIT_KINDS) return;
    int slot = NONE;
    if (b->hit_y[kind] == 0)
        slot = kind;
    else if (kind == HIT_FUNNEL && b->hit_y[HIT_FUNNEL_2] == 0)
        slot = HIT_FUNNEL_2;
    if (slot == NONE) return;  // the first element of a kind keeps the slot
    b->hit_x[slot] = x_word(x);
    b->hit_y[slot] = y_byte(y);
}

void flight_deck_info(int rec, int end, int x, int y) {
    Broadside* b = record(rec);
    if (!b || end < 0 || end > 1) return;
    b->deck_x[end] = x_word(x);
    b->deck_y[end] = y_byte(y);
}

void complete_warship_info(int rec) {
    Broadside* b = record(rec);
    if (!b) return;
    if (b->hit_y[HIT_BRIDGE] == 0) {
        b->hit_x[HIT_BRIDGE] = b->ref_x[0];
        b->hit_y[HIT_BRIDGE] = b->ref_y[0];
    }
    for (int k = 0; k < N_HIT_KINDS; ++k) {
        if (b->hit_y[k] != 0) continue;
        b->hit_x[k] = b->hit_x[HIT_BRIDGE];
        b->hit_y[k] = b->hit_y[HIT_BRIDGE];
    }
}

void clear_broadside(int ship) {
    const int k = find_broadside(ship);
    if (k != NONE) broadside[k].warship = NONE;
}

}  // namespace tarvik
