// Every heap allocation the benchmark program makes is counted, whether it
// comes through new, malloc, calloc or realloc, so a round can be shown to
// make none.
#pragma once

namespace tarvik::bench {

// Allocations made since the program started (always 0 in the sanitizer
// build, whose own allocator cannot be counted this way).
long allocations_made();

}  // namespace tarvik::bench
