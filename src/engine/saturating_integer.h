// Conversion of a double of any size to an integer type without the undefined behaviour of a plain cast.
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// `value` truncated toward zero and held within [low, high] (NaN counts as 0): a number of any size, such as a
// configured one or a position it moved, becomes an integer without the undefined behaviour of a plain cast out
// of range. With low above high the result is high, as clamp gives.
template <class Int = int>
Int saturating_integer(double value, Int low = std::numeric_limits<Int>::min(),
                       Int high = std::numeric_limits<Int>::max()) {
    if (std::isnan(value)) value = 0;
    // The bounds as doubles may round outward (2^63 for the int64 maximum), so reaching one returns it exactly.
    if (value <= static_cast<double>(low)) return low > high ? high : low;
    if (value >= static_cast<double>(high)) return high;
    return static_cast<Int>(value);
}

}  // namespace engine
