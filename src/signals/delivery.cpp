#include "signals/delivery.h"

namespace tarvik {

void transmit_signals(int self_only) { (void)self_only; }  // TODO: not built yet

void set_radio_silence(int t) { tf[t].flags = static_cast<u8>(tf[t].flags | 8); }  // TODO: not built yet

}  // namespace tarvik
