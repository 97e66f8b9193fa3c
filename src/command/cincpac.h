// CINCPAC and radio blips.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_radio_blips();
void cincpac_decision();

}  // namespace tarvik
