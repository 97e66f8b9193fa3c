// Field by field work on the plain records: copying chosen fields from one
// record to another of its kind, and storing a computed value in a field of
// the record's own width.
#pragma once
#include <cstddef>

namespace tarvik {

template <class V>
void copy_field(V& to, const V& from) {
    to = from;
}
template <class V, std::size_t N>
void copy_field(V (&to)[N], const V (&from)[N]) {
    for (std::size_t i = 0; i < N; ++i) copy_field(to[i], from[i]);
}

// Copies the named fields (arrays whole) from one record to another.
template <class T, class... Field>
void copy_fields(T& to, const T& from, Field T::*... field) {
    (copy_field(to.*field, from.*field), ...);
}

// Stores value in the field, cut to the field's width as the record keeps it.
template <class V>
void store(V& field, int value) {
    field = static_cast<V>(value);
}

}  // namespace tarvik
