// Signal delivery: waiting signals pass only when their two ends are in
// contact, and are dropped once they are twelve minutes old.
#pragma once
#include "core/records.h"

namespace tarvik {

// One delivery pass; with self_only 1 only signals to their own sender.
void transmit_signals(int self_only);
// The sender's communications officer on one attempt.
void report_acknowledge(int from, int to, int s, int delivered);

int test_radio_silence(int t);
void set_radio_silence(int t);
void reset_radio_silence(int t);

}  // namespace tarvik
