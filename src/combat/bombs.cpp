/*
 * Resolves air attacks on ships and shore units with dice and passes the hits on to enflict_damage
 * or the torpedo rules. The bombing path works out a chance, takes the number of hits from one
 * d100 roll, tests each bomb against armour and then releases the load. Whatever it needs to know
 * of the load is read through the section's index into bomb_table, so the load must stay in place
 * until the attack is resolved. Strafing is a separate path that does not look at the load.
 */
#include "combat/bombs.h"

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/torpedoes.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "signals/reports.h"
#include "view/battle_effects.h"

namespace tarvik {

// Row 0 has to stay the empty load: load_of falls back to it, and its zero bombs keep drop_bombs
// from scoring. Sections hold a row index, so reordering the rows changes what they carry.
const BombLoad bomb_table[N_BOMB_LOADS] = {
    {"none", 0, 0, 0, 0, 0},         {"1_x_500AP", 1, 500, 3, 2, 0},
    {"1_x_1000AP", 1, 1000, 6, 3, 0}, {"4_x_500HX", 4, 500, 0, 1, 0},
    {"2_x_100AP", 2, 100, 1, 0, 0},  {"2_x_500AP", 2, 500, 3, 2, 0},
    {"2_x_1000AP", 2, 1000, 6, 3, 0}, {"2_x_2000AP", 2, 2000, 12, 4, 0},
    {"4_x_500AP", 4, 500, 3, 2, 0},  {"4_x_1000AP", 4, 1000, 6, 3, 0},
    {"4_x_2000AP", 4, 2000, 12, 4, 0}, {"1_x_500HX", 1, 500, 0, 1, 0},
    {"1_x_850HX", 1, 850, 0, 2, 0},  {"22in_torp", 1, 600, 0, 0, 1},
    {"450mm_torp", 1, 452, 0, 0, 1},
};

int get_bomb_ref(const char* keyword) {
    for (int i = 0; i < N_BOMB_LOADS; ++i)
        if (same_text(keyword, bomb_table[i].keyword)) return i;
    return NONE;
}

int a_torpedo(int row) { return row >= 0 && row < N_BOMB_LOADS && bomb_table[row].torpedo == 1; }

namespace {

// A load index outside the table is carried as no load at all.
const BombLoad& load_of(int s) {
    const int row = section[s].load;
    return bomb_table[row < N_BOMB_LOADS ? row : 0];
}

// Hit part, damage code and armour slot of one bomb or strafing hit.
struct BombHit {
    int part;
    DamageEntry e;
};

// A shore unit has one fixed part; a ship's part comes from a d10 row. Halving the part gives the
// damage_table column, so parts 2 and 3 share column 1.
BombHit roll_bomb_hit(int target) {
    BombHit h;
    h.part = shore_unit(target) ? int{PART_SHORE} : section_hit[die_roll(10) - 1][3];
    h.e = damage_table[die_roll(20) - 1][h.part / 2];
    return h;
}

}  // namespace

int bomb_hit_chances(int s, int target, int& bombs, int& penetration, int& weight,
                     int& extra_rank) {
    const BombLoad& load = load_of(s);
    const int n = load.bombs * section[s].planes;
    bombs = n;
    penetration = load.penetration;
    weight = load.pounds;
    extra_rank = load.extra_rank;
    const int h = section[s].height;
    int column, c;
    // Eight bombs give 5 * 8 + 20 = 60 at 500 feet, 34 at 1000, 11 at 5000 and 8 / 3 + 1 = 3 above
    // that, before the target terms.
    if (h <= 500) {
        column = 1;
        c = load.torpedo ? 3 * n + 20 : 5 * n + 20;
    } else if (h <= 1000) {
        column = 2;
        c = 3 * n + 10;
    } else if (h <= 5000) {
        column = 3;
        c = n + 3;
    } else {
        column = 3;
        c = n / 3 + 1;
    }
    c += target_chance_terms(target, column);
    return c < 1 ? 1 : c > 100 ? 100 : c;
}

int armour_pierced_by_bomb(int target, int slot, int penetration) {
    // A slot outside the seven armour values counts as unarmoured. Equal armour is still pierced:
    // penetration 3 beats 3 but not 4.
    if (slot < 0 || slot >= 7) return 1;
    return class_[warship[target].ship_class].armour[slot] <= penetration;
}

int effective_bombs(int target, int s) {
    const BombLoad& load = load_of(s);
    return !(shore_unit(target) && (load.torpedo || load.penetration > 0));
}

void drop_bombs(int s, int target) {
    int n, penetration, weight, extra_rank;
    const int c = bomb_hit_chances(s, target, n, penetration, weight, extra_rank);
    const int r = die_roll(100);
    if (n > 0 && effective_bombs(target, s)) {
        int hits = r <= c ? 1 : 0;
        // The same roll decides every hit, three at most however many bombs fall. Adding 5 rounds
        // the chance to the nearest ten, so 1 to 100 gives index 0 to 10.
        if (n > 1 && two_hits[(c + 5) / 10] >= r) ++hits;
        if (n > 2 && three_hits[(c + 5) / 10] >= r) ++hits;
        Warship& t = warship[target];
        const AirSection& a = section[s];
        if (load_of(s).torpedo) {
            for (int i = 0; i < hits; ++i)
                hit_by_a_torpedo(target, t.heading, a.heading, weight, get_sv_nation(s), BY_SECTION, s);
            if (hits > 0) {
                t.hit_kinds = HIT_KIND_TORPEDO;
                if (t.hits_received < 255) ++t.hits_received;
            }
        } else {
            draw_sploshes(target, n, 2 * weight, hits, r, c);
            for (int i = 0; i < hits; ++i) {
                const BombHit h = roll_bomb_hit(target);
                if (h.e.code == DAMAGE_NONE) continue;
                if (h.e.slot != NONE && !armour_pierced_by_bomb(target, h.e.slot, penetration))
                    continue;
                const int result = enflict_damage(target, h.e.code, HIT_SHELL, SIDE_AFT, 0, h.part, BY_SECTION, s);
                show_hit(target, h.e.code, result, 2 * weight, SHOW_STARBURST);
                static const u8 extra[4] = {DAMAGE_FIRE_4, DAMAGE_AA_MOUNT, DAMAGE_MAIN_TURRET, DAMAGE_ENGINES_2};
                // The rank is the number of extras taken from the front of the list: rank 3 stops
                // before DAMAGE_ENGINES_2.
                for (int k = 0; k < extra_rank && k < 4; ++k)
                    enflict_damage(target, extra[k], HIT_SHELL, SIDE_AFT, 0, h.part, BY_SECTION, s);
                t.hit_kinds = HIT_KIND_BOMB;
                if (t.hits_received < 255) ++t.hits_received;
            }
        }
        t.under_fire |= 0x20;
    }
    // Must come last, since the steps above read the load; it also runs when the drop had no
    // effect.
    dump_bombs(s);
}

void strafe_ship(int s, int target) {
    // Three planes need a 7 or more on the d10, seven planes only a 3.
    if (die_roll(10) + section[s].planes < 10) return;
    const DamageEntry e = damage_table[die_roll(20) - 1][0];
    if (e.code == DAMAGE_NONE || e.slot != NONE) return;
    const int result = enflict_damage(target, e.code, HIT_SHELL, SIDE_AFT, 0, PART_SUPERSTRUCTURE, BY_SECTION, s);
    show_hit(target, e.code, result, 1, SHOW_STARBURST);
}

}  // namespace tarvik
