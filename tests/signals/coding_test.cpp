/*
 * Tests how a chosen line of the Signal Book, given as a menu code with an argument, fills in the
 * current signal. Lines arrive one at a time, and many act through state left by the one before: a
 * line sets a selection mode, and the next pick of a ship, force or section is then taken as
 * addressee, unit, value or ship to look at. Modes outlast the order, so the tests either choose
 * the line that sets them or write them directly. Player commands mostly set flags of their own,
 * which default_flags clears. Coding a line does not mark the signal for sending.
 */
#include "signals/coding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "player_signal.h"
#include "signals/interpret.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Adds a second American force, whose flagship can be addressed or joined, and two sections on
// different ships, so that a section's base ship can be told from the flagship.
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
    // The lines stand in the order of the clicks, since each is read in the light of those before.
    // Counts run from 26: North 3 West 5 is sx 26 - 5 = 21 and sy 26 + 3 = 29, and the retiring
    // point south 2 is sy 24 in column 52. A ship picked twice is listed once, as Benham is in the
    // case of Astoria forming a force.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> lines;
        Expected want;
    };
    // The flagship stands in sector (10, 10).
    const Case cases[] = {
        {"speed 20 knots",
         {{MC_SPEED, 0}, {MC_KNOTS, 20}},
         {.to = flag, .code = SIGNAL_TF_SPEED, .units = {}, .knots = 20}},
        {"course east",
         {{MC_HEADING, 0}, {MC_DIRECTION, 4}},
         {.to = flag, .code = SIGNAL_STEER_HEADING, .units = {}, .direction = 4}},
        {"make for North 3 West 5",
         {{MC_STEER_FOR, 0}, {MC_NORTH_SOUTH, 1}, {MC_NUMBER, 3}, {MC_EAST_WEST, 0}, {MC_NUMBER, 5}},
         {.to = flag, .code = SIGNAL_STEER_FOR_SECTOR, .units = {}, .n_sectors = 1, .sx0 = 21, .sy0 = 29}},
        {"make for a named place",
         {{MC_STEER_FOR, 0}, {MC_NAMED_PLACE, 4}},
         {.to = flag, .code = SIGNAL_STEER_FOR_SECTOR, .units = {}, .n_sectors = 1, .sx0 = 37, .sy0 = 20}},
        {"retire south 2 on the east edge",
         {{MC_RETIRE_POINT, 0}, {MC_NORTH_SOUTH, 0}, {MC_NUMBER, 2}},
         {.to = flag, .code = SIGNAL_RETIRE_POINT, .units = {}, .n_sectors = 0, .sx0 = 52, .sy0 = 24}},
        {"Astoria keep station on Benham",
         {{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_FORCE_STATION, 0}, {MC_STATION_BEARING, 2}, {MC_DISTANCE, 12},
          {MC_OWN_SHIP, b}},
         {.to = a, .code = SIGNAL_STATION_ABSOLUTE, .units = {b}, .direction = 2, .distance = 12}},
        {"Astoria keep station, the other variant",
         {{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_FORCE_STATION, 0}, {MC_OTHER_BEARING, 3}, {MC_DISTANCE, 8},
          {MC_OWN_SHIP, b}},
         {.to = a, .code = SIGNAL_STATION_RELATIVE, .units = {b}, .direction = 3, .distance = 8}},
        {"Astoria form a force with Benham",
         {{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_DETACH, 0}, {MC_OWN_SHIP, b}, {MC_OWN_SHIP, b}},
         {.to = a, .code = SIGNAL_DETACH_KEEP_STATION, .units = {b}}},
        {"battery 1 open fire on Kirishima",
         {{MC_BATTERY, 0}, {MC_VALUE, 1}, {MC_ENEMY_SHIP, enemy}},
         {.to = flag, .code = SIGNAL_BATTERY_TARGET, .units = {enemy}, .value = 1}},
        {"airgroup strike at the island",
         {{MC_AIRGROUP_ORDER, 0}, {MC_AIRGROUP, 3}, {MC_STRIKE, 0}, {MC_LOAD, 2}, {MC_ATTACK_KIND, 1},
          {MC_THE_ISLAND, 4}},
         {.to = flag, .code = SIGNAL_TF_AIR_ORDER, .units = {}, .sx0 = 26, .sy0 = 26,
          .air_order = ORDER_STRIKE, .airgroup = 3, .load = 2, .attack = 4}},
        {"a section sent to its carrier",
         {{MC_SECTION_ORDER, 0}, {MC_SECTION, carrier_sec}, {MC_SCOUT, 0}},
         {.to = a, .code = SIGNAL_SECTION_AIR_ORDER, .units = {carrier_sec}, .air_order = ORDER_SCOUT}},
        {"Comsubpac patrol two places",
         {{MC_TO_COMSUBPAC, 0}, {MC_COMSUBPAC_REQUEST, 0}, {MC_SUB_ORDERS, 2}, {MC_NAMED_PLACE, 0},
          {MC_NAMED_PLACE, 1}},
         {.to = COMSUBPAC, .code = SIGNAL_COMSUBPAC_REQUEST, .units = {}, .n_sectors = 2, .sx0 = 26,
          .sy0 = 26, .sx1 = 24, .sy1 = 27, .sub_orders = 2}},
        {"Yorktown's force join ours",
         {{MC_OTHER_FORCE, 0}, {MC_TASK_FORCE, other}, {MC_JOIN_US, 0}},
         {.to = other, .code = SIGNAL_JOIN_SHIP, .units = {}}},
        {"we join Yorktown's force",
         {{MC_JOIN_FORCE, 0}, {MC_TASK_FORCE, other}},
         {.to = flag, .code = SIGNAL_JOIN_SHIP, .units = {other}}},
        {"warn of aircraft at a place",
         {{MC_WARN_OF, 0}, {MC_WARNING_KIND, 3}, {MC_NAMED_PLACE, 2}},
         {.to = flag, .code = SIGNAL_ADD_WARNING, .units = {}, .n_sectors = 1, .sx0 = 29, .sy0 = 26,
          .airgroup = 0, .warning = 3}},
        {"warn of warships",
         {{MC_WARN_OF, 0}, {MC_WARNING_KIND, 1}},
         {.to = flag, .code = SIGNAL_ADD_WARNING, .units = {}, .airgroup = 1, .warning = 1}},
        {"fan search north 150 miles",
         {{MC_FAN_SEARCH, 0}, {MC_DIRECTION, 2}, {MC_DISTANCE, 15}},
         {.to = flag, .code = SIGNAL_FAN_SEARCH, .units = {}, .direction = 2, .distance = 15}},
        {"CAP of 4 sections",
         {{MC_PATROL_LEVEL, 0}, {MC_AIRGROUP, 0}, {MC_COUNT, 0}, {MC_NUMBER, 4}},
         {.to = flag, .code = SIGNAL_PATROL_LEVEL, .units = {}, .value = 4, .airgroup = 0}},
        {"abandon ship goes to the flagship whoever was named",
         {{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_ABANDON_SHIP, 0}},
         {.to = flag, .code = SIGNAL_ABANDON_SHIP, .units = {}}},
        {"Astoria take the flag",
         {{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_GIVE_FLAG, 0}, {MC_OWN_SHIP, b}},
         {.to = a, .code = SIGNAL_TRANSFER_FLAG, .units = {b}}},
        {"Comsubpac send a boat after carriers",
         {{MC_TO_COMSUBPAC, 0}, {MC_COMSUBPAC_STATUS, 0}, {MC_SHIP_TYPE, 1}, {MC_VALUE_4, 2}},
         {.to = COMSUBPAC, .code = SIGNAL_COMSUBPAC_STATUS, .units = {}, .value = 2, .attack = 1}},
    };
    for (const Case& k : cases) {
        new_order();
        for (const auto& [code, arg] : k.lines) code_signal(code, arg);
        expect_fields(order(), k.want, k.what);
        EXPECT_EQ(order().state, SIGNAL_FREE) << k.what;  // only the check marks it for sending
    }
}

TEST_F(Coding, SpeedsFromTheShipsAndTheForcesTopSpeed) {
    // With Benham at 20 the measures come apart: 250 still gives the full 30 knots, 249 three
    // quarters of it, 22, and 247 half, 15, while 248 gives the 20 the whole force can keep.
    warship[b].engine_level = 2;  // Benham makes 20 knots at most
    struct Case {
        int arg, knots;
    } cases[] = {{250, 30}, {249, 22}, {248, 20}, {247, 15}, {0, 0}, {49, 49}, {50, 7}, {246, 7}};
    for (const Case& k : cases) {
        new_order();
        // Starts from 7, which no argument here yields, so that arguments without effect can be
        // seen: 50 and 246 leave it standing.
        cs[s].knots = 7;
        click({{MC_SPEED, 0}, {MC_KNOTS, k.arg}});
        EXPECT_EQ(order().knots, k.knots) << k.arg;
    }
}

TEST_F(Coding, SectorCountsAreClampedToTheMap) {
    // 26 + 30 would be row 56, past the last one, so it is held at 52; a count of 0 is the middle
    // itself.
    click({{MC_STEER_FOR, 0}, {MC_NORTH_SOUTH, 1}, {MC_NUMBER, 30}, {MC_EAST_WEST, 1}, {MC_NUMBER, 0}});
    EXPECT_EQ(order().sy[0], 52);
    EXPECT_EQ(order().sx[0], 26);
    new_order();
    // South 26 just reaches row 0 without being held, while West 200 would go to -174, which must
    // be held at 0 and not wrap round.
    click({{MC_STEER_FOR, 0}, {MC_NORTH_SOUTH, 0}, {MC_NUMBER, 26}, {MC_EAST_WEST, 0}, {MC_NUMBER, 200}});
    EXPECT_EQ(order().sy[0], 0);
    EXPECT_EQ(order().sx[0], 0);
}

TEST_F(Coding, AColumnGivenFirstKeepsTheFlagshipsRow) {
    // A column sets only sx, 26 + 3 = 29. With no row given, sy stays at the 10 of the flagship's
    // sector, and the order still counts one sector.
    click({{MC_STEER_FOR, 0}, {MC_EAST_WEST, 1}, {MC_NUMBER, 3}});
    EXPECT_EQ(order().n_sectors, 1);
    EXPECT_EQ(order().sx[0], 29);
    EXPECT_EQ(order().sy[0], 10);
}

TEST_F(Coding, NoThirdSectorIsTaken) {
    // Units listed first: a third point must not run over them.
    click({{MC_SHIP, 0}, {MC_OWN_SHIP, a}, {MC_DETACH, 0}, {MC_OWN_SHIP, b}});
    // The slot after this one is copied too, because a write that ran past the end of the signal
    // would land there and leave the order itself looking right.
    const Signal before = order(), next = cs[s + 1];
    click({{MC_NAMED_PLACE, 0}, {MC_NAMED_PLACE, 1}, {MC_NAMED_PLACE, 2}, {MC_NORTH_SOUTH, 1}, {MC_NUMBER, 4},
           {MC_EAST_WEST, 1}, {MC_NUMBER, 4}});
    // The third place and the counts after it change neither the sectors nor their number: the
    // first two places, (26, 26) and (24, 27), stand.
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
    // Places are numbered 0 to 8, so 9 is the first past the end; 200 and -1 stand for wild
    // numbers on either side.
    for (int place : {9, 200, -1}) {
        new_order();
        click({{MC_STEER_FOR, 0}, {MC_NAMED_PLACE, place}});
        EXPECT_EQ(order().n_sectors, 0) << place;
        EXPECT_EQ(order().sx[0], 10) << place;
        EXPECT_EQ(order().sy[0], 10) << place;
    }
}

TEST_F(Coding, TheVariantLineAddsOneToTheCode) {
    // The line is chosen first and gives the code of its plain form; MC_OTHER_BEARING then turns
    // that into the code listed, one higher.
    struct Case {
        int line, code;
    } cases[] = {{MC_FORCE_STATION, SIGNAL_STATION_RELATIVE},
                 {MC_OWN_STATION, SIGNAL_OWN_STATION_RELATIVE},
                 {MC_DETACH, SIGNAL_DETACH_RETIRE},
                 {MC_CRUISING, SIGNAL_LINE_OF_BEARING}};
    for (const Case& k : cases) {
        new_order();
        click({{k.line, 0}, {MC_OTHER_BEARING, 5}});
        EXPECT_EQ(order().code, k.code) << k.line;
        EXPECT_EQ(order().direction, 5);
        EXPECT_EQ(csf_ship, PICK_UNIT);
    }
}

TEST_F(Coding, ASectionPickAddressesItsBaseShipWhenAsked) {
    // MC_SECTION_ORDER switches on the base mode, and the base ship of the section picked replaces
    // the flagship as addressee.
    click({{MC_SECTION_ORDER, 0}, {MC_SECTION, carrier_sec}});
    EXPECT_EQ(order().to, a);
    // A second section moves the addressee to its own base ship, Benham, yet both sections stay in
    // the list.
    click({{MC_SECTION, second_sec}});
    EXPECT_EQ(order().to, b);  // the second section's carrier
    EXPECT_EQ(order().n_units, 2);

    // Without the base mode a section only joins the list; a section past
    // the table names no base ship.
    new_order();
    click({{MC_MOVE_SECTIONS, 0}, {MC_AIRGROUP, 3}, {MC_SECTION, carrier_sec}});
    EXPECT_EQ(order().to, flag);
    new_order();
    click({{MC_SECTION_ORDER, 0}, {MC_SECTION, 200}});
    EXPECT_EQ(order().to, flag);
}

TEST_F(Coding, PicksFollowTheModeTheLineBeforeSet) {
    // An own-ship pick: to look at, as addressee, as unit, as value.
    click({{MC_LOOK_AT_SHIP, 0}, {MC_OWN_SHIP, b}});
    EXPECT_EQ(new_look_ship, b);
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_x, 400);
    new_order();
    click({{MC_LOOK_AT_SHIP, 0}, {MC_ENEMY_SHIP, enemy}});
    EXPECT_EQ(new_look_ship, enemy);
    new_order();
    click({{MC_AIRGROUP_ORDER, 0}, {MC_TRANSFER_TO_SHIP, 0}, {MC_OWN_SHIP, a}});
    EXPECT_EQ(order().value, a);
    EXPECT_EQ(order().air_order, 23);
    new_order();
    // A force picked as the target of a transfer goes into value and the addressee stays the
    // flagship, although the same pick in another mode would address that force.
    click({{MC_AIRGROUP_ORDER, 0}, {MC_TRANSFER_TO_FORCE, 0}, {MC_TASK_FORCE, other}});
    EXPECT_EQ(order().value, other);
    EXPECT_EQ(order().to, flag);

    // The modes last from one order to the next; a mode no line set leaves
    // the pick without effect.
    new_order();
    // No line comes before this pick. The ship mode still stands from the transfer to a ship two
    // orders back, so Benham goes into value and not into the units.
    click({{MC_OWN_SHIP, b}});
    EXPECT_EQ(order().n_units, 0);
    EXPECT_EQ(order().value, b);
    csf_ship = csf_tf = csf_enemy = 0;
    click({{MC_OWN_SHIP, a}, {MC_TASK_FORCE, other}, {MC_ENEMY_SHIP, enemy}});
    EXPECT_EQ(order().to, flag);
    EXPECT_EQ(order().n_units, 0);
}

TEST_F(Coding, PlayerCommandsSetTheirFlagsUntilTheNextOrder) {
    click({{MC_LOOK_DIRECTION, 6}});
    EXPECT_EQ(new_look, 1);
    EXPECT_EQ(new_look_dir, 6);
    EXPECT_EQ(new_look_y, 400);
    // Set together with no new order between them, to show that each command has its own flag and
    // none clears another.
    click({{MC_QUIT, 0}, {MC_SAVE, 0}, {MC_FASTER, 0}, {MC_SLOWER, 0}, {MC_DECISION_CYCLE, 30},
           {MC_SECTION_ORDER, 0}});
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
    // Unlike the commands above, radio silence is written into the signal as a code and a value,
    // and the check takes it from there.
    click({{MC_RADIO_SILENCE, 1}});
    EXPECT_EQ(order().code, SIGNAL_RADIO_SILENCE);
    EXPECT_EQ(order().value, 1);
}

TEST_F(Coding, LinesWithNoEffectLeaveTheSignalAsItWas) {
    // The signal is given some content first, since a line that wrongly reset an empty signal
    // could not be told from one without effect.
    click({{MC_SPEED, 0}, {MC_KNOTS, 12}});
    const Signal before = order();
    for (int code : {0, 54, 59, 65, 77, 90, 92, 97, 99, 111, 149, 153, 255, -1}) code_signal(code, 3);
    EXPECT_EQ(order(), before);
    EXPECT_EQ(new_look + quit_flag + save_data + cycle_flag, 0);
}

TEST_F(Coding, NothingIsWrittenWithoutASlot) {
    const Signal before = cs[s];
    // NONE says that there is no slot for the player's order; lines chosen then must not fall back
    // on the slot used last.
    free_signal = NONE;
    click({{MC_SPEED, 0}, {MC_KNOTS, 12}, {MC_NAMED_PLACE, 1}});
    EXPECT_EQ(cs[s], before);
}

// What each plain line of the book does: the signal code or air order it
// gives and the selection mode it sets for the next pick; nothing else of
// the order changes its addressee. By number, as the menu file and saved
// games hold them.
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
        // Modes outlast new_order, so without this a mode set by the row before would be taken for
        // this line's own.
        csf_ship = csf_enemy = csf_tf = csf_n = 0;
        const Signal before = order();
        code_signal(k.menu, 1);
        SCOPED_TRACE(k.menu);
        EXPECT_EQ(order().code, k.code < 0 ? before.code : k.code);
        EXPECT_EQ(order().air_order, k.air_order < 0 ? before.air_order : k.air_order);
        // Lines that lead to the choice of an addressee only set the mode; the flagship stays
        // addressed until a pick follows.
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
    // Both lines turn on the base mode. The section picked is based on Astoria, so an order still
    // addressed to the flagship shows that the mode was not set.
    for (int line : {MC_SECTION_ORDER, MC_ARM_SECTION}) {
        new_order();
        click({{line, 0}, {MC_SECTION, carrier_sec}});
        EXPECT_EQ(order().to, a) << line;
        EXPECT_EQ(order().n_units, 1) << line;
    }
}

}  // namespace
