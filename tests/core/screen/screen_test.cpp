/*
 * Draws on a headless frame buffer and reads the pixels back to check lines, panels, text, saved
 * areas, the title picture and palettes. Two systems of coordinates meet here: program points,
 * read with at(), count height up from the bottom, while pf::frame.pixels counts rows down from
 * the top, so height 0 is row 479. Text cells, saved areas and the octagon use device rows. The
 * fixture restores options, palette and input before each test, so a test may change modes freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/screen/headless_screen.h"
#include "core/screen/screen.h"
#include "platform/framebuffer.h"
#include "platform/options.h"

using namespace tarvik;
namespace pf = tarvik::platform;

using Screen = test::HeadlessScreen;

TEST_F(Screen, LineFromTheOriginRunsBottomLeftToTopRight) {
    draw_line(0, 0, 639, 479, 5);
    EXPECT_EQ(pf::frame.pixels[479][0], 5);
    EXPECT_EQ(pf::frame.pixels[0][639], 5);
    EXPECT_EQ(pf::frame.pixels[0][0], 0);
    EXPECT_EQ(pf::frame.pixels[479][639], 0);
}

TEST_F(Screen, PaperOf60IsPaleUpTo59WithABlackTopEdge) {
    pf::clear_frame(3);
    // Row 60 is the black edge and 61 still has the old colour 3, which pins the panel's height to
    // the exact point.
    show_paper(60);
    for (int y = 1; y <= 59; ++y)
        for (int x : {1, 320, 639}) ASSERT_EQ(at(x, y), 10) << "height " << y << " x " << x;
    for (int x : {1, 320, 639}) EXPECT_EQ(at(x, 60), 0);
    EXPECT_EQ(at(320, 61), 3);
}

TEST_F(Screen, APanelRisenToItsHeightIsTheOnePaintedAtOnce) {
    // Heights 0 to top - 1 in the colour from x 1 on, a black edge at the
    // top (the last even height), the rest as it was: the lowest steps paint
    // heights 0 and 1 below their edge.
    const struct {
        // For 61 the top is 60. For 0 and 1 it is 0, yet heights 0 and 1 are painted and no edge
        // shows; for 480 and 600 the edge lies above the screen and the colour fills it.
        int h, colour;
    } cases[] = {{0, 10}, {1, 10}, {2, 10}, {3, 4}, {24, 4}, {59, 10}, {60, 10},
                 {61, 10}, {478, 10}, {479, 4}, {480, 10}, {600, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        // The pattern runs from 20 to 219, so an untouched pixel can never be taken for the edge 0
        // or the colours 4 and 10.
        for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
            for (int x = 0; x < pf::FRAME_WIDTH; ++x)
                pf::frame.pixels[y][x] = static_cast<std::uint8_t>(20 + (x * 3 + y * 5) % 200);
        draw_paper(c.h, c.colour);
        const int top = c.h - c.h % 2;
        int wrong = 0;
        for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
            for (int x = 0; x < pf::FRAME_WIDTH; ++x) {
                // The pattern was laid down by device row, so the height has to be converted back
                // to find what stood there.
                const int was = 20 + (x * 3 + convert_y(y) * 5) % 200;
                const int want = x == 0 ? was : y < std::max(top, 2) ? c.colour : y == top ? 0 : was;
                wrong += at(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Screen, PaperAndNoteBarTakeThePictureColoursWhileTheTitleIsUp) {
    title_up = 1;
    // The bar is asked for in colour 10 but must come out as 11, with its text in 4. The text is
    // searched for in a box, so its exact position does not matter.
    note_bar("Loading", 1, 10);
    EXPECT_EQ(at(620, 10), 11);
    bool ink4 = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 280; x < 360; ++x) ink4 = ink4 || at(x, y) == 4;
    EXPECT_TRUE(ink4);
    title_up = 0;
}

TEST_F(Screen, ValidCordsIsZeroOnEveryBorder) {
    // Only points strictly inside count, x 1 to 638 and y 1 to 478; the border itself is already
    // refused.
    const struct {
        int x, y, valid;
    } cases[] = {{0, 240, 0}, {639, 240, 0}, {320, 0, 0}, {320, 479, 0}, {0, 0, 0}, {639, 479, 0},
                 {1, 1, 1},   {638, 478, 1}, {320, 240, 1}, {-1, 240, 0}, {320, 480, 0}};
    for (const auto& c : cases) EXPECT_EQ(valid_cords(c.x, c.y), c.valid) << c.x << "," << c.y;
}

TEST_F(Screen, ClearLine30PaintsTheBottomTextRowAcrossTheScreen) {
    pf::clear_frame(3);
    // Text rows count from 1 and are 16 pixels high, so row 30 starts at 29 * 16 = 464.
    clear_line(30);
    for (int row = 464; row <= 479; ++row)
        for (int x : {0, 1, 320, 639}) ASSERT_EQ(pf::frame.pixels[row][x], 10) << row << "," << x;
    EXPECT_EQ(pf::frame.pixels[463][0], 3);
}

TEST_F(Screen, ClearTextReachesTheFirstPixelOfTheNextCell) {
    pf::clear_frame(3);
    // Two cells of 8 pixels from x 72 end at 87, but 88 is painted too. Text in column 12 begins
    // there and must be drawn after the clearing.
    clear_text(2, 5, 10);  // columns 10 and 11 of row 5: x 72..88, rows 64..79
    EXPECT_EQ(pf::frame.pixels[64][72], 10);
    EXPECT_EQ(pf::frame.pixels[79][88], 10);
    EXPECT_EQ(pf::frame.pixels[64][71], 3);
    EXPECT_EQ(pf::frame.pixels[64][89], 3);
    EXPECT_EQ(pf::frame.pixels[80][72], 3);
}

TEST_F(Screen, ASavedAreaComesBackExactly) {
    // Neighbouring pixels differ in both directions, so an area put back one pixel off would be
    // noticed.
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x) pf::frame.pixels[y][x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    static std::uint8_t before[pf::FRAME_HEIGHT][pf::FRAME_WIDTH];
    std::memcpy(before, pf::frame.pixels, sizeof before);
    ASSERT_EQ(save_screen_image(16, 77, 224, 395), 1);
    draw_rectangle(0, 0, 639, 479, 9);
    draw_circle(ELLIPSE_FILLED, 100, 200, 80, 4);
    // the rest of the screen changes too: only the area comes back
    pf::fill_rect(16, 77, 224, 395, 2);
    // The area is restored by its top left corner alone, which must be the one it was saved with.
    ASSERT_EQ(restore_screen_image(16, 77), 1);
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
        for (int x = 0; x < pf::FRAME_WIDTH; ++x) {
            const bool inside = x >= 16 && x <= 224 && y >= 77 && y <= 395;
            if (inside) {
                ASSERT_EQ(pf::frame.pixels[y][x], before[y][x]) << x << "," << y;
            }
        }
    EXPECT_EQ(pf::frame.pixels[76][16], 9);
}

TEST_F(Screen, AnAreaOffTheScreenIsNotSaved) {
    EXPECT_EQ(save_screen_image(-1, 0, 10, 10), 0);
    // Column 640 is one past the last, so the whole area is refused rather than cut to fit.
    EXPECT_EQ(save_screen_image(0, 0, 640, 10), 0);
}

TEST_F(Screen, TitlePictureLoadsWithAPaletteThatKeepsQuestionsLegible) {
    // Questions over the title: panel 11, its text 4, message text 1, edges 0, pointer 5.
    auto brightness = [](int i) {
        return 0.3 * pf::frame.palette[i][0] + 0.59 * pf::frame.palette[i][1] + 0.11 * pf::frame.palette[i][2];
    };
    for (const char* pictures : {"256", "16"}) {
        SCOPED_TRACE(pictures);
        pf::options.colours_16 = std::strcmp(pictures, "16") == 0;
        // The colour option takes effect through init_graphics, so the order of these lines
        // matters.
        init_graphics();
        pf::clear_frame(0);
        draw_title(TARVIK_GAME_DIR "/title16.pcx", TARVIK_GAME_DIR "/title256.pcx");
        EXPECT_EQ(title_up, 1);
        int max_index = 0, distinct_rows = 0;
        for (int y = 0; y < pf::FRAME_HEIGHT; ++y) {
            for (int x = 0; x < pf::FRAME_WIDTH; ++x) max_index = std::max<int>(max_index, pf::frame.pixels[y][x]);
            // Counts the rows whose pixel in column 100 differs from the top one. A picture that
            // failed to load leaves the cleared frame and a count of 0, while title_up would be 1
            // all the same.
            distinct_rows += pf::frame.pixels[y][100] != pf::frame.pixels[0][100];
        }
        EXPECT_GT(distinct_rows, 100) << "the picture was not shown";
        if (pf::options.colours_16) {
            EXPECT_LT(max_index, 16);
        }
        EXPECT_GT(brightness(11) - brightness(4), 100);
        EXPECT_GT(brightness(11) - brightness(1), 100);
        EXPECT_LT(brightness(0), 10);
        EXPECT_GT(brightness(5), 245);
    }
}

TEST_F(Screen, AMissingTitlePictureLeavesTheScreenAsItWas) {
    pf::clear_frame(7);
    draw_title("no-such16.pcx", "no-such256.pcx");
    EXPECT_EQ(title_up, 1);
    EXPECT_EQ(pf::frame.pixels[240][320], 7);
    // Loading the program's palette is what ends the title state.
    init_colours();
    EXPECT_EQ(title_up, 0);
}

TEST_F(Screen, SixteenColoursKeepTheLayoutAndLoadOnlyTheFirstSixteenEntries) {
    // Entry 16 is marked after SetUp has loaded the full palette. If the 16 colour load went past
    // entry 15, the 1 expected below would be overwritten.
    pf::set_palette_entry(16, 1, 2, 3);
    pf::options.colours_16 = true;
    init_graphics();
    init_colours();
    EXPECT_EQ(gmode, 2);
    EXPECT_EQ(n_colours, 16);
    EXPECT_EQ(screen_height[gmode], 480);
    EXPECT_EQ(pf::frame.palette[10][2], 168);
    EXPECT_EQ(pf::frame.palette[16][0], 1);
    // Of 27, binary 11011, the low four bits are 1011, which is 11.
    draw_point(5, 5, 27);  // 16 colours keep four bits
    EXPECT_EQ(get_point(5, 5), 11);
}

TEST_F(Screen, TheProgramPaletteEndsAtEntry101) {
    EXPECT_EQ(colour_256[101][0], 1);
    // A first component of 1 marks the end of the table, so no entry before 101 may have it.
    for (int i = 0; i < 101; ++i) EXPECT_NE(colour_256[i][0], 1) << i;
    init_colours();
    EXPECT_EQ(pf::frame.palette[100][0], 63);
}

TEST_F(Screen, TextAtACellAndAtAPixelPoint) {
    // Row 2, column 3: both count from 1, so the cell starts at (3 - 1) * 8 and (2 - 1) * 16. Lit
    // pixels are counted, not compared with a letter shape.
    draw_text("H", 2, 3, 5);  // cell top left (16, 16)
    int lit = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 24; ++x) lit += pf::frame.pixels[y][x] == 5;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(pf::frame.pixels[15][16], 0);
    draw_gtext("H", 100, 479, 6);  // top left at device (100, 0)
    lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 100; x < 108; ++x) lit += pf::frame.pixels[y][x] == 6;
    EXPECT_GT(lit, 10);
}

TEST_F(Screen, TextHeaderSetsThePromptLength) {
    text_header("Signal:");
    EXPECT_EQ(prompt_len, 7);
    // An empty header must reset the length, or the last prompt's 7 would remain.
    text_header("");
    EXPECT_EQ(prompt_len, 0);
}

TEST_F(Screen, NoteBarEchoesItsTextHeadless) {
    // Capture has to start before the bar is drawn. The blanks at the end of the text are trimmed
    // from the echo.
    testing::internal::CaptureStdout();
    note_bar("Saving the game   ", 0, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Saving the game\n");
}

TEST_F(Screen, StarIsFilledRoundItsCentre) {
    draw_star(320, 240, 40, 1, 1, 14);
    EXPECT_EQ(get_point(320, 240), 14);
    EXPECT_EQ(get_point(320 + 60, 240 + 60), 0);
}

TEST_F(Screen, OctagonTakesDevicePoints) {
    const int p[16] = {10, 0, 20, 0, 30, 10, 30, 20, 20, 30, 10, 30, 0, 20, 0, 10};
    draw_octagon(p, 6);
    // The eight corners are x, y pairs round (15, 15). The mirrored row 464 stays empty, so the
    // points are not turned upside down.
    EXPECT_EQ(pf::frame.pixels[15][15], 6);
    EXPECT_EQ(pf::frame.pixels[479 - 15][15], 0);
}
