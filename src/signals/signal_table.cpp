#include "signals/signal_table.h"

namespace tarvik {

void init_signals() { }  // TODO: not built yet

}  // namespace tarvik
