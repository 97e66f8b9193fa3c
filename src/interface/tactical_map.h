// The Tactical Map.
#pragma once
#include "core/records.h"

namespace tarvik {

// The call sign of an air section, at most 19 characters.
void get_section_name(char* text, int section);

// Unlinks a sector report from the force's list and frees it.
void delete_sector_report(int t, int r);
// The name of a sector, at most 19 characters.
void name_sector(int sx, int sy, char* text);

}  // namespace tarvik
