#include "interface/tactical_map.h"

#include <cstdio>

namespace tarvik {

// TODO: not built yet
void get_section_name(char* text, int section) { std::snprintf(text, 20, "Section%d", section); }

}  // namespace tarvik
