#include "command/cincpac.h"

namespace tarvik {

RadioBlip radio_blip[MAX_RADIO_BLIPS];

void init_radio_blips() {
    for (RadioBlip& b : radio_blip) b.listener = NONE;
}

void cincpac_decision() { }  // TODO: not built yet

}  // namespace tarvik
