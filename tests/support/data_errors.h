// Catches data errors in tests: each one is recorded and answered with a
// space, so reading goes on as after any key but Q.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/lexer.h"

namespace tarvik::test {

struct RecordedError {
    int code;
    std::string lines[4];
};

// Runs a file reader over a text.
inline void read_text(void (*reader)(DataFile&), const std::string& text) {
    DataFile fp;
    open_data_string(fp, text);
    reader(fp);
}

inline std::vector<RecordedError>& recorded_errors() {
    static std::vector<RecordedError> errors;
    return errors;
}

inline int record_data_error(const char (*lines)[DATA_ERROR_LINE]) {
    RecordedError e{last_data_error, {lines[0], lines[1], lines[2], lines[3]}};
    recorded_errors().push_back(e);
    return ' ';
}

// Installs the recorder for one test and puts the previous display back.
class DataErrorRecorder {
public:
    DataErrorRecorder() : saved_(data_error_show) {
        recorded_errors().clear();
        data_error_show = record_data_error;
    }
    ~DataErrorRecorder() { data_error_show = saved_; }
    const std::vector<RecordedError>& errors() const { return recorded_errors(); }
    std::vector<int> codes() const {
        std::vector<int> c;
        for (const auto& e : recorded_errors()) c.push_back(e.code);
        return c;
    }
    void clear() { recorded_errors().clear(); }

private:
    DataErrorShow saved_;
};

}  // namespace tarvik::test
