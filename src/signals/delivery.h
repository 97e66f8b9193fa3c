// Signal delivery.
#pragma once
#include "core/records.h"

namespace tarvik {

void transmit_signals(int self_only);

void set_radio_silence(int t);

}  // namespace tarvik
