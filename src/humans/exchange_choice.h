// What a human does in an energy exchange: give to the other or take from it. The values are fixed: they are
// what a human's exchange sampler yields.
#pragma once

#include <cstdint>

namespace qm {

enum ExchangeChoice : int64_t {
    EC_give = 0,
    EC_take = 1,
};

}  // namespace qm
