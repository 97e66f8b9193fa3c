// Reports between commanders.
#pragma once
#include "core/records.h"

namespace tarvik {

void send_reports(int t, int ship);
void report_hits_received(int ship, int flagship);
void send_emergency_report(int from, int to, int kind, int unit, int direction, int value);

void Cincpac_informs(int t, int arrived);
// The nearest witnesses of each side tell their flagships a ship went down.
void send_sunk_sightings(int ship);
void send_a_report(int from, int to, int kind);
void send_a_sighting(int from, int to, int ship);
void send_source_report(int from, int to);

}  // namespace tarvik
