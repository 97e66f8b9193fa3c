// CINCPAC and radio blips: the enemy's radio intelligence fixes a
// transmitter's rough sector, and an hour later CINCPAC hands the fix to
// its nation's task forces as a radio-source report.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_RADIO_BLIPS = 20;

// A transmission picked up by the enemy's radio intelligence.
struct RadioBlip {
    u8 listener;  // nation that picked it up; 255 the slot is free
    u8 blip_sx, blip_sy;
    u8 blip_hour, blip_minute;

    bool operator==(const RadioBlip&) const = default;
};

extern RadioBlip radio_blip[MAX_RADIO_BLIPS];

void init_radio_blips();
int get_radio_blip(int sx, int sy, int listener);
void set_radio_blip(int transmitter);
void cincpac_decision();

}  // namespace tarvik
