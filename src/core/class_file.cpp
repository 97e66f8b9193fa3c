/*
 * Builds the warship class table from its data file and, alongside it, the registry of
 * superstructure codes that the plan cells index. One pass over the file fills one class after
 * another, and each plan code goes through a check, a lookup or registration, and a tally of its
 * barrels. Both tables and their counts are global and are cleared at the start of a load, so
 * indexes into them hold only until the next load. Within a class the order of reading matters,
 * because the type, aircraft count and hull length read early decide which later items the file
 * has.
 */
#include "core/class_file.h"

#include <cstring>

#include "core/predicates.h"
#include "core/state_list.h"

namespace tarvik {

// Five characters and the terminator; unused entries are all zero after a load starts.
char section_name[MAX_SECTION_TYPES][6];
i16 n_section_types;

constexpr StateItem state_items[] = {TARVIK_STATE(section_name), TARVIK_STATE(n_section_types)};
extern constinit const StateList class_file_state = state_list("class_file", state_items);

const u8 hull_lengths[11] = {40, 40, 40, 40, 30, 30, 20, 40, 20, 20, 20};

// The search is bounded by the table size as well as the count, and the first match wins when a
// name occurs twice.
int find_warship_class(const char* name) {
    for (int c = 0; c < n_classes && c < MAX_CLASSES; ++c)
        if (same_text(name, class_[c].name)) return c;
    return NONE;
}

// Divides the length by the section length of the type, rounded to nearest, and holds the result
// within 12 to 22. With 40-foot sections, 600 feet gives (600 + 20) / 40 = 15, while 1000 feet
// gives 25, cut to 22. The class's type and length must already be set.
int get_hull_sections(int c) {
    int type = class_[c].type;
    int l = type < 11 ? hull_lengths[type] : 40;
    int n = (class_[c].length + l / 2) / l;
    if (n < 12) n = 12;
    if (n > 22) n = 22;
    return n;
}

// The length is tested first, so that a short code is never read past its terminator.
int barrel_digit(const char* code) {
    if (std::strlen(code) < 5 || code[4] < '1' || code[4] > '4') return 0;
    return code[4] - '0';
}

// The letters a plan code's element is drawn by. A gun code without 1 to 4
// barrels is refused, since a mount holds at most four; a funnel, casemate
// or mast letter that names nothing is reported, and such an element is not
// drawn.
static bool plan_code_sound(const char* code) {
    const std::size_t n = std::strlen(code);
    // Positions past the end read as '\0', which one_of must reject itself, since strchr would
    // find the terminator of the letter list and call it a match.
    auto at = [code, n](std::size_t k) { return n > k ? code[k] : '\0'; };
    auto one_of = [](char ch, const char* letters) { return ch != '\0' && std::strchr(letters, ch) != nullptr; };
    auto illegal = [](char ch, const char* what) {
        data_error(1, static_cast<unsigned char>(ch != '\0' ? ch : ' '), 0, 0, what, "");
    };
    switch (code[0]) {
    case 'G':
    case 'Q':
    case 'A':
        if (barrel_digit(code) == 0) {
            illegal(at(4), "barrel count");
            return false;
        }
        // A wrong casemate letter is only reported: the code still counts as sound, so it is
        // registered and its barrels are added.
        if (at(2) == 'C') {
            if (!one_of(at(3), "DFHZ"))
                illegal(at(3), "casemate position");
            else if (one_of(at(3), "DH") && !one_of(at(1), "PS"))
                illegal(at(1), "casemate side");
        }
        break;
    case 'F':
        if (!one_of(at(1), "NMFBXYZ"))
            illegal(at(1), "funnel shape");
        else if (!one_of(at(2), "TBMS"))
            illegal(at(2), "funnel height");
        break;
    case 'M':
        if (!one_of(at(1), "TCO"))
            illegal(at(1), "mast");
        else if (at(1) == 'C' && !one_of(at(2), "OPST"))
            illegal(at(2), "signal mast");
        else if (at(1) == 'C' && !one_of(at(3), "CPS"))
            illegal(at(3), "signal mast place");
        break;
    default: break;
    }
    return true;
}

// A code that is refused, or that finds the registry full, returns before the cell is written or
// any sum is changed.
void set_plan(u8* cell, const char* code, const char* class_name, int& main_sum,
              int& secondary_sum, int& aa_sum) {
    if (!plan_code_sound(code)) return;
    // NONE can mark "not found" because the registry holds at most 250 codes, so a real index
    // never exceeds 249 and also fits the u8 cell.
    int index = NONE;
    for (int i = 0; i < n_section_types; ++i) {
        if (same_text(code, section_name[i])) {
            index = i;
            break;
        }
    }
    if (index == NONE) {
        if (n_section_types >= MAX_SECTION_TYPES) {
            data_error(8, 0, 0, 0, code, class_name);
            return;
        }
        index = n_section_types++;
        std::strncpy(section_name[index], code, 5);
        section_name[index][5] = '\0';
    }
    *cell = static_cast<u8>(index);
    // Gun letters are capitals only, although the registry ignores case.
    switch (code[0]) {
    case 'G': main_sum += barrel_digit(code); break;
    case 'Q': secondary_sum += barrel_digit(code); break;
    case 'A': aa_sum += barrel_digit(code); break;
    default: break;
    }
}

// An unknown name is reported and leaves the field as it was. Torpedoes are looked up here too, in
// the same table as the guns.
void set_gun_calibre(u8* gun_field, const char* gun_name, const char* class_name) {
    for (int g = 0; g < n_naval_guns && g < MAX_NAVAL_GUNS; ++g) {
        if (same_text(gun_name, naval_gun[g].name)) {
            *gun_field = static_cast<u8>(g);
            return;
        }
    }
    data_error(5, 0, 0, 0, gun_name, class_name);
}

void read_all_classes() { read_data_file("C-TARVIK.DAT", read_all_classes); }

static u8 read_u8(DataFile& fp, u16 lo, u16 hi, const char* label) {
    return static_cast<u8>(read_range(fp, lo, hi, label));
}

// Barrels and the gun's name, which is always there but looked up only for
// a battery that has barrels.
static u8 read_battery(DataFile& fp, u16 hi, const char* label, u8* gun, const char* class_name) {
    u8 barrels = read_u8(fp, 0, hi, label);
    char name[15];
    // Read even for zero barrels, or the next item would be taken from the wrong word.
    read_c_word(fp, name, 14);
    if (barrels != 0) set_gun_calibre(gun, name, class_name);
    return barrels;
}

// Here c must be class_[index], since the helpers called with index look the class up in the table
// again. Items read only under a condition otherwise keep the zero set at the start of the load.
static void read_one_class(DataFile& fp, ShipClass& c, int index, int us_classes) {
    char word[25];
    read_c_word(fp, word, 24);
    set_text_ref(&c.type, word, ship_type_words, N_SHIP_TYPES, 4, c.name);
    // The file lists one nation's classes first: with a count of 20, indexes 0 to 19 get nation 0
    // and the rest 1.
    c.nation = index < us_classes ? 0 : 1;
    read_colon(fp);
    c.displacement = read_range(fp, 100, 65000, "displacement");
    c.length = read_range(fp, 100, 1000, "length");
    c.max_speed = read_u8(fp, 0, 50, "max speed");
    if (c.type == Submarine) c.submerged_speed = read_u8(fp, 0, 15, "max submerged speed");
    for (u8& a : c.armour) a = read_u8(fp, 0, 30, "armour plating");
    c.main_barrels = read_battery(fp, 30, "main guns", &c.main_gun, c.name);
    c.secondary_barrels = read_battery(fp, 100, "secondary guns", &c.secondary_gun, c.name);
    c.aa_barrels = read_battery(fp, 120, "AA guns", &c.aa_gun, c.name);
    read_c_word(fp, word, 24);
    set_text_ref(&c.radar, word, radar_type_words, N_RADAR_TYPES, 35, c.name);
    c.aircraft = read_range(fp, 0, 300, "Aircraft");
    if (c.aircraft != 0) c.lifts = read_u8(fp, 0, 4, "Catapults or Elevators");
    c.tubes = read_u8(fp, 0, 20, "torpedo tubes");
    if (c.type == Submarine) c.stern_tubes = read_u8(fp, 0, 8, "stern torpedo tubes");
    char torpedo[15];
    read_c_word(fp, torpedo, 14);
    if (c.tubes != 0) set_gun_calibre(&c.torpedo, torpedo, c.name);
    if (c.type == Destroyer) c.depth_charges = read_u8(fp, 0, 36, "depth charges");
    c.crew = read_range(fp, 10, 3000, "officers & crew");
    // Must follow the type and length, and precede the plan, whose rows are this many codes long.
    c.hull_sections = static_cast<u8>(get_hull_sections(index));
    c.focsle = read_u8(fp, 0, 100, "focsle psn");
    read_c_word(fp, word, 20);
    set_text_ref(&c.bow, word, bow_shape_words, N_BOW_SHAPES, 7, c.name);
    if (carrier_class(index)) {
        c.deck_bow = read_u8(fp, 0, 10, "flight deck bow");
        c.deck_aft = read_u8(fp, 5, 22, "flight deck aft");
        c.deck_height = read_u8(fp, 0, 8, "flight deck height");
    }
    int main_sum = 0, secondary_sum = 0, aa_sum = 0;
    for (int row = 0; row < 3; ++row) {
        // A small class has only the middle row in the file, so nothing may be read for the other
        // two.
        if (small_class(index) && row != 1) continue;
        for (int s = 0; s < c.hull_sections; ++s) {
            char code[6];
            if (s == 0)
                read_c_word(fp, code, 5);
            else
                read_data_word(fp, code, 5);
            set_plan(&c.plan[row][s], code, c.name, main_sum, secondary_sum, aa_sum);
        }
    }
    // The plan must account for the stated batteries: three G codes ending in 3 add up to 9 and
    // agree with 9 main barrels. A mismatch is reported, and the stated figure is kept.
    if (c.main_barrels != main_sum) data_error(9, c.main_barrels, main_sum, 0, "", c.name);
    if (c.secondary_barrels != secondary_sum)
        data_error(11, c.secondary_barrels, secondary_sum, 0, "", c.name);
    if (c.aa_barrels != aa_sum) data_error(39, c.aa_barrels, aa_sum, 0, "", c.name);
}

void read_all_classes(DataFile& fp) {
    std::memset(class_, 0, sizeof class_);
    std::memset(section_name, 0, sizeof section_name);
    n_classes = 0;
    n_section_types = 0;
    int us_classes = read_range(fp, 0, MAX_CLASSES, "US warships");
    char name[sizeof class_[0].name];
    read_c_word(fp, name, sizeof name - 1);
    // Stops at a full table, at the word "End", or when the file has ended and gave no further
    // name. A name that was still read as the file ended is processed.
    while (n_classes < MAX_CLASSES && !same_text(name, "End") && !(fp.ended && name[0] == '\0')) {
        ShipClass& c = class_[n_classes];
        // Copies the whole buffer, which is declared with the size of the field. The name has to
        // be in place first, as the error reports for this class use it.
        std::memcpy(c.name, name, sizeof name);
        read_one_class(fp, c, n_classes, us_classes);
        ++n_classes;
        read_c_word(fp, name, sizeof name - 1);
    }
}

}  // namespace tarvik
