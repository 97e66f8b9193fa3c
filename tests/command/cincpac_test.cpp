/*
 * Follows an intercepted transmission: set_radio_blip rolls dice to give the listening nation a
 * rough fix, which waits in the radio_blip table until cincpac_decision turns it into sector
 * reports for that nation's forces. The fixture clears the table and puts one ship of nation 1 on
 * the map to listen. A slot is free when its listener is NONE, because 0 is a real nation.
 */
#include "command/cincpac.h"

#include <gtest/gtest.h>

#include "signals/reports.h"
#include "signals/sreports_world.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Cincpac : public SectorWorld {
protected:
    int flag = 0;
    void SetUp() override {
        SectorWorld::SetUp();
        init_radio_blips();
        flag = ship(f.c.battleship, 1, f.jp, 490, 490);
    }
    static int blips() {
        int n = 0;
        for (const RadioBlip& b : radio_blip) n += b.listener != NONE;
        return n;
    }
};

// The first die must reach 5; the others shift the fix by dx - 4 and dy - 3. From sector (0, 0),
// dice 7 and 5 give (3, 2), while a 3 for dx or a 2 for dy gives -1 and no blip.
TEST_F(Cincpac, AFixNearTheMapEdgeMustStayOnTheMap) {
    const int tx = ship(f.c.carrier, 0, f.us, 5, 5);  // sector (0, 0)
    struct Case {
        int b, dx, dy;
        int made, sx, sy;
    };
    const Case cases[] = {
        {5, 4, 3, 1, 0, 0}, {6, 7, 5, 1, 3, 2}, {6, 3, 3, 0, 0, 0},
        {6, 4, 2, 0, 0, 0}, {4, 4, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        init_radio_blips();
        queue_dice({c.b, c.dx, c.dy});
        set_radio_blip(tx);
        ASSERT_EQ(blips(), c.made) << c.b << " " << c.dx << " " << c.dy;
        if (!c.made) continue;
        const RadioBlip& b = radio_blip[MAX_RADIO_BLIPS - 1];  // the highest free slot
        EXPECT_EQ(b.listener, 1);
        EXPECT_EQ(b.blip_sx, c.sx);
        EXPECT_EQ(b.blip_sy, c.sy);
    }
}

// A blip blocks a new one when it lies in the transmitter's true sector, so a first fix one sector
// off leaves room for a second.
TEST_F(Cincpac, ABlipOfTheTrueSectorBlocksAnother) {
    const int tx = ship(f.c.carrier, 0, f.us, 405, 405);  // sector (10, 10)
    queue_dice({6, 4, 3, 6, 4, 3});
    set_radio_blip(tx);
    set_radio_blip(tx);
    EXPECT_EQ(blips(), 1);
    init_radio_blips();
    queue_dice({6, 5, 3, 6, 4, 3});  // the first fix lands one sector east
    set_radio_blip(tx);
    set_radio_blip(tx);
    EXPECT_EQ(blips(), 2);
    EXPECT_EQ(get_radio_blip(10, 10, 0), MAX_RADIO_BLIPS - 3);  // another listener is not blocked
    for (RadioBlip& b : radio_blip) b.listener = 0;
    EXPECT_EQ(get_radio_blip(1, 1, 1), NONE);
}

// At 9:06 the blip of 8:12 is 54 minutes old and stays; at 9:12 it is 60 and goes out under its
// own time. Nation 0's blip is cleared too, without a report.
TEST_F(Cincpac, BlipsAnHourOldBecomeRadioSourceReports) {
    RadioBlip& b = radio_blip[3];
    b = RadioBlip{1, 20, 21, 8, 12};
    radio_blip[5] = RadioBlip{0, 3, 4, 8, 10};  // nobody of nation 0 on the map
    clock_hours = 9;
    clock_mins = 6;
    cincpac_decision();
    EXPECT_EQ(blips(), 2);
    EXPECT_EQ(find(SREP_SOURCE), NONE);
    clock_mins = 12;
    cincpac_decision();
    EXPECT_EQ(blips(), 0);
    const int r = find(SREP_SOURCE);
    ASSERT_NE(r, NONE);
    EXPECT_EQ(srep[r].to, flag);
    EXPECT_EQ(srep[r].sx, 20);
    EXPECT_EQ(srep[r].sy, 21);
    EXPECT_EQ(srep[r].hour, 8);
    EXPECT_EQ(srep[r].minute, 12);
    EXPECT_EQ(count_state(SREP_TRANSMIT), 1);
    EXPECT_EQ(reports(REPORT_RADIO_SOURCES, CINCPAC, flag), 1);
}

TEST_F(Cincpac, OneHeaderForANationsFirstForceThenAReportToEach) {
    const int second = add_task_force(1, 'P', 30, 30, 30, 30);
    tf[second].sx = tf[second].sy = 30;
    const int flag2 = ship(f.c.cruiser, 1, second, 1210, 1210);
    radio_blip[0] = RadioBlip{1, 20, 21, 8, 12};
    radio_blip[1] = RadioBlip{1, 22, 23, 8, 30};
    clock_hours = 10;
    cincpac_decision();
    EXPECT_EQ(reports(REPORT_RADIO_SOURCES, CINCPAC, flag), 1);
    EXPECT_EQ(reports(REPORT_RADIO_SOURCES, CINCPAC, flag2), 0);
    int to_first = 0, to_second = 0;
    for (int r = 0; r < MAX_SECTOR_REPORTS; ++r) {
        if (get_srep_active(r) != SREP_TRANSMIT || srep[r].kind != SREP_SOURCE) continue;
        to_first += srep[r].to == flag;
        to_second += srep[r].to == flag2;
    }
    // Two blips for two forces make four reports, but a single header.
    EXPECT_EQ(to_first, 2);
    EXPECT_EQ(to_second, 2);
}

}  // namespace
