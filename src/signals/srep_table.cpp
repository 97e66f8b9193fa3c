#include "signals/srep_table.h"

namespace tarvik {

SectorReport srep[MAX_SECTOR_REPORTS];
i16 c_srep;
i16 discard_notice = 1;  // TODO: not built yet

void delete_own_report(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

}  // namespace tarvik
