/*
 * Checks the wording of the panels that a received report puts before the reader. A test sends a
 * report or fills a signal slot by hand, then calls display_report or one of the more specific
 * functions and compares the text that said() or shown() catches. Text appears only when viewpoint
 * is the addressee's ship and that ship is afloat, so the fixture sets it to the flagship. The
 * expected strings also fix the titles: the flagship's own officers speak under their office,
 * other ships under their name.
 */
#include "signals/show_reports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fixture.h"
#include "signals/reports.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class ShowReports : public SignalWorld {
protected:
    void SetUp() override {
        SignalWorld::SetUp();
        viewpoint = static_cast<i16>(flag);
    }
    // A report of this kind from the sender to the flagship, shown there.
    std::string report(int sender, int kind, int direction = 0, int value = 0, int knots = 0) {
        // c_signal gives the slot just filled. knots has no parameter in the sender and is written
        // in afterwards, before the report is shown.
        send_emergency_report(sender, flag, kind, 0, direction, value);
        const int s = c_signal;
        cs[s].knots = static_cast<u8>(knots);
        cs[s].state = SIGNAL_FREE;
        return said([&] { display_report(flag, sender, s); });
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(ShowReports, AFlagshipsOwnSectorReportShowsNothing) {
    // The same kind of report is silent when the flagship sends it to itself and announced when it
    // comes from Astoria.
    EXPECT_EQ(report(flag, REPORT_SECTOR), "");
    EXPECT_EQ(report(a, REPORT_SECTOR),
              "Communications Officer, Enterprise. A sector report has been received from Astoria. ");
}

TEST_F(ShowReports, ATorpedoDudShowsNoDamageStatus) {
    // value tells a dud from a real hit: 0 for the dud and 1 for the explosion. Direction 7 is
    // read out as Southwest.
    EXPECT_EQ(report(a, REPORT_TORPEDO_HIT, 7, 0),
              "Communications Officer, Enterprise. An emergency report has been received from Astoria. It "
              "has been hit by a torpedo from the Southwest. Fortunately it was a dud. ");
    // Gives the ship a fire to report, so the second message can be seen to carry a damage status.
    warship[a].uncontrolled_fire = 6;
    const std::string hit = report(a, REPORT_TORPEDO_HIT, 7, 1);
    EXPECT_FALSE(has(hit, "dud"));
    EXPECT_TRUE(has(hit, "fire burning")) << hit;
}

TEST_F(ShowReports, HitsReceivedNameTheirKindOnlyWhenThereIsOne) {
    // kinds is a set of bits: 1 for bombs, 2 for shells, 4 for torpedoes. A single bit gives the
    // noun, in the singular for one hit. With 1 and 2 both set no one noun fits, and the text
    // stops at the number.
    struct Case {
        int hits, kinds;
        const char* text;
    } cases[] = {
        {2, 1, "We have been hit by 2 bombs. "},
        {1, 1, "We have been hit by 1 bomb. "},
        {1, 2, "We have been hit by 1 shell. "},
        {3, 4, "We have been hit by 3 torpedoes. "},
        {2, 1 | 2, "We have been hit by 2. "},
    };
    for (const Case& k : cases)
        EXPECT_EQ(report(a, REPORT_HITS_RECEIVED, 0, k.hits, k.kinds),
                  std::string("Communications Officer, Enterprise. An emergency report has been received "
                              "from Astoria. ") +
                      k.text);
}

TEST_F(ShowReports, ATorpedoEvadedGivesItsRangeInYards) {
    // The slot to be used is not known beforehand, so all of them are marked. The sender must
    // write its 0 over the 77, or the yards shown would come from the old signal.
    for (int i = 0; i < MAX_SIGNALS; ++i) cs[i].distance = 77;  // what an old signal left behind
    send_evasion_report(b, flag, 2, 0);  // under a square: "500 yards"
    const int s = c_signal;
    cs[s].state = SIGNAL_FREE;
    EXPECT_EQ(said([&] { display_report(flag, b, s); }),
              "Communications Officer, Enterprise. An emergency report has been received from Benham. It has "
              "evaded a torpedo spotted 500 yards North. ");
}

TEST_F(ShowReports, AOneShipSightingShowsTheSendersPositionFirst) {
    warship[enemy].heading = 4;
    warship[enemy].last_points = 26;
    send_a_sighting(a, flag, enemy);
    cs[0].state = SIGNAL_FREE;
    const std::string out = said([&] { display_report(flag, a, 0); });
    const size_t position = out.find("Astoria. Our position is 1 nautical mile East of Enterprise. We are not moving.");
    const size_t sighting = out.find("Enemy Battleship Kirishima");
    // Both texts must be found before their places are compared, because npos would make the
    // comparison meaningless.
    ASSERT_NE(position, std::string::npos) << out;
    ASSERT_NE(sighting, std::string::npos) << out;
    EXPECT_LT(position, sighting);
    EXPECT_TRUE(has(out, "of us, heading East at 26 knots.")) << out;
}

// Asked about itself, the ship gives its sector, where Astoria's position in the test above is
// given by distance and direction from the reader.
TEST_F(ShowReports, TheNavigatorGivesOurOwnSectorAndWay) {
    warship[flag].heading = 2;
    warship[flag].last_points = 20;
    EXPECT_EQ(said([&] { report_position(flag, flag); }),
              "Navigator Enterprise. We are in sector South 16 West 16. We are heading North at 20 knots. ");
}

// The flagship speaks of confirmed reports, while another ship answers from its own sighted list,
// which is filled in below.
TEST_F(ShowReports, NoSightingsToReport) {
    EXPECT_EQ(said([&] { report_all_sightings(flag, flag); }),
              "Watch Officer Enterprise. We have no confirmed reports of enemy ships, sir. ");
    EXPECT_EQ(said([&] { report_all_sightings(flag, a); }), "Astoria. There are no enemy ships in sight, sir. ");
    warship[a].n_sighted = 1;
    warship[a].sighted[0] = static_cast<u8>(enemy);
    EXPECT_TRUE(has(said([&] { report_all_sightings(flag, a); }), "Astoria. Enemy Battleship Kirishima"));
}

TEST_F(ShowReports, CincpacNamesTheForceAndWhereItEntered) {
    // The message is sent only to a side with a human ship, so one is named for the sending and
    // taken away again before the panel is shown.
    human[0] = static_cast<u16>(flag);
    tf[us].sx = 9;
    tf[us].sy = 8;
    Cincpac_informs(us, 1);
    cs[0].state = SIGNAL_FREE;
    human[0] = NONE;  // a human admiral's panels would wait for a key
    std::string out = said([&] { display_report(flag, CINCPAC, 0); });
    EXPECT_TRUE(has(out, "Enterprise. A strategic report has been received from Cincpac. ")) << out;
    // Sectors are read out counted back from 26, South first: sy 8 gives South 26 - 8 = 18 and sx
    // 9 gives West 26 - 9 = 17.
    EXPECT_TRUE(has(out, "Enterprise task force has entered the Tarvik area at sector South 18 West 17. ")) << out;
    // value holds the answer: 1 was the force's arrival, 0 says that it will not come in time.
    cs[0].value = 0;
    out = said([&] { receive_Cincpac_message(flag, 0); });
    EXPECT_TRUE(has(out, "Cincpac. ")) << out;
    EXPECT_TRUE(has(out, "task force will not arrive in the Tarvik area in time to give you any assistance. "))
        << out;
}

TEST_F(ShowReports, AnAirActionReport) {
    n_sections = 1;
    std::snprintf(air_class[0].name, sizeof air_class[0].name, "Zero");
    section[0].base_ship = static_cast<u8>(flag);
    // The section's name is built from the first four letters of its ship, its class and the
    // letter V with this number: Ente_Zero_V3.
    section[0].squadron = 3;
    send_emergency_report(a, flag, REPORT_AIR_ACTION, 0, 0, 3);
    // unit[0] is the reporting section and unit[1] the class it fought, value the number of
    // aircraft. Here knots is no speed: 1 goes with a dogfight.
    cs[0].unit[1] = 0;
    cs[0].knots = 1;
    cs[0].sx[0] = 12;
    cs[0].sy[0] = 13;
    EXPECT_TRUE(has(said([&] { receive_air_action(flag, flag, 0); }),
                    "Flight Officer Enterprise. Section Ente_Zero_V3 has shot down 3 Zeros in a dogfight at sector "
                    "South 13 West 14. "));
    // With no enemy class and knots at 0 the same three aircraft become the section's own losses
    // to anti-aircraft fire.
    cs[0].unit[1] = NONE;
    cs[0].knots = 0;
    EXPECT_TRUE(has(said([&] { receive_air_action(flag, a, 0); }),
                    "Astoria. Section Ente_Zero_V3 has lost 3 aircraft to anti-aircraft fire at sector South 13 West 14. "));
}

// First the viewpoint is on another ship, then it is back on the flagship but that ship is sunk.
// Either is enough to keep the panel away.
TEST_F(ShowReports, OnlyAReaderIsShownAnything) {
    viewpoint = static_cast<i16>(b);
    EXPECT_EQ(report(a, REPORT_HITS_RECEIVED, 0, 1, 1), "");
    EXPECT_EQ(shown([&] { report_position(flag, a); }), "");
    viewpoint = static_cast<i16>(flag);
    warship[flag].status = SUNK;
    EXPECT_EQ(report(a, REPORT_SHIP_SUNK), "");
}

TEST_F(ShowReports, BattleReports) {
    send_one_sunk(a, flag, enemy);
    EXPECT_TRUE(has(said([&] { display_report(flag, a, 0); }),
                    "A battle report has been received from Astoria. Astoria. Kirishima has sunk. "));
    // The flagship's own watch reports under its title, a blank before the name.
    send_one_sunk(flag, flag, enemy);
    // The first signal was never freed and still holds slot 0, so the second one is found through
    // c_signal.
    EXPECT_EQ(said([&] { report_one_sunk(flag, flag, c_signal); }),
              "Watch Officer Enterprise. Kirishima has sunk. ");
    EXPECT_EQ(said([&] { report_no_charges(flag, b); }),
              "Benham. I am abandoning the hunt for the submarine as I have no depth charges left. ");
    EXPECT_EQ(said([&] { report_sub_sunk(flag, b, 0); }),
              "Benham. Pleased to inform you sir that the submarine has been sunk. ");
}

}  // namespace
