#include "signals/sector_reports.h"

namespace tarvik {

void make_initial_reports() { }  // TODO: not built yet
void transmit_sector_reports() { }  // TODO: not built yet
void make_general_report(int from_type, int from, int sx, int sy, int to) { (void)from_type; (void)from; (void)sx; (void)sy; (void)to; }  // TODO: not built yet

}  // namespace tarvik
