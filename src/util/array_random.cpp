/*
 * Narrows the global generator's whole-number draw to int64_t for array helpers.
 */
#include "engine/global_random.h"
#include "util/array_transforms.h"

namespace qm::detail {

int64_t array_irandom_range(double a, double b) { return static_cast<int64_t>(engine::irandom_range(a, b)); }

}  // namespace qm::detail
