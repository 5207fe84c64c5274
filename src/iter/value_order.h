// The value model's "or equal" orderings, built from its tolerant equality and strict ordering: a pair that
// cannot be ordered answers false, and an ordering the value model refuses raises its error.
#pragma once

#include "engine/rvalue.h"

namespace qm {

inline bool value_greater_equal(const engine::RValue& a, const engine::RValue& b) {
    return engine::value_greater(a, b) || engine::values_equal(a, b);
}

inline bool value_less_equal(const engine::RValue& a, const engine::RValue& b) {
    return engine::value_less(a, b) || engine::values_equal(a, b);
}

}  // namespace qm
