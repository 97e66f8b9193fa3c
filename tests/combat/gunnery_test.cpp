#include "combat/gunnery.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/game.h"
#include "core/game_clock.h"
#include "core/movement.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "core/text/message.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Guns of the small world.
enum : u8 { EIGHT_INCH = 0, FIVE_INCH = 1, TORPEDO = 2, FORTY_MM = 3 };

void set_gun(int g, u16 weight, u8 rate, u8 code, u16 range, u16 ceiling = 0, u8 aa = 0) {
    NavalGun& n = naval_gun[g];
    n.shell_weight = weight;
    n.rate_of_fire = rate;
    n.armour_class = code;
    n.range = range;
    n.ceiling = ceiling;
    n.aa_rating = aa;
}

void arm(int ship, int g, int mounts, int barrels, int arc, int state = 3) {
    armament[ship].n_turrets[g] = static_cast<u8>(mounts);
    for (int t = 0; t < mounts; ++t) {
        armament[ship].turret[g][t] = 0;
        set_turret_arc(ship, g, t, arc);
        set_turret_barrels(ship, g, t, barrels);
        set_turret_state(ship, g, t, state);
    }
}

// Two cruisers eight squares apart in open day sea, the American heading
// north with three twin mounts that bear all round, the Japanese 650 feet
// long at 20 knots: the case of the worked example.
class Gunnery : public ::testing::Test, public TwoFleets {
public:
    int a = 0, b = 0;

    void SetUp() override {
        static_cast<TwoFleets&>(*this) = build_two_fleets();
        std::memset(armament, 0, sizeof armament);
        set_gun(EIGHT_INCH, 800, 3, 7, 20000);   // 20 squares, shell factor 8
        set_gun(FIVE_INCH, 55, 1, 3, 10000, 30000, 2);
        set_gun(TORPEDO, 0, 0, 0, 10000);
        for (int k = 0; k < n_classes; ++k) {
            class_[k].main_gun = EIGHT_INCH;
            class_[k].secondary_gun = FIVE_INCH;
            class_[k].aa_gun = NONE;
            class_[k].torpedo = TORPEDO;
            class_[k].length = 650;
        }
        noon(20);
        wind_strength = 3;
        look_ship = NONE;
        viewpoint = NONE;
        a = add_ship_at(c.cruiser, 0, 420, 420, N, us);
        b = add_ship_at(c.cruiser, 1, 428, 420, E, jp);
        arm(a, 0, 3, 2, 1);
        warship[b].last_points = 20;
        for (int s : {a, b}) {
            warship[s].start_heading = warship[s].heading;
            no_targets(s);
        }
    }

    static void no_targets(int s) {
        for (int k = 0; k < 3; ++k) warship[s].ordered_target[k] = warship[s].current_target[k] = NONE;
    }

    int chance(int gun_class = 0, int side = 0, int salvoes = 0, int allow_closing = 0) {
        int d, band, barrels, count;
        i16 list[MAX_MOUNTS];
        const Warship& f = warship[a];
        const Warship& t = warship[b];
        return get_hit_chances(a, f.x, f.y, f.heading, gun_class, side, b, t.x, t.y, t.heading,
                               salvoes, d, band, barrels, count, list, allow_closing);
    }

    void move(int ship, int x, int y) {
        remove_ship(ship);
        force_place(ship, x, y, warship[ship].heading);
    }
};

TEST_F(Gunnery, HitChanceTermsByCase) {
    struct Case {
        const char* what;
        std::function<void(Gunnery&)> change;
        int salvoes;
        int expected;
    };
    const Case cases[] = {
        {"the worked example", [](Gunnery&) {}, 0, 40},
        {"a stopped target", [](Gunnery& g) { warship[g.b].last_points = 0; }, 0, 50},
        {"a slow target", [](Gunnery& g) { warship[g.b].last_points = 10; }, 0, 46},
        {"a target at 35 knots", [](Gunnery& g) { warship[g.b].last_points = 35; }, 0, 32},
        {"a small destroyer",
         [](Gunnery& g) {
             warship[g.b].ship_class = static_cast<u8>(g.c.destroyer);
             class_[g.c.destroyer].length = 300;
         },
         0, 4},
        {"a 700-foot target", [](Gunnery& g) { class_[warship[g.b].ship_class].length = 700; }, 0,
         42},
        {"the target turned three points", [](Gunnery& g) { warship[g.b].start_heading = SW; }, 0,
         36},
        {"the firer turned one point", [](Gunnery& g) { warship[g.a].start_heading = NE; }, 0,
         38},
        {"wind 6 leaves main guns alone", [](Gunnery&) { wind_strength = 6; }, 0, 40},
        {"wind 8", [](Gunnery&) { wind_strength = 8; }, 0, 32},
        {"night", [](Gunnery&) { clock_hours = 23; }, 0, 28},
        {"the seventh salvo with a director", [](Gunnery&) {}, 7, 60},
        {"the seventh salvo without one", [](Gunnery& g) { warship[g.a].system_damage = 4; }, 7,
         52},
        {"the third salvo", [](Gunnery&) {}, 3, 48},
        {"a firer under fire last round", [](Gunnery& g) { warship[g.a].under_fire = 0x40; }, 0,
         20},
        {"a shore battery counts every barrel and ignores the wind",
         [](Gunnery& g) {
             warship[g.a].ship_class = static_cast<u8>(add_class(Battery, 0));
             class_[warship[g.a].ship_class].main_gun = EIGHT_INCH;
             wind_strength = 9;
         },
         0, 54},
        {"never below 1",
         [](Gunnery& g) {
             warship[g.b].ship_class = static_cast<u8>(g.c.destroyer);
             class_[g.c.destroyer].length = 300;
             clock_hours = 23;
         },
         0, 1},
        {"no barrels bearing", [](Gunnery& g) { arm(g.a, 0, 3, 2, 11); }, 0, 0},
        {"empty guns", [](Gunnery& g) { arm(g.a, 0, 3, 2, 1, 0); }, 0, 0},
        {"beyond range", [](Gunnery& g) { g.move(g.b, 441, 420); }, 0, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        k.change(*this);
        EXPECT_EQ(chance(0, 0, k.salvoes), k.expected) << k.what;
    }
}

TEST_F(Gunnery, SecondaryGunsLoseMoreToTheWind) {
    arm(a, 1, 2, 1, 1);
    wind_strength = 5;
    const int calm = chance(1, 1);
    wind_strength = 6;
    // Band 3 of the five-inch range: one b_20 entry of 2 per point above 5.
    EXPECT_EQ(chance(1, 1), calm - 2);
}

TEST_F(Gunnery, ATargetBeyondRangeThatClosesFastGetsTheBandFourChance) {
    move(b, 442, 420);  // 22 squares, 2 beyond range
    warship[b].heading = W;
    EXPECT_EQ(chance(0, 0, 0, 0), 0);
    // Band 4 terms: 4 + 1 for the length - 5 for ranging, raised to the least.
    EXPECT_EQ(chance(0, 0, 0, 1), 1);
    warship[b].heading = E;  // running away: never within range
    warship[a].heading = S;
    EXPECT_EQ(chance(0, 0, 0, 1), 0);
}

TEST_F(Gunnery, RangeBandsEndAtTheQuarters) {
    const struct { int d, r, band; } cases[] = {
        {5, 20, 0}, {6, 20, 1}, {10, 20, 1}, {11, 20, 2}, {15, 20, 2}, {16, 20, 3},
        {20, 20, 3}, {21, 20, 4}, {0, 0, 0}, {1, 0, 4}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3},
    };
    for (const auto& k : cases) EXPECT_EQ(get_q_range(k.d, k.r), k.band) << k.d << "/" << k.r;
}

TEST_F(Gunnery, FiringArcsByCode) {
    const struct { int arc, heading, bearing, fires, relative; } cases[] = {
        {3, N, SW, 1, 5}, {3, N, W, 1, 6}, {3, N, NW, 1, 7}, {3, N, N, 0, 0}, {3, N, S, 0, 0},
        {5, N, NE, 1, 1}, {5, N, SE, 1, 3}, {5, N, SW, 0, 0}, {1, E, W, 1, 4}, {0, E, W, 0, 0},
        {0, E, E, 1, 0},  {6, W, E, 0, 0},  {6, W, S, 1, 6},  {11, N, N, 0, 0},
    };
    for (const auto& k : cases) {
        arm(a, 0, 1, 1, k.arc);
        int relative = 99;
        EXPECT_EQ(within_firing_arc(a, k.heading, 0, 0, k.bearing, relative), k.fires)
            << "arc " << k.arc << " bearing " << k.bearing;
        if (k.fires) {
            EXPECT_EQ(relative, k.relative) << "arc " << k.arc << " bearing " << k.bearing;
        }
    }
}

TEST_F(Gunnery, OnlyLoadedMountsOnTheRightSideBearing) {
    // Secondary mounts: 0 port-only, 1 starboard-only, 2 all round but
    // damaged, 3 all round with three barrels.
    armament[a].n_turrets[1] = 4;
    const int arcs[4] = {3, 5, 1, 1}, states[4] = {3, 3, 1, 3}, barrels[4] = {1, 2, 2, 3};
    for (int t = 0; t < 4; ++t) {
        set_turret_arc(a, 1, t, arcs[t]);
        set_turret_barrels(a, 1, t, barrels[t]);
        set_turret_state(a, 1, t, states[t]);
    }
    int count = 0;
    i16 list[MAX_MOUNTS];
    // The target to the east of a ship heading north bears to starboard.
    EXPECT_EQ(num_guns_facing_target(a, 420, 420, N, 1, 1, 428, 420, count, list), 5);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 3);
    // The port battery may not use the starboard-only mount.
    EXPECT_EQ(num_guns_facing_target(a, 420, 420, N, 1, 0, 428, 420, count, list), 3);
    EXPECT_EQ(count, 1);
}

TEST_F(Gunnery, ReloadingFollowsTheRateOfFire) {
    const int phases[5] = {0, 1, 2, 3, 7};
    const bool loads[7][5] = {
        {false, false, false, false, false},  // 0: no such gun
        {true, true, true, true, true},       {true, false, true, false, true},
        {true, false, false, true, false},    {true, false, false, false, false},
        {true, false, false, false, false},   {false, false, false, false, false},
    };
    for (int rate = 1; rate <= 6; ++rate) {
        naval_gun[EIGHT_INCH].rate_of_fire = static_cast<u8>(rate);
        for (int i = 0; i < 5; ++i) {
            arm(a, 0, 3, 2, 1, 0);
            set_turret_state(a, 0, 1, 1);  // damaged
            set_turret_state(a, 0, 2, 2);  // destroyed
            load_all_guns(a, phases[i]);
            EXPECT_EQ(get_turret_state(a, 0, 0), loads[rate][i] ? 3 : 0)
                << "rate " << rate << " phase " << phases[i];
            EXPECT_EQ(get_turret_state(a, 0, 1), 1);
            EXPECT_EQ(get_turret_state(a, 0, 2), 2);
        }
    }
}

TEST_F(Gunnery, ArmourPiercingByCodeAndBand) {
    const struct { int code, distance, plating, pierced; } cases[] = {
        {7, 5, 12, 1},  {7, 5, 13, 0},  {7, 20, 6, 1}, {7, 20, 7, 0},
        {0, 1, 0, 1},   {0, 1, 1, 0},   // plating 0 is always pierced
        {15, 1, 21, 1}, {15, 1, 22, 0},  // the top code shares the last row
        {7, 30, 6, 1},  {7, 30, 7, 0},   // beyond range: as at long range
    };
    for (const auto& k : cases) {
        naval_gun[EIGHT_INCH].armour_class = static_cast<u8>(k.code);
        class_[warship[b].ship_class].armour[6] = static_cast<u8>(k.plating);
        EXPECT_EQ(armour_pierced(a, 0, k.distance, b, 6), k.pierced)
            << "code " << k.code << " distance " << k.distance << " plating " << k.plating;
    }
}

TEST_F(Gunnery, TargetValueCountsPiercedSlotsAndLikeTypes) {
    ShipClass& k = class_[warship[b].ship_class];
    k.armour[6] = 30;
    k.armour[3] = 2;
    k.armour[1] = 0;
    // Two slots pierced, and cruiser against cruiser.
    EXPECT_EQ(target_value(a, 0, 8, b), 1 + 2 + 2);
    // Secondary guns against a destroyer: small ship bonus, no type bonus.
    warship[b].ship_class = static_cast<u8>(c.destroyer);
    EXPECT_EQ(target_value(a, 1, 8, b), 1 + 3 + 3);
}

TEST_F(Gunnery, HitSideFromWhereTheFirerStands) {
    // b heads east; a stands to its west: dead astern.
    EXPECT_EQ(target_orientation(a, b), 3);
    warship[b].heading = W;
    EXPECT_EQ(target_orientation(a, b), 2);
    warship[b].heading = N;  // a to port
    EXPECT_EQ(target_orientation(a, b), 0);
    warship[b].heading = S;
    EXPECT_EQ(target_orientation(a, b), 1);
}

TEST_F(Gunnery, LineOfFire) {
    class_[c.battleship].main_gun = EIGHT_INCH;
    // Land between does not stop shells; it stops torpedoes.
    add_land_block(10, 10, 23, 10, 2, 20);  // x 423..424
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 0), 1);
    EXPECT_EQ(ship_in_sight(a, b, 0, 2, 0), 0);
    EXPECT_EQ(ship_in_sight(a, b, 0, 2, 1), 0);
    // Out of range unless any range is allowed.
    move(b, 441, 420);
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 0), 0);
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 1), 1);
    // Not visible at all.
    visibility = 5;
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 1), 0);
}

TEST_F(Gunnery, ShipsInTheWayBlockByTheirSize) {
    warship[a].ship_class = warship[b].ship_class = static_cast<u8>(c.light_cruiser);
    const int small = add_ship_at(c.destroyer, 0, 426, 420, N, us);
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 0), 1) << "a smaller ship does not mask cruisers";
    EXPECT_EQ(ship_in_sight(a, b, 0, 2, 0), 0) << "any ship stops a torpedo";
    remove_ship(small);
    add_ship_at(c.battleship, 0, 426, 420, N, us);
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 0), 0) << "a larger ship masks the guns";
    EXPECT_EQ(ship_in_sight(a, b, 0, 1, 1), 1) << "not when any range is allowed";
}

// The d2 of the salvo's whistle pan, rolled first, in view or not.
constexpr int PAN = 1;

// A salvo: the pan's d2, the d100, then a d10 and a d20 for each hit.
class Salvo : public Gunnery {
protected:
    void SetUp() override {
        Gunnery::SetUp();
        warship[a].current_target[0] = static_cast<u8>(b);
        warship[a].salvoes[0] = 9;
    }
    int salvo() {
        const Warship& f = warship[a];
        const Warship& t = warship[b];
        return fire(a, f.x, f.y, f.heading, 0, 0, b, t.x, t.y, t.heading);
    }
};

}  // namespace

TEST_F(Salvo, AHitWithEffectIsCountedAndTheGunsAreEmptied) {
    // Chance 60 (the worked example's 40 with the ranging done).
    // A hit; superstructure; code 2, unarmoured, not repairable; then the
    // splinter hit (code 14), not repairable either.
    queue_dice({PAN, 60, 5, 2, 4, 4});
    EXPECT_EQ(salvo(), 1);
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[b].hit_kinds, 2);
    EXPECT_EQ(warship[b].hits_received, 1);
    EXPECT_EQ(warship[a].salvoes[0], 10);
    EXPECT_EQ(warship[b].under_fire & 0x20, 0x20);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(get_turret_state(a, 0, t), 0);
}

TEST_F(Salvo, AMissStillCountsTheSalvoAndMarksTheTarget) {
    warship[a].salvoes[0] = 10;
    queue_dice({PAN, 61});
    EXPECT_EQ(salvo(), 0);
    EXPECT_EQ(dice_rolled(), 2);
    EXPECT_EQ(warship[b].hits_received, 0);
    EXPECT_EQ(warship[a].salvoes[0], 10) << "never above 10";
    EXPECT_EQ(warship[b].under_fire & 0x20, 0x20);
}

TEST_F(Salvo, LightShellsGoUnnoticedByABattleship) {
    naval_gun[EIGHT_INCH].shell_weight = 500;
    warship[b].ship_class = static_cast<u8>(c.battleship);
    queue_dice({PAN, 100});
    salvo();
    EXPECT_EQ(warship[b].under_fire & 0x20, 0);
}

TEST_F(Salvo, HitsThatDoNothingAreNotCounted) {
    class_[warship[b].ship_class].armour[6] = 30;
    struct { const char* what; int d10, d20; } cases[] = {
        {"hull code 0", 1, 1},
        {"deck plating not pierced", 10, 3},
    };
    for (const auto& k : cases) {
        SetUp();
        class_[warship[b].ship_class].armour[6] = 30;
        // Two extra hits are possible with six barrels; a roll of 1 takes
        // them, and each of the three finds the same nothing.
        queue_dice({PAN, 1, k.d10, k.d20, k.d10, k.d20, k.d10, k.d20});
        EXPECT_EQ(salvo(), 3) << k.what;
        EXPECT_EQ(dice_left(), 0) << k.what;
        EXPECT_EQ(warship[b].hits_received, 0) << k.what;
        EXPECT_EQ(warship[b].hit_kinds, 0) << k.what;
    }
}

TEST_F(Salvo, ExtraHitsNeedBarrelsAndTheTable) {
    // Six barrels: chance 60, index 6, two_hits 36, three_hits 21. Two
    // barrels: 52, index 5, two_hits 25. One barrel: 50.
    struct { int roll, barrels_per_mount, mounts, hits; } cases[] = {
        {21, 2, 3, 3}, {22, 2, 3, 2}, {36, 2, 3, 2}, {37, 2, 3, 1}, {21, 1, 2, 2}, {21, 1, 1, 1},
    };
    for (const auto& k : cases) {
        SetUp();
        arm(a, 0, k.mounts, k.barrels_per_mount, 1);
        // Every hit on the hull with code 0, so the count is all we see.
        queue_dice({PAN, k.roll, 1, 1, 1, 1, 1, 1});
        EXPECT_EQ(salvo(), k.hits) << "roll " << k.roll << " mounts " << k.mounts;
    }
}

namespace {

class Targets : public Gunnery {
public:
    void SetUp() override {
        Gunnery::SetUp();
        platform::use_virtual_clock(true);  // the report's pause costs nothing
    }
    int enemy_at(int x, int y) {
        const int s = add_ship_at(c.cruiser, 1, x, y, E, jp);
        warship[s].last_points = 20;
        warship[s].start_heading = E;
        no_targets(s);
        return s;
    }
};

std::string text() { return std::string(in_text, in_length); }

// The panel's words without the blanks that the line breaking moves.
std::string words(std::string s) {
    std::erase(s, ' ');
    return s;
}

}  // namespace

TEST_F(Targets, TheNearerOfEqualValuesWinsThenTheEarlierShip) {
    const int near = enemy_at(414, 420);  // 6 squares west, band 1 like b at 8
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], near);
    EXPECT_EQ(warship[a].salvoes[0], 0);
    remove_ship(near);
    force_place(near, 412, 420, E);  // 8 squares: a tie, b comes first
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], b);
}

TEST_F(Targets, TheOrderedTargetAndTheThreatOutweighNearness) {
    const int near = enemy_at(414, 420);
    warship[a].ordered_target[0] = static_cast<u8>(b);
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], b) << "ordered";
    warship[a].ordered_target[0] = NONE;
    // b's guns are on us: its threat counts.
    arm(b, 0, 3, 2, 1);
    warship[b].current_target[0] = static_cast<u8>(a);
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], b) << "threat";
    (void)near;
}

TEST_F(Targets, ANewTargetRestartsTheRangingAndTheSameTargetKeepsIt) {
    warship[a].current_target[0] = static_cast<u8>(b);
    warship[a].salvoes[0] = 6;
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], b);
    EXPECT_EQ(warship[a].salvoes[0], 6);
    const int near = enemy_at(416, 420);  // band 0 beats the ranged band 1
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], near);
    EXPECT_EQ(warship[a].salvoes[0], 0);
}

TEST_F(Targets, SlotsWithoutMountsOrTargetsAreCleared) {
    warship[a].current_target[1] = static_cast<u8>(b);
    warship[a].salvoes[1] = 4;
    warship[b].status = SINKING;
    select_targets(a);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(warship[a].current_target[k], NONE) << k;
        EXPECT_EQ(warship[a].salvoes[k], 0) << k;
    }
}

TEST_F(Targets, SecondaryBatteriesChooseBySideAndChance) {
    // A starboard-only mount: the enemy to the east is the starboard
    // battery's; the port battery has nothing bearing and takes nobody.
    arm(a, 1, 1, 2, 5);
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[2], b);
    EXPECT_EQ(warship[a].current_target[1], NONE);
}

TEST_F(Targets, ATargetBeyondRangeIsReportedAsSuch) {
    move(b, 441, 420);
    viewpoint = static_cast<i16>(a);
    select_targets(a);
    EXPECT_EQ(warship[a].current_target[0], b) << "target value counts beyond range";
    EXPECT_EQ(words(text()),
              words("Ship0. Range to target, Ship1, is 21000 yards. It is 1000 yards beyond our "
                    "maximum range."));
    move(b, 428, 420);
    select_targets(a);
    EXPECT_EQ(text(), "Ship0. Range to target, Ship1, is 8000 yards. ");
}

TEST_F(Targets, AHumanFlagshipAsksBeforeChangingAndTheYesBecomesTheOrder) {
    human[0] = static_cast<u16>(a);
    platform::push_key('Y');
    platform::push_key(' ');  // the range report waits for the player
    select_targets(a);
    platform::clear_input();
    human[0] = NONE;
    EXPECT_EQ(warship[a].current_target[0], b);
    EXPECT_EQ(warship[a].ordered_target[0], b);
}

TEST_F(Targets, AfterANoTheGunsAndTheReportStayOnTheOldTarget) {
    const int old = enemy_at(412, 420);  // 8 squares west
    warship[a].current_target[0] = static_cast<u8>(old);
    warship[a].salvoes[0] = 3;
    const int near = enemy_at(416, 420);  // band 0: the better target
    human[0] = static_cast<u16>(a);
    platform::push_key('N');
    platform::push_key(' ');
    select_targets(a);
    platform::clear_input();
    human[0] = NONE;
    EXPECT_EQ(warship[a].current_target[0], old);
    EXPECT_EQ(warship[a].salvoes[0], 3);
    EXPECT_EQ(warship[a].ordered_target[0], NONE);
    EXPECT_EQ(words(text()), words("Ship0. Range to target, Ship2, is 8000 yards."))
        << "not the refused target's 4000 yards";
    (void)near;
}

TEST_F(Targets, TheGunsFireOnlyInRangeAndInSight) {
    warship[a].current_target[0] = static_cast<u8>(b);
    queue_dice({PAN, 100});
    aim_to_fire(a);
    EXPECT_EQ(warship[a].salvoes[0], 1);
    EXPECT_EQ(get_turret_state(a, 0, 0), 0);
    arm(a, 0, 3, 2, 1);
    move(b, 441, 420);
    aim_to_fire(a);
    EXPECT_EQ(warship[a].salvoes[0], 1);
    EXPECT_EQ(get_turret_state(a, 0, 0), 3);
}

// A whole round of movement steps: a mount fires as often as its rate of
// fire reloads it. The target, with its armour too thick to hurt, stays.
TEST_F(Gunnery, SalvoesPerRoundFollowTheRateOfFire) {
    const struct { int rate, salvoes; } cases[] = {{1, 5}, {2, 3}, {3, 2}, {4, 1}, {5, 1}, {6, 0}};
    for (const auto& k : cases) {
        SetUp();
        naval_gun[EIGHT_INCH].rate_of_fire = static_cast<u8>(k.rate);
        naval_gun[EIGHT_INCH].armour_class = 0;
        for (int s = 0; s < 7; ++s) class_[c.cruiser].armour[s] = 30;
        arm(a, 0, 3, 2, 1, 0);
        reset_operations();
        warship[b].last_points = 20;
        warship[a].current_target[0] = static_cast<u8>(b);
        load_all_guns(a, 0);
        seed_dice(11);
        move_all_forces();
        EXPECT_EQ(warship[a].salvoes[0], k.salvoes) << "rate " << k.rate;
    }
}

TEST_F(Targets, TorpedoesGoAtTheBestTargetAndAHumanMayRefuse) {
    warship[a].tubes = 8;
    human[0] = static_cast<u16>(a);
    platform::push_key('N');
    select_tt_target(a);
    platform::clear_input();
    EXPECT_EQ(warship[a].tt_attacks_made, 0) << "refused";
    human[0] = NONE;
    select_tt_target(a);
    EXPECT_EQ(warship[a].tt_attacks_made, 1);
}

namespace {

// The splinters of a piercing hit: how many by the target's type and the
// weight of the shell.
TEST_F(Gunnery, SplintersByTargetTypeAndShellWeight) {
    const struct { u8 type; int weight, splinters; } cases[] = {
        {Destroyer, 399, 0},        {Destroyer, 400, 1},       {Destroyer, 1600, 4},
        {Destroyer, 2400, 4},       // the heaviest shells count as 2000 pounds
        {Battleship, 1199, 0},      {Battleship, 1200, 1},     {Battleship, 2000, 2},
        {Battleship, 5000, 2},      {Fleet_Carrier, 800, 1},   {Escort_Carrier, 400, 1},
        {Seaplane_Carrier, 800, 2}, {Heavy_Cruiser, 1600, 1},  {Light_Cruiser, 1600, 2},
        {Transport, 1200, 3},       {Submarine, 800, 2},       {Airbase, 1200, 3},
        {Battery, 1200, 2},         {Battery, 2000, 3},
    };
    for (const auto& k : cases) {
        warship[b].ship_class = static_cast<u8>(add_class(k.type, 5000, 1));
        naval_gun[EIGHT_INCH].shell_weight = static_cast<u16>(k.weight);
        EXPECT_EQ(get_schrapnel_hits(a, b, 0), k.splinters)
            << "type " << int(k.type) << ", " << k.weight << " pounds";
    }
}

}  // namespace

// A single hit of one barrel on a target with two empty main mounts, eight
// tubes and its wireless whole. What pierces does its own code, then one
// splinter effect after another: more fire (code 14), a main turret (7),
// the tubes (4), the wireless mast (2). Every d6 is a 1: what is damaged
// can be repaired, and no AA mount goes with a turret.
TEST_F(Salvo, SplintersOfAPiercingHitFollowInTheirOrder) {
    enum { NO_ROLL = -1 };
    struct Case {
        const char* what;
        u8 type;
        int weight;
        int d10, d20;    // part and damage code of the hit (no d10 on shore)
        int plating;     // of every armour slot
        int d6s;         // the damage model's rolls: one a code, one more for a turret
        int fire, turrets, tubes;
        bool wireless, counted;
    } cases[] = {
        {"a destroyer, 1600 pounds: all four", Destroyer, 1600, 5, 9, 0, 1 + 4 + 1, 1 + 3, 1, 6,
         true, true},
        {"a destroyer, 800 pounds: fire and a turret", Destroyer, 800, 5, 9, 0, 1 + 2 + 1, 1 + 3, 1,
         8, false, true},
        {"a destroyer, 399 pounds: none", Destroyer, 399, 5, 9, 0, 1, 1, 0, 8, false, true},
        {"a battleship, 1600 pounds: fire only", Battleship, 1600, 5, 9, 0, 1 + 1, 1 + 3, 0, 8,
         false, true},
        {"an armoured turret pierced, then the splinters' turret", Destroyer, 800, 5, 6, 0,
         2 + 2 + 1, 3, 2, 8, false, true},
        {"an armoured turret not pierced: nothing at all", Destroyer, 1600, 5, 6, 30, 0, 0, 0, 8,
         false, false},
        {"code 0 on the hull: nothing at all", Destroyer, 1600, 1, 1, 0, 0, 0, 0, 8, false, false},
        {"a shore battery's own column, 1200 pounds", Battery, 1200, NO_ROLL, 11, 0, 1 + 1 + 2, 3,
         1, 8, false, true},
    };
    for (const Case& k : cases) {
        SetUp();
        arm(a, 0, 1, 1, 1);  // one barrel: one hit at most
        naval_gun[EIGHT_INCH].shell_weight = static_cast<u16>(k.weight);
        const int cls = add_class(k.type, 1600, 1);
        class_[cls].length = 650;
        for (u8& plating : class_[cls].armour) plating = static_cast<u8>(k.plating);
        warship[b].ship_class = static_cast<u8>(cls);
        warship[b].tubes = 8;
        warship[b].attacker = NONE;
        arm(b, 0, 2, 1, 1, 0);
        queue_dice({PAN, 1});
        if (k.d10 != NO_ROLL) queue_dice({k.d10});
        queue_dice({k.d20});
        for (int i = 0; i < k.d6s; ++i) queue_dice({1});
        EXPECT_EQ(salvo(), 1) << k.what;
        EXPECT_EQ(dice_left(), 0) << k.what;
        const Warship& t = warship[b];
        EXPECT_EQ(t.uncontrolled_fire, k.fire) << k.what;
        int damaged = 0;
        for (int m = 0; m < 2; ++m) damaged += get_turret_state(b, 0, m) == 1;
        EXPECT_EQ(damaged, k.turrets) << k.what;
        EXPECT_EQ(t.tubes, k.tubes) << k.what;
        EXPECT_EQ((t.system_damage & 2) != 0, k.wireless) << k.what;
        EXPECT_EQ(t.hits_received, k.counted ? 1 : 0) << k.what << ": one hit, however many splinters";
        EXPECT_EQ(t.hit_kinds, k.counted ? 2 : 0) << k.what;
        EXPECT_EQ(t.attacker, k.counted ? a : NONE) << k.what;
    }
}
