/*
 * Keeps a fixed table of byte blocks, reached by handle. store_new claims a slot and store_free
 * gives it up, with used telling which are live; store_put and store_get both pass through
 * in_range before copying.
 */
#include "platform/store.h"

#include <cstring>
#include <vector>

namespace tarvik::platform {

namespace {
std::vector<unsigned char> heaps[MAX_HEAPS];
bool used[MAX_HEAPS];

bool in_range(int handle, std::size_t offset, std::size_t length) {
    if (handle < 0 || handle >= MAX_HEAPS || !used[handle]) return false;
    const std::size_t size = heaps[handle].size();
    // Subtracting avoids a sum of offset and length that could wrap round. In a heap of 100 bytes,
    // offset 90 allows a length of up to 10.
    return offset <= size && length <= size - offset;
}
}  // namespace

int store_new(std::size_t size) {
    // Takes the lowest free slot, so a freed handle may soon name a different heap.
    for (int h = 0; h < MAX_HEAPS; ++h)
        if (!used[h]) {
            heaps[h].assign(size, 0);
            used[h] = true;
            return h;
        }
    return -1;
}

void store_free(int handle) {
    if (handle < 0 || handle >= MAX_HEAPS) return;
    used[handle] = false;
    heaps[handle] = {};
}

std::size_t store_size(int handle) {
    return handle >= 0 && handle < MAX_HEAPS && used[handle] ? heaps[handle].size() : 0;
}

bool store_put(int handle, std::size_t offset, const void* data, std::size_t length) {
    if (!in_range(handle, offset, length)) return false;
    // memcpy must not be given a null pointer even for no bytes, so an empty copy is skipped.
    if (length) std::memcpy(heaps[handle].data() + offset, data, length);
    return true;
}

bool store_get(int handle, std::size_t offset, void* data, std::size_t length) {
    if (!in_range(handle, offset, length)) return false;
    if (length) std::memcpy(data, heaps[handle].data() + offset, length);
    return true;
}

}  // namespace tarvik::platform
