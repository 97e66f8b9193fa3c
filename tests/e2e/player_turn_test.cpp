// Playing the historic battle headless as Admiral Fletcher: the force is
// placed on the Tactical Map, and orders go out through the Signal Book.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"

using namespace tarvik::test;

namespace {

// The start-up: historic scenario, no sound card, no restore, the computer
// for Nagumo, a human for Fletcher, no auto-save; then Yorktown's force
// placed in sector (30, 37) of its box.
const std::string AS_FLETCHER = "Y\nN\nN\nN\nY\nN\nclick 233 129\nY\n";
// What the player clicks, in screen pixels from the top left.
const std::string BOOK = "click 100 409\n";
const std::string MAP = "click 350 409\n";
const std::string SEND = "click 50 376\n";
const std::string FINISH = "click 180 376\n";
std::string line(int row) { return "click 100 " + std::to_string(16 * (row - 1) + 8) + "\n"; }

TEST(PlayingIt, AnOrderOfCourseAndSpeedIsObeyedByTheNextTurn) {
    GameFolder game("play_orders");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const GameRun r = game.run(AS_FLETCHER + "Space\n" + MAP + BOOK +
                               line(8) + line(9) + line(12) + SEND +   // Task force, speed, 10 knots
                               line(8) + line(8) + line(9) + line(12) + SEND +  // steer heading E
                               FINISH);
    const std::size_t placed = r.out.find("position the task force based around Yorktown");
    ASSERT_NE(placed, std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("Are you satisfied with this sector (Y/N):", placed), std::string::npos);
    const std::size_t first = r.out.find("Flagship Yorktown heading South");
    ASSERT_NE(first, std::string::npos) << r.out;
    const std::size_t next = r.out.find("Flagship Yorktown heading East", first);
    ASSERT_NE(next, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Fleet speed is 10", next), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, 3) << "the run ends at the next turn, where the script does";
}

TEST(PlayingIt, QuittingThroughTheBookEndsTheGame) {
    GameFolder game("play_quit");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const GameRun r = game.run(AS_FLETCHER + "Space\n" + BOOK + line(16) + line(9) + SEND + "Y\n");
    EXPECT_NE(r.out.find("Illegal end - no results. Quit (Y/N):"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(r.exit_code, 1) << r.err;
}

// Keys typed where the game waits for a click are no orders: they are
// dropped, the script goes on in step, and a question asked later is
// answered only by the key given to it.
TEST(PlayingIt, KeysAtThePlacingOfTheForceAreDropped) {
    GameFolder game("play_keys_placing");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    const GameRun r = game.run("Y\nN\nN\nN\nY\nN\nY\nSpace\nclick 233 129\nN\nY\n");
    const std::size_t asked = r.out.find("Are you satisfied with this sector (Y/N):\n> N\n");
    ASSERT_NE(asked, std::string::npos) << "the Y typed before the click answered nothing\n" << r.out << r.err;
    EXPECT_NE(r.out.find("position the task force based around Yorktown", asked), std::string::npos)
        << "No keeps the dialogue going; the last Y is dropped there\n" << r.out;
    EXPECT_EQ(r.out.find("Flagship Yorktown"), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("script ended"), std::string::npos) << r.err;
}

TEST(PlayingIt, KeysInTheTurnAreDroppedAndTheSaveQuestionWaitsForItsOwnAnswer) {
    GameFolder game("play_keys_turn");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    // Game, save, Send: asks whether to save at the end of the round.
    const GameRun r = game.run(AS_FLETCHER + "Space\nY\nSpace\nSpace\n" + BOOK + "Y\n" + line(16) + line(8) +
                               SEND + "N\n");
    const std::size_t first = r.out.find("Flagship Yorktown heading South");
    ASSERT_NE(first, std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("Save game at end of this round (Y/N):\n> N\n", first), std::string::npos)
        << "answered by its own N, not by a Y typed earlier\n" << r.out;
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("script ended"), std::string::npos) << r.err;
}

}  // namespace
