#include "signals/srep_table.h"

namespace tarvik {

void delete_own_report(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

}  // namespace tarvik
