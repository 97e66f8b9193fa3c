// Reorganisation and flagship changes.
#pragma once
#include "core/records.h"

namespace tarvik {

void test_change_flagship(int t);

}  // namespace tarvik
