// Making and passing sector reports.
#pragma once
#include "core/records.h"

namespace tarvik {

void make_initial_reports();
void transmit_sector_reports();
void make_general_report(int from_type, int from, int sx, int sy, int to);

}  // namespace tarvik
