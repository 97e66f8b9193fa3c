#include "combat/scoring.h"

namespace tarvik {

void assess_result() { }  // TODO: not built yet

}  // namespace tarvik
