// The one lexer of every text data file, the keyword lists and the numbered
// data errors. A file is read whole into memory and walked with a cursor, so
// the lexer can be fed from a string as well.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tarvik {

// A data file being read. The byte 0xFF counts as the end, like the real end.
struct DataFile {
    std::vector<unsigned char> bytes;
    std::size_t pos = 0;
    bool ended = false;  // the end was met (and reported once)
};

inline constexpr int END_CHAR = 0xFF;

// Name of the file being read, shown in every data error.
extern char open_file[64];
void set_open_file(const char* name);

// Reads the named file into fp; 0 when it cannot be opened (fp is then empty
// and already at its end).
int open_data_file(DataFile& fp, const char* name);
// A reader's start: names the file for the data errors and reads it in;
// data error 2 and 0 when it cannot be opened.
int begin_reading(DataFile& fp, const char* name);
// Reads the named file with reader; a file that cannot be opened is data
// error 2 and reads as empty, so the reader leaves its table empty.
void read_data_file(const char* name, void (*reader)(DataFile&));
// Feeds the lexer from a text (tests, and readers of text held in memory).
void open_data_string(DataFile& fp, std::string_view text);

// One byte; at the end (or at a byte 0xFF) data error 3 is raised the first
// time, and 0xFF is returned from then on.
int get_next_char(DataFile& fp);
// An unsigned number checked against lo..hi; out of range gives lo.
u16 read_range(DataFile& fp, u16 lo, u16 hi, const char* label);
// An unsigned number without a check.
u16 read_num(DataFile& fp);
// A word of at most len characters into buf (len + 1 bytes).
void read_data_word(DataFile& fp, char* buf, int len);
void read_colon(DataFile& fp);
void read_c_word(DataFile& fp, char* buf, int len);
int any_ok_char(int c);
int any_letter(int c);

// Skips words until `word` (any case); 0 when the file ends first.
int skip_to_word(DataFile& fp, const char* word);

// Text comparison ignoring ASCII letter case: 1 when equal.
int same_text(const char* a, const char* b);

// Keyword lists (code sets): the position in the list is the code.
inline constexpr int N_SHIP_TYPES = 11;
inline constexpr int N_BOW_SHAPES = 7;
inline constexpr int N_RADAR_TYPES = 3;
inline constexpr int N_SHIP_ROLES = 11;
inline constexpr int N_AIRCRAFT_ROLES = 7;
extern const char* const ship_type_words[N_SHIP_TYPES];
extern const char* const bow_shape_words[N_BOW_SHAPES];
extern const char* const radar_type_words[N_RADAR_TYPES];
extern const char* const ship_role_words[N_SHIP_ROLES];
extern const char* const aircraft_role_words[N_AIRCRAFT_ROLES];

// Looks word up in the first n entries of list; the position goes to *dest,
// else *dest is kept and data error `code` is raised with word and context.
void set_text_ref(u8* dest, const char* word, const char* const* list, int n, int code,
                  const char* context);

// Data errors with no message of their own ("Uncertain error").
inline constexpr int DE_TABLE_FULL = 18;  // more entries than a table holds

// Shows the numbered message and waits for a key: Q ends the program.
void data_error(int code, unsigned value, unsigned lo, unsigned hi, const char* s1,
                const char* s2);
// The four lines of a data error, each at most DATA_ERROR_LINE - 1 characters.
inline constexpr int DATA_ERROR_LINE = 128;
void data_error_lines(int code, unsigned value, unsigned lo, unsigned hi, const char* s1,
                      const char* s2, char lines[4][DATA_ERROR_LINE]);

// Data errors raised so far and the last code (the load check reads them).
extern int data_error_count;
extern int last_data_error;

// Shows the four lines and returns the key pressed. The screen does it;
// tests put their own here.
using DataErrorShow = int (*)(const char (*lines)[DATA_ERROR_LINE]);
extern DataErrorShow data_error_show;

}  // namespace tarvik
