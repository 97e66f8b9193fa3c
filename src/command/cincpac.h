// CINCPAC and radio blips.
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
void cincpac_decision();

}  // namespace tarvik
