/*
 * Plays the historic battle with a sound card chosen at start-up, then reads the printed output to
 * check that the card was taken, no sound error was reported and the battle reached its verdict.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"

using tarvik::test::GameFolder;
using tarvik::test::GameRun;
using tarvik::test::playable;

namespace {

std::string battle_with_card(char card) {
    std::string keys = "y\n";           // the historic scenario
    keys += std::string(1, card) + "\n"; // the sound card
    keys += "n\nn\nn\ny\nn\nY\n";       // computer against computer, watched, no auto-save
    // A script that runs out ends the run with code 3, so there must be at least as many keys as
    // the battle and its panels ask for.
    for (int i = 0; i < 400; ++i) keys += "Space\n";
    return keys;
}

}  // namespace

TEST(SoundGame, ABattleWithTheProCardPlaysOutOnTheSilentVoice) {
    GameFolder game("sound_pro_card");
    ASSERT_TRUE(playable(game)) << "the game folder the build laid out lacks its data files";
    ASSERT_TRUE(game.has("klaxon2.voc")) << "the game folder the build laid out lacks its sounds";
    const GameRun r = game.run(battle_with_card('p'));
    // The card line is searched for from this position on, so it counts only when printed after
    // the question.
    const std::size_t question = r.out.find("neither (S,P,N):");
    ASSERT_NE(question, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Sound card:  SoundBlaster Pro", question), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("SoundBlaster Error"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Driver error"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("This battle should be considered"), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, 1) << r.err;
}
