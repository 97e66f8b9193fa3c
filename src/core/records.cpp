/*
 * Defines the storage for the world tables, their counts and the per-nation settings, and lists
 * them all in one StateList. As globals they start zeroed unless an initialiser is given here.
 */
#include "core/records.h"

#include "core/state_list.h"

namespace tarvik {

Warship warship[MAX_WARSHIPS];
ShipClass class_[MAX_CLASSES];
TaskForce tf[MAX_TASK_FORCES];
SubmarineState sub[MAX_SUBMARINES];
NavalGun naval_gun[MAX_NAVAL_GUNS];
AirClass air_class[MAX_AIR_CLASSES];
Armament armament[MAX_WARSHIPS];
LandBlock land_block[MAX_LAND_BLOCKS];
u8 land_code[MAX_LAND_CODES];
u8 land_bits[(N_SECTORS + 7) / 8 * N_SECTORS];

i16 n_warships;
i16 n_submarines;
i16 n_classes;
i16 n_naval_guns;
i16 n_air_classes;

// Both sides start as computer players, since 255 names no flagship.
u16 human[2] = {NONE, NONE};
u16 human_cycle[2] = {6, 6};
i16 viewpoint = NONE;
i16 home_sx[2], home_sy[2];
char admiral[2][15];
char navy[2][15];

// A global added above needs an entry here too, or records_state will not cover it.
constexpr StateItem state_items[] = {TARVIK_STATE(warship), TARVIK_STATE(class_), TARVIK_STATE(tf), TARVIK_STATE(sub),
                                     TARVIK_STATE(naval_gun), TARVIK_STATE(air_class), TARVIK_STATE(armament),
                                     TARVIK_STATE(land_block), TARVIK_STATE(land_code), TARVIK_STATE(land_bits),
                                     TARVIK_STATE(n_warships), TARVIK_STATE(n_submarines), TARVIK_STATE(n_classes),
                                     TARVIK_STATE(n_naval_guns), TARVIK_STATE(n_air_classes), TARVIK_STATE(human),
                                     TARVIK_STATE(human_cycle), TARVIK_STATE(viewpoint), TARVIK_STATE(home_sx),
                                     TARVIK_STATE(home_sy), TARVIK_STATE(admiral), TARVIK_STATE(navy)};
// A const object is private to its file by default, so extern is what lets other files link to it.
extern constinit const StateList records_state = state_list("records", state_items);

}  // namespace tarvik
