// The signal table.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SIGNALS = 100;

// Signal states: a slot free for the next signal, or a signal waiting for
// delivery.
enum : u8 { SIGNAL_FREE = 0, SIGNAL_WAITING = 1 };

// One order or report between two commanders.
struct Signal {
    u8 state;  // SIGNAL_FREE or SIGNAL_WAITING
    u8 from;
    u8 to;
    u8 hour;  // time of origin
    u8 minute;
    u8 code;
    u8 report;
    u8 distance;
    u8 direction;
    u8 knots;
    u8 value;
    u8 sub_orders;
    u8 air_order;
    u8 airgroup;
    u8 warning;  // WARNING_AIRCRAFT, any other value warships
    u8 load;
    u8 attack;
    u8 n_sectors;  // 0..2
    u8 sx[2];
    u8 sy[2];
    u8 n_units;  // 0..8
    u8 unit[8];

    bool operator==(const Signal&) const = default;
};

// The warning kind of a threat-warning order that warns of aircraft.
inline constexpr u8 WARNING_AIRCRAFT = 3;

extern Signal cs[MAX_SIGNALS];
extern i16 c_signal;  // the slot last taken; the next search starts there
extern i16 free_signal;  // the slot the player's turn is filling
extern i16 human_ws;     // the flagship whose admiral composes the player's signal

// Frees every signal and every sector report.
void init_signals();
// A free slot, not yet marked taken; 255 when the table is full.
i16 get_signal();
// The fields every new signal from this sender starts with; the rest of the
// slot keeps what it held.
void default_signal(int from, int s);
// A free slot opened as a new signal from `from` to `to`; NONE when the table
// is full.
i16 new_signal(int from, int to);
// Appends a unit unless it is listed already or the list is full.
void add_unit_to_signal(int s, int unit);
// 1 once the signal is twelve minutes old.
int signal_time_out(int s);

}  // namespace tarvik
