// Permissions and flag transfer.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 transfer_flagship[2];  // flag transfer asked for, by nation; 255 none
void transfer_flags();

}  // namespace tarvik
