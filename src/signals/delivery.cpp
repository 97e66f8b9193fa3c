#include "signals/delivery.h"

namespace tarvik {

void transmit_signals(int self_only) { (void)self_only; }  // TODO: not built yet

}  // namespace tarvik
