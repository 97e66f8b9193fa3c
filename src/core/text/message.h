// The shared message buffer: every report, question and notice is composed
// here word by word and then shown on the message panel.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int IN_TEXT_SIZE = 400;

extern char in_text[IN_TEXT_SIZE];  // no terminating NUL is kept
extern i16 in_length;
extern i16 cap_flag;  // capitalise the next word
extern i16 cur_psn;   // cursor of the typed-signal line

extern const char* const month_table[12];
extern const u8 days_per_month[12];
extern const char* const warship_type[11];

// Building a message.
void start_overlay();
void clear_in_text();
void up_in_text(const char* word);
void end_sentence();
void comma();
void p_s();
void back_space();
void out_number(i16 n);
void out_long_number(i32 n);
void p_time(i16 hours, i16 minutes);
// Parts of the day get_the_time gives as ampm.
enum : i16 { AM = 1, NOON = 2, PM = 3, MIDNIGHT = 4 };
void get_the_time(i16 hours, i16 minutes, i16* month, i16* day, i16* ampm, i16* hour,
                  i16* minute);
void p_yards(i16 squares);
void p_dist_dir(i16 squares, i16 dir);
void p_nation(i16 n);
void p_admiral(i16 n);
void p_ship_name(i16 unit);
void p_name(i16 unit);
void p_ship_type(i16 ship);
int view_flagship(i16 ship);

// Showing it.
void show_overlay(const char* title);
void show_message();
void display(i16 start);
void let_psn(i16* column, i16* row, i16 i);
void ragged_right();
// Headless: the panel as shown, to standard output.
void echo_panel(const char* title);

}  // namespace tarvik
