#include "core/records.h"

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

u16 human[2] = {NONE, NONE};
u16 human_cycle[2] = {6, 6};
i16 viewpoint = NONE;
i16 home_sx[2], home_sy[2];
char admiral[2][15];
char navy[2][15];

}  // namespace tarvik
