/*
 * Puts crews into liferafts, has ships pick them up again, and checks the head counts, raft
 * bookkeeping and officers' messages that result. man_the_lifeboats moves men from a ship or air
 * section into a free lifeboat entry, and rescue_lifeboats or all_rescues moves them on into a
 * rescuer's crew array. Both arrays share one slot order: crew, survivors, prisoners, aircrew
 * survivors, aircrew prisoners. Ships, rafts, sections and loss totals are globals, so the fixture
 * rebuilds the world before each test. Where a message is expected, key presses are supplied
 * before the call and shown captures the text.
 */
#include "combat/rescue.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "combat/air_sections.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Rescue : public ::testing::Test {
protected:
    TwoFleets f;

    // The class indices come from build_two_fleets, so the crew sizes can only be set after it.
    // Later numbers rest on them: a destroyer's 300 gives a raft load of 150, and a submerged
    // submarine's 60 lets 6 men out.
    void SetUp() override {
        reset_combat_world();
        f = build_two_fleets();
        class_[f.c.destroyer].crew = 300;
        class_[f.c.cruiser].crew = 600;
        class_[f.c.submarine].crew = 60;
    }

    int ship_at(int cls, u8 nation, int x, int y) {
        return add_ship_at(cls, nation, x, y, N, nation == 0 ? f.us : f.jp);
    }
    // A raft counts as in use when its nation is nonzero. Launched rafts store the nation plus 10,
    // so nation 0 becomes 10 and is not mistaken for a free entry.
    static int rafts_in_use() {
        int n = 0;
        for (const Liferaft& r : lifeboat) n += r.nation != 0;
        return n;
    }
};

// The raft holds half the class crew, 300 / 2 = 150. The smaller groups board first, 3 + 2 + 5 +
// 10 = 20, which leaves 130 places for the 280 crew. The other 150 are booked as casualties, and
// the ship's own slots all drop to zero.
TEST_F(Rescue, AnAbandonedDestroyerFillsHalfARaftPrisonersFirstAndFloodsToSinking) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    Warship& w = warship[dd];
    w.crew[0] = 280;
    w.crew[1] = 10;  // survivors
    w.crew[2] = 5;   // prisoners
    w.crew[3] = 2;   // aircrew survivors
    w.crew[4] = 3;   // aircrew prisoners
    w.controlled_flood = 200;
    w.uncontrolled_flood = 100;
    ASSERT_EQ(man_the_lifeboats(0, dd, 400, 400), 1);
    const Liferaft& r = lifeboat[0];
    EXPECT_EQ(r.nation, 10);
    EXPECT_EQ(r.men[4], 3);
    EXPECT_EQ(r.men[3], 2);
    EXPECT_EQ(r.men[2], 5);
    EXPECT_EQ(r.men[1], 10);
    EXPECT_EQ(r.men[0], 150 - 20);
    for (u16 m : w.crew) EXPECT_EQ(m, 0);
    EXPECT_EQ(total_casualties[0][0], 280 - 130);
    EXPECT_EQ(w.controlled_flood, 0);
    EXPECT_EQ(w.uncontrolled_flood, 1600) << "raised to the displacement";
    // The row table holds the index of the first raft at that y, so 0 here means raft 0 and an
    // empty row reads NONE.
    EXPECT_EQ(y_lifeboats[400], 0);
    EXPECT_TRUE(any_lifeboats(400, 400));
    EXPECT_FALSE(any_lifeboats(401, 400));
}

// The crew is not set here because a new ship starts with its class's full 300, of whom half fit
// in the raft.
TEST_F(Rescue, TheFirstOfficerReportsTheLaunchOnTheHumanFlagship) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    human[0] = static_cast<u16>(dd);
    press(" ");
    const std::string out = shown([&] { man_the_lifeboats(0, dd, 400, 400); });
    EXPECT_EQ(joined(out),
              "First Officer Ship0. The liferafts have been launched, and 150 crew have manned them.");
}

TEST_F(Rescue, ASubmergedBoatGetsATenthOfItsMenOut) {
    const int boat = ship_at(f.c.submarine, 1, 600, 600);
    // sub is indexed by the ship's own number, so the boat must have a number inside that array
    // before its depth is written.
    ASSERT_LT(boat, MAX_SUBMARINES);
    sub[boat].depth = 60;
    warship[boat].crew[0] = 60;
    man_the_lifeboats(0, boat, 600, 600);
    EXPECT_EQ(lifeboat[0].men[0], 6);
    EXPECT_EQ(lifeboat[0].nation, 11);
    EXPECT_EQ(total_casualties[1][0], 54);
}

// A failed launch returns 0 and leaves the crew count untouched, so nobody is lost or moved when
// there is no free raft.
TEST_F(Rescue, WithEveryRaftInUseTheCrewStruggleAndStayAboard) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    for (int k = 0; k < MAX_LIFEBOATS; ++k) lifeboat[k].nation = 10;
    human[0] = static_cast<u16>(dd);
    press(" ");
    int launched = 1;
    const std::string out = shown([&] { launched = man_the_lifeboats(0, dd, 400, 400); });
    EXPECT_EQ(launched, 0);
    EXPECT_EQ(warship[dd].crew[0], 300);
    EXPECT_NE(joined(out).find("The crew are struggling to launch the liferafts."), std::string::npos);
}

// With 3 as the first argument the second one is an air section, not a ship. One plane with a crew
// of 3 puts 3 men in the aircrew survivor slot, not the crew slot.
TEST_F(Rescue, AnAirSectionsCrewGoesIntoARaftAsAircrewSurvivors) {
    air_class[2].crew = 3;
    air_class[2].nation = 1;
    section[0].aircraft = 2;
    section[0].planes = 1;
    section[0].status = ST_AIRBORNE;
    n_sections = 1;
    ASSERT_EQ(man_the_lifeboats(3, 0, 700, 700), 1);
    EXPECT_EQ(lifeboat[0].nation, 11);
    EXPECT_EQ(lifeboat[0].men[3], 3);
    EXPECT_EQ(total_in_lifeboat(0), 3);
}

// A raft of the first nation on (400, 400) with these men.
static int raft_of(std::initializer_list<u16> men, int nation = 0) {
    lifeboat[0] = Liferaft{};
    lifeboat[0].nation = static_cast<u8>(nation + 10);
    // Values fill the slots from crew onwards, and slots left out of the list stay zero from the
    // reset above.
    int c = 0;
    for (u16 m : men) lifeboat[0].men[c++] = m;
    lifeboat[0].x = lifeboat[0].y = 400;
    lifeboat[0].source = NONE;
    lifeboat[0].next_in_row = y_lifeboats[400];
    y_lifeboats[400] = 0;
    return 0;
}

TEST_F(Rescue, OwnShipsTakeSurvivorsAndTheEnemyTakesPrisonersWhosePrisonersGoFree) {
    struct Case {
        u8 rescuer_nation;
        int survivors, prisoners, aircrew_survivors, aircrew_prisoners;
    } cases[] = {
        {0, 150 + 4, 7, 2, 1},  // own side: crew and survivors as survivors
        {1, 7, 150 + 4, 1, 2},  // the enemy: prisoners, and their prisoners free
    };
    // Both cases load the same raft, and only the rescuer's side differs. For the enemy the groups
    // swap: 150 + 4 become 154 prisoners while the raft's 7 prisoners become survivors, and the
    // aircrew pair 2 and 1 becomes 1 and 2.
    for (const Case& k : cases) {
        reset_combat_world();
        f = build_two_fleets();
        const int rescuer = ship_at(f.c.cruiser, k.rescuer_nation, 400, 400);
        warship[rescuer].crew[0] = 600;
        raft_of({150, 4, 7, 2, 1});
        rescue_lifeboats(rescuer, 400, 400);
        const Warship& w = warship[rescuer];
        EXPECT_EQ(w.crew[0], 600);
        EXPECT_EQ(w.crew[1], k.survivors) << int(k.rescuer_nation);
        EXPECT_EQ(w.crew[2], k.prisoners);
        EXPECT_EQ(w.crew[3], k.aircrew_survivors);
        EXPECT_EQ(w.crew[4], k.aircrew_prisoners);
        EXPECT_EQ(rafts_in_use(), 0) << "an emptied raft is freed";
        EXPECT_EQ(y_lifeboats[400], NONE) << "and leaves its row";
    }
}

// The report depends on viewpoint being the rescuer, and the raft's source supplies the ship name.
// The totals cover everyone aboard, so the 5 prisoners already held are included, and the empty
// aircrew prisoner group is left out of the sentence.
TEST_F(Rescue, TheFirstOfficerOfAReadingShipReportsWhoIsAboard) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    viewpoint = static_cast<i16>(dd);
    warship[dd].crew[2] = 5;
    raft_of({120, 0, 0, 2});
    lifeboat[0].source = 7;
    std::snprintf(warship[7].name, sizeof warship[7].name, "Astoria");
    press(" ");
    const std::string out = shown([&] { rescue_lifeboats(dd, 400, 400); });
    EXPECT_EQ(joined(out), "First Officer Ship0. We have picked up survivors from Astoria. We now have 120 "
                           "survivors and 5 prisoners and 2 aircrew survivors on board.");
}

// The limit is 8 x 600 = 4800, and the ship's own 600 do not count against it. From 5000 men 200
// stay behind, so the raft keeps its entry and its place in the row.
TEST_F(Rescue, AShipTakesEightTimesItsCrewInOnePhaseAndTheRestWait) {
    const int cruiser = ship_at(f.c.cruiser, 0, 400, 400);
    warship[cruiser].crew[0] = 600;
    EXPECT_EQ(get_max_on_board(cruiser), 4800);
    raft_of({5000});
    rescue_lifeboats(cruiser, 400, 400);
    EXPECT_EQ(warship[cruiser].crew[1], 4800);
    EXPECT_EQ(lifeboat[0].men[0], 200);
    EXPECT_EQ(rafts_in_use(), 1);
    EXPECT_EQ(y_lifeboats[400], 0);
}

// Each bar to rescuing is undone before the next is tried, so every refusal has a single cause.
// The speed limit lies between 7 points used, which passes, and 8, which fails.
TEST_F(Rescue, OnlyASlowSoundMannedShipRescues) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    warship[dd].points_used = 7;
    EXPECT_TRUE(capable_of_rescue(dd));
    warship[dd].points_used = 8;
    EXPECT_FALSE(capable_of_rescue(dd));
    warship[dd].points_used = 0;
    // 16 fire points are 8 damage points; a destroyer's cap of 6 keeps it
    // below that, so try it as a heavy cruiser, capped at 12.
    warship[dd].uncontrolled_fire = 16;
    class_[f.c.destroyer].type = Heavy_Cruiser;
    EXPECT_FALSE(capable_of_rescue(dd));
    class_[f.c.destroyer].type = Destroyer;
    warship[dd].uncontrolled_fire = 0;
    warship[dd].crew[0] = 0;  // abandoned: nobody to haul them in
    EXPECT_FALSE(capable_of_rescue(dd));
    warship[dd].crew[0] = 300;
    warship[dd].status = SINKING;
    EXPECT_FALSE(capable_of_rescue(dd));
    warship[dd].status = AFLOAT;
    remove_ship(dd);
    distant_warship(dd);
    EXPECT_FALSE(capable_of_rescue(dd));
}

// The ship shares a square with its raft, but launching emptied its crew, and a ship without crew
// cannot rescue.
TEST_F(Rescue, TheAbandonedShipDoesNotPickUpItsOwnRaftAgain) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    man_the_lifeboats(0, dd, 400, 400);
    all_rescues();
    EXPECT_EQ(lifeboat[0].men[0], 150);
    EXPECT_EQ(warship[dd].crew[1], 0);
}

TEST_F(Rescue, ARaftIsSeenNearerAtNightThanByDay) {
    const int dd = ship_at(f.c.destroyer, 0, 400, 400);
    struct Case {
        int phase, distance;
        bool seen;
    } cases[] = {{0, 3, true}, {0, 4, false}, {1, 5, true}, {1, 6, false}, {2, 7, true}, {2, 8, false}};
    for (const Case& k : cases) {
        set_daylight(k.phase);
        raft_of({10});
        // Only x moves, so the raft still belongs to the row it was linked into. The cases put the
        // sight limit at 3, 5 and 7 squares for phases 0, 1 and 2.
        lifeboat[0].x = static_cast<i16>(400 + k.distance);
        EXPECT_EQ(visible_lifeboat(dd, 0), k.seen) << k.phase << " " << k.distance;
        EXPECT_EQ(first_visible_liferaft(dd), k.seen ? 0 : NONE);
    }
    set_daylight(2);
    visibility = 3;  // six squares: mist hides what daylight would show
    // Six squares is inside the daylight limit of 7, so only the mist can hide this raft, and a
    // raft at exactly six is already out of sight.
    lifeboat[0].x = 406;
    EXPECT_FALSE(visible_lifeboat(dd, 0));
}

TEST_F(Rescue, TheHumanAdmiralRescuedByHisOwnForceTakesCommandAgain) {
    const int flagship = ship_at(f.c.cruiser, 0, 400, 400);
    const int dd = ship_at(f.c.destroyer, 0, 404, 404);
    human[0] = static_cast<u16>(flagship);
    warship[flagship].crew[0] = 600;
    press(" ");  // the launch report
    man_the_lifeboats(0, flagship, 400, 400);
    // The flagship leaves the map so that the destroyer, moved onto the raft's square, is the ship
    // that makes the rescue. Its 2 points used keep it under the limit of 8.
    warship[flagship].status = SUNK;
    remove_ship(flagship);
    remove_ship(dd);
    place_ship(dd, 400, 400, N);
    warship[dd].points_used = 2;
    press("      ");
    const std::string out = shown([] { all_rescues(); });
    EXPECT_EQ(out.find("We have picked up survivors"), std::string::npos)
        << "the destroyer is nobody's reading flagship yet";
    EXPECT_NE(joined(out).find("Welcome aboard Admiral Fletcher, I hope your liferaft was comfortable."),
              std::string::npos) << out;
    EXPECT_NE(joined(out).find("I assume you are able to resume command."), std::string::npos) << out;
    EXPECT_EQ(warship[dd].special_task, TASK_TAKE_FLAG);
    EXPECT_EQ(human[0], dd) << "the bridge moves with the admiral";
}

// Half of the cruiser's 600 reach the raft, and all 300 become prisoners of the enemy destroyer.
// Capture gives that ship no flag task, unlike a rescue by the admiral's own side.
TEST_F(Rescue, TheHumanAdmiralPickedUpByTheEnemyIsAPrisoner) {
    const int flagship = ship_at(f.c.cruiser, 0, 400, 400);
    human[0] = static_cast<u16>(flagship);
    press(" ");  // the launch report
    man_the_lifeboats(0, flagship, 400, 400);
    warship[flagship].status = SUNK;
    remove_ship(flagship);
    const int enemy = ship_at(f.c.destroyer, 1, 400, 400);
    warship[enemy].points_used = 0;
    press("      ");
    const std::string out = shown([] { all_rescues(); });
    EXPECT_NE(joined(out).find("I will inform Admiral Nagumo that you are our prisoner."), std::string::npos)
        << out;
    EXPECT_EQ(warship[enemy].special_task, NO_TASK);
    EXPECT_EQ(warship[enemy].crew[2], 300);
}

TEST_F(Rescue, PlanesAboardAreLostSectionBySectionCountingOnlyUnarmedOnes) {
    const int carrier = ship_at(f.c.carrier, 0, 400, 400);
    air_class[1].crew = 2;
    air_class[1].nation = 0;
    // Three sections in the ship's chain: armed on deck, below deck, airborne.
    const u8 status[3] = {2, 1, 10};
    for (int s = 0; s < 3; ++s) {
        section[s].aircraft = 1;
        section[s].planes = 3;
        section[s].status = status[s];
        section[s].base_ship = static_cast<u8>(carrier);
        // Links the sections as 0, 1, 2 and ends the chain with NONE. The armed section comes
        // first, so had it used up the count of one, section 1 would have kept its planes.
        section[s].next_on_ship = static_cast<u8>(s + 1 < 3 ? s + 1 : NONE);
    }
    section[0].load = 4;
    n_sections = 3;
    warship[carrier].first_section = 0;
    destroy_carrier_planes(carrier, 1, 1);
    EXPECT_EQ(section[0].planes, 0);
    EXPECT_EQ(section[1].planes, 0) << "the armed section did not count";
    EXPECT_EQ(section[2].planes, 3) << "airborne planes are not aboard";
    // Two sections of 3 planes with 2 men each give 12 aircrew survivors and 6 planes lost.
    EXPECT_EQ(warship[carrier].crew[3], 12) << "their crews stay with the ship";
    EXPECT_EQ(total_planes_lost[0], 6);
}

}  // namespace
