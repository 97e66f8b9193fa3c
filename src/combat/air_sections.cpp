#include "combat/air_sections.h"

namespace tarvik {

i16 n_sections;

void init_sections(int, int, const char*) {}  // TODO: not built yet
void form_airgroups(int) {}                   // TODO: not built yet

}  // namespace tarvik
