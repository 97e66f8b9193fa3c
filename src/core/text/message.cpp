/*
 * Composes the text of the message panel word by word in in_text, then lays it out, draws it and
 * echoes it. Each word brings a blank after it, which punctuation later replaces; in_length marks
 * the end, as there is no closing zero. A message begins with start_overlay, goes on with the word
 * and number helpers, and ends with show_overlay, which waits for the player, or show_message,
 * which does not. Layout changes in_text itself by moving words on to the next line.
 */
#include "core/text/message.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/state_list.h"
#include "platform/echo.h"

namespace tarvik {

char in_text[IN_TEXT_SIZE];
i16 in_length;
i16 cap_flag;
i16 cur_psn;

constexpr StateItem state_items[] = {TARVIK_STATE(in_text), TARVIK_STATE(in_length), TARVIK_STATE(cap_flag),
                                     TARVIK_STATE(cur_psn)};
extern constinit const StateList message_state = state_list("message", state_items);

const char* const month_table[12] = {"Jan", "Feb", "March", "April", "May",  "June",
                                     "July", "Aug", "Sep",   "Oct",   "Nov", "Dec"};
const u8 days_per_month[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const warship_type[11] = {
    "Fleet Carrier", "Escort Carrier", "Seaplane Carrier", "Battleship",
    "Heavy Cruiser", "Light Cruiser",  "Destroyer",        "Transport",
    "Submarine",     "Airbase",        "Gun Emplacement"};

static int panel_line() { return line_len[gmode]; }

// Leaves prompt_len alone, while clear_in_text resets it but leaves cap_flag.
void start_overlay() {
    in_length = 0;
    cap_flag = 1;
}

void clear_in_text() {
    in_length = 0;
    cur_psn = 0;
    prompt_len = 0;
}

void up_in_text(const char* word) {
    const int n = static_cast<int>(std::strlen(word));
    // A word goes in whole with its blank or not at all. When it is dropped cap_flag stays set, so
    // the next word that fits gets the capital.
    if (n + in_length + 1 >= IN_TEXT_SIZE) return;  // does not fit: dropped
    for (int i = 0; i < n; ++i) {
        char c = word[i];
        // The first character uses up the flag even if it is a digit, so a word after an opening
        // number stays in lower case.
        if (i == 0 && cap_flag) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            cap_flag = 0;
        }
        in_text[in_length++] = c;
    }
    in_text[in_length++] = ' ';
}

// The punctuation helpers replace the blank after the last word. They take
// away only a blank that is there, and change nothing when the mark would
// not fit.
static void put_mark(char mark) {
    // With "ship " the length is 5 and the mark goes to index 4, giving "ship. " and a length of
    // 6.
    int at = in_length;
    if (at > 0 && in_text[at - 1] == ' ') --at;
    if (at + 2 > IN_TEXT_SIZE) return;
    in_text[at] = mark;
    in_text[at + 1] = ' ';
    in_length = static_cast<i16>(at + 2);
}

void end_sentence() {
    put_mark('.');
    cap_flag = 1;
}

void comma() { put_mark(','); }

// Makes a plural of the last word: "mile " becomes "miles ".
void p_s() { put_mark('s'); }

void back_space() {
    if (in_length > 0) --in_length;
}

void out_number(i16 n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%d", n);
    up_in_text(buf);
}

void out_long_number(i32 n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(n));
    up_in_text(buf);
}

// The hours run on past 24 from the first day's midnight. 25:30 gives d = 1529 / 1440 = 1 and an
// hour of 1, am, on the next day; 24:00 gives d = 1439 / 1440 = 0 and stays Midnight of the first.
void get_the_time(i16 hours, i16 minutes, i16* month, i16* day, i16* ampm, i16* hour,
                  i16* minute) {
    // 00:00 of the next day still belongs to the first day.
    const int d = (60 * hours + minutes - 1) / 1440;
    int mo = std::clamp<int>(b_month, 1, 12);
    int dy = b_day + d;
    // One month end is crossed at most: 30 April and one day make 31, which becomes 1 May.
    // December leads on to January.
    if (dy > days_per_month[mo - 1]) {
        dy -= days_per_month[mo - 1];
        mo = mo % 12 + 1;
    }
    int h = hours - 24 * d;
    int ap;
    if (h == 24 && minutes == 0)
        ap = MIDNIGHT;
    else if (h == 12 && minutes == 0)
        ap = NOON;
    else if (h >= 12 && h <= 23)
        ap = PM;
    else
        ap = AM;
    // The half of the day is settled from the 24-hour value, so the hour is folded after it: 13
    // becomes 1, and 24 and 0 become 12.
    if (h >= 13) h -= 12;
    if (h == 0) h = 12;
    *month = static_cast<i16>(mo);
    *day = static_cast<i16>(dy);
    *ampm = static_cast<i16>(ap);
    *hour = static_cast<i16>(h);
    *minute = minutes;
}

// 10:30 on 4 June reads "June 4, 10 30 am"; a full hour leaves out the minutes. The words in
// ampm_word must stay in the order of the codes from get_the_time.
void p_time(i16 hours, i16 minutes) {
    static const char* const ampm_word[5] = {"", "am", "Noon", "pm", "Midnight"};
    i16 month, day, ampm, hour, minute;
    get_the_time(hours, minutes, &month, &day, &ampm, &hour, &minute);
    up_in_text(month_table[month - 1]);
    out_number(day);
    comma();
    out_number(hour);
    if (minute != 0) out_number(minute);
    up_in_text(ampm_word[ampm]);
}

void p_yards(i16 squares) {
    // Widened before multiplying, since 33 squares already make 33000, too much for an i16. Two
    // units on the same square are given as 500 yards apart.
    out_long_number(squares == 0 ? 500 : static_cast<i32>(squares) * 1000);
    up_in_text("yards");
}

// Two squares make a nautical mile: 5 gives "2 1/2 nautical miles", and 1 gives "1/2 nautical
// mile".
void p_dist_dir(i16 squares, i16 dir) {
    if (squares > 1) out_number(static_cast<i16>(squares / 2));
    if (squares % 2 != 0) up_in_text("1/2");
    up_in_text("nautical");
    up_in_text("mile");
    if (squares > 2) p_s();
    up_in_text(directions[dir & 7]);
}

void p_nation(i16 n) { up_in_text(navy[n & 1]); }

void p_admiral(i16 n) {
    up_in_text("Admiral");
    up_in_text(admiral[n & 1]);
}

void p_ship_name(i16 unit) {
    if (unit >= 0 && unit < MAX_WARSHIPS)
        up_in_text(warship[unit].name);
    else if (unit == CINCPAC)
        up_in_text("Cincpac");
    else if (unit == COMSUBPAC)
        up_in_text("Comsubpac");
    else if (unit == LAND_UNIT)
        up_in_text("the seabed");
}

void p_name(i16 unit) { p_ship_name(unit); }

void p_ship_type(i16 ship) {
    const u8 type = class_[warship[ship].ship_class].type;
    if (type < 11) up_in_text(warship_type[type]);
}

int view_flagship(i16 ship) { return viewpoint == ship ? 1 : 0; }

// The first line is shorter by the title word. With lines of 60 and a prompt_len of 10, index 49
// ends the first row, 50 starts the second and 110 the third.
void let_psn(i16* column, i16* row, i16 i) {
    const int first = panel_line() - prompt_len;
    if (i < first) {
        *row = text_row[gmode];
        *column = static_cast<i16>(text_col[gmode] + prompt_len + i);
    } else {
        const int j = i - first;
        *row = static_cast<i16>(text_row[gmode] + 1 + j / panel_line());
        *column = static_cast<i16>(text_col[gmode] + j % panel_line());
    }
}

// Pads with blanks so that cutting at fixed widths does not split a word that fits on a line. With
// lines of 10 and no title, "the carrier" has p = 9 inside the word and q = 3, so six blanks push
// "carrier" to index 10.
void ragged_right() {
    const int len = panel_line();
    int line_start = 0;
    int p = len - prompt_len - 1;  // last character of the first line
    while (p <= in_length - 2) {
        if (in_text[p] == ' ') {
            // the line ends well
        } else if (in_text[p + 1] == ' ') {
            // the next line must not begin with a blank
            std::memmove(in_text + p + 1, in_text + p + 2, in_length - (p + 2));
            --in_length;
        } else {
            int q = p - 1;
            while (q >= line_start && in_text[q] != ' ') --q;
            // A word longer than a whole line is simply cut at the line end.
            if (q >= line_start) {
                const int shift = p - q;
                const int new_length = std::min(in_length + shift, IN_TEXT_SIZE);
                // Move the word and what follows; the tail past the buffer is lost.
                std::memmove(in_text + q + 1 + shift, in_text + q + 1,
                             new_length - (q + 1 + shift));
                std::memset(in_text + q + 1, ' ', shift);
                in_length = static_cast<i16>(new_length);
            }
        }
        line_start = p + 1;
        p += len;
    }
}

void display(i16 start) {
    const int from = start > 0 ? start - 1 : start;
    const int to = std::min<int>(in_length, max_text[gmode]);
    for (int i = from; i < to; ++i) out_char(static_cast<i16>(i), in_text[i]);
    // The blank wipes the last character of a text that was one longer before.
    out_char(static_cast<i16>(to), ' ');
}

void echo_panel(const char* title) {
    // One screen line per line: the title word, then the text cut as the
    // panel cuts it, down to the last text row of the screen.
    const int shown = std::min<int>(in_length, max_text[gmode]);
    int rows = text_rows[gmode] - text_row[gmode] + 1;
    const int title_len = static_cast<int>(std::min<std::size_t>(std::strlen(title), 80));
    char line[IN_TEXT_SIZE + 80];
    std::memcpy(line, title, title_len);
    int i = 0;
    int width = panel_line() - prompt_len;
    int used = title_len;
    do {
        const int n = std::max(0, std::min(width, shown - i));
        std::memcpy(line + used, in_text + i, n);
        platform::echo_line(std::string_view(line, used + n));
        i += n;
        used = 0;
        width = panel_line();
    } while (i < shown && --rows > 0);
}

// text_header must come before the layout, because it sets prompt_len, which ragged_right and
// echo_panel use for the width of the first line. ragged_right must come before display and
// echo_panel, so that both show the same line breaks.
static void show_panel(const char* title) {
    show_paper(paper_size[gmode]);
    fix_text_colour(1);
    text_header(title);
    ragged_right();
    display(0);
    echo_panel(title);
}

void show_overlay(const char* title) {
    show_panel(title);
    any_key(10, 1);
}

void show_message() { show_panel(""); }

}  // namespace tarvik
