// The integrity sum of a data file, shared by the program and the build tool
// that computes the expected values: bytes up to the first 0xFF (or the
// end), counted, and summed as signed 8-bit values, both totals 32-bit.
#pragma once
#include <cstdint>
#include <cstdio>

namespace tarvik {

struct FileSum {
    std::int32_t sum;
    std::int32_t count;
};

inline FileSum file_sum(std::FILE* f) {
    std::uint32_t sum = 0, count = 0;  // unsigned: wraps like the 32-bit totals
    for (int c = std::fgetc(f); c != EOF && c != 0xFF; c = std::fgetc(f)) {
        ++count;
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(c)));
    }
    return {static_cast<std::int32_t>(sum), static_cast<std::int32_t>(count)};
}

}  // namespace tarvik
