#include "signals/reports.h"

namespace tarvik {

void send_reports(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

void report_hits_received(int /*ship*/, int /*flagship*/) {}  // TODO: not built yet
void Cincpac_informs(int, int) {}  // TODO: not built yet
void send_sunk_sightings(int) {}  // TODO: not built yet

void send_emergency_report(int, int, int, int, int, int) {}  // TODO: not built yet
void send_a_report(int, int, int) {}  // TODO: not built yet
void send_a_sighting(int, int, int) {}  // TODO: not built yet
void send_source_report(int, int) {}  // TODO: not built yet

}  // namespace tarvik
