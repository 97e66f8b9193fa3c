/*
 * Checks the sector-report table srep: its packed fields, the search for a free slot, the header
 * of a new report, copies, time-out, and the lists that link reports through next.
 * init_sector_report fills a slot but leaves its state at 0, so the tests call set_srep_active
 * before they ask for another slot that must differ. Lists start at srep_list of a task force or
 * report_list of comsubpac, and end at NONE.
 */
#include "signals/srep_table.h"

#include <gtest/gtest.h>

#include <string>

#include "command/comsubpac.h"
#include "core/text/message.h"
#include "signals/sreports_world.h"
#include "support/fields.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

using SrepTable = SectorWorld;

TEST_F(SrepTable, PackedFieldsChangeOnlyTheirOwnBits) {
    // The state is in the top two bits, the from-type in the next three and the to-type in the
    // lowest three: 0xE5 is 11 100 101. From-type 3 makes it 11 011 101, or 0xDD; state 1 and
    // to-type 0 then leave 01 011 000, or 0x58.
    srep[0].flags = 0xE5;  // state 3, from-type 4, to-type 5
    EXPECT_EQ(get_srep_active(0), 3);
    EXPECT_EQ(get_srep_from_type(0), 4);
    EXPECT_EQ(get_srep_to_type(0), 5);
    set_srep_from_type(0, 3);
    EXPECT_EQ(srep[0].flags, 0xDD);
    set_srep_active(0, 1);
    set_srep_to_type(0, 0);
    EXPECT_EQ(srep[0].flags, 0x58);

    // List 3 counts in the high four bits and list 2 in the low four. Raising list 3 turns 0x1F
    // into 0x2F; list 2 is already at 15, and a carry from it would wrongly raise list 3 to 3.
    srep[0].extra[2] = 0x1F;
    inc_srep_list3(0, 2);
    EXPECT_EQ(srep[0].extra[2], 0x2F);
    inc_srep_list2(0, 2);  // a full nibble stays full instead of carrying
    EXPECT_EQ(srep[0].extra[2], 0x2F);
    set_srep_list2(0, 2, 4);
    EXPECT_EQ(get_srep_list2(0, 2), 4);
    EXPECT_EQ(get_srep_list3(0, 2), 2);
}

TEST_F(SrepTable, SearchStartsAtTheCursorAndWraps) {
    // Slots 198 and 199 are both taken, in different states, so the search must go past the end to
    // slot 0; a state other than 0 is enough to make a slot busy.
    c_srep = 198;
    set_srep_active(198, 2);
    set_srep_active(199, 1);
    EXPECT_EQ(get_srep(), 0);
    EXPECT_EQ(c_srep, 0);
    EXPECT_EQ(get_srep(), 0);  // not taken until its state is set
    c_srep = 500;               // a cursor out of the table from a bad saved game
    EXPECT_EQ(get_srep(), 0);
}

// The notice asks a human admiral to discard: it is shown once a round
// where a side is human, and never in a battle between two computer sides.
TEST_F(SrepTable, AFullTableShowsTheNoticeOnceARoundWhereASideIsHuman) {
    const struct {
        u16 human0, human1;
        bool told;
    } cases[] = {{0, NONE, true}, {NONE, 1, true}, {0, 1, true}, {NONE, NONE, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.human0 << " " << k.human1);
        human[0] = k.human0;
        human[1] = k.human1;
        // Arms the notice again for each case, since the failed search of the case before may have
        // used it up.
        discard_notice = 1;
        for (int r = 0; r < MAX_SECTOR_REPORTS; ++r) set_srep_active(r, 2);
        clear_in_text();
        EXPECT_EQ(init_sector_report(0, 1, 3, 4, 0, 1), NONE);
        const bool shown = std::string(in_text, in_length).find("Please discard some sector reports") !=
                           std::string::npos;
        EXPECT_EQ(shown, k.told);
        clear_in_text();
        // A second failed search in the same round still gives NONE but must add nothing to the
        // text.
        EXPECT_EQ(get_srep(), NONE);
        EXPECT_EQ(in_length, 0) << "once a round";
    }
}

TEST_F(SrepTable, NewReportHasItsHeaderAndStaysFreeUntilKept) {
    clock_hours = 9;
    clock_mins = 42;
    // A leftover count from an earlier use of the slot, which the new header must clear.
    srep[0].count = 7;
    const int r = init_sector_report(3, 17, 5, 6, 0, 2);
    ASSERT_EQ(r, 0);
    test::expect_fields({
        {"get_srep_active(r)", get_srep_active(r), 0},
        {"get_srep_from_type(r)", get_srep_from_type(r), 3},
        {"srep[r].from", srep[r].from, 17},
        {"srep[r].to", srep[r].to, 2},
        {"srep[r].hour", srep[r].hour, 9},
        {"srep[r].minute", srep[r].minute, 42},
        {"srep[r].heading", srep[r].heading, NONE},
        {"srep[r].next", srep[r].next, NONE},
        {"srep[r].count", srep[r].count, 0},
    });
}

TEST_F(SrepTable, DuplicateKeepsTheObservationUnderANewSender) {
    const int r = init_sector_report(3, 17, 5, 6, 0, 2);
    srep[r].kind = SREP_ENEMY_SHIPS;
    srep[r].count = 4;
    srep[r].seen[3] = 4;
    srep[r].extra[3] = 0x21;
    srep[r].heading = 6;
    // Without this the slot would still count as free, and the copy would be written over the
    // report it is made from instead of going to slot 1.
    set_srep_active(r, 2);
    clock_mins = 30;
    send_duplicate(r, 0, 8, 9);
    const int n = 1;
    EXPECT_EQ(get_srep_active(n), SREP_TRANSMIT);
    EXPECT_EQ(get_srep_from_type(n), 0);
    EXPECT_EQ(get_srep_to_type(n), 0);
    EXPECT_EQ(srep[n].from, 8);
    EXPECT_EQ(srep[n].to, 9);
    EXPECT_EQ(srep[n].minute, 0);  // the time of the observation, not of the copy
    EXPECT_EQ(srep[n].sx, 5);
    EXPECT_EQ(srep[n].count, 4);
    EXPECT_EQ(srep[n].extra[3], 0x21);
    EXPECT_EQ(srep[n].heading, 6);
}

TEST_F(SrepTable, TimeOutAtTwelveMinutes) {
    const int r = init_sector_report(0, 1, 0, 0, 0, 1);
    clock_mins = 11;
    EXPECT_FALSE(srep_time_out(r));
    clock_mins = 12;
    EXPECT_TRUE(srep_time_out(r));
    // From 12:54 to 13:00 is 6 minutes, so the report still stands; the hour has to count, as the
    // minutes alone would give 0 - 54.
    clock_hours = 13;
    clock_mins = 0;
    srep[r].hour = 12;
    srep[r].minute = 54;
    EXPECT_FALSE(srep_time_out(r));
}

TEST_F(SrepTable, DeleteOwnReportRemovesEveryMatchingReport) {
    const int flag = add_ship(f.c.carrier, 0, f.us);
    // Makes a report and puts it on the force's list. The state is set before the next call, so
    // each report gets a slot of its own.
    auto push = [&](int from, int to, u8 kind) {
        const int r = init_sector_report(0, from, 10, 10, 0, to);
        srep[r].kind = kind;
        set_srep_active(r, 2);
        add_report_to_list(f.us, r);
        return r;
    };
    // New reports go to the head, so the list reads c, keep2, b, keep1, a. The matches sit at the
    // head, in the middle and at the tail, which tries each kind of unlinking. keep1 differs from
    // them only in kind and keep2 only in sender, so both must stay, in their old order.
    const int a = push(flag, flag, SREP_OWN_SHIPS);
    const int keep1 = push(flag, flag, SREP_ENEMY_SHIPS);
    const int b = push(flag, flag, SREP_OWN_SHIPS);
    const int keep2 = push(5, flag, SREP_OWN_SHIPS);
    const int c = push(flag, flag, SREP_OWN_SHIPS);
    delete_own_report(f.us, flag);
    EXPECT_EQ(tf[f.us].srep_list, keep2);
    EXPECT_EQ(srep[keep2].next, keep1);
    EXPECT_EQ(srep[keep1].next, NONE);
    for (int r : {a, b, c}) EXPECT_EQ(get_srep_active(r), 0);
}

// A list that runs in a circle (a damaged saved game) ends the walk.
TEST_F(SrepTable, DeleteOwnReportEndsOnAListThatRunsInACircle) {
    const int flag = add_ship(f.c.carrier, 0, f.us);
    const int a = init_sector_report(0, 5, 10, 10, 0, flag);
    const int b = init_sector_report(0, 5, 10, 10, 0, flag);
    srep[a].kind = srep[b].kind = SREP_ENEMY_SHIPS;
    tf[f.us].srep_list = static_cast<u8>(a);
    srep[a].next = static_cast<u8>(b);
    srep[b].next = static_cast<u8>(a);
    delete_own_report(f.us, flag);
    EXPECT_EQ(tf[f.us].srep_list, a);
}

TEST_F(SrepTable, SubmarineReportsGoToTheBoatsNation) {
    // The boat is of side 1, so its report must head the list of comsubpac[1].
    const int boat = add_ship(f.c.submarine, 1);
    const int r = init_sector_report(0, boat, 1, 1, 4, 0);
    comsubpac_receives_srep(r, boat);
    EXPECT_EQ(comsubpac[1].report_list, r);
    const int other = init_sector_report(0, 0, 1, 1, 4, 0);
    // Emptied first, so that a cruiser's report wrongly put on the list would show.
    comsubpac[0].report_list = NONE;
    comsubpac_receives_srep(other, add_ship(f.c.cruiser, 0));
    EXPECT_EQ(comsubpac[0].report_list, NONE);
}

}  // namespace
