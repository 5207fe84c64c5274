/*
 * Reads array values for the iteration and schema code: a length as a number, and an element by
 * index.
 */
#include "iter/array_access.h"

#include "util/array_transforms.h"

namespace qm {

using engine::RValue;

RValue array_length(const RValue& array) {
    // A value that is no array answers undefined here, while array_get raises for the same input.
    if (!array.is_array()) return {};
    return static_cast<double>(array.array_value().size());
}

RValue array_get(const RValue& array, double index) {
    if (!array.is_array()) throw engine::PlatformError("trying to index variable that is not an array");
    const engine::Array& elements = array.array_value();
    return elements[detail::array_checked_index(elements.size(), index)];
}

}  // namespace qm
