// The platform's reads of an array value, as the sequences and schemas use them.
#pragma once

#include "engine/rvalue.h"

namespace qm {

// The number of elements; undefined for a value that is no array.
engine::RValue array_length(const engine::RValue& array);
// The element at `index` (truncated toward zero). Outside the array this raises "index out of bounds request
// %d maximum size is %d"; a value that is no array raises "trying to index variable that is not an array".
engine::RValue array_get(const engine::RValue& array, double index);

}  // namespace qm
