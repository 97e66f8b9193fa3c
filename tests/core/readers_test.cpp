// What every reader shares: a file that cannot be opened, and the shipped
// scenarios read with no data error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/class_file.h"
#include "core/game.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/scenario.h"
#include "support/data_errors.h"
#include "support/folder.h"
#include "support/world.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;
using tarvik::test::InFolder;
namespace fs = std::filesystem;

namespace {

TEST(Readers, MissingFileIsDataError2AndLeavesTheTableEmpty) {
    fs::path empty = fs::temp_directory_path() / ("tarvik-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    {
        InFolder here(empty);
        // Leftover values, so that the zeros checked at the end show that a failed read clears
        // these tables, not merely that they started empty.
        n_naval_guns = 3;
        n_air_classes = 3;
        n_classes = 3;
        land_bits[0] = 1;
        // read_warships takes the name of its file from data_file_name, so it must be set before
        // the loop.
        std::snprintf(data_file_name, sizeof data_file_name, "TARVIK-4.DAT");
        const struct {
            // This pointer type picks the overloads without a DataFile&, which look for their file
            // by themselves.
            void (*read)();
            const char* file;
        } cases[] = {
            {read_naval_guns, "GUN1942.DAT"}, {read_aircraft, "TVKAIR.DAT"},
            {read_all_classes, "C-TARVIK.DAT"}, {init_land, "HAWAII.DAT"},
            {read_warships, "TARVIK-4.DAT"},
        };
        for (const auto& c : cases) {
            DataErrorRecorder rec;
            c.read();
            // The test stops here unless exactly one error was recorded, because the next lines
            // index errors()[0].
            ASSERT_EQ(rec.codes(), std::vector<int>{2}) << c.file;
            EXPECT_EQ(rec.errors()[0].lines[0], std::string("*** Data error 2 in ") + c.file + " ***");
            EXPECT_EQ(rec.errors()[0].lines[1], "Failed to find file");
        }
        EXPECT_EQ(n_naval_guns, 0);
        EXPECT_EQ(n_air_classes, 0);
        EXPECT_EQ(n_classes, 0);
        EXPECT_EQ(land_bits[0], 0);
        EXPECT_EQ(n_warships, 0);
    }
    fs::remove_all(empty);
}

TEST(Readers, ShippedScenariosLoadWithNoDataError) {
    fs::path dir = fs::path(TARVIK_SOURCE_DIR) / "data";
    for (char n = '1'; n <= '5'; ++n) {
        std::string name = std::string("TARVIK-") + n + ".DAT";
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        SCOPED_TRACE(name);
        InFolder here(dir);
        // The tables are global, so every scenario starts from a reset world and nothing carries
        // over from the one before.
        test::reset_world();
        test::seed_dice(1);  // the boats' placement
        DataErrorRecorder rec;
        // The order matters: the scenario needs the ship classes and places its units on the land,
        // so read_warships has to follow both.
        init_land();
        init_sea();
        read_naval_guns();
        read_aircraft();
        read_all_classes();
        std::snprintf(data_file_name, sizeof data_file_name, "%s", name.c_str());
        read_warships();
        init_warship_records();
        for (const auto& e : rec.errors())
            ADD_FAILURE() << e.lines[0] << " / " << e.lines[1] << " / " << e.lines[2];
        // Submarines are counted in n_warships too, so the strict comparison demands at least one
        // other unit.
        EXPECT_GT(n_warships, n_submarines);
        EXPECT_GT(tf[0].n_ships, 0) << "the island's own force";
        test::reset_world();
    }
}

}  // namespace
