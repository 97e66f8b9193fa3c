/*
 * Draws warships square by square into a headless frame and judges the result by the broadside
 * registry and the pixels. A test places its ships, draw_square projects the square's corners and
 * passes them to draw_warships, and the ships are then looked up in the registry. World, view
 * settings, registry and frame are globals, so a test that draws repeatedly empties the registry
 * before each round.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "combat/air_sections.h"
#include "core/game_clock.h"
#include "core/screen/headless_screen.h"
#include "core/squares.h"
#include "core/weather.h"
#include "platform/framebuffer.h"
#include "support/folder.h"
#include "support/world.h"
#include "view/aircraft.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/ship_draw.h"

using namespace tarvik;
using namespace tarvik::test;
namespace pf = tarvik::platform;

namespace {

constexpr int LX = 1000, LY = 1000;  // the look square, in open sea

// Ships drawn one square at a time, as the look view reaches them.
class ShipDraw : public HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        reset_world();
        init_perspective();
        noon(10);
        look_ship = NONE;
        look_x = LX, look_y = LY;
        n_broadsides = 0;
    }
    // A class of the given type with a plain hull of 18 sections.
    static int hull_class(u8 type, i32 tons = 10000) {
        const int c = add_class(type, tons);
        class_[c].hull_sections = 18;
        return c;
    }
    static int ship_at(int c, int x, int y, int heading) {
        const int s = add_ship(c, 0);
        force_place(s, x, y, heading);
        return s;
    }
    // Draws the square (sx, sy) lying in column col of view row n, looking dir.
    static void draw_square(int sx, int sy, int col, int n, int dir, int half = 2) {
        // The direction goes in twice, through this global and as an argument of calc_sq_cords.
        // Both come from dir, so the corners and the global cannot disagree.
        look_dir = static_cast<i16>(dir);
        pv_half = static_cast<i16>(half);
        ViewPoint corners[4];
        calc_sq_cords(sx, sy, col, n, dir, corners, 1);
        draw_warships(sx, sy, n, corners);
    }
    // A missing ship is reported as a non-fatal failure, since ASSERT cannot be used in a function
    // that returns a value. Record 0 then stands in to keep the reference valid, so later failures
    // in the same test may concern another ship's record.
    static const Broadside& record_of(int ship) {
        const int r = find_broadside(ship);
        EXPECT_NE(r, NONE) << "ship " << ship << " not registered";
        return broadside[r == NONE ? 0 : r];
    }
    // Ship k of the square's list.
    static int listed(int x, int y, int k) {
        u8 list[MAX_ON_SQUARE];
        int large = 0, small = 0;
        const int n = get_num_warships(x, y, list, large, small);
        // A k past the end of the list gives NONE instead of an unfilled entry.
        return k < n ? list[k] : NONE;
    }
    static int mean_x(const Broadside& b) { return (b.ref_x[0] + b.ref_x[1]) / 2; }
    static int mean_y(const Broadside& b) { return (b.outline_y[0] + b.outline_y[1] + b.outline_y[2] + b.outline_y[3]) / 4; }
};

}  // namespace

TEST_F(ShipDraw, AShipHeadingAwayHasItsBowAboveItsStern) {
    const int c = hull_class(Heavy_Cruiser);
    const struct {
        int heading;
        int bow_higher, bow_right;  // 1 yes, -1 no, 0 either
    } cases[] = {{N, 1, 0}, {S, -1, 0}, {E, 0, 1}, {W, 0, -1}};
    for (const auto& k : cases) {
        // Without the reset, the ships of earlier headings would still stand on the square and
        // share it with the new one.
        reset_world();
        const int cls = hull_class(Heavy_Cruiser);
        (void)c;
        const int s = ship_at(cls, LX, LY + 2, k.heading);
        n_broadsides = 0;
        draw_square(LX, LY + 2, 0, 2, N);
        const Broadside& b = record_of(s);
        // Screen y grows upwards, so the farther end of a ship has the larger y. Reference point 0
        // is the bow and 1 the stern; a 0 in the table skips an axis on which the ship is seen end
        // on.
        if (k.bow_higher) {
            EXPECT_EQ(b.ref_y[0] > b.ref_y[1], k.bow_higher > 0) << k.heading;
        }
        if (k.bow_right) {
            EXPECT_EQ(b.ref_x[0] > b.ref_x[1], k.bow_right > 0) << k.heading;
        }
    }
}

// With a scale of 10 and a ship of 10000 tons, a flood of 5000 halves the freeboard to 5, while
// 10000 and 25000 both stop at 1. A focsle of 8 adds 5 to the second result only, even on a wreck:
// 1 and 6. A focsle of 22, beyond the 18 hull sections, gives 15 for both.
TEST_F(ShipDraw, FreeboardNeverFallsBelowOnePixel) {
    const int c = hull_class(Heavy_Cruiser);
    const int s = add_ship(c, 0);
    const struct {
        i32 flood;
        u8 status, focsle;
        int freeboard, fc_freeboard;
    } cases[] = {
        {0, AFLOAT, 0, 10, 10},     {5000, AFLOAT, 0, 5, 5},   {10000, AFLOAT, 0, 1, 1},
        {25000, AFLOAT, 0, 1, 1},   {0, AFLOAT, 8, 10, 15},    {10000, AFLOAT, 8, 1, 6},
        {0, WRECK, 8, 1, 6},        {0, AFLOAT, 22, 15, 15},
    };
    for (const auto& k : cases) {
        warship[s].uncontrolled_flood = k.flood;
        warship[s].controlled_flood = 0;
        warship[s].status = k.status;
        class_[c].focsle = k.focsle;
        // Starting from -1, a result that ship_freeboard leaves unwritten fails the checks, as no
        // case expects a negative value.
        int fb = -1, fc = -1;
        ship_freeboard(s, 10, fb, fc);
        EXPECT_EQ(fb, k.freeboard) << k.flood << " " << int{k.status} << " " << int{k.focsle};
        EXPECT_EQ(fc, k.fc_freeboard) << k.flood << " " << int{k.status} << " " << int{k.focsle};
    }
}

TEST_F(ShipDraw, TwoLargeShipsShareTheSquareByHalves) {
    const int c = hull_class(Battleship, 35000);
    const struct {
        int h0, h1;
        int offset_apart;  // 1: the second takes the other half
    } cases[] = {{N, N, 1}, {E, E, 1}, {N, NE, 0}, {N, S, 0}};
    // Each case is copied, because its two headings may be swapped below.
    for (auto k : cases) {
        reset_world();
        const int cls = hull_class(Battleship, 35000);
        (void)c;
        const int first = ship_at(cls, LX, LY + 2, k.h0);
        const int second = ship_at(cls, LX, LY + 2, k.h1);
        // Name them as the square lists them.
        const int a = listed(LX, LY + 2, 0), b = listed(LX, LY + 2, 1);
        ASSERT_TRUE((a == first && b == second) || (a == second && b == first));
        // The square may list the ships in another order than they were placed. The swap makes h0
        // the heading of ship a again, which the choice of axis below relies on.
        if (warship[a].heading != k.h0) std::swap(k.h0, k.h1);
        n_broadsides = 0;
        draw_square(LX, LY + 2, 0, 2, N);
        const Broadside &ra = record_of(a), &rb = record_of(b);
        // N with NE meets neither condition, so that case only checks, through record_of, that
        // both ships were registered.
        if (k.offset_apart || k.h1 == (k.h0 + 4) % 8) {
            // Side by side: one in each half (reciprocal headings sit apart
            // though both take offset 0).
            const int ay = (ra.ref_y[0] + ra.ref_y[1]) / 2, by = (rb.ref_y[0] + rb.ref_y[1]) / 2;
            // Ships heading East across a view to the North lie one behind the other, so their gap
            // shows in y, where perspective leaves only a few pixels. Ships heading along the view
            // are parted in x instead.
            if (k.h0 == E)
                EXPECT_GE(std::abs(ay - by), 3) << "one behind the other across the view";
            else
                EXPECT_GT(std::abs(mean_x(ra) - mean_x(rb)), 40) << k.h0 << " " << k.h1;
        }
    }
}

TEST_F(ShipDraw, FourDestroyersTakeOneQuarterEachInMapOrder) {
    const int c = hull_class(Destroyer, 1600);
    for (int k = 0; k < 4; ++k) ship_at(c, LX - 1, LY + 2, N);
    int ships[4];
    for (int k = 0; k < 4; ++k) ships[k] = listed(LX - 1, LY + 2, k);
    // Left half of the view, so the far quarters come first.
    draw_square(LX - 1, LY + 2, -1, 2, N, 0);
    // SetUp emptied the registry, so the four records are exactly those of this drawing, and their
    // indices give the order in which the ships were registered.
    ASSERT_EQ(n_broadsides, 4);
    // Looking North the map's south-west quarter is the near-left one.
    const Broadside &sw = record_of(ships[0]), &nw = record_of(ships[1]), &ne = record_of(ships[2]),
                    &se = record_of(ships[3]);
    EXPECT_LT(mean_x(sw), mean_x(se));
    EXPECT_LT(mean_x(nw), mean_x(ne));
    // The larger y is the farther ship, so each southern quarter must come out lower than the
    // northern one on its side.
    EXPECT_LT(mean_y(sw), mean_y(nw));
    EXPECT_LT(mean_y(se), mean_y(ne));
    // Far quarters first, the outer before the inner: NW, NE, SW, SE.
    EXPECT_EQ(find_broadside(ships[1]), 0);
    EXPECT_EQ(find_broadside(ships[2]), 1);
    EXPECT_EQ(find_broadside(ships[0]), 2);
    EXPECT_EQ(find_broadside(ships[3]), 3);
}

TEST_F(ShipDraw, ThreeShipsWithALargeOneAreNotDrawn) {
    const int big = hull_class(Battleship, 35000), small = hull_class(Destroyer, 1600);
    ship_at(big, LX, LY + 2, N);
    ship_at(small, LX, LY + 2, N);
    ship_at(small, LX, LY + 2, N);
    // Static storage keeps a whole frame off the stack. Comparing all of it catches a ship that is
    // partly drawn without being registered.
    static u8 before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    draw_square(LX, LY + 2, 0, 2, N);
    EXPECT_EQ(n_broadsides, 0);
    EXPECT_EQ(std::memcmp(before, pf::frame.pixels, sizeof before), 0);
}

TEST_F(ShipDraw, AShipTheLookShipCannotSeeIsNotDrawn) {
    noon(1);  // a range of 2 squares
    const int c = hull_class(Heavy_Cruiser);
    const int viewer = ship_at(c, LX, LY, N);
    const int far = ship_at(c, LX, LY + 8, N);
    // Sight is judged from the look ship, which SetUp leaves at NONE. The other ship is 8 squares
    // off, far beyond the range of 2.
    look_ship = static_cast<i16>(viewer);
    draw_square(LX, LY + 8, 0, 8, N);
    EXPECT_EQ(find_broadside(far), NONE);
}

// Every class of the shipped class file, at every heading, looking straight
// and diagonally, near and far: nothing reaches the caption band, every ship
// is registered with all its hit points.
TEST_F(ShipDraw, EveryShippedClassDrawsInsideTheView) {
    {
        InFolder in(TARVIK_GAME_DIR);
        load_scenario('1');
    }
    ASSERT_GT(n_classes, 10);
    // One ship serves for all combinations: it is taken off the map, given its class, status and
    // points again, and placed anew, so the square never holds a second ship.
    const int s = add_ship(0, 0);
    for (int c = 0; c < n_classes; ++c) {
        for (int dir : {N, NE}) {
            for (int n : {0, 2, 6, 16, 30}) {
                for (int heading = 0; heading < 8; ++heading) {
                    // On the diagonal, row n is reached by n / 2 steps on both axes: row 6 looking
                    // NE is the square (1003, 1003), while looking N it is (1000, 1006).
                    const int sx = LX + ((dir == NE) ? n / 2 : 0), sy = LY + ((dir == NE) ? n / 2 : n);
                    remove_ship(s);
                    warship[s].ship_class = static_cast<u8>(c);
                    warship[s].status = AFLOAT;
                    warship[s].last_points = 10;
                    force_place(s, sx, sy, heading);
                    // The whole frame gets colour 3, so a pixel of any other value was drawn in
                    // this round.
                    std::memset(pf::frame.pixels, 3, sizeof pf::frame.pixels);
                    n_broadsides = 0;
                    draw_square(sx, sy, 0, n, dir);
                    // Below the near edge of the nearest row, where the
                    // caption band lies.
                    int below = 0;
                    for (int y = 0; y < square_depth[0]; ++y)
                        for (int x = 0; x < 640; ++x) below += at(x, y) != 3;
                    ASSERT_EQ(below, 0) << class_[c].name << " row " << n << " dir " << dir
                                        << " heading " << heading;
                    const int r = find_broadside(s);
                    ASSERT_NE(r, NONE) << class_[c].name;
                    // A y of 0 counts as a hit point that was not registered, so each kind must
                    // have a value, whatever parts the class has.
                    for (int k = 0; k < N_HIT_KINDS; ++k)
                        ASSERT_NE(broadside[r].hit_y[k], 0) << class_[c].name << " hit " << k;
                }
            }
        }
    }
}

TEST_F(ShipDraw, ADrawnBattleshipRegistersItsTurretsAndBridge) {
    {
        InFolder in(TARVIK_GAME_DIR);
        load_scenario('1');
    }
    int bb = NONE;
    // Takes the first battleship with main guns, so the test does not depend on the order of
    // classes in the file.
    for (int c = 0; c < n_classes && bb == NONE; ++c)
        if (class_[c].type == Battleship && class_[c].main_barrels > 0) bb = c;
    ASSERT_NE(bb, NONE);
    const int s = add_ship(bb, 0);
    force_place(s, LX, LY + 2, E);
    draw_square(LX, LY + 2, 0, 2, N);
    const Broadside& b = record_of(s);
    int turrets = 0;
    for (int t = 0; t < N_TURRETS; ++t) turrets += b.turrets[0][t].barrels > 0;
    EXPECT_GT(turrets, 0) << class_[bb].name;
    EXPECT_NE(b.hit_y[HIT_BRIDGE], 0);
    // A nonzero y is not proof enough, because hit points are filled in for every class. The
    // bridge must differ from the bow reference point in x or in y.
    EXPECT_FALSE(b.hit_x[HIT_BRIDGE] == b.ref_x[0] && b.hit_y[HIT_BRIDGE] == b.ref_y[0])
        << "the bridge is drawn, so it is not the bow";
}

// The planes on a carrier's deck: one on each free deck section, as many as
// the deck holds and no more. Each plane added changes the picture until the
// free sections are used up.
TEST_F(ShipDraw, ACarrierShowsAsManyParkedPlanesAsItsDeckHolds) {
    {
        InFolder in(TARVIK_GAME_DIR);
        load_scenario('1');
    }
    int cv = NONE;
    for (int c = 0; c < n_classes && cv == NONE; ++c)
        if (std::strcmp(class_[c].name, "Akagi") == 0) cv = c;
    ASSERT_NE(cv, NONE);
    const ShipClass& k = class_[cv];
    int free_sections = 0;
    // Counts only the sections strictly between the two deck ends. One is free if its plan code is
    // 0 or safe_ss_code accepts it.
    for (int r = k.deck_bow + 1; r < k.deck_aft; ++r)
        free_sections += k.plan[0][r] == 0 || safe_ss_code(k.plan[0][r]);
    // The last checks need room for more than three planes: on a smaller deck, 3 and 20 planes
    // would give the same picture.
    ASSERT_GT(free_sections, 4);

    const int s = add_ship(cv, 0);
    force_place(s, LX, LY + 2, E);
    const int deck = 0;
    // The air section is linked by hand in both directions: it names its ship, the ship names it
    // as its first section, and NONE ends the list.
    section[deck] = AirSection{};
    section[deck].status = ST_DECK;
    section[deck].base_ship = static_cast<u8>(s);
    section[deck].next_on_ship = NONE;
    n_sections = 1;
    warship[s].first_section = deck;

    // Redraws the same square on a refilled frame with an emptied registry, and returns a copy of
    // the pixels. Two pictures can therefore differ only through the number of planes.
    const auto picture = [&](int planes) {
        section[deck].planes = static_cast<u8>(planes);
        std::memset(pf::frame.pixels, 3, sizeof pf::frame.pixels);
        n_broadsides = 0;
        draw_square(LX, LY + 2, 0, 2, N);
        return std::vector<u8>(&pf::frame.pixels[0][0], &pf::frame.pixels[0][0] + sizeof pf::frame.pixels);
    };
    ASSERT_EQ(get_n_parked_planes(s, 2), 0);
    std::vector<u8> before = picture(0);
    // Goes two planes past the deck's room: with 6 free sections, planes 1 to 6 must each change
    // the picture, while 7 and 8 must leave it as it was.
    for (int planes = 1; planes <= free_sections + 2; ++planes) {
        const std::vector<u8> now = picture(planes);
        // The count keeps rising past the free sections; the limit applies to what is drawn, not
        // to how many planes are parked.
        EXPECT_EQ(get_n_parked_planes(s, 2), planes);
        if (planes <= free_sections)
            EXPECT_TRUE(now != before) << planes << " planes on deck look like " << planes - 1;
        else
            EXPECT_TRUE(now == before) << "a full deck takes no more than " << free_sections;
        // Each picture is compared with the one before it, so every single plane has to show, not
        // just the total.
        before = now;
    }
    const std::vector<u8> three = picture(3);
    EXPECT_TRUE(three != picture(20));
    EXPECT_TRUE(three != picture(1));
}
