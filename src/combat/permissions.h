// Permissions and flag transfer.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 transfer_flagship[2];  // flag transfer asked for, by nation; 255 none
void transfer_flags();
// Asks the human admiral of the ship's side; 1 for yes.
int ask_permission(int ship, int target, int kind, int slot);

}  // namespace tarvik
