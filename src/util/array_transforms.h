// Array helpers, first family: construction, copies, transforms and predicates. Templates over std::vector<T>
// (an RValue array is an engine::Array, a std::vector<RValue>). A verb changes its argument in place and
// returns nothing; its past participle returns a new array. A walk reads the length once, before it starts.
// Elements compare by the platform's equality (numbers within the comparison epsilon), callback results are read
// by the platform's truth, and random draws come from the global generator.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/value_ops.h"

namespace qm {

namespace detail {

// A uniformly drawn whole number between the two bounds (truncated toward zero), both included, from the
// platform's global generator.
int64_t array_irandom_range(double a, double b);

// Truncates `index` toward zero and checks it against `size`, raising the platform's index error outside.
std::size_t array_checked_index(std::size_t size, double index);

// Calls a per-element callback with (element, index) when it takes two arguments, else with the element.
template <class F, class T>
decltype(auto) call_indexed(F& f, T& element, int64_t index) {
    if constexpr (std::is_invocable_v<F&, T&, int64_t>) {
        return f(element, index);
    } else {
        return f(element);
    }
}

}  // namespace detail

// A new array of the arguments in order; with no arguments an empty array of RValues.
template <class T = engine::RValue, class... Ts>
std::vector<T> array_create_with(Ts&&... values) {
    std::vector<T> out;
    out.reserve(sizeof...(Ts));
    (out.push_back(T(std::forward<Ts>(values))), ...);
    return out;
}

// Exchanges elements i and j; nothing happens when the indexes are equal.
template <class T>
void array_swap(std::vector<T>& array, double i, double j) {
    if (value_eq(i, j)) return;
    const std::size_t a = detail::array_checked_index(array.size(), i);
    const std::size_t b = detail::array_checked_index(array.size(), j);
    T saved = array[a];
    array[a] = array[b];
    array[b] = std::move(saved);
}

template <class T, class V>
bool array_contains(const std::vector<T>& array, const V& value) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (value_eq(value, array[i])) return true;
    }
    return false;
}

namespace detail {

template <class T>
std::size_t random_pick_index(const std::vector<T>& array, std::optional<double> start, std::optional<double> count) {
    const double length = static_cast<double>(array.size());
    const double from = start.value_or(0.0);
    double span = count.value_or(length);
    if (length - from < span) span = length - from;
    const int64_t index = array_irandom_range(from, from + span - 1);
    return array_checked_index(array.size(), static_cast<double>(index));
}

}  // namespace detail

// A uniformly drawn element of the span start .. start + count - 1 (count limited to the array).
template <class T>
T array_get_random(const std::vector<T>& array, std::optional<double> start = {}, std::optional<double> count = {}) {
    return array[detail::random_pick_index(array, start, count)];
}

// Removes and returns a uniformly drawn element of the span, as array_get_random picks it.
template <class T>
T array_pop_random(std::vector<T>& array, std::optional<double> start = {}, std::optional<double> count = {}) {
    const std::size_t index = detail::random_pick_index(array, start, count);
    T element = std::move(array[index]);
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
    return element;
}

// Shuffles the span start .. start + count - 1 in place (a forward Fisher-Yates walk, one draw per position).
template <class T>
void array_shuffle(std::vector<T>& array, std::optional<double> start = {}, std::optional<double> count = {}) {
    const double from = start.value_or(0.0);
    const double span = count.value_or(static_cast<double>(array.size()) - from);
    const double end = from + span;
    const double last = end - 1;
    for (double i = from; i < end; i += 1) {
        const int64_t j = detail::array_irandom_range(i, last);
        const std::size_t a = detail::array_checked_index(array.size(), i);
        const std::size_t b = detail::array_checked_index(array.size(), static_cast<double>(j));
        std::swap(array[a], array[b]);
    }
}

template <class T>
std::vector<T> array_copied(const std::vector<T>& array) {
    return array;
}

template <class T>
std::vector<T> array_shuffled(const std::vector<T>& array, std::optional<double> start = {},
                              std::optional<double> count = {}) {
    std::vector<T> copy = array_copied(array);
    array_shuffle(copy, start, count);
    return copy;
}

// Replaces each element i by func(element, i), written at once.
template <class T, class F>
void array_map(std::vector<T>& array, F func) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        array[i] = detail::call_indexed(func, element, static_cast<int64_t>(i));
    }
}

// A new array of func(element, i); the result's element type is what func returns.
template <class T, class F>
auto array_mapped(const std::vector<T>& array, F func) {
    using R = std::remove_cvref_t<decltype(detail::call_indexed(func, std::declval<T&>(), int64_t{}))>;
    std::vector<R> out;
    out.reserve(array.size());
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        out.push_back(detail::call_indexed(func, element, static_cast<int64_t>(i)));
    }
    return out;
}

// A new array of the elements for which predicate(element, i) is true, in their order.
template <class T, class P>
std::vector<T> array_filtered(const std::vector<T>& array, P predicate) {
    std::vector<T> out;
    out.reserve(array.size());
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        if (value_truth(detail::call_indexed(predicate, element, static_cast<int64_t>(i)))) {
            out.push_back(array[i]);
        }
    }
    return out;
}

// Keeps the elements for which predicate(element, i) is true. Every predicate runs before the array changes,
// so a predicate that raises leaves the array untouched.
template <class T, class P>
void array_filter(std::vector<T>& array, P predicate) {
    std::vector<T> survivors = array_filtered(array, predicate);
    if (survivors.size() != array.size()) array = std::move(survivors);
}

// Folds func(accumulator, element) over the array from `initial`.
template <class T, class F, class A = engine::RValue>
A array_reduce(const std::vector<T>& array, F func, A initial = A{}) {
    A accumulator = std::move(initial);
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        accumulator = func(accumulator, element);
    }
    return accumulator;
}

// The sum from 0; RValue elements add as numbers (a numeric text adds its number, undefined raises).
template <class T>
double array_sum(const std::vector<T>& array) {
    double sum = 0;
    for (const T& element : array) {
        if constexpr (is_rvalue_v<T>) {
            sum += element.to_real();
        } else {
            sum += static_cast<double>(element);
        }
    }
    return sum;
}

template <class T>
void array_reverse(std::vector<T>& array) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n / 2; ++i) std::swap(array[i], array[n - 1 - i]);
}

template <class T>
std::vector<T> array_reversed(const std::vector<T>& array) {
    std::vector<T> copy = array_copied(array);
    array_reverse(copy);
    return copy;
}

// The predicates stop at the first element that decides the answer; they pass the element alone.
template <class T, class P>
bool array_any(const std::vector<T>& array, P predicate) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        if (value_truth(predicate(element))) return true;
    }
    return false;
}

template <class T, class V>
bool array_any_eq(const std::vector<T>& array, const V& value) {
    for (const T& element : array) {
        if (value_eq(element, value)) return true;
    }
    return false;
}

template <class T, class P>
bool array_all(const std::vector<T>& array, P predicate) {
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        T element = array[i];
        if (!value_truth(predicate(element))) return false;
    }
    return true;
}

template <class T, class V>
bool array_all_eq(const std::vector<T>& array, const V& value) {
    for (const T& element : array) {
        if (!value_eq(element, value)) return false;
    }
    return true;
}

template <class T, class P>
bool array_none(const std::vector<T>& array, P predicate) {
    return !array_any(array, predicate);
}

template <class T, class V>
bool array_none_eq(const std::vector<T>& array, const V& value) {
    return !array_any_eq(array, value);
}

}  // namespace qm
