// Air sections and the airgroups of the task forces.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 n_sections;

// The sections of one aircraft line of a warship in the scenario file.
void init_sections(int ship, int planes, const char* type_name);
void form_airgroups(int t);

}  // namespace tarvik
