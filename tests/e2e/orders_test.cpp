// Orders given in the Signal Book by a human admiral, end to end: the
// historic battle with Admiral Fletcher played by the script.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

// Historic scenario, no sound card, no restore, Nagumo by the computer,
// Fletcher human, no auto-save; Yorktown's force placed in its marked box
// on the Tactical Map and kept there; the bridge report acknowledged.
const std::string to_the_first_turn =
    "Y\nN\nN\nN\nY\nN\n"
    "click 233 128\nY\n"
    "Y\n";

// The Signal Book's caption, then "Game" and "quit" on its pages (pixels
// from the top left: rows of 16, the book's lines from row 8), then Send.
const std::string quit_order =
    "click 100 407\n"
    "click 100 248\n"
    "click 100 136\n"
    "click 50 376\n";

TEST(PlayerOrders, AQuitAnsweredNoLetsTheTurnGoOn) {
    GameFolder game("quit_refused");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    // After N nothing ends: the turn waits for the next order, and the
    // script runs out there.
    const GameRun r = game.run(to_the_first_turn + quit_order + "N\n");
    EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("Illegal end - no results. Quit (Y/N):"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("The carrier battle is over"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("script ended"), std::string::npos) << r.err;
}

}  // namespace
