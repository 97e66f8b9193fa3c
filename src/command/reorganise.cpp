#include "command/reorganise.h"

namespace tarvik {

void test_change_flagship(int t) { (void)t; }  // TODO: not built yet

int Tarvik_nation() { return tf[0].nation; }  // TODO: not built yet

}  // namespace tarvik
