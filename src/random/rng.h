// The reproducible random generator: a linear congruential generator whose whole state is one double. Every draw
// steps the state first and derives its result from the new state, in plain IEEE double arithmetic in a fixed
// order, so the same seed gives the same draws on every machine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qm {

// Brings any finite seed into the generator's range, the whole numbers from 0 to 2^32 - 1: truncated toward zero,
// then reduced modulo 2^32. Seeds already in that range stay as they are, and so does the sequence of every seed
// that stepped exactly before (such as 2^32, or -5), since each step is itself taken modulo 2^32. A seed outside
// the range would otherwise give negative or fractional states, whose draws fall outside their spans. A seed that
// is not a finite number has no place in the range: std::invalid_argument.
double rng_seed_in_range(double seed);

class Rng {
public:
    static constexpr double a = 1664525.0;
    static constexpr double c = 1013904223.0;
    static constexpr double m = 4294967296.0;  // 2^32

    // Stores the seed brought into the generator's range (rng_seed_in_range); draws nothing.
    explicit Rng(double seed = 0.0) : seed(rng_seed_in_range(seed)) {}

    // The generator's state: the constructor's seed, then the result of every step.
    double seed;

    // Real in [0, n) for n > 0, (n, 0] for n < 0, 0 for n = 0.
    double rng_random(double n);
    // Real in [min(x1, x2), max(x1, x2)).
    double rng_random_range(double x1, double x2);
    // Whole number from 0 to n (n truncated toward zero), both ends included; negative n gives 0 down to n.
    double rng_irandom(double n);
    // Whole number between x1 and x2 (both truncated toward zero), both ends included, in either order.
    double rng_irandom_range(double x1, double x2);

    // One of the values, each equally likely; empty when there are none (the state still advances once).
    template <class T>
    std::optional<T> rng_choose(std::initializer_list<T> values) {
        return choose_from(values.begin(), values.size());
    }
    template <class T>
    std::optional<T> rng_choose(const std::vector<T>& values) {
        return choose_from(values.data(), values.size());
    }

    // Forward Fisher-Yates over array[start .. start + count - 1], in place; one step per position. Without
    // start and count the whole array is shuffled.
    template <class T>
    void rng_array_shuffle(std::vector<T>& array, std::optional<double> start = {}, std::optional<double> count = {});
    // A shallow copy of the array with that span shuffled; the argument is unchanged.
    template <class T>
    std::vector<T> rng_array_shuffled(const std::vector<T>& array, std::optional<double> start = {},
                                      std::optional<double> count = {}) {
        std::vector<T> copy = array;
        rng_array_shuffle(copy, start, count);
        return copy;
    }
    // One element of array[start .. start + count - 1] (count capped at the array's end), each equally likely.
    template <class T>
    const T& rng_array_get_random(const std::vector<T>& array, std::optional<double> start = {},
                                  std::optional<double> count = {});
    // A random element, or the default (without a step) when the array is empty.
    template <class T>
    T rng_array_get_random_element_or_default(const std::vector<T>& array, T default_value = T{}) {
        if (array.empty()) return default_value;
        const double n = static_cast<double>(array.size());
        return array[index_in(rng_irandom(n - 1), 0, array.size())];
    }
    // A random element, removed from the array (later elements move down by one).
    template <class T>
    T rng_array_pop_random(std::vector<T>& array);
    // One element of all the inner arrays taken together, each equally likely; empty when they hold none.
    template <class T>
    std::optional<T> rng_array_get_random_element_from_many(const std::vector<std::vector<T>>& arrays);

private:
    // seed <- fmod(c + a * seed, m). Written as x - m * trunc(x / m), which is exact for every finite x since m is
    // a power of two (the same value as fmod; only the sign of a zero result can differ, which no later step
    // sees), and several times faster than the library's fmod.
    void step() {
        const double x = c + a * seed;
        seed = x - m * std::trunc(x / m);
    }

    // A drawn position brought into [first, first + size). The draws land there from every state the constructor
    // makes; a negative state (only ever set directly) gives positions below the span, which wrap around into it
    // instead of reading outside the array.
    static std::size_t index_in(double drawn, std::size_t first, std::size_t size);

    template <class T>
    std::optional<T> choose_from(const T* values, std::size_t k) {
        const double u = rng_random(1);
        if (k == 0) return std::nullopt;
        return values[index_in(std::floor(u * static_cast<double>(k)), 0, k)];
    }
};

template <class T>
void Rng::rng_array_shuffle(std::vector<T>& array, std::optional<double> start_arg, std::optional<double> count_arg) {
    const double start = start_arg.value_or(0.0);
    const double count = count_arg.value_or(static_cast<double>(array.size()) - start);
    if (count <= 0) return;
    if (start < 0 || start + count > static_cast<double>(array.size()))
        throw std::out_of_range("rng_array_shuffle: span outside the array");
    const double end = start + count;
    const double last = end - 1;
    for (double i = start; i < end; i += 1) {
        const auto pos = static_cast<std::size_t>(i);
        const std::size_t j = index_in(rng_irandom_range(i, last), pos, static_cast<std::size_t>(end - i));
        using std::swap;
        swap(array[pos], array[j]);
    }
}

template <class T>
const T& Rng::rng_array_get_random(const std::vector<T>& array, std::optional<double> start_arg,
                                   std::optional<double> count_arg) {
    const double length = static_cast<double>(array.size());
    const double start = start_arg.value_or(0.0);
    double count = count_arg.value_or(length);
    count = std::min(count, length - start);
    const double drawn = rng_irandom_range(start, start + count - 1);
    if (count < 1 || start < 0) throw std::out_of_range("rng_array_get_random: empty span");
    return array[index_in(drawn, static_cast<std::size_t>(start), static_cast<std::size_t>(count))];
}

template <class T>
T Rng::rng_array_pop_random(std::vector<T>& array) {
    const double drawn = rng_irandom(static_cast<double>(array.size()) - 1);
    if (array.empty()) throw std::out_of_range("rng_array_pop_random: empty array");
    const std::size_t i = index_in(drawn, 0, array.size());
    T value = std::move(array[i]);
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
    return value;
}

template <class T>
std::optional<T> Rng::rng_array_get_random_element_from_many(const std::vector<std::vector<T>>& arrays) {
    std::size_t total = 0;
    for (const auto& inner : arrays) total += inner.size();
    const double drawn = rng_irandom(static_cast<double>(total) - 1);
    if (total == 0) return std::nullopt;
    std::size_t r = index_in(drawn, 0, total);
    for (const auto& inner : arrays) {
        if (r < inner.size()) return inner[r];
        r -= inner.size();
    }
    return std::nullopt;  // not reached: r < total
}

}  // namespace qm
