// The weapons files: naval guns and torpedoes ("GUN1942.DAT") and aircraft
// types ("TVKAIR.DAT").
#pragma once
#include "core/lexer.h"
#include "core/records.h"

namespace tarvik {

void read_naval_guns();
void read_aircraft();
// The same from a file already open (tests feed them from strings).
void read_naval_guns(DataFile& fp);
void read_aircraft(DataFile& fp);

// Armour-piercing code of a letter: 'A' 15, '9'..'1' 14..6, 'b'..'f' 5..1;
// any other letter is data error 1 and 0.
u8 armour_code(int letter);

}  // namespace tarvik
