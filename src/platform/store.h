// Storage heaps: blocks of memory set aside at start-up, written and read
// by offset, where the sounds and the parked menus are kept.
#pragma once
#include <cstddef>

namespace tarvik::platform {

inline constexpr int MAX_HEAPS = 32;  // the sounds and the parked menus take 25

int store_new(std::size_t size);  // a handle, or -1 when none is free
void store_free(int handle);
std::size_t store_size(int handle);  // 0 for no heap
// Both false, changing nothing, when the range is outside the heap.
bool store_put(int handle, std::size_t offset, const void* data, std::size_t length);
bool store_get(int handle, std::size_t offset, void* data, std::size_t length);

}  // namespace tarvik::platform
