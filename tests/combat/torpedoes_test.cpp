/*
 * Checks torpedo attacks against a small hand-built world: how many attacks a ship has left, when
 * it may launch, how a spread runs square by square, and what a hit does to the ship and to the
 * signals sent afterwards. The tests act on global tables (ships, classes, guns, spreads,
 * signals), so each one starts from a reset world, and tests that loop over whole scenarios reset
 * it again for each case. Dice are queued in the order the code will roll them, so an extra or
 * missing roll shifts every later result. Most tests fire one spread and follow it in slot 0,
 * where `move_torpedo` advances it one track square per call.
 */
#include "combat/torpedoes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/damage.h"
#include "core/squares.h"
#include "platform/input.h"
#include "signals/interpret.h"
#include "signals/reports.h"
#include "signals/signal_table.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Every class is pointed at this one row of the gun table, so a single `set_torpedo` call changes
// range and warhead for all ships at once.
constexpr int TORPEDO_GUN = 7;

class Torpedoes : public ::testing::Test {
protected:
    Classes c{};

    // The order matters: the reset comes first, and the class loop needs the `n_classes` that
    // `add_standard_classes` leaves behind. The lengths are set because they feed the hit
    // modifier: a destroyer of 350 feet counts -1, so a beam shot at it has 4 - 1 = 3.
    void SetUp() override {
        reset_combat_world();
        c = add_standard_classes();
        set_torpedo(12000, 1000);
        for (int k = 0; k < n_classes; ++k) class_[k].torpedo = TORPEDO_GUN;
        class_[c.destroyer].length = 350;
        class_[c.cruiser].length = 620;
        class_[c.battleship].length = 720;
    }

    // 12000 yards make a track of 12 squares. The weight comes back as the warhead of each spread
    // fired.
    static void set_torpedo(int yards, int pounds) {
        naval_gun[TORPEDO_GUN].range = static_cast<u16>(yards);
        naval_gun[TORPEDO_GUN].shell_weight = static_cast<u16>(pounds);
    }
    // A destroyer at (500, 500) heading north, with 8 tubes.
    int firer(u8 nation = 0, int cls = -1) {
        // A negative `cls` means the default destroyer. The tubes are set per ship here, not per
        // class.
        const int s = add_ship_at(cls < 0 ? c.destroyer : cls, nation, 500, 500, N);
        warship[s].tubes = 8;
        return s;
    }
    // A slot is in use exactly while its strength is above zero, so this also shows whether a
    // spent spread has given its slot back.
    static int running() {
        int n = 0;
        for (const TorpedoSpread& t : torpedo) n += t.strength > 0;
        return n;
    }
};

// The count left is the allowance less the attacks made, and it stops at zero: a cruiser with 8
// tubes is allowed 6, so 9 made leaves 0 and not -3. A ship without tubes has none, whatever its
// class.
TEST_F(Torpedoes, AttacksAllowedByTypeOrByHalfTheTubes) {
    struct Case {
        int type_class;
        int tubes, made, left;
    } cases[] = {
        {c.destroyer, 8, 0, 4}, {c.destroyer, 7, 0, 4}, {c.destroyer, 8, 3, 1},
        {c.cruiser, 8, 0, 6},   {c.cruiser, 8, 6, 0},   {c.cruiser, 8, 9, 0},
        {c.battleship, 2, 0, 10}, {c.light_cruiser, 6, 1, 3}, {c.cruiser, 0, 0, 0},
    };
    for (const Case& k : cases) {
        const int s = add_ship(k.type_class, 0);
        warship[s].tubes = static_cast<u8>(k.tubes);
        warship[s].tt_attacks_made = static_cast<u8>(k.made);
        EXPECT_EQ(get_tt_attacks(s), k.left) << "class " << k.type_class << " tubes " << k.tubes;
    }
}

// A square is 1000 yards, but the step up to the next square comes at 550 yards and not at 500:
// 11549 gives 11, 11550 gives 12. Anything above 30000 yards still gives 30 squares.
TEST_F(Torpedoes, RangeInSquaresIsRoundedAndCappedAtThirty) {
    const int s = add_ship(c.destroyer, 0);
    const int cases[][2] = {{12000, 12}, {11549, 11}, {11550, 12}, {45000, 30}, {30000, 30}, {400, 0}};
    for (const auto& k : cases) {
        set_torpedo(k[0], 1000);
        EXPECT_EQ(get_torpedo_range(s), k[1]) << k[0] << " yards";
    }
    // A class without torpedoes holds `NONE` in place of a gun row. Both getters must answer 0 for
    // it and not use it as an index.
    class_[c.destroyer].torpedo = NONE;
    EXPECT_EQ(get_torpedo_range(s), 0);
    EXPECT_EQ(get_torpedo_weight(s), 0);
}

// Arming is the last track step on which the spread is still harmless. For a surface ship it grows
// with the distance to the aim point, from 0 at two squares to 2 at six and beyond; a submarine's
// spread has 0 even at nine.
TEST_F(Torpedoes, ASpreadArmsByTheDistanceToItsAimPoint) {
    struct Case {
        bool submarine;
        int distance, arming;
    } cases[] = {{false, 2, 0}, {false, 4, 1}, {false, 5, 1}, {false, 6, 2}, {false, 11, 2}, {true, 9, 0}};
    for (const Case& k : cases) {
        // A fresh world puts each spread in slot 0 and starts the attack count from zero. The gun
        // row from `SetUp` is not written again here, although the length of 12 and the warhead of
        // 1000 depend on it.
        reset_combat_world();
        c = add_standard_classes();
        for (int n = 0; n < n_classes; ++n) class_[n].torpedo = TORPEDO_GUN;
        const int s = firer(0, k.submarine ? c.submarine : c.destroyer);
        fire_torpedo(s, 500, 500, N, k.submarine ? 4 : 2, NONE, 500 + k.distance, 500);
        const TorpedoSpread& t = torpedo[0];
        EXPECT_EQ(t.arming, k.arming) << k.distance;
        EXPECT_EQ(t.strength, k.submarine ? 4 : 2);
        EXPECT_EQ(t.length, 12);
        // The run follows the line to the aim point, not the firer's heading, which is North here.
        // Step 0 is the square next to the firer, so step k lies at 501 + k.
        EXPECT_EQ(t.direction, E);
        EXPECT_EQ(t.warhead, 1000);
        EXPECT_EQ(t.track_x[0], 501);
        EXPECT_EQ(t.track_x[11], 512);  // on past the aim point
        EXPECT_EQ(warship[s].tt_attacks_made, 1);
    }
}

TEST_F(Torpedoes, NoFreeSlotOrNoLineFiresNothingAndCostsNoAttack) {
    const int s = firer();
    // `fire_torpedo` does not check the allowance itself: this destroyer launches eight spreads
    // although `get_tt_attacks` would grant it four. Callers have to ask first.
    for (int k = 0; k < MAX_TORPEDOES; ++k) fire_torpedo(s, 500, 500, N, 2, NONE, 510, 500);
    EXPECT_EQ(running(), 8);
    EXPECT_EQ(get_torpedo_slot(), NONE);
    // Cleared because the successful launches above were counted; the ninth, which finds no slot,
    // must leave it at zero.
    warship[s].tt_attacks_made = 0;
    fire_torpedo(s, 500, 500, N, 2, NONE, 510, 500);
    EXPECT_EQ(warship[s].tt_attacks_made, 0);

    // With the slots free again, the missing line is the only reason left for the next launch to
    // fail: an aim point in the firer's own square gives no direction to run in.
    init_torpedo_slots();
    fire_torpedo(s, 500, 500, N, 4, NONE, 500, 500);  // a target under the boat
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(warship[s].tt_attacks_made, 0);
}

TEST_F(Torpedoes, TheTubesBearOnTheBeamOnly) {
    const int s = firer();
    EXPECT_FALSE(ok_to_launch_torpedo(s, 500, 500, N, 500, 510));  // dead ahead (north is +y)
    EXPECT_FALSE(ok_to_launch_torpedo(s, 500, 500, N, 500, 490));  // dead astern
    EXPECT_TRUE(ok_to_launch_torpedo(s, 500, 500, N, 510, 500));
    // Ten squares West and eight North lies closer to the diagonal than to the beam, and the tubes
    // still bear.
    EXPECT_TRUE(ok_to_launch_torpedo(s, 500, 500, N, 490, 508));
}

// The modifier is the sum of two parts. The angle between track and heading gives 4 across, 2 on
// the diagonal and 0 along the keel, from either end; the length adds from -2 at 250 feet to +3 at
// 750.
TEST_F(Torpedoes, HitModifierByAngleAndLength) {
    const int s = add_ship(c.destroyer, 1);
    struct Case {
        int feet, direction, heading, modifier;
    } cases[] = {
        {550, E, N, 4 + 1}, {250, N, S, 0 - 2},  {250, E, N, 4 - 2}, {350, NE, N, 2 - 1},
        {450, E, N, 4},     {650, W, N, 4 + 2},  {750, N, N, 0 + 3}, {700, SE, N, 2 + 2},
    };
    for (const Case& k : cases) {
        class_[c.destroyer].length = static_cast<u16>(k.feet);
        EXPECT_EQ(tt_hit_variables(k.direction, s, k.heading), k.modifier) << k.feet << " feet";
    }
    class_[c.destroyer].length = 550;
    // The die plus the modifier has to reach 9. Here the modifier is 4 + 1 = 5, so a 3 makes 8 and
    // misses while a 4 makes 9 and hits. With -2 even a 10 only makes 8.
    queue_dice({3, 4});
    EXPECT_FALSE(test_tt_hit(E, s, N));
    EXPECT_TRUE(test_tt_hit(E, s, N));
    class_[c.destroyer].length = 250;
    queue_dice({10});
    EXPECT_FALSE(test_tt_hit(N, s, S));  // bow-on and small: never
}

TEST_F(Torpedoes, ASurfaceSpreadHitsOneShipOfASquareAndASubmarinesTwo) {
    for (const bool submarine : {false, true}) {
        reset_combat_world();
        c = add_standard_classes();
        for (int n = 0; n < n_classes; ++n) class_[n].torpedo = TORPEDO_GUN;
        class_[c.destroyer].length = 350;
        const int s = firer(0, submarine ? c.submarine : c.destroyer);
        // Both ships share one square, so a single step meets them together and the number of dice
        // shows how many were hit: two dice for each.
        const int a = add_ship_at(c.destroyer, 1, 502, 500, N);
        const int b = add_ship_at(c.destroyer, 1, 502, 500, N);
        fire_torpedo(s, 500, 500, N, submarine ? 4 : 2, a, 502, 500);
        move_torpedo(0);  // step 0: the empty square next to the firer
        // Each hit: a d10 for the hit, then a d5 of 5, the dud row of the
        // first nation, so no damage dice follow.
        queue_dice({10, 5, 10, 5});
        move_torpedo(0);
        EXPECT_EQ(dice_rolled(), submarine ? 4 : 2) << submarine;
        EXPECT_EQ(torpedo[0].strength, 0);
        EXPECT_EQ(running(), 0) << "a spent spread frees its slot";
        (void)b;
    }
}

TEST_F(Torpedoes, AnUnarmedSpreadRunsUnderShipsWithoutRolling) {
    const int s = firer();
    const int target = add_ship_at(c.destroyer, 1, 501, 500, N);
    // The target lies on step 0 and the aim point six squares off gives an arming of 2, so the
    // spread passes beneath it without a hit roll and keeps its full strength.
    fire_torpedo(s, 500, 500, N, 2, target, 506, 500);  // arms after step 2
    for (int k = 0; k < 2; ++k) move_torpedo(0);
    EXPECT_EQ(dice_rolled(), 0);
    EXPECT_EQ(torpedo[0].step, 2);
    EXPECT_EQ(torpedo[0].strength, 2);
}

TEST_F(Torpedoes, OwnShipsOnTheTrackCanBeHit) {
    const int s = firer();
    add_ship_at(c.destroyer, 0, 501, 500, N);
    fire_torpedo(s, 500, 500, N, 2, NONE, 501, 500);  // arming 0: steps beyond 0 hit
    move_torpedo(0);
    EXPECT_EQ(dice_rolled(), 0) << "not armed on step 0";
    // Frees slot 0 so that the second spread lands there too. The ship at 501 is still on the
    // track and is passed again on step 0; the one at 502 is met on step 1, where the spread is
    // live.
    init_torpedo_slots();
    const int t = add_ship_at(c.destroyer, 0, 502, 500, N);
    fire_torpedo(s, 500, 500, N, 2, NONE, 502, 500);
    move_torpedo(0);
    // The 10 hits and the 5 is a dud, yet the spread is used up all the same: a dud does not run
    // on.
    queue_dice({10, 5});
    move_torpedo(0);
    EXPECT_EQ(torpedo[0].strength, 0) << "ship " << t << " of the firer's own side was hit";
}

TEST_F(Torpedoes, ASpreadStopsAtLandAndAtTheMapEdge) {
    add_land_block(12, 12, 0, 0, 40, 40);  // squares 480..519
    const int s = add_ship_at(c.destroyer, 0, 470, 500, N);
    warship[s].tubes = 8;
    fire_torpedo(s, 470, 500, N, 2, NONE, 480, 500);
    // From 470 step k is square 471 + k, so nine moves cover 471 to 479, all of them water.
    for (int k = 0; k < 9; ++k) move_torpedo(0);
    EXPECT_EQ(running(), 1);
    move_torpedo(0);  // step 9 is square 480: land
    EXPECT_EQ(running(), 0);

    set_torpedo(30000, 1000);
    const int edge = add_ship_at(c.destroyer, 0, 2110, 300, N);
    warship[edge].tubes = 8;
    fire_torpedo(edge, 2110, 300, N, 2, NONE, 2115, 300);
    // Step 9 is square 2120, the first one off the map. The calls after that find a slot of
    // strength 0 and must leave it untouched, which is why the step still reads 9 after thirty
    // moves.
    for (int k = 0; k < 30; ++k) move_torpedo(0);
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(torpedo[0].step, 9) << "gone at the first square past the edge";
}

// The track is 12 squares long although the aim point is only five away; the spread runs past it
// and is removed on the twelfth move.
TEST_F(Torpedoes, ASpreadThatMeetsNothingEndsWithItsTrack) {
    const int s = firer();
    fire_torpedo(s, 500, 500, N, 2, NONE, 505, 500);
    for (int k = 0; k < 11; ++k) move_torpedo(0);
    EXPECT_EQ(running(), 1);
    move_torpedo(0);
    EXPECT_EQ(running(), 0);
}

// The firer's nation picks the die: a d5 for the first, where 5 is the dud, and a d10 for the
// second, where 10 is.
TEST_F(Torpedoes, DudsComeOneInFiveForTheFirstNationAndOneInTenForTheSecond) {
    const int target = add_ship_at(c.cruiser, 1, 600, 600, N);
    struct Case {
        int nation, roll;
        bool dud;
    } cases[] = {{0, 5, true}, {0, 4, false}, {0, 1, false}, {1, 10, true}, {1, 9, false}};
    for (const Case& k : cases) {
        // The same cruiser takes every hit, so flooding, status and attacker are put back first;
        // otherwise an attacker left by an earlier case would pass for a live hit.
        warship[target].uncontrolled_flood = 0;
        warship[target].controlled_flood = 0;
        warship[target].status = AFLOAT;
        warship[target].attacker = NONE;
        queue_dice({k.roll});
        // Only the first roll is fixed by the queue. A live hit goes on to roll for damage, and
        // the seed keeps those rolls repeatable.
        seed_dice(7);
        hit_by_a_torpedo(target, N, E, 1000, k.nation, 0, 3);
        // The firer is recorded only when the warhead goes off, so the attacker field tells a live
        // hit from a dud.
        EXPECT_EQ(warship[target].attacker == 3, !k.dud) << k.nation << " " << k.roll;
    }
}

TEST_F(Torpedoes, AHitFloodsByTheWarheadAndRecordsTheFirer) {
    // 10000 tons: category 2; a d10 of 7 for the second nation is row 26:
    // flooding of three warheads, then engines to level 1.
    const int target = add_ship_at(c.cruiser, 0, 600, 600, N);
    queue_dice({7});
    seed_dice(3);
    hit_by_a_torpedo(target, N, E, 900, 1, 0, 4);
    EXPECT_EQ(warship[target].uncontrolled_flood, 3 * 900);
    EXPECT_GE(warship[target].engine_level, 1);
    EXPECT_EQ(warship[target].attacker, 4);
    EXPECT_EQ(warship[target].attacker_kind, 0);
}

TEST_F(Torpedoes, NoTargetValueWithAFriendOnTheBearing) {
    const int s = firer();
    const int target = add_ship_at(c.cruiser, 1, 506, 500, N);
    int ax = 0, ay = 0;
    // The last two arguments are results: `get_tt_value` writes the aim point into them. This
    // first value is the base for the bonus checked below.
    const int v = get_tt_value(s, 500, 500, N, target, 506, 500, N, ax, ay);
    EXPECT_GT(v, 0);
    EXPECT_EQ(ax, 506);
    EXPECT_EQ(ay, 500);
    warship[s].ordered_target[0] = static_cast<u8>(target);
    // A ship the firer has been ordered to engage is worth 8 more. The order still stands when the
    // friend is added on the line at 503, so the zero there overrides the bonus too.
    EXPECT_EQ(get_tt_value(s, 500, 500, N, target, 506, 500, N, ax, ay), v + 8);
    add_ship_at(c.destroyer, 0, 503, 500, N);
    EXPECT_EQ(get_tt_value(s, 500, 500, N, target, 506, 500, N, ax, ay), 0);
}

TEST_F(Torpedoes, ALargerBeamTargetIsWorthMore) {
    const int s = firer();
    const int cruiser = add_ship_at(c.cruiser, 1, 506, 500, N);
    const int destroyer = add_ship_at(c.destroyer, 1, 494, 500, N);
    int ax, ay;
    // Both targets are six squares off and beam-on, so the difference comes from the class alone.
    EXPECT_GT(get_tt_value(s, 500, 500, N, cruiser, 506, 500, N, ax, ay),
              get_tt_value(s, 500, 500, N, destroyer, 494, 500, N, ax, ay));
    class_[c.destroyer].length = 250;  // bow-on and short: not worth a spread
    // The spread would run West along the keel of a ship heading East: 0 for the angle and -2 for
    // the length, which no d10 can turn into a hit.
    EXPECT_EQ(get_tt_value(s, 500, 500, N, destroyer, 494, 500, E, ax, ay), 0);
}

TEST_F(Torpedoes, TheCaptainsSpotASpreadOnlyCloseBy) {
    // At five squares a 7 spots the spread and a 6 does not. The third call has no die queued
    // because it must not roll at all.
    queue_dice({7, 6});
    EXPECT_TRUE(spot_torpedo_danger(5));
    EXPECT_FALSE(spot_torpedo_danger(5));
    EXPECT_FALSE(spot_torpedo_danger(6));
    EXPECT_EQ(dice_rolled(), 2) << "no roll beyond 5 squares";
}

// Who hears of a torpedo hit. An American force: a cruiser flagship (10000
// tons) and a destroyer escort (1600 tons), both of the computer unless the
// case makes the flagship the player's; a surfaced boat of no force. The
// torpedoes are Japanese (a d10 picks the row) with a 10-pound warhead, so
// flooding crosses no threshold. Every d6 of the damage model is a 1.
class TorpedoHitReports : public Torpedoes {
protected:
    int t = NONE, flag = NONE, escort = NONE, boat = NONE;

    // Run again by hand for each case, so it has to rebuild everything, signals included. The
    // flagship is placed first and the escort second, which makes them Ship0 and Ship1 in the
    // expected texts.
    void SetUp() override {
        Torpedoes::SetUp();
        init_signals();
        t = add_task_force(0, 'P', 15, 15, 15, 15);
        flag = add_ship_at(c.cruiser, 0, 600, 600, N, t);
        escort = add_ship_at(c.destroyer, 0, 603, 600, N, t);
        boat = add_ship_at(c.submarine, 0, 606, 600, N);
    }
    // The waiting torpedo-hit reports.
    static std::vector<Signal> reports() {
        // Copies the signals, so the result stays as it was if the slots change later.
        std::vector<Signal> found;
        for (const Signal& g : cs)
            if (g.state != SIGNAL_FREE && g.code == SIGNAL_REPORT && g.report == REPORT_TORPEDO_HIT)
                found.push_back(g);
        return found;
    }
};

TEST_F(TorpedoHitReports, TheFlagshipIsToldWhenceItCameUnlessTheAdmiralSawItHimself) {
    enum Target { FLAG, ESCORT, BOAT };
    struct Case {
        const char* what;
        Target target;
        bool human;
        int attacker_kind;  // 0 a warship, 3 an air section
        int direction;      // the spread's run
        std::vector<int> dice;
        int reported_from;  // the bearing in the report, -1 for no report
        int value;          // the damage codes it counts
        const char* panel;  // what the player reads first, "" for nothing
    } cases[] = {
        {"an escort hit", ESCORT, false, 0, NE, {8, 1, 1}, SW, 2, ""},
        {"an escort hit, the player's flagship", ESCORT, true, 0, SW, {8, 1, 1}, NE, 2, ""},
        {"an escort's dud", ESCORT, false, 0, E, {10}, W, 0, ""},
        {"an escort hit from the air", ESCORT, false, 3, E, {8, 1, 1}, -1, 0, ""},
        {"the computer's flagship tells itself", FLAG, false, 0, N, {8, 1}, S, 1, ""},
        {"the player's flagship", FLAG, true, 0, N, {8, 1}, -1, 0,
         "First Officer Ship0. We have been hit by a torpedo. I have sent for damage reports. "
         "Executive Officer Ship0. Around 100 tons of water is flooding the ship."},
        {"the player's flagship, from the air", FLAG, true, 3, N, {8, 1}, -1, 0,
         "First Officer Ship0. We have been hit by a torpedo. I have sent for damage reports. "
         "Executive Officer Ship0. Around 100 tons of water is flooding the ship."},
        {"the player's flagship, a dud", FLAG, true, 0, N, {10}, -1, 0,
         "First Officer Ship0. We have been hit by a torpedo. I have sent for damage reports. "
         "First Officer Ship0. Our luck is in, the torpedo was a dud."},
        {"a boat has no flagship to tell", BOAT, false, 0, E, {10}, -1, 0, ""},
    };
    for (const Case& k : cases) {
        // Clears the reports of the case before. It must also undo `human[0]`, which is only ever
        // set here and never cleared, or a computer's case following a player's one would show
        // panels.
        SetUp();
        const int target = k.target == FLAG ? flag : k.target == ESCORT ? escort : boat;
        if (k.human) human[0] = static_cast<u16>(flag);
        press(std::string(40, ' '));  // more than every panel the player is shown
        for (int d : k.dice) queue_dice({d});
        const std::string out = joined(shown([&] {
            hit_by_a_torpedo(target, warship[target].heading, k.direction, 10, 1, k.attacker_kind, 9);
        }));
        EXPECT_EQ(dice_left(), 0) << k.what;
        // This is a test for a prefix, and an empty panel is a prefix of any text; hence the
        // separate check that nothing at all was shown.
        EXPECT_EQ(out.rfind(k.panel, 0), 0u) << k.what << ": " << out;
        if (!*k.panel) {
            EXPECT_EQ(out, "") << k.what;
        }
        const std::vector<Signal> sent = reports();
        if (k.reported_from < 0) {
            EXPECT_TRUE(sent.empty()) << k.what;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << k.what;
        EXPECT_EQ(sent[0].from, target) << k.what;
        EXPECT_EQ(sent[0].to, flag) << k.what;
        // The report names where the torpedo came from, the reverse of its run: a spread running
        // NE is reported from SW.
        EXPECT_EQ(sent[0].direction, k.reported_from) << k.what;
        EXPECT_EQ(sent[0].value, k.value) << k.what;
        EXPECT_EQ(sent[0].unit[0], 0) << k.what;
    }
}

// The escort's report reaching the player's flagship: the Communications
// Officer says where the torpedo came from; a dud ends there, a real hit
// brings the escort's position and damage status. Either way the force
// keeps the bearing for the hunt of the boat.
TEST_F(TorpedoHitReports, TheFlagshipReadsTheEscortsReportAndKeepsTheBearing) {
    const struct {
        const char* what;
        std::vector<int> dice;
        bool dud;
    } cases[] = {{"a hit", {8, 1, 1}, false}, {"a dud", {10}, true}};
    for (const auto& k : cases) {
        SetUp();
        human[0] = static_cast<u16>(flag);
        for (int d : k.dice) queue_dice({d});
        hit_by_a_torpedo(escort, N, E, 10, 1, 0, 9);
        ASSERT_EQ(reports().size(), 1u) << k.what;
        // Read straight after the hit, while it still refers to the report just sent.
        const int s = c_signal;
        press(std::string(40, ' '));
        const std::string out = joined(shown([&] { interpret_signal(flag, escort, s); }));
        const std::string announced =
            "Communications Officer, Ship0. An emergency report has been received from Ship1. It has "
            "been hit by a torpedo from the West.";
        EXPECT_EQ(out.rfind(announced, 0), 0u) << k.what << ": " << out;
        if (k.dud) {
            // The whole text is compared here, since nothing may follow a dud; for a real hit only
            // the opening is fixed and the status lines are searched for.
            EXPECT_EQ(out, announced + " Fortunately it was a dud.") << k.what;
        } else {
            EXPECT_EQ(out.find("dud"), std::string::npos) << k.what;
            EXPECT_NE(out.find("Ship1. Our position is"), std::string::npos) << out;
            EXPECT_NE(out.find("Ship1. Around 100 tons of water is flooding the ship."), std::string::npos)
                << out;
            EXPECT_NE(out.find("Ship1. There is a small fire burning within the ship."), std::string::npos)
                << out;
        }
        EXPECT_EQ(tf[t].n_boat_bearings, 1) << k.what;
        // Each entry is a pair, the ship that was hit and the bearing the torpedo came from: West
        // for a run to the East.
        EXPECT_EQ(tf[t].boat_bearings[0][0], escort) << k.what;
        EXPECT_EQ(tf[t].boat_bearings[0][1], W) << k.what;
    }
}

}  // namespace
