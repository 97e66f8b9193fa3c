// COMSUBPAC.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_comsubpac();
void comsubpac_decision(int nation);

}  // namespace tarvik
