/*
 * Checks how damage control parties fight fires, flooding and broken machinery, and what becomes
 * of a ship when they fail. damage_control plays a whole round over the ships: injured officers
 * come back first, parties then try the wanted repairs in a fixed order, and what stays out of
 * control grows and may sink the ship. Single repairs are tried through repairs_needed, which
 * finds the item, and carry_out_repair, which rolls for it. Dice must be queued in that order of
 * work. A success is put into words when the damaged ship is the viewpoint and has crew left to
 * report.
 */
#include "combat/damage_control.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/damage.h"
#include "combat/rescue.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "panels.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class DamageControl : public Panels {
protected:
    int t = 0;
    void SetUp() override {
        Panels::SetUp();
        // The number of parties depends on the year, so it is fixed here; a test that changes it
        // affects itself alone.
        b_year = 1942;
        t = add_task_force(0, 'P', 10, 10, 10, 10);
        // The casualty totals are global, and clearing them lets a test compare them with plain
        // numbers.
        std::memset(total_casualties, 0, sizeof total_casualties);
    }
    int ship_at(int cls, int x = 420) {
        const int s = add_ship_at(cls, 0, x, 420, 0, t);
        // A ship with a target counts as in action and has fewer parties, so the targets are
        // cleared to leave it at rest.
        for (u8& k : warship[s].current_target) k = NONE;
        return s;
    }
    static void under_fire(int s) { warship[s].under_fire = 0x20; }
};

// A battleship has 7 parties at rest and 5 in action in 1942, and 3 in action in 1899. A destroyer
// in action goes from 2 to 1 by 1904. Being fired on and having a target both count as action.
TEST_F(DamageControl, PartiesByTypeActionAndTheAgeOfTheBattle) {
    const int bb = ship_at(c.battleship);
    const int dd = ship_at(c.destroyer, 430);
    const int ap = ship_at(c.transport, 440);
    EXPECT_EQ(get_parties(bb), 5 + 2);
    under_fire(bb);
    EXPECT_EQ(get_parties(bb), 5);
    warship[dd].current_target[2] = 7;
    EXPECT_EQ(get_parties(dd), 2);
    b_year = 1904;
    EXPECT_EQ(get_parties(dd), 1);
    b_year = 1899;
    EXPECT_EQ(get_parties(bb), 3);
    under_fire(ap);
    EXPECT_EQ(get_parties(ap), 1);  // never below one
}

TEST_F(DamageControl, OnePartyTriesOnlyTheFirstRepairWanted) {
    const int ap = ship_at(c.transport);
    // Under fire, a transport is down to a single party, so the rudder has to wait even though the
    // fire is not put out.
    under_fire(ap);
    Warship& w = warship[ap];
    w.controlled_fire = 3;
    w.rudder_state = 1;
    queue_dice({9});  // put out fire: 1 + 9 falls short of 11
    damage_control();
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(dice_rolled(), 1);
    EXPECT_EQ(w.rudder_state, 1);
    EXPECT_EQ(w.controlled_fire, 3);  // attended, so it stays under control
    EXPECT_EQ(w.uncontrolled_fire, 0);
}

TEST_F(DamageControl, TwoPartiesFightBothFiresAndLeaveTheFloodingToGrow) {
    const int dd = ship_at(c.destroyer);
    // In action the destroyer has two parties, one for each of the two fires and none for the
    // flood.
    under_fire(dd);
    Warship& w = warship[dd];
    w.controlled_fire = 4;
    w.uncontrolled_fire = 2;
    w.uncontrolled_flood = 500;
    // Put out some fire (1 + 10), then control the rest (1 + 10, then 5 at
    // most 8 points out of control).
    queue_dice({10, 10, 5});
    damage_control();
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(dice_rolled(), 3);
    // The first party takes 2 points off the 4, and the second brings the 2 wild points under
    // control, which adds them back here.
    EXPECT_EQ(w.controlled_fire, 4 - 2 + 2);
    EXPECT_EQ(w.uncontrolled_fire, 0);
    // Nobody attended the flood, so it grew by a tenth of 500.
    EXPECT_EQ(w.uncontrolled_flood, 550);
}

TEST_F(DamageControl, UncontrolledFireAndFloodingGrowByATenthEachRound) {
    const int bb = ship_at(c.battleship);
    Warship& w = warship[bb];
    w.uncontrolled_flood = 500;
    w.uncontrolled_fire = 5;
    // The tenth is rounded up: 605 gains 61 and not 60, and a fire of 5 gains a whole point.
    const i32 floods[] = {550, 605, 666};
    const u8 fires[] = {6, 7, 8};
    for (int round = 0; round < 3; ++round) {
        uncontrolled_damage(bb);
        EXPECT_EQ(w.uncontrolled_flood, floods[round]);
        EXPECT_EQ(w.uncontrolled_fire, fires[round]);
    }
    w.status = AGROUND;
    uncontrolled_damage(bb);
    EXPECT_EQ(w.uncontrolled_flood, 666);  // a grounded ship takes in no more
    EXPECT_EQ(w.uncontrolled_fire, 9);
}

TEST_F(DamageControl, AShipPastFightingLosesControlOfEverythingAndBurnsOn) {
    const int bb = ship_at(c.battleship);
    armament[bb].n_turrets[0] = 2;
    Warship& w = warship[bb];
    w.controlled_fire = 20;
    // Together the fires make 26. Control is lost before the growth, so the tenth is taken of 26,
    // giving 3 more; the 29 stays short of the 33 that sinks a ship.
    w.uncontrolled_fire = 6;
    w.controlled_flood = 1000;
    damage_control();
    // No die is rolled, since no party goes to work on such a ship.
    EXPECT_EQ(dice_rolled(), 0);
    EXPECT_EQ(w.controlled_fire, 0);
    EXPECT_EQ(w.controlled_flood, 0);
    EXPECT_EQ(w.uncontrolled_flood, 1100);
    EXPECT_EQ(w.uncontrolled_fire, 26 + 3);
    EXPECT_EQ(w.engine_level, 4);
    EXPECT_EQ(get_turret_state(bb, 0, 1), MOUNT_DESTROYED);
    EXPECT_EQ(w.status, AFLOAT);
}

TEST_F(DamageControl, AShipGoesDownAtThirtyThreeFirePointsOrAFloodOf125Percent) {
    const int first = ship_at(c.battleship);
    const int dd = ship_at(c.destroyer, 430);
    // 2000 tons in a ship of 1600 is exactly 125 percent, so reaching the limit is enough.
    warship[dd].controlled_flood = 1600 * 5 / 4;
    warship[dd].crew[1] = 20;
    // Without parties the battleship takes no dice, which leaves both queued ones to the
    // destroyer.
    warship[first].crew[0] = 0;  // no parties, nothing to roll
    queue_dice({1, 1});          // the destroyer's parties fail to pump out
    damage_control();
    EXPECT_EQ(dice_left(), 0);
    EXPECT_EQ(warship[dd].status, SUNK);
    EXPECT_FALSE(warship_on_map(dd));
    EXPECT_EQ(warship[dd].crew[0], 0);
    EXPECT_EQ(total_casualties[0][0], 500);
    // The second crew entry is counted in its own column, apart from the 500 in the first.
    EXPECT_EQ(total_casualties[0][1], 20);
    EXPECT_EQ(tf[t].n_ships, 1);
    EXPECT_EQ(tf[t].ships[0], first);

    // The battleship still has no crew, so nobody can bring the fire below the limit before the
    // check.
    warship[first].uncontrolled_fire = 33;
    damage_control();
    EXPECT_EQ(warship[first].status, SUNK);
    EXPECT_EQ(tf[t].n_ships, 0);
}

TEST_F(DamageControl, AShoreUnitNeverSinksHereAndItsFireStaysInItsByte) {
    const int base = add_ship(c.airbase, 0, t);
    force_place(base, 420, 420, 0);
    // Already past the 33 that would sink a ship. Left to grow by a tenth, rounded up, 40 would
    // reach 262 in the nineteenth round; wrapped in a byte that is 6, which the last check would
    // catch.
    warship[base].uncontrolled_fire = 40;
    for (int round = 0; round < 20; ++round) damage_control();
    EXPECT_EQ(warship[base].status, AFLOAT);
    EXPECT_TRUE(warship_on_map(base));
    EXPECT_GE(warship[base].uncontrolled_fire, 33);
}

// Its flood grows a tenth a round, but only up to the bound: by hour 33 it
// would have been millions of tons.
TEST_F(DamageControl, AShoreUnitsFloodStopsAtItsBound) {
    const int base = add_ship(c.airbase, 0, t);
    force_place(base, 420, 420, 0);
    warship[base].crew[0] = 0;  // no parties to pump it out
    warship[base].uncontrolled_flood = 255;
    // 300 rounds of such growth would run far beyond a 32-bit number, so the exact match shows
    // that the flood climbs to the bound and stays there.
    for (int round = 0; round < 300; ++round) damage_control();
    EXPECT_EQ(warship[base].uncontrolled_flood, MAX_FLOOD);
    EXPECT_EQ(warship[base].status, AFLOAT);
}

// Each pair of cases has the lowest roll that works and the one below it. Parties are added to the
// roll: three refloat the ship with 3 + 8 = 11, two mend the deck with 2 + 9 = 11, and four mend a
// lift with 4 + 7 = 11.
TEST_F(DamageControl, RepairsSucceedOnTheirRolls) {
    const int cv = ship_at(c.carrier);
    class_[c.carrier].lifts = 3;
    armament[cv].n_turrets[1] = 4;
    struct Case {
        int type, parties, roll;
        bool done;
    } cases[] = {
        {REPAIR_RUDDER, 1, 9, true},       {REPAIR_RUDDER, 1, 8, false},
        {REPAIR_ENGINES, 1, 8, true},      {REPAIR_ENGINES, 1, 7, false},
        {REPAIR_GUNS, 1, 7, true},         {REPAIR_GUNS, 1, 6, false},
        {REPAIR_WIRELESS, 1, 7, true},     {REPAIR_WIRELESS, 1, 6, false},
        {REPAIR_REFLOAT, 3, 8, true},      {REPAIR_REFLOAT, 3, 7, false},
        {REPAIR_FLIGHT_DECK, 2, 9, true},  {REPAIR_FLIGHT_DECK, 2, 8, false},
        {REPAIR_LIFT, 4, 7, true},         {REPAIR_LIFT, 4, 6, false},
    };
    for (const Case& k : cases) {
        Warship& w = warship[cv];
        // The damage is set anew for each case, because a successful repair in the one before has
        // removed part of it.
        w.rudder_state = 1;
        w.engine_level = 2;
        w.system_damage = WIRELESS_DAMAGED;
        w.status = AGROUND;
        w.deck_damage = 4;
        w.lift_damage[0] = 2;
        w.lift_damage[1] = 1;
        set_turret_state(cv, 1, 2, MOUNT_DAMAGED);
        int a = -1, b = -1;
        // Finds the item to repair and hands it over in a and b, which carry_out_repair then needs
        // to know which gun or lift is meant.
        ASSERT_TRUE(repairs_needed(cv, k.type, a, b)) << k.type;
        queue_dice({k.roll});
        carry_out_repair(cv, k.type, k.parties, a, b);
        EXPECT_EQ(dice_left(), 0) << k.type;
        // Some repairs are partial and leave more to do: the engine goes from 2 to 1 and the deck
        // from 4 to 1. Those values therefore count as repaired although repairs_needed is still
        // true.
        const bool repaired = !repairs_needed(cv, k.type, a, b) || w.engine_level == 1 || w.deck_damage == 1;
        EXPECT_EQ(repaired, k.done) << "type " << k.type << " roll " << k.roll;
    }
    int a = -1, b = -1;
    // The last case failed and the damage was set afresh before it, so the gun and the lift are
    // both still waiting.
    EXPECT_TRUE(gun_needs_repaired(cv, a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(elevator_needs_repaired(cv, a));
    // Lift 1, with damage 1, is chosen; lift 0, with damage 2, is passed over.
    EXPECT_EQ(a, 1);
}

TEST_F(DamageControl, ControllingFireAndFloodingNeedsMoreAsItGrows) {
    const int bb = ship_at(c.battleship);
    Warship& w = warship[bb];
    struct Case {
        u8 fire;
        int second;
        bool done;
    } fires[] = {{8, 5, true}, {9, 5, false}, {16, 6, true}, {24, 7, true}, {32, 7, false}, {32, 8, true}};
    for (const Case& k : fires) {
        // Fire brought under control moves to this field, so it is emptied before the next case.
        w.controlled_fire = 0;
        w.uncontrolled_fire = k.fire;
        queue_dice({10, k.second});
        carry_out_repair(bb, REPAIR_CONTROL_FIRE, 1, 0, 0);
        EXPECT_EQ(w.uncontrolled_fire == 0, k.done) << int(k.fire) << " " << k.second;
    }
    struct Flood {
        i32 tons;
        int roll;
        // With one party added, a quarter of the ship's tonnage needs 7, half needs 9 and all of
        // it 11. The last entry is 35351 tons, or 101 percent, which 1 + 10 no longer meets.
        bool done;
    } floods[] = {{35000 / 4, 6, true},  {35000 / 4, 5, false}, {35000 / 2, 8, true},
                  {35000 / 2, 7, false}, {35000, 10, true},     {35001 * 101 / 100, 10, false}};
    for (const Flood& k : floods) {
        w.controlled_flood = 0;
        w.uncontrolled_flood = k.tons;
        queue_dice({k.roll});
        carry_out_repair(bb, REPAIR_CONTROL_FLOOD, 1, 0, 0);
        EXPECT_EQ(dice_left(), 0);
        EXPECT_EQ(w.uncontrolled_flood == 0, k.done) << k.tons << " " << k.roll;
    }
}

TEST_F(DamageControl, TheExecutiveOfficerReportsEachSuccess) {
    const int bb = ship_at(c.battleship);
    std::snprintf(warship[bb].name, sizeof warship[bb].name, "Idaho");
    viewpoint = static_cast<i16>(bb);
    Warship& w = warship[bb];
    w.controlled_flood = 30;
    // The report gives what three parties can pump, 125 tons, although there were 30 aboard; the
    // flood stops at zero.
    queue_dice({7, 4});  // 3 parties pump out 125 tons; "about"
    EXPECT_EQ(said([&] { carry_out_repair(bb, REPAIR_PUMP_OUT, 3, 0, 0); }),
              "Executive Officer Idaho. Damage Control parties have successfully pumped out about 125 tons "
              "of water. ");
    EXPECT_EQ(w.controlled_flood, 0);

    w.controlled_fire = 5;
    queue_dice({8});
    EXPECT_EQ(said([&] { carry_out_repair(bb, REPAIR_PUT_OUT_FIRE, 3, 0, 0); }),
              "Executive Officer Idaho. Damage Control parties have successfully put out some of the fire. ");
    // Three parties took 4 of the 5 points, and the point left over is why the report says some of
    // the fire.
    EXPECT_EQ(w.controlled_fire, 1);

    armament[bb].n_turrets[0] = 3;
    set_turret_state(bb, 0, 1, MOUNT_DAMAGED);
    queue_dice({7});
    EXPECT_EQ(said([&] { carry_out_repair(bb, REPAIR_GUNS, 1, 0, 1); }),
              "Executive Officer Idaho. Damage Control parties have successfully repaired main turret B. ");

    w.system_damage = DC_OFFICERS_INJURED;
    queue_dice({7, 1, 1});  // re-organised; then the last of the fire stays
    const std::string back = said([&] { damage_control(); });
    // Compares the beginning of the text alone, so whatever the rest of the round may report does
    // not matter here.
    EXPECT_EQ(back.rfind("Executive Officer Idaho. Damage Control parties have been re-organised and are "
                         "ready to go. ",
                         0),
              0u)
        << back;
    EXPECT_EQ(w.system_damage, 0);
}

}  // namespace

namespace {

// Each success, as the watched flagship's Executive Officer reports it; the
// report reads the ship after the repair.
TEST_F(DamageControl, EachRepairIsReportedInTheExecutiveOfficersWords) {
    class_[c.carrier].lifts = 3;
    class_[c.cruiser].lifts = 2;
    using Prepare = void (*)(Warship&, int);
    struct Case {
        int cls, type, parties;
        // The setups capture nothing, which lets them be stored as plain function pointers; the
        // ship's index is passed for those that change its guns.
        Prepare setup;
        int dice[2];  // 0: no second die
        const char* words;
    } cases[] = {
        {c.battleship, REPAIR_CONTROL_FIRE, 2, [](Warship& w, int) { w.uncontrolled_fire = 5; }, {9, 5},
         "controlled the fire."},
        // 1000 tons of 35000 is 2 percent: 7 is enough.
        {c.battleship, REPAIR_CONTROL_FLOOD, 2, [](Warship& w, int) { w.uncontrolled_flood = 1000; }, {5},
         "controlled the flood."},
        {c.battleship, REPAIR_PUT_OUT_FIRE, 2, [](Warship& w, int) { w.controlled_fire = 3; }, {9},
         "put out all of the fire."},
        {c.battleship, REPAIR_PUT_OUT_FIRE, 2,
         [](Warship& w, int) {
             // Two parties put out all 3 controlled points, yet the words say some, because 2
             // points still burn out of control.
             w.controlled_fire = 3;
             w.uncontrolled_fire = 2;
         },
         {9}, "put out some of the fire."},
        {c.battleship, REPAIR_PUMP_OUT, 1, [](Warship& w, int) { w.controlled_flood = 500; }, {9, 3},
         "pumped out 75 tons of water."},
        {c.battleship, REPAIR_RUDDER, 1, [](Warship& w, int) { w.rudder_state = 1; }, {9},
         "repaired the rudder."},
        {c.battleship, REPAIR_ENGINES, 1, [](Warship& w, int) { w.engine_level = 2; }, {8},
         "repaired some engine machinery."},
        {c.battleship, REPAIR_GUNS, 1,
         [](Warship&, int s) {
             armament[s].n_turrets[1] = 3;
             // The battery gives the gun its kind and the mount its letter: battery 1 is
             // secondary, and mount 2 is C.
             set_turret_state(s, 1, 2, MOUNT_DAMAGED);
         },
         {7}, "repaired secondary gun C."},
        {c.battleship, REPAIR_GUNS, 1,
         [](Warship&, int s) {
             armament[s].n_turrets[2] = 2;
             set_turret_state(s, 2, 0, MOUNT_DAMAGED);
         },
         {7}, "repaired AA A."},
        {c.battleship, REPAIR_WIRELESS, 1, [](Warship& w, int) { w.system_damage = WIRELESS_DAMAGED; }, {7},
         "repaired the wireless mast."},
        {c.battleship, REPAIR_REFLOAT, 3, [](Warship& w, int) { w.status = AGROUND; }, {8},
         "refloated the ship."},
        {c.carrier, REPAIR_FLIGHT_DECK, 2, [](Warship& w, int) { w.deck_damage = 4; }, {9},
         "repaired some of the flight deck."},
        {c.carrier, REPAIR_FLIGHT_DECK, 2, [](Warship& w, int) { w.deck_damage = 3; }, {9},
         "repaired all of the flight deck."},
        {c.carrier, REPAIR_LIFT, 1,
         [](Warship& w, int) {
             // Lift 0 is not the one repaired; the report of one elevator comes from lift 1.
             w.lift_damage[0] = 2;
             w.lift_damage[1] = 1;
         },
         {10}, "repaired one elevator."},
        {c.cruiser, REPAIR_LIFT, 1, [](Warship& w, int) { w.lift_damage[1] = 1; }, {10},
         "repaired one catapult."},
    };
    for (const Case& k : cases) {
        const int s = add_ship(k.cls, 0);
        name_ship(s, "Enterprise");
        viewpoint = static_cast<i16>(s);
        k.setup(warship[s], s);
        int a = -1, b = -1;
        ASSERT_TRUE(repairs_needed(s, k.type, a, b)) << k.words;
        // The second die settles extras such as the word about: a 3 leaves it out of the pumping
        // report, where a 4 put it in earlier.
        for (const int d : k.dice)
            if (d != 0) queue_dice({d});
        EXPECT_EQ(said([&] { carry_out_repair(s, k.type, k.parties, a, b); }),
                  std::string("Executive Officer Enterprise. Damage Control parties have successfully ") +
                      k.words + " ")
            << k.words;
        EXPECT_EQ(dice_left(), 0) << k.words;
    }
}

// A ship nobody reads repairs all the same, in silence, and takes no die for
// the words of a report.
TEST_F(DamageControl, RepairsOnAShipNobodyReadsAreMadeInSilence) {
    // Both ways to silence are tried: the viewpoint is on another ship, or it is on this one but
    // no crew is left.
    const int bb = ship_at(c.battleship);
    const int dd = ship_at(c.destroyer, 430);
    struct Case {
        const char* what;
        int watched;
        u16 crew;
    } cases[] = {
        {"another ship is watched", dd, 900},
        {"no one left to report", bb, 0},
    };
    for (const Case& k : cases) {
        Warship& w = warship[bb];
        w.crew[0] = k.crew;
        viewpoint = static_cast<i16>(k.watched);
        // Filled again for each case, since the pumping in the one before took 75 tons away.
        w.controlled_flood = 500;
        queue_dice({9});  // pumped out; no d6 for "about"
        EXPECT_EQ(shown([&] { carry_out_repair(bb, REPAIR_PUMP_OUT, 1, 0, 0); }), "") << k.what;
        EXPECT_EQ(w.controlled_flood, 500 - 75) << k.what;
        EXPECT_EQ(dice_left(), 0) << k.what;
    }
    // Officers back on an unwatched ship: no word of it either.
    viewpoint = static_cast<i16>(dd);
    // The case before left the ship without a crew, and officers need one to come back to.
    warship[bb].crew[0] = 900;
    // With the flood gone the returning officers have no repair to start, so a single die is
    // enough.
    warship[bb].controlled_flood = 0;
    warship[bb].system_damage = DC_OFFICERS_INJURED;
    queue_dice({7});
    EXPECT_EQ(shown([&] { damage_control(); }), "");
    EXPECT_EQ(warship[bb].system_damage, 0);
    EXPECT_EQ(dice_left(), 0);
}

// In one round the officers come back first and the parties they organise
// set to work at once; each success is its own panel, in the order of the
// work.
TEST_F(DamageControl, ARoundsReportsComeInTheOrderOfTheWork) {
    const int bb = ship_at(c.battleship);
    name_ship(bb, "Idaho");
    viewpoint = static_cast<i16>(bb);
    Warship& w = warship[bb];
    w.system_damage = DC_OFFICERS_INJURED | WIRELESS_DAMAGED;
    w.controlled_fire = 2;
    w.rudder_state = 1;
    // Back (7); seven parties at rest: one puts out the fire (1 + 10), one
    // mends the rudder (9), one fails at the wireless (6).
    queue_dice({7, 10, 9, 6});
    EXPECT_EQ(said([&] { damage_control(); }),
              "Executive Officer Idaho. Damage Control parties have been re-organised and are ready to go. "
              "Executive Officer Idaho. Damage Control parties have successfully put out all of the fire. "
              "Executive Officer Idaho. Damage Control parties have successfully repaired the rudder. ");
    EXPECT_EQ(dice_left(), 0);
    // The officers' flag is cleared by itself, and the wireless damage beside it in the same field
    // must survive.
    EXPECT_EQ(w.system_damage, WIRELESS_DAMAGED);
}

}  // namespace
