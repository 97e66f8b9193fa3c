// The game's mutable state, listed once: each module names the globals it
// keeps between calls in a small table next to their definitions, and one
// table of those tables (state_list.cpp) lets a walker visit all of it. The
// tables are built at compile time, so they are whole before any code runs.
//
// A module lists its state so:
//     constexpr StateItem weather_items[] = {TARVIK_STATE(visibility), ...};
//     extern constinit const StateList weather_state = state_list("weather", weather_items);
// and the module's list is named once more in state_list.cpp.
#pragma once
#include <cstddef>
#include <type_traits>

namespace tarvik {

struct StateItem {
    void* at;
    std::size_t size;
    const char* name;
};

struct StateList {
    const char* module;
    const StateItem* items;
    int n_items;
};

// Only plain data is listed: its bytes are the whole of its value.
template <class T>
constexpr StateItem state_item(T& v, const char* name) {
    static_assert(std::is_trivially_copyable_v<T>, "a listed global must be plain data");
    static_assert(!std::is_const_v<T>, "a constant is not state");
    return {&v, sizeof v, name};
}

template <std::size_t N>
constexpr StateList state_list(const char* module, const StateItem (&items)[N]) {
    return {module, items, static_cast<int>(N)};
}

#define TARVIK_STATE(v) ::tarvik::state_item(v, #v)

// Every module's list.
extern const StateList* const state_lists[];
extern const int n_state_lists;

template <class F>
void for_each_state_item(F f) {
    for (int m = 0; m < n_state_lists; ++m)
        for (int i = 0; i < state_lists[m]->n_items; ++i) f(*state_lists[m], state_lists[m]->items[i]);
}

}  // namespace tarvik
