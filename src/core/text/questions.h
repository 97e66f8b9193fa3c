// Questions on the message panel, numbered notices on the note bar, and the
// start-up questions that settle how the battle is played.
#pragma once
#include "core/records.h"

namespace tarvik {

// Asks a question and returns the answer key in upper case. clear 1 starts
// a new message; n (1..4) allowed keys, the unused ones count as k1.
char set_question(const char* text, int clear, int n, char k1, char k2 = 0, char k3 = 0,
                  char k4 = 0);

// Notices on the note bar; those from NOTICE_SAVED on pause for 3 seconds.
enum Notice : i16 {
    NOTICE_LOADING = 1,
    NOTICE_VIEW_FROM = 2,           // a: the unit
    NOTICE_SAVED = 51,
    NOTICE_RESTORED = 52,
    NOTICE_OUT_OF_ACTION = 53,      // a: the warship
    NOTICE_MAP_EDGE = 54,
    NOTICE_SOUND_CARD = 55,         // a: the card, as sound_flag
    NOTICE_SOUND_MEMORY = 56,
    NOTICE_NO_MOUSE = 57,
    NOTICE_SOUND_ERROR = 58,        // a: a SoundError, b: its detail
    NOTICE_AWAY_FROM_LAND = 59,
    NOTICE_SECTOR_OCCUPIED = 60,
    NOTICE_DISCARD_REPORTS = 61,
    NOTICE_DATA_NOT_FOUND = 62,
};

// What failed in setting up the sound card.
enum SoundError : i16 {
    SOUND_NO_MIXER_DRIVER = 1,
    SOUND_DRIVER_FAILURE = 2,       // b: 1 version, 2 I/O, 3 interrupt, else the driver
    SOUND_NO_VOICE_DRIVER = 3,
    SOUND_DMA_FAILURE = 4,
    SOUND_INTERRUPT_FAILURE = 5,
    SOUND_CARD_FAILURE = 6,
    SOUND_SETTING_MISSING = 7,      // b: 1 the whole setting, 2 address, 3 interrupt, 4 DMA
    SOUND_NO_DRIVER_ROOM = 8,
};

void show_analysis(i16 code, i16 a, i16 b);
// Restore offer, human or computer per side, viewpoint and auto-save.
void init_scenario(i16* restore, int offer);
void sound_question();

}  // namespace tarvik
