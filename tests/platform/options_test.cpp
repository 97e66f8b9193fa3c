/*
 * Feeds command lines to the option reader and checks both the options that come out and the
 * refusals. read() turns a list of words into an argument vector with a program name in front. A
 * refused line must leave an error text, and its options are not looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/options.h"

namespace pf = tarvik::platform;

namespace {

// Takes the words by value because argv needs writable characters. The program name goes in before
// the pointers are collected, since a later insert could move the strings and leave the pointers
// dangling.
bool read(std::vector<std::string> words, pf::Options& o, std::string& error) {
    words.insert(words.begin(), "tarvik");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return pf::read_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(Options, TheCommandLineIsReadOrRefused) {
    // Rows for refused lines stop after ok. The seed rows sit on both sides of the 32-bit limit,
    // and "--seed 0" shows that a given zero differs from no seed at all.
    const struct {
        std::vector<std::string> words;
        bool ok = false;
        bool headless = false;
        std::string script = "", dir = "";
        bool seed_given = false;
        std::uint32_t seed = 0;
    } cases[] = {
        {{}, true, false, "", TARVIK_GAME_DIR, false, 0},
        {{"--headless"}, true, true, "-", TARVIK_GAME_DIR, false, 0},
        {{"--headless", "--script", "s.txt"}, true, true, "s.txt", TARVIK_GAME_DIR, false, 0},
        {{"--dir", "/tmp/g", "--seed", "4294967295"}, true, false, "", "/tmp/g", true, 4294967295u},
        {{"--seed", "0"}, true, false, "", TARVIK_GAME_DIR, true, 0},
        {{"--seed", "4294967296"}, false},
        {{"--seed", "-1"}, false},
        {{"--seed", "12x"}, false},
        {{"--seed"}, false},
        {{"--dir"}, false},
        {{"--dir", ""}, false},
        {{"--fast"}, false},
        {{"game"}, false},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& w : c.words) joined += w + " ";
        SCOPED_TRACE(joined);
        pf::Options o;
        std::string error;
        ASSERT_EQ(read(c.words, o, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.script, c.script);
        EXPECT_EQ(o.dir, c.dir);
        EXPECT_EQ(o.seed_given, c.seed_given);
        EXPECT_EQ(o.seed, c.seed);
    }
    pf::Options o;
    std::string error;
    ASSERT_TRUE(read({"--16-colours"}, o, error));
    EXPECT_TRUE(o.colours_16);
}

TEST(Options, HelpIsAskedForByEitherName) {
    for (const char* word : {"--help", "-h"}) {
        pf::Options o;
        std::string error;
        ASSERT_TRUE(read({"--headless", word}, o, error)) << word << ": " << error;
        EXPECT_TRUE(o.help) << word;
    }
    pf::Options o;
    std::string error;
    ASSERT_TRUE(read({"--headless"}, o, error));
    EXPECT_FALSE(o.help);
}
