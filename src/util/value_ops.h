// The value rules the generic helpers share, for RValue and for typed elements alike: equality within the
// comparison epsilon, tolerant ordering, truth of a callback's result, and the text form used when joining or
// padding. Typed numbers compare through engine::eq/lt; RValues through the platform's value comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/compare.h"
#include "engine/rvalue.h"

namespace qm {

template <class T>
inline constexpr bool is_rvalue_v = std::is_same_v<std::remove_cvref_t<T>, engine::RValue>;

// Any typed value as an RValue: numbers become reals (64-bit integers stay int64), texts strings.
template <class T>
engine::RValue to_rvalue(const T& value) {
    if constexpr (is_rvalue_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return engine::RValue(value);
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
        return engine::RValue::int64(static_cast<int64_t>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return engine::RValue(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return engine::RValue(std::string_view(value));
    } else {
        return engine::RValue(value);
    }
}

// The platform's `==` of two values.
template <class A, class B>
bool value_eq(const A& a, const B& b) {
    if constexpr (std::is_arithmetic_v<A> && std::is_arithmetic_v<B>) {
        return engine::eq(static_cast<double>(a), static_cast<double>(b));
    } else if constexpr (is_rvalue_v<A> || is_rvalue_v<B>) {
        return engine::values_equal(to_rvalue(a), to_rvalue(b));
    } else {
        return a == b;
    }
}

// The platform's `<`: tolerant for numbers.
template <class A, class B>
bool value_lt(const A& a, const B& b) {
    if constexpr (std::is_arithmetic_v<A> && std::is_arithmetic_v<B>) {
        return engine::lt(static_cast<double>(a), static_cast<double>(b));
    } else if constexpr (is_rvalue_v<A> || is_rvalue_v<B>) {
        return engine::value_less(to_rvalue(a), to_rvalue(b));
    } else {
        return a < b;
    }
}

// The platform's `>`: tolerant for numbers.
template <class A, class B>
bool value_gt(const A& a, const B& b) {
    if constexpr (std::is_arithmetic_v<A> && std::is_arithmetic_v<B>) {
        return engine::gt(static_cast<double>(a), static_cast<double>(b));
    } else if constexpr (is_rvalue_v<A> || is_rvalue_v<B>) {
        return engine::value_greater(to_rvalue(a), to_rvalue(b));
    } else {
        return b < a;
    }
}

// Truth of a predicate's result: a number or boolean is true above 0.5, undefined is false.
template <class T>
bool value_truth(const T& value) {
    if constexpr (is_rvalue_v<T>) {
        return value.truthy();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(value) > 0.5;
    } else {
        return static_cast<bool>(value);
    }
}

// Whether a value stands for "no value" (only an RValue can).
template <class T>
bool value_is_undefined(const T& value) {
    if constexpr (is_rvalue_v<T>) {
        return value.is_undefined();
    } else {
        return false;
    }
}

// The platform's `string` of a value: a text stays itself, a whole number has no decimals, others two.
template <class T>
std::string value_text(const T& value) {
    if constexpr (is_rvalue_v<T>) {
        return value.to_string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
        return to_rvalue(value).to_string();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return engine::real_to_string(static_cast<double>(value));
    } else {
        return to_rvalue(value).to_string();
    }
}

// The value that fills slots an array grows by without a written value: the number 0.
template <class T>
T growth_fill() {
    if constexpr (is_rvalue_v<T>) {
        return engine::RValue(0.0);
    } else {
        return T{};
    }
}

}  // namespace qm
