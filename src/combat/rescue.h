// Liferafts and rescue.
#pragma once
#include "core/records.h"

namespace tarvik {

void init_lifeboats();
void all_rescues();

}  // namespace tarvik
