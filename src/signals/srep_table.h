// The sector-report table and lists.
#pragma once
#include "core/records.h"

namespace tarvik {

void delete_own_report(int t, int ship);

}  // namespace tarvik
