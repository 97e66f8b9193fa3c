/*
 * Checks the damage panels word for word: a test sets global ship, armament, class or aircraft
 * state, calls a report function inside a lambda, and compares the text that said() or shown()
 * returns with the officer's exact sentence. Idaho is the usual reader, Astoria the ship it hears
 * about. The reader must be the viewpoint or a player's flagship, so a test that changes who reads
 * has to move viewpoint or human first. hit_report, report_the_damage and ship_status_report take
 * the reader as their first argument, while the p_ panel functions that take two ships want the
 * ship described first and the reader second.
 */
#include "combat/damage_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/torpedoes.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/text/message.h"
#include "platform/input.h"
#include "panels.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Two ships that the report tests share: the battleship Idaho, which reads, and the cruiser
// Astoria. Tests change their fields in place, so within one test a value set for an earlier check
// still holds in later ones unless it is reset.
class DamageReports : public Panels {
protected:
    // Indices into warship and armament, valid once SetUp has run.
    int ship = 0, other = 0;
    void SetUp() override {
        Panels::SetUp();
        ship = add_ship(c.battleship, 0);
        other = add_ship(c.cruiser, 0);
        std::snprintf(warship[ship].name, sizeof warship[ship].name, "Idaho");
        std::snprintf(warship[other].name, sizeof warship[other].name, "Astoria");
        // Makes Idaho the watched flagship. No test that leaves viewpoint alone names a player, so
        // without this line its panels would come back empty.
        viewpoint = static_cast<i16>(ship);
    }
};

// The collision text names the other ship and the torpedo text does not, though both calls pass
// it. The last argument of thud_report picks the sentence: 0 gives no serious damage, 2 gives the
// dud.
TEST_F(DamageReports, TheFirstOfficerReportsACollisionAndATorpedoDud) {
    EXPECT_EQ(said([&] { hit_report(ship, HIT_REPORT_COLLISION, other, 0, 0); }),
              "First Officer Idaho. We have collided with Astoria. I have sent for damage reports. ");
    EXPECT_EQ(said([&] { hit_report(ship, HIT_REPORT_TORPEDO, other, 0, 0); }),
              "First Officer Idaho. We have been hit by a torpedo. I have sent for damage reports. ");
    EXPECT_EQ(said([&] { thud_report(ship, 0); }),
              "First Officer Idaho. It appears no serious damage was done. ");
    EXPECT_EQ(said([&] { thud_report(ship, 2); }),
              "First Officer Idaho. Our luck is in, the torpedo was a dud. ");
}

TEST_F(DamageReports, OnlyAReadingFlagshipSeesAnything) {
    // Astoria is afloat but is not the viewpoint, so as reader it is shown nothing, even about a
    // collision with the ship that is.
    EXPECT_EQ(shown([&] { hit_report(other, HIT_REPORT_COLLISION, ship, 0, 0); }), "");
    // Gives the fire panel something to say, so that the two empty results below come from the
    // reader and not from an undamaged ship.
    warship[ship].uncontrolled_fire = 5;
    EXPECT_EQ(shown([&] { report_the_damage(other, ship, REPORT_FIRE); }), "");
    // Idaho is still the viewpoint here; being sunk is enough to silence it.
    warship[ship].status = SUNK;
    EXPECT_EQ(shown([&] { report_the_damage(ship, ship, REPORT_FIRE); }), "");
    EXPECT_FALSE(capable_of_reading(NONE));
    // Afloat again, so the reader passes and NONE as the ship reported on is the one reason left
    // for silence.
    warship[ship].status = AFLOAT;
    EXPECT_EQ(shown([&] { ship_status_report(ship, NONE); }), "");  // a report about nobody
}

// The Executive Officer's words for a fire: its size, and the share under
// control rounded down, or the advice once it is past saving.
TEST_F(DamageReports, FireIsDescribedByItsSizeAndTheShareUnderControl) {
    // Size goes by controlled plus uncontrolled points: the rows place 1 and 2 as small, 3 and 4
    // awkward, 5 and 7 sizable, 8 and 11 serious, 12 and 15 dangerous, 16 and 19 an inferno, 20
    // and up overpowering. The share is given to the nearest ten, halves going up: 2 of 8 is 25
    // percent and reads 30, while 3 of 7 is 42 and reads 40. A total of 24 replaces the share with
    // the advice to abandon ship; 23 does not yet.
    struct Case {
        u8 controlled, uncontrolled;
        const char* text;
    } cases[] = {
        {0, 2, "There is a small fire burning within the ship. 0 percent of the fire is under control. "},
        {0, 1, "There is a small fire burning within the ship. 0 percent of the fire is under control. "},
        {1, 2, "There is an awkward fire burning within the ship. 30 percent of the fire is under control. "},
        {4, 0, "There is an awkward fire burning within the ship. 100 percent of the fire is under control. "},
        {1, 4, "There is a sizable fire burning within the ship. 20 percent of the fire is under control. "},
        {3, 4, "There is a sizable fire burning within the ship. 40 percent of the fire is under control. "},
        {7, 0, "There is a sizable fire burning within the ship. 100 percent of the fire is under control. "},
        {2, 6, "There is a serious blaze burning within the ship. 30 percent of the fire is under control. "},
        {1, 10, "There is a serious blaze burning within the ship. 10 percent of the fire is under control. "},
        {6, 6, "There is a dangerous blaze burning within the ship. 50 percent of the fire is under control. "},
        {10, 2, "There is a dangerous blaze burning within the ship. 80 percent of the fire is under control. "},
        {0, 15, "There is a dangerous blaze burning within the ship. 0 percent of the fire is under control. "},
        {8, 8, "There is an inferno burning within the ship. 50 percent of the fire is under control. "},
        {13, 6, "There is an inferno burning within the ship. 70 percent of the fire is under control. "},
        {15, 5, "There is an overpowering inferno burning within the ship. 80 percent of the fire is under control. "},
        {19, 1, "There is an overpowering inferno burning within the ship. 100 percent of the fire is under control. "},
        // 95 and the five added
        {22, 1, "There is an overpowering inferno burning within the ship. 100 percent of the fire is under control. "},
        {20, 4, "There is an overpowering inferno burning within the ship. This will engulf us in minutes. "
                "Captain, I suggest you abandon ship sir. "},
    };
    for (const Case& k : cases) {
        warship[ship].controlled_fire = k.controlled;
        warship[ship].uncontrolled_fire = k.uncontrolled;
        // The same ship is passed as subject and reader, which is what brings in the officer's
        // title before the name.
        EXPECT_EQ(said([&] { p_fire_state(ship, ship); }), std::string("Executive Officer Idaho. ") + k.text)
            << int(k.controlled) << "+" << int(k.uncontrolled);
    }
    // About another ship: no title, and the advice is the captain's own.
    warship[other].uncontrolled_fire = 24;
    EXPECT_EQ(said([&] { p_fire_state(other, ship); }),
              "Astoria. There is an overpowering inferno burning within the ship. This will engulf us in "
              "minutes. Captain, I will have to abandon ship sir. ");
    // With both counts at zero there is no panel at all, rather than one reporting no fire.
    warship[ship].controlled_fire = warship[ship].uncontrolled_fire = 0;
    EXPECT_EQ(shown([&] { p_fire_state(ship, ship); }), "");
}

// Flooding is rounded to the nearest hundred tons and banded by its share of
// the displacement: the battleship Idaho displaces 35000 tons, the cruiser
// Astoria 10000 (a hundred tons is one percent).
TEST_F(DamageReports, FloodingIsRoundedAndBandedByThePercentageOfTheDisplacement) {
    // The bands follow the unrounded tons as a share of displacement. For Astoria 900 tons is 9
    // percent and small, 1000 is 10 and containable, 2500 is 25 and serious, 5000 is 50 and a
    // threat, 7500 is 75 and disastrous. The limits belong to the upper band: 2449 tons is 24
    // percent and still containable. Any water reads as at least 100 tons, so 40 is not rounded
    // away to nothing. The controlled share goes to the nearest ten: 100 of 150 is 66 percent and
    // reads 70.
    struct Case {
        bool own;  // the reader's own ship, else Astoria
        i32 controlled, uncontrolled;
        const char* text;
    } cases[] = {
        {true, 0, 40, "Around 100 tons of water is flooding the ship. This is a small amount. 0 percent"},
        {true, 0, 149, "Around 100 tons of water is flooding the ship. This is a small amount. 0 percent"},
        {true, 100, 50, "Around 200 tons of water is flooding the ship. This is a small amount. 70 percent"},
        {true, 0, 8750, "Around 8800 tons of water is flooding the ship. This is a serious problem. 0 percent"},
        {true, 30000, 4000,
         "Around 34000 tons of water is flooding the ship. This is a disasterous amount. 90 percent"},
        {false, 0, 900, "Around 900 tons of water is flooding the ship. This is a small amount. 0 percent"},
        {false, 500, 500,
         "Around 1000 tons of water is flooding the ship. This is a containable amount. 50 percent"},
        {false, 0, 2449, "Around 2400 tons of water is flooding the ship. This is a containable amount. 0 percent"},
        {false, 2500, 0, "Around 2500 tons of water is flooding the ship. This is a serious problem. 100 percent"},
        {false, 1000, 3900,
         "Around 4900 tons of water is flooding the ship. This is a serious problem. 20 percent"},
        {false, 0, 5000, "Around 5000 tons of water is flooding the ship. This is a threat to the ship. 0 percent"},
        {false, 7000, 449,
         "Around 7400 tons of water is flooding the ship. This is a threat to the ship. 90 percent"},
        {false, 7500, 0,
         "Around 7500 tons of water is flooding the ship. This is a disasterous amount. 100 percent"},
        // 99 percent, though the tons round up to the whole displacement
        {false, 0, 9999,
         "Around 10000 tons of water is flooding the ship. This is a disasterous amount. 0 percent"},
    };
    for (const Case& k : cases) {
        // The tons mean different things on the two ships: 8750 is 25 percent of Idaho but would
        // be 87 percent of Astoria, so each row says whose displacement it is measured against.
        const int about = k.own ? ship : other;
        // Both fields are written for each row, so nothing is carried over from the previous row
        // on the same ship.
        warship[about].controlled_flood = k.controlled;
        warship[about].uncontrolled_flood = k.uncontrolled;
        EXPECT_EQ(said([&] { p_flood_state(about, ship); }),
                  std::string(k.own ? "Executive Officer Idaho. " : "Astoria. ") + k.text +
                      " of the flooding is under control. ")
            << k.controlled << "+" << k.uncontrolled;
    }
    // No water, no panel, just as with fire.
    warship[other].controlled_flood = warship[other].uncontrolled_flood = 0;
    EXPECT_EQ(shown([&] { p_flood_state(other, ship); }), "");
    // Flooding equal to the whole displacement is fatal even when all of it is under control. The
    // text then drops the percentage and says the ship is sinking.
    warship[ship].controlled_flood = 35000;
    warship[ship].uncontrolled_flood = 0;
    EXPECT_EQ(said([&] { p_flood_state(ship, ship); }),
              "Executive Officer Idaho. Around 35000 tons of water is flooding the ship. This is a fatal "
              "condition. Captain, we are sinking fast. ");
}

TEST_F(DamageReports, MountListsReadAsTheGunnersSayThem) {
    // Mount numbers count from zero and are spoken as letters, so 0 is A, 2 is C and 3 is D. Gaps
    // are kept: {0, 2} reads "A and C", with no mention of B.
    const u8 one[] = {2}, two[] = {0, 2}, three[] = {0, 2, 3};
    struct Case {
        // gun_class 0 is the main battery, 1 the secondary guns and 2 the AA guns; the same
        // numbers index n_turrets. The side is spoken first when there is one, and NONE leaves it
        // out. n has to match the length of the array behind mounts, since a bare pointer carries
        // no count.
        int gun_class, side, n;
        const u8* mounts;
        const char* text;
    } cases[] = {
        {0, NONE, 1, one, "Main turret C "},
        {0, NONE, 2, two, "Main turrets A and C "},
        {1, SIDE_PORT, 3, three, "Port secondary guns A, C and D "},
        {2, NONE, 2, two, "AA guns A and C "},
    };
    for (const Case& k : cases) {
        // The list is a fragment that other panels build into a sentence, so here the test opens
        // and shows the overlay itself. The empty string adds no words of its own to the expected
        // text.
        EXPECT_EQ(said([&] {
                      start_overlay();
                      p_turret_list(k.gun_class, k.side, k.n, k.mounts);
                      show_overlay("");
                  }),
                  k.text);
    }
}

// Within a battery the damaged mounts come first, then the destroyed, then the working ones, and
// each battery has a panel of its own. A battery with no mounts is passed over, which is why no
// secondary guns are heard of here.
TEST_F(DamageReports, GunPanelsListDamagedDestroyedAndWorkingMounts) {
    armament[ship].n_turrets[0] = 4;
    armament[ship].n_turrets[2] = 2;
    set_turret_state(ship, 0, 1, MOUNT_DAMAGED);
    set_turret_state(ship, 0, 2, MOUNT_DESTROYED);
    // D is loaded and A is left as the fixture made it; both count as operational, so they share
    // one list.
    set_turret_state(ship, 0, 3, MOUNT_LOADED);
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turret B is damaged but repairable. Main turret C is damaged "
              "beyond repair. Main turrets A and D are operational. "
              "Gunnery Control Officer Idaho. All AA armaments are operational. ");
    // With no main mount left working, the closing sentence changes to "No Main armaments are
    // operational".
    for (int t = 0; t < 4; ++t) set_turret_state(ship, 0, t, MOUNT_DESTROYED);
    // Removes the AA battery, so the second panel disappears and the main guns stand alone in the
    // expected text.
    armament[ship].n_turrets[2] = 0;
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turrets A, B, C and D are damaged beyond repair. No Main "
              "armaments are operational. ");
}

TEST_F(DamageReports, EnginesHelmTubesAndSystems) {
    Warship& w = warship[ship];
    // Fits a radar to the battleship's class. Without a set the wireless panel further down would
    // say nothing of the radar, damaged or not.
    class_[c.battleship].radar = 1;
    w.engine_level = 2;
    // One of the two levels lost is beyond repair, hence "Some of the damage should be
    // repairable".
    w.engine_lost = 1;
    const std::string engines = said([&] { p_engine_state(ship, ship); });
    // rfind with position 0 can match only at the start, so this tests the opening words and
    // leaves the speed figure open. The table for the Chief Engineer pins the speeds.
    EXPECT_EQ(engines.rfind("Chief Engineer Idaho. The boilers are losing considerable pressure. Some of the "
                            "damage should be repairable. Our maximum speed is now ", 0),
              0u)
        << engines;
    w.rudder_state = 2;
    // Raised from 2 to 3 because at 2 a ship with destroyed rudders can still steer with its
    // engines; at 3 it has no means of steering.
    w.engine_level = 3;
    s_flag(&w.system_damage, BRIDGE_DAMAGED);
    EXPECT_EQ(said([&] { p_helm_state(ship, ship); }),
              "Quartermaster Idaho. The rudders have been destroyed. I have no means of steering the ship. The "
              "Conning Tower has been badly damaged and I am working from the Emergency Conning Position. ");
    class_[c.battleship].tubes = 8;
    // Damage is the gap between what the class carries and what the ship has left: 8 less 6 gives
    // the 2 damaged tubes.
    w.tubes = 6;
    w.tt_attacks_made = 3;
    // Taken from the game's own count so that the expected sentence follows it. With an allowance
    // of ten and 3 attacks made it comes to 7.
    const int left = get_tt_attacks(ship);
    // Stops the test when nothing is left, because the panel then uses its other sentence and the
    // comparison below would mean nothing.
    ASSERT_GT(left, 0);
    EXPECT_EQ(said([&] { p_torpedo_state(ship, ship); }),
              "Torpedo Officer Idaho. 2 torpedo tubes have been damaged. 6 remain operational. We have enough "
              "torpedoes for " + std::to_string(left) + " more attacks. ");
    // Far beyond the allowance of ten; this must read as no torpedoes left, not as a negative or
    // wrapped count.
    w.tt_attacks_made = 255;
    EXPECT_EQ(said([&] { p_torpedo_state(ship, ship); }),
              "Torpedo Officer Idaho. 2 torpedo tubes have been damaged. 6 remain operational. However, we do "
              "not have any torpedoes left. ");
    // Adds two flags to the bridge flag set earlier. The wireless panel picks out its own and says
    // nothing of the bridge.
    s_flag(&w.system_damage, WIRELESS_DAMAGED | RADAR_DAMAGED);
    EXPECT_EQ(said([&] { p_comms_state(ship, ship); }),
              "Communications Officer Idaho. The wireless mast is disabled, I can only signal with lamps or "
              "flags. The radar has been destroyed. ");
}

TEST_F(DamageReports, AShoreUnitsStatusReportHasNoPositionFireOrEnginePanels) {
    const int base = add_ship(c.airbase, 0);
    std::snprintf(warship[base].name, sizeof warship[base].name, "Tarvik");
    // Fire, engine and rudder damage are set on purpose: aboard a ship each would bring up a
    // panel, so their absence shows that the kind of unit decides.
    warship[base].uncontrolled_fire = 5;
    warship[base].engine_level = 2;
    warship[base].rudder_state = 1;
    EXPECT_EQ(said([&] { ship_status_report(ship, base); }),
              "Tarvik. Damage control parties are organised and ready. "
              "Tarvik. The wireless is working as well as it ever does. ");
}

TEST_F(DamageReports, ShellHitsReportNothingAtOnceButCollisionFloodingDoes) {
    // Fixes the dice so that the flooding comes to the same figure on each run. The 4500 tons
    // expected below belongs to this seed, and adding or reordering hits before it may change the
    // number.
    seed_dice(5);
    // One hit of the code, from the source, on the hull.
    const auto hit = [&](int code, int source) {
        // code and source are captured by value because the returned lambda runs after hit has
        // ended, when references to its parameters would dangle. ship and other are reached
        // through this, so they are read when the hit is made.
        return [this, code, source] { enflict_damage(ship, code, source, SIDE_PORT, 0, PART_HULL, BY_SHIP, other); };
    };
    // The shell codes here differ from the later ones, but what silences them is the source: a
    // shell hit shows no panel as it lands, while a collision or torpedo hit does.
    EXPECT_EQ(shown(hit(DAMAGE_ENGINES_1, HIT_SHELL)), "");
    EXPECT_EQ(shown(hit(DAMAGE_FLOOD_3, HIT_SHELL)), "");
    const std::string flood = said(hit(DAMAGE_FLOOD_1, HIT_COLLISION));
    EXPECT_EQ(flood.rfind("Executive Officer Idaho. Around 4500 tons", 0), 0u) << flood;
    // Looks for the sentence anywhere in the text, so other words may come before it; the flooding
    // check above insists on the start.
    EXPECT_NE(said(hit(DAMAGE_ENGINES_2, HIT_TORPEDO)).find(
                  "Chief Engineer Idaho. The boilers are losing considerable pressure."),
              std::string::npos);
}

}  // namespace

namespace {

// The reader decides: a flagship afloat (aground and sinking count), manned,
// the player's or the one watched in a battle between computers. Any other
// reader is shown nothing at all, whatever the ship it would hear about.
TEST_F(DamageReports, OnlyAMannedFlagshipAfloatIsShownAnyPanel) {
    // Each row changes one condition. A reader needs a fit status, a crew, and to be either
    // watched or a player's; the two player rows are not watched and still read, while the sunk
    // player's ship does not.
    struct Case {
        const char* what;
        u8 status;
        u16 crew;
        int human_side;  // NONE: both sides the computer's
        bool watched;
        bool reads;
    } cases[] = {
        {"watched, afloat", AFLOAT, 900, NONE, true, true},
        {"watched, aground", AGROUND, 900, NONE, true, true},
        {"watched, sinking", SINKING, 900, NONE, true, true},
        {"watched, sunk", SUNK, 900, NONE, true, false},
        {"watched, a wreck", WRECK, 900, NONE, true, false},
        {"watched, no officers left", AFLOAT, 0, NONE, true, false},
        {"another flagship is watched", AFLOAT, 900, NONE, false, false},
        {"the American player's", AFLOAT, 900, 0, false, true},
        {"the Japanese player's", AFLOAT, 900, 1, false, true},
        {"the player's, sunk", SUNK, 900, 0, false, false},
    };
    // Gives Astoria a fire and engine damage, so that the fire and engine reports about it have
    // something to say and an empty result can be blamed on the reader.
    warship[other].uncontrolled_fire = 3;
    warship[other].engine_level = 1;
    for (const Case& k : cases) {
        Warship& w = warship[ship];
        w.status = k.status;
        w.crew[0] = k.crew;
        // Clears both players first, or a row with a human side would leave Idaho a player's ship
        // for the rows after it.
        human[0] = human[1] = NONE;
        if (k.human_side != NONE) human[k.human_side] = static_cast<u16>(ship);
        // An unwatched case points the view at Astoria rather than at nothing, so another flagship
        // really is being watched.
        viewpoint = static_cast<i16>(k.watched ? ship : other);
        EXPECT_EQ(capable_of_reading(ship) != 0, k.reads) << k.what;
        // The player's panels wait for a key: enough for any of these.
        const auto seen = [&](auto f) {
            // The keys are queued before the call because the panels wait while it runs.
            for (int i = 0; i < 20; ++i) platform::push_key(' ');
            const bool any = !shown(f).empty();
            // Drops the spaces left over, so the next call starts from twenty keys again and not
            // from a growing queue.
            platform::clear_input();
            return any;
        };
        EXPECT_EQ(seen([&] { hit_report(ship, HIT_REPORT_COLLISION, other, 0, 0); }), k.reads) << k.what;
        EXPECT_EQ(seen([&] { hit_report(ship, HIT_REPORT_TORPEDO, other, 0, 0); }), k.reads) << k.what;
        EXPECT_EQ(seen([&] { thud_report(ship, 0); }), k.reads) << k.what;
        EXPECT_EQ(seen([&] { thud_report(ship, 2); }), k.reads) << k.what;
        EXPECT_EQ(seen([&] { ship_status_report(ship, ship); }), k.reads) << k.what;
        for (const int type : {REPORT_FIRE, REPORT_ENGINES, REPORT_DAMAGE_CONTROL, REPORT_COMMS})
            EXPECT_EQ(seen([&] { report_the_damage(ship, other, type); }), k.reads) << k.what << " " << type;
    }
}

// Officers address the reader: the admiral on a force's flagship, else the
// captain.
TEST_F(DamageReports, ALostShipIsReportedToTheAdmiralOnAFlagship) {
    const int t = add_task_force(0, 'P', 10, 10, 10, 10);
    // Membership is held on both sides and set by hand: the force lists the ship, and the ship
    // names its force on the next line. The old count is the slot written to, and it is then
    // raised by one.
    tf[t].ships[tf[t].n_ships++] = static_cast<u8>(ship);
    warship[ship].task_force = static_cast<u8>(t);
    warship[ship].uncontrolled_flood = 35000;
    EXPECT_EQ(said([&] { p_flood_state(ship, ship); }),
              "Executive Officer Idaho. Around 35000 tons of water is flooding the ship. This is a fatal "
              "condition. Admiral, we are sinking fast. ");
    // Astoria is in no force in this test, yet its message says "Admiral": the form of address
    // follows the reader, Idaho, and not the ship in trouble. All of the water is under control,
    // but 10000 tons is the cruiser's whole displacement.
    warship[other].controlled_flood = 10000;
    EXPECT_EQ(said([&] { p_flood_state(other, ship); }),
              "Astoria. Around 10000 tons of water is flooding the ship. This is a fatal condition. Admiral, "
              "we are sinking fast. ");
    // All 24 points are under control and the advice is still given, since the total alone decides
    // it.
    warship[ship].controlled_fire = 24;
    EXPECT_EQ(said([&] { p_fire_state(ship, ship); }),
              "Executive Officer Idaho. There is an overpowering inferno burning within the ship. This will "
              "engulf us in minutes. Admiral, I suggest you abandon ship sir. ");
    warship[other].controlled_fire = 30;
    warship[other].uncontrolled_fire = 3;
    EXPECT_EQ(said([&] { p_fire_state(other, ship); }),
              "Astoria. There is an overpowering inferno burning within the ship. This will engulf us in "
              "minutes. Admiral, I will have to abandon ship sir. ");
}

TEST_F(DamageReports, TheQuartermasterReportsRudderAndBridge) {
    struct Case {
        // Rudder 0 is working, 1 is damaged but repairable and 2 is destroyed. The engine level
        // matters only with the rudder destroyed: level 2 can still steer, level 3 cannot, and the
        // damaged rudder at level 3 reads the same as ever.
        u8 rudder, engines;
        bool bridge;
        const char* text;
    } cases[] = {
        {0, 0, false, "The steering gear is working fine. "},
        {1, 3, false, "The rudders are damaged and are not working, but I'm told might be repairable. "},
        {2, 2, false, "The rudders have been destroyed. We can now only steer with the engines. "},
        {2, 3, false, "The rudders have been destroyed. I have no means of steering the ship. "},
        {0, 0, true,
         "The steering gear is working fine. The Conning Tower has been badly damaged and I am working from the "
         "Emergency Conning Position. "},
    };
    for (const Case& k : cases) {
        Warship& w = warship[ship];
        w.rudder_state = k.rudder;
        w.engine_level = k.engines;
        // Assigned rather than added with s_flag, so that a row without bridge damage also clears
        // it.
        w.system_damage = k.bridge ? BRIDGE_DAMAGED : 0;
        EXPECT_EQ(said([&] { p_helm_state(ship, ship); }), std::string("Quartermaster Idaho. ") + k.text)
            << int(k.rudder) << " " << int(k.engines);
    }
}

TEST_F(DamageReports, TheChiefEngineerGivesTheDamageWhatCanBeMendedAndTheSpeed) {
    // The battleship makes 30 knots undamaged, 5 fewer for each level.
    struct Case {
        // lost is how many of the levels cannot be mended: none lost gives "All", lost equal to
        // level gives "None", anything between gives "Some". Levels 1 to 3 make 25, 20 and 15
        // knots, but level 4 stops the ship instead of leaving 10. At 4 with 3 lost the speed is
        // given as 0 knots; with all 4 lost the sentence becomes "dead in the water".
        u8 level, lost;
        const char* text;
    } cases[] = {
        {0, 0, "The engines are working fine. "},
        {1, 0,
         "The boilers are losing some pressure. All of the damage should be repairable. Our maximum speed is "
         "now 25 knots. "},
        {2, 2,
         "The boilers are losing considerable pressure. None of the damage should be repairable. Our maximum "
         "speed is now 20 knots. "},
        {3, 1,
         "Most boilers and turbines are badly damaged, but some are still working slowly. Some of the damage "
         "should be repairable. Our maximum speed is now 15 knots. "},
        {4, 3,
         "The machinery is severly mangled. All boiler pressure has been lost. Some of the damage should be "
         "repairable. Our maximum speed is now 0 knots. "},
        {4, 4,
         "The machinery is severly mangled. All boiler pressure has been lost. None of the damage should be "
         "repairable. We are dead in the water. "},
    };
    for (const Case& k : cases) {
        warship[ship].engine_level = k.level;
        warship[ship].engine_lost = k.lost;
        EXPECT_EQ(said([&] { p_engine_state(ship, ship); }), std::string("Chief Engineer Idaho. ") + k.text)
            << int(k.level) << "/" << int(k.lost);
    }
}

TEST_F(DamageReports, TheTorpedoOfficerCountsTubesAndAttacksLeft) {
    // A battleship's tubes allow ten attacks.
    class_[c.battleship].tubes = 8;
    struct Case {
        // Damaged tubes are 8 less those left, so 3 left means 5 damaged. Attacks left are ten
        // less those made, whatever the number of working tubes: 9 made leaves 1 even with 3
        // tubes. With no tube working, the torpedo sentence is left out altogether.
        u8 tubes, attacks_made;
        const char* text;
    } cases[] = {
        {8, 0, "No torpedo tubes have been damaged. We have enough torpedoes for 10 more attacks. "},
        {3, 9, "5 torpedo tubes have been damaged. 3 remain operational. We have enough torpedoes for 1 more "
               "attacks. "},
        {1, 10, "7 torpedo tubes have been damaged. 1 remain operational. However, we do not have any "
                "torpedoes left. "},
        {0, 0, "8 torpedo tubes have been damaged. 0 remain operational. "},
    };
    for (const Case& k : cases) {
        warship[ship].tubes = k.tubes;
        warship[ship].tt_attacks_made = k.attacks_made;
        EXPECT_EQ(said([&] { p_torpedo_state(ship, ship); }), std::string("Torpedo Officer Idaho. ") + k.text)
            << int(k.tubes);
    }
    EXPECT_EQ(shown([&] { p_torpedo_state(other, ship); }), "");  // the cruiser has no tubes
}

TEST_F(DamageReports, WirelessRadarDirectorAndDamageControlOfficers) {
    struct Case {
        // radar belongs to the class and any value above 0 counts as fitted, since 1 and 2 read
        // alike. damage belongs to the ship and holds flags joined with |.
        u8 radar, damage;
        const char* text;
    } comms[] = {
        {0, 0, "The wireless is working as well as it ever does. "},
        {0, RADAR_DAMAGED, "The wireless is working as well as it ever does. "},  // no set, no word of it
        {1, 0, "The wireless is working as well as it ever does. The radar is operational. "},
        {2, WIRELESS_DAMAGED,
         "The wireless mast is disabled, I can only signal with lamps or flags. The radar is operational. "},
        {1, WIRELESS_DAMAGED | RADAR_DAMAGED,
         "The wireless mast is disabled, I can only signal with lamps or flags. The radar has been destroyed. "},
    };
    for (const Case& k : comms) {
        class_[c.battleship].radar = k.radar;
        warship[ship].system_damage = k.damage;
        EXPECT_EQ(said([&] { p_comms_state(ship, ship); }), std::string("Communications Officer Idaho. ") + k.text)
            << int(k.radar) << " " << int(k.damage);
    }
    // The last row left both flags set; clearing them gives the director and damage control their
    // undamaged wording.
    warship[ship].system_damage = 0;
    EXPECT_EQ(said([&] { p_direct_state(ship, ship); }),
              "Gunnery Control Officer Idaho. The main director is fully operational. ");
    EXPECT_EQ(said([&] { p_dam_control(ship, ship); }),
              "Executive Officer Idaho. Damage control parties are organised and ready. ");
    // Two flags at once, to show that each panel speaks of its own and ignores the other.
    warship[ship].system_damage = DIRECTOR_DAMAGED | DC_OFFICERS_INJURED;
    EXPECT_EQ(said([&] { p_direct_state(ship, ship); }),
              "Gunnery Control Officer Idaho. The main director is damaged, gunnery officers are using local "
              "range finders. ");
    EXPECT_EQ(said([&] { p_dam_control(ship, ship); }),
              "Executive Officer Idaho. The damage control officers have been injured. I am currently seeking "
              "replacements. ");

    // Carriers to destroyers have a director; transports, boats and shore
    // units none.
    struct Director {
        int cls;
        bool fitted;
    } directors[] = {{c.carrier, true},      {c.battleship, true}, {c.cruiser, true},
                     {c.light_cruiser, true}, {c.destroyer, true},  {c.transport, false},
                     {c.submarine, false},    {c.airbase, false}};
    for (const Director& k : directors) {
        // The same ship is given one class after another. Its name is stored with the ship, so the
        // text still begins with Astoria.
        warship[other].ship_class = static_cast<u8>(k.cls);
        EXPECT_EQ(said([&] { p_direct_state(other, ship); }),
                  k.fitted ? "Astoria. The main director is fully operational. " : "")
            << k.cls;
    }
}

TEST_F(DamageReports, GunPanelsForEveryClassSayWhatIsLeft) {
    // Three batteries with different mixes. One mount is spoken of in the singular ("gun D is")
    // and several in the plural.
    armament[ship].n_turrets[0] = 3;
    armament[ship].n_turrets[1] = 4;
    armament[ship].n_turrets[2] = 2;
    set_turret_state(ship, 0, 0, MOUNT_DAMAGED);  // the rest of the main battery: more than two
    set_turret_state(ship, 1, 0, MOUNT_DAMAGED);
    set_turret_state(ship, 1, 1, MOUNT_DAMAGED);
    set_turret_state(ship, 1, 2, MOUNT_DAMAGED);
    set_turret_state(ship, 1, 3, MOUNT_DESTROYED);
    set_turret_state(ship, 2, 1, MOUNT_DESTROYED);
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turret A is damaged but repairable. Main turrets B and C are "
              "operational. "
              "Gunnery Control Officer Idaho. Secondary guns A, B and C are damaged but repairable. Secondary "
              "gun D is damaged beyond repair. No Secondary armaments are operational. "
              "Gunnery Control Officer Idaho. AA gun B is damaged beyond repair. AA gun A is operational. ");
    // A fourth turret leaves three working instead of two, and the list B and C gives way to "The
    // other Main armaments are operational". The states set above still hold, so A stays damaged.
    armament[ship].n_turrets[0] = 4;
    armament[ship].n_turrets[1] = 0;
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turret A is damaged but repairable. The other Main armaments "
              "are operational. "
              "Gunnery Control Officer Idaho. AA gun B is damaged beyond repair. AA gun A is operational. ");
    // The secondary battery was already at 0, so no class of gun is left and there is no panel.
    armament[ship].n_turrets[0] = armament[ship].n_turrets[2] = 0;
    EXPECT_EQ(shown([&] { p_gun_state(ship, ship); }), "");  // no guns, no gunnery officer
}

// Adds the carrier Lexington, now the reader, and the cruiser Minneapolis, which flies from
// catapults. Both use the lift fields, spoken of as elevators on the one and catapults on the
// other. Idaho and Astoria are still present from the base fixture.
class FlightDeckReports : public DamageReports {
protected:
    int cv = 0, ca = 0;
    void SetUp() override {
        DamageReports::SetUp();
        // section_of raises its sections from this aircraft by name, so it has to exist before the
        // first call.
        add_air_class("Wildcat", 0);
        class_[c.carrier].lifts = 3;
        class_[c.carrier].aircraft = 18;
        class_[c.cruiser].lifts = 2;
        class_[c.cruiser].aircraft = 2;
        cv = add_ship(c.carrier, 0);
        ca = add_ship(c.cruiser, 0);
        name_ship(cv, "Lexington");
        name_ship(ca, "Minneapolis");
        viewpoint = static_cast<i16>(cv);
    }
    // One section of n planes aboard the ship, on deck.
    static int section_of(int ship, int n) {
        // Taken before the call because the new section is added at the end: the old count is its
        // index. The planes are then overwritten to give exactly n.
        const int s = n_sections;
        init_sections(ship, 1, "Wildcat");
        section[s].planes = static_cast<u8>(n);
        return s;
    }
};

TEST_F(FlightDeckReports, ACarrierCountsItsElevatorsTheDeckAndThePlanesAboard) {
    struct Case {
        // A lift is working at 0, repairable at 1 and beyond repair at 2. A damaged kind with no
        // lifts is left out, but the operational count is given even at 0. Deck damage of 3 still
        // operates, 5 and 9 do not, and 10 is called serious. A fire of 16 closes an undamaged
        // deck in the same words as damage of 5.
        u8 lifts[3], deck;
        u8 fire;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, 0, 0, "3 elevators are operational. The flight deck is fully operational. "},
        {{2, 1, 0}, 3, 0,
         "1 elevator is damaged beyond repair. 1 elevator is damaged but repairable. 1 elevator is "
         "operational. The flight deck is slightly damaged but operational. "},
        {{2, 2, 1}, 5, 0,
         "2 elevators are damaged beyond repair. 1 elevator is damaged but repairable. 0 elevators are "
         "operational. The flight deck is damaged and not operational. "},
        {{0, 1, 1}, 9, 0,
         "2 elevators are damaged but repairable. 1 elevator is operational. The flight deck is damaged and "
         "not operational. "},
        {{0, 0, 0}, 10, 0,
         "3 elevators are operational. The flight deck is seriously damaged and not operational. "},
        // An undamaged deck on a badly burning ship flies nothing.
        {{0, 0, 0}, 0, 16, "3 elevators are operational. The flight deck is damaged and not operational. "},
    };
    for (const Case& k : cases) {
        Warship& w = warship[cv];
        for (int i = 0; i < 3; ++i) w.lift_damage[i] = k.lifts[i];
        w.deck_damage = k.deck;
        w.uncontrolled_fire = k.fire;
        // No section has been put aboard, so the panel ends with 0 planes; it is still shown,
        // without any aircraft to count.
        EXPECT_EQ(said([&] { p_fdeck_state(cv, cv); }),
                  std::string("Executive Officer Lexington. ") + k.text + "0 planes are available. ")
            << int(k.deck);
    }
}

TEST_F(FlightDeckReports, OnlyPlanesOnBoardAndFitToFlyAreAvailable) {
    const std::string deck =
        "Executive Officer Lexington. 3 elevators are operational. The flight deck is fully operational. ";
    // The index is kept so that this section can be lost later on; a single plane also checks the
    // singular wording.
    const int one = section_of(cv, 1);
    EXPECT_EQ(said([&] { p_fdeck_state(cv, cv); }), deck + "1 plane is available. ");
    const int four = section_of(cv, 4);
    // The total runs over all sections aboard: 1 + 4 + 6 gives 11. This section's index is not
    // needed, as it stays fit throughout.
    section_of(cv, 6);
    EXPECT_EQ(said([&] { p_fdeck_state(cv, cv); }), deck + "11 planes are available. ");
    // Taking the 4 out for being in the air and the 1 for being lost leaves the 6. The sections
    // still exist; their status alone removes them from the count.
    section[four].status = ST_AIRBORNE;  // in the air
    section[one].status = ST_LOST;        // out of action
    EXPECT_EQ(said([&] { p_fdeck_state(cv, cv); }), deck + "6 planes are available. ");
}

TEST_F(FlightDeckReports, ACatapultShipHasNoFlightDeckAndAShipWithoutPlanesNoPanel) {
    warship[ca].lift_damage[0] = 1;
    section_of(ca, 2);
    EXPECT_EQ(said([&] { p_fdeck_state(ca, cv); }),
              "Minneapolis. 1 catapult is damaged but repairable. 1 catapult is operational. 2 planes are "
              "available. ");
    // The second catapult goes as well, so the working count falls to 0 and is still spoken, while
    // the 2 planes remain available.
    warship[ca].lift_damage[1] = 2;
    EXPECT_EQ(said([&] { p_fdeck_state(ca, cv); }),
              "Minneapolis. 1 catapult is damaged beyond repair. 1 catapult is damaged but repairable. 0 "
              "catapults are operational. 2 planes are available. ");
    EXPECT_EQ(shown([&] { p_fdeck_state(ship, cv); }), "");  // the battleship carries none
}

// A shore unit is heard without a position, and only on what it has:
// parties, guns, wireless and its planes (it has no catapult to count).
TEST_F(FlightDeckReports, AnAirBasesStatusReportHasItsGunsAndPlanes) {
    class_[c.airbase].aircraft = 30;
    class_[c.airbase].tubes = 4;
    const int base = add_ship(c.airbase, 0);
    name_ship(base, "Midway");
    Warship& w = warship[base];
    // Fire, flooding, engine and rudder damage and working tubes are all given to the base, so
    // their absence from the text below shows that they are ignored for a shore unit, not that
    // there was nothing to tell.
    w.uncontrolled_fire = 5;
    w.uncontrolled_flood = 300;
    w.engine_level = 2;
    w.rudder_state = 1;
    w.tubes = 4;
    armament[base].n_turrets[2] = 2;
    section_of(base, 12);
    EXPECT_EQ(said([&] { ship_status_report(cv, base); }),
              "Midway. Damage control parties are organised and ready. "
              "Midway. All AA armaments are operational. "
              "Midway. The wireless is working as well as it ever does. "
              "Midway. 0 catapults are operational. 12 planes are available. ");
}

// The damage-control officer first, then fire, flooding, helm, engines,
// director, guns, tubes, wireless and flight deck; a kind with nothing to
// say is left out.
TEST_F(FlightDeckReports, AFullStatusReportGoesThroughTheDepartmentsInOrder) {
    Warship& w = warship[cv];
    // Fire, rudder and engine damage each bring in a panel. Flooding and torpedo tubes are left
    // alone, and those two are the kinds missing from the list.
    w.uncontrolled_fire = 2;
    w.rudder_state = 1;
    w.engine_level = 1;
    armament[cv].n_turrets[2] = 2;
    class_[c.carrier].radar = 1;
    // Replaces the fixture's three lifts, hence the two elevators in the last panel.
    class_[c.carrier].lifts = 2;
    // Title and words are kept apart so that both forms of the report can be built from one list;
    // the order of the rows is the order being tested.
    const char* const panels[][2] = {
        {"Executive Officer ", "Damage control parties are organised and ready. "},
        {"Executive Officer ", "There is a small fire burning within the ship. 0 percent of the fire is under "
                               "control. "},
        {"Quartermaster ", "The rudders are damaged and are not working, but I'm told might be repairable. "},
        {"Chief Engineer ", "The boilers are losing some pressure. All of the damage should be repairable. Our "
                            "maximum speed is now 25 knots. "},
        {"Gunnery Control Officer ", "The main director is fully operational. "},
        {"Gunnery Control Officer ", "All AA armaments are operational. "},
        {"Communications Officer ", "The wireless is working as well as it ever does. The radar is "
                                    "operational. "},
        {"Executive Officer ", "2 elevators are operational. The flight deck is fully operational. 0 planes "
                               "are available. "},
    };
    // own is what Lexington hears from its own officers, seen what another ship hears: the same
    // sentences, with the title left out.
    std::string own, seen;
    for (const auto& p : panels) {
        own += std::string(p[0]) + "Lexington. " + p[1];
        seen += std::string("Lexington. ") + p[1];
    }
    EXPECT_EQ(said([&] { ship_status_report(cv, cv); }), own);

    // Heard by signal on another flagship: where the ship is first, and no
    // officer's title on any panel.
    force_place(ship, 420, 420, E);
    force_place(cv, 430, 420, E);
    // Hands the reading to Idaho; with the view still on Lexington, nothing would be shown to it.
    viewpoint = static_cast<i16>(ship);
    EXPECT_EQ(said([&] { ship_status_report(ship, cv); }),
              "Lexington. Our position is 5 nautical miles East of Idaho. We are not moving. " + seen);
}

}  // namespace
