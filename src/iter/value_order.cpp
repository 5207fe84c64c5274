/*
 * Supplies the four comparisons used by the sequences. Each converts a string paired with a number
 * to a real before asking the engine to compare.
 */
#include "iter/value_order.h"

namespace qm {

using engine::RValue;

namespace {

// A string facing a number is read as its number; other pairs are left as they are.
bool as_numbers(const RValue& a, const RValue& b, RValue& x, RValue& y) {
    // Only a mixed pair converts: "10" against 9 compares 10 with 9, while two strings keep the
    // engine's own ordering.
    if (a.is_string() && b.is_numeric()) {
        x = a.to_real();
        y = b;
        return true;
    }
    if (a.is_numeric() && b.is_string()) {
        x = a;
        y = b.to_real();
        return true;
    }
    return false;
}

}  // namespace

bool ordered_less(const RValue& a, const RValue& b) {
    RValue x, y;
    return as_numbers(a, b, x, y) ? engine::value_less(x, y) : engine::value_less(a, b);
}

bool ordered_greater(const RValue& a, const RValue& b) {
    RValue x, y;
    return as_numbers(a, b, x, y) ? engine::value_greater(x, y) : engine::value_greater(a, b);
}

bool ordered_less_equal(const RValue& a, const RValue& b) {
    RValue x, y;
    // Each or-equal form joins the engine's strict test with its equality test, so a pair that is
    // neither ordered nor equal answers false.
    if (as_numbers(a, b, x, y)) return engine::value_less(x, y) || engine::values_equal(x, y);
    return engine::value_less(a, b) || engine::values_equal(a, b);
}

bool ordered_greater_equal(const RValue& a, const RValue& b) {
    RValue x, y;
    if (as_numbers(a, b, x, y)) return engine::value_greater(x, y) || engine::values_equal(x, y);
    return engine::value_greater(a, b) || engine::values_equal(a, b);
}

}  // namespace qm
