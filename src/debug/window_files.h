// Whole-file text and JSON reading and writing, and two array helpers, used by the debug windows for their saved
// state and their list of open windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/compare.h"
#include "engine/rvalue.h"

namespace qm {

// The file's bytes up to its first zero byte; nullopt when it is missing, unreadable or empty.
std::optional<std::string> window_file_read_string(std::string_view name);
// A struct or an array; undefined for a missing, empty or malformed file and for any other top-level value.
engine::RValue window_file_read_json(std::string_view name);
// Replaces the file with exactly the text. A file that cannot be written is reported as a warning; false then.
bool window_file_write_string(std::string_view name, std::string_view text);
// The value's one-line JSON text, written as above.
bool window_file_write_json(std::string_view name, const engine::RValue& value);

// The equality the array helpers use: numbers within the comparison tolerance, values by the platform's rules,
// anything else by ==.
template <class A, class B>
bool window_values_equal(const A& a, const B& b) {
    if constexpr (std::is_arithmetic_v<A> && std::is_arithmetic_v<B>) {
        return engine::eq(static_cast<double>(a), static_cast<double>(b));
    } else if constexpr (std::is_same_v<A, engine::RValue>) {
        return engine::values_equal(a, engine::RValue(b));
    } else {
        return a == b;
    }
}

template <class T, class V>
bool window_array_contains(const std::vector<T>& array, const V& value) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i)
        if (window_values_equal(array[i], value)) return true;
    return false;
}

// Removes every element equal to the value in place, keeping the others' order; returns how many went.
template <class T, class V>
int window_array_remove_all(std::vector<T>& array, const V& value) {
    int removed = 0;
    for (std::size_t i = 0; i < array.size();) {
        if (window_values_equal(array[i], value)) {
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

}  // namespace qm
