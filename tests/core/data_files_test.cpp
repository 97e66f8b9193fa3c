// The data files we ship, read through the real readers: no data error, and
// the counts a player sees on the reference pages and the Tactical Map.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "combat/air_sections.h"
#include "combat/bombs.h"
#include "core/class_file.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/gun_file.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/scenario.h"
#include "support/data_errors.h"
#include "support/world.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;
using tarvik::test::read_shipped;

namespace {

std::string describe(const DataErrorRecorder& rec) {
    std::string s;
    for (const auto& e : rec.errors())
        s += e.lines[0] + " / " + e.lines[1] + " / " + e.lines[2] + "\n";
    return s;
}

void read_weapons() {
    read_shipped("GUN1942.DAT", read_naval_guns);
    read_shipped("TVKAIR.DAT", read_aircraft);
}

int count_nation(int n, int nation, u8 (*nation_of)(int)) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += nation_of(i) == nation;
    return k;
}

TEST(DataFiles, GunsLoadCleanly) {
    DataErrorRecorder rec;
    read_shipped("GUN1942.DAT", read_naval_guns);
    EXPECT_TRUE(rec.errors().empty()) << describe(rec);
    EXPECT_EQ(n_naval_guns, 32);
    EXPECT_EQ(count_nation(n_naval_guns, 0, [](int i) { return naval_gun[i].nation; }), 17);
    for (int i = 0; i < n_naval_guns; ++i) {
        SCOPED_TRACE(naval_gun[i].name);
        // A gun of rate 6 never reloads, and code 15 has no row in the armour table.
        EXPECT_LT(naval_gun[i].rate_of_fire, 6);
        EXPECT_GE(naval_gun[i].armour_class, 1);
        EXPECT_LE(naval_gun[i].armour_class, 14);
        if (naval_gun[i].ceiling == 0) {
            EXPECT_EQ(naval_gun[i].aa_rating, 0);
        }
    }
}

TEST(DataFiles, AircraftLoadCleanly) {
    DataErrorRecorder rec;
    read_shipped("TVKAIR.DAT", read_aircraft);
    EXPECT_TRUE(rec.errors().empty()) << describe(rec);
    EXPECT_EQ(n_air_classes, 20);
    EXPECT_EQ(count_nation(n_air_classes, 0, [](int i) { return air_class[i].nation; }), 12);
    for (int i = 0; i < n_air_classes; ++i) {
        const AirClass& a = air_class[i];
        SCOPED_TRACE(a.name);
        // Call signs use the first eight characters of the name.
        for (int j = 0; j < i; ++j) EXPECT_NE(std::string(a.name, 8), std::string(air_class[j].name, 8));
        const bool fighter = a.role == 0;
        if (fighter) {
            EXPECT_EQ(a.loads[0] + a.loads[1] + a.loads[2], 0);
        } else {
            EXPECT_NE(a.loads[0], 0);
        }
        if (a.role == 3) {
            EXPECT_GE(a.loads[0], 13);  // torpedo bombers carry a torpedo
        }
        if (a.role == 6) {
            EXPECT_GE(a.ceiling, 19200);  // heavy bombers fly high
        }
        EXPECT_EQ(a.floats != 0, a.role == 5);                // only the float planes have floats
        EXPECT_LE(a.cruising_speed, a.max_speed);
    }
}

TEST(DataFiles, ClassesLoadCleanly) {
    DataErrorRecorder rec;
    read_weapons();
    read_shipped("C-TARVIK.DAT", read_all_classes);
    EXPECT_TRUE(rec.errors().empty()) << describe(rec);
    EXPECT_EQ(n_classes, 58);
    EXPECT_EQ(count_nation(n_classes, 0, [](int i) { return class_[i].nation; }), 27);
    // Plan cells of index 0 draw nothing, so the first code is the blank filler.
    EXPECT_STREQ(section_name[0], "-");
    EXPECT_LE(n_section_types, MAX_SECTION_TYPES);
    for (int c = 0; c < n_classes; ++c) {
        const ShipClass& k = class_[c];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.hull_sections, get_hull_sections(c));
        const int guns[3][2] = {{k.main_barrels, k.main_gun},
                                {k.secondary_barrels, k.secondary_gun},
                                {k.aa_barrels, k.aa_gun}};
        for (const auto& g : guns) {
            if (g[0] == 0) continue;
            ASSERT_LT(g[1], n_naval_guns);
            EXPECT_EQ(naval_gun[g[1]].nation, k.nation);
        }
        if (k.tubes) {
            ASSERT_LT(k.torpedo, n_naval_guns);
            EXPECT_EQ(naval_gun[k.torpedo].nation, k.nation);
        }
        // The island's batteries count as silenced by their main guns.
        if (k.type == Battery) {
            EXPECT_GT(k.main_barrels, 0);
        }
    }
    EXPECT_EQ(find_warship_class("yorktown"), 0);
    EXPECT_NE(find_warship_class("Akagi"), 255);
}

// A few reference pages, figure by figure, as a player reads them.
TEST(DataFiles, ClassFiguresMatchTheShips) {
    struct Case {
        const char* name;
        int type, main_barrels;
        const char* main_gun;
        int secondary_barrels, aircraft, tubes, sections;
    };
    const Case cases[] = {
        {"Yorktown", Fleet_Carrier, 0, nullptr, 8, 90, 0, 20},
        {"Akagi", Fleet_Carrier, 6, "20cm/50", 12, 66, 0, 21},
        {"Yamato", Battleship, 9, "46cm/45", 12, 7, 0, 22},
        {"Colorado", Battleship, 8, "16in/45", 10, 3, 0, 16},
        {"Tone", Heavy_Cruiser, 8, "20cm/50", 8, 6, 12, 22},
        {"Atlanta", Light_Cruiser, 16, "5in/38", 0, 0, 8, 18},
        {"Kagero", Destroyer, 6, "12.7cm/50", 0, 0, 8, 19},
        {"Gato", Submarine, 1, "3in/50", 0, 0, 6, 16},
        {"5in_Battery", Battery, 2, "5in/51", 0, 0, 0, 12},
        // Fits a player who knows the ships would check.
        {"N_Carolina", Battleship, 9, "16in/45_Mk6", 20, 3, 0, 18},
        {"Myoko", Heavy_Cruiser, 10, "20cm/50", 8, 3, 16, 22},
        {"Takao", Heavy_Cruiser, 10, "20cm/50", 8, 3, 16, 22},
        {"Porter", Destroyer, 8, "5in/38_LA", 0, 0, 8, 19},
        {"Kitakami", Light_Cruiser, 4, "14cm/50", 0, 0, 20, 18},
        {"Type_B1", Submarine, 1, "14cm/50", 0, 0, 6, 18},
    };
    DataErrorRecorder rec;
    read_weapons();
    read_shipped("C-TARVIK.DAT", read_all_classes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = find_warship_class(c.name);
        ASSERT_NE(i, 255);
        const ShipClass& k = class_[i];
        EXPECT_EQ(k.type, c.type);
        EXPECT_EQ(k.main_barrels, c.main_barrels);
        if (c.main_gun) {
            EXPECT_STREQ(naval_gun[k.main_gun].name, c.main_gun);
        }
        EXPECT_EQ(k.secondary_barrels, c.secondary_barrels);
        EXPECT_EQ(k.aircraft, c.aircraft);
        EXPECT_EQ(k.tubes, c.tubes);
        EXPECT_EQ(k.hull_sections, c.sections);
    }
    EXPECT_EQ(class_[find_warship_class("Gato")].stern_tubes, 4);
    EXPECT_EQ(class_[find_warship_class("Kagero")].depth_charges, 16);
}

TEST(DataFiles, LandMapHoldsTheIslandAndItsReefs) {
    DataErrorRecorder rec;
    read_shipped("HAWAII.DAT", read_land);
    EXPECT_TRUE(rec.errors().empty()) << describe(rec);
    ASSERT_NE(find_land_block(26, 26), 255);
    EXPECT_STREQ(land_block[find_land_block(26, 26)].name, "Tarvik");
    // The outlying reefs are named on the Tactical Map as well.
    ASSERT_NE(find_land_block(23, 27), 255);
    EXPECT_STREQ(land_block[find_land_block(23, 27)].name, "Kure");
    ASSERT_NE(find_land_block(30, 25), 255);
    EXPECT_STREQ(land_block[find_land_block(30, 25)].name, "Pearl&Hermes");
    int sectors = 0;
    for (int sx = 0; sx < 53; ++sx)
        for (int sy = 0; sy < 53; ++sy) sectors += land_sector(sx, sy);
    EXPECT_EQ(sectors, 3);
    // The squares the shore units stand on are island pieces; the runway
    // runs across three squares.
    const int units[][2] = {{18, 18}, {20, 19}, {21, 20}, {19, 19}, {18, 19}};
    for (const auto& u : units) {
        const int code = get_terrain(26 * 40 + u[0], 26 * 40 + u[1]);
        EXPECT_GE(code, 15) << u[0] << "," << u[1];
        EXPECT_LE(code, 24) << u[0] << "," << u[1];
    }
    EXPECT_EQ(get_terrain(26 * 40 + 17, 26 * 40 + 18), 21);
    EXPECT_EQ(get_terrain(26 * 40 + 18, 26 * 40 + 18), 22);
    EXPECT_EQ(get_terrain(26 * 40 + 19, 26 * 40 + 18), 23);
    // The lagoon is shallow water that no ship can enter, even by slipping
    // diagonally between two reef squares; the sector's corners are open sea.
    EXPECT_EQ(get_terrain(26 * 40 + 20, 26 * 40 + 22), 1);
    EXPECT_EQ(get_terrain(26 * 40 + 14, 26 * 40 + 20), 1);
    EXPECT_EQ(get_terrain(26 * 40 + 13, 26 * 40 + 19), 0);
    EXPECT_EQ(get_terrain(26 * 40, 26 * 40), 0);
    EXPECT_EQ(get_terrain(26 * 40 + 39, 26 * 40 + 39), 0);
}

// A mount's side: the barrels of guns whose arc is starboard only or port
// only, by gun letter, over the whole plan.
struct Broadside {
    int starboard = 0, port = 0;
};

Broadside one_sided_barrels(const ShipClass& k, char gun) {
    Broadside b;
    for (int row = 0; row < 3; ++row)
        for (int s = 0; s < k.hull_sections; ++s) {
            const char* code = section_name[k.plan[row][s]];
            if (code[0] != gun || std::strlen(code) < 5) continue;
            if (code[1] == 'S') b.starboard += code[4] - '0';
            if (code[1] == 'P') b.port += code[4] - '0';
        }
    return b;
}

// A ship fights both broadsides alike: secondary batteries that bear on one
// side only are the same on both, and the anti-aircraft guns differ by one
// mount at most.
TEST(DataFiles, BroadsidesAreBalanced) {
    DataErrorRecorder rec;
    read_weapons();
    read_shipped("C-TARVIK.DAT", read_all_classes);
    for (int c = 0; c < n_classes; ++c) {
        const ShipClass& k = class_[c];
        SCOPED_TRACE(k.name);
        const Broadside q = one_sided_barrels(k, 'Q');
        EXPECT_EQ(q.starboard, q.port);
        const Broadside a = one_sided_barrels(k, 'A');
        EXPECT_LE(std::abs(a.starboard - a.port), 4);
    }
}

// The anti-aircraft fits of the battle's carriers and destroyers, and guns
// that cannot fire at aircraft.
TEST(DataFiles, AntiAircraftFitsMatchTheShips) {
    DataErrorRecorder rec;
    read_weapons();
    read_shipped("C-TARVIK.DAT", read_all_classes);
    const struct {
        const char* name;
        int aa_barrels;
    } cases[] = {{"Akagi", 28}, {"Soryu", 28}, {"Hiryu", 31}, {"Shokaku", 36},
                 {"Porter", 8}, {"Lexington", 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = find_warship_class(c.name);
        ASSERT_NE(i, 255);
        EXPECT_EQ(class_[i].aa_barrels, c.aa_barrels);
    }
    // Porter's twin mounts were low-angle guns.
    const ShipClass& porter = class_[find_warship_class("Porter")];
    EXPECT_EQ(naval_gun[porter.main_gun].aa_rating, 0);
    EXPECT_EQ(naval_gun[porter.main_gun].ceiling, 0);
}

// Armour-piercing bombs do nothing to shore units: every aircraft that
// carries a load against land carries a general-purpose one.
TEST(DataFiles, LandLoadsCanHurtShoreUnits) {
    DataErrorRecorder rec;
    read_shipped("TVKAIR.DAT", read_aircraft);
    for (int i = 0; i < n_air_classes; ++i) {
        const AirClass& a = air_class[i];
        SCOPED_TRACE(a.name);
        if (a.loads[2] == 0) continue;
        ASSERT_LT(a.loads[2], N_BOMB_LOADS);
        EXPECT_EQ(bomb_table[a.loads[2]].penetration, 0);
    }
}

struct ScenarioCase {
    char n;
    int warships, submarines, task_forces, sections;
    int month, day, start_hour, end_hour;
    const char* admiral0;
    const char* admiral1;
};

// What the player meets in each battle: its date and length, the admirals,
// the submarines and the ships of every task force.
const ScenarioCase scenarios[] = {
    {'1', 132, 20, 8, 238, 6, 4, 4, 60, "Fletcher", "Nagumo"},
    {'2', 109, 13, 7, 222, 6, 3, 18, 72, "Fletcher", "Nagumo"},
    {'3', 112, 16, 7, 138, 6, 5, 0, 48, "Spruance", "Yamamoto"},
    {'4', 115, 13, 7, 147, 6, 6, 6, 54, "Pye", "Yamamoto"},
    {'5', 116, 17, 9, 222, 8, 24, 5, 60, "Fletcher", "Nagumo"},
};

TEST(DataFiles, ScenariosLoadCleanly) {
    for (const ScenarioCase& c : scenarios) {
        char name[16];
        std::snprintf(name, sizeof name, "TARVIK-%c.DAT", c.n);
        SCOPED_TRACE(name);
        DataErrorRecorder rec;
        tarvik::test::reset_world();
        tarvik::test::seed_dice(1);  // the boats' placement
        read_shipped("HAWAII.DAT", read_land);
        read_weapons();
        read_shipped("C-TARVIK.DAT", read_all_classes);
        std::snprintf(data_file_name, sizeof data_file_name, "%s", name);
        read_shipped(name, read_warships);
        EXPECT_TRUE(rec.errors().empty()) << describe(rec);
        EXPECT_EQ(n_warships, c.warships);
        EXPECT_EQ(n_submarines, c.submarines);
        // Every aircraft line becomes sections; each ship's chain holds them all.
        EXPECT_EQ(n_sections, c.sections);
        int chained = 0;
        for (int w = 0; w < n_warships; ++w) {
            int count = 0;
            get_last_sv(w, count);
            EXPECT_EQ(count, warship[w].sections_aboard) << warship[w].name;
            chained += count;
        }
        EXPECT_EQ(chained, n_sections);
        int forces = 0;
        for (int t = 0; t < MAX_TASK_FORCES; ++t) forces += active_tf(t);
        EXPECT_EQ(forces, c.task_forces);
        EXPECT_EQ(b_year, 1942);
        EXPECT_EQ(b_month, c.month);
        EXPECT_EQ(b_day, c.day);
        EXPECT_EQ(start_battle, c.start_hour);
        EXPECT_EQ(end_of_battle, c.end_hour);
        EXPECT_STREQ(admiral[0], c.admiral0);
        EXPECT_STREQ(admiral[1], c.admiral1);
        EXPECT_STREQ(navy[0], "American");
        EXPECT_STREQ(navy[1], "Japanese");
        // The island's own force comes first: the air base, then its batteries.
        EXPECT_EQ(tf[0].entry_status, 'S');
        EXPECT_EQ(tf[0].nation, 0);
        ASSERT_GT(tf[0].n_ships, 1);
        EXPECT_EQ(class_[warship[tf[0].ships[0]].ship_class].type, Airbase);
        for (int k = 1; k < tf[0].n_ships; ++k)
            EXPECT_EQ(class_[warship[tf[0].ships[k]].ship_class].type, Battery);
        // Whatever arrives later arrives after the battle has begun, so it is
        // not on the map from the first round.
        for (int j = 0; j < n_submarines; ++j)
            if (sub[j].entry_status == 'A') {
                EXPECT_GT(sub[j].entry_hour, c.start_hour) << warship[j].name;
            }
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            if (active_tf(t) && tf[t].entry_status == 'A') {
                EXPECT_GT(tf[t].entry_hour, c.start_hour) << "task force " << t;
            }
        // Each side has one force a human admiral may take, led by its flagship.
        for (int nation = 0; nation < 2; ++nation) {
            ASSERT_LT(human[nation], n_warships) << "nation " << nation;
            const int t = warship[human[nation]].task_force;
            EXPECT_EQ(tf[t].entry_status, 'H');
            EXPECT_EQ(tf_flagship(t), human[nation]);
            EXPECT_EQ(tf[t].nation, nation);
        }
    }
}

}  // namespace

namespace {

// The rows of a class's plan whose codes start with a letter, by section.
int first_section_with(const ShipClass& k, int row, char letter, int from, int to) {
    for (int s = from; s < to && s < k.hull_sections; ++s)
        if (section_name[k.plan[row][s]][0] == letter) return s;
    return -1;
}

}  // namespace

// Our class file drawn as the ships it stands for: carriers with their island
// on the right side and a flight deck inside the hull, battleships with main
// turrets fore and aft, destroyers with funnels and, when they carry them,
// torpedo tubes.
TEST(DataFiles, ClassPlansDrawAsTheirShips) {
    DataErrorRecorder rec;
    read_weapons();
    read_shipped("C-TARVIK.DAT", read_all_classes);
    enum { STARBOARD = 0, CENTRE = 1, PORT = 2 };
    for (int c = 0; c < n_classes; ++c) {
        const ShipClass& k = class_[c];
        SCOPED_TRACE(k.name);
        const int n = k.hull_sections;
        if (k.type == Fleet_Carrier) {
            // Akagi and Hiryu had their islands to port, every other carrier to starboard.
            const bool to_port = same_text(k.name, "Akagi") || same_text(k.name, "Hiryu");
            EXPECT_GE(first_section_with(k, to_port ? PORT : STARBOARD, 'B', 0, n), 0);
            EXPECT_LT(first_section_with(k, to_port ? STARBOARD : PORT, 'B', 0, n), 0);
            EXPECT_LT(first_section_with(k, CENTRE, 'B', 0, n), 0);
        }
        if (k.type == Fleet_Carrier || k.type == Escort_Carrier) {
            EXPECT_LT(k.deck_bow, k.deck_aft);
            EXPECT_LE(k.deck_aft, n);
        }
        if (k.type == Battleship) {
            EXPECT_GE(first_section_with(k, CENTRE, 'G', 0, n / 2), 0);
            EXPECT_GE(first_section_with(k, CENTRE, 'G', n / 2, n), 0);
        }
        if (k.type == Destroyer) {
            EXPECT_GE(first_section_with(k, CENTRE, 'F', 0, n), 0);
            if (k.tubes) {
                EXPECT_GE(first_section_with(k, CENTRE, 'T', 0, n), 0);
            }
        }
    }
}
