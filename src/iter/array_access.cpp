#include "iter/array_access.h"

#include <cmath>

#include <fmt/format.h>

namespace qm {

using engine::RValue;

RValue array_length(const RValue& array) {
    if (!array.is_array()) return {};
    return static_cast<double>(array.array_value().size());
}

RValue array_get(const RValue& array, double index) {
    if (!array.is_array()) throw engine::PlatformError("trying to index variable that is not an array");
    const engine::Array& elements = array.array_value();
    const double position = std::trunc(index);
    if (!(position >= 0) || position >= static_cast<double>(elements.size())) {
        const long long request = std::isfinite(position) ? static_cast<long long>(position) : -1;
        throw engine::PlatformError(
            fmt::format("index out of bounds request {} maximum size is {}", request, elements.size()));
    }
    return elements[static_cast<std::size_t>(position)];
}

}  // namespace qm
