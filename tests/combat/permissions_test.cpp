/*
 * Exercises the yes-or-no questions put to an admiral and the way a task force's flag passes
 * between ships. A transfer takes two steps, called in order: transfer_flags() asks once the ships
 * are side by side and leaves a task on the receiving ship, and special_tasks() carries that task
 * out. Direct calls of new_flagship() show what the move itself changes: places in the force,
 * roles, orders, guides, anchors, and who commands or watches. Other tests cover the limits for
 * conveying the flag, the search for the nearest ship, standard roles and the panels for rescued
 * admirals.
 */
#include "combat/permissions.h"

#include <gtest/gtest.h>

#include "command/reorganise.h"
#include "command/tf_course.h"
#include "core/predicates.h"
#include "core/squares.h"
#include "core/weather.h"
#include "support/combat.h"
#include "support/world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Permissions : public ::testing::Test {
protected:
    // Ship classes and the two task forces, us on side 0 and jp on side 1; the handles are valid
    // only after SetUp.
    TwoFleets f;
    int flagship = NONE, escort = NONE;

    void SetUp() override {
        reset_combat_world();
        f = build_two_fleets();  // the records afresh; the weather and clock stay
        flagship = add_ship_at(f.c.carrier, 0, 400, 400, N, f.us);
        escort = add_ship_at(f.c.cruiser, 0, 402, 400, N, f.us);
        warship[flagship].role = CTF;
        warship[escort].role = HvE;
        // The force's sector agrees with its ships' squares: sectors are 40 squares wide, so
        // square 400 lies in sector 400 / 40 = 10.
        tf[f.us].sx = tf[f.us].sy = 10;
        human[0] = static_cast<u16>(flagship);
    }
};

TEST_F(Permissions, TheQuestionNamesTheAdmiralTheDeedAndTheTarget) {
    const int enemy = add_ship_at(f.c.battleship, 1, 420, 420, N, f.jp);
    struct Case {
        // For the gunnery questions the slot picks the side named in the text: 1 reads as port, 2
        // as starboard. The other rows pass 0.
        int kind, slot;
        const char* text;
    } cases[] = {
        {PERMIT_BREAK_SILENCE, 0,
         "Admiral Fletcher - permission to break radio silence with that signal sir (Y/N):"},
        {PERMIT_TORPEDOES, 0, "Admiral Fletcher - permission to fire torpedoes at Ship2 sir (Y/N):"},
        {PERMIT_TRAIN_SIGHTS, 1, "Admiral Fletcher - permission to train sights of port batteries on Ship2 sir (Y/N):"},
        {PERMIT_OPEN_FIRE, 2, "Admiral Fletcher - permission to open fire on Ship2 with starboard batteries sir (Y/N):"},
        {PERMIT_UNNAMED, 0, "Admiral Fletcher - permission to sir (Y/N):"},
        {PERMIT_TAKE_FLAG, 0, "Admiral Fletcher - permission to transfer you to Ship2 sir (Y/N):"},
    };
    for (const Case& k : cases) {
        press("y");
        int answer = 0;
        // The key is queued before the call, because the question is asked and answered inside it.
        const std::string out = shown([&] { answer = ask_permission(flagship, enemy, k.kind, k.slot); });
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(joined(out), std::string(k.text) + " > Y") << k.kind;  // the answer follows
    }
    // A key that is neither answer comes ahead of the n, and the result is still 0.
    press("xn");
    EXPECT_EQ(ask_permission(flagship, enemy, PERMIT_TORPEDOES, 0), 0);
}

TEST_F(Permissions, AFlagRequestWaitsUntilTheShipsAreAlongsideThenIsAskedOnce) {
    transfer_flagship[0] = static_cast<i16>(escort);
    transfer_flags();  // two squares apart: nothing asked
    EXPECT_EQ(transfer_flagship[0], escort);
    EXPECT_EQ(warship[escort].special_task, NO_TASK);

    // A ship changes square by being taken off and set down again. At 401 the escort is one square
    // from the flagship at 400, where the request is at last put to the admiral.
    remove_ship(escort);
    place_ship(escort, 401, 400, N);
    press("n");
    transfer_flags();
    EXPECT_EQ(transfer_flagship[0], NONE) << "a no drops the request";
    EXPECT_EQ(warship[escort].special_task, NO_TASK);

    // The refusal cleared the request, so it has to be entered again before the second question.
    transfer_flagship[0] = static_cast<i16>(escort);
    press("y");
    transfer_flags();
    EXPECT_EQ(transfer_flagship[0], NONE);
    // A yes only leaves the task on the escort; the flag has not moved yet.
    EXPECT_EQ(warship[escort].special_task, TASK_TAKE_FLAG);
}

TEST_F(Permissions, AGrantedTransferMovesTheFlagAndTheBridgeBeforeTheShipsMove) {
    remove_ship(escort);
    place_ship(escort, 401, 400, N);
    transfer_flagship[0] = static_cast<i16>(escort);
    press("y");
    transfer_flags();
    special_tasks();
    EXPECT_EQ(tf[f.us].ships[0], escort);
    EXPECT_EQ(human[0], escort);
    EXPECT_EQ(warship[escort].special_task, NO_TASK);
}

TEST_F(Permissions, TheFlagPassesOnlyInCalmSeasSlowlyAndWithNoEnemyNear) {
    remove_ship(escort);
    place_ship(escort, 401, 400, N);
    // The starting point is a permitted transfer, so each refusal below comes from the one
    // condition changed just before it. Wind passes at 7 and fails at 8, last_points passes at 10
    // and fails at 11, and an enemy passes at 7 squares and fails at 6.
    EXPECT_TRUE(ok_to_convey(flagship, escort));
    wind_strength = 8;
    EXPECT_FALSE(ok_to_convey(flagship, escort));
    wind_strength = 7;
    warship[escort].last_points = 11;
    EXPECT_FALSE(ok_to_convey(flagship, escort));
    warship[escort].last_points = 10;
    const int enemy = add_ship_at(f.c.destroyer, 1, 406, 400, N, f.jp);
    EXPECT_FALSE(ok_to_convey(flagship, escort)) << "an enemy 6 squares off";
    remove_ship(enemy);
    place_ship(enemy, 407, 400, N);
    EXPECT_TRUE(ok_to_convey(flagship, escort));
    remove_ship(enemy);
    place_ship(enemy, 401, 401, N);
    EXPECT_FALSE(ok_to_convey(flagship, enemy)) << "the flag never passes to the enemy";
}

TEST_F(Permissions, NearestShipCountsOnlyStrictlyNearerThanFifty) {
    int distance = 0;
    // With nobody found, distance comes back as the limit of 50 itself, so the return value has to
    // be tested for NONE.
    EXPECT_EQ(nearest_ship(flagship, distance, 1), NONE);
    EXPECT_EQ(distance, 50);
    add_ship_at(f.c.destroyer, 1, 450, 400, N, f.jp);  // 50 squares
    EXPECT_EQ(nearest_ship(flagship, distance, 1), NONE);
    const int near = add_ship_at(f.c.destroyer, 1, 449, 400, N, f.jp);
    EXPECT_EQ(nearest_ship(flagship, distance, 1), near);
    EXPECT_EQ(distance, 49);
}

TEST_F(Permissions, MovingTheFlagTradesPlacesAndRolesAndTheBridgeFollows) {
    const int destroyer = add_ship_at(f.c.destroyer, 0, 404, 400, N, f.us);
    warship[destroyer].role = Scn;
    // The escort moves from slot 1 to slot 0 and the old flagship takes slot 1, while the
    // destroyer in slot 2 is not disturbed.
    new_flagship(f.us, escort);
    const TaskForce& t = tf[f.us];
    EXPECT_EQ(t.ships[0], escort);
    EXPECT_EQ(t.ships[1], flagship);
    EXPECT_EQ(t.ships[2], destroyer);
    EXPECT_EQ(warship[escort].role, CTF);
    EXPECT_EQ(warship[flagship].role, CTF) << "a carrier in a carrier force";
    EXPECT_EQ(warship[escort].order, SHIP_COURSE);
    EXPECT_EQ(warship[flagship].order, SHIP_STATION);
    for (u8 a : t.anchor) EXPECT_EQ(a, escort);
    EXPECT_EQ(human[0], escort);
}

// The escort and a destroyer kept station on the flagship; the destroyer
// keeps it on the new flagship, and the new flagship on nobody.
TEST_F(Permissions, StationsOnTheFlagPassToTheNewFlagship) {
    const int destroyer = add_ship_at(f.c.destroyer, 0, 404, 400, N, f.us);
    warship[destroyer].role = Scn;
    warship[escort].guide = static_cast<u8>(flagship);
    warship[destroyer].guide = static_cast<u8>(flagship);
    new_flagship(f.us, escort);
    EXPECT_EQ(warship[escort].guide, NONE);
    EXPECT_EQ(warship[destroyer].guide, escort);
    EXPECT_EQ(warship[flagship].guide, NONE) << "its station comes with its next order";
}

// In a battle between two computer sides the watched flagship sinks: the
// watch passes with the flag to the ship that takes command, so the battle
// goes on being shown; another force's change of flag leaves it alone.
TEST_F(Permissions, TheWatchedFlagshipSinksAndTheViewpointFollowsTheFlag) {
    // With no human on side 0, viewpoint alone says whose eyes the battle is seen through;
    // human[0] must still be NONE at the end.
    human[0] = NONE;
    viewpoint = static_cast<i16>(flagship);
    const int bb = add_ship_at(f.c.battleship, 1, 600, 600, N, f.jp);
    const int dd = add_ship_at(f.c.destroyer, 1, 604, 600, N, f.jp);
    warship[bb].role = Bat;
    warship[dd].role = Scn;
    new_flagship(f.jp, dd);
    EXPECT_EQ(viewpoint, flagship);

    // The loss is played out in steps: status first, then off the map, then distant_warship(), and
    // only then is the force checked for a new flagship.
    warship[flagship].status = SUNK;
    remove_ship(flagship);
    distant_warship(flagship);
    test_change_flagship(f.us);
    EXPECT_EQ(tf[f.us].ships[0], escort);
    EXPECT_EQ(viewpoint, escort);
    EXPECT_EQ(human[0], NONE);
}

TEST_F(Permissions, ABattleForceFlagToADestroyerLeavesTheBattleshipInTheLine) {
    const int bb = add_ship_at(f.c.battleship, 1, 600, 600, N, f.jp);
    const int dd = add_ship_at(f.c.destroyer, 1, 604, 600, N, f.jp);
    const int cl = add_ship_at(f.c.light_cruiser, 1, 608, 600, N, f.jp);
    warship[bb].role = Bat;
    warship[dd].role = Scn;
    warship[cl].role = Bat;
    // The destroyer comes in as Scn and takes the role Bat with the flag, but the battleship does
    // not get Scn in exchange: it keeps Bat and moves to slot 1.
    new_flagship(f.jp, dd);
    EXPECT_EQ(warship[dd].role, Bat);
    EXPECT_EQ(warship[bb].role, Bat);
    EXPECT_EQ(tf[f.jp].ships[0], dd);
    EXPECT_EQ(tf[f.jp].ships[1], bb);
    EXPECT_EQ(human[1], NONE);
}

TEST_F(Permissions, TheFlagStaysWhereItIsForTheFlagshipOrAStranger) {
    // Added without a task force, so it is no member of the force whose flag it is offered.
    const int stranger = add_ship_at(f.c.destroyer, 0, 420, 400, N);
    new_flagship(f.us, flagship);
    new_flagship(f.us, stranger);
    EXPECT_EQ(tf[f.us].ships[0], flagship);
    EXPECT_EQ(tf[f.us].ships[1], escort);
    EXPECT_EQ(warship[flagship].role, CTF);
    // The order is still 0, so the refused calls did not even give out the orders that go with a
    // change of flag.
    EXPECT_EQ(warship[flagship].order, 0);
}

TEST_F(Permissions, AForceOfNoStandardKindSwapsTheTwoRoles) {
    warship[flagship].role = Scn;  // a detached screen, say
    // The old flagship's role Scn goes to the escort and the escort's HvE comes back, a plain
    // exchange.
    new_flagship(f.us, escort);
    EXPECT_EQ(warship[escort].role, Scn);
    EXPECT_EQ(warship[flagship].role, HvE);
}

// The submarine and the airbase get roles of their own kind, whatever the force they are added to.
TEST_F(Permissions, StandardRolesForShoreUnitsAndBoatsStayInRange) {
    const int boat = add_ship(f.c.submarine, 0, f.us);
    const int base = add_ship(f.c.airbase, 0, f.us);
    EXPECT_EQ(get_standard_role(f.us, boat), Sub);
    EXPECT_EQ(get_standard_role(f.us, base), Air);
    EXPECT_EQ(get_standard_role(f.us, escort), HvE);
}

TEST_F(Permissions, RescuedAdmiralsAreWelcomedOrTakenPrisoner) {
    press("    ");  // a key for each panel
    const std::string own = shown([&] { report_rescue_admiral(escort, 0, 1); });
    EXPECT_NE(joined(own).find("Captain Ship1. Welcome aboard Admiral Fletcher, I hope your liferaft was comfortable."),
              std::string::npos) << own;
    EXPECT_NE(joined(own).find("I assume you are able to resume command."), std::string::npos) << own;
    const std::string enemy = shown([&] { report_capture(escort, 1); });
    EXPECT_NE(joined(enemy).find("Welcome aboard Admiral Nagumo,"), std::string::npos) << enemy;
    EXPECT_NE(joined(enemy).find("I will inform Admiral Fletcher that you are our prisoner."),
              std::string::npos) << enemy;
}

}  // namespace
