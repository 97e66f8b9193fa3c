#include "signals/coding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "player_signal.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Coding : public PlayerSignal {
protected:
    int other = 0;          // flagship of a second American force
    int carrier_sec = 0;    // a section based on Astoria
    int second_sec = 0;     // and one based on Benham

    void SetUp() override {
        PlayerSignal::SetUp();
        const int t2 = add_task_force(0, 1, 20, 20, 20, 20);
        other = ship(c.carrier, 0, t2, "Yorktown", 800, 800);
        n_sections = 2;
        section[0].base_ship = static_cast<u8>(a);
        section[1].base_ship = static_cast<u8>(b);
        carrier_sec = 0;
        second_sec = 1;
    }
};

TEST_F(Coding, EachOrderFillsTheSignalItsCodeNeeds) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> lines;
        Expected want;
    };
    // The flagship stands in sector (10, 10).
    const Case cases[] = {
        {"speed 20 knots", {{28, 0}, {91, 20}}, {.to = flag, .code = 75, .units = {}, .knots = 20}},
        {"course east", {{27, 0}, {100, 4}}, {.to = flag, .code = 74, .units = {}, .direction = 4}},
        {"make for North 3 West 5",
         {{26, 0}, {102, 1}, {105, 3}, {104, 0}, {105, 5}},
         {.to = flag, .code = 73, .units = {}, .n_sectors = 1, .sx0 = 21, .sy0 = 29}},
        {"make for a named place",
         {{26, 0}, {103, 4}},
         {.to = flag, .code = 73, .units = {}, .n_sectors = 1, .sx0 = 37, .sy0 = 20}},
        {"retire south 2 on the east edge",
         {{23, 0}, {102, 0}, {105, 2}},
         {.to = flag, .code = 90, .units = {}, .n_sectors = 0, .sx0 = 52, .sy0 = 24}},
        {"Astoria keep station on Benham",
         {{29, 0}, {107, a}, {19, 0}, {43, 2}, {42, 12}, {107, b}},
         {.to = a, .code = 66, .units = {b}, .direction = 2, .distance = 12}},
        {"Astoria keep station, the other variant",
         {{29, 0}, {107, a}, {19, 0}, {44, 3}, {42, 8}, {107, b}},
         {.to = a, .code = 67, .units = {b}, .direction = 3, .distance = 8}},
        {"Astoria form a force with Benham",
         {{29, 0}, {107, a}, {32, 0}, {107, b}, {107, b}},
         {.to = a, .code = 79, .units = {b}}},
        {"battery 1 open fire on Kirishima",
         {{35, 0}, {30, 1}, {110, enemy}},
         {.to = flag, .code = 83, .units = {enemy}, .value = 1}},
        {"airgroup strike at the island",
         {{60, 0}, {106, 3}, {81, 0}, {78, 2}, {87, 1}, {46, 4}},
         {.to = flag, .code = 29, .units = {}, .sx0 = 26, .sy0 = 26, .air_order = 18, .airgroup = 3, .load = 2,
          .attack = 4}},
        {"a section sent to its carrier",
         {{61, 0}, {108, carrier_sec}, {83, 0}},
         {.to = a, .code = 2, .units = {carrier_sec}, .air_order = 20}},
        {"Comsubpac patrol two places",
         {{7, 0}, {50, 0}, {52, 2}, {103, 0}, {103, 1}},
         {.to = COMSUBPAC, .code = 100, .units = {}, .n_sectors = 2, .sx0 = 26, .sy0 = 26, .sx1 = 24, .sy1 = 27,
          .sub_orders = 2}},
        {"Yorktown's force join ours",
         {{8, 0}, {109, other}, {9, 0}},
         {.to = other, .code = 54, .units = {}}},
        {"we join Yorktown's force",
         {{58, 0}, {109, other}},
         {.to = flag, .code = 54, .units = {other}}},
        {"warn of aircraft at a place",
         {{75, 0}, {80, 3}, {103, 2}},
         {.to = flag, .code = 16, .units = {}, .n_sectors = 1, .sx0 = 29, .sy0 = 26, .airgroup = 0, .warning = 3}},
        {"warn of warships",
         {{75, 0}, {80, 1}},
         {.to = flag, .code = 16, .units = {}, .airgroup = 1, .warning = 1}},
        {"fan search north 150 miles",
         {{13, 0}, {100, 2}, {42, 15}},
         {.to = flag, .code = 91, .units = {}, .direction = 2, .distance = 15}},
        {"CAP of 4 sections",
         {{72, 0}, {106, 0}, {79, 0}, {105, 4}},
         {.to = flag, .code = 13, .units = {}, .value = 4, .airgroup = 0}},
        {"abandon ship goes to the flagship whoever was named",
         {{29, 0}, {107, a}, {1, 0}},
         {.to = flag, .code = 110, .units = {}}},
        {"Astoria take the flag",
         {{29, 0}, {107, a}, {95, 0}, {107, b}},
         {.to = a, .code = 111, .units = {b}}},
        {"Comsubpac send a boat after carriers",
         {{7, 0}, {51, 0}, {101, 1}, {94, 2}},
         {.to = COMSUBPAC, .code = 101, .units = {}, .value = 2, .attack = 1}},
    };
    for (const Case& k : cases) {
        new_order();
        for (const auto& [code, arg] : k.lines) code_signal(code, arg);
        expect_fields(order(), k.want, k.what);
        EXPECT_EQ(order().state, 0) << k.what;  // only the check marks it for sending
    }
}

TEST_F(Coding, SpeedsFromTheShipsAndTheForcesTopSpeed) {
    warship[b].engine_level = 2;  // Benham makes 20 knots at most
    struct Case {
        int arg, knots;
    } cases[] = {{250, 30}, {249, 22}, {248, 20}, {247, 15}, {0, 0}, {49, 49}, {50, 7}, {246, 7}};
    for (const Case& k : cases) {
        new_order();
        cs[s].knots = 7;
        click({{28, 0}, {91, k.arg}});
        EXPECT_EQ(order().knots, k.knots) << k.arg;
    }
}

TEST_F(Coding, SectorCountsAreClampedToTheMap) {
    click({{26, 0}, {102, 1}, {105, 30}, {104, 1}, {105, 0}});
    EXPECT_EQ(order().sy[0], 52);
    EXPECT_EQ(order().sx[0], 26);
    new_order();
    click({{26, 0}, {102, 0}, {105, 26}, {104, 0}, {105, 200}});
    EXPECT_EQ(order().sy[0], 0);
    EXPECT_EQ(order().sx[0], 0);
}

TEST_F(Coding, AColumnGivenFirstKeepsTheFlagshipsRow) {
    click({{26, 0}, {104, 1}, {105, 3}});
    EXPECT_EQ(order().n_sectors, 1);
    EXPECT_EQ(order().sx[0], 29);
    EXPECT_EQ(order().sy[0], 10);
}

TEST_F(Coding, NoThirdSectorIsTaken) {
    // Units listed first: a third point must not run over them.
    click({{29, 0}, {107, a}, {32, 0}, {107, b}});
    const Signal before = order(), next = cs[s + 1];
    click({{103, 0}, {103, 1}, {103, 2}, {102, 1}, {105, 4}, {104, 1}, {105, 4}});
    EXPECT_EQ(order().n_sectors, 2);
    EXPECT_EQ(order().sx[0], 26);
    EXPECT_EQ(order().sy[0], 26);
    EXPECT_EQ(order().sx[1], 24);
    EXPECT_EQ(order().sy[1], 27);
    EXPECT_EQ(order().n_units, before.n_units);
    EXPECT_EQ(0, std::memcmp(order().unit, before.unit, sizeof before.unit));
    EXPECT_EQ(cs[s + 1], next);
}

TEST_F(Coding, ANamedPlacePastTheNineIsIgnored) {
    for (int place : {9, 200, -1}) {
        new_order();
        click({{26, 0}, {103, place}});
        EXPECT_EQ(order().n_sectors, 0) << place;
        EXPECT_EQ(order().sx[0], 10) << place;
        EXPECT_EQ(order().sy[0], 10) << place;
    }
}

TEST_F(Coding, TheVariantLineAddsOneToTheCode) {
    struct Case {
        int line, code;
    } cases[] = {{19, 67}, {31, 78}, {32, 80}, {24, 72}};
    for (const Case& k : cases) {
        new_order();
        click({{k.line, 0}, {44, 5}});
        EXPECT_EQ(order().code, k.code) << k.line;
        EXPECT_EQ(order().direction, 5);
        EXPECT_EQ(csf_ship, 3);
    }
}

TEST_F(Coding, ASectionPickAddressesItsBaseShipWhenAsked) {
    click({{61, 0}, {108, carrier_sec}});
    EXPECT_EQ(order().to, a);
    click({{108, second_sec}});
    EXPECT_EQ(order().to, b);  // the second section's carrier
    EXPECT_EQ(order().n_units, 2);

    // Without the base mode a section only joins the list; a section past
    // the table names no base ship.
    new_order();
    click({{74, 0}, {106, 3}, {108, carrier_sec}});
    EXPECT_EQ(order().to, flag);
    new_order();
    click({{61, 0}, {108, 200}});
    EXPECT_EQ(order().to, flag);
}

TEST_F(Coding, PicksFollowTheModeTheLineBeforeSet) {
    // An own-ship pick: to look at, as addressee, as unit, as value.
    click({{3, 0}, {107, b}});
    EXPECT_EQ(new_look_ship, b);
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_x, 400);
    new_order();
    click({{3, 0}, {110, enemy}});
    EXPECT_EQ(new_look_ship, enemy);
    new_order();
    click({{60, 0}, {88, 0}, {107, a}});
    EXPECT_EQ(order().value, a);
    EXPECT_EQ(order().air_order, 23);
    new_order();
    click({{60, 0}, {85, 0}, {109, other}});
    EXPECT_EQ(order().value, other);
    EXPECT_EQ(order().to, flag);

    // The modes last from one order to the next; a mode no line set leaves
    // the pick without effect.
    new_order();
    click({{107, b}});
    EXPECT_EQ(order().n_units, 0);
    EXPECT_EQ(order().value, b);
    csf_ship = csf_tf = csf_enemy = 0;
    click({{107, a}, {109, other}, {110, enemy}});
    EXPECT_EQ(order().to, flag);
    EXPECT_EQ(order().n_units, 0);
}

TEST_F(Coding, PlayerCommandsSetTheirFlagsUntilTheNextOrder) {
    click({{2, 6}});
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_dir, 6);
    EXPECT_EQ(new_look_y, 400);
    click({{4, 0}, {5, 0}, {47, 0}, {48, 0}, {49, 30}, {61, 0}});
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(save_data, 1);
    EXPECT_EQ(faster_animation, 1);
    EXPECT_EQ(slower_animation, 1);
    EXPECT_EQ(cycle_flag, 1);
    EXPECT_EQ(cycle_time, 30);
    EXPECT_EQ(csf_base, 1);
    default_flags();
    EXPECT_EQ(new_look_dir, 255);
    EXPECT_EQ(new_look + quit_flag + save_data + faster_animation + slower_animation + cycle_flag + csf_base, 0);
    click({{6, 1}});
    EXPECT_EQ(order().code, 76);
    EXPECT_EQ(order().value, 1);
}

TEST_F(Coding, LinesWithNoEffectLeaveTheSignalAsItWas) {
    click({{28, 0}, {91, 12}});
    const Signal before = order();
    for (int code : {0, 54, 59, 65, 77, 90, 92, 97, 99, 111, 149, 153, 255, -1}) code_signal(code, 3);
    EXPECT_EQ(order(), before);
    EXPECT_EQ(new_look + quit_flag + save_data + cycle_flag, 0);
}

TEST_F(Coding, NothingIsWrittenWithoutASlot) {
    const Signal before = cs[s];
    free_signal = NONE;
    click({{28, 0}, {91, 12}, {103, 1}});
    EXPECT_EQ(cs[s], before);
}

// What each plain line of the book does: the signal code or air order it
// gives and the selection mode it sets for the next pick; nothing else of
// the order changes its addressee.
TEST_F(Coding, EachLineGivesItsCodeAirOrderAndMode) {
    struct Case {
        int menu;
        int code = -1, air_order = -1;  // -1: left as the order stood
        int ship = 0, enemy = 0, tf = 0, n = 0, base = 0;
    };
    const Case cases[] = {
        {.menu = 1, .code = 110}, {.menu = 3, .ship = 1, .enemy = 1}, {.menu = 6, .code = 76},
        {.menu = 8, .tf = 2}, {.menu = 9, .code = 54}, {.menu = 10, .code = 53}, {.menu = 11, .code = 51},
        {.menu = 12, .code = 52}, {.menu = 13, .code = 91}, {.menu = 14, .code = 55}, {.menu = 15, .tf = 2},
        {.menu = 16, .code = 60}, {.menu = 17, .code = 61}, {.menu = 18, .code = 62}, {.menu = 19, .code = 66},
        {.menu = 20, .code = 63}, {.menu = 21, .code = 64}, {.menu = 22, .code = 65}, {.menu = 23, .code = 90},
        {.menu = 24, .code = 71}, {.menu = 25, .code = 72}, {.menu = 26, .code = 73}, {.menu = 27, .code = 74},
        {.menu = 28, .code = 75}, {.menu = 29, .ship = 2}, {.menu = 31, .code = 77},
        {.menu = 32, .code = 79, .ship = 3}, {.menu = 33, .code = 81, .enemy = 3}, {.menu = 34, .code = 82},
        {.menu = 35, .code = 83, .enemy = 3}, {.menu = 36, .code = 84}, {.menu = 37, .code = 85},
        {.menu = 39, .code = 68}, {.menu = 40, .code = 88, .enemy = 3}, {.menu = 41, .code = 89},
        {.menu = 43, .ship = 3}, {.menu = 50, .code = 100}, {.menu = 51, .code = 101}, {.menu = 56, .code = 94},
        {.menu = 57, .code = 96, .ship = 3}, {.menu = 58, .code = 54, .tf = 3}, {.menu = 60, .code = 29},
        {.menu = 61, .code = 2, .base = 1}, {.menu = 62, .code = 32, .air_order = 3},
        {.menu = 63, .code = 4, .air_order = 3, .base = 1}, {.menu = 64, .air_order = 5},
        {.menu = 69, .air_order = 9}, {.menu = 70, .code = 28}, {.menu = 71, .code = 12}, {.menu = 72, .code = 13},
        {.menu = 73, .code = 14}, {.menu = 74, .code = 15}, {.menu = 75, .code = 16}, {.menu = 76, .code = 17},
        {.menu = 79, .n = 9}, {.menu = 81, .air_order = 18}, {.menu = 82, .air_order = 19},
        {.menu = 83, .air_order = 20}, {.menu = 84, .air_order = 21}, {.menu = 85, .air_order = 23, .tf = 9},
        {.menu = 86, .air_order = 22, .tf = 9}, {.menu = 88, .air_order = 23, .ship = 9},
        {.menu = 89, .air_order = 22, .ship = 9}, {.menu = 93, .code = 98}, {.menu = 95, .code = 111, .ship = 3},
        {.menu = 96, .code = 87}, {.menu = 102, .n = 11}, {.menu = 104, .n = 12},
    };
    for (const Case& k : cases) {
        new_order();
        csf_ship = csf_enemy = csf_tf = csf_n = 0;
        const Signal before = order();
        code_signal(k.menu, 1);
        SCOPED_TRACE(k.menu);
        EXPECT_EQ(order().code, k.code < 0 ? before.code : k.code);
        EXPECT_EQ(order().air_order, k.air_order < 0 ? before.air_order : k.air_order);
        EXPECT_EQ(order().to, flag);
        EXPECT_EQ(csf_ship, k.ship);
        EXPECT_EQ(csf_enemy, k.enemy);
        EXPECT_EQ(csf_tf, k.tf);
        EXPECT_EQ(csf_n, k.n);
        EXPECT_EQ(csf_base, k.base);
    }
}

// A section picked after a line that asks for its base ship sends the order
// there: the section's own orders and its rearming alike.
TEST_F(Coding, SectionOrdersGoToTheSectionsBaseShip) {
    for (int line : {61, 63}) {
        new_order();
        click({{line, 0}, {108, carrier_sec}});
        EXPECT_EQ(order().to, a) << line;
        EXPECT_EQ(order().n_units, 1) << line;
    }
}

}  // namespace
