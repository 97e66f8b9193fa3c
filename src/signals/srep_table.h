// The sector-report table and lists.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 discard_notice;  // 1 lets the full-table notice show once a round

void delete_own_report(int t, int ship);

}  // namespace tarvik
