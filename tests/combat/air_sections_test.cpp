// Air sections: how aircraft lines split into sections, the ship chains, the
// sorting of a force's sections into its airgroups, and the losses.
#include "combat/air_sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/rescue.h"
#include "combat/section_orders.h"
#include "support/data_errors.h"
#include "support/world.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// Supplies one aircraft type for each role, a force with a carrier and a cruiser, and an air base
// added without a force. The helpers read the ship chains and airgroups back as plain lists, so
// tests can compare order and content together.
class AirSections : public testing::Test {
protected:
    void SetUp() override {
        test::reset_world();
        for (int t = 0; t < MAX_TASK_FORCES; ++t)
            for (Airgroup& g : tf[t].airgroups) g = Airgroup{};
        // The order of these calls fixes the class indexes. Tests below count on the VF type being
        // class 0 and the VB type class 1.
        test::add_air_class("Wildcat", VF);
        test::add_air_class("Dauntless", VB);
        test::add_air_class("Kingfisher", VS);
        test::add_air_class("Devastator", VT);
        test::add_air_class("Catalina", VP);
        test::add_air_class("Seagull", VSO);
        test::add_air_class("Fortress", VH);
        force = test::add_task_force(0, 'H', 0, 0, 1, 1);
        carrier = test::add_ship(test::add_class(Fleet_Carrier, 20000), 0, force, CTF);
        cruiser = test::add_ship(test::add_class(Heavy_Cruiser, 10000), 0, force, Scn);
        base = test::add_ship(test::add_class(Airbase, 10000), 0);
    }

    // Lists the plane counts along the ship's chain, from first_section through next_on_ship to
    // NONE, so the order of the sizes is checked too.
    static std::vector<int> planes_on(int ship) {
        std::vector<int> v;
        for (int s = warship[ship].first_section; s != NONE; s = section[s].next_on_ship)
            v.push_back(section[s].planes);
        return v;
    }
    // Only the first count entries of the array belong to the airgroup; whatever lies behind them
    // is ignored.
    static std::vector<int> members(int t, int g) {
        const Airgroup& a = tf[t].airgroups[g];
        return std::vector<int>(a.sections, a.sections + a.count);
    }
    // n sections of one plane each of a type on the ship; their indexes.
    static std::vector<int> sections_of(int ship, const char* type, int n) {
        // One call for each plane avoids the splitting rules, so the tests get a known number of
        // sections. Each index is noted before the call that uses it up, which requires that the
        // table still has room.
        std::vector<int> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(n_sections);
            init_sections(ship, 1, type);
        }
        return v;
    }

    int force, carrier, cruiser, base;
    // Collects the data errors raised during a test, so that their codes and message lines can be
    // checked.
    DataErrorRecorder rec;
};

// One aircraft line and the sections expected from it, with sizes in chain order. on_base chooses
// the air base in place of the cruiser.
struct SizeCase {
    const char* type;
    int planes;
    bool on_base;
    std::vector<int> sizes;
};

// The split depends on role, number and base. Four VF planes make four sections of one on a ship
// but a single section of four on a base, while three VP planes stay single even there. Sizes add
// up to the planes given, as in 14 = 7 + 6 + 1.
TEST_F(AirSections, AircraftLinesSplitIntoSectionsByRoleAndBase) {
    const SizeCase cases[] = {
        {"Wildcat", 9, false, {5, 4}},
        {"Wildcat", 18, false, {3, 4, 4, 4, 3}},
        {"Wildcat", 4, false, {1, 1, 1, 1}},
        {"Wildcat", 4, true, {4}},
        {"Fortress", 13, false, {7, 6}},
        {"Fortress", 14, false, {7, 6, 1}},
        {"Fortress", 5, false, {5}},
        {"Dauntless", 3, false, {1, 1, 1}},
        {"Dauntless", 6, false, {2, 2, 2}},
        {"Dauntless", 11, false, {6, 5}},
        {"Devastator", 12, false, {4, 5, 3}},
        {"Kingfisher", 1, true, {1}},
        {"Kingfisher", 10, false, {4, 3, 3}},
        {"Catalina", 3, true, {1, 1, 1}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planes << " " << c.type << (c.on_base ? " base" : ""));
        const int ship = c.on_base ? base : cruiser;
        // The table is reused from index 0 for every case, so the ship's chain must be cut as
        // well; otherwise it would still point at sections of the case before.
        warship[ship].first_section = NONE;
        warship[ship].sections_aboard = 0;
        n_sections = 0;
        init_sections(ship, c.planes, c.type);
        EXPECT_EQ(planes_on(ship), c.sizes);
        EXPECT_EQ(warship[ship].sections_aboard, c.sizes.size());
    }
    EXPECT_TRUE(rec.errors().empty());
}

TEST_F(AirSections, NewSectionsAreBelowDeckNumberedInChainOrder) {
    init_sections(carrier, 2, "wildcat");  // names match ignoring case
    init_sections(carrier, 1, "Dauntless");
    ASSERT_EQ(n_sections, 3);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        // Numbering goes on across calls: the two VF sections are 1 and 2, and the VB section
        // added by the second call is 3.
        EXPECT_EQ(section[s].squadron, s + 1);
        EXPECT_EQ(section[s].status, ST_BELOW);
        EXPECT_EQ(section[s].height, 60);
        EXPECT_EQ(section[s].spare, NONE);
        EXPECT_EQ(section[s].next_in_row, NONE);
        EXPECT_EQ(section[s].base_ship, carrier);
        EXPECT_EQ(section[s].fuel, 0);
        EXPECT_EQ(section[s].load, 0);
        EXPECT_EQ(section[s].airgroup_index, 0);  // until the airgroups are formed
    }
    EXPECT_EQ(section[2].aircraft, 1);
    int count = 0;
    // The last section of the chain is returned, and the length of the chain comes back through
    // the second argument.
    EXPECT_EQ(get_last_sv(carrier, count), 2);
    EXPECT_EQ(count, 3);
}

TEST_F(AirSections, UnknownTypeAndFullTableAreDataErrors) {
    // An unknown type is reported before anything is created, so neither the table nor the ship's
    // chain changes.
    init_sections(carrier, 5, "Zeke");
    EXPECT_EQ(rec.codes(), std::vector<int>{44});
    EXPECT_EQ(n_sections, 0);
    EXPECT_EQ(warship[carrier].first_section, NONE);

    rec.clear();
    // With one entry left, the first of the three sections fits and the second raises the error. A
    // single code 50 shows that the line is given up there and not reported again for the third;
    // the section that did fit stays aboard.
    n_sections = MAX_SECTIONS - 1;
    init_sections(carrier, 3, "Wildcat");  // three sections of 1, room for one
    EXPECT_EQ(rec.codes(), std::vector<int>{50});
    EXPECT_EQ(n_sections, MAX_SECTIONS);
    EXPECT_EQ(warship[carrier].sections_aboard, 1);

    // The message names the ship whose line overflowed, not warship 0.
    rec.clear();
    init_sections(cruiser, 1, "Seagull");
    ASSERT_EQ(rec.codes(), std::vector<int>{50});
    // If the cruiser were warship 0, the test could not tell a correct name from a wrong one, so
    // this is made sure of first.
    ASSERT_NE(cruiser, 0);
    const std::string expected = std::string("Section overflow at ") + warship[cruiser].name + " with Seagull";
    EXPECT_NE(rec.errors()[0].lines[1].find(expected), std::string::npos) << rec.errors()[0].lines[1];
}

TEST_F(AirSections, ChainRemovalKeepsTheOthersAndIgnoresStrangers) {
    init_sections(carrier, 3, "Wildcat");
    remove_section_from_warship(carrier, 1);
    EXPECT_EQ(planes_on(carrier).size(), 2u);
    // The section before the gap now links to the one after it. Squadron numbers are not closed
    // up: section 2 keeps its 3.
    EXPECT_EQ(section[0].next_on_ship, 2);
    EXPECT_EQ(section[2].squadron, 3);
    // Neither call finds its section in the chain, so the counts must stay at 2 and 0. Lowering
    // them without a search would give 1 and a wrong count for the cruiser.
    remove_section_from_warship(carrier, 1);  // no longer there
    remove_section_from_warship(cruiser, 0);  // never there
    EXPECT_EQ(warship[carrier].sections_aboard, 2);
    EXPECT_EQ(warship[cruiser].sections_aboard, 0);
    remove_section_from_warship(carrier, 0);
    // Removing the first section has no earlier link to mend; the ship's own head must move on
    // instead.
    EXPECT_EQ(warship[carrier].first_section, 2);
    init_sections(carrier, 1, "Wildcat");
    // One section was left aboard, so the new one gets 1 + 1 = 2 although its neighbour still
    // carries 3. Its table index is 3, because removal from a ship does not free an entry.
    EXPECT_EQ(section[3].squadron, 2);  // the chain's length before plus 1
}

TEST_F(AirSections, CarrierForceFillsItsAirgroupsInOrder) {
    const auto vf = sections_of(carrier, "Wildcat", 20);
    const auto vt = sections_of(carrier, "Devastator", 12);
    const auto vb = sections_of(carrier, "Dauntless", 8);
    form_airgroups(force);
    // Takes the entries from the first position up to, but not including, the second, so
    // neighbouring slices share a border number without overlapping.
    auto slice = [](const std::vector<int>& v, int from, int to) {
        return std::vector<int>(v.begin() + from, v.begin() + to);
    };
    // The airgroups draw on the same sections one after another. CAP takes ten of the twenty
    // fighters, ASP three VT sections, and SCOUT the next four fighters.
    EXPECT_EQ(members(force, CAP), slice(vf, 0, 10));
    EXPECT_EQ(members(force, ASP), slice(vt, 0, 3));
    EXPECT_EQ(members(force, SCOUT), slice(vf, 10, 14));
    // What is left goes to the strike airgroups: the nine remaining VT sections come first in
    // T_BOMBER, followed by the last six fighters. The VB sections make up D_BOMBER, and nothing
    // remains for the reserve.
    std::vector<int> torpedo = slice(vt, 3, 12);
    for (int s : slice(vf, 14, 20)) torpedo.push_back(s);
    EXPECT_EQ(members(force, T_BOMBER), torpedo);
    EXPECT_EQ(members(force, D_BOMBER), vb);
    EXPECT_TRUE(members(force, R_BOMBER).empty());
    EXPECT_EQ(section[vf[0]].task_force, force);
    EXPECT_EQ(section[vb[7]].airgroup_index, D_BOMBER);
}

TEST_F(AirSections, AspTakesAnyRoleWhenNoSearchPlanesAreAboard) {
    const auto vf = sections_of(carrier, "Wildcat", 3);
    const auto vh = sections_of(carrier, "Fortress", 2);
    form_airgroups(force);
    EXPECT_EQ(members(force, CAP), (std::vector<int>{vf[0], vf[1]}));
    // CAP has taken two fighters. ASP still needs three sections, so it accepts the last fighter
    // and both VH sections in table order.
    EXPECT_EQ(members(force, ASP), (std::vector<int>{vf[2], vh[0], vh[1]}));
}

TEST_F(AirSections, ThinningMovesOnlyThePlanesThatFit) {
    // Eight scout sections: ASP takes the first three, SCOUT the next four and
    // R_BOMBER the last. ASP's surplus goes to the R_BOMBER section until it
    // holds 7; what finds no room stays where it was.
    sections_of(carrier, "Kingfisher", 8);
    for (int s = 0; s < 3; ++s) section[s].planes = 5;
    form_airgroups(force);
    ASSERT_EQ(members(force, ASP), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(members(force, R_BOMBER), std::vector<int>{7});
    // The receiver holds 1 plane and has room for 6. Sections 0 and 1 give 3 each and keep 2,
    // which fills it at 1 + 3 + 3 = 7, so section 2 keeps its 5. The total stays at 16.
    EXPECT_EQ(section[0].planes, 2);
    EXPECT_EQ(section[1].planes, 2);
    EXPECT_EQ(section[2].planes, 5);
    EXPECT_EQ(section[7].planes, 7);
}

// Airgroups formed again during play (a force split off) must not move
// planes between a section in the air and one aboard.
TEST_F(AirSections, ThinningLeavesAirborneSectionsAlone) {
    for (int airborne : {0, 7}) {  // the ASP donor, or the R_BOMBER receiver
        // The world is built again for each pass, since the first one leaves an airborne section
        // and filled airgroups behind.
        SetUp();
        sections_of(carrier, "Kingfisher", 8);
        section[0].planes = 5;
        section[airborne].status = ST_AIRBORNE;
        form_airgroups(force);
        // With both sections aboard, the donor would give up 3 planes and keep 2. One of the two
        // in the air is enough to stop the transfer, whichever end it is at.
        EXPECT_EQ(section[0].planes, 5) << airborne;
        EXPECT_EQ(section[7].planes, 1) << airborne;
    }
}

TEST_F(AirSections, RemovalFromAirgroupsClosesTheGapAndKnowsNoAirgroup) {
    sections_of(carrier, "Wildcat", 8);
    form_airgroups(force);
    ASSERT_EQ(members(force, CAP), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(remove_section_from_airgroup(force, 1), 1);
    EXPECT_EQ(members(force, CAP), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(remove_section_from_airgroup(force, 1), 0);
    // The section still stands in CAP's list, but the removal goes by airgroup_index. NONE names
    // no airgroup, so it must be caught before it is used as an index, and the list stays as it
    // is.
    section[2].airgroup_index = NONE;  // a lost section left out of the airgroups
    EXPECT_EQ(remove_section_from_airgroup(force, 2), 0);
    EXPECT_EQ(members(force, CAP), (std::vector<int>{0, 2, 3}));
}

TEST_F(AirSections, LeaderIsTheFirstFitSectionOfTheAirgroup) {
    sections_of(carrier, "Wildcat", 8);
    form_airgroups(force);
    section[0].status = ST_LOST;
    // Section 0 heads the airgroup but is lost, so the lead passes to section 1. Numbers count
    // from there: section 1 is 0 and section 3 is 2.
    EXPECT_EQ(airgroup_leader(2), 1);
    EXPECT_EQ(airgroup_number(1), 0);
    EXPECT_EQ(airgroup_number(3), 2);
    section[2].status = section[3].status = ST_AIRBORNE;
    // Section 1 comes earlier and is fit, but it is still below deck, so for an airborne section
    // it is passed over in favour of section 2.
    EXPECT_EQ(airgroup_leader(3), 2);  // the airborne follow an airborne leader
    section[2].status = ST_LOST;
    section[1].status = ST_LOST;
    EXPECT_EQ(airgroup_leader(3), 3);  // none qualifies
    // A section in no airgroup is its own leader; NONE must not be used to look up a list.
    section[3].airgroup_index = NONE;
    EXPECT_EQ(airgroup_leader(3), 3);
}

TEST_F(AirSections, JoiningShipsSectionsGoToThePreferredAirgroupWithRoom) {
    const int other = test::add_task_force(0, 'H', 0, 0, 1, 1);
    const int ship = test::add_ship(test::add_class(Escort_Carrier, 9000), 0, other, CTF);
    sections_of(ship, "Wildcat", 1);
    sections_of(ship, "Devastator", 1);
    // The entries are mere filler; what closes CAP to newcomers is its count at AIRGROUP_SIZE.
    for (int i = 0; i < AIRGROUP_SIZE; ++i) tf[force].airgroups[CAP].sections[i] = 200;
    tf[force].airgroups[CAP].count = AIRGROUP_SIZE;
    add_planes_to_airgroups(force, ship);
    // The fighter would go to CAP, finds it full and takes T_BOMBER, its second choice. The VT
    // section has T_BOMBER as its first, so the two end up together.
    EXPECT_EQ(members(force, T_BOMBER), (std::vector<int>{0, 1}));
    EXPECT_EQ(select_new_airgroup(force, 1), T_BOMBER);
}

TEST_F(AirSections, TransferToAForceWithFullAirgroupsLeavesTheSection) {
    const int other = test::add_task_force(0, 'H', 0, 0, 1, 1);
    const int ship = test::add_ship(test::add_class(Fleet_Carrier, 20000), 0, other, CTF);
    sections_of(carrier, "Wildcat", 2);
    form_airgroups(force);
    for (Airgroup& g : tf[other].airgroups) g.count = AIRGROUP_SIZE;
    change_base_carrier(0, ship);
    // A refused transfer must change nothing. Room has to be found before the section is taken
    // from its ship, or it would be left without a base.
    EXPECT_EQ(section[0].base_ship, carrier);
    EXPECT_EQ(planes_on(carrier).size(), 2u);
    for (Airgroup& g : tf[other].airgroups) g.count = 0;
    change_base_carrier(0, ship);
    // Once there is room, ship chain and airgroup change together: the section leaves the old ship
    // and the old force's CAP and appears in both lists on the other side.
    EXPECT_EQ(section[0].base_ship, ship);
    EXPECT_EQ(warship[ship].first_section, 0);
    EXPECT_EQ(warship[carrier].first_section, 1);
    EXPECT_EQ(members(force, CAP), std::vector<int>{1});
    EXPECT_EQ(members(other, CAP), std::vector<int>{0});
}

TEST_F(AirSections, LastPlaneLostTakesTheSectionAndCountsTheCrews) {
    init_sections(carrier, 2, "Wildcat");
    // The line was split into two sections of one plane, so a second plane is added by hand to
    // have a loss that the section survives.
    section[0].planes = 2;
    const i16 lost = total_planes_lost[0];
    destroy_plane(0);
    EXPECT_EQ(section[0].planes, 1);
    EXPECT_EQ(section[0].status, ST_BELOW);
    section[0].order_flags |= CREW_SAVED_BIT;
    // Read after the first loss, so the difference checked below is the crew of the last plane
    // alone, added because the saved bit is set.
    const u16 aboard = warship[carrier].crew[3];
    destroy_plane(0);
    EXPECT_EQ(section[0].planes, 0);
    EXPECT_EQ(section[0].status, ST_LOST);
    EXPECT_EQ(warship[carrier].crew[3], aboard + air_class[0].crew);
    EXPECT_EQ(total_planes_lost[0], lost + 2);
    // A section without planes must not raise the total again, so it stays at two losses.
    destroy_plane(0);  // nothing left to lose
    EXPECT_EQ(total_planes_lost[0], lost + 2);
    EXPECT_FALSE(section_operational(0));
}

// Strike airgroups are formed only where there are decks to strike from:
// a carrier force or the air base's force. Elsewhere the bombers fill the
// reserve.
TEST_F(AirSections, OnlyCarrierAndAirBaseForcesFormStrikeAirgroups) {
    // Three kinds of force are compared: the fixture's carrier force, one with cruisers only and
    // one with an air base. The same ten sections are later put aboard the last two, so the ship
    // decides the difference.
    const int surface = test::add_task_force(0, 'H', 0, 0, 1, 1);
    const int cruisers = test::add_ship(test::add_class(Heavy_Cruiser, 10000), 0, surface, Bat);
    const int island = test::add_task_force(0, 'S', 0, 0, 1, 1);
    const int field = test::add_ship(test::add_class(Airbase, 10000), 0, island, Air);
    EXPECT_EQ(offensive_airgroups(force), 1);
    EXPECT_EQ(offensive_airgroups(surface), 0);
    EXPECT_EQ(offensive_airgroups(island), 1);

    struct Case {
        int t, ship;
        bool strikes;
    } cases[] = {{surface, cruisers, false}, {island, field, true}};
    for (const Case& k : cases) {
        // ASP takes three, SCOUT four; the last three are left for the rest.
        const auto vt = sections_of(k.ship, "Devastator", 8);
        const auto vb = sections_of(k.ship, "Dauntless", 2);
        form_airgroups(k.t);
        SCOPED_TRACE(k.strikes ? "air base" : "cruisers");
        EXPECT_EQ(members(k.t, ASP), (std::vector<int>{vt[0], vt[1], vt[2]}));
        EXPECT_EQ(members(k.t, SCOUT), (std::vector<int>{vt[3], vt[4], vt[5], vt[6]}));
        if (k.strikes) {
            EXPECT_EQ(members(k.t, T_BOMBER), std::vector<int>{vt[7]});
            EXPECT_EQ(members(k.t, D_BOMBER), vb);
            EXPECT_TRUE(members(k.t, R_BOMBER).empty());
        } else {
            EXPECT_TRUE(members(k.t, T_BOMBER).empty());
            EXPECT_TRUE(members(k.t, D_BOMBER).empty());
            // Without strike airgroups the three sections left over go to the reserve in table
            // order, whatever their role.
            EXPECT_EQ(members(k.t, R_BOMBER), (std::vector<int>{vt[7], vb[0], vb[1]}));
        }
    }
}

// A section that joins a force takes the first airgroup of its role's
// preference that has room.
TEST_F(AirSections, EachRoleHasItsOrderOfAirgroups) {
    // order lists the six airgroups from the most to the least preferred for the role of the type.
    struct Case {
        const char* type;
        int order[N_AIRGROUPS];
    } cases[] = {
        {"Wildcat", {CAP, T_BOMBER, D_BOMBER, ASP, SCOUT, R_BOMBER}},
        {"Dauntless", {D_BOMBER, T_BOMBER, ASP, SCOUT, CAP, R_BOMBER}},
        {"Kingfisher", {D_BOMBER, T_BOMBER, ASP, SCOUT, CAP, R_BOMBER}},
        {"Devastator", {T_BOMBER, D_BOMBER, R_BOMBER, SCOUT, ASP, CAP}},
        {"Catalina", {SCOUT, ASP, D_BOMBER, R_BOMBER, T_BOMBER, CAP}},
        {"Seagull", {SCOUT, ASP, D_BOMBER, R_BOMBER, T_BOMBER, CAP}},
        {"Fortress", {R_BOMBER, D_BOMBER, T_BOMBER, SCOUT, ASP, CAP}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        const int s = sections_of(carrier, k.type, 1)[0];
        // The previous role left all the airgroups marked full, so they are emptied before the
        // next order is tried.
        for (Airgroup& g : tf[force].airgroups) g.count = 0;
        // Each airgroup is filled as soon as it has been chosen, which forces the next call on to
        // the following preference. After six rounds no room is left and the answer is NONE.
        for (int g : k.order) {
            EXPECT_EQ(select_new_airgroup(force, s), g);
            tf[force].airgroups[g].count = AIRGROUP_SIZE;  // full: the next is taken
        }
        EXPECT_EQ(select_new_airgroup(force, s), NONE) << "no room anywhere";
    }
}

// A lost section leaves its ship's queues, so that the deck does not wait
// for it; its request bits stay as they were.
TEST_F(AirSections, ALostSectionLeavesTheDeckQueues) {
    const auto vb = sections_of(carrier, "Dauntless", 3);
    Warship& w = warship[carrier];
    // The queues are written directly, with vb[1] waiting in both, so that one loss can be checked
    // against the two of them.
    w.take_off_count = 3;
    w.take_off_queue[0] = static_cast<u8>(vb[0]);
    w.take_off_queue[1] = static_cast<u8>(vb[1]);
    w.take_off_queue[2] = static_cast<u8>(vb[2]);
    w.landing_count = 1;
    w.landing_queue[0] = static_cast<u8>(vb[1]);
    section[vb[0]].flags = 8;
    destroy_section(vb[0]);
    EXPECT_EQ(w.take_off_count, 2);
    // The entries behind the lost section move up one place, so the queue has no gap and its order
    // is kept.
    EXPECT_EQ(w.take_off_queue[0], vb[1]);
    EXPECT_EQ(w.take_off_queue[1], vb[2]);
    EXPECT_EQ(section[vb[0]].flags, 8);
    EXPECT_EQ(section[vb[0]].status, 0);
    // This section stood in both queues, and both must let it go: take-off keeps vb[2] alone and
    // landing becomes empty.
    destroy_section(vb[1]);
    EXPECT_EQ(w.take_off_count, 1);
    EXPECT_EQ(w.take_off_queue[0], vb[2]);
    EXPECT_EQ(w.landing_count, 0);
}

// One flag with its three functions. The member pointer says which byte of the section holds the
// bit, so a single loop can test flags kept in different fields.
struct BitCase {
    void (*set)(int);
    void (*reset)(int);
    int (*test)(int);
    u8 AirSection::*field;
    u8 bit;
};

TEST_F(AirSections, EachFlagSetterTouchesOnlyItsOwnBit) {
    const BitCase cases[] = {
        {set_section_order, reset_section_order, on_section_order, &AirSection::order_flags, 8},
        {set_report_flag, reset_report_flag, test_report_flag, &AirSection::order_flags, 16},
        {set_report_sent_flag, reset_report_sent_flag, test_report_sent_flag,
         &AirSection::order_flags, 32},
        {set_strafe_flag, reset_strafe_flag, test_strafe_flag, &AirSection::order_flags, 128},
        {set_active_pass_square, reset_pass_square, active_pass_square, &AirSection::flags, 2},
        {set_moving_target, reset_moving_target, moving_target, &AirSection::flags, 64},
    };
    for (const BitCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bit));
        // Each flag is tried with the other bits all clear and all set. For bit 8 the second start
        // is 247: setting must give 255 and resetting 247 again, so a function that overwrites the
        // whole byte fails.
        for (const u8 others : {u8(0), u8(~c.bit)}) {
            section[5].*c.field = others;
            EXPECT_FALSE(c.test(5));
            c.set(5);
            EXPECT_EQ(section[5].*c.field, others | c.bit);
            EXPECT_TRUE(c.test(5));
            c.reset(5);
            EXPECT_EQ(section[5].*c.field, others);
        }
    }
}

TEST_F(AirSections, AnotherCarrierScansTheForceOnceForASuitableDeck) {
    const int cv2 = test::add_ship(test::add_class(Escort_Carrier, 9000), 0, force, Scn);
    init_sections(carrier, 1, "Wildcat");
    // The airgroups have not been formed in this test, so the section is told its force by hand;
    // the search goes through the ships of that force.
    section[0].task_force = static_cast<u8>(force);
    int ship = NONE;
    ASSERT_EQ(another_carrier(0, ship), 1);  // the cruiser has no deck
    EXPECT_EQ(ship, cv2);
    // The scan remembers how far it got: carrier, cruiser and cv2 are places 0, 1 and 2 in the
    // force.
    EXPECT_EQ(section[0].carrier_scan, 2);
    // At 3 the scan has passed the three ships of the force, so there is none left to offer and
    // the call returns 0.
    section[0].carrier_scan = 3;
    EXPECT_EQ(another_carrier(0, ship), 0);
}

}  // namespace
