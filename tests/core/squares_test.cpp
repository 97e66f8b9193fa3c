/*
 * Checks distances, tracks and land tests on the map, the rules for which ships may share a
 * square, and the chains that link the ships of each row. Tests with ships start from an emptied
 * world, add classes and ships, and put them down either with force_place, to set up a square, or
 * with place_ship, which is itself under test. The row heads in y_ships and the next_in_row links
 * are the shared state behind the listings, so the order of placing decides the order of the
 * results. Submarines have to be created before other warships fill the low slots.
 */
#include "core/squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "command/submarine.h"
#include "core/chains.h"
#include "core/predicates.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

struct DistanceCase {
    int x1, y1, x2, y2, expected;
};

// Offsets of 20 and 3 give 20 + 3 / 2 = 21, and 10 and 9 give 10 + 4 = 14, the half being rounded
// down. The reversed pairs check that the sign of an offset does not matter, and the last one
// spans the whole map.
TEST(SquaresGeometry, DiagonalDistanceUsesTableBelowEightElseLargerPlusHalfSmaller) {
    const DistanceCase cases[] = {
        {0, 0, 7, 7, 10}, {0, 0, 8, 8, 12}, {0, 0, 3, 4, 5},  {0, 0, 20, 3, 21},
        {3, 4, 0, 0, 5},  {5, 5, 5, 5, 0},  {0, 0, 1, 1, 1},  {0, 0, 7, 0, 7},
        {0, 0, 0, 8, 8},  {10, 0, 0, 9, 14}, {2119, 0, 0, 2119, 3178},
    };
    for (const auto& c : cases)
        EXPECT_EQ(diagonal_distance(c.x1, c.y1, c.x2, c.y2), c.expected)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

// Symmetry means the distance does not depend on which offset is used as the row and which as the
// column.
TEST(SquaresGeometry, DiagonalTableIsSymmetric) {
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) EXPECT_EQ(diagonal_table[i][j], diagonal_table[j][i]);
}

TEST(SquaresGeometry, StraightDistanceIsTheLargerOffset) {
    EXPECT_EQ(straight_distance(10, 10, 13, 2), 8);
    EXPECT_EQ(straight_distance(0, 0, -4, 3), 4);
}

TEST(SquaresGeometry, TrackRunsPastTheEndPoint) {
    int xs[5], ys[5], count = -1;
    // The start square is not part of the track. The end is reached at the third step, and the
    // same slope of one in three carries on: y is 10.33, 10.67, 11, 11.33 and 11.67, rounded to
    // 10, 11, 11, 11 and 12.
    get_track(10, 10, 13, 11, 5, count, xs, ys);
    ASSERT_EQ(count, 5);
    const int ex[] = {11, 12, 13, 14, 15}, ey[] = {10, 11, 11, 11, 12};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(xs[k], ex[k]) << k;
        EXPECT_EQ(ys[k], ey[k]) << k;
    }
}

TEST(SquaresGeometry, TrackGoesBothWaysAlongEachAxis) {
    int xs[3], ys[3], count;
    get_track(10, 10, 7, 10, 3, count, xs, ys);
    EXPECT_EQ(xs[2], 7);
    EXPECT_EQ(ys[2], 10);
    get_track(10, 10, 10, 4, 3, count, xs, ys);
    EXPECT_EQ(xs[2], 10);
    EXPECT_EQ(ys[2], 7);
}

TEST(SquaresGeometry, TrackOfAPointToItselfIsEmpty) {
    // The count starts at -1 so that the expected 0 must have been written by the call. Two equal
    // points give no direction to follow, even with four squares asked for.
    int xs[4] = {}, ys[4] = {}, count = -1;
    get_track(50, 50, 50, 50, 4, count, xs, ys);
    EXPECT_EQ(count, 0);
}

TEST(SquaresGeometry, AdjacentFollowsTheDirectionTable) {
    // Direction 0 lowers x and direction 2 raises y; the others follow round in eighths, so d and
    // (d + 4) % 8 are opposite steps. Headings in the stacking tests use the same numbers.
    const int ex[8] = {-1, -1, 0, 1, 1, 1, 0, -1}, ey[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    for (int d = 0; d < 8; d++) {
        int nx, ny;
        get_adjacent(100, 100, d, nx, ny);
        EXPECT_EQ(nx, 100 + ex[d]) << d;
        EXPECT_EQ(ny, 100 + ey[d]) << d;
    }
}

TEST(SquaresGeometry, LegalCoversExactlyTheMap) {
    EXPECT_TRUE(legal(0, 0));
    EXPECT_TRUE(legal(2119, 2119));
    EXPECT_FALSE(legal(-1, 0));
    EXPECT_FALSE(legal(0, 2120));
    // The marker for a ship that is not on the map must itself fail the test, since callers pass
    // ship positions straight in.
    EXPECT_FALSE(legal(OFF_MAP, OFF_MAP));
}

TEST(SquaresGeometry, SeaTrackStopsAtLandAndTheMapEdge) {
    reset_world();
    // The first two arguments number blocks of 40 squares, so block 2 begins at 80. The calls
    // below run along y 82, through the middle of this land.
    add_land_block(2, 2, 0, 0, 5, 5);  // map 80..84 × 80..84
    EXPECT_EQ(sea_track(70, 82, 70, 82), 1);
    EXPECT_EQ(sea_track(70, 82, 78, 82), 1);   // stops short of the land
    EXPECT_EQ(sea_track(70, 82, 90, 82), 0);   // crosses it
    // Starting at x 50, sixteen squares reach only to 66, well short of the land at 80, so the
    // answer is yes although the full line crosses it.
    EXPECT_EQ(sea_track(50, 82, 100, 82), 1);  // land lies beyond the 16 squares looked at
    EXPECT_EQ(sea_track(3, 3, -5, 3), 0);      // off the map
    EXPECT_EQ(sea_track(2116, 10, 2119, 10), 1);
}

TEST(SquaresGeometry, ReduceCounterNeverWraps) {
    u8 c = 5;
    reduce_uchar(&c, 3);
    EXPECT_EQ(c, 2);
    reduce_uchar(&c, 2);
    EXPECT_EQ(c, 0);
    c = 1;
    // Plain u8 arithmetic would turn 1 - 200 into 57; the helper has to stop at zero instead.
    reduce_uchar(&c, 200);
    EXPECT_EQ(c, 0);
}

// A heading and its reciprocal lie on one axis and must give the same value, while 0 and 2 are at
// right angles and must differ. Sharing an axis is also what the large-ship rows of the stacking
// table turn on.
TEST(SquaresGeometry, SimpleDirJoinsOppositeHeadings) {
    for (int d = 0; d < 8; d++) EXPECT_EQ(simple_dir(d), simple_dir((d + 4) % 8));
    EXPECT_NE(simple_dir(0), simple_dir(2));
}

TEST(SquaresShips, DisplacementCategories) {
    reset_world();
    const struct {
        // Each limit belongs to the higher category: 999 tons is 0 and 1000 is 1, 9999 is 1 and
        // 10000 is 2.
        i32 tons;
        int cat;
    } cases[] = {{100, 0}, {999, 0}, {1000, 1}, {9999, 1}, {10000, 2}, {65000, 2}};
    for (const auto& c : cases) {
        int s = add_ship(add_class(Destroyer, c.tons), 0);
        EXPECT_EQ(get_disp_category(s), c.cat) << c.tons;
    }
}

// One square of the stacking table: what stands there, and who enters.
enum Kind { BB, CA, CL, DD, SS, SUB_DOWN, BASE };

struct Occupant {
    Kind kind;
    u8 nation;
    int heading;
};

// The occupants are placed first, in list order. The nation, dir and status belong to the ship
// that wants to enter, and land puts ground under the square.
struct StackCase {
    const char* what;
    std::vector<Occupant> there;
    Kind entering;
    u8 nation;
    int dir;
    u8 status;
    bool land;
    int expected;
};

// Makes a ship of the given kind without placing it. The kind indexes cls, so that array must keep
// the order of the enumerators; SS and SUB_DOWN share a class and differ only in depth.
int make_ship(const Classes& c, Kind k, u8 nation) {
    const int cls[] = {c.battleship, c.cruiser, c.light_cruiser, c.destroyer,
                       c.submarine,  c.submarine, c.airbase};
    int s = add_ship(cls[k], nation);
    // The sub table is indexed by warship number, so a boat must get one of the first
    // MAX_SUBMARINES slots. EXPECT_LT reports a breach but carries on, hence the second check
    // before the write to sub.
    if (k == SUB_DOWN || k == SS) {
        EXPECT_LT(s, MAX_SUBMARINES) << "boats come first in the warship table";
        if (k == SUB_DOWN && s < MAX_SUBMARINES) sub[s].depth = 60;
    }
    return s;
}

TEST(SquaresStacking, RuleTestsRunInOrder) {
    const int X = 500, Y = 500;
    // Four ships of any kind close a square, even to a submerged boat. Short of that, submerged
    // boats and surface ships ignore each other, while surface ships of another nation keep each
    // other out. A large ship shares with at most one other surface ship, and only on the same
    // axis; destroyers alone may head anywhere.
    const StackCase cases[] = {
        {"empty square", {}, BB, 0, 0, 0, false, 1},
        {"destroyer joins three destroyers", {{DD, 0, 0}, {DD, 0, 2}, {DD, 0, 5}}, DD, 0, 3, 0, false, 1},
        {"full square refuses a destroyer", {{DD, 0, 0}, {DD, 0, 0}, {DD, 0, 0}, {DD, 0, 0}}, DD, 0, 0, 0, false, 0},
        {"submerged boats count towards four", {{DD, 0, 0}, {DD, 0, 0}, {DD, 0, 0}, {SUB_DOWN, 1, 0}}, DD, 0, 0, 0, false, 0},
        {"full square refuses even a submerged boat", {{DD, 1, 0}, {DD, 1, 0}, {DD, 1, 0}, {DD, 1, 0}}, SUB_DOWN, 0, 0, 0, false, 0},
        {"battleship on the cruiser's heading", {{CA, 0, 4}}, BB, 0, 4, 0, false, 1},
        {"battleship on the reciprocal", {{CA, 0, 4}}, BB, 0, 0, 0, false, 1},
        {"battleship across the cruiser", {{CA, 0, 4}}, BB, 0, 2, 0, false, 0},
        {"battleship on the diagonal", {{CA, 0, 4}}, BB, 0, 3, 0, false, 0},
        {"destroyer into battleship and destroyer", {{BB, 0, 4}, {DD, 0, 4}}, DD, 0, 4, 0, false, 0},
        {"battleship into two destroyers", {{DD, 0, 4}, {DD, 0, 4}}, BB, 0, 4, 0, false, 0},
        {"destroyer into two battleships", {{BB, 0, 2}, {BB, 0, 2}}, DD, 0, 2, 0, false, 0},
        {"destroyer joins a lone battleship on its axis", {{BB, 0, 2}}, DD, 0, 6, 0, false, 1},
        {"destroyer across a lone battleship", {{BB, 0, 2}}, DD, 0, 0, 0, false, 0},
        {"battleship joins a lone destroyer on its axis", {{DD, 0, 1}}, BB, 0, 5, 0, false, 1},
        {"battleship across a lone destroyer", {{DD, 0, 1}}, BB, 0, 3, 0, false, 0},
        {"light cruiser counts as large", {{CL, 0, 0}, {DD, 0, 0}}, DD, 0, 0, 0, false, 0},
        {"enemy destroyer refuses a destroyer", {{DD, 1, 0}}, DD, 0, 0, 0, false, 0},
        {"surfaced boat follows the surface rules", {{DD, 1, 0}}, SS, 0, 0, 0, false, 0},
        {"surfaced enemy boat blocks a destroyer", {{SS, 1, 0}}, DD, 0, 0, 0, false, 0},
        {"submerged boat passes under enemy ships", {{BB, 1, 0}, {DD, 1, 2}}, SUB_DOWN, 0, 0, 0, false, 1},
        {"surface ships ignore submerged boats", {{SUB_DOWN, 1, 0}, {SUB_DOWN, 1, 3}}, BB, 0, 2, 0, false, 1},
        {"first listed is the first surface ship", {{DD, 0, 0}, {SUB_DOWN, 1, 0}}, DD, 0, 2, 0, false, 1},
        {"land refuses an afloat ship", {}, DD, 0, 0, AFLOAT, true, 0},
        {"land takes a ship aground", {}, DD, 0, 0, AGROUND, true, 1},
        {"land refuses a sinking ship", {}, DD, 0, 0, SINKING, true, 0},
        {"land refuses a submerged boat", {}, SUB_DOWN, 0, 0, AFLOAT, true, 0},
        {"shore units count as large", {{BASE, 0, 0}}, DD, 0, 2, 0, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh world per case keeps earlier occupants off the square and gives the boats low
        // slots again.
        reset_world();
        Classes cl = add_standard_classes();
        if (c.land) add_land_block(X / 40, Y / 40, 0, 0, 39, 39);
        // Each placed ship goes to the head of its row's chain. In the "first listed" case the
        // enemy boat placed last therefore stands before the destroyer, and the rule must skip it
        // to find the nation that holds the surface.
        for (const auto& o : c.there) force_place(make_ship(cl, o.kind, o.nation), X, Y, o.heading);
        int s = make_ship(cl, c.entering, c.nation);
        // Set after the occupants are down, and on the entering ship alone, so only its own status
        // decides whether land takes it.
        warship[s].status = c.status;
        EXPECT_EQ(ok_to_move(s, X, Y, c.dir), c.expected) << c.what;
    }
}

TEST(SquaresStacking, SquaresOffTheMapAreRefused) {
    reset_world();
    Classes cl = add_standard_classes();
    int s = make_ship(cl, DD, 0);
    const int pts[][2] = {{-1, 10}, {10, -1}, {2120, 10}, {10, 2120}, {OFF_MAP, OFF_MAP}};
    for (const auto& p : pts) {
        EXPECT_EQ(ok_to_move(s, p[0], p[1], 0), 0);
        // A refused placing leaves the ship as it was; this one has not been placed yet, so its x
        // must still be OFF_MAP.
        place_ship(s, p[0], p[1], 0);
        EXPECT_EQ(warship[s].x, OFF_MAP);
    }
}

TEST(SquaresStacking, PlaceShipHonoursTheRuleExceptForShoreUnits) {
    reset_world();
    Classes cl = add_standard_classes();
    add_land_block(10, 10, 0, 0, 39, 39);
    int enemy = make_ship(cl, BB, 1);
    place_ship(enemy, 405, 405, 0);  // on land: refused
    EXPECT_EQ(warship[enemy].x, OFF_MAP);
    // The refusal must also leave the row's chain untouched; a ship linked there without a
    // position on the map would corrupt later walks of that row.
    EXPECT_EQ(y_ships[405], NONE);
    warship[enemy].status = AGROUND;
    place_ship(enemy, 405, 405, 0);
    EXPECT_EQ(warship[enemy].x, 405);
    int dd = make_ship(cl, DD, 0);
    place_ship(dd, 405, 405, 0);  // enemy there: refused, left where it was
    EXPECT_EQ(warship[dd].x, OFF_MAP);
    // Shore units go in although an enemy battleship holds the square, and beyond the usual four:
    // with five of them, six ships stand here.
    for (int i = 0; i < 5; i++) {
        int base = make_ship(cl, BASE, 0);
        place_ship(base, 405, 405, 0);
        EXPECT_EQ(warship[base].x, 405);
        EXPECT_EQ(warship[base].y, 405);
    }
    // The buffer has room for MAX_ON_SQUARE entries, so the listing must stop there however many
    // ships the chain holds for this square.
    u8 list[MAX_ON_SQUARE];
    EXPECT_EQ(get_all_warships(405, 405, list), 4);  // six stand there; lists stop at four
}

// A large ship may turn if no other surface ship is with it, since two that share a square must
// stay on one axis. Destroyers among themselves are free to turn, and a submerged boat does not
// count as company.
TEST(SquaresStacking, TurningInPlace) {
    const struct {
        std::vector<Kind> there;
        int expected;
    } cases[] = {
        {{BB}, 1}, {{BB, DD}, 0}, {{BB, BB}, 0}, {{DD, DD, DD, DD}, 1}, {{BB, SUB_DOWN}, 1}, {{CA, CL}, 0},
    };
    for (const auto& c : cases) {
        reset_world();
        Classes cl = add_standard_classes();
        for (Kind k : c.there) force_place(make_ship(cl, k, 0), 300, 300, 0);
        EXPECT_EQ(ok_to_turn(300, 300), c.expected);
    }
}

TEST(SquaresListing, SurfaceShipsFirstThenSubmergedBoats) {
    reset_world();
    Classes cl = add_standard_classes();
    // The boat is created first to get a submarine slot but is placed third, so it stands ahead of
    // dd in the chain and still has to be listed after it.
    int down = make_ship(cl, SUB_DOWN, 1);
    int dd = make_ship(cl, DD, 0);
    int bb = make_ship(cl, BB, 0);
    int elsewhere = make_ship(cl, DD, 0);
    force_place(dd, 200, 200, 0);
    force_place(elsewhere, 201, 200, 0);
    force_place(down, 200, 200, 0);
    force_place(bb, 200, 200, 0);  // chain of row 200: bb, down, elsewhere, dd
    u8 list[MAX_ON_SQUARE];
    // The walk follows the chain, so bb, placed last, comes first. The ship at x 201 shares the
    // row but not the square, and the submerged boat is left out.
    ASSERT_EQ(get_surface_warships(200, 200, list), 2);
    EXPECT_EQ(list[0], bb);
    EXPECT_EQ(list[1], dd);
    ASSERT_EQ(get_all_warships(200, 200, list), 3);
    EXPECT_EQ(list[2], down);
    int large, small;
    // The return value counts all three ships, whereas large and small cover the surface alone:
    // one battleship and one destroyer, with the boat making up the difference.
    EXPECT_EQ(get_num_warships(200, 200, list, large, small), 3);
    EXPECT_EQ(large, 1);
    EXPECT_EQ(small, 1);
    EXPECT_EQ(get_first_ship(200, 200), bb);
    EXPECT_EQ(get_first_ship(202, 200), NONE);
    EXPECT_EQ(get_all_warships(-1, 200, list), 0);
    EXPECT_EQ(get_first_ship(OFF_MAP, OFF_MAP), NONE);
}

TEST(SquaresChains, ShipTakenOffTheMapBeforeUnlinkingLeavesNoTrace) {
    reset_world();
    Classes cl = add_standard_classes();
    int a = make_ship(cl, DD, 0), b = make_ship(cl, DD, 0);
    place_ship(a, 700, 800, 0);
    place_ship(b, 701, 800, 0);
    // With its position gone, the ship no longer tells remove_ship which row it is linked in. It
    // stands second in row 800, behind b, so b's link must be cut while the head stays.
    distant_warship(a);
    remove_ship(a);
    EXPECT_EQ(y_ships[800], b);
    EXPECT_EQ(warship[b].next_in_row, NONE);
    remove_ship(a);  // not in any chain: nothing happens
    EXPECT_EQ(y_ships[800], b);
}

TEST(SquaresChains, PlacingALinkedShipAgainMovesItToItsNewRow) {
    reset_world();
    Classes cl = add_standard_classes();
    int a = make_ship(cl, DD, 0);
    place_ship(a, 10, 10, 0);
    // Without unlinking first, the ship would be in rows 10 and 11 at once, with a single
    // next_in_row to serve both chains.
    place_ship(a, 10, 11, 0);
    EXPECT_EQ(y_ships[10], NONE);
    EXPECT_EQ(y_ships[11], a);
    EXPECT_EQ(warship[a].next_in_row, NONE);
}

// Each ship is in exactly the chain of its own row, or in none, and the
// stacking rule holds on every square.
void check_chains(const std::vector<bool>& placed) {
    // Counts how often each ship turns up over all rows; a ship linked into two chains would show
    // as 2.
    std::vector<int> seen(MAX_WARSHIPS, 0);
    for (int row = 0; row < MAP_SIZE; row++) {
        int steps = 0;
        for (int s = y_ships[row]; s != NONE; s = warship[s].next_in_row) {
            ASSERT_LT(s, n_warships);
            // A chain that loops back would keep this walk going for ever, so a step limit turns
            // it into a failure.
            ASSERT_LT(++steps, MAX_WARSHIPS) << "loop in row " << row;
            EXPECT_EQ(warship[s].y, row);
            EXPECT_TRUE(legal(warship[s].x, warship[s].y));
            seen[s]++;
        }
    }
    for (int s = 0; s < n_warships; s++) {
        // The caller keeps its own record of which ships are placed, so both a lost ship and one
        // still linked after removal are caught.
        ASSERT_EQ(seen[s], placed[s] ? 1 : 0) << "ship " << s;
        if (!placed[s]) continue;
        u8 list[MAX_ON_SQUARE];
        int large, small;
        int n = get_num_warships(warship[s].x, warship[s].y, list, large, small);
        EXPECT_LE(n, MAX_ON_SQUARE);
        EXPECT_LE(large, 2);
        int f = get_first_ship(warship[s].x, warship[s].y);
        // The first surface ship stands for the nation holding the square, and every other surface
        // ship must match it. Submerged boats are exempt, and f is NONE where nothing but such
        // boats are present.
        if (f != NONE && !submerged_sub(s)) {
            EXPECT_EQ(warship[f].nation, warship[s].nation);
        }
    }
}

TEST(SquaresChains, StayConsistentOverManyRandomOperations) {
    reset_world();
    Classes cl = add_standard_classes();
    // The fixed seed repeats the same operations in each run, so a failure can be reproduced.
    std::mt19937 rng(20261221);
    // The twelve boats come before the other ships to get submarine slots; with i % 3, four are
    // surfaced and eight submerged.
    for (int i = 0; i < 12; i++) make_ship(cl, i % 3 ? SUB_DOWN : SS, static_cast<u8>(i % 2));
    const Kind kinds[] = {BB, CA, CL, DD, DD};
    for (int i = 0; i < 48; i++) make_ship(cl, kinds[i % 5], static_cast<u8>(i % 2));
    std::vector<bool> placed(n_warships, false);
    // A crowded patch at the map's corner, so that edges and stacking both get tried.
    auto coord = [&](int lo) { return lo + static_cast<int>(rng() % 6); };
    for (int op = 0; op < 8000; op++) {
        int s = static_cast<int>(rng() % n_warships);
        // Both axes choose low or high separately, giving four corner patches of 6 by 6 squares.
        // The values end at 5 and at 2119, so every square tried is on the map.
        int x = coord(rng() % 2 ? 0 : 2114), y = coord(rng() % 2 ? 0 : 2114), dir = static_cast<int>(rng() % 8);
        switch (rng() % 5) {
        case 0:  // place, or place again while linked
        case 1: {
            // Asked before placing, since placing changes the answer. On a refusal the ship stays
            // where it was, so placed keeps its old value, which may be true.
            int allowed = ok_to_move(s, x, y, dir);
            place_ship(s, x, y, dir);
            if (allowed) placed[s] = true;
            break;
        }
        case 2:  // a move: unlink, then try the new square
            // Here the ship is unlinked first, so a refused square leaves it in no chain, unlike
            // the case above.
            remove_ship(s);
            placed[s] = false;
            if (ok_to_move(s, x, y, dir)) placed[s] = true;
            place_ship(s, x, y, dir);
            break;
        case 3:
            remove_ship(s);
            placed[s] = false;
            break;
        case 4:  // taken off the map first, unlinked after
            distant_warship(s);
            remove_ship(s);
            placed[s] = false;
            break;
        }
        check_chains(placed);
        // An ASSERT inside check_chains leaves just that function; without this test the loop
        // would go on working with broken chains.
        if (HasFatalFailure()) return;
    }
}


// The plain scan the word-at-a-time search must agree with.
int first_in_use(const u8* heads, int row, int last) {
    for (; row <= last; ++row)
        if (heads[row] != NONE) return row;
    // One past the end means no row was found. An empty range, with last equal to row - 1, gives
    // row itself by the same rule.
    return last + 1;
}

TEST(SquaresChains, RowsInUseAreFoundAcrossTheEightRowSteps) {
    u8 heads[MAP_SIZE];
    // The rows sit on either side of eight-row borders, such as 7 and 8 or 15 and 16, and at the
    // map's end, where 2111 closes one group and 2112 opens the last.
    const std::vector<std::vector<int>> layouts = {
        {}, {0}, {7}, {8}, {15, 16}, {MAP_SIZE - 1}, {MAP_SIZE - 9, MAP_SIZE - 8}, {3, 4, 5, 6, 7, 8, 9, 10}};
    for (const auto& used : layouts) {
        // Emptiness is NONE and not zero, because ship 0 is a real ship and can head a row.
        std::fill(heads, heads + MAP_SIZE, NONE);
        for (int row : used) heads[row] = 0;  // ship 0 heads the row
        for (int from : {0, 1, 7, 8, 9, 16, MAP_SIZE - 16, MAP_SIZE - 9, MAP_SIZE - 1})
            for (int last : {from - 1, from, from + 6, from + 7, from + 8, from + 30, MAP_SIZE - 1}) {
                // Later starts would reach past the array; the ranges kept include an empty one
                // and lengths of 7, 8 and 9 rows, just around one step.
                if (last >= MAP_SIZE) continue;
                SCOPED_TRACE(testing::Message() << "from " << from << " to " << last);
                EXPECT_EQ(next_row_in_use(heads, from, last), first_in_use(heads, from, last));
            }
    }
}

TEST(SquaresChains, ShipsNearCanLeaveOutOneSide) {
    reset_world();
    Classes cl = add_standard_classes();
    const int ours = make_ship(cl, DD, 0), theirs = make_ship(cl, DD, 1), far = make_ship(cl, DD, 1),
              again = make_ship(cl, CA, 3);  // side 1 too: the side is the nation's lowest bit
    place_ship(ours, 500, 500, 0);
    place_ship(theirs, 503, 509, 0);
    place_ship(far, 500, 540, 0);
    place_ship(again, 490, 492, 0);
    u8 list[MAX_WARSHIPS];
    // The ship 40 rows away falls outside the range of 20, leaving three of the four.
    ASSERT_EQ(ships_near(500, 500, 20, list), 3);
    EXPECT_EQ(list[0], ours);
    // The last argument names the side to leave out: 0 drops our ship, while 1 drops both nation 1
    // and nation 3, as 3 & 1 is 1.
    ASSERT_EQ(ships_near(500, 500, 20, list, 0), 2);
    EXPECT_EQ(list[0], theirs);
    EXPECT_EQ(list[1], again);
    ASSERT_EQ(ships_near(500, 500, 20, list, 1), 1);
    EXPECT_EQ(list[0], ours);
}

}  // namespace
