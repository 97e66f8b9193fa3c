// The game's state list: what each test's fresh start is made from.
#include "core/state_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/world.h"

namespace tarvik {
namespace {

// The address points at the live global and not at a copy, so writing through it changes the
// game's state.
struct Listed {
    std::string module, name;
    unsigned char* at;
    std::size_t size;
};

std::vector<Listed> listed() {
    std::vector<Listed> all;
    for_each_state_item([&](const StateList& m, const StateItem& v) {
        all.push_back({m.module, v.name, static_cast<unsigned char*>(v.at), v.size});
    });
    return all;
}

TEST(StateList, EveryGlobalIsListedOnceAndNoneOverlaps) {
    std::map<unsigned char*, Listed> by_address;
    for (const Listed& v : listed()) {
        EXPECT_GT(v.size, 0u) << v.module << ": " << v.name;
        // The map is keyed by address, so a second entry at the same place fails to insert. Its
        // ordering also lets the loop below compare neighbours.
        EXPECT_TRUE(by_address.emplace(v.at, v).second) << v.name << " is listed twice";
    }
    const Listed* before = nullptr;
    for (const auto& [at, v] : by_address) {
        if (before) {
            // Touching is allowed: an item at 100 with 8 bytes may be followed by one at 108, but
            // not by one at 104.
            EXPECT_LE(before->at + before->size, at) << before->name << " runs into " << v.name;
        }
        before = &v;
    }
}

TEST(StateList, HoldsTheDisplayFlagsAndViewStateOfEveryModule) {
    const char* names[] = {"signal_book_flag", "tactical_map_flag", "quit_flag", "csf_n", "csf_enemy", "new_look",
                           "new_look_x", "broadside", "n_broadsides", "flist", "look_x", "look_y", "warship",
                           "clock_hours", "cs", "srep", "menu_system"};
    std::map<std::string, int> seen;
    for (const Listed& v : listed()) seen[v.name]++;
    // Looking up a missing name yields 0, so absent and repeated names both fail.
    for (const char* n : names) EXPECT_EQ(seen[n], 1) << n;
}

TEST(StateList, TheFreshStartPutsBackEveryListedByte) {
    std::vector<std::vector<unsigned char>> was;
    for (const Listed& v : listed()) {
        was.emplace_back(v.at, v.at + v.size);
        // Inverting changes every byte, so one that the fresh start forgets cannot match by
        // chance. Nothing may use the state until it is restored.
        for (std::size_t i = 0; i < v.size; ++i) v.at[i] = static_cast<unsigned char>(~v.at[i]);
    }
    test::fresh_world();
    std::size_t k = 0;
    for (const Listed& v : listed()) {
        // Copies were saved in list order, so the k-th belongs to the k-th item here.
        const std::vector<unsigned char>& before = was[k++];
        EXPECT_EQ(std::memcmp(v.at, before.data(), v.size), 0) << v.module << ": " << v.name;
    }
}

}  // namespace
}  // namespace tarvik
