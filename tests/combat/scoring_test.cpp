/*
 * Checks the reckoning at the end of a battle: what damage and sinkings are worth, who gains from
 * men and planes lost, which verdict the margin earns and when play may stop. Tests plant state
 * straight in global tables such as warship, lifeboat and total_casualties, call a scoring
 * function, then read its result, the tables or the captured panel text. Showing the score also
 * changes state: it applies the last losses, so casualties and tot_points are read after that
 * call. Side 0 is American and side 1 Japanese, and one side's loss scores for the other.
 */
#include "combat/scoring.h"

#include <gtest/gtest.h>

#include "combat/rescue.h"
#include "core/game_clock.h"
#include "core/scenario.h"
#include "core/squares.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Scoring : public ::testing::Test {
protected:
    // Holds the ship class numbers (f.c) and the two task force numbers (f.us, f.jp). It is
    // refilled after the reset, since the numbers refer to the tables just rebuilt.
    TwoFleets f;

    void SetUp() override {
        reset_combat_world();
        f = build_two_fleets();
        clock_hours = 30;  // not the end hour: a computer-only game's panels only pause
    }

    // The whole score as shown, on one line.
    std::string score_shown(int reader = NONE) {
        // The panels are captured and joined into one string, so a sentence can be searched for
        // whole even where a panel breaks it over lines.
        return joined(shown([&] { show_points(reader); }));
    }
};

TEST_F(Scoring, DamagePointsAreSummedThenCapped) {
    const int dd = add_ship(f.c.destroyer, 0);
    warship[dd].uncontrolled_fire = 30;       // 15
    warship[dd].uncontrolled_flood = 640;     // 40 % of 1600 tons: 13
    // 15 + 13 = 28 is more than a destroyer's 24 sunk points, so 24 is used; a ship scores a
    // quarter of that, rounded up, which gives 6.
    EXPECT_EQ(assess_damage(dd), (24 + 3) / 4);

    const int ca = add_ship(f.c.cruiser, 0);
    warship[ca].rudder_state = 1;
    EXPECT_EQ(assess_damage(ca), 2) << "a single point counts as two";
    warship[ca].rudder_state = 2;
    warship[ca].system_damage = 1 | 2 | 4;  // bridge 2, wireless mast 1, director 1
    warship[ca].engine_level = 1;
    // The three system bits give 2 + 1 + 1 = 4, and rudder and engine the other 6. The total of 10
    // is still under the cruiser's cap of 12, so this case shows the plain sum.
    EXPECT_EQ(assess_damage(ca), 4 + 4 + 2);
    warship[ca].system_damage = 1 | 2 | 4 | 8 | 16;
    EXPECT_EQ(assess_damage(ca), 12) << "capped at (48 + 3) / 4";

    const int base = add_ship(f.c.airbase, 0);
    warship[base].uncontrolled_fire = 250;
    // A fire of 250 at the rate above would be 125 points. The base stops at its full 100, without
    // the division by four that ships get.
    EXPECT_EQ(assess_damage(base), 100) << "a shore unit up to all its sunk points";
    // No damage stays at zero: the rule that one point counts as two does not lift an untouched
    // ship.
    EXPECT_EQ(assess_damage(add_ship(f.c.battleship, 1)), 0);
}

TEST_F(Scoring, DamagedTurretsCountTheirShellsAndCarriersTheirDeckAndLifts) {
    const int bb = add_ship(f.c.battleship, 0);
    naval_gun[3].shell_weight = 2100;  // shell factor 21
    class_[f.c.battleship].main_gun = 3;
    class_[f.c.battleship].secondary_gun = NONE;
    armament[bb].n_turrets[0] = 3;
    set_turret_state(bb, 0, 0, 1);
    set_turret_state(bb, 0, 2, 2);
    // 66 points exceed the battleship's 60, so the cap decides here. The shell weight is lowered
    // further down to get a total under the cap, where single turrets can be told apart.
    EXPECT_EQ(assess_damage(bb), 15) << "22 + 44, capped at (60 + 3) / 4";
    warship[bb].deck_damage = 40;  // no flight deck: no points
    set_turret_state(bb, 0, 2, 3);
    naval_gun[3].shell_weight = 200;  // factor 2
    // State 1 gave 22 with factor 21, which fits one more than the factor, so 3 with factor 2.
    // That is the whole total: neither the turret in state 3 nor the deck damage adds anything.
    EXPECT_EQ(assess_damage(bb), 3);

    const int cv = add_ship(f.c.carrier, 0);
    class_[f.c.carrier].aircraft = 80;
    class_[f.c.carrier].lifts = 3;
    warship[cv].deck_damage = 10;  // (10 + 2) / 4
    warship[cv].lift_damage[0] = 1;
    warship[cv].lift_damage[1] = 2;
    warship[cv].lift_damage[3] = 2;  // past the class's lifts: not there
    EXPECT_EQ(assess_damage(cv), 3 + 1 + 2);
}

TEST_F(Scoring, SunkPointsByTypeAndCarriersByTheirAircraft) {
    class_[f.c.carrier].aircraft = 90;
    // A carrier's value follows its aircraft, 3 x 90 = 270, so the aircraft count must be set
    // before the loop. The other types have fixed values.
    const int cases[][2] = {{f.c.carrier, 270}, {f.c.battleship, 60}, {f.c.cruiser, 48},
                            {f.c.light_cruiser, 40}, {f.c.destroyer, 24}, {f.c.transport, 20},
                            {f.c.submarine, 60}, {f.c.airbase, 100}};
    for (const auto& k : cases) EXPECT_EQ(get_sunk_points(add_ship(k[0], 0)), k[1]) << k[0];
}

TEST_F(Scoring, TheLastLossesSinkTheSinkingAndThinTheDamaged) {
    const int sinking = add_ship(f.c.cruiser, 0);
    warship[sinking].status = SINKING;
    warship[sinking].crew[0] = 600;
    const int base = add_ship(f.c.airbase, 0);
    warship[base].status = SINKING;
    warship[base].crew[0] = 400;
    const int hurt = add_ship(f.c.battleship, 1);
    warship[hurt].crew[0] = 1500;
    warship[hurt].uncontrolled_fire = 20;  // 10 of 60 sunk points
    // The text is dropped on purpose. The call is made for its side effect, the last losses, which
    // the lines below read from the tables.
    score_shown();
    EXPECT_EQ(warship[sinking].status, SUNK);
    EXPECT_EQ(warship[sinking].crew[0], 300);
    EXPECT_EQ(warship[base].status, SINKING) << "a shore unit keeps its status";
    // The base loses a quarter of its 400 men, where the sinking cruiser lost half of its 600.
    EXPECT_EQ(warship[base].crew[0], 300);
    // Damage of 10 out of 60 sunk points kills the same share of the crew: 1500 x 10 / 60 = 250.
    EXPECT_EQ(warship[hurt].crew[0], 1500 - 250);
    EXPECT_EQ(total_casualties[0][0], 300 + 100);
    EXPECT_EQ(total_casualties[1][0], 250);
}

TEST_F(Scoring, ARaftLeftAfloatIsLostOnOneOrTwo) {
    for (int r = 0; r < 3; ++r) {
        lifeboat[r] = Liferaft{};  // no men left over from another test
        lifeboat[r].nation = 11;
        lifeboat[r].men[0] = 100;  // crew count as survivors
        lifeboat[r].men[2] = 10;   // the other side's men held prisoner
        lifeboat[r].x = lifeboat[r].y = static_cast<i16>(500 + r);
        lifeboat[r].next_in_row = NONE;
        // Rafts are found through the list for their row. Each one here has a row to itself, so it
        // is both head and end of its list.
        y_lifeboats[500 + r] = static_cast<u8>(r);
    }
    // One die is used for each raft, in order: 1 and 2 lose rafts 0 and 2, while 3 spares raft 1.
    queue_dice({1, 3, 2});
    score_shown();
    // Two rafts lost with 100 crew each. The crew go to column 1, survivors, and not to column 0,
    // and the 2 x 10 prisoners go to column 2.
    EXPECT_EQ(total_casualties[1][1], 200);
    EXPECT_EQ(total_casualties[1][2], 20);
    // Nation 0 marks the raft's entry as no longer in use.
    EXPECT_EQ(lifeboat[0].nation, 0);
    EXPECT_EQ(lifeboat[1].men[0], 100) << "a raft that survives keeps its men";
    EXPECT_EQ(lifeboat[2].nation, 0);
}

TEST_F(Scoring, MenKilledScoreForTheOtherSide) {
    total_casualties[1][0] = 105;  // Japanese crew: 10 for the Americans
    total_casualties[1][1] = 19;   // Japanese survivors: 1
    // Prisoners are booked under the side that holds them, not their own, so row 0 here counts
    // Japanese dead and still scores for the Americans.
    total_casualties[0][2] = 30;   // Japanese prisoners killed aboard American ships: 3
    total_casualties[1][3] = 5;    // Japanese airmen: 2
    total_casualties[0][4] = 3;    // Japanese airmen prisoners: 1
    total_casualties[0][0] = 1000; // American crew: 100 for the Japanese
    const std::string out = score_shown();
    // Each group is rounded down by itself, ten sailors or two airmen to a point. Adding the
    // groups first would give 154 / 10 = 15 for the sailors instead of 10 + 1 + 3 = 14.
    EXPECT_EQ(tot_points[0], 10 + 1 + 3 + 2 + 1);
    EXPECT_EQ(tot_points[1], 100);
    EXPECT_NE(out.find("Casualties: A total of 1000 American ships crew, 0 American aircrew, 154 "
                       "Japanese ships crew, and 8 Japanese aircrew were killed in the fighting."),
              std::string::npos) << out;
}

TEST_F(Scoring, EachPlaneLostScoresAPointForTheOtherSide) {
    total_planes_lost[0] = 12;
    total_planes_lost[1] = 30;
    const std::string out = score_shown();
    EXPECT_NE(out.find("Air losses: A total of 12 American aircraft and 30 Japanese aircraft were "
                       "lost in the battle."),
              std::string::npos) << out;
    EXPECT_EQ(tot_points[0], 30);
    EXPECT_EQ(tot_points[1], 12);
}

TEST_F(Scoring, SunkDamagedAndPrisonerPanels) {
    class_[f.c.carrier].aircraft = 90;
    const int cv = add_ship(f.c.carrier, 1);
    warship[cv].status = SUNK;
    warship[cv].attacker_kind = 0;
    const int dd = add_ship(f.c.destroyer, 0);
    warship[cv].attacker = static_cast<u8>(dd);
    const int lost = add_ship(f.c.transport, 1);
    warship[lost].status = SUNK;
    // With no attacker recorded the panel says "unknown causes", but the other side gets the
    // points all the same.
    warship[lost].attacker = NONE;
    const int holder = add_ship(f.c.cruiser, 0);
    // Crew columns 2 and 4 are captured sailors and airmen. They score like the dead, rounded
    // down: 25 / 10 = 2 and 3 / 2 = 1, together 3.
    warship[holder].crew[2] = 25;
    warship[holder].crew[4] = 3;
    warship[dd].rudder_state = 1;
    const std::string out = score_shown();
    EXPECT_NE(out.find("Score Fleet Carrier Ship0 was sunk by Destroyer Ship1, 270 points."),
              std::string::npos) << out;
    EXPECT_NE(out.find("Score Transport Ship2 was sunk by unknown causes, 20 points."), std::string::npos)
        << out;
    EXPECT_NE(out.find("Score Destroyer Ship1 has suffered 2 points worth of damage."),
              std::string::npos) << out;
    EXPECT_NE(out.find("Score Ship3 is holding 25 ships crew and 3 aircrew as prisoners. 3 points."),
              std::string::npos) << out;
    EXPECT_EQ(tot_points[0], 270 + 20 + 3);
    // The damage points, and a tenth of a point for each of the 41 men the
    // destroyer's damage killed at the end.
    EXPECT_NE(out.find("A total of 41 American ships crew,"), std::string::npos) << out;
    EXPECT_EQ(tot_points[1], 2 + 4);
    EXPECT_NE(out.find("Total Score The American fleet has scored 293 points. The Japanese fleet has "
                       "scored 6 points."),
              std::string::npos) << out;
}

TEST_F(Scoring, TheIslandsCaptureIsWorthAHundredToTheCaptor) {
    // Nation 0 together with flags 2 in task force 0 is the state the score reads as the island
    // taken by the Japanese.
    tf[0].nation = 0;
    tf[0].flags = 2;
    const std::string out = score_shown();
    EXPECT_NE(out.find("Tarvik island has been captured by the Japanese: 100 points."), std::string::npos)
        << out;
    EXPECT_EQ(tot_points[1], 100);
    EXPECT_EQ(tot_points[0], 0);
}

TEST_F(Scoring, TheMarginNamesTheResult) {
    struct Case {
        int american, japanese;
        // The difference alone decides, and it is read the same way for both sides. A margin of 49
        // is a draw and 50 is not; 899 is decisive and 900 complete; 1199 is still complete, while
        // 1200 is incredible.
        const char* verdict;
    } cases[] = {
        {812, 300, "a significant victory for Admiral Fletcher and the American Fleet."},
        {300, 300, "a draw."},
        {300, 349, "a draw."},
        {300, 350, "an insignificant victory for Admiral Nagumo and the Japanese Fleet."},
        {350, 300, "an insignificant victory for Admiral Fletcher and the American Fleet."},
        {349, 300, "a draw."},
        {1500, 300, "an incredible victory for Admiral Fletcher and the American Fleet."},
        {0, 1199, "a complete victory for Admiral Nagumo and the Japanese Fleet."},
        {1100, 200, "a complete victory for Admiral Fletcher and the American Fleet."},
        {1099, 200, "a decisive victory for Admiral Fletcher and the American Fleet."},
        {0, 399, "a marginal victory for Admiral Nagumo and the Japanese Fleet."},
    };
    for (const Case& k : cases) {
        init_lifeboats();
        // Planes lost score for the other side: a simple way to a score.
        total_planes_lost[1] = static_cast<i16>(k.american);
        total_planes_lost[0] = static_cast<i16>(k.japanese);
        // The key is queued before the call, because assess_result asks its question before it
        // shows the results.
        press("y");
        const std::string out = joined(shown([] { assess_result(); }));
        EXPECT_NE(out.find("The carrier battle is over. Ready for the results (Y):"), std::string::npos);
        EXPECT_NE(out.find(std::string("Result: This battle should be considered ") + k.verdict),
                  std::string::npos) << out;
    }
}

TEST_F(Scoring, TheResultsAreReadOnTheHumanFlagship) {
    const int flagship = add_ship(f.c.cruiser, 1);
    human[1] = static_cast<u16>(flagship);
    // The y answers the question and the spaces are keys for the panels after it, which wait for a
    // reader once a human flagship exists.
    press("y      ");
    const std::string out = joined(shown([] { assess_result(); }));
    EXPECT_NE(out.find("Result: Ship0. This battle should be considered a draw."), std::string::npos) << out;
}

TEST_F(Scoring, TheBattleMayEndEarlyOnlyAfterTenWithTheFleetsApart) {
    // A sector is 40 squares wide, so 40 * n + 20 is the centre of sector n. The fleets start at
    // sectors 10 and 22, 12 apart.
    const int us = add_ship_at(f.c.cruiser, 0, 40 * 10 + 20, 40 * 10 + 20, N, f.us);
    const int jp = add_ship_at(f.c.cruiser, 1, 40 * 22 + 20, 40 * 10 + 20, N, f.jp);
    tf[f.us].sx = tf[f.us].sy = 10;
    tf[f.jp].sx = 22;
    tf[f.jp].sy = 10;
    EXPECT_EQ(get_closest_nme_tf(0, 10, 10), 12);
    clock_hours = 9;
    clock_mins = 54;
    EXPECT_FALSE(ok_to_end());
    clock_hours = 10;
    clock_mins = 0;
    EXPECT_TRUE(ok_to_end());
    remove_ship(jp);
    place_ship(jp, 40 * 15 + 20, 40 * 10 + 20, N);  // 5 sectors
    EXPECT_FALSE(ok_to_end());
    set_daylight(0);
    // Hours run on past midnight instead of starting again at 0. Taken as 2 o'clock, this would
    // fail the test for ten o'clock.
    clock_hours = 26;  // two in the morning of the second day
    EXPECT_TRUE(ok_to_end()) << "at night 4 sectors are enough";
    set_daylight(2);
    clock_hours = 12;
    // Noon with 5 sectors between the fleets was refused above, so it is the empty force that
    // allows the end here.
    tf[f.jp].n_ships = 0;
    EXPECT_TRUE(ok_to_end()) << "one side has no force at sea";
    (void)us;
}

TEST_F(Scoring, NoEnemyForceAtSeaIsFiftyThreeSectorsAway) {
    // Both task forces exist but have no ships, so they do not count, and the search returns its
    // upper limit.
    EXPECT_EQ(get_closest_nme_tf(0, 10, 10), N_SECTORS);
}

}  // namespace
