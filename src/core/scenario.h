// The scenario file ("TARVIK-N.DAT"): date, times, lighting, weather, the
// admirals, submarines, task forces with their warships, shore units and
// aircraft; the warships' initial state and their turrets.
#pragma once
#include "core/lexer.h"
#include "core/records.h"

namespace tarvik {

// Direction names 0..7 from West clockwise.
extern const char directions[8][10];
// Relative bearing a turret rests on without a target in its arc, by gun
// class (0 main, 1 secondary, 2 AA) and firing-arc code.
extern const u8 default_alignment[3][12];

void read_warships();
void read_warships(DataFile& fp);
// A direction word; an unknown one is data error 17 and West.
int read_direction(DataFile& fp, const char* label);
void init_warship_records();

// Firing-arc code of a gun code's second character; others are data error 1
// and 0.
int layout_code(int ch);
void set_gun_alignment(int ship, int c);

// Turret byte fields, by warship, gun class (0 main, 1 secondary, 2 AA) and
// turret: state bits 7-6, barrels - 1 bits 5-4, firing arc bits 3-0.
int get_turret_state(int ship, int gun_class, int turret);
void set_turret_state(int ship, int gun_class, int turret, int state);
int get_turret_barrels(int ship, int gun_class, int turret);
void set_turret_barrels(int ship, int gun_class, int turret, int barrels);
int get_turret_arc(int ship, int gun_class, int turret);
void set_turret_arc(int ship, int gun_class, int turret, int arc);
// The turret number of a plan cell: even section in the high nibble.
int get_turret_plan(int c, int row, int hull_section);
void set_turret_plan(int c, int row, int hull_section, int number);
int get_turret_facing(int ship, int gun_class, int turret);
int get_radar_type(int ship);

}  // namespace tarvik
