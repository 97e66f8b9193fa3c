// Fields checked against what they should hold, as a table: each line names
// its field, so a failure says which one is off.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

namespace tarvik::test {

struct Field {
    const char* name;
    long long got, want;
};

inline void expect_fields(std::initializer_list<Field> fields) {
    for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
}

}  // namespace tarvik::test
