#include "command/reorganise.h"

namespace tarvik {

void test_change_flagship(int t) { (void)t; }  // TODO: not built yet

}  // namespace tarvik
