#include "signals/reports.h"

namespace tarvik {

void send_reports(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

}  // namespace tarvik
