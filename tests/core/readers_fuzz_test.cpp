// Every reader survives any file: random bytes, truncated and mangled copies
// of good files. Run under the sanitizers, a crash, a read or write outside a
// table or a hang shows up here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/class_file.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/scenario.h"
#include "support/data_errors.h"
#include "support/world.h"

using namespace tarvik;

namespace {

int errors_seen;
int answer_any_key(const char (*)[DATA_ERROR_LINE]) {
    ++errors_seen;
    return ' ';
}

struct Rng {
    std::uint32_t s;
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    std::size_t below(std::size_t n) { return n ? next() % n : 0; }
};

std::string shipped(const char* name) {
    std::ifstream in(std::string(TARVIK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that steer the lexer: digits, separators, the end byte.
const char steering[] = "0123456789:.- _\n\xff";

std::string mangle(const std::string& seed, Rng& r) {
    std::string t = seed;
    switch (r.below(5)) {
    case 0:  // truncated
        t.resize(r.below(t.size() + 1));
        break;
    case 1:  // a few bytes changed
        for (int i = 0, n = 1 + int(r.below(8)); i < n && !t.empty(); ++i)
            t[r.below(t.size())] = r.below(2) ? char(r.next()) : steering[r.below(sizeof steering - 1)];
        break;
    case 2: {  // an over-long word or number
        std::string run(40 + r.below(200), r.below(2) ? 'W' : '9');
        t.insert(r.below(t.size() + 1), run);
        break;
    }
    case 3: {  // a piece repeated: too many entries
        std::size_t a = r.below(t.size() + 1), n = r.below(t.size() - a + 1);
        std::string piece = t.substr(a, n);
        for (int i = 0; i < 4; ++i) t.insert(a, piece);
        break;
    }
    default:  // noise
        t.assign(r.below(3000), '\0');
        for (char& c : t) c = r.below(3) ? steering[r.below(sizeof steering - 1)] : char(r.next());
        break;
    }
    return t;
}

const std::string gun_seed =
    "Start american 1\n16in/45 2240 2 AP9 36900 0 0\nType93 1080 6 APf 40000 0 0\nEnd\n";
const std::string air_seed =
    "2 1\n-aircraft- name: Wildcat ref: Grumman F4F-4 role: VF 0 1 318 155 770 1950 34000 "
    "loads: none none none 1 7 6\n-aircraft- name: Kate ref: Nakajima B5N2 role: VT 0 3 235 "
    "160 1200 1200 27000 loads: 450mm_torp none 1_x_850HX 0 4 2\n";
const std::string class_seed =
    "US warships 1\nclass: Fubuki type: Destroyer : 2090 388 38 0 0 0 0 0 0 0 6 : 16in/45 0 "
    ": none 0 : none radar: 0 0 9 : Type93 18 219 4 bow: Plough plan: x GFTT2 x x x x x x x "
    "x x x x x x GATT2 x GATT2 x\nclass: End\n";
const std::string land_seed = "2\n26 26 Tarvik 10 10 3 2 15 16 17 18 19 20\n30 4 Reef 0 0 1 1 190\n";
const std::string scenario_seed =
    "START 1942 6 4 4 30 20 4 0 5 0 19 0 20 0 wind: East 3 15 admirals: A B C D\n"
    "submarines 2 task forces 3\nUS Boat SS Fubuki x P 20 30\nJP Boat2 SS Fubuki x A 10 12 53 8 6 15\n"
    "US S 26 26 Base AB Fubuki x Air - 5 7 -End-\n"
    "US H 40 20 44 30 One DD Fubuki x CTF H Two DD Fubuki x Scn - -End-\n"
    "JP A 5 20 10 30 12 15 Three DD Fubuki x CTF - -End-\n";

struct Reader {
    const char* name;
    void (*read)(DataFile&);
    std::string seed;
    bool scenario = false;
};

// Each reader gets its own budget so that one slow reader cannot starve
// the rest; the whole test stays well under a few seconds.
constexpr int ROUNDS = 600;
constexpr auto BUDGET = std::chrono::milliseconds(200);

TEST(ReadersFuzz, SurviveAnyBytes) {
    test::reset_world();
    test::seed_dice(1);  // whatever the readers roll, they must survive
    DataErrorShow saved = data_error_show;
    data_error_show = answer_any_key;
    const Reader readers[] = {
        {"GUN1942.DAT", read_naval_guns, gun_seed + shipped("GUN1942.DAT")},
        {"TVKAIR.DAT", read_aircraft, air_seed + shipped("TVKAIR.DAT")},
        {"C-TARVIK.DAT", read_all_classes, class_seed},
        {"C-TARVIK.DAT", read_all_classes, shipped("C-TARVIK.DAT")},
        {"HAWAII.DAT", read_land, land_seed},
        {"HAWAII.DAT", read_land, shipped("HAWAII.DAT")},
        {"TARVIK-1.DAT", read_warships, scenario_seed, true},
        {"TARVIK-1.DAT", read_warships, shipped("TARVIK-1.DAT"), true},
    };
    Rng r{0x9E3779B9u};
    for (const auto& rd : readers) {
        if (rd.seed.empty()) continue;  // a data file not written yet
        SCOPED_TRACE(rd.name);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < ROUNDS && std::chrono::steady_clock::now() - start < BUDGET; ++i) {
            std::string text = mangle(rd.seed, r);
            DataFile fp;
            open_data_string(fp, text);
            set_open_file(rd.name);
            if (rd.scenario) {
                // The scenario needs classes; it places units on the land.
                test::reset_world();
                test::seed_dice(1);  // the boats' placement
                test::read_text(read_all_classes, class_seed);
                test::read_text(read_land, land_seed);
                read_warships(fp);
                init_warship_records();
                EXPECT_LE(n_warships, MAX_WARSHIPS);
                EXPECT_LE(n_submarines, MAX_SUBMARINES);
                EXPECT_LE(n_submarines, n_warships);
                for (const auto& f : tf) EXPECT_LE(f.n_ships, MAX_TF_SHIPS);
            } else {
                rd.read(fp);
            }
            EXPECT_TRUE(fp.ended || fp.pos <= fp.bytes.size());
            EXPECT_LE(n_naval_guns, MAX_NAVAL_GUNS);
            EXPECT_LE(n_air_classes, MAX_AIR_CLASSES);
            EXPECT_LE(n_classes, MAX_CLASSES);
            EXPECT_LE(n_section_types, MAX_SECTION_TYPES);
        }
    }
    data_error_show = saved;
    test::reset_world();
}

}  // namespace
