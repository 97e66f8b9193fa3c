/*
 * Drives the data file check and the decision-cycle test through their return values. Each file
 * check writes exact bytes to a temporary file, asks security_check to compare them with an
 * expected sum and count, then removes the file. The last test applies the same check to the real
 * data files. The decision-cycle test sets the global cycle length and clock minute before each
 * call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/game_clock.h"
#include "data_sums.h"

using namespace tarvik;

namespace {

std::string temp_file(const char* name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path.string();
}

}  // namespace

TEST(SecurityCheck, CountsAndSumsSignedBytesUpToTheFirstFF) {
    struct Case {
        std::string bytes;
        i32 sum, count;
    };
    // The byte strings with a NUL or high byte pass their length, since a NUL would otherwise end
    // the string. The literals are split after \x80 and \xff because a following B or C would be
    // read as another hex digit.
    const Case cases[] = {
        {"", 0, 0},
        {"AB", 65 + 66, 2},
        {std::string("A\x80" "B", 3), 65 - 128 + 66, 3},  // bytes are signed
        {std::string("AB\xff" "CD", 5), 65 + 66, 2},     // 0xFF stops the count
        {std::string("\xff", 1), 0, 0},
        {std::string("A\0B", 3), 65 + 66, 3},            // a NUL is an ordinary byte
    };
    for (const Case& c : cases) {
        const std::string path = temp_file("tarvik_sum_test.dat", c.bytes);
        EXPECT_EQ(security_check(path.c_str(), c.sum, c.count), 1) << c.bytes;
        // Sum and count must both match, so being one off in either is enough to fail.
        EXPECT_EQ(security_check(path.c_str(), c.sum + 1, c.count), 0);
        EXPECT_EQ(security_check(path.c_str(), c.sum, c.count + 1), 0);
        std::remove(path.c_str());
    }
}

TEST(SecurityCheck, AMissingFileFails) {
    EXPECT_EQ(security_check("/nonexistent/C-TARVIK.DAT", 0, 0), 0);
}

TEST(SecurityCheck, AReadOnlyFilePasses) {
    const std::string path = temp_file("tarvik_ro_test.dat", "ABC");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(security_check(path.c_str(), 65 + 66 + 67, 3), 1);
    // Full owner rights come back first because some platforms refuse to delete a read-only file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    std::remove(path.c_str());
}

TEST(HumanTurn, OnlyOnTheMinutesOfTheDecisionCycle) {
    warship[3].nation = 1;
    const u16 saved = human_cycle[1];
    struct Case {
        u16 cycle;
        i16 mins;
        int due;
    };
    // A turn is due when the minute is a multiple of the cycle: with 12, minute 48 leaves 0 and is
    // due, while 18 leaves 6 and is not.
    const Case cases[] = {
        {6, 0, 1},   {6, 18, 1},  {6, 54, 1},  {12, 0, 1},  {12, 12, 1}, {12, 48, 1},
        {12, 6, 0},  {12, 18, 0}, {12, 54, 0}, {30, 30, 1}, {30, 24, 0}, {60, 0, 1},
        {60, 30, 0},
    };
    for (const Case& c : cases) {
        human_cycle[1] = c.cycle;
        clock_mins = c.mins;
        EXPECT_EQ(human_turn_due(3), c.due) << "cycle " << c.cycle << " minute " << c.mins;
    }
    human_cycle[1] = saved;
}

TEST(SecurityCheck, TheShippedFilesPassTheirBuiltInSums) {
    struct Case {
        const char* file;
        i32 sum, count;
    };
    const Case cases[] = {{"C-TARVIK.DAT", CLASS_FILE_SUM, CLASS_FILE_COUNT},
                          {"HAWAII.DAT", LAND_FILE_SUM, LAND_FILE_COUNT},
                          {"TVKAIR.DAT", AIRCRAFT_FILE_SUM, AIRCRAFT_FILE_COUNT},
                          {"tvk.mnu", MENU_FILE_SUM, MENU_FILE_COUNT}};
    for (const Case& c : cases) {
        const std::string path = std::string(TARVIK_SOURCE_DIR) + "/data/" + c.file;
        // Stops here on an absent file, which would otherwise look like a wrong sum.
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(security_check(path.c_str(), c.sum, c.count), 1) << c.file;
    }
}
