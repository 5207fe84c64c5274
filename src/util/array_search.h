// Array helpers, second family: search, extremes, slices, appending and flattening, removal, ranges, chunks,
// sorted copies and shifting. Same conventions as array_transforms.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/rvalue.h"
#include "util/array_transforms.h"
#include "util/value_ops.h"

namespace qm {

// Calls function(element) for each index from 0; elements the callback appends are not visited.
template <class T, class F>
void array_for_each(const std::vector<T>& array, F function) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n && i < array.size(); ++i) {
        T element = array[i];
        function(element);
    }
}

// Index of the first element equal to `value`, else -1.
template <class T, class V>
int64_t array_first_index_of(const std::vector<T>& array, const V& value) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (value_eq(array[i], value)) return static_cast<int64_t>(i);
    }
    return -1;
}

// Index of the last element equal to `value`, else -1.
template <class T, class V>
int64_t array_last_index_of(const std::vector<T>& array, const V& value) {
    for (std::size_t i = array.size(); i-- > 0;) {
        if (value_eq(array[i], value)) return static_cast<int64_t>(i);
    }
    return -1;
}

// The elements start .. start + count - 1 that lie inside the array; a negative start leaves leading zeros
// up to the first element copied, as the platform's block copy does.
template <class T>
std::vector<T> array_sliced(const std::vector<T>& array, double start, double count) {
    std::vector<T> out;
    const int64_t from = static_cast<int64_t>(start);
    const int64_t n = static_cast<int64_t>(count);
    const int64_t size = static_cast<int64_t>(array.size());
    int64_t highest = -1;
    for (int64_t k = 0; k < n; ++k) {
        const int64_t source = from + k;
        if (source >= size) break;
        if (source < 0) continue;
        highest = k;
    }
    if (highest < 0) return out;
    out.resize(static_cast<std::size_t>(highest + 1), growth_fill<T>());
    for (int64_t k = 0; k <= highest; ++k) {
        const int64_t source = from + k;
        if (source >= 0) out[static_cast<std::size_t>(k)] = array[static_cast<std::size_t>(source)];
    }
    return out;
}

namespace detail {

template <class T, class Key, class Better>
T array_extreme(const std::vector<T>& array, const T& default_value, Key key, Better better) {
    std::optional<std::size_t> best;
    using K = std::remove_cvref_t<decltype(key(std::declval<const T&>()))>;
    std::optional<K> best_key;
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        K k = key(array[i]);
        if (!best_key || value_is_undefined(*best_key) || better(k, *best_key)) {
            best = i;
            best_key = std::move(k);
        }
    }
    if (best && !value_is_undefined(array[*best])) return array[*best];
    return default_value;
}

struct Identity {
    template <class T>
    const T& operator()(const T& value) const {
        return value;
    }
};

}  // namespace detail

// The element with the smallest key (the element itself without a key function), else `default_value`. Among
// keys within the comparison epsilon the earliest element wins.
template <class T, class Key = detail::Identity>
T array_min(const std::vector<T>& array, const T& default_value = T{}, Key key = {}) {
    return detail::array_extreme(array, default_value, key,
                                 [](const auto& a, const auto& b) { return value_lt(a, b); });
}

template <class T, class Key = detail::Identity>
T array_max(const std::vector<T>& array, const T& default_value = T{}, Key key = {}) {
    return detail::array_extreme(array, default_value, key,
                                 [](const auto& a, const auto& b) { return value_gt(a, b); });
}

// Appends every element of `other`; appending an array to itself doubles it.
template <class T>
void array_append(std::vector<T>& array, const std::vector<T>& other) {
    if (&array == &other) {
        const std::vector<T> copy = other;
        array.insert(array.end(), copy.begin(), copy.end());
    } else {
        array.insert(array.end(), other.begin(), other.end());
    }
}

// A new array of the elements of each argument in turn.
template <class T, class... More>
std::vector<T> arrays_appended(const std::vector<T>& first, const More&... more) {
    std::vector<T> out = first;
    (out.insert(out.end(), more.begin(), more.end()), ...);
    return out;
}

inline engine::Array arrays_appended() { return {}; }

// One level of flattening: the elements of each inner array in turn.
template <class T>
std::vector<T> arrays_flattened(const std::vector<std::vector<T>>& arrays) {
    std::size_t total = 0;
    for (const auto& inner : arrays) total += inner.size();
    std::vector<T> out;
    out.reserve(total);
    for (const auto& inner : arrays) out.insert(out.end(), inner.begin(), inner.end());
    return out;
}

// The same for an RValue array whose elements are arrays; an element that is not an array raises the platform's
// conversion error.
engine::Array arrays_flattened(const engine::Array& arrays);

// Pushes `value` and returns it.
template <class T, class V>
const V& array_push_get(std::vector<T>& array, const V& value) {
    array.push_back(T(value));
    return value;
}

template <class T, class V>
void array_remove_first_of(std::vector<T>& array, const V& value) {
    const int64_t at = array_first_index_of(array, value);
    if (at >= 0) array.erase(array.begin() + at);
}

// Removes every element equal to `value`; returns how many went.
template <class T, class V>
int64_t array_remove_all(std::vector<T>& array, const V& value) {
    const std::size_t before = array.size();
    std::vector<T> kept;
    kept.reserve(before);
    for (T& element : array) {
        if (!value_eq(element, value)) kept.push_back(std::move(element));
    }
    array = std::move(kept);
    return static_cast<int64_t>(before - array.size());
}

template <class A, class B>
bool arrays_contain_common_element(const std::vector<A>& a, const std::vector<B>& b) {
    for (const A& x : a) {
        for (const B& y : b) {
            if (value_eq(x, y)) return true;
        }
    }
    return false;
}

// from, from + step, ... while not greater than `to` (reached within the epsilon counts). A step of 0 or less,
// a bound that is not a finite number, or a step too small to move the running value raises instead of
// looping forever.
std::vector<double> array_range(double from, double to, double step = 1);

// Removes every element equal to an earlier one; each value stays once, at its first place.
template <class T>
void array_remove_duplicates(std::vector<T>& array) {
    std::vector<T> kept;
    kept.reserve(array.size());
    for (T& element : array) {
        bool seen = false;
        for (const T& earlier : kept) {
            if (value_eq(earlier, element)) {
                seen = true;
                break;
            }
        }
        if (!seen) kept.push_back(std::move(element));
    }
    array = std::move(kept);
}

// Consecutive chunks of `size` elements, the last one shorter; empty for a size of 0 or less.
template <class T>
std::vector<std::vector<T>> array_to_chunks(const std::vector<T>& array, int64_t size) {
    std::vector<std::vector<T>> out;
    if (size <= 0) return out;
    const std::size_t step = static_cast<std::size_t>(size);
    for (std::size_t offset = 0; offset < array.size(); offset += step) {
        const std::size_t end = std::min(array.size(), offset + step);
        out.emplace_back(array.begin() + static_cast<std::ptrdiff_t>(offset),
                         array.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return out;
}

// A sorted copy: ascending when `ascending` is true, else descending, by the platform's ordering.
template <class T>
std::vector<T> array_sorted(const std::vector<T>& array, bool ascending) {
    std::vector<T> copy = array_copied(array);
    // A merge sort stays within bounds even though tolerant ordering is not a strict weak order.
    if (ascending) {
        std::stable_sort(copy.begin(), copy.end(), [](const T& a, const T& b) { return value_lt(a, b); });
    } else {
        std::stable_sort(copy.begin(), copy.end(), [](const T& a, const T& b) { return value_gt(a, b); });
    }
    return copy;
}

// A sorted copy by a comparison function: a result below 0 puts its first argument first.
template <class T, class Compare>
std::vector<T> array_sorted_by(const std::vector<T>& array, Compare compare) {
    std::vector<T> copy = array_copied(array);
    std::stable_sort(copy.begin(), copy.end(), [&](const T& a, const T& b) {
        const auto result = compare(a, b);
        if constexpr (is_rvalue_v<decltype(result)>) {
            return result.to_real() < 0;
        } else {
            return static_cast<double>(result) < 0;
        }
    });
    return copy;
}

// Moves the elements after `start` one place down and writes `fill` into the last slot; the length stays.
template <class T>
void array_shift_left(std::vector<T>& array, std::size_t start, const T& fill = T{}) {
    const std::size_t n = array.size();
    for (std::size_t i = start; i + 1 < n; ++i) array[i] = array[i + 1];
    if (n > 0) array[n - 1] = fill;
}

}  // namespace qm
