#include "core/scenario.h"

namespace tarvik {

const char directions[8][10] = {"West", "Northwest", "North", "Northeast",
                                 "East", "Southeast", "South", "Southwest"};

void read_warships() { }  // TODO: not built yet
void init_warship_records() { }  // TODO: not built yet

}  // namespace tarvik
