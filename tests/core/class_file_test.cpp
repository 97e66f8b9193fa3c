/*
 * Checks the ship class reader by composing small class files in memory, passing them through
 * read_all_classes and comparing the global tables it fills: class_, section_name and their
 * counts. The builders at the top give one well-formed class per ship type, and most tests change
 * a word or a plan code in one of them. The fixture loads a short gun table before each test,
 * because class text names guns by word and the reader stores their index. DataErrorRecorder
 * collects the data errors raised, so a test can check their codes, order and wording.
 */
#include "core/class_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "support/data_errors.h"
#include "support/fields.h"

using namespace tarvik;
using tarvik::test::DataErrorRecorder;

namespace {

// The order of the names matters: tests expect the indexes, such as 0 for 6in/47, 3 for 5in/50 and
// 6 for Mk14. Add new guns at the end. The memset clears all other figures of each gun.
void set_guns() {
    std::memset(naval_gun, 0, sizeof naval_gun);
    const char* names[] = {"6in/47", "1.1in", "Mk15_torp", "5in/50", "Type93", "3in/50", "Mk14"};
    n_naval_guns = 0;
    for (const char* n : names) std::strcpy(naval_gun[n_naval_guns++].name, n);
}

// A plan row of n codes: "x" everywhere but at the given sections.
std::string row(int n, std::map<int, std::string> codes) {
    // The count test comes before codes[s] because operator[] on a map would insert an empty
    // string for a missing section. The row must have as many codes as the class has hull
    // sections.
    std::string r = " plan:";
    for (int s = 0; s < n; ++s) r += " " + (codes.count(s) ? codes[s] : std::string("x"));
    return r + "\n";
}

// The declared barrels agree with the plan. Main: GFTT2 and GATT2 give 2 + 2 = 4, while the
// small-letter gftt2 adds nothing. AA: two AFTT1 give 1 + 1 = 2. Passing another main_gun_code
// upsets the main sum unless it also carries 2 barrels.
std::string cruiser(const std::string& name = "Atlanta", const std::string& main_gun_code = "GFTT2") {
    return "class: " + name + " type: Light_Cruiser :\n"
           " disp 6000 length 240 speed 32.5\n armour 3 1 0 1 1 0 1\n"
           " main 4 : 6in/47 secondary 0 : none AA 2 : 1.1in\n"
           " radar: CXAM aircraft 0 tubes 8 torpedo: Mk15_torp\n"
           " crew 673 focsle 3 bow: Clipper\n" +
           row(12, {{2, main_gun_code}}) + row(12, {{5, "AFTT1"}}) +
           row(12, {{2, "gftt2"}, {9, "GATT2"}, {5, "AFTT1"}});
}

// One plan row instead of three, and its turrets add up to the declared main 6: 2 + 2 + 2.
const std::string destroyer =
    "class: Fubuki type: destroyer :\n disp 2090 length 388 speed 38\n armour 0 0 0 0 0 0 0\n"
    " main 6 : 5in/50 secondary 0 : none AA 0 : none\n"
    " radar: 0 aircraft 0 tubes 9 torpedo: Type93\n"
    " depth charges 18 crew 219 focsle 4 bow: plough\n" +
    row(19, {{1, "GFTT2"}, {14, "GATT2"}, {17, "GATT2"}});

// Also a single plan row. The submerged speed and the stern tubes are words that only this sample
// carries.
const std::string submarine =
    "class: Gato type: Submarine :\n disp 1525 length 312 speed 20 submerged 9\n"
    " armour 0 0 0 0 0 0 0\n main 1 : 3in/50 secondary 0 : none AA 0 : none\n"
    " radar: SK aircraft 0 tubes 6 stern 4 torpedo: Mk14\n"
    " crew 60 focsle 0 bow: Straight_Stem\n" +
    row(16, {{5, "GFSB1"}});

// The outer rows carry the secondary guns, QPCD4 and QSCD4, for 4 + 4 = 8 barrels. Lifts and the
// three deck figures appear only in this sample.
const std::string carrier =
    "class: Yorktown type: Fleet_Carrier :\n disp 19800 length 809 speed 33\n"
    " armour 4 0 0 1 1 0 2\n main 0 : none secondary 8 : 5in/50 AA 0 : none\n"
    " radar: CXAM aircraft 90 lifts 3 tubes 0 torpedo: none\n"
    " crew 2217 focsle 2 bow: Carrier deck 1 19 6\n" +
    row(20, {{3, "QPCD4"}}) + row(20, {}) + row(20, {{3, "QSCD4"}});

class ClassFile : public testing::Test {
protected:
    void SetUp() override { set_guns(); }
    DataErrorRecorder rec;
};

TEST_F(ClassFile, FieldsByShipType) {
    // The count after "US warships" sets the nation by position: with 3, the first three classes
    // get nation 0 and the destroyer in fourth place gets 1. Reordering the samples changes the
    // expected nations and indexes.
    test::read_text(read_all_classes, "US warships 3\n" + cruiser() + carrier + submarine + destroyer + "class: End\n");
    EXPECT_TRUE(rec.errors().empty());
    ASSERT_EQ(n_classes, 4);

    const ShipClass& cl = class_[0];
    EXPECT_STREQ(cl.name, "Atlanta");
    test::expect_fields({
        {"cl.type", cl.type, Light_Cruiser},
        {"cl.nation", cl.nation, 0},
        {"cl.displacement", cl.displacement, 6000},
        {"cl.max_speed", cl.max_speed, 33},
        {"cl.armour[0]", cl.armour[0], 3},
        {"cl.armour[6]", cl.armour[6], 1},
        {"cl.main_barrels", cl.main_barrels, 4},
        {"cl.main_gun", cl.main_gun, 0},
        {"cl.aa_gun", cl.aa_gun, 1},
        {"cl.radar", cl.radar, 1},
        {"cl.torpedo", cl.torpedo, 2},
        {"cl.crew", cl.crew, 673},
        {"cl.hull_sections", cl.hull_sections, 12},  // (240 + 15) / 30 = 8, raised to 12
        {"cl.bow", cl.bow, 2},
    });

    const ShipClass& cv = class_[1];
    test::expect_fields({
        {"cv.aircraft", cv.aircraft, 90},
        {"cv.lifts", cv.lifts, 3},
        {"cv.deck_bow", cv.deck_bow, 1},
        {"cv.deck_aft", cv.deck_aft, 19},
        {"cv.deck_height", cv.deck_height, 6},
        {"cv.hull_sections", cv.hull_sections, 20},
        {"cv.secondary_gun", cv.secondary_gun, 3},
    });

    const ShipClass& ss = class_[2];
    test::expect_fields({
        {"ss.submerged_speed", ss.submerged_speed, 9},
        {"ss.stern_tubes", ss.stern_tubes, 4},
        {"ss.torpedo", ss.torpedo, 6},
        {"ss.radar", ss.radar, 2},
        {"ss.crew", ss.crew, 60},
        {"ss.hull_sections", ss.hull_sections, 16},
        {"ss.nation", ss.nation, 0},
    });

    const ShipClass& dd = class_[3];
    test::expect_fields({
        {"dd.nation", dd.nation, 1},
        {"dd.depth_charges", dd.depth_charges, 18},
        {"dd.hull_sections", dd.hull_sections, 19},
        {"dd.bow", dd.bow, 0},
        {"dd.main_barrels", dd.main_barrels, 6},
    });
}

TEST_F(ClassFile, PlanCellsShareOneRegistryEntryPerCode) {
    test::read_text(read_all_classes, "US warships 1\n" + cruiser() + destroyer + "class: End\n");
    const ShipClass& cl = class_[0];
    EXPECT_EQ(cl.plan[0][0], 0);  // "x", the first code met
    EXPECT_STREQ(section_name[cl.plan[0][2]], "GFTT2");
    // Written in small letters later, the code shares the entry.
    EXPECT_EQ(cl.plan[2][2], cl.plan[0][2]);
    // The destroyer's one row is stored as row 1, and its GFTT2 reuses the cruiser's entry, so the
    // registry runs across classes and not per class.
    EXPECT_EQ(class_[1].plan[1][1], cl.plan[0][2]);
    // A destroyer has only its centre row.
    EXPECT_EQ(class_[1].plan[0][1], 0);
    EXPECT_EQ(class_[1].plan[2][1], 0);
    EXPECT_EQ(n_section_types, 4);  // x GFTT2 AFTT1 GATT2
}

TEST_F(ClassFile, LowerCaseEndStopsAndUsZeroMakesAllJapanese) {
    // The cruiser after "class: end" is there to prove that reading stops: had it been read,
    // n_classes would be 2.
    test::read_text(read_all_classes, "US warships 0\n" + destroyer + "class: end\n" + cruiser());
    ASSERT_EQ(n_classes, 1);
    EXPECT_EQ(class_[0].nation, 1);
    EXPECT_TRUE(rec.errors().empty());
}

// Only type and length are set, directly in class_[0], since get_hull_sections works from the
// table entry. The length 348 falls between the limits and shows an unclamped result, while 900
// and 100 meet the upper and the lower one.
TEST_F(ClassFile, HullSectionsClamped) {
    class_[0].type = Battleship;
    class_[0].length = 900;
    EXPECT_EQ(get_hull_sections(0), 22);  // (900 + 20) / 40 = 23
    class_[0].type = Destroyer;
    class_[0].length = 348;
    EXPECT_EQ(get_hull_sections(0), 17);
    class_[0].length = 100;
    EXPECT_EQ(get_hull_sections(0), 12);
}

TEST_F(ClassFile, BarrelSumsCheckedAgainstThePlan) {
    set_open_file("C-TARVIK.DAT");
    // A short gun code has no barrel digit: it is refused, and the sum no
    // longer matches.
    test::read_text(read_all_classes, "US warships 1\n" + cruiser("Short", "GFT") + "class: End\n");
    // Error 1 is the refused code and 9 the failed sum. With GFT refused only GATT2 counts, so the
    // plan gives 2 against the declared 4.
    ASSERT_EQ(rec.codes(), (std::vector<int>{1, 9}));
    EXPECT_EQ(rec.errors()[1].lines[1], "Number of main gun barrels (4) ");
    EXPECT_EQ(rec.errors()[1].lines[2], "does not match in ship plan (2) in class: Short ");
    rec.clear();
    // This code has the full five characters, but the last is no digit; it must fail in the same
    // way as the short one.
    test::read_text(read_all_classes, "US warships 1\n" + cruiser("Letter", "GFTTx") + "class: End\n");
    EXPECT_EQ(rec.codes(), (std::vector<int>{1, 9}));
}

TEST_F(ClassFile, GunCodesOutsideOneToFourBarrelsAreRefused) {
    // A mount holds at most four barrels: 0 and 5 to 9 would overrun its
    // tables.
    for (const char* code : {"GFTT0", "GFTT5", "GFTT9"}) {
        rec.clear();
        // Starting from an empty registry makes this plan's "x" entry 0, which the cell check
        // below relies on, and keeps codes of earlier rounds out of the search for the refused
        // one.
        n_section_types = 0;
        test::read_text(read_all_classes, "US warships 1\n" + cruiser("Wide", code) + "class: End\n");
        ASSERT_EQ(rec.codes(), (std::vector<int>{1, 9})) << code;
        EXPECT_EQ(rec.errors()[0].lines[1], std::string("Read in ") + code[4] + " ,an illegal barrel count") << code;
        EXPECT_EQ(class_[0].plan[0][2], 0) << code;  // the cell keeps the blank code
        for (int i = 0; i < n_section_types; ++i) EXPECT_STRNE(section_name[i], code);
    }
}

// Each case puts one bad letter in a code that is otherwise well formed, and expects the message
// to name that letter and its meaning. For the bare "F" the missing letter is reported as a blank.
TEST_F(ClassFile, UndefinedFunnelCasemateAndMastLettersAreReported) {
    const struct {
        const char* code;
        char letter;
        const char* what;
    } cases[] = {{"FQTH", 'Q', "funnel shape"}, {"FNQH", 'Q', "funnel height"}, {"F", ' ', "funnel shape"},
                 {"QPCQ1", 'Q', "casemate position"}, {"QXCD1", 'X', "casemate side"},
                 {"MQ", 'Q', "mast"}, {"MCXC", 'X', "signal mast"}, {"MCSX", 'X', "signal mast place"}};
    for (const auto& c : cases) {
        rec.clear();
        std::string text = cruiser("Odd");
        const std::string plain = "AFTT1";
        text.replace(text.find(plain), plain.size(), c.code);
        const std::string declared = "AA 2";
        // A casemate code replaces one AFTT1, so an AA barrel is lost and a secondary one gained.
        // The declared figures follow, from AA 2 to 1 and from secondary 0 to 1.
        if (c.code[0] == 'Q') text.replace(text.find(declared), declared.size(), "AA 1");
        if (c.code[0] == 'Q') text.replace(text.find("secondary 0 : none"), 18, "secondary 1 : 5in/50");
        test::read_text(read_all_classes, "US warships 1\n" + text + "class: End\n");
        ASSERT_FALSE(rec.errors().empty()) << c.code;
        // Only the first error is examined. For the funnel and mast codes the text still declares
        // AA 2 with one AA barrel left in the plan, so a sum error can come after it.
        EXPECT_EQ(rec.codes()[0], 1) << c.code;
        EXPECT_EQ(rec.errors()[0].lines[1], std::string("Read in ") + c.letter + " ,an illegal " + c.what) << c.code;
        // The code is kept: it simply draws nothing.
        bool kept = false;
        for (int i = 0; i < n_section_types; ++i) kept = kept || std::strcmp(section_name[i], c.code) == 0;
        EXPECT_TRUE(kept) << c.code;
    }
    // The shipped letters raise nothing.
    rec.clear();
    std::string text = cruiser("Fine");
    text.replace(text.find("AFTT1"), 5, "FNBH");
    // The same search now finds the second AFTT1, as the first has just been replaced. With both
    // gone the plan has no AA barrels, hence AA 0 below.
    text.replace(text.find("AFTT1"), 5, "MCSC");
    text.replace(text.find("AA 2"), 4, "AA 0");
    test::read_text(read_all_classes, "US warships 1\n" + text + "class: End\n");
    EXPECT_TRUE(rec.errors().empty());
}

TEST_F(ClassFile, SecondaryAndAABarrelSums) {
    std::string text = cruiser("Mixed");
    const std::string declared = "secondary 0 : none AA 2";
    text.replace(text.find(declared), declared.size(), "secondary 4 : 5in/50 AA 3");
    test::read_text(read_all_classes, "US warships 1\n" + text + "class: End\n");
    // Secondary is reported before AA, each with its own code. The plan still holds no secondary
    // gun and two AA barrels.
    ASSERT_EQ(rec.codes(), (std::vector<int>{11, 39}));
    EXPECT_EQ(rec.errors()[0].lines[1], "Number of secondary gun barrels (4)");
    EXPECT_EQ(rec.errors()[0].lines[2], "does not match in ship plan (0) in class Mixed ");
    EXPECT_EQ(rec.errors()[1].lines[1], "Number of AA gun barrels (3)");
    EXPECT_EQ(rec.errors()[1].lines[2], "does not match in ship plan (2) in class Mixed ");
}

TEST_F(ClassFile, UnknownWordsRaiseErrorsWithTheClassName) {
    std::string text = "US warships 1\nclass: Bad type: Heavy_Cruiser :\n"
                       " disp 6000 length 240 speed 30\n armour 0 0 0 0 0 0 0\n"
                       " main 2 : 17in secondary 0 : none AA 0 : none\n"
                       " radar: SG aircraft 0 tubes 0 torpedo: none\n"
                       " crew 600 focsle 0 bow: Round\n" +
                       row(12, {{0, "GFTT2"}}) + row(12, {}) + row(12, {}) + "class: End\n";
    test::read_text(read_all_classes, text);
    // The errors come in the order of the words in the text: gun 17in, radar SG, bow Round. GFTT2
    // supplies the declared 2 main barrels, so no sum error joins them.
    ASSERT_EQ(rec.codes(), (std::vector<int>{5, 35, 7}));
    EXPECT_EQ(rec.errors()[0].lines[1], "Unknown gun calibre 17in");
    EXPECT_EQ(rec.errors()[0].lines[2], "in class: Bad");
    EXPECT_EQ(rec.errors()[2].lines[1], "Unknown bow shape Round");
    EXPECT_EQ(class_[0].radar, 0);  // left as it was

    // An unknown type leaves type 0, so the rest is read as a carrier's.
    rec.clear();
    // The text ends after the heading, so only the first error is checked.
    test::read_text(read_all_classes, "US warships 1\nclass: Odd type: Cruiser :\n");
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_EQ(rec.errors()[0].lines[1], "Unknown ship type Cruiser");
    EXPECT_EQ(rec.errors()[0].lines[2], "in class: Odd");
    EXPECT_EQ(class_[0].type, 0);
}

// Calls set_plan directly. Each new code must get the next free index, so the expected cell i
// holds only when the registry is empty at the start.
TEST_F(ClassFile, FullRegistryRefusesNewCodes) {
    int m = 0, q = 0, a = 0;
    for (int i = 0; i < MAX_SECTION_TYPES; ++i) {
        u8 cell = 0;
        set_plan(&cell, ("c" + std::to_string(i)).c_str(), "Big", m, q, a);
        EXPECT_EQ(cell, i);
    }
    // 77 is a marker: a refused code must leave the cell as it was.
    u8 cell = 77;
    set_plan(&cell, "new", "Big", m, q, a);
    EXPECT_EQ(cell, 77);
    set_plan(&cell, "C7", "Big", m, q, a);  // a known code still fits
    EXPECT_EQ(cell, 7);
    EXPECT_EQ(rec.codes(), std::vector<int>{8});
}

TEST_F(ClassFile, OnlyCapitalGunLettersCount) {
    int m = 0, q = 0, a = 0;
    u8 cell;
    for (const char* code : {"GFTT3", "gftt2", "QSCD4", "AFTT1", "aftt1", "BX"})
        set_plan(&cell, code, "X", m, q, a);
    // The three counters add up by first letter: 3 from GFTT3, 4 from QSCD4 and 1 from AFTT1. The
    // small-letter codes and BX add nothing.
    EXPECT_EQ(m, 3);
    EXPECT_EQ(q, 4);
    EXPECT_EQ(a, 1);
}

TEST_F(ClassFile, FindClassIgnoresCase) {
    test::read_text(read_all_classes, "US warships 1\n" + cruiser() + destroyer + "class: End\n");
    EXPECT_EQ(find_warship_class("FUBUKI"), 1);
    EXPECT_EQ(find_warship_class("atlanta"), 0);
    EXPECT_EQ(find_warship_class("Kongo"), NONE);
}

TEST_F(ClassFile, StopsAtTheTableSize) {
    std::string text = "US warships 1\n";
    // No End line follows, so the table limit has to stop the reading. The test holds only while
    // MAX_CLASSES is at most 60; a larger table needs more copies here.
    for (int i = 0; i < 60; ++i) text += destroyer;
    test::read_text(read_all_classes, text);
    EXPECT_EQ(n_classes, MAX_CLASSES);
}

}  // namespace
