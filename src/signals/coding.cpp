#include "signals/coding.h"

namespace tarvik {

i16 new_look = 0;
i16 new_look_x = 0;
i16 new_look_y = 0;
i16 new_look_dir = 255;
i16 new_look_ship = 0;
i16 quit_flag = 0;
i16 save_data = 0;
i16 faster_animation = 0;
i16 slower_animation = 0;
i16 cycle_flag = 0;
i16 cycle_time = 0;

i16 csf_ship = 0;
i16 csf_enemy = 0;
i16 csf_tf = 0;
i16 csf_n = 0;
i16 csf_base = 0;
i16 csn_NS = 0;
i16 csn_EW = 0;

const i16 named_sx[N_NAMED_PLACES] = {26, 24, 29, 31, 37, 43, 47, 22, 50};
const i16 named_sy[N_NAMED_PLACES] = {26, 27, 26, 25, 20, 19, 18, 20, 17};

void code_signal(int, int) { }  // TODO: not built yet

void default_flags() { }  // TODO: not built yet

}  // namespace tarvik
