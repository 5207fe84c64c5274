// Ordering of values for the sequences and schemas. A string against a number is ordered by the number the
// string reads as (a string that reads as none raises the conversion error); every other pair follows the
// engine's ordering, tolerant for numbers, where a pair that cannot be ordered answers false.
#pragma once

#include "engine/rvalue.h"

namespace qm {

bool ordered_less(const engine::RValue& a, const engine::RValue& b);
bool ordered_greater(const engine::RValue& a, const engine::RValue& b);
bool ordered_less_equal(const engine::RValue& a, const engine::RValue& b);
bool ordered_greater_equal(const engine::RValue& a, const engine::RValue& b);

}  // namespace qm
