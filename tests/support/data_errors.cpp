// A data error that no test asked for fails that test at once: the screen's
// own display would wait for a key that never comes.
#include <gtest/gtest.h>

#include "core/lexer.h"

namespace tarvik::test {

namespace {

int unexpected_data_error(const char (*lines)[DATA_ERROR_LINE]) {
    ADD_FAILURE() << "unexpected data error: " << lines[0] << " / " << lines[1] << " / "
                  << lines[2];
    return ' ';
}

// The pointer is set before main, after its constant initial value.
const bool installed = (data_error_show = unexpected_data_error, true);

}  // namespace

}  // namespace tarvik::test
