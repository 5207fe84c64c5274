/*
 * Out-of-line parts of the array helpers: the index check used by swaps, random picks and
 * shuffles, one-level flattening of an RValue array of arrays, and numeric ranges. Each raises on
 * bad input rather than returning a partial result.
 */
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "util/array_search.h"
#include "util/array_transforms.h"

namespace qm {

namespace detail {

std::size_t array_checked_index(std::size_t size, double index) {
    const double truncated = std::trunc(index);
    // The negated test also rejects NaN. Index 2.9 with size 3 truncates to 2 and passes; -0.5
    // truncates to -0, which passes as index 0.
    if (!(truncated >= 0) || truncated >= static_cast<double>(size)) {
        throw engine::PlatformError(fmt::format("index out of bounds request {} maximum size is {}",
                                                std::isfinite(truncated) ? static_cast<int64_t>(truncated) : -1,
                                                size));
    }
    return static_cast<std::size_t>(truncated);
}

}  // namespace detail

engine::Array arrays_flattened(const engine::Array& arrays) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        // Every element is checked before anything is copied, so a bad element raises with no
        // output built.
        if (!arrays[i].is_array()) {
            throw engine::PlatformError(fmt::format("arrays_flattened :: element {} is not an array", i));
        }
        total += arrays[i].array_value().size();
    }
    engine::Array out;
    out.reserve(total);
    for (const auto& inner : arrays) {
        const engine::Array& elements = inner.array_value();
        out.insert(out.end(), elements.begin(), elements.end());
    }
    return out;
}

std::vector<double> array_range(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) {
        throw std::invalid_argument(fmt::format("array_range: bounds and step must be finite numbers (from {}, to {}, step {})",
                                                from, to, step));
    }
    std::vector<double> out;
    // Bounds in the wrong order give an empty result even with a zero step, because this test
    // comes before the step check.
    if (value_lt(to, from)) return out;
    if (!(step > 0)) {
        throw std::invalid_argument(fmt::format("array_range: the step must be greater than 0 (got {})", step));
    }
    // The walk must make progress, and the result must fit in memory.
    constexpr double max_elements = 1e8;
    // For example, 0 to 1e9 in steps of 1 is over the cap and raises.
    if ((to - from) / step > max_elements) {
        throw std::invalid_argument(fmt::format("array_range: {} to {} in steps of {} gives too many values", from,
                                                to, step));
    }
    // The exact count: 0 to 10 in steps of 3 reserves 4, for 0, 3, 6 and 9.
    out.reserve(static_cast<std::size_t>(std::floor((to - from) / step)) + 1);
    // value_gt is tolerant, so 0 to 0.3 in steps of 0.1 still ends with 0.30000000000000004.
    for (double value = from; !value_gt(value, to);) {
        out.push_back(value);
        const double next = value + step;
        // A step lost to rounding, such as 1 added to 1e17, would otherwise loop for ever.
        if (next == value) {
            throw std::invalid_argument(fmt::format("array_range: a step of {} does not move past {}", step, value));
        }
        value = next;
    }
    return out;
}

}  // namespace qm
