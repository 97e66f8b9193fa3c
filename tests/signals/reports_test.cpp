/*
 * Checks which reports ships send, to whom, and how their contents are packed into the fields of a
 * signal. A test sets up what a ship owes or sees, calls one of the senders and then reads the
 * signal table. Nothing is interpreted or freed in between, so the signals stay in slots 0, 1, 2
 * and so on in the order they were sent, and the tests address them by those numbers.
 */
#include "signals/reports.h"

#include <gtest/gtest.h>

#include <string>

#include "core/predicates.h"
#include "fixture.h"
#include "signals/interpret.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

using Reports = SignalWorld;

// The kinds of the waiting reports, in slot order, with their addressees
// (F for the American flagship, warship 0).
std::string reports_waiting() {
    // The flagship's reports read "8|F ", those for another ship "8>2 ", with the kind first and
    // the ship's number last. Signals of other codes are left out.
    std::string out;
    for (const Signal& g : cs)
        if (g.state == SIGNAL_WAITING && g.code == SIGNAL_REPORT)
            out += std::to_string(g.report) + (g.to == 0 ? "|F " : ">" + std::to_string(g.to) + " ");
    return out;
}

TEST_F(Reports, AShipSendsWhatItOwesItsFlagship) {
    // The expected strings show the rules: 1 is dropped when 2 or 4 is owed as well, 4 goes out
    // before 2, and 8 is sent besides a 1.
    struct Case {
        u8 due;
        const char* sent;  // kinds sent, all to the flagship F
    } cases[] = {
        {1, "1|F "},
        {1 | 4, "4|F "},
        {1 | 2, "2|F "},
        {2 | 4, "4|F 2|F "},
        {8, "8|F "},
        {1 | 8, "1|F 8|F "},
    };
    for (const Case& k : cases) {
        // Empties the table, so the string holds this case's reports alone.
        init_signals();
        warship[a].reports_due = k.due;
        send_reports(us, a);
        EXPECT_EQ(reports_waiting(), k.sent) << int(k.due);
        EXPECT_EQ(warship[a].reports_due, 0) << int(k.due);
    }
}

TEST_F(Reports, AFlagshipReportsItsSectorToItselfAndAnswersARequest) {
    warship[flag].reports_due = 8;
    // The request belongs to the force, and its flagship answers it with a sector report to the
    // ship that asked, here b, number 2. Answering clears the request.
    set_report_requested(us);
    tf[us].report_requester = static_cast<u8>(b);
    send_reports(us, flag);
    EXPECT_EQ(reports_waiting(), "8|F 8>2 ");
    EXPECT_FALSE(test_report_requested(us));
    // A member's own report request is not its to answer.
    set_report_requested(us);
    send_reports(us, a);
    EXPECT_TRUE(test_report_requested(us));
}

TEST_F(Reports, AFullTableLosesTheReportButClearsWhatWasOwed) {
    // With no slot free the senders must give up without overwriting a waiting signal. What was
    // owed is cleared regardless, so it is not tried again later.
    for (Signal& g : cs) g.state = SIGNAL_WAITING;
    warship[a].reports_due = 1 | 2 | 4;
    send_reports(us, a);
    EXPECT_EQ(warship[a].reports_due, 0);
    send_a_sighting(a, flag, enemy);
    Cincpac_informs(us, 1);
    EXPECT_EQ(c_signal, 0);
}

TEST_F(Reports, ASightingCarriesTheWholePositionAndARangeThatFitsItsByte) {
    warship[enemy].x = 2000;
    warship[enemy].y = 300;
    warship[enemy].status = AGROUND;
    warship[enemy].heading = 5;
    warship[enemy].last_points = 18;
    send_a_sighting(a, flag, enemy);
    const Signal& g = cs[0];
    EXPECT_EQ(g.report, REPORT_ONE_SIGHTING);
    EXPECT_EQ(g.unit[0], enemy);
    EXPECT_EQ(g.unit[1], AGROUND);
    // Coordinates do not fit a byte and are split, low byte first: 2000 is 208 + 7 * 256, and 300
    // is 44 + 1 * 256.
    EXPECT_EQ(g.unit[2] | g.unit[3] << 8, 2000);
    EXPECT_EQ(g.unit[4] | g.unit[5] << 8, 300);
    EXPECT_EQ(g.unit[6], 5);
    EXPECT_EQ(g.unit[7], 18);
    EXPECT_EQ(g.distance, 255);  // 1598 units away
    EXPECT_EQ(g.direction, 4);   // East
}

TEST_F(Reports, EmergencyEvasionAndHitReportsCarryTheirPayloads) {
    send_emergency_report(a, flag, REPORT_TORPEDO_HIT, 0, 7, 0);
    EXPECT_EQ(cs[0].direction, 7);
    EXPECT_EQ(cs[0].value, 0);
    EXPECT_EQ(cs[0].unit[0], 0);
    send_evasion_report(b, flag, 2, 3);
    EXPECT_EQ(cs[1].report, REPORT_TORPEDO_EVADED);
    EXPECT_EQ(cs[1].distance, 3);
    warship[a].hits_received = 3;
    // The kinds are bits, so 1 and 2 together make 3. They travel in knots, while the number of
    // hits travels in value.
    warship[a].hit_kinds = 1 | 2;
    report_hits_received(a, flag);
    EXPECT_EQ(cs[2].report, REPORT_HITS_RECEIVED);
    EXPECT_EQ(cs[2].value, 3);
    EXPECT_EQ(cs[2].knots, 3);
    send_one_sunk(a, flag, enemy);
    EXPECT_EQ(cs[3].unit[0], enemy);
    EXPECT_EQ(reports_waiting(), "16|F 134|F 137|F 128|F ");
}

TEST_F(Reports, CincpacTellsOnlyAHumanSideOfItsReinforcements) {
    tf[us].sx = 9;
    tf[us].sy = 8;
    Cincpac_informs(us, 1);
    EXPECT_EQ(reports_waiting(), "");
    // The addressee is the side's human ship, which need not be the force's flagship. unit[0]
    // still names the flagship, so the reader can tell which force is meant.
    human[0] = static_cast<u16>(b);
    Cincpac_informs(us, 0);
    const Signal& g = cs[0];
    EXPECT_EQ(g.from, CINCPAC);
    EXPECT_EQ(g.to, b);
    EXPECT_EQ(g.report, REPORT_STRATEGIC);
    EXPECT_EQ(g.value, 0);
    EXPECT_EQ(g.unit[0], flag);
    EXPECT_EQ(g.sx[0], 9);
    EXPECT_EQ(g.sy[0], 8);
}

TEST_F(Reports, EachSidesNearestWitnessOfASinkingTellsItsFlagship) {
    const int jp_flag = tf_flagship(jp);
    const int japanese = ship(c.destroyer, 1, jp, "Arashi", 410, 400);
    // Puts the flagship further from the sinking ship than Benham, so the report has to come from
    // the nearest witness rather than from the flagship itself.
    warship[flag].x = 396;
    warship[a].status = SINKING;
    send_sunk_sightings(a);
    // Benham (2 units, the flagship 6) for the Americans, Arashi (8) for the
    // Japanese.
    EXPECT_EQ(reports_waiting(), "128|F 128>" + std::to_string(jp_flag) + " ");
    EXPECT_EQ(cs[0].from, b);
    EXPECT_EQ(cs[1].from, japanese);
    EXPECT_EQ(cs[1].unit[0], a);
}

TEST_F(Reports, NoWitnessNoReport) {
    for (int s : {flag, b}) warship[s].x = 460;  // 58 units off
    warship[a].status = SINKING;
    send_sunk_sightings(a);
    EXPECT_EQ(reports_waiting(), "");
}

TEST_F(Reports, ASubmarineWitnessWithoutAForceOfItsOwnSaysNothing) {
    const int boat = ship(c.submarine, 1, NONE, "I-26", 403, 401);
    // The boat is Japanese, yet this number is the American force's. Taking it at face value would
    // send the sighting to the enemy's flagship. The two other ships are moved away so that the
    // boat is the only witness near.
    warship[boat].task_force = static_cast<u8>(us);  // the number a boat is left with
    for (int s : {flag, b}) warship[s].x = 460;
    warship[a].status = SINKING;
    send_sunk_sightings(a);
    EXPECT_EQ(reports_waiting(), "");
}

}  // namespace
