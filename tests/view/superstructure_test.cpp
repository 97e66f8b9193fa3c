#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/class_file.h"
#include "command/tf_course.h"
#include "core/gun_file.h"
#include "core/scenario.h"
#include "core/screen/headless_screen.h"
#include "support/folder.h"
#include "support/world.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/superstructure.h"

using namespace tarvik;
namespace pf = tarvik::platform;

namespace {

constexpr int SEA = 18;
constexpr int FREEBOARD = 8;

// A section quad of a ship heading straight away from the viewer: edge 0-1
// (the bow side) at the top, 80 pixels across and 60 along; low enough on
// the screen for the registry's bytes.
const int QX[4] = {200, 280, 280, 200};
const int QY[4] = {230, 230, 170, 170};

class Superstructure : public test::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        test::reset_world();
        init_perspective();
        n_section_types = 0;
        look_dir = 2;
        cruiser = test::add_class(Heavy_Cruiser, 10000);
        battleship = test::add_class(Battleship, 32000);
        carrier = test::add_class(Fleet_Carrier, 20000);
        ship = test::add_ship(cruiser, 0);
        target = test::add_ship(cruiser, 1);
        warship[ship].heading = 2;  // north, the way the view looks
        warship[ship].x = warship[ship].y = 100;
        for (int g = 0; g < 3; ++g) {
            warship[ship].current_target[g] = NONE;
            for (int t = 0; t < N_TURRETS; ++t) set_turret_state(ship, g, t, 3);
        }
        std::memset(broadside, 0, sizeof broadside);
        n_broadsides = 1;
        c_broadside = 0;
        pf::clear_frame(SEA);
    }
    // The registry index of a code, registered if new.
    static int code_of(const char* name) {
        for (int i = 0; i < n_section_types; ++i)
            if (std::strcmp(section_name[i], name) == 0) return i;
        std::snprintf(section_name[n_section_types], sizeof section_name[0], "%s", name);
        return n_section_types++;
    }
    void draw(const char* name, int cls = NONE, int column = 1, int half_beam = 20, const int* xs = QX,
              const int* ys = QY, int turret = 0) {
        warship[ship].ship_class = static_cast<u8>(cls == NONE ? cruiser : cls);
        draw_superstructure(ship, warship[ship].ship_class, 1, 1, code_of(name), turret, FREEBOARD, xs, ys,
                            half_beam, column);
    }
    // Trains mount t of gun class g to bearing f on the ship.
    void train(int g, int t, int f) {
        static const int dx[8] = {-10, -10, 0, 10, 10, 10, 0, -10};
        static const int dy[8] = {0, 10, 10, 10, 0, -10, -10, -10};
        const int d = (warship[ship].heading + f) % 8;
        set_turret_arc(ship, g, t, 1);  // all round
        warship[target].x = static_cast<i16>(warship[ship].x + dx[d]);
        warship[target].y = static_cast<i16>(warship[ship].y + dy[d]);
        warship[ship].current_target[g] = static_cast<u8>(target);
    }
    static Drawn drawn() { return drawn_on(SEA); }
    static const BroadsideTurret& mount(int g, int t) { return broadside[0].turrets[g][t]; }
    int cruiser = 0, battleship = 0, carrier = 0, ship = 0, target = 0;
};

TEST_F(Superstructure, UndefinedLettersDrawNothing) {
    for (const char* code : {"X", "-", "FQT", "FNQ", "F", "GPCQ2", "QGCD2", "GPQT2", "MQ", "MCXC", "MCSX", "SQ", "BXQ"}) {
        pf::clear_frame(SEA);
        draw(code);
        EXPECT_TRUE(drawn().empty()) << code;
        EXPECT_EQ(mount(0, 0).barrels + mount(1, 0).barrels, 0) << code;
    }
}

TEST_F(Superstructure, NothingIsDrawnWhenAPointOfTheQuadIsOffTheScreen) {
    const int xs[4] = {0, 80, 80, 0};  // x 0 is the screen's border
    draw("FNBN", NONE, 1, 20, xs, QY);
    draw("GPTB2", NONE, 1, 20, QX, std::array<int, 4>{230, 230, 170, 479}.data());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(broadside[0].hit_y[0], 0);
}

TEST_F(Superstructure, BattleshipTurretWithTwoBarrelsStandsUnshiftedOnItsBarbette) {
    draw("GPTN2", battleship);
    const int plain_top = drawn().y2;
    pf::clear_frame(SEA);
    draw("GPTB2", battleship);
    const int t = (FREEBOARD + 1) / 2;
    EXPECT_EQ(drawn().y2, plain_top + 3 * t / 2);
    const BroadsideTurret& m = mount(0, 0);
    EXPECT_EQ(m.barrels, 2);
    EXPECT_EQ(m.base_x, 200);  // not moved off the deck edge
    // Points 13 and 14 across at 5/16 and 11/16, the barrels running ahead
    // from just behind edge 0-1 to three quarters of the quad's length past it.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m.x0[k], m.x1[k]) << k;
        EXPECT_GT(m.y1[k] - m.y0[k], 45) << k;
        EXPECT_GT(m.y1[k] + 80, 275) << k;
    }
    EXPECT_EQ(m.x0[0], 25);
    EXPECT_EQ(m.x0[1], 55);
}

TEST_F(Superstructure, MountsMoveOffTheDeckEdgeBySideAndShip) {
    // Edge 0-1 is 80 pixels long: an eighth is 10, a third 26.
    const struct {
        const char* code;
        int cls_kind;  // 0 cruiser, 1 battleship, 2 carrier
        int shift;
    } cases[] = {{"QPSN1", 0, 10}, {"QSSN1", 0, -10}, {"QPTN1", 0, 0}, {"QPSN1", 1, 0}, {"QXSN1", 0, 0},
                 {"QPSN1", 2, 26}, {"QSSN1", 2, 26}, {"ASAN1", 2, 26}, {"APUN1", 2, 10}, {"ASUN1", 2, -10}};
    for (const auto& c : cases) {
        std::memset(broadside, 0, sizeof broadside);
        const int cls = c.cls_kind == 0 ? cruiser : c.cls_kind == 1 ? battleship : carrier;
        draw(c.code, cls);
        const int g = c.code[0] == 'Q' ? 1 : 2;
        EXPECT_EQ(mount(g, 0).base_x, 200 + c.shift) << c.code << " on class " << c.cls_kind;
    }
}

TEST_F(Superstructure, TurretsAreTrainedWhereTheGunsPoint) {
    // Barrel direction by bearing on the ship (heading away from the viewer,
    // point 1 on the right): ahead is up the screen, the bow on point 1's
    // side up and right, and so round.
    const struct {
        int facing, dx, dy;  // signs of the barrel's run
    } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 1, 0}, {3, 1, -1}, {4, 0, -1}, {5, -1, -1}, {6, -1, 0}, {7, -1, 1}};
    auto sign = [](int v) { return v > 3 ? 1 : v < -3 ? -1 : 0; };
    for (const char* code : {"GPTN1", "GPSN1", "GPUN1", "GPAN1"}) {
        for (const auto& c : cases) {
            std::memset(broadside, 0, sizeof broadside);
            train(0, 0, c.facing);
            ASSERT_EQ(get_turret_facing(ship, 0, 0), c.facing);
            draw(code, battleship);
            const BroadsideTurret& m = mount(0, 0);
            ASSERT_EQ(m.barrels, 1) << code;
            EXPECT_EQ(sign(m.x1[0] - m.x0[0]), c.dx) << code << " facing " << c.facing;
            EXPECT_EQ(sign(m.y1[0] - m.y0[0]), c.dy) << code << " facing " << c.facing;
        }
    }
}

TEST_F(Superstructure, EachBarrelCountHasItsOwnBarrels) {
    for (int n = 1; n <= 4; ++n) {
        std::memset(broadside, 0, sizeof broadside);
        const std::string code = "GPTN" + std::to_string(n);
        draw(code.c_str(), battleship);
        const BroadsideTurret& m = mount(0, 0);
        ASSERT_EQ(m.barrels, n);
        std::set<int> starts;
        for (int k = 0; k < n; ++k) starts.insert(m.x0[k]);
        EXPECT_EQ(static_cast<int>(starts.size()), n) << "barrels " << n;
    }
}

TEST_F(Superstructure, ADestroyedMountIsDrawnWithoutBarrelsOrRegistry) {
    set_turret_state(ship, 0, 0, 2);
    draw("GPTN2", battleship);
    EXPECT_FALSE(drawn().empty());
    EXPECT_EQ(mount(0, 0).barrels, 0);
    pf::clear_frame(SEA);
    draw("GPCF2", battleship);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(mount(0, 0).barrels, 0);
}

TEST_F(Superstructure, CasematesSpaceTheirBarrelsAlongTheBaseLine) {
    // Position F: from the middle of edge 0-1 (240, 230) to that of edge 3-2,
    // a quarter of the freeboard up.
    draw("QPCF4", battleship);
    const BroadsideTurret& m = mount(1, 0);
    ASSERT_EQ(m.barrels, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m.x0[k] + m.base_x, 240) << k;
        EXPECT_EQ(m.y0[k] + 80, 230 - 12 * (k + 1) + FREEBOARD / 4) << k;
        // Trained ahead: half the way from the centre to the middle of edge 0-1.
        EXPECT_EQ(m.y1[k] - m.y0[k], 15) << k;
    }
    std::memset(broadside, 0, sizeof broadside);
    draw("QPCF1", battleship);
    EXPECT_EQ(mount(1, 0).y0[0] + 80, 215 + FREEBOARD / 4);  // 1/4 along
}

TEST_F(Superstructure, DeckEdgeCasematesStandOnTheirOwnSectionsEdge) {
    // Another ship's section first, on a side column, somewhere else.
    const int fx[4] = {400, 460, 460, 400}, fy[4] = {300, 300, 250, 250};
    draw("FNBN", cruiser, 2, 20, fx, fy);
    // On the middle column the starboard deck edge lies beyond point 1 as
    // far again as the centre line, scaled by the half-beam: 240 + 80 * 15 / 20.
    draw("QSCD1", battleship, 1, 15);
    const BroadsideTurret& m = mount(1, 0);
    ASSERT_EQ(m.barrels, 1);
    EXPECT_EQ(m.x0[0] + m.base_x, 300);
    EXPECT_EQ(m.y0[0] + 80, 215);
    std::memset(broadside, 0, sizeof broadside);
    // On the port column (points 1 and 2 on the centre line) the port edge
    // is half_beam/20 of the way out to points 0 and 3.
    draw("QPCD1", battleship, 0, 10);
    EXPECT_EQ(mount(1, 0).x0[0] + mount(1, 0).base_x, 240);
}

TEST_F(Superstructure, FunnelHeightsByLetter) {
    // Shape N stands from 3/8 along: its highest base point is at y 208.
    const struct {
        const char* code;
        int height;
    } cases[] = {{"FNBN", 3 * FREEBOARD}, {"FNMN", 3 * FREEBOARD}, {"FNTN", 7 * FREEBOARD / 2}, {"FNSN", 5 * FREEBOARD / 2}};
    for (const auto& c : cases) {
        pf::clear_frame(SEA);
        draw(c.code);
        EXPECT_EQ(drawn().y2, 208 + c.height) << c.code;
    }
}

TEST_F(Superstructure, HitPointsAreRegisteredByKind) {
    draw("FFTH");
    draw("FFTH");
    draw("FFTH");  // a third funnel keeps no point
    draw("BXCT");  // a bridge with a tripod mast and its signal mast
    draw("TT5");
    const Broadside& b = broadside[0];
    for (int kind = 0; kind < N_HIT_KINDS; ++kind) EXPECT_NE(b.hit_y[kind], 0) << "kind " << kind;
    // The tripod's signal mast tops it: 5 + 4 freeboards above the deck.
    EXPECT_EQ(b.hit_y[2] + 80, 185 + 9 * FREEBOARD);
}

TEST_F(Superstructure, DeckEdgeMastsAreStruckWhileTheCarrierTurnsIntoTheWind) {
    warship[ship].action = SHIP_INTO_WIND;
    draw("MCSS", carrier, 2);
    draw("MCSP", carrier, 0);
    EXPECT_TRUE(drawn().empty());
    draw("MCSC", carrier, 1);  // a mast on the centre line stays
    EXPECT_FALSE(drawn().empty());
    pf::clear_frame(SEA);
    warship[ship].action = 0;
    draw("MCSS", carrier, 2);
    EXPECT_FALSE(drawn().empty());
}

TEST_F(Superstructure, BridgeExtrasComeBeforeTheBridgeGoingSternFirst) {
    // The extra funnel stands on the whole quad, the bridge on its bow half:
    // whichever comes last covers the other where they meet.
    auto picture = [&](int rstep) {
        pf::clear_frame(SEA);
        draw_superstructure(ship, cruiser, rstep, 1, code_of("BFCF"), 0, FREEBOARD, QX, QY, 20, 1);
        std::string s(reinterpret_cast<const char*>(pf::frame.pixels), sizeof pf::frame.pixels);
        return s;
    };
    EXPECT_NE(picture(1), picture(-1));
}

TEST_F(Superstructure, EveryCodeOfTheClassFileDrawsWithinItsReach) {
    static NavalGun guns[MAX_NAVAL_GUNS];
    std::memcpy(guns, naval_gun, sizeof guns);
    const i16 n_guns = n_naval_guns;
    {
        test::InFolder folder(TARVIK_GAME_DIR);
        read_naval_guns();
        read_all_classes();
    }
    std::memcpy(naval_gun, guns, sizeof guns);
    n_naval_guns = n_guns;
    ASSERT_GT(n_section_types, 1);
    std::set<std::string> codes;
    for (int i = 1; i < n_section_types; ++i) codes.insert(section_name[i]);
    int big_class = NONE;
    for (int c = 0; c < n_classes && big_class == NONE; ++c)
        if (class_[c].type == Battleship) big_class = c;
    ASSERT_NE(big_class, NONE);
    // Nothing reaches farther than a tall signal mast (9 freeboards above a
    // house and a bridge) or a barrel turned out of the quad.
    for (const std::string& code : codes)
        for (int dir : {0, 1, 2, 5}) {
            look_dir = static_cast<i16>(dir);
            for (int heading : {0, 3, 6}) {
                warship[ship].heading = static_cast<u8>(heading);
                for (int f : {0, 3, 6}) {
                    for (int g = 0; g < 3; ++g) train(g, 0, f);
                    draw(code.c_str(), big_class, heading / 3, 20);
                }
            }
            const Drawn d = drawn();
            if (d.empty()) continue;
            EXPECT_GE(d.x1, 200 - 120) << code;
            EXPECT_LE(d.x2, 280 + 120) << code;
            EXPECT_GE(d.y1, 170 - 80) << code;
            EXPECT_LE(d.y2, 230 + 16 * FREEBOARD) << code;
            pf::clear_frame(SEA);
        }
}

}  // namespace
