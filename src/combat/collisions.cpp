/*
 * Decides whether a ship whose move was blocked runs into the blocker, applies the damage to both
 * and then turns the mover away. A modified d11 roll settles the collision; the relative size of
 * the ships picks a group of ten rows, and each ship rolls its own row in its own table. Damage
 * goes through enflict_damage as HIT_COLLISION, which makes flooding depend on displacement.
 */
#include "combat/collisions.h"

#include "combat/damage.h"
#include "combat/damage_reports.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"

namespace tarvik {

const CollisionDamage caused_collision[30] = {
    // the same size
    {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}},
    {1, {21}}, {1, {21}}, {3, {22, 13, 16}}, {2, {22, 17}}, {2, {24, 18}},
    // a smaller ship run into
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}}, {2, {22, 16}},
    // a larger ship run into
    {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}}, {1, {22}},
    {1, {22}}, {3, {22, 13, 17}}, {3, {22, 13, 17}}, {2, {24, 18}}, {2, {24, 18}},
};

const CollisionDamage hit_in_collision[30] = {
    // the same size
    {1, {21}}, {1, {21}}, {1, {22}}, {1, {22}}, {1, {22}},
    {2, {22, 13}}, {1, {22}}, {2, {22, 17}}, {2, {24, 18}}, {2, {24, 30}},
    // a smaller ship run into
    {1, {22}}, {1, {22}}, {2, {24, 13}}, {1, {24}}, {1, {24}},
    {2, {24, 17}}, {2, {24, 18}}, {2, {25, 18}}, {2, {25, 30}}, {2, {25, 30}},
    // a larger ship run into
    {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}}, {1, {21}},
    {1, {21}}, {1, {21}}, {1, {22}}, {2, {22, 16}}, {2, {22, 17}},
};

namespace {

void stop_dead(Warship& w) {
    w.plan_length = 0;
    w.last_points = 0;
    w.points_used = 0;
}

void collision_damage(int ship, int other, const CollisionDamage& row) {
    // Rows 10 to 14 of caused_collision are empty: a ship that hits a smaller one may get off with
    // a thud and no damage.
    if (row.count == 0) {
        thud_report(ship, 0);
        return;
    }
    for (int i = 0; i < row.count && i < 3; ++i)
        enflict_damage(ship, row.codes[i], HIT_COLLISION, SIDE_PORT, 0, PART_HULL, BY_SHIP, other);
}

// The ship that was blocked turns a point away from the other and, where
// the square ahead lets it, steams on.
void sheer_off(int mover, int blocker) {
    const Warship& w = warship[mover];
    const int x = w.x, y = w.y;
    if (!ok_to_turn(x, y)) return;
    // The heading is one of eight points. Adding 8 before the mask keeps a turn from 0 to the left
    // positive: (0 - 1 + 8) & 7 = 7.
    const int away = steaming_table[w.heading & 7][warship[blocker].heading & 7] >= 3 ? 1 : -1;
    const int heading = (w.heading + away + 8) & 7;
    make_the_move(mover, x, y, heading, 2);
    int nx = 0, ny = 0;
    get_adjacent(x, y, heading, nx, ny);
    // The turn above stands even when this square is illegal or refused; the ship then stays where
    // it is on its new heading.
    if (legal(nx, ny) && ok_to_move(mover, nx, ny, heading)) make_the_move(mover, nx, ny, heading, 5);
}

}  // namespace

void test_for_collision(int mover, int blocker) {
    if (mover < 0 || mover >= MAX_WARSHIPS || blocker < 0 || blocker >= MAX_WARSHIPS) return;
    const int a = get_disp_category(mover), b = get_disp_category(blocker);
    int s = die_roll(11);
    if (a == 0 || b == 0) --s;
    if (a == 2 && b == 2) ++s;
    if (get_agility(mover) == 0) s += 2;
    if (t_flag(warship[mover].system_damage, BRIDGE_DAMAGED)) ++s;
    if (t_flag(warship[blocker].system_damage, BRIDGE_DAMAGED)) ++s;
    // Agility 0 of the blocker adds 1, 1 changes nothing and 2 takes 1 off. Without any modifier
    // the highest roll is 11, so a collision needs at least one point against the ships.
    s += 1 - get_agility(blocker);

    if (s >= 12) {
        hit_report(mover, HIT_REPORT_COLLISION, blocker, 0, 0);
        hit_report(blocker, HIT_REPORT_COLLISION, mover, 0, 0);
        stop_dead(warship[mover]);
        stop_dead(warship[blocker]);
        // A larger category means a larger ship. A mover of category 2 hitting one of category 1
        // uses rows 10 to 19.
        const int group = a == b ? 0 : b < a ? 10 : 20;
        collision_damage(mover, blocker, caused_collision[group + die_roll(10) - 1]);
        collision_damage(blocker, mover, hit_in_collision[group + die_roll(10) - 1]);
    }
    sheer_off(mover, blocker);
}

}  // namespace tarvik
