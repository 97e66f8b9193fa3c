// The warship classes of both navies ("C-TARVIK.DAT") with their
// superstructure plans, and the registry of superstructure codes.
#pragma once
#include "core/lexer.h"
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SECTION_TYPES = 250;
// Superstructure codes, each kept once; a plan cell holds an index here.
extern char section_name[MAX_SECTION_TYPES][6];
extern i16 n_section_types;

// Length in feet of one hull section, by ship type.
extern const u8 hull_lengths[11];

void read_all_classes();
void read_all_classes(DataFile& fp);

// The first class of that name in any case; 255 when none.
int find_warship_class(const char* name);
int get_hull_sections(int c);
// Registers the code if new, stores its index in the cell and adds a gun
// code's barrels to its sum.
void set_plan(u8* cell, const char* code, const char* class_name, int& main_sum,
              int& secondary_sum, int& aa_sum);
void set_gun_calibre(u8* gun_field, const char* gun_name, const char* class_name);

// Barrels of a gun code (its fifth character, 1 to 4); 0 when the code is
// too short or the character is no such digit.
int barrel_digit(const char* code);

}  // namespace tarvik
