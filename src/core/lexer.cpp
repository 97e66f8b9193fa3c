/*
 * Turns the text data files into numbers and words and reports what is wrong in them. A file is
 * loaded whole into a DataFile, and the readers all draw from it through get_next_char, skipping
 * whatever does not belong to the item they want. Errors go to data_error, which shows a message
 * and returns unless the player quits, so each reader then carries on with a fallback. Once ended
 * is set, further reads finish at once without another message.
 */
#include "core/lexer.h"

#include <cstdio>
#include <cstdlib>

#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/state_list.h"
#include "platform/echo.h"
#include "platform/input.h"

namespace tarvik {

// Appears in the heading of every data error, so it must name the file being read before reading
// starts.
char open_file[64];
int data_error_count;
int last_data_error = -1;

// The position of a word in these lists is the value set_text_ref stores, so changing the order
// changes the meaning of every stored code.
const char* const ship_type_words[N_SHIP_TYPES] = {
    "Fleet_Carrier", "Escort_Carrier", "Seaplane_Carrier", "Battleship",
    "Heavy_Cruiser", "Light_Cruiser",  "Destroyer",        "Transport",
    "Submarine",     "Airbase",        "Battery"};
const char* const bow_shape_words[N_BOW_SHAPES] = {
    "Plough", "Straight_Stem", "Clipper", "Carrier", "Plough_BS", "Straight_Stem_BS",
    "Clipper_BS"};
const char* const radar_type_words[N_RADAR_TYPES] = {"0", "CXAM", "SK"};
const char* const ship_role_words[N_SHIP_ROLES] = {"CTF", "Bat", "Inv", "EsC", "Trn", "AtD",
                                                   "HvE", "Scn", "Sub", "Air", "ShB"};
const char* const aircraft_role_words[N_AIRCRAFT_ROLES] = {"VF", "VB", "VS", "VT",
                                                           "VP", "VSO", "VH"};

void set_open_file(const char* name) {
    // A name longer than 63 characters is cut, and a null one becomes empty.
    std::snprintf(open_file, sizeof open_file, "%s", name ? name : "");
}

int open_data_file(DataFile& fp, const char* name) {
    fp.bytes.clear();
    fp.pos = 0;
    fp.ended = false;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) {
        // Marking the end here makes every later read return at once, with no second error about a
        // file that was never opened.
        fp.ended = true;
        return 0;
    }
    unsigned char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        fp.bytes.insert(fp.bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return 1;
}

int begin_reading(DataFile& fp, const char* name) {
    // Set before the attempt, so that error 2 names the file that failed.
    set_open_file(name);
    if (open_data_file(fp, name)) return 1;
    data_error(2, 0, 0, 0, nullptr, nullptr);
    return 0;
}

void read_data_file(const char* name, void (*reader)(DataFile&)) {
    DataFile fp;
    begin_reading(fp, name);
    // The reader runs even when the file did not open. It then clears its table as usual and gets
    // fallback values, which leaves no old data behind.
    reader(fp);
}

// Leaves open_file alone, so an error in the text is reported under the name set last.
void open_data_string(DataFile& fp, std::string_view text) {
    fp.bytes.assign(text.begin(), text.end());
    fp.pos = 0;
    fp.ended = false;
}

// The end is reported once: a reader still looking for a digit or a colon
// then finds the end at once instead of asking for a key per character.
int get_next_char(DataFile& fp) {
    if (fp.ended) return END_CHAR;
    // An END_CHAR byte ends the data even if more bytes follow. pos is not moved past it.
    if (fp.pos >= fp.bytes.size() || fp.bytes[fp.pos] == END_CHAR) {
        // The end is noticed only when a character beyond the last is asked for. A final word with
        // no separator after it therefore sets ended, yet is still returned complete.
        fp.ended = true;
        data_error(3, 0, 0, 0, nullptr, nullptr);
        return END_CHAR;
    }
    return fp.bytes[fp.pos++];
}

static int is_digit(int c) { return c >= '0' && c <= '9'; }

static int is_alpha(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int any_ok_char(int c) {
    // Everything outside this set separates words, blanks, commas and colons included.
    return is_alpha(c) || is_digit(c) || c == '/' || c == '-' || c == '_' || c == '.' ||
           c == '&';
}

int any_letter(int c) { return is_alpha(c) || c == '/' || c == '-'; }

// Skips to the first digit; -1 at the end of the file.
static int skip_to_digit(DataFile& fp) {
    int c;
    do {
        c = get_next_char(fp);
        // A minus sign is passed over like any other non-digit, so -5 is read as 5.
        if (fp.ended) return -1;
    } while (!is_digit(c));
    return c;
}

// Digits from c on, in 16 bits (a longer number wraps); the first non-digit
// is consumed and returned through *stop.
static u16 accumulate(DataFile& fp, int c, int* stop) {
    u16 value = 0;
    while (is_digit(c)) {
        // 70000 comes out as 70000 - 65536 = 4464.
        value = static_cast<u16>(value * 10 + (c - '0'));
        c = get_next_char(fp);
    }
    *stop = c;
    return value;
}

// Reads the next number and makes sure the result lies in lo to hi: a value outside is reported
// and replaced by lo, and the end of the file gives lo as well.
u16 read_range(DataFile& fp, u16 lo, u16 hi, const char* label) {
    int c = skip_to_digit(fp);
    if (c < 0) return lo;
    int stop;
    u16 value = accumulate(fp, c, &stop);
    if (stop == '.') {
        // One decimal place rounds to the nearest whole number.
        int d = get_next_char(fp);
        // 12.5 becomes 13 and 12.4 stays 12. Only one decimal is taken: in 12.53 the 3 would be
        // read as the next number.
        if (d >= '5' && d <= '9') value = static_cast<u16>(value + 1);
    }
    // Tested after rounding, so with hi 50 a 50.5 is refused as 51.
    if (value < lo || value > hi) {
        data_error(0, value, lo, hi, label, "");
        return lo;
    }
    return value;
}

// Has no range test and no rounding: 3.7 gives 3, and the 7 is left for the next read.
u16 read_num(DataFile& fp) {
    int c = skip_to_digit(fp);
    if (c < 0) return 0;
    int stop;
    return accumulate(fp, c, &stop);
}

// buf needs room for len + 1 characters. At the end of the file it becomes an empty string.
void read_data_word(DataFile& fp, char* buf, int len) {
    int n = 0;
    int c;
    do {
        c = get_next_char(fp);
    } while (!fp.ended && !any_ok_char(c));
    // The character after the last one copied is consumed: for a word longer
    // than len it is lost and the rest of the word is left for the next read.
    while (!fp.ended && any_ok_char(c) && n < len) {
        buf[n++] = static_cast<char>(c);
        c = get_next_char(fp);
    }
    buf[n] = '\0';
}

void read_colon(DataFile& fp) {
    // The test of ended is what stops the loop in a file with no further colon.
    while (get_next_char(fp) != ':' && !fp.ended) {
    }
}

// Whatever stands before the colon is skipped unread, so a label in the file is never compared
// with the field it fills.
void read_c_word(DataFile& fp, char* buf, int len) {
    read_colon(fp);
    read_data_word(fp, buf, len);
}

int skip_to_word(DataFile& fp, const char* word) {
    char buf[25];
    do {
        read_data_word(fp, buf, 24);
        // Compared before ended is tested, so a match that is the very last word still counts. The
        // word is consumed and reading goes on behind it.
        if (same_text(buf, word)) return 1;
    } while (!fp.ended);
    return 0;
}

static int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

int same_text(const char* a, const char* b) {
    // No separate test for the end of b is needed: its terminator differs from any character left
    // in a. "End" equals "END" but not "Ends".
    while (*a && lower(static_cast<unsigned char>(*a)) == lower(static_cast<unsigned char>(*b))) {
        ++a;
        ++b;
    }
    return *a == '\0' && *b == '\0';
}

void set_text_ref(u8* dest, const char* word, const char* const* list, int n, int code,
                  const char* context) {
    for (int i = 0; i < n; ++i) {
        if (same_text(word, list[i])) {
            *dest = static_cast<u8>(i);
            return;
        }
    }
    // *dest is not touched when nothing matches, so the caller must have given it a usable value
    // before.
    data_error(code, 0, 0, 0, word, context);
}

namespace {

// Which arguments a message line prints, in the order of its placeholders.
enum Args : u8 { NO_ARGS, S1, S2, VALUE, LABEL_LO_HI, CHAR_S1, VALUE_HI, S1_S2, VALUE_S1, LO_S2, SHIP_S1 };

// One error text in two lines, each with the kind of arguments it prints. A null line3 leaves that
// line blank.
struct Message {
    int code;
    const char* line2;
    Args args2;
    const char* line3;
    Args args3;
};

// Each format must have exactly the placeholders of its Args kind, in the same order and of the
// same type, because the warnings that would catch a mismatch are switched off below. Codes are
// searched for, so gaps do no harm.
const Message messages[] = {
    {0, "Expecting a number for %s in range %u to %u", LABEL_LO_HI, "But read in %u", VALUE},
    {1, "Read in %c ,an illegal %s", CHAR_S1, nullptr, NO_ARGS},
    {2, "Failed to find file", NO_ARGS, nullptr, NO_ARGS},
    {3, "Unexpected end to file", NO_ARGS, nullptr, NO_ARGS},
    {4, "Unknown ship type %s", S1, "in class: %s", S2},
    {5, "Unknown gun calibre %s", S1, "in class: %s", S2},
    {7, "Unknown bow shape %s", S1, "in class: %s", S2},
    {8, "No room for superstructure code %s", S1, "in class: %s", S2},
    {9, "Number of main gun barrels (%u) ", VALUE, "does not match in ship plan (%u) in class: %s ", LO_S2},
    {10, "Illegal firing arc %s in class %s", S1_S2, nullptr, NO_ARGS},
    {11, "Number of secondary gun barrels (%u)", VALUE, "does not match in ship plan (%u) in class %s ", LO_S2},
    {12, "Unknown ship rank %s", S1, "in class: %s", S2},
    {15, "Number of main turrets %u has exceeded maximum of %u", VALUE_HI, "for warship: %s", S2},
    {16, "Number of secondary turrets %u has exceeded maximum of %u", VALUE_HI, "for warship: %s", S2},
    {29, "No class definition for warship %s ", S1, nullptr, NO_ARGS},
    {35, "Unknown radar type %s", S1, "in class: %s", S2},
    {36, "Special menus nest deeper than three at menu %u", VALUE, nullptr, NO_ARGS},
    {39, "Number of AA gun barrels (%u)", VALUE, "does not match in ship plan (%u) in class %s ", LO_S2},
    {40, "Number of AA guns %u has exceeded maximum of %u", VALUE_HI, "for warship: %s", S2},
    {42, "Unknown ship role %s", S1, "in class: %s", S2},
    {43, "Unknown ship class %s", S1, nullptr, NO_ARGS},
    {44, "Unknown aircraft %s", S1, nullptr, NO_ARGS},
    {46, "Unknown aircraft role %s", S1, "for: %s", S2},
    {47, "Too many sections (%u) for %s task force", VALUE_S1, nullptr, NO_ARGS},
    {48, "Menu overflow with %u entries", VALUE, nullptr, NO_ARGS},
    {49, "Unknown bomb load %s", S1, "in class: %s", S2},
    {50, "Section overflow at %s with %s", SHIP_S1, nullptr, NO_ARGS},
    {51, "Land code array overflow", NO_ARGS, nullptr, NO_ARGS},
};

// Used for a code that is not in the table; the heading still shows the code that was passed.
const Message uncertain = {-1, "Uncertain error", NO_ARGS, nullptr, NO_ARGS};

// The formats are this file's own constants, chosen by their argument kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void format_line(char* out, const char* fmt, Args args, unsigned value, unsigned lo,
                 unsigned hi, const char* s1, const char* s2) {
    constexpr int L = DATA_ERROR_LINE;
    if (!fmt) {
        out[0] = '\0';
        return;
    }
    switch (args) {
    case NO_ARGS: std::snprintf(out, L, "%s", fmt); break;
    case S1: std::snprintf(out, L, fmt, s1); break;
    case S2: std::snprintf(out, L, fmt, s2); break;
    case VALUE: std::snprintf(out, L, fmt, value); break;
    case LABEL_LO_HI: std::snprintf(out, L, fmt, s1, lo, hi); break;
    case CHAR_S1: std::snprintf(out, L, fmt, static_cast<char>(value), s1); break;
    case VALUE_HI: std::snprintf(out, L, fmt, value, hi); break;
    case S1_S2: std::snprintf(out, L, fmt, s1, s2); break;
    case VALUE_S1: std::snprintf(out, L, fmt, value, s1); break;
    case LO_S2: std::snprintf(out, L, fmt, lo, s2); break;
    case SHIP_S1:
        // Here value is a ship number, and one outside the table prints an empty name.
        std::snprintf(out, L, fmt, value < MAX_WARSHIPS ? warship[value].name : "", s1);
        break;
    }
}
#pragma GCC diagnostic pop

}  // namespace

void data_error_lines(int code, unsigned value, unsigned lo, unsigned hi, const char* s1,
                      const char* s2, char lines[4][DATA_ERROR_LINE]) {
    // Passing a null pointer to %s is undefined, so missing texts become empty ones.
    if (!s1) s1 = "";
    if (!s2) s2 = "";
    const Message* m = &uncertain;
    for (const auto& entry : messages)
        if (entry.code == code) m = &entry;
    std::snprintf(lines[0], DATA_ERROR_LINE, "*** Data error %d in %s ***", code, open_file);
    // Code 0 with value 7, range 1 to 6 and "rate of fire" gives "Expecting a number for rate of
    // fire in range 1 to 6" and then "But read in 7".
    format_line(lines[1], m->line2, m->args2, value, lo, hi, s1, s2);
    format_line(lines[2], m->line3, m->args3, value, lo, hi, s1, s2);
    std::snprintf(lines[3], DATA_ERROR_LINE, "Press Q to quit or any other key to continue");
}

// Rows 1 to 4 at the top of the screen; headless the lines also go to
// standard output. A used-up script ends the run here as at any wait.
static int show_on_screen(const char (*lines)[DATA_ERROR_LINE]) {
    for (int row = 4; row >= 1; --row) clear_line(row);
    for (int i = 0; i < 4; ++i) {
        draw_text(lines[i], i + 1, 1, i == 3 ? 4 : 0);
        platform::echo_line(lines[i]);
    }
    int key = getch();
    if (key == 0) getch();  // an extended key: its code is not a choice
    return key;
}

// Held in a pointer so that another display can take its place. A replacement must return the key
// pressed, since data_error decides by it whether to quit.
DataErrorShow data_error_show = show_on_screen;

constexpr StateItem state_items[] = {TARVIK_STATE(open_file), TARVIK_STATE(data_error_count),
                                     TARVIK_STATE(last_data_error), TARVIK_STATE(data_error_show)};
extern constinit const StateList lexer_state = state_list("lexer", state_items);

// Returns on any key but Q, so callers cannot treat it as the end of the program and must go on
// with a value of their own.
void data_error(int code, unsigned value, unsigned lo, unsigned hi, const char* s1,
                const char* s2) {
    ++data_error_count;
    last_data_error = code;
    char lines[4][DATA_ERROR_LINE];
    data_error_lines(code, value, lo, hi, s1, s2, lines);
    int key = data_error_show(lines);
    // Folds lower case to upper, so q quits too.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (key == 'Q') {
        // Shut-down comes before exit, which would otherwise end the program without calling it.
        close_stuff();
        std::exit(1);
    }
}

}  // namespace tarvik
