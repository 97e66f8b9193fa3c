// Questions on the message panel, numbered notices on the note bar, and the
// start-up questions that settle how the battle is played.
#pragma once
#include "core/records.h"

namespace tarvik {

// Asks a question and returns the answer key in upper case. clear 1 starts
// a new message; n (1..4) allowed keys, the unused ones count as k1.
char set_question(const char* text, int clear, int n, char k1, char k2 = 0, char k3 = 0,
                  char k4 = 0);
void show_analysis(i16 code, i16 a, i16 b);
// Restore offer, human or computer per side, viewpoint and auto-save.
void init_scenario(i16* restore, int offer);
void sound_question();

}  // namespace tarvik
