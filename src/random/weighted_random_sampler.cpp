/*
 * Builds an `RValue` sampler from a flat array by reading it two items at a time: a value, then
 * its weight.
 */
#include "random/weighted_random_sampler.h"

#include <fmt/format.h>

namespace qm {

WeightedRandomSampler<engine::RValue> weighted_random_sampler_from_array(const engine::Array& array) {
    WeightedRandomSampler<engine::RValue> sampler;
    const std::size_t length = array.size();
    for (std::size_t i = 0; i < length; i += 2) {
        // With length 3, the pair at 0 and 1 is added first, then i = 2 throws, and the partly
        // filled sampler is discarded.
        if (i + 1 >= length)
            throw engine::PlatformError(
                fmt::format("index out of bounds request {} maximum size is {}", i + 1, length));
        sampler.add(array[i], array[i + 1].to_real());
    }
    return sampler;
}

}  // namespace qm
