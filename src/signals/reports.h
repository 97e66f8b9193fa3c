// Reports between commanders: what ships tell their flagship and what
// CINCPAC tells a human side, each a report signal.
#pragma once
#include "core/records.h"
#include "signals/interpret.h"

namespace tarvik {

// Report kinds of a report signal.
enum : u8 {
    REPORT_POSITION = 1,
    REPORT_SIGHTINGS = 2,
    REPORT_DAMAGE = 4,
    REPORT_SECTOR = 8,
    REPORT_TORPEDO_HIT = 16,
    REPORT_ONE_SIGHTING = 32,
    REPORT_SHIP_SUNK = 128,
    REPORT_NO_CHARGES = 129,
    REPORT_SUB_SUNK = 130,
    REPORT_STRATEGIC = 132,
    REPORT_TORPEDO_EVADED = 134,
    REPORT_RADIO_SOURCES = 135,
    REPORT_AIR_ACTION = 136,
    REPORT_HITS_RECEIVED = 137,
};

// What hit a ship this round (Warship::hit_kinds), told in the report of
// the hits received.
enum : u8 { HIT_KIND_BOMB = 1, HIT_KIND_SHELL = 2, HIT_KIND_TORPEDO = 4 };

void send_a_report(int from, int to, int kind);
void send_a_sighting(int from, int to, int ship);
void send_evasion_report(int from, int to, int direction, int distance);
void send_emergency_report(int from, int to, int kind, int unit, int direction, int value);
void send_source_report(int from, int to);
void send_one_sunk(int from, int to, int ship);
void report_hits_received(int ship, int flagship);
void Cincpac_informs(int t, int arrived);

// Each side's nearest witness of a sinking tells its own flagship.
void send_sunk_sightings(int ship);
// The reports the ship owes its flagship, and the flagship's answer to a
// report request.
void send_reports(int t, int ship);

}  // namespace tarvik
