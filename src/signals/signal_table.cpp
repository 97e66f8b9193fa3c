#include "signals/signal_table.h"

#include "signals/srep_table.h"

namespace tarvik {

Signal cs[MAX_SIGNALS];
i16 c_signal;

void init_signals() {
    for (Signal& s : cs) s.state = 0;
    c_signal = 0;
    for (SectorReport& r : srep) {
        r.flags = 0;
        r.next = NONE;
    }
}

}  // namespace tarvik
