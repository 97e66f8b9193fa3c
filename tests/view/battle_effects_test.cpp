// Battle effects drawn over the look view: each leaves the picture as it
// found it, draws only for ships in the view and plays its sounds in order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/damage.h"
#include "combat/gunnery.h"
#include "core/game.h"
#include "core/records.h"
#include "core/screen/screen.h"
#include "interface/sound.h"
#include "platform/framebuffer.h"
#include "support/combat.h"
#include "support/world.h"
#include "view/battle_effects.h"
#include "view/broadside.h"
#include "view/look_view.h"
#include "view/plane_map.h"

using namespace tarvik;
namespace pf = tarvik::platform;

namespace {

struct Heard {
    int effect, x, distance, strength;
};
std::vector<Heard> heard;
std::vector<std::uint8_t> during;  // the frame when the last sound was asked for

void record_frame() {
    during.assign(&pf::frame.pixels[0][0], &pf::frame.pixels[0][0] + sizeof pf::frame.pixels);
}

// The frame at the last sound: sounds start as their effect is on the screen.
void listen(int effect, int x, int distance, int strength, int, int) {
    record_frame();
    heard.push_back({effect, x, distance, strength});
}

std::vector<std::uint8_t> frame_now() {
    return {&pf::frame.pixels[0][0], &pf::frame.pixels[0][0] + sizeof pf::frame.pixels};
}

void put_frame(const std::vector<std::uint8_t>& f) {
    std::memcpy(&pf::frame.pixels[0][0], f.data(), sizeof pf::frame.pixels);
}

constexpr int HORIZON = 300;
constexpr int SEA = 50, SKY = 30;

class BattleEffects : public ::testing::Test {
protected:
    int battleship = NONE, target = NONE;

    void SetUp() override {
        test::reset_combat_world();
        init_perspective();
        const test::Classes c = test::add_standard_classes();
        battleship = test::add_ship_at(c.battleship, 0, 500, 500, test::N);
        target = test::add_ship_at(c.battleship, 1, 500, 506, test::S);
        look_x = 500, look_y = 500, look_dir = test::N, look_ship = static_cast<i16>(battleship);
        horizon_line = HORIZON;
        // Sea below the horizon with a sky above it.
        draw_rectangle(0, 0, 639, 479, SKY);
        draw_rectangle(0, 84, 639, HORIZON, SEA);
        init_animation_planes();
        n_broadsides = 0;
        register_ship(battleship, 320, 120, 1);
        register_ship(target, 300, 200, 6);
        heard.clear();
        during.clear();
        sound_flag = SOUND_BLASTER;
        sound_hook = listen;
        incoming_fire = 0;
    }

    // A ship drawn with its bow at (x + 40, y) and its stern at (x - 40, y),
    // two twin turrets of its main battery and all its hit points.
    static void register_ship(int ship, int x, int y, int range) {
        const int xs[4] = {x - 44, x - 44, x + 44, x + 44};
        const int ys[4] = {y - 4, y + 4, y + 4, y - 4};
        fill_warship_info(ship, x + 40, y, x - 40, y, xs, ys, x, y);
        const int rec = c_broadside;
        broadside[rec].range = static_cast<u8>(range);
        for (int t = 0; t < 2; ++t) {
            const int bx = x + 20 - 40 * t;
            fill_turret_info(rec, 0, t, 2, bx);
            for (int k = 0; k < 2; ++k) {
            // Barrels are drawn in colour 0, which is how a muzzle is seen.
            draw_line(bx + 3 * k, y + 3, bx + 3 * k + 6, y + 6, 0);
            fill_barrel_info(rec, 0, t, k, bx + 3 * k, y + 3, bx + 3 * k + 6, y + 6);
        }
        }
        fill_hit_info(rec, HIT_BRIDGE, x + 8, y + 10);
        fill_hit_info(rec, HIT_FUNNEL, x, y + 12);
        complete_warship_info(rec);
    }
};

TEST_F(BattleEffects, ASalvoDrawsItsFlashesAndLeavesThePictureAsItWas) {
    const auto before = frame_now();
    const i16 mounts[2] = {0, 1};
    test::queue_dice({1});  // the whistle's pan starts at the left
    fire_broadside(battleship, 0, 2, mounts, target, 500, 506);
    ASSERT_FALSE(heard.empty());
    // The heavy gun's report, or the light gun's for a shell of 2 lb or less.
    EXPECT_EQ(heard[0].effect, get_shell_weight(battleship, 0) > 2 ? 0 : 22);
    EXPECT_EQ(heard[0].strength, 4);  // four barrels fired
    EXPECT_NE(during, before);        // the flames were on the screen
    EXPECT_EQ(frame_now(), before);
}

TEST_F(BattleEffects, AFiveMountSalvoFiresAGroupOfFourThenOne) {
    // Five mounts, two of them drawn: the group of four and the lone fifth
    // each fire only what was drawn.
    const i16 mounts[5] = {0, 2, 3, 4, 1};
    const auto before = frame_now();
    test::queue_dice({2});
    fire_broadside(battleship, 0, 5, mounts, NONE, 0, 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].strength, 2);
    EXPECT_EQ(heard[1].strength, 2);
    EXPECT_EQ(frame_now(), before);
}

TEST_F(BattleEffects, AShipOutOfViewShowsAndPlaysNothing) {
    const auto before = frame_now();
    const i16 mounts[2] = {0, 1};
    n_broadsides = 0;  // nothing drawn in this view
    // The pan's side is drawn all the same, so a battle takes the same dice
    // whichever ships the view holds.
    test::queue_dice({2});
    fire_broadside(battleship, 0, 2, mounts, target, 500, 506);
    EXPECT_EQ(test::dice_left(), 0);
    EXPECT_EQ(avx, screen_width[gmode] - 1);
    draw_sploshes(target, 6, 2000, 0, 90, 30);
    show_hit(target, DAMAGE_BRIDGE, NONE, 2000, SHOW_STARBURST);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(frame_now(), before);
}

TEST_F(BattleEffects, FireAtTheLookShipIsHeraldedByTheWhistle) {
    // The enemy fires at the look ship: the whistle, then the splashes.
    const i16 mounts[2] = {0, 1};
    test::queue_dice({1});
    look_ship = static_cast<i16>(target);
    fire_broadside(battleship, 0, 2, mounts, target, 500, 506);
    EXPECT_EQ(incoming_fire, 1);
    heard.clear();
    const auto before = frame_now();
    // Two misses: corner 1 and d6 3 each, the batch drawn at once (d3 2).
    test::queue_dice({1, 3, 2, 5, 2, 4, 2, 3});
    draw_sploshes(target, 2, 2000, 0, 90, 30);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0].effect, 1);  // the whistle
    EXPECT_EQ(heard[1].effect, 3);  // water splashing, near enough to hear
    EXPECT_EQ(incoming_fire, 0);    // a salvo whistles once
    EXPECT_NE(during, before);
    EXPECT_EQ(frame_now(), before);
}

TEST_F(BattleEffects, SplashesAreNotDrawnBehindSmokeOrCloud) {
    for (int x = 0; x < 640; x += 8)
        for (int y = 80; y < 480; y += 8) set_plane_level(x, y, 1);
    const auto before = frame_now();
    test::queue_dice({1, 3, 2, 5, 2, 4, 2, 3});
    draw_sploshes(target, 2, 2000, 0, 90, 30);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(frame_now(), before);
}

TEST_F(BattleEffects, HitsBurstAndPutThePictureBack) {
    const struct {
        int code, kind, sound;
    } cases[] = {
        {DAMAGE_BRIDGE, SHOW_STARBURST, 2},   {DAMAGE_MAIN_TURRET, SHOW_STARBURST, 2},
        {DAMAGE_RUDDER, SHOW_STARBURST, 2},   {DAMAGE_MAGAZINE, SHOW_STARBURST, 2},
        {DAMAGE_ENGINES_4, SHOW_STARBURST, 2}, {DAMAGE_TUBES, SHOW_WATER_COLUMN, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        heard.clear();
        during.clear();
        const auto before = frame_now();
        test::queue_dice({1});  // no whistle at range 6 and more
        show_hit(target, c.code, 0, 1000, c.kind);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].effect, c.sound);
        EXPECT_NE(during, before);
        EXPECT_EQ(frame_now(), before);
    }
}

TEST_F(BattleEffects, BangHeightGrowsWithNearnessAndLightShellsLookFarther) {
    EXPECT_EQ(get_bang_height(0, 1000, 1), square_root[0]);
    EXPECT_EQ(get_bang_height(0, 300, 1), square_root[2]);
    EXPECT_EQ(get_bang_height(0, 100, 2), 2 * square_root[3]);
    EXPECT_EQ(get_bang_height(40, 1000, 1), square_root[MAX_LOOK_RANGE]);
    EXPECT_EQ(get_bang_height(-5, 1000, 1), square_root[0]);
}

TEST_F(BattleEffects, BurningShipsSmokeOnlyFromFourFirePoints) {
    const auto clear = frame_now();
    warship[target].controlled_fire = 3;
    draw_any_fires(target, find_broadside(target));
    EXPECT_EQ(frame_now(), clear);
    warship[target].controlled_fire = 12;
    test::seed_dice(7);
    draw_any_fires(target, find_broadside(target));
    const auto first = frame_now();
    EXPECT_NE(first, clear);
    // The smoke hides aircraft behind it.
    const Broadside& b = broadside[find_broadside(target)];
    EXPECT_GT(get_plane_level(b.hit_x[HIT_BRIDGE], b.hit_y[HIT_BRIDGE] + 80), 0);
    // The same dice draw the same smoke.
    put_frame(clear);
    test::seed_dice(7);
    draw_any_fires(target, find_broadside(target));
    EXPECT_EQ(frame_now(), first);
}

TEST_F(BattleEffects, FlashSmokeRepeatsFromRunToRun) {
    reset_single_random();
    int a[64];
    for (int& v : a) v = single_random();
    reset_single_random();
    for (int v : a) EXPECT_EQ(single_random(), v);
    int ones = 0;
    for (int v : a) ones += v;
    EXPECT_GT(ones, 8);
    EXPECT_LT(ones, 56);
}

TEST_F(BattleEffects, WashLinesAreDrawnInTheWhiteOfBrokenWater) {
    const auto before = frame_now();
    draw_wash(300, 150, 340, 150, 300, 160, 340, 160, 1);
    const auto after = frame_now();
    int white = 0, other = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) ++(after[i] == 5 ? white : other);
    EXPECT_GT(white, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(BattleEffects, ACarriersIslandHidesItsDeckFromOneSide) {
    const test::Classes c = test::add_standard_classes();
    const int cv = test::add_ship(c.carrier, 0);
    look_dir = test::N;
    // Looking north, a carrier steaming east shows her island's side; one
    // steaming west shows her open deck.
    EXPECT_EQ(get_obscured(cv, test::E), 1);
    EXPECT_EQ(get_obscured(cv, test::W), 0);
    std::strcpy(class_[c.carrier].name, "hiryu");  // her island stands to port
    EXPECT_EQ(get_obscured(cv, test::E), 0);
    EXPECT_EQ(get_obscured(cv, test::W), 1);
}

TEST_F(BattleEffects, TheTelescopeFindsTheNearestShipWithinACharacter) {
    int mx = -1, my = -1;
    EXPECT_EQ(focus_telescope(305, 204, mx, my), 1);
    EXPECT_EQ(mx, warship[target].x);
    EXPECT_EQ(my, warship[target].y);
    EXPECT_EQ(focus_telescope(320, 260, mx, my), 0);  // 60 px from any ship
}

}  // namespace
