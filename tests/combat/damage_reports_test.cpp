#include "combat/damage_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/damage.h"
#include "combat/torpedoes.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/text/message.h"
#include "panels.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

class DamageReports : public Panels {
protected:
    int ship = 0, other = 0;
    void SetUp() override {
        Panels::SetUp();
        ship = add_ship(c.battleship, 0);
        other = add_ship(c.cruiser, 0);
        std::snprintf(warship[ship].name, sizeof warship[ship].name, "Idaho");
        std::snprintf(warship[other].name, sizeof warship[other].name, "Astoria");
        viewpoint = static_cast<i16>(ship);
    }
};

TEST_F(DamageReports, TheFirstOfficerReportsACollisionAndATorpedoDud) {
    EXPECT_EQ(said([&] { hit_report(ship, 0, other, 0, 0); }),
              "First Officer Idaho. We have collided with Astoria. I have sent for damage reports. ");
    EXPECT_EQ(said([&] { hit_report(ship, 2, other, 0, 0); }),
              "First Officer Idaho. We have been hit by a torpedo. I have sent for damage reports. ");
    EXPECT_EQ(said([&] { thud_report(ship, 0); }),
              "First Officer Idaho. It appears no serious damage was done. ");
    EXPECT_EQ(said([&] { thud_report(ship, 2); }),
              "First Officer Idaho. Our luck is in, the torpedo was a dud. ");
}

TEST_F(DamageReports, OnlyAReadingFlagshipSeesAnything) {
    EXPECT_EQ(shown([&] { hit_report(other, 0, ship, 0, 0); }), "");
    warship[ship].uncontrolled_fire = 5;
    EXPECT_EQ(shown([&] { report_the_damage(other, ship, REPORT_FIRE); }), "");
    warship[ship].status = SUNK;
    EXPECT_EQ(shown([&] { report_the_damage(ship, ship, REPORT_FIRE); }), "");
    EXPECT_FALSE(capable_of_reading(NONE));
    warship[ship].status = AFLOAT;
    EXPECT_EQ(shown([&] { ship_status_report(ship, NONE); }), "");  // a report about nobody
}

TEST_F(DamageReports, FireIsDescribedByItsSizeAndTheShareUnderControl) {
    struct Case {
        u8 controlled, uncontrolled;
        const char* text;
    } cases[] = {
        {0, 2, "There is a small fire burning within the ship. 0 percent of the fire is under control. "},
        {3, 4, "There is a sizable fire burning within the ship. 40 percent of the fire is under control. "},
        {10, 2, "There is a dangerous blaze burning within the ship. 80 percent of the fire is under control. "},
        {19, 1, "There is an overpowering inferno burning within the ship. 100 percent of the fire is under control. "},
        {20, 4, "There is an overpowering inferno burning within the ship. This will engulf us in minutes. "
                "Captain, I suggest you abandon ship sir. "},
    };
    for (const Case& k : cases) {
        warship[ship].controlled_fire = k.controlled;
        warship[ship].uncontrolled_fire = k.uncontrolled;
        EXPECT_EQ(said([&] { p_fire_state(ship, ship); }),
                  std::string("Executive Officer Idaho. ") + k.text);
    }
    // About another ship: no title, and the advice is the captain's own.
    warship[other].uncontrolled_fire = 24;
    EXPECT_EQ(said([&] { p_fire_state(other, ship); }),
              "Astoria. There is an overpowering inferno burning within the ship. This will engulf us in "
              "minutes. Captain, I will have to abandon ship sir. ");
    warship[ship].controlled_fire = warship[ship].uncontrolled_fire = 0;
    EXPECT_EQ(shown([&] { p_fire_state(ship, ship); }), "");
}

TEST_F(DamageReports, FloodingIsRoundedToTheNearestHundredTons) {
    // The battleship displaces 35000 tons.
    struct Case {
        i32 controlled, uncontrolled;
        const char* text;
    } cases[] = {
        {0, 40, "Around 100 tons of water is flooding the ship. This is a small amount. 0 percent"},
        {0, 149, "Around 100 tons of water is flooding the ship. This is a small amount. 0 percent"},
        {100, 50, "Around 200 tons of water is flooding the ship. This is a small amount. 70 percent"},
        {0, 8750, "Around 8800 tons of water is flooding the ship. This is a serious problem. 0 percent"},
        {30000, 4000, "Around 34000 tons of water is flooding the ship. This is a disasterous amount. 90 percent"},
    };
    for (const Case& k : cases) {
        warship[ship].controlled_flood = k.controlled;
        warship[ship].uncontrolled_flood = k.uncontrolled;
        EXPECT_EQ(said([&] { p_flood_state(ship, ship); }), std::string("Executive Officer Idaho. ") + k.text +
                                                                " of the flooding is under control. ");
    }
    warship[ship].controlled_flood = 35000;
    warship[ship].uncontrolled_flood = 0;
    EXPECT_EQ(said([&] { p_flood_state(ship, ship); }),
              "Executive Officer Idaho. Around 35000 tons of water is flooding the ship. This is a fatal "
              "condition. Captain, we are sinking fast. ");
}

TEST_F(DamageReports, MountListsReadAsTheGunnersSayThem) {
    const u8 one[] = {2}, two[] = {0, 2}, three[] = {0, 2, 3};
    struct Case {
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
        EXPECT_EQ(said([&] {
                      start_overlay();
                      p_turret_list(k.gun_class, k.side, k.n, k.mounts);
                      show_overlay("");
                  }),
                  k.text);
    }
}

TEST_F(DamageReports, GunPanelsListDamagedDestroyedAndWorkingMounts) {
    armament[ship].n_turrets[0] = 4;
    armament[ship].n_turrets[2] = 2;
    set_turret_state(ship, 0, 1, MOUNT_DAMAGED);
    set_turret_state(ship, 0, 2, MOUNT_DESTROYED);
    set_turret_state(ship, 0, 3, MOUNT_LOADED);
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turret B is damaged but repairable. Main turret C is damaged "
              "beyond repair. Main turrets A and D are operational. "
              "Gunnery Control Officer Idaho. All AA armaments are operational. ");
    for (int t = 0; t < 4; ++t) set_turret_state(ship, 0, t, MOUNT_DESTROYED);
    armament[ship].n_turrets[2] = 0;
    EXPECT_EQ(said([&] { p_gun_state(ship, ship); }),
              "Gunnery Control Officer Idaho. Main turrets A, B, C and D are damaged beyond repair. No Main "
              "armaments are operational. ");
}

TEST_F(DamageReports, EnginesHelmTubesAndSystems) {
    Warship& w = warship[ship];
    class_[c.battleship].radar = 1;
    w.engine_level = 2;
    w.engine_lost = 1;
    const std::string engines = said([&] { p_engine_state(ship, ship); });
    EXPECT_EQ(engines.rfind("Chief Engineer Idaho. The boilers are losing considerable pressure. Some of the "
                            "damage should be repairable. Our maximum speed is now ", 0),
              0u)
        << engines;
    w.rudder_state = 2;
    w.engine_level = 3;
    s_flag(&w.system_damage, BRIDGE_DAMAGED);
    EXPECT_EQ(said([&] { p_helm_state(ship, ship); }),
              "Quartermaster Idaho. The rudders have been destroyed. I have no means of steering the ship. The "
              "Conning Tower has been badly damaged and I am working from the Emergency Conning Position. ");
    class_[c.battleship].tubes = 8;
    w.tubes = 6;
    w.tt_attacks_made = 3;
    const int left = get_tt_attacks(ship);
    ASSERT_GT(left, 0);
    EXPECT_EQ(said([&] { p_torpedo_state(ship, ship); }),
              "Torpedo Officer Idaho. 2 torpedo tubes have been damaged. 6 remain operational. We have enough "
              "torpedoes for " + std::to_string(left) + " more attacks. ");
    w.tt_attacks_made = 255;
    EXPECT_EQ(said([&] { p_torpedo_state(ship, ship); }),
              "Torpedo Officer Idaho. 2 torpedo tubes have been damaged. 6 remain operational. However, we do "
              "not have any torpedoes left. ");
    s_flag(&w.system_damage, WIRELESS_DAMAGED | RADAR_DAMAGED);
    EXPECT_EQ(said([&] { p_comms_state(ship, ship); }),
              "Communications Officer Idaho. The wireless mast is disabled, I can only signal with lamps or "
              "flags. The radar has been destroyed. ");
}

TEST_F(DamageReports, AShoreUnitsStatusReportHasNoPositionFireOrEnginePanels) {
    const int base = add_ship(c.airbase, 0);
    std::snprintf(warship[base].name, sizeof warship[base].name, "Tarvik");
    warship[base].uncontrolled_fire = 5;
    warship[base].engine_level = 2;
    warship[base].rudder_state = 1;
    EXPECT_EQ(said([&] { ship_status_report(ship, base); }),
              "Tarvik. Damage control parties are organised and ready. "
              "Tarvik. The wireless is working as well as it ever does. ");
}

TEST_F(DamageReports, ShellHitsReportNothingAtOnceButCollisionFloodingDoes) {
    seed_dice(5);
    EXPECT_EQ(shown([&] { enflict_damage(ship, 16, HIT_SHELL, 0, 0, PART_HULL, 0, other); }), "");
    EXPECT_EQ(shown([&] { enflict_damage(ship, 23, HIT_SHELL, 0, 0, PART_HULL, 0, other); }), "");
    const std::string flood = said([&] { enflict_damage(ship, 21, HIT_COLLISION, 0, 0, PART_HULL, 0, other); });
    EXPECT_EQ(flood.rfind("Executive Officer Idaho. Around 4500 tons", 0), 0u) << flood;
    EXPECT_NE(said([&] { enflict_damage(ship, 17, HIT_TORPEDO, 0, 0, PART_HULL, 0, other); }).find(
                  "Chief Engineer Idaho. The boilers are losing considerable pressure."),
              std::string::npos);
}

}  // namespace
