// Aircraft flown across the look view: the paths they take, what hides
// them, and the picture left as it was when they have gone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/records.h"
#include "core/screen/screen.h"
#include "interface/sound.h"
#include "platform/framebuffer.h"
#include "signals/checking.h"
#include "support/combat.h"
#include "support/world.h"
#include "view/aircraft.h"
#include "view/battle_effects.h"
#include "view/look_view.h"
#include "view/plane_map.h"

using namespace tarvik;
namespace pf = tarvik::platform;

namespace {

// Copies the whole frame, so that a picture kept from before can be compared after more drawing.
std::vector<std::uint8_t> frame_now() {
    return {&pf::frame.pixels[0][0], &pf::frame.pixels[0][0] + sizeof pf::frame.pixels};
}

// Fills the frame with a busy picture and gives it. It has no colour 0, which
// a plane would take from the other planes' stores.
std::vector<std::uint8_t> busy_picture(int across, int down) {
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x)
            pf::frame.pixels[y][x] = static_cast<std::uint8_t>(1 + (x * across + y * down) % 250);
    // With strides 7 and 11, neighbouring pixels differ in both directions, so a background put
    // back one pixel off shows in a comparison. At x 10, y 2 the colour is 1 + 92 = 93.
    return frame_now();
}

int sounds = 0;
bool drawn_while_flying = false;
std::vector<std::uint8_t> quiet_frame;
// Called through sound_hook in the middle of an animation, which is the one moment a test can see
// the frame with planes on it. The flag stays set until a test clears it.
void listen(int, int, int, int, int, int) {
    ++sounds;
    if (frame_now() != quiet_frame) drawn_while_flying = true;
}

// Gives each test the same simple view of sky, sea and a deck, with quiet_frame as the picture
// that must come back once the planes are gone.
class Aircraft : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_combat_world();
        init_perspective();
        init_plane_pictures();
        look_dir = test::N;
        horizon_line = 300;
        draw_rectangle(0, 0, 639, 479, 30);
        draw_rectangle(0, 84, 639, 300, 50);
        draw_rectangle(250, 140, 390, 150, 80);  // a flight deck
        init_animation_planes();
        forget_landed_planes();
        animation_level = 1;
        // Taken after the background is complete; anything drawn later in SetUp would count as
        // left behind by a plane.
        quiet_frame = frame_now();
        sounds = 0;
        drawn_while_flying = false;
        sound_flag = SOUND_BLASTER;
        sound_hook = listen;
    }
};

// The lower limits catch a picture that came out empty or nearly so, the upper ones a picture with
// more pixels than its size allows.
TEST_F(Aircraft, PicturesFitTheirPixelStores) {
    for (int i = 0; i < N_PICTURES; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(S4_pix[i].count, 2);
        EXPECT_LE(S4_pix[i].count, 10);
        EXPECT_GE(S8_pix[i].count, 5);
        EXPECT_LE(S8_pix[i].count, 30);
        EXPECT_GE(S12_pix[i].count, 10);
        EXPECT_LE(S12_pix[i].count, 52);
    }
}

TEST_F(Aircraft, ATakeOffFliesOffAndLeavesThePictureAsItWas) {
    test::seed_dice(3);
    draw_deck_operation(FLY_TAKE_OFF, 5, 0, test::E, 1, 260, 150, 380, 150, 0);
    EXPECT_GT(sounds, 1);
    // Without this a take-off that drew nothing would pass the comparison below.
    EXPECT_TRUE(drawn_while_flying);
    EXPECT_EQ(frame_now(), quiet_frame);
}

TEST_F(Aircraft, AnAttackWithExplosionsLeavesThePictureAsItWas) {
    for (int kind : {FLY_DIVE, FLY_LEVEL, FLY_TORPEDO, FLY_STRAFE})
        for (int range : {0, 2, 5}) {
            SCOPED_TRACE(kind * 10 + range);
            test::seed_dice(static_cast<std::uint32_t>(kind * 7 + range));
            // Cleared for each case, or one attack that was drawn would vouch for all the later
            // ones.
            drawn_while_flying = false;
            display_attack(4, 1, test::NE, range, kind, 2, 320, 150);
            EXPECT_TRUE(drawn_while_flying);
            EXPECT_EQ(frame_now(), quiet_frame);
        }
}

TEST_F(Aircraft, LandedPlanesStayOnDeckUntilCleared) {
    test::seed_dice(5);
    draw_deck_operation(FLY_LANDING, 7, 0, test::E, 0, 260, 150, 380, 150, 0);
    // They stop one behind the other from the far end of the run.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const FlightLeg& last = flist[i].route[N_LEGS - 1];
        // Whole-number division cuts towards zero. Plane 0 stops at 380 - 120 = 260; for plane 6,
        // -120 * 8 / 14 is -68, so it stops at 312.
        EXPECT_EQ(last.x, 380 + (260 - 380) * (14 - i) / 14);
        EXPECT_EQ(last.y, 150);
    }
    // Landed planes must still be on the screen here, which proves that clear_landed_planes() is
    // what restores the picture.
    EXPECT_NE(frame_now(), quiet_frame);
    clear_landed_planes(7);
    EXPECT_EQ(frame_now(), quiet_frame);
}

TEST_F(Aircraft, DelaysSpreadThePlanesAndTheAnimationLevelShortensThem) {
    init_flights(7, 0, 0, 0, 6, 10, END_VANISH);
    // Planes follow each other 20 apart up to a limit of 250; with seven planes the last waits
    // 120, so the limit isn't reached here.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(flist[i].delay, i * 20 > 250 ? 250 : i * 20) << i;
    animation_level = 10;
    init_flights(7, 0, 0, 0, 6, 10, END_VANISH);
    // Level 10 divides the times by ten: the 120 of plane 6 becomes 12, and below the 40 passed to
    // init_movement() becomes 4 steps.
    EXPECT_EQ(flist[6].delay, 12);
    init_movement(0, 0, 100, 100, 0, 1, 12, 40);
    EXPECT_EQ(flist[0].route[0].steps, 4);
}

TEST_F(Aircraft, CloudHidesSmallPlanesButNotNearOnes) {
    for (int x = 0; x < 640; x += 8)
        for (int y = 80; y < 480; y += 8) set_plane_level(x, y, 1);
    // The same spot and cloud are used for both sizes, so the size alone decides: size 4 must
    // leave no pixel, size 12 must show.
    draw_aeroplane(0, 0, 1, 4, 320, 350, LEG_WHOLE);
    EXPECT_EQ(frame_now(), quiet_frame);
    draw_aeroplane(0, 0, 1, 12, 320, 350, LEG_WHOLE);
    EXPECT_NE(frame_now(), quiet_frame);
    clear_plane(0);
    EXPECT_EQ(frame_now(), quiet_frame);
}

// Draws plane 0 again and again without clearing it, so each call has to take away the last image
// itself. The cases run in order, each starting from what the one before left on the screen.
TEST_F(Aircraft, EachFrameShowsThePlaneWhereItIsNowAndNothingOfTheFrameBefore) {
    const std::vector<std::uint8_t> picture = busy_picture(7, 11);
    const struct {
        const char* what;
        int picture, mirror, size, x, y;
    } frames[] = {
        {"first", 0, 1, 12, 320, 350},       {"again in place", 0, 1, 12, 320, 350},
        {"a pixel right", 0, 1, 12, 321, 350}, {"a pixel up", 0, 1, 12, 321, 351},
        {"mirrored", 0, -1, 12, 321, 351},    {"another picture", 8, -1, 12, 322, 352},
        {"smaller", 8, -1, 8, 322, 352},      {"smallest", 3, 1, 4, 323, 352},
        {"larger again", 9, 1, 12, 324, 353}, {"over the left edge", 1, 1, 12, 3, 200},
        {"over the top", 1, 1, 12, 100, 476}, {"off the screen", 1, 1, 12, -40, 200},
        {"back in", 2, 1, 12, 5, 201},        {"far away", 10, -1, 12, 600, 90},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        draw_aeroplane(0, f.picture, f.mirror, f.size, f.x, f.y, LEG_WHOLE);
        // Built afresh from the clean background each time, so a pixel left over from the previous
        // frame makes the comparison fail.
        std::vector<std::uint8_t> want = picture;
        const PlanePicture& pic = f.size == 12 ? S12_pix[f.picture] : f.size == 8 ? S8_pix[f.picture] : S4_pix[f.picture];
        for (int i = 0; i < pic.count; ++i) {
            // Mirroring turns the picture about its x position and leaves the height alone: with
            // dx 3 at x 321 the pixel lands on 324, mirrored on 318.
            const int px = f.x + f.mirror * pic.dx[i], py = f.y + pic.dy[i];
            // Pixels past an edge are dropped one by one, so a plane half off the screen still
            // shows its other half.
            if (legal_3d(px, py)) want[convert_y(py) * pf::FRAME_WIDTH + px] = 0;
        }
        EXPECT_EQ(frame_now(), want);
    }
    clear_plane(0);
    EXPECT_EQ(frame_now(), picture);
}

// The planes start at x 306 and 334 and close by two pixels a step, so they meet at 320 in step
// 14, while plane 1 is hidden. Overlaps before and after that test whether each keeps the true
// background and not the other's pixels.
TEST_F(Aircraft, TwoPlanesCrossingAndHiddenOnTheWayLeaveThePictureAsItWas) {
    const std::vector<std::uint8_t> picture = busy_picture(5, 13);
    // Plane 0 flies right, plane 1 left through it; for a few frames plane 1
    // is in cloud, and it changes picture and size on the way.
    for (int x = 300; x <= 340; x += 10) set_plane_level(x, 352, 0);
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        const bool in_cloud = step >= 12 && step < 15;
        // Level 3 is needed because plane 1 still has size 12 in these steps, and that size is
        // drawn at level 2.
        set_plane_level(320 + 14 - step, 352, in_cloud ? 3 : 0);
        draw_aeroplane(0, 0, 1, 12, 306 + step, 350, LEG_WHOLE);
        const int size = step < 20 ? 12 : 8, pic_no = step < 10 ? 0 : 8;
        const int x1 = 320 + 14 - step, y1 = 352 + step / 10;
        draw_aeroplane(1, pic_no, -1, size, x1, y1, LEG_WHOLE);
        // A hidden plane has no pixels to look for, but what it showed before must still be gone
        // in the final comparison.
        if (in_cloud) continue;
        // The plane drawn last shows whole, whatever lies under it.
        const PlanePicture& pic = size == 12 ? S12_pix[pic_no] : S8_pix[pic_no];
        for (int i = 0; i < pic.count; ++i)
            EXPECT_EQ(get_point(x1 - pic.dx[i], y1 + pic.dy[i]), 0) << i;
    }
    // Plane 1 was drawn last and lies on top, so it is taken off first.
    clear_plane(1);
    clear_plane(0);
    EXPECT_EQ(frame_now(), picture);
}

TEST_F(Aircraft, FarAttackersAtFacingZeroComeInLowFromTheLeftEdge) {
    // Facing 0 is a heading two points left of the look direction.
    test::seed_dice(11);
    // Adding 6 and masking with 7 turns two points to the left: N is 2, 2 + 6 = 8, and 8 & 7 gives
    // 0, which is W.
    display_attack(1, 1, (test::N + 6) & 7, 5, FLY_LEVEL, 0, 320, 150);
    EXPECT_EQ(flist[0].start_x, 0);
    // The horizon is at 300, so heights from 301 to 360 are low in the sky. The exit at x 640 is
    // one past the last column.
    EXPECT_GE(flist[0].start_y, 301);
    EXPECT_LE(flist[0].start_y, 360);
    const FlightLeg& out = flist[0].route[N_LEGS - 1];
    EXPECT_EQ(out.x, 640);
    EXPECT_GE(out.y, 301);
    EXPECT_LE(out.y, 360);
}

TEST_F(Aircraft, PlaneLevelsAndDeckColours) {
    EXPECT_EQ(clear_to_draw(12, 10, 100), 1);
    // Level 2 hides sizes 8 and 4 but not 12, so a higher level is needed to hide the nearest
    // planes.
    set_plane_level(10, 100, 2);
    EXPECT_EQ(clear_to_draw(12, 10, 100), 1);
    EXPECT_EQ(clear_to_draw(8, 10, 100), 0);
    EXPECT_EQ(clear_to_draw(4, 10, 100), 0);
    EXPECT_EQ(ok_deck_colour(80), 1);
    EXPECT_EQ(ok_deck_colour(50), 0);
    // Columns end at 639 and rows at 479, so 640 is just outside and 479 just inside.
    EXPECT_EQ(legal_3d(640, 10), 0);
    EXPECT_EQ(legal_3d(0, 479), 1);
    // The full ratio 14/14 goes the whole way from 380 to 260, the place where the first landed
    // plane stops.
    EXPECT_EQ(cx_long_ratio(14, 14, 380, 260), 260);
}

}  // namespace
